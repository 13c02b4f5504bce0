// Parser of resource scripts: statements into the model of Script.h.
#include "Tokens.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace rc {
namespace {

// Window style bits with the values of the Windows headers. The parser needs them to build default
// styles; style names written in a script go through LookupBuiltinConstant instead.
constexpr uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_TABSTOP = 0x00010000, WS_GROUP = 0x00020000,
                   WS_BORDER = 0x00800000, WS_POPUP = 0x80000000, WS_SYSMENU = 0x00080000, WS_CAPTION = 0x00C00000,
                   DS_SETFONT = 0x40;

// Numbers of the predefined Windows resource types. An ICON or CURSOR statement is stored under
// the group type, 14 or 12, because dataResource() keeps the whole icon or cursor file as one
// resource.
enum ResType : uint32_t {
    RT_CURSOR = 1,
    RT_BITMAP = 2,
    RT_ICON = 3,
    RT_MENU = 4,
    RT_DIALOG = 5,
    RT_RCDATA = 10,
    RT_GROUP_CURSOR = 12,
    RT_GROUP_ICON = 14
};

// One shorthand control statement. The keyword must be in upper case, because control() compares
// it with an upper-cased word. The style leaves out WS_CHILD and WS_VISIBLE, which controlTail()
// adds.
struct ControlKind
{
    const char* keyword;
    const char* className;
    uint32_t style;
    // Tells whether the statement starts with a text and a comma: LTEXT "Name", 10, ... has one,
    // EDITTEXT 10, ... goes straight to the id.
    bool hasText;
};

// Keywords are compared whole, so the order of the rows does not matter. DEFPUSHBUTTON, for
// instance, ends up with 0x1 | WS_TABSTOP | WS_CHILD | WS_VISIBLE = 0x50010001 when its statement
// gives no style. CONTROL and ICON have other operand lists and are handled in control() before
// this table is searched.
const ControlKind kControls[] = {
    {"LTEXT", "Static", 0x0 | WS_GROUP, true},
    {"RTEXT", "Static", 0x2 | WS_GROUP, true},
    {"CTEXT", "Static", 0x1 | WS_GROUP, true},
    {"PUSHBUTTON", "Button", 0x0 | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "Button", 0x1 | WS_TABSTOP, true},
    {"CHECKBOX", "Button", 0x2 | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "Button", 0x3 | WS_TABSTOP, true},
    {"RADIOBUTTON", "Button", 0x4, true},
    {"STATE3", "Button", 0x5 | WS_TABSTOP, true},
    {"AUTO3STATE", "Button", 0x6 | WS_TABSTOP, true},
    {"GROUPBOX", "Button", 0x7, true},
    {"AUTORADIOBUTTON", "Button", 0x9, true},
    {"PUSHBOX", "Button", 0xA | WS_TABSTOP, true},
    {"EDITTEXT", "Edit", 0x0 | WS_BORDER | WS_TABSTOP, false},
    {"COMBOBOX", "ComboBox", 0x1 | WS_TABSTOP, false},
    {"LISTBOX", "ListBox", 0x1 | WS_BORDER, false},
    {"SCROLLBAR", "ScrollBar", 0x0, false},
};

// Class names of the CONTROL statement that stand for the predefined classes.
const char* predefinedClass(const std::string& upper)
{
    static const std::pair<const char*, const char*> names[] = {{"BUTTON", "Button"},       {"EDIT", "Edit"},
                                                                {"STATIC", "Static"},       {"LISTBOX", "ListBox"},
                                                                {"SCROLLBAR", "ScrollBar"}, {"COMBOBOX", "ComboBox"}};
    for (const auto& [k, v] : names)
        if (upper == k) return v;
    // The caller decides what no match means: control() keeps an unknown quoted name as a custom
    // class, but rejects an unknown bare word.
    return nullptr;
}

std::string upper(std::string s)
{
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // bytes of UTF-8 text would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::toupper(c); });
    return s;
}

// Used for messages: the quotes keep a resource named "5" apart from number 5.
std::string nameText(const Name& n) { return n.numeric ? std::to_string(n.id) : "\"" + n.text + "\""; }

// Recursive descent over tokens that are already preprocessed. A parsing method starts with m_pos
// on the first token of its construct and leaves it just behind the last one; only menuOptions()
// ever steps back. Results go into the Script as they are completed. An error leaves through
// Fail() as an exception, so CompileScript() never returns a partly filled Script.
class Parser
{
public:
    // The preprocessor and the script are held by reference and must outlive the parser.
    Parser(std::vector<Token> toks, Preprocessor& pp, Script& script) : m_t(std::move(toks)), m_pp(pp), m_s(script) {}

    void Run()
    {
        while (peek().kind != Tok::End) statement();
    }

private:
    // Looking past the end gives the last token again. That is the End token Preprocessor::Run
    // appends, so the list must never be empty: size() - 1 would wrap.
    const Token& peek(size_t ahead = 0) const { return m_t[std::min(m_pos + ahead, m_t.size() - 1)]; }
    const Token& take()
    {
        const Token& t = peek();
        // The position stays on End once it gets there, so further calls are harmless. The
        // returned reference points into m_t, which does not change during parsing; that is why
        // callers can keep tokens such as "at" for a later error message.
        if (m_pos < m_t.size() - 1) ++m_pos;
        return t;
    }
    bool isWord(const char* w, size_t ahead = 0) const
    {
        // Keywords match in either case, but w itself must be given in upper case. A quoted text
        // never matches, whatever it says.
        return peek(ahead).kind == Tok::Ident && upper(peek(ahead).text) == w;
    }
    bool isPunct(const char* p) const { return peek().kind == Tok::Punct && peek().text == p; }
    bool isComma() const { return isPunct(","); }
    void comma()
    {
        if (!isComma()) Fail(peek(), "',' expected");
        take();
    }
    bool optionalComma()
    {
        if (isComma()) {
            take();
            return true;
        }
        return false;
    }

    // BEGIN and { are interchangeable, and so are END and }. The two ends of a block are not
    // compared, so a block opened with BEGIN may be closed with }.
    void begin()
    {
        if (isWord("BEGIN") || isPunct("{")) {
            take();
            return;
        }
        Fail(peek(), "BEGIN expected");
    }
    // Only looks at the token; the method that ran the block's loop takes it afterwards.
    bool atEnd() const { return isWord("END") || isPunct("}"); }
    // atEnd() stays false on the End token. Block loops therefore call this first in each round,
    // so a missing END is reported as such and not as a bad statement.
    void checkNotEof() const
    {
        if (peek().kind == Tok::End) Fail(peek(), "END expected before the end of the file");
    }

    int64_t expr()
    {
        // The evaluator advances m_pos itself and stops at the first token that cannot continue
        // the expression, such as a comma, a text or END. This is why 101 "Open" in a string table
        // needs no comma.
        ExprEvaluator ev(m_t, m_pos, LookupBuiltinConstant);
        return ev.Expression();
    }

    // A style: terms joined by '|', each optionally preceded by NOT, which removes its bits
    // from what stands so far (the statement's default style included).
    uint32_t style(uint32_t initial)
    {
        // Terms apply from left to right, so order matters. Starting from 0x50010000, "NOT
        // WS_VISIBLE | 0x1" first clears 0x10000000, giving 0x40010000, and then sets the low bit,
        // giving 0x40010001.
        uint64_t v = initial;
        for (;;) {
            bool negate = false;
            if (isWord("NOT")) {
                take();
                negate = true;
            }
            // Reads one term at a time. A full expression would consume the '|' in bitOr(), and a
            // NOT behind it would never be seen by this loop.
            ExprEvaluator ev(m_t, m_pos, LookupBuiltinConstant);
            uint64_t term = (uint64_t)ev.Term();
            v = negate ? (v & ~term) : (v | term);
            if (!isPunct("|")) break;
            take();
        }
        return (uint32_t)v;
    }

    // Returns the text with its escapes already resolved by LexFile. At least one text is
    // required, though it may be empty.
    std::string string()
    {
        if (peek().kind != Tok::String) Fail(peek(), "text in quotes expected");
        std::string s = take().text;
        while (peek().kind == Tok::String) s += take().text; // adjacent texts join
        return s;
    }

    std::string fileName()
    {
        if (peek().kind != Tok::String) Fail(peek(), "file name in quotes expected");
        const Token& t = take();
        // The raw spelling is needed because a file name may hold what looks like an escape: in
        // "res\new.bmp" the resolved text would contain a line break, while the raw one turns into
        // res/new.bmp.
        std::string raw = t.raw;
        // "res\\x.bmp" and "res\x.bmp" both name res/x.bmp
        std::string name;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\') {
                name += '/';
                if (i + 1 < raw.size() && raw[i + 1] == '\\') ++i;
            } else
                name += raw[i];
        }
        // The search starts in the folder of the file that holds the token, so a script included
        // from another folder can name files relative to itself.
        std::string found = m_pp.Resolve(name, *t.file, true);
        if (found.empty()) Fail(t, "file not found: " + name);
        return found;
    }

    std::vector<uint8_t> readFile(const std::string& path, const Token& at)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) Fail(at, "cannot read " + path);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Files read for their contents count as dependencies too; CompileScript() merges them
        // with the ones the preprocessor opened.
        m_s.dependencies.push_back(path);
        return bytes;
    }

    // Reads a resource name or number. Macros are already replaced, so an identifier defined as
    // 101 in a header arrives here as a number. An identifier that is still left and is not a
    // built-in constant is itself the name, kept in the case it was written in.
    Name name()
    {
        const Token& t = peek();
        Name n;
        if (t.kind == Tok::String) {
            n.numeric = false;
            n.text = take().text;
        } else if (t.kind == Tok::Ident && !LookupBuiltinConstant(t.text, dummy())) {
            n.numeric = false;
            n.text = take().text;
        } else {
            int64_t v = expr();
            // 0 is refused as well as negative numbers and those above 65535. The token t was
            // fetched before expr() moved on, so the message points at the start of the
            // expression.
            if (v < 1 || v > 0xFFFF) Fail(t, "resource number out of range 1..65535: " + std::to_string(v));
            n.id = (uint32_t)v;
        }
        return n;
    }
    // A place for the value LookupBuiltinConstant writes when only its yes or no answer matters.
    static int64_t& dummy()
    {
        static int64_t d;
        return d;
    }

    void skipMemoryOptions()
    {
        static const char* opts[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "DISCARDABLE", "PURE",
                                     "IMPURE",  "FIXED",      "SHARED",   "NONSHARED"};
        // Words can be repeated and come in any order; the first other token ends the loop. They
        // are accepted and leave no trace in the model.
        while (peek().kind == Tok::Ident &&
               std::any_of(std::begin(opts), std::end(opts), [&](const char* o) { return isWord(o); }))
            take();
    }

    // LANGUAGE, CHARACTERISTICS and VERSION carry nothing here.
    bool optionalStatement()
    {
        // The operands have to be parsed even though their values are dropped, because otherwise
        // they would be taken for the start of the next statement.
        if (isWord("LANGUAGE")) {
            take();
            expr();
            comma();
            expr();
            return true;
        }
        if (isWord("CHARACTERISTICS") || isWord("VERSION")) {
            take();
            expr();
            return true;
        }
        return false;
    }

    // Reads one top-level statement. STRINGTABLE and the optional statements begin with their
    // keyword and are tested first; the others begin with a name, and name() would take those
    // keywords for one.
    void statement()
    {
        if (optionalStatement()) return;
        if (isWord("STRINGTABLE")) {
            take();
            stringTable();
            return;
        }
        // Kept for the messages about duplicates, which should point at the start of the
        // statement.
        const Token& at = peek();
        Name n = name();
        const Token& typeTok = peek();
        if (typeTok.kind == Tok::End) Fail(typeTok, "resource type expected after " + nameText(n));
        // Stays empty unless the type is a bare word. A type in quotes such as "DIALOG" thus skips
        // the keyword tests and becomes a custom type of that name.
        std::string kw = typeTok.kind == Tok::Ident ? upper(typeTok.text) : std::string();
        if (kw == "DIALOG" || kw == "DIALOGEX") {
            take();
            dialog(n, kw == "DIALOGEX", at);
            return;
        }
        if (kw == "MENU" || kw == "MENUEX") {
            take();
            menu(n, kw == "MENUEX", at);
            return;
        }
        if (kw == "ACCELERATORS") {
            take();
            accelerators(n, at);
            return;
        }
        if (kw == "TOOLBAR") {
            take();
            toolbar(n, at);
            return;
        }
        // Refused by name, because these words would otherwise fall through to the last branches
        // and be stored as custom types with raw data.
        if (kw == "VERSIONINFO" || kw == "TEXTINCLUDE" || kw == "DESIGNINFO" || kw == "DLGINIT") {
            Fail(typeTok, kw + " resources are not supported");
        }
        // Only the text branch changes numeric, so the others rely on a new Name being numeric.
        Name type;
        if (kw == "BITMAP")
            type.id = RT_BITMAP;
        else if (kw == "ICON")
            type.id = RT_GROUP_ICON;
        else if (kw == "CURSOR")
            type.id = RT_GROUP_CURSOR;
        else if (kw == "RCDATA")
            type.id = RT_RCDATA;
        else if (typeTok.kind == Tok::Ident || typeTok.kind == Tok::String) {
            // Custom type names are stored in upper case, so that two spellings that differ only
            // in case give the same type.
            type.numeric = false;
            type.text = upper(typeTok.text);
        } else if (typeTok.kind == Tok::Number)
            type.id = (uint32_t)typeTok.value;
        else
            Fail(typeTok, "resource type expected");
        take();
        dataResource(n, type, at);
    }

    // The single way into the data list, used by dataResource() and toolbar(). It keeps the pair
    // of type and name unique. Name is compared with < alone, so two values count as equal when
    // neither is less than the other.
    void addData(DataResource r, const Token& at)
    {
        for (const auto& d : m_s.data)
            if (!(d.type < r.type) && !(r.type < d.type) && !(d.name < r.name) && !(r.name < d.name))
                Fail(at, "resource " + nameText(r.name) + " of this type defined twice");
        m_s.data.push_back(std::move(r));
    }

    // Handles the statements whose contents are a file or a block of raw values. The type has been
    // taken already, and "at" is the first token of the statement.
    void dataResource(const Name& n, const Name& type, const Token& at)
    {
        skipMemoryOptions();
        while (optionalStatement()) {}
        DataResource r;
        r.type = type;
        r.name = n;
        if (peek().kind == Tok::String) {
            // Fetched before fileName() moves on, so that a complaint about the contents points at
            // the file name.
            const Token& fileTok = peek();
            std::string path = fileName();
            r.bytes = readFile(path, fileTok);
            if (type.numeric && type.id == RT_BITMAP) {
                // a bitmap resource is the file without its 14-byte file header
                if (r.bytes.size() < 14 + 12 || r.bytes[0] != 'B' || r.bytes[1] != 'M')
                    Fail(fileTok, "not a BMP file: " + path);
                // The size test above comes first and guarantees at least 26 bytes, so both the
                // look at the two signature bytes and this removal stay inside the data.
                r.bytes.erase(r.bytes.begin(), r.bytes.begin() + 14);
            } else if (type.numeric && (type.id == RT_GROUP_ICON || type.id == RT_GROUP_CURSOR)) {
                // Bytes 2 and 3 of the file hold its kind as a little-endian number, 1 for icons
                // and 2 for cursors, after two zero bytes. Icon and cursor files share this
                // layout, and the test keeps one from being used as the other. The data is kept
                // complete, header included.
                int kind = type.id == RT_GROUP_ICON ? 1 : 2;
                if (r.bytes.size() < 6 + 16 || r.bytes[0] || r.bytes[1] || r.bytes[2] != kind || r.bytes[3])
                    Fail(fileTok, std::string("not ") + (kind == 1 ? "an icon" : "a cursor") + " file: " + path);
            }
        } else if (isWord("BEGIN") || isPunct("{")) {
            // Raw values are possible for RCDATA and for types named by text; the other numbered
            // types must come from a file.
            if (type.numeric && type.id != RT_RCDATA) Fail(peek(), "this resource type needs a file");
            begin();
            while (!atEnd()) {
                checkNotEof();
                if (peek().kind == Tok::String) {
                    // The bytes go in as UTF-8 without a closing zero; a script that needs one has
                    // to write it as \0.
                    std::string s = take().text;
                    r.bytes.insert(r.bytes.end(), s.begin(), s.end());
                } else {
                    // Must be read before expr() moves past the token that carries the suffix.
                    bool isLong = peek().isLong;
                    int64_t v = expr();
                    int bytes = isLong ? 4 : 2;
                    // Low byte first, whatever the byte order of the machine: 258 gives 02 01, and
                    // 0x12345678L gives 78 56 34 12. Higher bits are cut off.
                    for (int k = 0; k < bytes; ++k) r.bytes.push_back((uint8_t)((uint64_t)v >> (8 * k)));
                }
                // Commas between values are optional.
                optionalComma();
            }
            take();
        } else {
            Fail(peek(), "file name in quotes or BEGIN expected");
        }
        addData(std::move(r), at);
    }

    // All string tables of a script fill one map, so a number has to be unique across tables and
    // not just within its own block. Unlike resource names, 0 is a valid string number.
    void stringTable()
    {
        skipMemoryOptions();
        while (optionalStatement()) {}
        begin();
        while (!atEnd()) {
            checkNotEof();
            const Token& at = peek();
            int64_t id = expr();
            if (id < 0 || id > 0xFFFF) Fail(at, "string number out of range 0..65535: " + std::to_string(id));
            optionalComma();
            std::string text = string();
            // emplace leaves an existing entry alone and reports false in second, which makes it
            // the test for duplicates as well.
            if (!m_s.strings.emplace((uint32_t)id, text).second)
                Fail(at, "string " + std::to_string(id) + " defined twice");
        }
        take();
    }

    void dialog(const Name& n, bool extended, const Token& at)
    {
        // Dialogs have a list of their own, so only another dialog can clash with this name.
        for (const auto& d : m_s.dialogs)
            if (!(d.name < n) && !(n < d.name)) Fail(at, "dialog " + nameText(n) + " defined twice");
        Dialog d;
        d.name = n;
        d.extended = extended;
        skipMemoryOptions();
        d.x = (int)expr();
        comma();
        d.y = (int)expr();
        comma();
        d.cx = (int)expr();
        comma();
        d.cy = (int)expr();
        // The help number after the size exists only for DIALOGEX. For a plain DIALOG the comma is
        // left in place, and begin() then rejects it.
        if (extended && optionalComma()) d.helpId = (uint32_t)expr();
        // Presence is tracked apart from the values, because STYLE 0 must not bring back the
        // default style and an empty caption still asks for a title bar.
        bool hasStyle = false, hasCaption = false;
        uint32_t style = 0;
        // The statements before BEGIN may come in any order, and a repeated one replaces the
        // earlier value. The first token that starts none of them ends the loop and must be the
        // BEGIN.
        for (;;) {
            if (optionalStatement()) continue;
            if (isWord("STYLE")) {
                take();
                // The local variable style hides the method of that name, hence this->.
                style = this->style(0);
                hasStyle = true;
                continue;
            }
            if (isWord("EXSTYLE")) {
                take();
                d.exStyle = this->style(0);
                continue;
            }
            if (isWord("CAPTION")) {
                take();
                d.caption = string();
                hasCaption = true;
                continue;
            }
            if (isWord("CLASS")) {
                take();
                // A class given by number is kept as its decimal text, since className is a
                // string.
                d.className = peek().kind == Tok::String ? string() : std::to_string(expr());
                continue;
            }
            if (isWord("MENU")) {
                take();
                d.hasMenu = true;
                d.menu = name();
                continue;
            }
            if (isWord("FONT")) {
                take();
                d.hasFont = true;
                d.pointSize = (int)expr();
                comma();
                d.face = string();
                // Weight, italic and charset are read in this order and each needs the one before
                // it; those left out keep the defaults of Dialog.
                if (optionalComma()) {
                    d.weight = (int)expr();
                    if (optionalComma()) {
                        d.italic = (int)expr();
                        if (optionalComma()) d.charset = (int)expr();
                    }
                }
                continue;
            }
            break;
        }
        // rc's defaults: a popup with border and system menu; a caption adds the title bar
        d.style = hasStyle ? style : (WS_POPUP | WS_BORDER | WS_SYSMENU);
        // Added after the choice above, so a caption brings its title bar with an explicit STYLE
        // too. Without one, the default 0x80880000 becomes 0x80C80000.
        if (hasCaption) d.style |= WS_CAPTION;
        // Keeps the style bit in step with hasFont; in Windows dialog templates this bit announces
        // that font data follows.
        if (d.hasFont) d.style |= DS_SETFONT;
        begin();
        while (!atEnd()) {
            checkNotEof();
            // Each call consumes one complete control statement.
            d.controls.push_back(control(extended));
        }
        take();
        m_s.dialogs.push_back(std::move(d));
    }

    // typeMask: the bits of the default that a given type replaces (a combo box's simple,
    // drop-down or drop-down list type).
    void controlTail(DialogControl& c, bool extended, uint32_t defaultStyle, uint32_t typeMask = 0)
    {
        // Used as it stands when the statement ends after the rectangle. Otherwise the bits serve
        // as the start value for style(), so a script can remove one of them, for example with NOT
        // WS_TABSTOP.
        c.style = WS_CHILD | WS_VISIBLE | defaultStyle;
        if (optionalComma()) {
            // A COMBOBOX starts with type 0x1 and mask 0x3. If the script gives 0x2, clearing the
            // mask first yields 0x2, where a plain OR would yield 0x3, another type.
            c.style = style(c.style & ~typeMask);
            // A style that names no type gets the default type back: a COMBOBOX with only
            // WS_VSCROLL keeps 0x1. With a mask of 0 this adds nothing.
            if (!(c.style & typeMask)) c.style |= defaultStyle & typeMask;
            if (optionalComma()) {
                c.exStyle = style(0);
                // The help number is nested inside the extended style, so it can only be given
                // after one.
                if (extended && optionalComma()) c.helpId = (uint32_t)expr();
            }
        }
    }

    // Four numbers with three required commas. The caller deals with what follows, because CONTROL
    // has its style before the rectangle and the shorthand statements have it after.
    void rect(DialogControl& c)
    {
        c.x = (int)expr();
        comma();
        c.y = (int)expr();
        comma();
        c.cx = (int)expr();
        comma();
        c.cy = (int)expr();
    }

    void controlText(DialogControl& c)
    {
        if (peek().kind == Tok::String) {
            c.text = string();
        } else {
            const Token& at = peek();
            int64_t v = expr();
            if (v < 0 || v > 0xFFFF) Fail(at, "resource number out of range: " + std::to_string(v));
            // Marks that textId counts and text does not, since a control can take its contents
            // from a resource number.
            c.textIsId = true;
            c.textId = (uint32_t)v;
        }
    }

    // Knows three operand orders: CONTROL with an explicit class and style, ICON with an optional
    // size, and the shorthand statements of kControls. The style and extended style tail is shared
    // by the last two through controlTail().
    DialogControl control(bool extended)
    {
        const Token& kwTok = peek();
        if (kwTok.kind != Tok::Ident) Fail(kwTok, "control statement expected");
        std::string kw = upper(kwTok.text);
        take();
        DialogControl c;
        if (kw == "CONTROL") {
            controlText(c);
            comma();
            c.id = (int32_t)expr();
            comma();
            if (peek().kind == Tok::String) {
                std::string cls = string();
                const char* pre = predefinedClass(upper(cls));
                // A predefined class gets its standard spelling, so "BUTTON" and "button" both
                // become Button. A custom class keeps the spelling of the script.
                c.className = pre ? pre : cls;
            } else if (peek().kind == Tok::Ident) {
                const char* pre = predefinedClass(upper(peek().text));
                if (!pre) Fail(peek(), "unknown control class " + peek().text);
                c.className = pre;
                take();
            } else {
                Fail(peek(), "control class expected");
            }
            comma();
            c.style = style(0) | WS_CHILD | WS_VISIBLE;
            comma();
            rect(c);
            if (optionalComma()) {
                c.exStyle = style(0);
                if (extended && optionalComma()) c.helpId = (uint32_t)expr();
            }
            return c;
        }
        // The first operand names a resource and is not a caption. A text or an identifier that is
        // no built-in constant is stored as that name; a number goes through controlText() and is
        // marked as an id.
        if (kw == "ICON") {
            c.className = "Static";
            if (peek().kind == Tok::String)
                c.text = string();
            else if (peek().kind == Tok::Ident && !LookupBuiltinConstant(peek().text, dummy()))
                c.text = take().text;
            else
                controlText(c);
            comma();
            c.id = (int32_t)expr();
            comma();
            c.x = (int)expr();
            comma();
            c.y = (int)expr();
            // Needed for the short form that stops after the position; when a size follows,
            // controlTail() sets the style anew from the same bits.
            c.style = WS_CHILD | WS_VISIBLE | 0x3; // SS_ICON
            // Width and height come as a pair, and a style can only follow them.
            if (optionalComma()) {
                c.cx = (int)expr();
                comma();
                c.cy = (int)expr();
                controlTail(c, extended, 0x3);
            }
            return c;
        }
        for (const ControlKind& k : kControls) {
            if (kw != k.keyword) continue;
            c.className = k.className;
            if (k.hasText) {
                // Reads either a text or a number; the comma belongs to the text, so statements
                // without one skip both.
                controlText(c);
                comma();
            }
            c.id = (int32_t)expr();
            comma();
            rect(c);
            // The combo box is the one kind whose type bits are replaced rather than added to.
            controlTail(c, extended, k.style, std::string(k.keyword) == "COMBOBOX" ? 0x3u : 0u);
            return c;
        }
        // The method has no return here and relies on Fail() always throwing.
        Fail(kwTok, "unknown control statement " + kwTok.text);
    }

    // Reads the header of a menu and leaves the items, nested ones included, to menuItems(). The
    // extended flag goes all the way down, because MENU and MENUEX items have different operands.
    void menu(const Name& n, bool extended, const Token& at)
    {
        for (const auto& m : m_s.menus)
            if (!(m.name < n) && !(n < m.name)) Fail(at, "menu " + nameText(n) + " defined twice");
        Menu m;
        m.name = n;
        m.extended = extended;
        skipMemoryOptions();
        while (optionalStatement()) {}
        m.items = menuItems(extended);
        m_s.menus.push_back(std::move(m));
    }

    // MENU options: CHECKED, GRAYED, INACTIVE, MENUBARBREAK, MENUBREAK, HELP, separated by commas or blanks.
    void menuOptions(MenuItem& item)
    {
        for (;;) {
            // A comma is only consumed when an option follows. If none does, the position goes
            // back to the comma, and the caller meets it as an unexpected token.
            size_t save = m_pos;
            bool hadComma = optionalComma();
            if (isWord("CHECKED")) {
                // Each option is recorded twice: flags uses the coding of MENU, while type and
                // state use that of MENUEX, so both views of an item agree.
                item.flags |= 0x8;
                item.state |= 0x8;
            } else if (isWord("GRAYED")) {
                item.flags |= 0x1;
                item.state |= 0x3;
            } else if (isWord("INACTIVE")) {
                item.flags |= 0x2;
                // In the MENUEX coding, grayed and disabled share the state value 0x3; only flags
                // keeps GRAYED and INACTIVE apart.
                item.state |= 0x3;
            } else if (isWord("MENUBARBREAK")) {
                item.flags |= 0x20;
                item.type |= 0x20;
            } else if (isWord("MENUBREAK")) {
                item.flags |= 0x40;
                item.type |= 0x40;
            } else if (isWord("HELP")) {
                item.flags |= 0x4000;
                item.type |= 0x4000;
            } else {
                if (hadComma) m_pos = save;
                return;
            }
            take();
        }
    }

    // Reads one block from BEGIN to END and calls itself for the block of each POPUP. Each level
    // takes its own END, so the outer loop continues with the item after the submenu. Item order
    // is kept.
    std::vector<MenuItem> menuItems(bool extended)
    {
        std::vector<MenuItem> items;
        begin();
        while (!atEnd()) {
            checkNotEof();
            MenuItem item;
            if (isWord("MENUITEM")) {
                take();
                if (isWord("SEPARATOR")) {
                    take();
                    // Separators have neither text nor id, and the value is the same in both
                    // codings.
                    item.flags = 0x800;
                    item.type = 0x800;
                } else if (!extended) {
                    item.text = string();
                    comma();
                    item.id = (uint32_t)expr();
                    menuOptions(item);
                } else {
                    item.text = string();
                    if (optionalComma()) {
                        // A MENUEX field can be left empty between commas. In MENUITEM "A", , 0x4
                        // the second comma leaves the id at its default, and 0x4 becomes the type.
                        if (!isComma()) item.id = (uint32_t)expr();
                        if (optionalComma()) {
                            if (!isComma()) item.type = (uint32_t)expr();
                            if (optionalComma()) item.state = (uint32_t)expr();
                        }
                    }
                    // Has to come after type and state are read, since flags is derived from them.
                    item.flags = exFlags(item);
                }
            } else if (isWord("POPUP")) {
                take();
                item.popup = true;
                item.text = string();
                if (!extended) {
                    menuOptions(item);
                } else if (optionalComma()) {
                    if (!isComma()) item.id = (uint32_t)expr();
                    if (optionalComma()) {
                        if (!isComma()) item.type = (uint32_t)expr();
                        if (optionalComma()) {
                            if (!isComma()) item.state = (uint32_t)expr();
                            if (optionalComma()) item.helpId = (uint32_t)expr();
                        }
                    }
                }
                if (extended) item.flags = exFlags(item);
                // The popup bit is added last because the assignment before it replaces flags
                // completely.
                item.flags |= 0x10;
                item.items = menuItems(extended);
            } else {
                Fail(peek(), "MENUITEM or POPUP expected");
            }
            items.push_back(std::move(item));
        }
        take();
        return items;
    }

    // Derives MENU flags from the MENUEX fields. Only type bits that mean the same in both codings
    // pass the mask. From the state, 0x8 is copied as checked, and either bit of 0x3 becomes 0x1,
    // grayed: a state of 0xB gives 0x9.
    static uint32_t exFlags(const MenuItem& item)
    {
        uint32_t f = item.type & (0x4 | 0x20 | 0x40 | 0x100 | 0x200 | 0x800 | 0x2000 | 0x4000);
        if (item.state & 0x8) f |= 0x8;
        if (item.state & 0x3) f |= 0x1;
        return f;
    }

    // Each entry is a key, a command and options. The options come last but decide how the key is
    // read, so the key's text is remembered and the checks wait until all options are known.
    void accelerators(const Name& n, const Token& at)
    {
        for (const auto& a : m_s.accelerators)
            if (!(a.name < n) && !(n < a.name)) Fail(at, "accelerator table " + nameText(n) + " defined twice");
        AcceleratorTable table;
        table.name = n;
        skipMemoryOptions();
        while (optionalStatement()) {}
        begin();
        while (!atEnd()) {
            checkNotEof();
            const Token& keyTok = peek();
            Accelerator a;
            bool fromText = false;
            std::string text;
            uint32_t key = 0;
            if (keyTok.kind == Tok::String) {
                text = take().text;
                fromText = true;
                // A caret and a letter stand for a control character: "^C" gives 'C' - '@' = 67 -
                // 64 = 3, and "^c" gives the same through toupper.
                if (text.size() == 2 && text[0] == '^')
                    key = (uint32_t)(std::toupper((unsigned char)text[1]) - '@');
                else if (text.size() == 1)
                    key = (unsigned char)text[0];
                else
                    Fail(keyTok, "accelerator key must be one character or ^ and a letter");
            } else {
                key = (uint32_t)expr();
            }
            comma();
            a.cmd = (uint16_t)expr();
            bool virtKey = false, ascii = false;
            // Each comma must be followed by an option. They may come in any order, and repeating
            // one changes nothing.
            while (optionalComma()) {
                if (isWord("VIRTKEY"))
                    virtKey = true;
                else if (isWord("ASCII"))
                    ascii = true;
                else if (isWord("NOINVERT"))
                    a.flags |= 0x2;
                else if (isWord("SHIFT"))
                    a.flags |= 0x4;
                else if (isWord("CONTROL"))
                    a.flags |= 0x8;
                else if (isWord("ALT"))
                    a.flags |= 0x10;
                else
                    Fail(peek(), "accelerator option expected");
                take();
            }
            if (virtKey && ascii) Fail(keyTok, "accelerator cannot be both VIRTKEY and ASCII");
            if (virtKey) {
                a.flags |= 0x1;
                // An empty text was rejected above, so text[0] exists here.
                if (fromText && text[0] == '^') Fail(keyTok, "^ keys are ASCII accelerators");
                // Virtual-key codes of letters are those of the capitals, so "a" with VIRTKEY has
                // to become 0x41. Without VIRTKEY the character is kept as written, and case
                // matters.
                if (fromText) key = (uint32_t)std::toupper((int)key);
            } else if (a.flags & (0x4 | 0x8)) {
                // ALT and NOINVERT pass without VIRTKEY; only these two are tied to it.
                Fail(keyTok, "SHIFT and CONTROL need VIRTKEY");
            }
            a.key = (uint16_t)key;
            table.entries.push_back(a);
        }
        take();
        m_s.accelerators.push_back(std::move(table));
    }

    // Kept as the bytes the class library reads: version 1, button width and height, the count
    // and one id per entry (0 for a separator), each a 16-bit little-endian number.
    void toolbar(const Name& n, const Token& at)
    {
        skipMemoryOptions();
        // The fourth word is a placeholder for the count, which is known only after the block has
        // been read.
        std::vector<uint16_t> words{1, 0, 0, 0};
        words[1] = (uint16_t)expr();
        comma();
        words[2] = (uint16_t)expr();
        while (optionalStatement()) {}
        begin();
        while (!atEnd()) {
            checkNotEof();
            if (isWord("BUTTON")) {
                take();
                words.push_back((uint16_t)expr());
            } else if (isWord("SEPARATOR")) {
                take();
                words.push_back(0);
            } else {
                Fail(peek(), "BUTTON or SEPARATOR expected");
            }
        }
        take();
        // The four header words do not count. Size 16 by 15 with a button 100, a separator and a
        // button 101 gives 1, 16, 15, 3, 100, 0, 101, which is 14 bytes.
        words[3] = (uint16_t)(words.size() - 4);
        DataResource r;
        // A toolbar becomes an ordinary data resource, and addData() checks it for duplicates
        // along with the others.
        r.type.id = 241; // RT_TOOLBAR
        r.name = n;
        for (uint16_t w : words) {
            r.bytes.push_back((uint8_t)(w & 0xFF));
            r.bytes.push_back((uint8_t)(w >> 8));
        }
        addData(std::move(r), at);
    }

    // Must not change after construction, because the methods hold references to its tokens across
    // calls.
    std::vector<Token> m_t;
    // Shared with the ExprEvaluator objects, which move it forward while they read an expression.
    size_t m_pos = 0;
    Preprocessor& m_pp;
    Script& m_s;
};

} // namespace

// Runs the two stages in order: the preprocessor turns the script and its includes into one token
// list, then the parser builds the model from it. Either stage reports errors by throwing
// ScriptError, and the first error ends the run.
Script CompileScript(const std::string& path, const std::vector<std::string>& includeDirs)
{
    Preprocessor pp(includeDirs);
    std::vector<Token> toks = pp.Run(path);
    Script script;
    // The preprocessor is handed on because the parser still needs its Resolve() for the files
    // named in resource statements.
    Parser parser(std::move(toks), pp, script);
    parser.Run();
    std::vector<std::string> deps = pp.Dependencies();
    deps.insert(deps.end(), script.dependencies.begin(), script.dependencies.end());
    // A file can appear several times, for instance a header included twice. unique only removes
    // neighbours, so the list is sorted first; this also makes the order independent of the
    // script's layout.
    std::sort(deps.begin(), deps.end());
    deps.erase(std::unique(deps.begin(), deps.end()), deps.end());
    script.dependencies = deps;
    return script;
}

} // namespace rc
