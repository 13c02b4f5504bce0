// The crossword model: defaults, the XML element with damaged input, copies and the scratch form.
#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "drawing/TextInfo.h"
#include "platform/base/Utf8.h"
#include "specials/crossword/CrosswordModel.h"
#include "tables/model/TableScratch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Grid lines as text: "#" for blank cells, the letter otherwise.
std::vector<std::string> Lines(const CCrosswordGrid* grid)
{
    // Stays empty for a null grid, which keeps a missing grid distinct from one made of blank
    // cells.
    std::vector<std::string> out;
    for (INT_PTR r = 0; grid && r < grid->GetSize(); ++r) {
        std::string line;
        for (INT_PTR c = 0; c < grid->GetAt(r)->GetSize(); ++c) {
            const CCrosswordCell* cell = grid->GetAt(r)->GetAt(c);
            line += cell->HoldsLetter() ? cell->m_strString.str() : "#";
        }
        out.push_back(line);
    }
    return out;
}

// Pairs of answer and question in list order, so comparing two results checks the order as well as
// the content.
std::vector<std::pair<std::string, std::string>> Items(CCrosswordModel& m)
{
    std::vector<std::pair<std::string, std::string>> out;
    CCrosswordItemList& list = m.GetItemList(false);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CCrosswordItem* item = list.GetNext(pos);
        out.emplace_back(item->GetHint().str(), item->GetDefinition().str());
    }
    return out;
}

// A grid of the model's size with one word written across row 0 from column 0.
CCrosswordGrid* GridWith(CCrosswordModel& m, const char* word, const char* question)
{
    // The caller owns the returned grid until AddGrid hands it to a model. Relaxed placement is
    // needed because an empty grid offers no crossing.
    CCrosswordGrid* grid = m.CreateEmptyGrid();
    const CCrosswordItem item(word, question);
    EXPECT_EQ(m.TryPlaceWord(grid, &item, 1), 1);
    return grid;
}

struct Doc
{
    Doc() : doc(XmlCreateDocumentWithRoot("page", root.put())) {}
    // Must stay declared before doc. Members are initialised in this order, and the initialiser of
    // doc fills root through put(), so root has to be constructed by then.
    XmlElementRef root;
    XmlDocumentRef doc;
};

XmlElementRef Write(Doc& d, const CCrosswordModel& m)
{
    XmlElementRef e(m.WriteXml(d.doc));
    EXPECT_TRUE(e);
    // WriteXml creates the element in the document but does not attach it, so it is hung under the
    // root here.
    XmlAddChild(d.root, e, -1);
    return e;
}

} // namespace

TEST(CrosswordModel, StartsWithTheDefaultsAndKeepsGridIndexRules)
{
    CCrosswordModel m;
    EXPECT_EQ(m.GetRows(), 10);
    EXPECT_EQ(m.GetColumns(), 10);
    EXPECT_EQ(m.GetTotalItemCount(), 0);
    EXPECT_EQ(m.GetGridCount(), 0);
    EXPECT_EQ(m.GetCurrentGridIndex(), -1);
    EXPECT_EQ(m.GetCurrentGrid(), nullptr);
    EXPECT_EQ(m.GetHintsHAlign(), 1);
    EXPECT_EQ(m.GetDefsVAlign(), 4);
    EXPECT_EQ(m.GetHintsBorderPen().lopnStyle, 0u);
    EXPECT_EQ(m.GetHintsBorderPen().lopnWidth.x, 3);
    EXPECT_EQ(m.GetHintsBorderPen().lopnColor, RGB(136, 136, 136));
    EXPECT_EQ(m.GetDefsBorderPen().lopnStyle, 5u);
    EXPECT_EQ(CTextInfo::GetFaceName(m.GetHintsFont()), CString("Arial"));
    EXPECT_EQ(m.GetDefsFont().lfHeight, -67);
    EXPECT_EQ(m.GetLockedCellBackground()->GetType(), 0);
    EXPECT_EQ(m.GetLockedCellBackground()->GetColor(), 0u);

    m.AddGrid(m.CreateEmptyGrid());
    // A null grid is ignored, and the count stays at 1.
    m.AddGrid(nullptr);
    EXPECT_EQ(m.GetGridCount(), 1);
    // Valid indexes run from 0 to the count minus one, and -1 is accepted as "no current grid".
    // With one grid, 1 is already out of range.
    EXPECT_FALSE(m.SetCurrentGridIndex(1));
    EXPECT_TRUE(m.SetCurrentGridIndex(0));
    EXPECT_TRUE(m.SetCurrentGridIndex(-1));
    EXPECT_EQ(m.GetCurrentGrid(), nullptr);
    EXPECT_FALSE(m.DeleteGrid(1));
    EXPECT_TRUE(m.DeleteGrid(0));

    // This grid never goes to AddGrid, so the test deletes it itself.
    const CCrosswordGrid* grid = GridWith(m, "ab", "q");
    // A blank cell holds the word "blank" and not an empty string, so code that wants to know
    // whether there is a letter has to ask HoldsLetter.
    EXPECT_EQ(grid->GetCell(9, 9)->m_strString, CString("blank"));
    // Positions outside the grid give null on either side, so neighbours can be looked up without
    // a range check first.
    EXPECT_EQ(grid->GetCell(10, 0), nullptr);
    EXPECT_EQ(grid->GetCell(0, -1), nullptr);
    delete grid;

    // The first argument takes bits away and the second sets bits. After the first call the effect
    // is 0x45. The second removes 0x40 and sets 0x82, and a plain "or" would give 0x87. The result
    // 0x82 shows that a new value in the low bits replaces the old 0x05.
    m.ModifyHintsEffect(0, 0x05 | 0x40);
    m.ModifyHintsEffect(0x40, 0x02 | 0x80);
    EXPECT_EQ(m.GetHintsEffect(), 0x82);
}

TEST(CrosswordModel, CreateEmptyGridNamesTheMissingSize)
{
    const struct
    {
        // Rows are checked before columns, so 0 by 0 reports error 5. Negative sizes count as
        // missing.
        int rows, columns, error;
    } cases[] = {{0, 5, 5}, {0, 0, 5}, {-1, 5, 5}, {5, 0, 6}, {5, -3, 6}};
    for (const auto& c : cases) {
        // A new model for each case, so the error cannot be left over from the one before.
        CCrosswordModel m;
        m.SetRows(c.rows);
        m.SetColumns(c.columns);
        EXPECT_EQ(m.CreateEmptyGrid(), nullptr);
        EXPECT_EQ(m.GetLastError(), c.error) << c.rows << "x" << c.columns;
    }
}

TEST(CrosswordModel, WritesOnlyTheCurrentGridAndReadsItBackAsTheFirst)
{
    CCrosswordModel m;
    // Six columns hold "Straße" exactly, and four rows leave room for "SÜD" downwards.
    m.SetRows(4);
    m.SetColumns(6);
    m.AddItem("Straße", "Weg in der Stadt");
    m.AddItem("Öl", "Schmiermittel");
    // An entry without answer and question has to survive the file too.
    m.AddItem("", "");
    m.AddGrid(GridWith(m, "erste", "1"));
    CCrosswordGrid* second = GridWith(m, "Straße", "Weg");
    // A vertical word starting in the same cell: the item of the word written last stays.
    const CCrosswordItem down("SÜD", "Richtung");
    // Strict placement works here because both words start with the S in the corner cell.
    EXPECT_EQ(m.TryPlaceWord(second, &down, 0), 1);
    // The model now owns the grid. The pointer is used again below, which holds as long as m keeps
    // the grid.
    m.AddGrid(second);
    m.AddGrid(GridWith(m, "dritte", "3"));
    // The middle grid is the current one, so writing the first or the last by mistake would show
    // in the comparison.
    ASSERT_TRUE(m.SetCurrentGridIndex(1));
    m.SetHintsTextColor(0xFFFFFFFF);
    m.SetDefsAngle(450);
    m.GetDefsBackground()->SetType(0);
    m.GetDefsBackground()->SetColor(RGB(1, 2, 3));
    // 40 characters, many of two bytes: the cut keeps 31 bytes at most and no half character.
    CTextInfo::SetFaceName(m.GetDefsFont(), "x");

    Doc d;
    XmlElementRef e = Write(d, m);
    // The colour is written as a signed number: 0xFFFFFFFF becomes -1 and has to come back as the
    // same 32 bits.
    EXPECT_EQ(XmlIntAttribute(XmlFindChild(e, "hints_properties"), "text_color", 0), -1);
    // 8947848 is 0x888888, the default grey RGB(136, 136, 136).
    EXPECT_EQ(XmlIntAttribute(XmlFindChild(XmlFindChild(e, "hints_properties"), "border"), "lopnColor", 0), 8947848);
    // The long name is put into the written element directly, so it is the reading side that has
    // to shorten it.
    XmlSetAttribute(XmlFindChild(XmlFindChild(e, "defs_properties"), "font"), "lfFaceName",
                    "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜäö");

    CCrosswordModel back;
    back.ReadXml(e);
    EXPECT_EQ(back.GetRows(), 4);
    EXPECT_EQ(back.GetColumns(), 6);
    EXPECT_EQ(Items(back), Items(m));
    ASSERT_EQ(back.GetGridCount(), 1);
    // The grid had index 1 when it was written. As the only one in the file it comes back at 0,
    // and it is current.
    EXPECT_EQ(back.GetCurrentGridIndex(), 0);
    EXPECT_EQ(Lines(back.GetCurrentGrid()), Lines(second));
    const CCrosswordCell* start = back.GetCurrentGrid()->GetCell(0, 0);
    // Both words start in this cell, so both direction flags are set besides the general one.
    EXPECT_EQ(start->m_bHead, 1);
    EXPECT_EQ(start->m_bRowHead, 1);
    EXPECT_EQ(start->m_bColHead, 1);
    EXPECT_EQ(start->m_strRowWord, CString("Straße"));
    EXPECT_EQ(start->m_strColWord, CString("SÜD"));
    EXPECT_EQ(start->GetItem()->GetDefinition(), CString("Richtung"));
    // Cells read from a file all carry an item, empty where no word starts.
    const CCrosswordCell* empty = back.GetCurrentGrid()->GetCell(3, 5);
    ASSERT_NE(empty->GetItem(), nullptr);
    EXPECT_EQ(empty->GetItem()->GetHint(), CString());
    EXPECT_EQ(back.GetHintsTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(back.GetDefsAngle(), 450);
    EXPECT_EQ(back.GetDefsBackground()->GetColor(), RGB(1, 2, 3));
    const CString face = CTextInfo::GetFaceName(back.GetDefsFont());
    // Fifteen letters of two bytes make 30 bytes. Byte 31 would be the first half of the next
    // letter, so it is dropped too.
    EXPECT_EQ(face, CString("ÄÖÜäöüßÄÖÜäöüßÄ"));
    EXPECT_EQ(CTextInfo::GetFaceName(back.GetHintsFont()), CString("Arial"));

    // No current grid: no table, and none comes back.
    m.SetCurrentGridIndex(-1);
    Doc d2;
    XmlElementRef e2 = Write(d2, m);
    // Without a current grid none of the three is written, although the model still holds them.
    EXPECT_FALSE(XmlFindChild(e2, "table"));
    CCrosswordModel none;
    none.ReadXml(e2);
    EXPECT_EQ(none.GetGridCount(), 0);
    EXPECT_EQ(none.GetCurrentGridIndex(), -1);
}

TEST(CrosswordModel, DamagedElementsStayWithinTheirBounds)
{
    struct Case
    {
        const char* xml;
        // The sizes expected after reading, then the rows the grid really has and the number of
        // cells in its last row.
        int rows, columns, gridRows, lastRowCells;
    };
    // Sizes are brought into 1 to 255, and text that is no number leaves the default 10. The cells
    // are cut into rows by the column count, whatever the row count says: two cells at one column
    // give two rows, and four cells at three columns give rows of three and one.
    const Case cases[] = {
        {"<crosswordsobject rows=\"0\" columns=\"0\"><table><cell string=\"a\"/><cell/></table></crosswordsobject>", 1,
         1, 2, 1},
        {"<crosswordsobject rows=\"-1\" columns=\"-1\"><table><cell/></table></crosswordsobject>", 1, 1, 1, 1},
        {"<crosswordsobject rows=\"100000\" columns=\"100000\"><table><cell/><cell/></table></crosswordsobject>", 255,
         255, 1, 2},
        // A short table: the last row holds what is left.
        {"<crosswordsobject rows=\"2\" columns=\"3\"><table><cell/><cell/><cell/><cell/></table></crosswordsobject>", 2,
         3, 2, 1},
        {"<crosswordsobject rows=\"x\"><itemlist><item/><other hint=\"a\"/></itemlist></crosswordsobject>", 10, 10, 0,
         0},
    };
    for (const Case& c : cases) {
        const std::string xml = c.xml;
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
        std::memcpy(GlobalLock(h), xml.data(), xml.size());
        GlobalUnlock(h);
        XmlDocumentRef doc(XmlLoadFromMemory(h, (DWORD)xml.size()));
        // The block is released before the document is used, so loading must not leave the
        // document dependent on it.
        GlobalFree(h);
        ASSERT_TRUE(doc) << xml;
        CCrosswordModel m;
        m.ReadXml(XmlElementRef(XmlGetRoot(doc)));
        EXPECT_EQ(m.GetRows(), c.rows) << xml;
        EXPECT_EQ(m.GetColumns(), c.columns) << xml;
        const CCrosswordGrid* grid = m.GetCurrentGrid();
        // No grid counts as 0 rows, which is what the last case expects because it has no table.
        ASSERT_EQ(grid ? (int)grid->GetSize() : 0, c.gridRows) << xml;
        if (grid) {
            EXPECT_EQ(grid->GetAt(grid->GetSize() - 1)->GetSize(), c.lastRowCells) << xml;
        }
        // What was read can be generated on and written again.
        m.AddItem("ab", "");
        int index = -1;
        // The result is left unchecked, since "ab" cannot fit into a 1 by 1 grid. What matters is
        // that generating and writing cope with a grid of uneven rows.
        m.Generate(index);
        Doc d;
        Write(d, m);
    }
    // More cells than 255 rows of the columns take are dropped.
    std::string xml = "<crosswordsobject rows=\"1\" columns=\"1\"><table>";
    // With one column each cell is a row of its own, so 300 cells would make 300 rows, of which
    // 255 are kept and 45 dropped.
    for (int i = 0; i < 300; ++i) xml += "<cell/>";
    xml += "</table></crosswordsobject>";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
    std::memcpy(GlobalLock(h), xml.data(), xml.size());
    GlobalUnlock(h);
    XmlDocumentRef doc(XmlLoadFromMemory(h, (DWORD)xml.size()));
    GlobalFree(h);
    CCrosswordModel m;
    m.ReadXml(XmlElementRef(XmlGetRoot(doc)));
    EXPECT_EQ(m.GetCurrentGrid()->GetSize(), 255);
}

TEST(CrosswordModel, ReadsTheOlderClueBackgroundIntoTheClueTable)
{
    const std::string xml = "<crosswordsobject><defs_properties><defs_background type=\"0\" color=\"255\"/>"
                            "</defs_properties><hints_properties><text_cell_background type=\"1\" "
                            "filepath=\"/etc\"/></hints_properties></crosswordsobject>";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, xml.size());
    std::memcpy(GlobalLock(h), xml.data(), xml.size());
    GlobalUnlock(h);
    XmlDocumentRef doc(XmlLoadFromMemory(h, (DWORD)xml.size()));
    GlobalFree(h);
    CCrosswordModel m;
    m.ReadXml(XmlElementRef(XmlGetRoot(doc)));
    // 255 is RGB(255, 0, 0), because the red part sits in the lowest byte. It differs from a black
    // default, so it can only have come from the element.
    EXPECT_EQ(m.GetDefsBackground()->GetColor(), 255u);
    // A folder as picture opens nothing.
    EXPECT_EQ(m.GetTextCellBackground()->GetType(), 1);
    EXPECT_EQ(m.GetTextCellBackground()->GetPicture(), nullptr);
}

TEST(CrosswordModel, CloneIsDeep)
{
    auto m = std::make_unique<CCrosswordModel>();
    m->SetRows(3);
    m->AddItem("Kuß", "alt");
    m->AddGrid(GridWith(*m, "Kuß", "alt"));
    m->SetCurrentGridIndex(0);
    m->SetHintsAngle(900);
    std::unique_ptr<CCrosswordModel> copy(m->Clone());
    // Taken before the original is destroyed, since neither could be read from it afterwards.
    const std::vector<std::string> lines = Lines(m->GetCurrentGrid());
    const auto items = Items(*m);
    // The copy is examined only after the original is gone, so any list, grid or entry that the
    // two still shared would now be dangling.
    m.reset();
    EXPECT_EQ(copy->GetRows(), 3);
    EXPECT_EQ(copy->GetHintsAngle(), 900);
    EXPECT_EQ(Items(*copy), items);
    EXPECT_EQ(Lines(copy->GetCurrentGrid()), lines);
    EXPECT_EQ(copy->GetCurrentGrid()->GetCell(0, 0)->GetItem()->GetDefinition(), CString("alt"));
}

// Provides a working scratch file for the model, which finds it through the global
// g_pScratchFileManager and not through a parameter. The tests share that pointer and the
// write-failure switch, so both are reset after each test.
class CrosswordScratch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.Init());
        g_pScratchFileManager = &m_scratch;
    }
    void TearDown() override
    {
        // Switches the simulated failure off even when a test stopped early, or the writes of
        // later tests would fail.
        TableScratch::FailWritesAfter(-1);
        // Cleared while m_scratch still exists, because the member is destroyed after TearDown and
        // the pointer would dangle.
        g_pScratchFileManager = nullptr;
    }
    // Includes one entry without an answer and one without a question, so that empty strings pass
    // through the record as well.
    static void Fill(CCrosswordModel& m)
    {
        m.AddItem("Äpfel", "Obst");
        m.AddItem("", "leer");
        m.AddItem("Fuß", "");
        m.SetHintsAngle(30);
        m.SetDefsTextColor(RGB(9, 8, 7));
        m.GetDefsBorderPen().lopnWidth.x = 4;
        m.GetDefsFont().lfWeight = 600;
        m.GetTextCellBackground()->SetColor(RGB(200, 0, 0));
    }
    CScratchFileManager m_scratch;
};

TEST_F(CrosswordScratch, RoundTripParksTheEntriesAndBringsThemBack)
{
    CCrosswordModel m;
    Fill(m);
    const auto items = Items(m);
    // Asked before writing, because a successful write empties the list and the size would then be
    // that of a model without entries.
    const DWORD size = m.GetScratchSize();
    DWORD record = 0;
    DWORD error = 0;
    ASSERT_TRUE(m.WriteToScratch(&record, &error));
    ASSERT_NE(record, 0u);
    EXPECT_EQ(m_scratch.GetRecordSize(record), size);
    // Writing moves the entries out of memory. From here to the read, the record is their only
    // home.
    EXPECT_EQ(m.GetTotalItemCount(), 0);
    // Formatting changed meanwhile is restored from the record.
    m.SetHintsAngle(0);
    m.GetDefsFont().lfWeight = 0;
    ASSERT_TRUE(m.ReadFromScratch(record));
    EXPECT_EQ(Items(m), items);
    EXPECT_EQ(m.GetHintsAngle(), 30);
    EXPECT_EQ(m.GetDefsTextColor(), RGB(9, 8, 7));
    EXPECT_EQ(m.GetDefsBorderPen().lopnWidth.x, 4);
    EXPECT_EQ(m.GetDefsFont().lfWeight, 600);
    EXPECT_EQ(m.GetTextCellBackground()->GetColor(), RGB(200, 0, 0));
    // Reading does not release the record, so the caller frees it.
    m_scratch.Free(record);
    // 0 stands for "no record" and is refused.
    EXPECT_FALSE(m.ReadFromScratch(0));
}

TEST_F(CrosswordScratch, AFailedWriteLosesNoEntry)
{
    CCrosswordModel probe;
    Fill(probe);
    const auto items = Items(probe);
    int failures = 0;
    // Lets n writes through and fails the next, so each round breaks off one step later. The first
    // n that covers all the writes ends the loop, and 200 only bounds it.
    for (int n = 0; n < 200; ++n) {
        CCrosswordModel m;
        Fill(m);
        TableScratch::FailWritesAfter(n);
        DWORD record = 0, offset = 0;
        const bool ok = m.WriteScratch(record, offset);
        // Switched off before anything else happens, so the simulated failure concerns this one
        // call.
        TableScratch::FailWritesAfter(-1);
        if (ok) {
            m_scratch.Free(record);
            break;
        }
        ++failures;
        // A failed write hands back record 0, which leaves the caller nothing to free.
        EXPECT_EQ(record, 0u) << n;
        // A complete write empties the list, so the entries may only be let go once nothing can
        // fail any more.
        EXPECT_EQ(Items(m), items) << n;
    }
    // Shows that a full write takes at least seven steps, so failures were tried at several
    // different points and not just at the first.
    EXPECT_GT(failures, 6);
}

TEST_F(CrosswordScratch, DamagedRecordsAreRefused)
{
    // The record ends after these three numbers (12 bytes), so neither a third number of -1 nor
    // one of 1073741824 can be matched by data behind it.
    const int32_t bad[][3] = {{10, 10, -1}, {10, 10, 1 << 30}};
    for (const auto& head : bad) {
        DWORD record = m_scratch.Allocate(sizeof head);
        DWORD offset = 0;
        TableScratch::Write(record, head, sizeof head, offset);
        CCrosswordModel m;
        EXPECT_FALSE(m.ReadFromScratch(record));
        // The refusal must come before any entry is added, so the model stays empty.
        EXPECT_EQ(m.GetTotalItemCount(), 0);
        m_scratch.Free(record);
    }
}
