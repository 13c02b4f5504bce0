// The crossword generator: a golden grid, a validator over many seeds, sizes and awkward lists,
// the error codes and the placement rules.
#include "platform/base/CrtRandom.h"
#include "platform/base/Utf8.h"
#include "specials/crossword/CrosswordModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Generates crosswords from word lists and checks the grids against the rules of the puzzle.
// ModelOf builds a model, Generate adds a grid and returns its index, and Validate walks that grid
// cell by cell and returns the words it found, while Lines turns a grid into text for literal
// comparison. The random numbers come from shared state seeded through CrtSrand, so the moment of
// seeding matters. The last test bypasses Generate and places words by hand on one grid, where
// each step builds on the ones before.
std::vector<std::string> Lines(const CCrosswordGrid* grid)
{
    std::vector<std::string> out;
    // A null grid stops the loop before the first row and gives an empty list.
    for (INT_PTR r = 0; grid && r < grid->GetSize(); ++r) {
        std::string line;
        for (INT_PTR c = 0; c < grid->GetAt(r)->GetSize(); ++c) {
            const CCrosswordCell* cell = grid->GetAt(r)->GetAt(c);
            // Blank cells carry a string of their own, so HoldsLetter decides and not whether the
            // string is empty.
            line += cell->HoldsLetter() ? cell->m_strString.str() : "#";
        }
        out.push_back(line);
    }
    return out;
}

// Keeps empty and repeated answers, in list order. Callers that compare lists across a generation
// sort them first.
std::vector<std::string> Hints(CCrosswordModel& m)
{
    std::vector<std::string> out;
    CCrosswordItemList& list = m.GetItemList(false);
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos)->GetHint().str());
    return out;
}

int Length(const CString& s)
{
    int n = 0;
    // Utf8Decode moves i on by a whole character while n counts the steps, so "Öl" with its three
    // bytes has length 2.
    for (size_t i = 0; i < s.str().size(); ++n) Utf8Decode(s.str(), i);
    return n;
}

// Case is ignored because a crossing word writes its own letter into the shared cell: "Haus" may
// read "HauS" in the grid.
bool Same(const CString& a, const CString& b) { return Utf8CompareNoCase(a.str(), b.str()) == 0; }

// Every run of two or more letters is exactly the word its start cell names, every word reads
// back from the grid, and words touch only where they cross. Returns the words placed.
std::vector<std::string> Validate(CCrosswordModel& m, const CCrosswordGrid* grid, const std::vector<std::string>& hints)
{
    const int rows = m.GetRows(), cols = m.GetColumns();
    std::vector<std::string> placed;
    EXPECT_EQ((int)grid->GetSize(), rows);
    // GetCell gives null outside the grid, so a position beyond the edge counts as blank. Words at
    // the border then need no special case.
    auto letter = [&](int r, int c) {
        const CCrosswordCell* cell = grid->GetCell(r, c);
        return cell && cell->HoldsLetter();
    };
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ((int)grid->GetAt(r)->GetSize(), cols);
        for (int c = 0; c < cols; ++c) {
            const CCrosswordCell* cell = grid->GetCell(r, c);
            EXPECT_EQ(Length(cell->m_strString) == 1, cell->HoldsLetter()) << r << "," << c;
            // A letter belongs to at least one word, and a blank cell to none.
            EXPECT_EQ(cell->HoldsLetter(), cell->m_bRow || cell->m_bCol) << r << "," << c;
            for (const bool across : {true, false}) {
                const int dr = across ? 0 : 1, dc = across ? 1 : 0;
                const CString& word = across ? cell->m_strRowWord : cell->m_strColWord;
                // A run starts at a letter whose predecessor in the same direction is blank or
                // outside the grid.
                const bool starts = letter(r, c) && !letter(r - dr, c - dc);
                int run = 0;
                CString text;
                while (letter(r + run * dr, c + run * dc)) {
                    text += grid->GetCell(r + run * dr, c + run * dc)->m_strString;
                    ++run;
                }
                // A single letter is no run, since it usually belongs to a word of the other
                // direction. Two parallel words in neighbouring rows would form runs of two down
                // the columns, and their cells would lack m_bCol.
                if (starts && run >= 2) {
                    EXPECT_FALSE(word.IsEmpty()) << "run without word at " << r << "," << c << ": " << text.str();
                    for (int i = 0; i < run; ++i) {
                        const CCrosswordCell* in = grid->GetCell(r + i * dr, c + i * dc);
                        EXPECT_TRUE(across ? in->m_bRow : in->m_bCol)
                            << "touching at " << r + i * dr << "," << c + i * dc;
                    }
                }
                if (word.IsEmpty()) continue;
                EXPECT_TRUE(starts || Length(word) == 0) << word.str();
                EXPECT_EQ(run, Length(word)) << word.str() << " at " << r << "," << c;
                EXPECT_TRUE(Same(text, word)) << text.str() << " vs " << word.str();
                EXPECT_TRUE(cell->m_bHead && (across ? cell->m_bRowHead : cell->m_bColHead));
                // Compared exactly, unlike the letters: the start cell keeps the word as the entry
                // spells it, even where crossings have changed the case in the grid.
                EXPECT_NE(std::find(hints.begin(), hints.end(), word.str()), hints.end()) << word.str();
                EXPECT_NE(cell->GetItem(), nullptr);
                placed.push_back(word.str());
            }
        }
    }
    return placed;
}

// The golden grid is built from the first twelve words, so changing or reordering them changes
// that grid.
const std::vector<std::string> kGerman = {
    "Straße", "Bäcker", "Öl",     "Übung",   "Maß",   "Fuß",       "Größe",  "Käse",   "Apfel", "Birne",
    "Zug",    "Haus",   "Garten", "Fenster", "Tür",   "Schlüssel", "Wasser", "Brot",   "Milch", "Stuhl",
    "Tisch",  "Lampe",  "Buch",   "Papier",  "Stift", "Schule",    "Kirche", "Brücke", "Fluss", "Berg",
    "Wald",   "Wiese",  "Blume",  "Baum",    "Vogel", "Katze",     "Hund",   "Pferd",  "Kuh",   "Schaf"};

// The caller owns the model. Sizes are passed on unchecked, which the failure cases use for 0, and
// the numbered questions tell repeated answers apart.
CCrosswordModel* ModelOf(const std::vector<std::string>& hints, int rows, int columns)
{
    auto* m = new CCrosswordModel;
    m->SetRows(rows);
    m->SetColumns(columns);
    for (size_t i = 0; i < hints.size(); ++i) m->AddItem(hints[i].c_str(), ("Frage " + std::to_string(i)).c_str());
    return m;
}

} // namespace

TEST(CrosswordGenerator, GivesTheSameGridForAFixedListAfterConstruction)
{
    // Capitals inside words mark crossings. Column 5 reads "StrAße" from row 1 to row 6, its A
    // being the first letter of "Apfel" in row 4.
    const std::vector<std::string> golden = {"###M##Käse", "##HauS####", "###ß#t####", "Zug##r###Ö", "#####ApFel",
                                             "#Ü###ß#u##", "#birne#ß##", "#u########", "#n########", "#Größe####"};
    std::vector<std::string> first;
    // The second round uses a new model and does no seeding of its own, so equal grids show that
    // the result does not depend on what ran before.
    for (int run = 0; run < 2; ++run) {
        std::unique_ptr<CCrosswordModel> m(ModelOf({kGerman.begin(), kGerman.begin() + 12}, 10, 10));
        int index = -1;
        ASSERT_TRUE(m->Generate(index));
        EXPECT_EQ(index, 0);
        // Generate adds the grid but does not select it: the new index is 0 while the current one
        // stays -1.
        EXPECT_EQ(m->GetCurrentGridIndex(), -1);
        const std::vector<std::string> lines = Lines(m->GetGrid(index));
        if (run == 0) first = lines;
        EXPECT_EQ(lines, first);
        EXPECT_EQ(lines, golden);
    }
}

TEST(CrosswordGenerator, ValidGridsOverSeedsSizesAndAwkwardLists)
{
    // Longer than the largest side tested (255), so it can never be placed.
    const std::string tooLong(300, 'x');
    // Ordinary words, spellings that differ only in case, answers with digits, spaces and hyphens,
    // empty and repeated ones, and answers so short that they lie inside each other.
    const std::vector<std::vector<std::string>> lists = {
        kGerman,
        {"Straße", "STRASSE", "straße", "Öl", "öL", "ÄRGER", "ärger", "Maß", "maß"},
        {"A4", "B52", "1234", "007", "E-Mail", "New York", "a b", "x-y-z", "--", "  "},
        {"", "", "Haus", "Haus", "Hausboot", "HAUS", "", tooLong, "ab", "b"},
        {"a", "b", "a", "ab", "ba", "aba", "bab"},
    };
    const struct
    {
        int rows, columns;
    } sizes[] = {{1, 1}, {1, 12}, {12, 1}, {2, 2}, {3, 7}, {7, 3}, {10, 10}, {15, 15}, {20, 33}, {255, 255}};
    int grids = 0, words = 0;
    for (size_t l = 0; l < lists.size(); ++l)
        for (const auto& size : sizes)
            for (unsigned seed : {1u, 7u, 99u, 32767u, 123456u}) {
                // The largest grid has 65025 cells, and Validate looks at each in both directions,
                // so it runs with seeds 1 and 7 only.
                if (size.rows == 255 && seed > 7) continue;
                std::unique_ptr<CCrosswordModel> m(ModelOf(lists[l], size.rows, size.columns));
                // Seeds after the model is built, because a new model by itself leads to the fixed
                // grid of the golden test.
                CrtSrand(seed);
                int index = -1;
                const bool ok = m->Generate(index);
                std::vector<std::string> after = Hints(*m);
                std::vector<std::string> before = lists[l];
                // Generating may reorder the entries, so both sides are sorted and only loss or
                // gain counts.
                std::sort(after.begin(), after.end());
                std::sort(before.begin(), before.end());
                EXPECT_EQ(after, before) << "entries lost";
                // Failing is allowed, as when no answer fits into 1x1, but it must leave index -1,
                // error 3 and no grid.
                if (!ok) {
                    EXPECT_EQ(index, -1);
                    EXPECT_EQ(m->GetLastError(), 3) << l << " " << size.rows << "x" << size.columns;
                    EXPECT_EQ(m->GetGridCount(), 0);
                    continue;
                }
                ++grids;
                const auto placed = Validate(*m, m->GetGrid(index), lists[l]);
                words += (int)placed.size();
                EXPECT_FALSE(placed.empty());
            }
    // Keeps the loop from passing on failures alone. At most 235 grids are possible: five lists,
    // each with nine sizes of five seeds and one size of two.
    EXPECT_GT(grids, 150);
    EXPECT_GT(words, 1000);
}

TEST(CrosswordGenerator, FailuresNameTheirCause)
{
    const struct
    {
        std::vector<std::string> hints;
        // Error 2 stands for an empty list, 3 for entries of which none could be placed, 5 for
        // missing rows and 6 for missing columns. "elfzeichenx" has 11 letters, one more than
        // either side holds.
        int rows, columns, error;
    } cases[] = {
        {{}, 10, 10, 2}, {{"", ""}, 10, 10, 3}, {{"elfzeichenx"}, 10, 10, 3}, {{"ab"}, 0, 10, 5}, {{"ab"}, 10, 0, 6},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CCrosswordModel> m(ModelOf(c.hints, c.rows, c.columns));
        // Starts at a value that is neither valid nor -1, so the check proves that Generate writes
        // the index on failure too.
        int index = 7;
        EXPECT_FALSE(m->Generate(index));
        EXPECT_EQ(index, -1);
        EXPECT_EQ(m->GetLastError(), c.error) << c.hints.size() << " " << c.rows << "x" << c.columns;
        EXPECT_EQ(m->GetGridCount(), 0);
        EXPECT_EQ(m->GetTotalItemCount(), (int)c.hints.size());
    }
}

TEST(CrosswordGenerator, PlacesRepeatedAndExtendedAnswersOverEachOther)
{
    {
        // One three-letter answer fits from every start: placed at the first attempt.
        std::unique_ptr<CCrosswordModel> m(ModelOf({"Öse"}, 10, 10));
        int index = -1;
        ASSERT_TRUE(m->Generate(index));
        EXPECT_EQ(Validate(*m, m->GetGrid(index), {"Öse"}), std::vector<std::string>{"Öse"});
    }
    CCrosswordModel m;
    // CreateEmptyGrid does not add the grid to the model, so the test owns it and deletes it at
    // the end.
    CCrosswordGrid* grid = m.CreateEmptyGrid();
    const CCrosswordItem haus("HAUS", "erstes"), again("haus", "zweites"), door("Haustür", "länger"), gap("", "");
    // The last argument chooses the mode: 0 demands a crossing with a word already there, which an
    // empty grid cannot offer, and 1 drops that demand.
    EXPECT_EQ(m.TryPlaceWord(grid, &haus, 0), 0) << "strict: no crossing";
    EXPECT_EQ(m.TryPlaceWord(grid, &haus, 1), 1);
    // The same answer again lies exactly over the first, in the new case, with the new entry.
    EXPECT_EQ(m.TryPlaceWord(grid, &again, 0), 1);
    EXPECT_EQ(Lines(grid)[0], "haus######");
    EXPECT_EQ(grid->GetCell(0, 0)->GetItem()->GetDefinition(), CString("zweites"));
    // An answer that continues it from the same start takes the cell over.
    EXPECT_EQ(m.TryPlaceWord(grid, &door, 0), 1);
    EXPECT_EQ(Lines(grid)[0], "Haustür###");
    EXPECT_EQ(grid->GetCell(0, 0)->m_strRowWord, CString("Haustür"));
    EXPECT_EQ(grid->GetCell(0, 0)->GetItem()->GetDefinition(), CString("länger"));
    // An empty answer counts as placed when relaxed, and changes nothing.
    const auto before = Lines(grid);
    EXPECT_EQ(m.TryPlaceWord(grid, &gap, 1), 1);
    EXPECT_EQ(m.TryPlaceWord(grid, &gap, 0), 0);
    EXPECT_EQ(Lines(grid), before);
    // Crossing ignores case: "ÜBER" crosses the "ü" of "Haustür" and runs down from row 0.
    const CCrosswordItem over("ÜBER", "");
    // Strict mode succeeds because "Haustür" has its ü in column 5. The word then fills rows 0 to
    // 3, which the refused spots in the table below rely on.
    EXPECT_EQ(m.TryPlaceWord(grid, &over, 0), 1);
    EXPECT_EQ(grid->GetCell(0, 5)->m_strColWord, CString("ÜBER"));
    EXPECT_EQ(grid->GetCell(0, 5)->m_strString, CString("Ü"));
    EXPECT_EQ(grid->GetCell(3, 5)->m_strString, CString("R"));

    const struct
    {
        const char* dir;
        int row, column;
        bool ok;
    } checks[] = {
        {"row", 1, 0, false}, // below "Haus…" without crossing
        {"row", 0, 7, false}, // right after "…ür"
        {"col", 1, 4, false}, // beside "ÜBER"
        {"row", 5, 0, true},  // free
        {"col", 4, 5, false}, // directly after "ÜBER"
        {"diag", 1, 0, true}, // no such direction: nothing to check
    };
    // Three letters long: from row 1, column 0 it would lie directly under "Hau", and from row 5
    // it meets nothing.
    const CCrosswordItem probe("abc", "");
    {
        // A longer word may not swallow a shorter one that starts inside it.
        CCrosswordGrid* small = m.CreateEmptyGrid();
        const CCrosswordItem b("b", ""), ab("ab", "");
        ASSERT_EQ(m.TryPlaceWord(small, &b, 1), 1);
        EXPECT_EQ(Lines(small)[0], "b#########");
        // From column -1 the b of "ab" would fall on the placed b in column 0. "ba" below starts
        // in the same cell as "b" and only extends it, so it is accepted.
        EXPECT_FALSE(m.CheckPlacement(small, &ab, "row", 0, -1));
        const CCrosswordItem ba("ba", "");
        EXPECT_TRUE(m.CheckPlacement(small, &ba, "row", 0, 0));
        delete small;
    }
    for (const auto& c : checks)
        EXPECT_EQ(m.CheckPlacement(grid, &probe, c.dir, c.row, c.column), c.ok) << c.dir << c.row << "," << c.column;
    delete grid;
}
