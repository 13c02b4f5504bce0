/*
 * Pins down the behaviour of CString and of the UTF-8 helpers: formatting, cutting, searching,
 * case, trimming, tokens, direct buffer access and the string table. Most groups are tables run by
 * a single loop, with the operation given as a lambda where it changes from row to row. Lengths
 * and positions count bytes, which matters for umlauts and is the reason for the cut and
 * conversion tests at the end.
 */
#include "platform/mfc/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(StringFormat, FollowsPrintfRules)
{
    CString s;
    // %5.2f pads 3.14 on the left to five characters, %-4s pads "ab" on the right to four, and 255
    // becomes 0FF.
    s.Format("%d|%5.2f|%-4s|%03X|%c|%%", -42, 3.14159, "ab", 255, 'z');
    EXPECT_EQ(s, "-42| 3.14|ab  |0FF|z|%");

    // Longer than any fixed first buffer.
    CString longArg(std::string(2000, 'x'));
    s.Format("<%s>", longArg.GetString());
    // 2000 times x and the two brackets.
    EXPECT_EQ(s.GetLength(), 2002);
    EXPECT_EQ(s.Right(3), "xx>");

    s = "a";
    s.AppendFormat("%d", 7);
    EXPECT_EQ(s, "a7");
}

struct ExtractCase
{
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    CString (*op)(const CString&);
    const char* expected;
};

TEST(StringExtract, ClampsLikeTheClassLibrary)
{
    // Out-of-range arguments are clamped and cause no error. A negative start counts as 0 without
    // shortening the count, so Mid(-3, 2) gives "ab"; a negative count gives an empty string.
    const ExtractCase cases[] = {
        {"Mid inside", [](const CString& s) { return s.Mid(2, 3); }, "cde"},
        {"Mid past end", [](const CString& s) { return s.Mid(4, 100); }, "ef"},
        {"Mid start past end", [](const CString& s) { return s.Mid(10, 2); }, ""},
        {"Mid negative start", [](const CString& s) { return s.Mid(-3, 2); }, "ab"},
        {"Mid negative count", [](const CString& s) { return s.Mid(1, -1); }, ""},
        {"Mid to end", [](const CString& s) { return s.Mid(3); }, "def"},
        {"Mid to end past end", [](const CString& s) { return s.Mid(9); }, ""},
        {"Left too many", [](const CString& s) { return s.Left(99); }, "abcdef"},
        {"Left negative", [](const CString& s) { return s.Left(-1); }, ""},
        {"Right", [](const CString& s) { return s.Right(2); }, "ef"},
        {"Right too many", [](const CString& s) { return s.Right(99); }, "abcdef"},
        {"Right negative", [](const CString& s) { return s.Right(-5); }, ""},
    };
    const CString s("abcdef");
    for (const auto& c : cases) EXPECT_EQ(c.op(s), c.expected) << c.what;
}

TEST(StringFind, PositionsAndMisses)
{
    const CString s("a/b/c.txt");
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    EXPECT_EQ(s.Find('/', 4), -1);
    // A start before the text or beyond its end is a miss here. It is not clamped as in Mid.
    EXPECT_EQ(s.Find('/', -1), -1);
    EXPECT_EQ(s.Find('a', 99), -1);
    EXPECT_EQ(s.Find("c.t"), 4);
    EXPECT_EQ(s.Find("b", 3), -1);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(s.ReverseFind('/'), 3);
    EXPECT_EQ(s.ReverseFind('q'), -1);
    // The earliest place in the text wins, not the order of the set: c stands at 4, the dot at 5.
    EXPECT_EQ(s.FindOneOf(".c"), 4);
    EXPECT_EQ(CString().Find('x'), -1);
}

TEST(StringCase, UmlautsAndCompareNoCase)
{
    // Ÿ and ÿ lie in different Unicode blocks, so a fixed distance between capital and small
    // letters would not do for them.
    CString s("Größe äöü ÄÖÜ straße Ÿ");
    CString upper(s), lower(s);
    upper.MakeUpper();
    lower.MakeLower();
    EXPECT_EQ(upper, "GRÖßE ÄÖÜ ÄÖÜ STRAßE Ÿ"); // ß has no single capital
    EXPECT_EQ(lower, "größe äöü äöü straße ÿ");

    struct
    {
        const char* a;
        const char* b;
        // Umlauts match in either case but do not equal their base letters: "Zürich" sorts after
        // "zurich".
        int sign;
    } const cmp[] = {
        {"Äpfel", "äPFEL", 0}, {"abc", "ABD", -1}, {"Zürich", "zurich", 1}, {"", "", 0}, {"a", "", 1}, {"", "a", -1},
    };
    for (const auto& c : cmp) {
        int r = CString(c.a).CompareNoCase(c.b);
        // Reduces the result to -1, 0 or 1, because just its sign is promised.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
    EXPECT_LT(CString("A").Compare("a"), 0); // byte-wise
}

TEST(StringTrimReplace, Table)
{
    struct
    {
        const char* in;
        // Takes the string by value, so Replace can change it without touching the input of the
        // row.
        CString (*op)(CString);
        const char* out;
    } const cases[] = {
        {" \t x y \r\n", [](CString s) { return s.Trim(); }, "x y"},
        {"  x ", [](CString s) { return s.TrimLeft(); }, "x "},
        {"  x ", [](CString s) { return s.TrimRight(); }, "  x"},
        {"--x--", [](CString s) { return s.Trim('-'); }, "x"},
        {"-+x+-", [](CString s) { return s.TrimLeft("+-"); }, "x+-"},
        {"----", [](CString s) { return s.Trim('-'); }, ""},
        {"a\\b\\c",
         [](CString s) {
             s.Replace('\\', '/');
             return s;
         },
         "a/b/c"},
        {"aaa",
         [](CString s) {
             // Text put in by a replacement is not searched again, or this row would never end.
             // Each of the three letters becomes two.
             s.Replace("a", "aa");
             return s;
         },
         "aaaaaa"},
        {"x%sy%s",
         [](CString s) {
             s.Replace("%s", "");
             return s;
         },
         "xy"},
        {"abc",
         [](CString s) {
             // An empty search text matches nowhere and leaves the string as it is.
             s.Replace("", "z");
             return s;
         },
         "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.op(CString(c.in)), c.out) << c.in;

    CString s("aXbXc");
    // The result is the number of replacements, not the new length.
    EXPECT_EQ(s.Replace("X", "--"), 2);
    EXPECT_EQ(s.Replace('q', 'r'), 0);
}

// Collects all tokens of a text. pos carries the place from call to call and becomes -1 when no
// token is left; the text returned with it is empty and not a token. The guard stops after 20
// rounds, so a Tokenize that makes no progress fails the test instead of hanging it.
std::vector<std::string> tokens(const char* text, const char* delims)
{
    std::vector<std::string> out;
    CString s(text);
    int pos = 0;
    for (int guard = 0; guard < 20; ++guard) {
        CString t = s.Tokenize(delims, pos);
        if (pos == -1) {
            EXPECT_TRUE(t.IsEmpty());
            return out;
        }
        out.push_back(t.str());
    }
    ADD_FAILURE() << "Tokenize never reached the end";
    return out;
}

TEST(StringTokenize, SkipsDelimitersAndEnds)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(tokens("a;b;c", ";"), (V{"a", "b", "c"}));
    // Runs of delimiters count as one, and those at either end yield no empty tokens.
    EXPECT_EQ(tokens(";;a;;b;", ";"), (V{"a", "b"}));
    // The delimiters are a set of single characters, so a comma, a space or both together
    // separate.
    EXPECT_EQ(tokens("a, b,c", ", "), (V{"a", "b", "c"}));
    EXPECT_EQ(tokens("", ";"), V{});
    EXPECT_EQ(tokens(";;;", ";"), V{});
    // With no delimiters the whole text is one token.
    EXPECT_EQ(tokens("whole", ""), V{"whole"});
}

TEST(StringBuffer, GetBufferReleaseBuffer)
{
    CString s("abc");
    char* p = s.GetBuffer(10);
    std::strcpy(p, "hello");
    // Writing through the pointer does not update the length. ReleaseBuffer must follow and,
    // without an argument, takes it from the terminating zero.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);

    // Asking for 0 characters keeps the present text, so one letter can be changed in place:
    // "hello" becomes "hallo" and is then cut to three.
    p = s.GetBuffer(0);
    p[1] = 'a';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "hal");

    // Shortens "hal" to "ha" at once, before the buffer is released.
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(s.GetLength(), 2);
    p[0] = 'o';
    s.ReleaseBuffer();
    EXPECT_EQ(s, "oa");
}

TEST(StringTable, LoadStringAndFormatById)
{
    static const StringTableEntry entries[] = {{31304, "Datei nicht gefunden!"}, {900001, "%d Objekte"}};
    AfxRegisterStringTable(entries, 2);

    CString s;
    EXPECT_TRUE(s.LoadString(31304));
    EXPECT_EQ(s, "Datei nicht gefunden!");
    EXPECT_FALSE(s.LoadString(123456789));
    // A failed load empties the string, so the earlier text cannot be mistaken for the result.
    EXPECT_TRUE(s.IsEmpty());

    // The unsigned number picks the overload that takes the format from the string table.
    s.Format(900001u, 5);
    EXPECT_EQ(s, "5 Objekte");

    // The number is passed in the form of a pointer, and the constructor must take it for an id
    // and not for the address of a text. This works for ids of up to 16 bits, such as 31304.
    CString fromId(MAKEINTRESOURCE(31304));
    EXPECT_EQ(fromId, "Datei nicht gefunden!");

    // Six bytes hold five characters and the terminating zero. The result counts the characters
    // copied.
    char buf[6];
    EXPECT_EQ(AfxLoadString(31304, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Datei");
}

} // namespace

TEST(Utf8Cut, NeverEndsInsideACharacter)
{
    // Both numbers count bytes. The literals are split before "b" because a hex escape would
    // otherwise take in the b as a further digit.
    struct Case
    {
        const char* text;
        size_t max;
        size_t expected;
    } cases[] = {
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"a\xC3\xA4"
         "b",
         2, 1}, // "ä" would be cut after its first byte
        {"a\xC3\xA4"
         "b",
         3, 3},
        {"\xE2\x82\xAC", 2, 0}, // "€" does not fit at all
        {"", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8CutLength(c.text, c.max), c.expected) << c.text << " " << c.max;
}

TEST(StringTest, LegacyTextIsReadAsWindows1252OnlyWhenItIsNoUtf8)
{
    // The text is judged as a whole: valid UTF-8 stays as it is, otherwise its bytes are converted
    // one by one. So \x80 becomes the euro sign, while \x81, which has no character in
    // Windows-1252, is kept as the control character U+0081.
    const std::pair<std::string, std::string> cases[] = {
        {"Gr\xFC\xDF"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"\x80 \x81 \x9F \xA0", "\xE2\x82\xAC \xC2\x81 \xC5\xB8 \xC2\xA0"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"ascii", "ascii"},
        {"", ""},
        // a UTF-8 lead byte without its follower
        {"caf\xC3", "caf\xC3\x83"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LegacyTextToUtf8(in), out) << in;
}
