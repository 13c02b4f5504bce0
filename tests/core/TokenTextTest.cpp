/*
 * Runs tables of inputs through the helpers that compare a counted token with a keyword, tell
 * separator characters apart and cut a buffer at its first separator. The cut rows depend on the
 * separator rule: the semicolon and the space end a token, while the slash stays inside it.
 */
#include "core/TokenText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TokenText, MatchesWholeTokensOnly)
{
    struct Case
    {
        const char* line;
        // Bytes of line that form the token: 12 takes "content-type" and leaves the colon out of
        // the comparison.
        int length;
        const char* keyword;
        bool match;
    } cases[] = {
        {"content-type: text/plain", 12, "Content-Type", true},
        {"CONTENT-TRANSFER-ENCODING", 25, "Content-transfer-encoding", true},
        {"Content-Type", 7, "Content-Type", false}, // a beginning of the keyword
        {"Content-Types", 13, "Content-Type", false},
        {"base64", 4, "base64", false},
        {"base64", 6, "BASE64", true},
        {"name=x", 4, "name", true},
        {"nane", 4, "name", false},
        {"\xE4"
         "bc",
         3,
         "\xC4"
         "bc",
         false}, // only ASCII letters fold
        {"abc", 0, "", false},
        {"abc", -1, "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + c.keyword);
        EXPECT_EQ(MatchTokenNoCase(c.line, c.length, c.keyword), c.match);
    }
}

TEST(TokenText, SeparatorsAndCutting)
{
    for (char ch : {'A', 'z', '0', '9', '-', '/', '.'}) EXPECT_FALSE(IsTokenSeparator(ch)) << ch;
    for (char ch : {' ', ':', ';', '=', '"', '\t', '_', '\0', (char)0xE4, (char)0x80})
        EXPECT_TRUE(IsTokenSeparator(ch)) << (int)ch;

    struct Case
    {
        const char* text;
        const char* cut;
    } cases[] = {
        {"image/jpeg; name=\"a.jpg\"", "image/jpeg"},
        {"base64 data", "base64"},
        {"text/plain", "text/plain"},
        {";x", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The cut works in place, so the literal is copied to a writable buffer; the longest row
        // has 24 characters.
        char buf[64];
        std::strcpy(buf, c.text);
        CutAtSeparators(buf);
        EXPECT_STREQ(buf, c.cut) << c.text;
    }
}

} // namespace
