#include "core/StringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every piece a caller's loop gets, with the given limit and delimiter.
std::vector<std::string> Pieces(const char* text, int maxLength = -1, char delimiter = '\n')
{
    CStringTokenizer t(text);
    std::vector<std::string> out;
    CString piece;
    while (!t.IsAtEnd() && out.size() < 100) {
        t.GetNextToken(piece, maxLength, delimiter);
        out.push_back(piece.GetString());
    }
    return out;
}

using V = std::vector<std::string>;

TEST(StringTokenizer, SplitsAsCallersLoopOverIt)
{
    struct Case
    {
        const char* text;
        int maxLength;
        char delimiter;
        V pieces;
    } cases[] = {
        {"erste\nzweite", -1, '\n', {"erste", "zweite"}},
        {"oben\n\nunten", -1, '\n', {"oben", "", "unten"}},
        {"eine Zeile\n", -1, '\n', {"eine Zeile"}}, // no empty last line
        {"", -1, '\n', {}},
        {"\n", -1, '\n', {""}},
        {"\n\n", -1, '\n', {"", ""}},
        {"ohne Umbruch", -1, '\n', {"ohne Umbruch"}},
        {"abcd\ne", 2, '\n', {"ab", "d", "e"}}, // the character after a cut is skipped
        {"abcd\ne", 4, '\n', {"abcd", "e"}},
        {"abcd\ne", 0, '\n', {"", "", "", "", "", ""}}, // a cut of nothing still moves on
        {"a;b;;c", -1, ';', {"a", "b", "", "c"}},
        {"Zeile\r\nzwei", -1, '\n', {"Zeile\r", "zwei"}},
        {"abc\nd", -7, '\n', {"abc", "d"}}, // any other negative limit is no limit either
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pieces(c.text, c.maxLength, c.delimiter), c.pieces) << '"' << c.text << "\" limit " << c.maxLength;
}

TEST(StringTokenizer, CutsKeepWholeCharacters)
{
    // "Ä" and "ß" are two bytes each: a cut inside one ends before it, and the whole character is
    // skipped after the cut.
    EXPECT_EQ(Pieces("aÄbc\nx", 2), (V{"a", "bc", "x"}));
    EXPECT_EQ(Pieces("Äßx", 2), (V{"Ä", "x"}));
    EXPECT_EQ(Pieces("Größe\nMaß"), (V{"Größe", "Maß"}));
}

TEST(StringTokenizer, KeepsItsOwnCopyAndStaysAtItsEnd)
{
    CString text("a\nb");
    CStringTokenizer t(text);
    text = "geändert";
    CString piece;
    t.GetNextToken(piece, -1, '\n');
    EXPECT_EQ(piece, "a");
    EXPECT_FALSE(t.IsAtEnd());
    t.GetNextToken(piece, -1, '\n');
    EXPECT_EQ(piece, "b");
    EXPECT_TRUE(t.IsAtEnd());
    t.GetNextToken(piece, -1, '\n');
    EXPECT_EQ(piece, "");
    EXPECT_TRUE(t.IsAtEnd());
}

} // namespace
