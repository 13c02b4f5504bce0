// Base64 over global memory blocks: line breaks after every line and the last one, padding, and
// decoding that skips everything outside the alphabet.
#include "core/Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

HGLOBAL blockOf(const std::string& s)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
    std::memcpy(GlobalLock(h), s.data(), s.size());
    GlobalUnlock(h);
    return h;
}

std::string take(HGLOBAL h, DWORD n)
{
    std::string s(static_cast<const char*>(GlobalLock(h)), n);
    GlobalUnlock(h);
    GlobalFree(h);
    return s;
}

std::string encode(const std::string& s, int lineLength = 76)
{
    HGLOBAL in = blockOf(s);
    DWORD n = 12345;
    HGLOBAL out = Base64EncodeGlobal(in, DWORD(s.size()), &n, lineLength);
    GlobalFree(in);
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(static_cast<const char*>(GlobalLock(out))[n], '\0');
    GlobalUnlock(out);
    return take(out, n);
}

std::string decode(const std::string& s)
{
    HGLOBAL in = blockOf(s);
    DWORD n = 12345;
    HGLOBAL out = Base64DecodeGlobal(in, DWORD(s.size()), &n);
    GlobalFree(in);
    EXPECT_NE(out, nullptr);
    return take(out, n);
}

TEST(Base64, LinesEndWithCrLfTheLastIncluded)
{
    struct Case
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"a", "YQ==\r\n"},
        {"ab", "YWI=\r\n"},
        {"abc", "YWJj\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(encode(c.in), c.out) << c.in;

    const std::string one = encode(std::string(57, 'x'));
    ASSERT_EQ(one.size(), 78u);
    EXPECT_EQ(one.substr(76), "\r\n");
    const std::string two = encode(std::string(58, 'x'));
    ASSERT_EQ(two.size(), 76u + 2 + 4 + 2);
    EXPECT_EQ(two.substr(76, 2), "\r\n");
    EXPECT_EQ(two.substr(78), "eA==\r\n");
    EXPECT_EQ(encode("abcdef", 0), "YWJj\r\nZGVm\r\n");
}

TEST(Base64, DecodingSkipsEverythingOutsideTheAlphabet)
{
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    EXPECT_EQ(decode(encode(all)), all);
    const std::string coded = encode(all);
    std::string spaced;
    for (char c : coded) spaced += (c == '\r' || c == '\n') ? ' ' : c;
    EXPECT_EQ(decode(spaced), all);
    EXPECT_EQ(decode("SGFs\r\nbG8="), "Hallo");
    EXPECT_EQ(decode("S G\tF s b G 8 !"), "Hallo");
    EXPECT_EQ(decode(""), "");
    // A lone character gives no byte, two give one.
    EXPECT_EQ(decode("Q"), "");
    EXPECT_EQ(decode("QQ"), "A");
}

TEST(Base64, LineWidths)
{
    const std::string b39(39, '\x7f'), b40(40, '\x7f');
    const std::string line52 = encode(b39, 54).substr(0, 52);
    struct Case
    {
        std::string in;
        int width;
        std::string out;
    } cases[] = {
        {"abc", 76, "YWJj\r\n"},
        {b39, 54, line52 + "\r\n"},
        {b40, 54, line52 + "\r\nfw==\r\n"},
        {"abcdefg", 0, "YWJj\r\nZGVm\r\nZw==\r\n"},
        {"abcdefg", 7, "YWJj\r\nZGVm\r\nZw==\r\n"},
        {"abcdefg", 8, "YWJjZGVm\r\nZw==\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(encode(c.in, c.width), c.out) << c.in.size() << " at " << c.width;
    EXPECT_EQ(line52.size(), 52u);
    EXPECT_EQ(line52.find_first_of("=\r\n"), std::string::npos);
}

TEST(Base64, DecodingIgnoresLayout)
{
    struct Case
    {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"SGFsbG8gV2VsdA==", "Hallo Welt"},
        {"SGFs\r\nbG8g\r\nV2VsdA==\r\n", "Hallo Welt"},
        {" SGFs bG8g V2Vs dA = = ", "Hallo Welt"},
        {"SGFsbG8gV2VsdA", "Hallo Welt"}, // no pad and no line end after the last group
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.text), c.bytes) << c.text;
}

// Every length around the line and group edges, at the widths in use: the fast path over whole
// lines against a plain group-by-group encoder, written into a buffer of exactly the announced
// length and read from a source of exactly its bytes (the sanitizer sees any step past either).
TEST(Base64, EncodingIntoABufferMatchesGroupByGroup)
{
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto reference = [&](const std::string& in, int width) {
        const size_t perLine = width >= 4 ? size_t(width / 4) : 1;
        std::string out;
        size_t inLine = 0;
        for (size_t i = 0; i < in.size(); i += 3) {
            const size_t left = in.size() - i;
            const unsigned v = unsigned((unsigned char)in[i]) << 16 |
                               (left > 1 ? unsigned((unsigned char)in[i + 1]) << 8 : 0) |
                               (left > 2 ? (unsigned char)in[i + 2] : 0);
            out += alphabet[v >> 18];
            out += alphabet[(v >> 12) & 63];
            out += left > 1 ? alphabet[(v >> 6) & 63] : '=';
            out += left > 2 ? alphabet[v & 63] : '=';
            if (++inLine == perLine || left <= 3) {
                out += "\r\n";
                inLine = 0;
            }
        }
        return out;
    };
    std::string bytes;
    for (int i = 0; i < 400; ++i) bytes += char(i * 37 + (i >> 3));
    for (const int width : {0, 4, 7, 54, 76, 77}) {
        for (size_t n = 0; n <= bytes.size(); ++n) {
            const std::string in = bytes.substr(0, n);
            const std::string want = reference(in, width);
            ASSERT_EQ(Base64EncodedLength(n, width), want.size()) << n << " at " << width;
            std::unique_ptr<BYTE[]> src(new BYTE[n]);
            std::memcpy(src.get(), in.data(), n);
            std::unique_ptr<char[]> out(new char[want.size()]);
            ASSERT_EQ(Base64Encode(src.get(), n, out.get(), width), want.size()) << n << " at " << width;
            ASSERT_EQ(std::string(out.get(), want.size()), want) << n << " at " << width;
            if (n % 50 == 0) {
                EXPECT_EQ(encode(in, width), want) << n << " at " << width;
            }
        }
    }
}

TEST(Base64, MissingSourceGivesNoBlock)
{
    DWORD n = 0;
    EXPECT_EQ(Base64EncodeGlobal(nullptr, 4, &n, 76), nullptr);
    EXPECT_EQ(Base64DecodeGlobal(nullptr, 4, &n), nullptr);
}

} // namespace
