#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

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
