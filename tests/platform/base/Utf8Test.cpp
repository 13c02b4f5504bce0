#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(Utf8, AppendWritesEachLengthAtItsBoundaries)
{
    struct Case
    {
        char32_t cp;
        std::string bytes;
    };
    const Case cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        Utf8Append(out, c.cp);
        EXPECT_EQ(out, "x" + c.bytes) << std::hex << (unsigned)c.cp;
        size_t i = 1;
        EXPECT_EQ(Utf8Decode(out, i), c.cp) << std::hex << (unsigned)c.cp;
        EXPECT_EQ(i, out.size());
    }
}

TEST(Utf8, BytesThatAreNotUtf8SurviveDecodeAndAppendDecoded)
{
    // A lone continuation byte, a cut sequence at the end and a Latin-1 byte.
    const std::string text = "a\x80"
                             "b\xE4\xC3";
    std::string out;
    for (size_t i = 0; i < text.size();) Utf8AppendDecoded(out, Utf8Decode(text, i));
    EXPECT_EQ(out, text);
    EXPECT_EQ(Utf8ToUpper(text), "A\x80"
                                 "B\xE4\xC3");
}

// Over-long forms, surrogates and sequences past U+10FFFF are no characters: lowering and
// comparing keep their bytes instead of reading an over-long NUL that ends the text or an
// over-long "/" that adds a folder.
TEST(Utf8, MalformedSequencesKeepTheirBytesWhenLowered)
{
    const std::string cases[] = {
        std::string("Bild\xC0\x80", 6) + "X.JPG",   // over-long NUL
        std::string("Ordner\xC0\xAF") + "Bild.JPG", // over-long "/"
        std::string("A\xE0\x80\xAF") + "B",         // three-byte over-long "/"
        std::string("A\xED\xA0\x80") + "B",         // a surrogate
        std::string("A\xF4\x90\x80\x80") + "B",     // beyond U+10FFFF
    };
    for (const std::string& c : cases) {
        const std::string lowered = Utf8ToLower(c);
        EXPECT_EQ(lowered.size(), c.size()) << c;
        EXPECT_EQ(lowered.find('\0'), c.find('\0')) << c;
        EXPECT_EQ(std::count(lowered.begin(), lowered.end(), '/'), std::count(c.begin(), c.end(), '/')) << c;
        std::string back;
        for (size_t i = 0; i < c.size();) Utf8AppendDecoded(back, Utf8Decode(c, i));
        EXPECT_EQ(back, c);
        EXPECT_NE(Utf8CompareNoCase(c, "bild/x.jpg"), 0);
    }
    EXPECT_EQ(Utf8ToLower("\xC3\x84PFEL"), "\xC3\xA4pfel"); // well-formed letters still lower
}
