// Lexer, preprocessor and expression evaluator of the resource compiler.
#include "Tokens.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rc {

// what() reads as file:line: error: text, ready to print, while file and line stay available on
// their own.
ScriptError::ScriptError(const std::string& f, int l, const std::string& text)
    : std::runtime_error(f + ":" + std::to_string(l) + ": error: " + text), file(f), line(l)
{}

void Fail(const Token& at, const std::string& text)
{
    // Tokens made without a file are reported as "?". Callers count on this never returning; some
    // methods have no return statement after it.
    throw ScriptError(at.file ? *at.file : std::string("?"), at.line, text);
}

namespace {

bool validUtf8(const std::string& s, size_t& badAt)
{
    // Walks from lead byte to lead byte. badAt is set only when the result is false.
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // n is the number of bytes that must follow, read from the top bits of the lead byte. For
        // C3 A9, C3 >> 5 is 6, so one byte follows, and A9 >> 6 is 2 as required. A stray
        // continuation byte gives 0 and fails.
        size_t n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        // i + n < s.size() catches a sequence cut off by the end of the text, and has to hold
        // before the loop reads s[i + k].
        bool ok = n != 0 && c >= 0xC2 && c <= 0xF4 && i + n < s.size();
        for (size_t k = 1; ok && k <= n; ++k) ok = ((unsigned char)s[i + k] >> 6) == 2;
        if (!ok) {
            badAt = i;
            return false;
        }
        i += n + 1;
    }
    return true;
}

// Three bytes are enough, because the callers pass at most four hex digits or three octal ones.
// 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& s, uint32_t cp)
{
    if (cp < 0x80) {
        s += (char)cp;
    } else if (cp < 0x800) {
        s += (char)(0xC0 | (cp >> 6));
        s += (char)(0x80 | (cp & 0x3F));
    } else {
        s += (char)(0xE0 | (cp >> 12));
        s += (char)(0x80 | ((cp >> 6) & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    }
}

// Plain ranges do not depend on the locale and are well defined for negative char values, unlike
// isalpha.
bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Callers also use the sign as the test for "is a hex digit".
    return -1;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return s;
}

} // namespace

std::vector<Token> LexFile(const std::string& path, const std::string& contentIn)
{
    // One copy of the path is shared by all tokens of the file. Shared ownership matters because
    // tokens stored as macro bodies or passed to the parser live on after this function returns.
    auto file = std::make_shared<const std::string>(path);
    std::string content = contentIn;
    // A UTF-8 byte order mark would otherwise be rejected as text outside a string.
    if (content.size() >= 3 && content.compare(0, 3, "\xEF\xBB\xBF") == 0) content.erase(0, 3);
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = content.size();
    int line = 1;
    // True until the first token of a line has been read. processFile() uses it to recognise a
    // directive and to find where the directive ends.
    bool bol = true;
    // End of the previous token; any gap up to the next one counts as space before it.
    size_t lastEnd = 0;
    // Captures line by reference, so the message gives the line reached at the time of the error.
    auto error = [&](const std::string& text) { throw ScriptError(path, line, text); };
    while (i < n) {
        char c = content[i];
        if (c == '\n') {
            ++line;
            bol = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        // A backslash at the end of a line joins it with the next. Only the line number changes
        // and bol does not, so a #define may run over several lines.
        if (c == '\\' && (i + 1 < n) &&
            (content[i + 1] == '\n' || (content[i + 1] == '\r' && i + 2 < n && content[i + 2] == '\n'))) {
            i += content[i + 1] == '\n' ? 2 : 3;
            ++line;
            continue;
        }
        if (c == '/' && i + 1 < n && content[i + 1] == '/') {
            while (i < n && content[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && content[i + 1] == '*') {
            // The start is remembered because line moves on inside the comment, and an unclosed
            // one should be reported where it begins.
            int startLine = line;
            i += 2;
            while (i + 1 < n && !(content[i] == '*' && content[i + 1] == '/')) {
                if (content[i] == '\n') ++line;
                ++i;
            }
            if (i + 1 >= n) throw ScriptError(path, startLine, "unterminated comment");
            i += 2;
            continue;
        }
        Token t;
        t.file = file;
        t.line = line;
        t.bol = bol;
        // Must be computed before i moves. It tells #define A(x), a macro with arguments, from
        // #define A (x), whose body starts with the parenthesis.
        t.spaceBefore = i != lastEnd;
        bol = false;
        bool wide = false;
        // The prefix only changes how numeric escapes are read; the text is kept as UTF-8 in both
        // cases.
        if ((c == 'L' || c == 'l') && i + 1 < n && content[i + 1] == '"') {
            wide = true;
            ++i;
            c = '"';
        }
        if (c == '"') {
            t.kind = Tok::String;
            ++i;
            // Two versions are built side by side: value has the escapes resolved, and raw keeps
            // the source spelling for file names.
            std::string value, raw;
            for (;;) {
                if (i >= n || content[i] == '\n') error("unterminated string");
                char d = content[i];
                if (d == '"') {
                    // A doubled quote stands for one quote and does not end the text.
                    if (i + 1 < n && content[i + 1] == '"') {
                        value += '"';
                        raw += "\"\"";
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < n) {
                    char e = content[i + 1];
                    raw += d;
                    raw += e;
                    i += 2;
                    switch (e) {
                    case 'n': value += '\n'; break;
                    case 't': value += '\t'; break;
                    case 'r': value += '\r'; break;
                    case 'a': value += '\a'; break;
                    case 'b': value += '\b'; break;
                    case 'f': value += '\f'; break;
                    case 'v': value += '\v'; break;
                    case '\\': value += '\\'; break;
                    case '"': value += '"'; break;
                    case '\'': value += '\''; break;
                    case '?': value += '?'; break;
                    case 'x':
                    case 'X': {
                        uint32_t v = 0;
                        // The limit decides where the escape ends: L"\x20AC" is the single
                        // character U+20AC, while "\x20AC" is a blank followed by the letters AC.
                        int digits = 0, maxDigits = wide ? 4 : 2;
                        while (digits < maxDigits && i < n && hexDigit(content[i]) >= 0) {
                            v = v * 16 + (uint32_t)hexDigit(content[i]);
                            raw += content[i++];
                            ++digits;
                        }
                        if (!digits) error("\\x without hex digits");
                        // A wide escape names a code point and is encoded as UTF-8; a narrow one
                        // adds a single byte, so several of them can spell out a UTF-8 sequence.
                        if (wide)
                            appendUtf8(value, v);
                        else
                            value += (char)v;
                        break;
                    }
                    default:
                        if (e >= '0' && e <= '7') {
                            uint32_t v = (uint32_t)(e - '0');
                            int digits = 1;
                            // At most three octal digits, the first of which is e: \101 gives 1 *
                            // 64 + 0 * 8 + 1 = 65, the letter A.
                            while (digits < 3 && i < n && content[i] >= '0' && content[i] <= '7') {
                                v = v * 8 + (uint32_t)(content[i] - '0');
                                raw += content[i++];
                                ++digits;
                            }
                            if (wide)
                                appendUtf8(value, v);
                            else
                                value += (char)(v & 0xFF);
                        } else {
                            // An unknown escape keeps its backslash, so "\S" stays two characters.
                            value += '\\';
                            value += e;
                        }
                    }
                    continue;
                }
                value += d;
                raw += d;
                ++i;
            }
            size_t bad;
            // Checked after the escapes are resolved, because they can produce bytes of their own:
            // "\xC3\xA9" passes, while "\xE9" alone is an error.
            if (!validUtf8(value, bad)) error("string is not UTF-8 text");
            t.text = value;
            t.raw = raw;
        } else if (c >= '0' && c <= '9') {
            t.kind = Tok::Number;
            size_t start = i;
            uint64_t v = 0;
            // Only the 0x prefix changes the base. A leading zero does not mean octal, so 010 is
            // ten.
            if (c == '0' && i + 1 < n && (content[i + 1] == 'x' || content[i + 1] == 'X')) {
                i += 2;
                if (i >= n || hexDigit(content[i]) < 0) error("bad hex number");
                while (i < n && hexDigit(content[i]) >= 0) v = v * 16 + (uint64_t)hexDigit(content[i++]);
            } else {
                while (i < n && content[i] >= '0' && content[i] <= '9') v = v * 10 + (uint64_t)(content[i++] - '0');
            }
            // Suffix letters can be repeated and mixed. L is remembered because it makes a raw
            // data value four bytes long; U has no effect.
            while (i < n && (content[i] == 'L' || content[i] == 'l' || content[i] == 'U' || content[i] == 'u')) {
                if (content[i] == 'L' || content[i] == 'l') t.isLong = true;
                ++i;
            }
            // Rejects a number that runs into a word, so 12ab is an error and not 12 followed by
            // ab.
            if (i < n && isIdentChar(content[i])) error("bad number '" + content.substr(start, i - start + 1) + "'");
            t.value = (int64_t)v;
            t.text = content.substr(start, i - start);
        } else if (isIdentStart(c)) {
            t.kind = Tok::Ident;
            size_t start = i;
            while (i < n && isIdentChar(content[i])) ++i;
            t.text = content.substr(start, i - start);
        } else if ((unsigned char)c >= 0x80) {
            error("text outside a string");
        } else {
            t.kind = Tok::Punct;
            // The two-character operators win over their first character, so << is one token. An
            // unlisted character becomes a token of its own, and it is up to the reader of the
            // tokens to reject it.
            static const char* two[] = {"<<", ">>", "&&", "||", "==", "!=", "<=", ">="};
            t.text = std::string(1, c);
            for (const char* op : two)
                if (i + 1 < n && content[i] == op[0] && content[i + 1] == op[1]) t.text = op;
            i += t.text.size();
        }
        lastEnd = i;
        out.push_back(std::move(t));
    }
    return out;
}

// Finds the file for an #include or for a resource statement. A quoted name is tried next to the
// file that mentions it, then both forms go through the include folders in the given order, and
// the first hit wins. The result is empty when nothing is found.
std::string Preprocessor::Resolve(const std::string& nameIn, const std::string& fromFile, bool quoted) const
{
    std::string name = nameIn;
    std::replace(name.begin(), name.end(), '\\', '/');
    // With an error code the exists calls report a failure as "not there" instead of throwing.
    std::error_code ec;
    if (fs::path(name).is_absolute()) return fs::exists(name, ec) ? name : std::string();
    if (quoted) {
        fs::path p = fs::path(fromFile).parent_path() / name;
        // Normalising turns a/../b.h into b.h, so a file reached by different routes has fewer
        // spellings in the dependency list.
        if (fs::exists(p, ec)) return p.lexically_normal().string();
    }
    for (const auto& dir : m_includeDirs) {
        fs::path p = fs::path(dir) / name;
        if (fs::exists(p, ec)) return p.lexically_normal().string();
    }
    return std::string();
}

std::vector<Token> Preprocessor::Run(const std::string& path)
{
    std::vector<Token> out;
    processFile(path, 0, out);
    // Exactly one End token closes the list, however many files were included. The parser relies
    // on it being there, even for an empty script. It takes the line of the last token, so errors
    // about a missing END point near the end of the text.
    Token end;
    end.kind = Tok::End;
    end.file = std::make_shared<const std::string>(path);
    end.line = out.empty() ? 1 : out.back().line;
    out.push_back(end);
    return out;
}

// Appends t to out, or the full expansion of the macro it names. The names being expanded are in
// active, and a macro is not replaced inside its own expansion: with #define A A the word A comes
// out unchanged, where endless recursion would follow otherwise.
void Preprocessor::expand(const Token& t, std::vector<Token>& out, std::vector<std::string>& active)
{
    if (t.kind == Tok::Ident) {
        auto it = m_macros.find(t.text);
        if (it != m_macros.end() && std::find(active.begin(), active.end(), t.text) == active.end()) {
            // Only a use is an error. Headers may define such macros freely as long as the script
            // does not mention them.
            if (it->second.functionLike) Fail(t, "macro with arguments is not supported: " + t.text);
            active.push_back(t.text);
            for (const Token& b : it->second.body) {
                Token copy = b;
                // This also affects file names: the parser looks for a file relative to the place
                // where the macro is used, not where it is defined.
                copy.file = t.file; // errors point at the use
                copy.line = t.line;
                copy.bol = false;
                expand(copy, out, active);
            }
            // Removed again so that the same macro can be used a second time further on.
            active.pop_back();
            return;
        }
    }
    out.push_back(t);
}

// Builds a separate token list for the condition and evaluates it. from skips the directive word,
// and "at" supplies the position for the closing End token.
bool Preprocessor::evalCondition(const std::vector<Token>& line, size_t from, const Token& at)
{
    std::vector<Token> toks;
    for (size_t i = from; i < line.size(); ++i) {
        const Token& t = line[i];
        // Must be handled before expansion, because the name would otherwise be replaced by its
        // body. With FOO defined as 3, "defined(FOO) && FOO > 2" becomes 1 && 3 > 2 and is true.
        if (t.kind == Tok::Ident && t.text == "defined") {
            bool paren = i + 1 < line.size() && line[i + 1].text == "(";
            size_t nameAt = i + (paren ? 2 : 1);
            if (nameAt >= line.size() || line[nameAt].kind != Tok::Ident) Fail(t, "defined without a name");
            Token v = t;
            v.kind = Tok::Number;
            v.value = m_macros.count(line[nameAt].text) ? 1 : 0;
            toks.push_back(v);
            i = nameAt + (paren ? 1 : 0);
            continue;
        }
        std::vector<std::string> active;
        expand(t, toks, active);
    }
    Token end = at;
    end.kind = Tok::End;
    toks.push_back(end);
    size_t pos = 0;
    // As in C, a name still left after expansion counts as 0 in a condition. The parser passes
    // LookupBuiltinConstant instead, for which an unknown name is an error.
    ExprEvaluator ev(toks, pos, [](const std::string&, int64_t& v) {
        v = 0;
        return true;
    });
    int64_t v = ev.Expression();
    // The evaluator stops quietly at a token it cannot use, so leftovers have to be detected here.
    if (toks[pos].kind != Tok::End) Fail(toks[pos], "unexpected '" + toks[pos].text + "' in condition");
    return v != 0;
}

// Reads one file, obeys its directives and appends the remaining tokens to out. An #include calls
// it again at that point, so the contents land in order. Macros are shared by all files of a run,
// while the stack of conditions belongs to one file.
void Preprocessor::processFile(const std::string& path, int depth, std::vector<Token>& out)
{
    // Stops a file that includes itself without a guard.
    if (depth > 32) throw ScriptError(path, 1, "includes nested too deeply");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path, 1, "cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    m_deps.push_back(path);
    std::vector<Token> toks = LexFile(path, ss.str());

    std::string ext = lower(fs::path(path).extension().string());
    // From these files only directives count. Macros and includes take effect, but C declarations
    // never reach the parser, which could not read them. An included .rc or .rc2 file adds its
    // statements as usual.
    const bool headerOnly = ext == ".h" || ext == ".hpp" || ext == ".hh" || ext == ".c";

    // State of one open #if. The stack holds the enclosing ones too, the innermost last.
    struct Cond
    {
        bool active;
        // Set once a branch has been used, so that later #elif and #else branches stay off.
        bool taken;
        bool sawElse;
        // The directive that opened the condition, for the message when its #endif is missing.
        Token at;
    };
    std::vector<Cond> conds;
    // With no open condition this is true, as all_of is for an empty range.
    auto live = [&] { return std::all_of(conds.begin(), conds.end(), [](const Cond& c) { return c.active; }); };

    size_t i = 0;
    while (i < toks.size()) {
        const Token& t = toks[i];
        if (t.bol && t.kind == Tok::Punct && t.text == "#") {
            std::vector<Token> line;
            size_t j = i + 1;
            while (j < toks.size() && !toks[j].bol) line.push_back(toks[j++]);
            // Moved on before the directive is handled, so each continue below resumes at the next
            // line.
            i = j;
            // A lone # is allowed and does nothing.
            if (line.empty()) continue;
            const Token& d = line[0];
            const std::string& dir = d.text;
            bool parentLive = true;
            if (dir == "if" || dir == "ifdef" || dir == "ifndef") {
                bool on = false;
                if (live()) {
                    if (dir == "if") {
                        on = evalCondition(line, 1, d);
                    } else {
                        if (line.size() < 2 || line[1].kind != Tok::Ident) Fail(d, "#" + dir + " without a name");
                        on = m_macros.count(line[1].text) != 0;
                        if (dir == "ifndef") on = !on;
                    }
                    conds.push_back({on, on, false, d});
                } else {
                    // Inside a skipped part the condition is not evaluated, so errors in it do not
                    // matter. It is still pushed to match its #endif, and taken is set so that
                    // none of its branches can open.
                    conds.push_back({false, true, false, d});
                }
                continue;
            }
            if (dir == "elif" || dir == "else" || dir == "endif") {
                // The stack is local to the file, so an #endif cannot close a condition of the
                // including file.
                if (conds.empty()) Fail(d, "#" + dir + " without #if");
                if (dir == "endif") {
                    conds.pop_back();
                    continue;
                }
                Cond& c = conds.back();
                if (c.sawElse) Fail(d, "#" + dir + " after #else");
                conds.pop_back();
                parentLive = live();
                if (dir == "else") {
                    c.active = parentLive && !c.taken;
                    c.sawElse = true;
                } else {
                    c.active = parentLive && !c.taken && evalCondition(line, 1, d);
                }
                c.taken = c.taken || c.active;
                conds.push_back(c);
                continue;
            }
            // Conditions are tracked even in skipped parts, so this test comes after them.
            // Everything below, unknown directives included, is ignored there.
            if (!live()) continue;
            if (dir == "define") {
                if (line.size() < 2 || line[1].kind != Tok::Ident) Fail(d, "#define without a name");
                Macro m;
                size_t body = 2;
                // NAME( directly after the name makes a macro with arguments
                if (line.size() > 2 && line[2].text == "(" && line[2].kind == Tok::Punct && !line[2].spaceBefore) {
                    m.functionLike = true;
                    while (body < line.size() && line[body].text != ")") ++body;
                    ++body;
                }
                // The body is stored unexpanded. expand() replaces names in it at each use, so
                // macros defined later still count.
                for (size_t k = body; k < line.size(); ++k) m.body.push_back(line[k]);
                // A second definition replaces the first without a message.
                m_macros[line[1].text] = std::move(m);
            } else if (dir == "undef") {
                if (line.size() < 2) Fail(d, "#undef without a name");
                m_macros.erase(line[1].text);
            } else if (dir == "include") {
                if (line.size() < 2) Fail(d, "#include without a file");
                bool quoted = line[1].kind == Tok::String;
                std::string name;
                if (quoted) {
                    // The raw spelling keeps backslashes, which Resolve() then turns into slashes.
                    name = line[1].raw;
                } else if (line[1].text == "<") {
                    // The lexer has split the name between the angle brackets, so it is put
                    // together from the token texts up to the closing one; blanks are lost.
                    size_t k = 2;
                    while (k < line.size() && line[k].text != ">") name += line[k++].text;
                    if (k >= line.size()) Fail(d, "#include <...> not closed");
                } else {
                    Fail(d, "#include needs a file name");
                }
                std::string found = Resolve(name, path, quoted);
                if (found.empty()) {
                    // Consulted only after the search failed, so a project's own copy of such a
                    // header in an include folder is still read.
                    static const char* system[] = {"windows.h",  "winres.h",   "winresrc.h", "afxres.h",
                                                   "commctrl.h", "richedit.h", "winuser.h",  "dlgs.h"};
                    std::string base = lower(fs::path(name).filename().string());
                    if (std::find(std::begin(system), std::end(system), base) != std::end(system))
                        continue; // constants are built in
                    Fail(d, "include file not found: " + name);
                }
                processFile(found, depth + 1, out);
            } else if (dir == "pragma" || dir == "line") {
                // code_page and the like: the text is UTF-8 anyway
            } else if (dir == "error") {
                std::string text;
                for (size_t k = 1; k < line.size(); ++k) text += (k > 1 ? " " : "") + line[k].text;
                Fail(d, "#error " + text);
            } else {
                Fail(d, "unknown directive #" + dir);
            }
            continue;
        }
        // Directives were dealt with above, so only ordinary tokens get here.
        if (live() && !headerOnly) {
            std::vector<std::string> active;
            expand(t, out, active);
        }
        ++i;
    }
    if (!conds.empty()) Fail(conds.back().at, "#if without #endif");
}

// ---- expressions -----------------------------------------------------------

int64_t ExprEvaluator::logicalOr()
{
    // Start of a chain of methods, one for each level of precedence. Each reads its operands
    // through the next tighter level and loops over its own operators, which makes them group from
    // the left. Parsing and evaluating are the same step.
    int64_t v = logicalAnd();
    while (isPunct("||")) {
        ++m_pos;
        // Read into a variable first, because in v || logicalAnd() a true v would skip the call
        // and leave the right side unread.
        int64_t r = logicalAnd();
        v = (v || r) ? 1 : 0;
    }
    return v;
}

int64_t ExprEvaluator::logicalAnd()
{
    int64_t v = bitOr();
    while (isPunct("&&")) {
        ++m_pos;
        // Called on its own for the same reason: a false left side must not stop the tokens on the
        // right from being consumed.
        int64_t r = bitOr();
        v = (v && r) ? 1 : 0;
    }
    return v;
}

int64_t ExprEvaluator::bitOr()
{
    int64_t v = bitXor();
    while (isPunct("|")) {
        ++m_pos;
        v |= bitXor();
    }
    return v;
}

int64_t ExprEvaluator::bitXor()
{
    int64_t v = bitAnd();
    while (isPunct("^")) {
        ++m_pos;
        v ^= bitAnd();
    }
    return v;
}

int64_t ExprEvaluator::bitAnd()
{
    int64_t v = equality();
    while (isPunct("&")) {
        ++m_pos;
        v &= equality();
    }
    return v;
}

int64_t ExprEvaluator::equality()
{
    // As in C, comparisons bind tighter than the bit operators: 1 | 2 == 2 is 1 | 1, which is 1.
    int64_t v = relational();
    for (;;) {
        if (isPunct("==")) {
            ++m_pos;
            v = v == relational();
        } else if (isPunct("!=")) {
            ++m_pos;
            v = v != relational();
        } else
            return v;
    }
}

int64_t ExprEvaluator::relational()
{
    // A comparison yields 0 or 1, and that value takes part in the next one: 3 > 2 > 1 is 1 > 1,
    // which is 0.
    int64_t v = shift();
    for (;;) {
        if (isPunct("<")) {
            ++m_pos;
            v = v < shift();
        } else if (isPunct(">")) {
            ++m_pos;
            v = v > shift();
        } else if (isPunct("<=")) {
            ++m_pos;
            v = v <= shift();
        } else if (isPunct(">=")) {
            ++m_pos;
            v = v >= shift();
        } else
            return v;
    }
}

int64_t ExprEvaluator::shift()
{
    int64_t v = additive();
    for (;;) {
        if (isPunct("<<")) {
            ++m_pos;
            // The mask keeps the count between 0 and 63, since larger or negative counts are
            // undefined in C++; 1 << 65 gives 2. The unsigned shift avoids trouble with the sign
            // bit.
            v = (int64_t)((uint64_t)v << (additive() & 63));
        } else if (isPunct(">>")) {
            ++m_pos;
            v >>= (additive() & 63);
        } else
            return v;
    }
}

int64_t ExprEvaluator::additive()
{
    int64_t v = multiplicative();
    for (;;) {
        if (isPunct("+")) {
            ++m_pos;
            // Done on unsigned values, where an overflow wraps around; on signed ones it would be
            // undefined.
            v = (int64_t)((uint64_t)v + (uint64_t)multiplicative());
        } else if (isPunct("-")) {
            ++m_pos;
            // Grouping from the left matters here: 10 - 4 - 3 is 6 - 3 = 3.
            v = (int64_t)((uint64_t)v - (uint64_t)multiplicative());
        } else
            return v;
    }
}

int64_t ExprEvaluator::multiplicative()
{
    int64_t v = unary();
    for (;;) {
        if (isPunct("*")) {
            ++m_pos;
            v = (int64_t)((uint64_t)v * (uint64_t)unary());
        } else if (isPunct("/") || isPunct("%")) {
            // The operator is noted before m_pos moves on, for the choice below and for the error
            // position.
            bool div = peek().text == "/";
            const Token& at = peek();
            ++m_pos;
            int64_t r = unary();
            // Must be tested before the division, where a zero divisor is undefined behaviour.
            if (r == 0) Fail(at, "division by zero");
            v = div ? v / r : v % r;
        } else
            return v;
    }
}

int64_t ExprEvaluator::unary()
{
    if (isPunct("-")) {
        ++m_pos;
        // Calls itself, so signs can be stacked, as in -~5, which is 6. Negating as an unsigned
        // value also works for the smallest number. The result is 64 bits wide, and callers cut it
        // down: -1 cast to uint32_t is 0xFFFFFFFF.
        return (int64_t)(0 - (uint64_t)unary());
    }
    if (isPunct("+")) {
        ++m_pos;
        return unary();
    }
    if (isPunct("~")) {
        ++m_pos;
        return ~unary();
    }
    if (isPunct("!")) {
        ++m_pos;
        return !unary();
    }
    return primary();
}

int64_t ExprEvaluator::primary()
{
    const Token& t = peek();
    if (t.kind == Tok::Number) {
        ++m_pos;
        return t.value;
    }
    if (t.kind == Tok::Punct && t.text == "(") {
        ++m_pos;
        // Starts again at the loosest level, so parentheses may hold a complete expression.
        int64_t v = Expression();
        if (!isPunct(")")) Fail(peek(), "')' expected");
        ++m_pos;
        return v;
    }
    if (t.kind == Tok::Ident) {
        int64_t v = 0;
        // The resolver is what differs between conditions and resource statements; the grammar is
        // the same for both.
        if (!m_resolve(t.text, v)) Fail(t, "unknown name " + t.text);
        ++m_pos;
        return v;
    }
    // End has no text of its own to quote, hence a separate message.
    if (t.kind == Tok::End) Fail(t, "number expected at the end of the file");
    Fail(t, "number expected, found '" + t.text + "'");
}

} // namespace rc
