// Tokens of a resource script after preprocessing, and the expression evaluator shared by the
// preprocessor's #if and the script parser.
#pragma once

#include "Script.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rc {

enum class Tok { Ident, Number, String, Punct, End };

struct Token
{
    Tok kind = Tok::End;
    std::string text;  // identifier, punctuator, or the string's bytes after escapes
    std::string raw;   // a string as written between its quotes
    int64_t value = 0; // numbers
    bool isLong = false;
    bool bol = false; // first token of a line
    bool spaceBefore = false;
    std::shared_ptr<const std::string> file;
    int line = 0;
};

[[noreturn]] void Fail(const Token& at, const std::string& text);

// Lexes one file into tokens; comments are dropped, line continuations joined.
std::vector<Token> LexFile(const std::string& path, const std::string& content);

// Reads a file with its includes, runs the directives and expands macros.
class Preprocessor
{
public:
    explicit Preprocessor(std::vector<std::string> includeDirs) : m_includeDirs(std::move(includeDirs)) {}
    std::vector<Token> Run(const std::string& path);
    const std::vector<std::string>& Dependencies() const { return m_deps; }
    // Finds a file named in a script: next to the naming file, then in the include folders.
    std::string Resolve(const std::string& name, const std::string& fromFile, bool quoted) const;

private:
    struct Macro
    {
        std::vector<Token> body;
        bool functionLike = false;
    };
    void processFile(const std::string& path, int depth, std::vector<Token>& out);
    void expand(const Token& t, std::vector<Token>& out, std::vector<std::string>& active);
    bool evalCondition(const std::vector<Token>& line, size_t from, const Token& at);

    std::vector<std::string> m_includeDirs;
    std::vector<std::string> m_deps;
    std::map<std::string, Macro> m_macros;
};

// Evaluates C-style integer expressions over a token list starting at pos. Identifiers go to
// the resolver, which returns false for an unknown name.
class ExprEvaluator
{
public:
    using Resolver = std::function<bool(const std::string&, int64_t&)>;
    ExprEvaluator(const std::vector<Token>& toks, size_t& pos, Resolver resolver)
        : m_t(toks), m_pos(pos), m_resolve(std::move(resolver))
    {}
    int64_t Expression() { return logicalOr(); }
    // One operand of a style expression: no '|' at its top level.
    int64_t Term() { return bitAnd(); }

private:
    const Token& peek() const { return m_t[m_pos]; }
    bool isPunct(const char* p) const { return peek().kind == Tok::Punct && peek().text == p; }
    int64_t logicalOr();
    int64_t logicalAnd();
    int64_t bitOr();
    int64_t bitXor();
    int64_t bitAnd();
    int64_t equality();
    int64_t relational();
    int64_t shift();
    int64_t additive();
    int64_t multiplicative();
    int64_t unary();
    int64_t primary();

    const std::vector<Token>& m_t;
    size_t& m_pos;
    Resolver m_resolve;
};

} // namespace rc
