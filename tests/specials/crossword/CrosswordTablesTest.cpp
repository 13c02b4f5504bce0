// The crossword's grid and clue tables: their layout from the model, the clue lists, the font
// fitting, the clue table's own operations, the page's reading and writing of the three objects,
// and the three kept together (or at least safe) through delete, cut, paste and undo.
#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawTestSupport.h"
#include "drawing/DrawTextRendering.h"
#include "drawing/TextInfo.h"
#include "editor/ClipboardArchive.h"
#include "platform/base/GlobalMemory.h"
#include "project/XmlPage.h"
#include "specials/crossword/CrosswordCell.h"
#include "specials/crossword/CrosswordGrid.h"
#include "specials/crossword/CrosswordItem.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "tables/DrawTable.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "undo/AddObjectCommand.h"
#include "undo/DeleteObjectCommand.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

CString CellText(CDrawTable* t, int r, int c)
{
    CTableCellObject* cell = t->GetTableModel()->GetCell(r, c);
    return cell ? cell->GetText() : CString("<none>");
}

int Width(CDrawTable* t, int c)
{
    int w = -1;
    t->GetColumnWidth(c, &w);
    return w;
}

int Height(CDrawTable* t, int r)
{
    int h = -1;
    t->GetRowHeight(r, &h);
    return h;
}

// A rows x columns grid, every cell blank, made current in the model.
CCrosswordGrid* AddBlankGrid(CCrosswordModel* model, int rows, int columns)
{
    auto* grid = new CCrosswordGrid;
    for (int r = 0; r < rows; ++r) {
        auto* row = new CCrosswordRow;
        for (int c = 0; c < columns; ++c) row->Add(new CCrosswordCell);
        grid->Add(row);
    }
    model->AddGrid(grid);
    model->SetCurrentGridIndex(model->GetGridCount() - 1);
    return grid;
}

// A word start at (r, c) with its question; bAcross for a row word, else a column word.
void StartWord(CCrosswordGrid* grid, int r, int c, bool bAcross, const char* question)
{
    CCrosswordCell* cell = grid->GetCell(r, c);
    cell->m_strString = "x";
    (bAcross ? cell->m_strRowWord : cell->m_strColWord) = "xy";
    if (!cell->GetItem()) cell->SetItem(new CCrosswordItem("xy", question));
}

CCrosswordModel* GeneratedModel()
{
    auto* model = new CCrosswordModel;
    model->AddItem("Straße", "Weg in der Stadt");
    model->AddItem("Öl", "Fett");
    model->AddItem("Haus", "Gebäude");
    int index = -1;
    EXPECT_TRUE(model->Generate(index));
    model->SetCurrentGridIndex(index);
    return model;
}

} // namespace

TEST(CrosswordTables, GridAndClueLayoutFromTheModel)
{
    CDrawCrosswords obj(CRect(0, 0, 1000, 550));
    auto* model = new CCrosswordModel;
    CCrosswordGrid* grid = AddBlankGrid(model, 10, 10);
    grid->GetCell(4, 4)->m_strString = "BLANK";
    grid->GetCell(4, 5)->m_strString = "ß";
    obj.SetModel(model, true);

    CDrawCrosswordsTable* g = obj.GetHintsTable();
    CDrawCrosswordsTable* d = obj.GetDefsTable();
    ASSERT_TRUE(g && d);
    EXPECT_EQ(g->GetCrosswords(), &obj);
    EXPECT_EQ(d->GetCrosswords(), &obj);
    int rows = 0, columns = 0;
    g->GetRowCount(&rows);
    g->GetColumnCount(&columns);
    EXPECT_EQ(rows, 11);
    EXPECT_EQ(columns, 11);
    EXPECT_EQ(Width(g, 0), 90);
    EXPECT_EQ(Width(g, 10), 90);
    EXPECT_EQ(Height(g, 5), 50);
    EXPECT_EQ(g->GetPosition(), CRect(0, 0, 990, 550));
    // The new clue table starts one unit below and right of the grid's bottom-left corner.
    EXPECT_EQ(d->GetPosition().TopLeft(), CPoint(1, 551));

    EXPECT_EQ(CellText(g, 0, 0), CString());
    EXPECT_EQ(CellText(g, 0, 7), CString("7"));
    EXPECT_EQ(CellText(g, 10, 0), CString("10"));
    CTableModel* t = g->GetTableModel();
    EXPECT_EQ(t->GetCell(0, 3)->GetBorderPen(1).lopnStyle, UINT(PS_NULL));
    EXPECT_EQ(t->GetCell(0, 3)->GetBackground(), nullptr);
    EXPECT_EQ(t->GetCell(5, 5)->GetBorderPen(3).lopnWidth.x, model->GetHintsBorderPen().lopnWidth.x);
    // Blank in capitals is still blank; a letter cell shows the text-cell background.
    EXPECT_EQ(t->GetCell(5, 5)->GetBackground(), model->GetLockedCellBackground());
    EXPECT_EQ(t->GetCell(5, 6)->GetBackground(), model->GetTextCellBackground());
    EXPECT_FALSE(t->GetCell(5, 6)->OwnsBackground());
    // The grid shows no letters.
    EXPECT_EQ(CellText(g, 5, 6), CString());

    // No word: the headings and the two empty trailing rows of a new table.
    d->GetRowCount(&rows);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(CellText(d, 0, 1), CString("Horizontal"));
    EXPECT_EQ(CellText(d, 1, 1), CString("Vertikal"));
    EXPECT_EQ(d->GetTableModel()->GetCell(0, 1)->GetLogFont()->lfUnderline, 1);
    EXPECT_EQ(d->GetTableModel()->GetCell(1, 0)->GetLogFont()->lfUnderline, 0);
    // Without kept font the clue font became the fitted grid font.
    EXPECT_EQ(model->GetDefsFont().lfHeight, model->GetHintsFont().lfHeight);
    delete g;
    delete d;
    EXPECT_EQ(obj.GetHintsTable(), nullptr);
}

TEST(CrosswordTables, CluesJoinedPerLineAndColumnsInVisitOrder)
{
    CDrawCrosswords obj(CRect(100, 100, 1100, 1100));
    auto* model = new CCrosswordModel;
    CCrosswordGrid* grid = AddBlankGrid(model, 8, 8);
    StartWord(grid, 2, 0, true, "Erste");
    StartWord(grid, 2, 4, true, "Zweite");
    StartWord(grid, 0, 6, false, "Oben");
    StartWord(grid, 3, 1, false, "Links");
    // One cell starting two words carries one item for both.
    StartWord(grid, 5, 5, true, "Beide");
    StartWord(grid, 5, 5, false, "Beide");
    // A cell starting two words holds one entry; the other word takes the question of its own.
    CCrosswordCell* both = grid->GetCell(6, 2);
    both->m_strString = "T";
    both->m_strRowWord = "Tor";
    both->m_strColWord = "Tag";
    both->SetItem(new CCrosswordItem("Tor", "Eingang"));
    model->AddItem("TAG", "Gegenteil von Nacht");
    obj.SetModel(model, true);
    CDrawCrosswordsTable* d = obj.GetDefsTable();
    ASSERT_NE(d, nullptr);

    const char* expected[][2] = {
        {"", "Horizontal"},
        {"3.", "Erste - Zweite"},
        {"6.", "Beide"},
        {"7.", "Eingang"},
        {"", "Vertikal"},
        {"7.", "Oben"},
        {"2.", "Links"},
        {"6.", "Beide"},
        {"3.", "Gegenteil von Nacht"},
        {"", ""},
        {"", ""},
    };
    int rows = 0;
    d->GetRowCount(&rows);
    ASSERT_EQ(rows, 11);
    for (int r = 0; r < rows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(CellText(d, r, 0), CString(expected[r][0]));
        EXPECT_EQ(CellText(d, r, 1), CString(expected[r][1]));
    }
    EXPECT_GE(Width(d, 0), 10);
    EXPECT_GT(Width(d, 1), 50);
    EXPECT_GT(Height(d, 1), 10);

    // A clue table of H + V + 4 rows keeps its rows; another count is rebuilt with H + V + 2.
    obj.Regenerate(false);
    d->GetRowCount(&rows);
    EXPECT_EQ(rows, 11);
    d->DeleteRow(10);
    obj.Regenerate(false);
    d->GetRowCount(&rows);
    EXPECT_EQ(rows, 9);
    EXPECT_EQ(CellText(d, 6, 1), CString("Links"));
    delete obj.GetHintsTable();
    delete obj.GetDefsTable();
}

// The fitting ends for tiny and huge cells, for heights of either sign and for a font at zero.
// The clue table's columns leave room for each text at every zoom of the editing view, where
// the font comes in whole pixels and a text may run wider than at the page's own size: in
// character heights even and odd (whose zooms may fall on half a pixel) and in a cell height.
TEST(CrosswordTables, CluesKeepToOneLineAtEveryZoom)
{
    for (const LONG height : {-24L, -25L, -28L, -33L, 30L}) {
        SCOPED_TRACE(height);
        CDrawCrosswords obj(CRect(100, 100, 1100, 1100));
        auto* model = new CCrosswordModel;
        CCrosswordGrid* grid = AddBlankGrid(model, 8, 8);
        StartWord(grid, 0, 0, true, "Frucht, die Newton auf den Kopf fiel");
        StartWord(grid, 2, 0, true, "Wird aus Blättern aufgebrüht");
        StartWord(grid, 2, 4, true, "Grünes Gemüse für den Salat");
        StartWord(grid, 0, 6, false, "Milchprodukt aus dem Allgäu");
        StartWord(grid, 7, 1, true, "Ein Liter Bier in Bayern");
        CTextInfo::SetFaceName(model->GetDefsFont(), "Arial");
        model->GetDefsFont().lfHeight = height;
        obj.SetModel(model, false);
        obj.Regenerate(true);
        CDrawCrosswordsTable* d = obj.GetDefsTable();
        ASSERT_NE(d, nullptr);
        CTableModel* table = d->GetTableModel();
        int rows = 0;
        d->GetRowCount(&rows);
        for (int zoom = 10; zoom <= 400; ++zoom) {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            dc.SetMapMode(MM_ISOTROPIC);
            dc.SetWindowExt(100, 100);
            dc.SetViewportExt(zoom, zoom);
            LOGFONT lf = *table->GetCell(1, 1)->GetLogFont();
            lf.lfWidth = 0;
            HFONT font = ::CreateFontIndirect(&lf);
            HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < 2; ++c) {
                    const CString text = CellText(d, r, c);
                    if (text.IsEmpty()) continue;
                    EXPECT_EQ(CDrawTable::SplitCellLines(&dc, text, Width(d, c), false).size(), 1u)
                        << "\"" << text.GetString() << "\" at " << zoom << " % in " << Width(d, c);
                }
            ::SelectObject(dc.GetSafeHdc(), old);
            ::DeleteObject(font);
        }
        delete obj.GetHintsTable();
        delete obj.GetDefsTable();
    }
}

TEST(CrosswordTables, FontFittingEnds)
{
    const struct
    {
        int w, h;
        LONG start;
    } cases[] = {{5, 5, -40}, {5, 5, 40}, {2000, 2000, -40}, {2000, 2000, 0}, {90, 50, 12}, {3, 3000, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " from " << c.start);
        LOGFONT lf{};
        CTextInfo::SetFaceName(lf, "Arial");
        lf.lfHeight = c.start;
        CDrawCrosswords::FitGridFont(lf, c.w, c.h, DT_CENTER | DT_VCENTER);
        EXPECT_LE(std::abs(lf.lfHeight), 4096 + std::abs(c.start));
        if (c.w == 5) {
            EXPECT_LE(std::abs(lf.lfHeight), 1);
        }
        if (c.w == 2000) {
            EXPECT_GT(std::abs(lf.lfHeight), 100);
        }
    }
}

// The fitted height is where stepping a unit at a time ends: in a narrow cell the last height
// whose sample is still too wide (one unit less fits), in a low one the first whose sample stands
// taller than the cell less 10, and shrunk for a font too tall the first shorter than the cell
// plus 10.
TEST(CrosswordTables, FontFittingEndsOnTheUnitStep)
{
    TextRendering::DesktopDC dc;
    const UINT format = DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_SINGLELINE | DT_CALCRECT;
    auto sample = [&](LONG h, CRect r) {
        LOGFONT lf{};
        CTextInfo::SetFaceName(lf, "Arial");
        lf.lfHeight = h;
        HFONT font = ::CreateFontIndirect(&lf);
        HGDIOBJ old = ::SelectObject(dc, font);
        ::DrawText(dc, "10", 2, &r, format);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        return r;
    };
    enum Limit { kWidth, kGrown, kShrunk };
    const struct
    {
        int w, h;
        LONG start;
        Limit limit;
    } cases[] = {{66, 1139, -68, kWidth}, {40, 3000, 12, kWidth}, {2000, 300, -40, kGrown}, {2000, 100, 400, kShrunk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " from " << c.start);
        LOGFONT lf{};
        CTextInfo::SetFaceName(lf, "Arial");
        lf.lfHeight = c.start;
        CDrawCrosswords::FitGridFont(lf, c.w, c.h, DT_CENTER | DT_VCENTER);
        const LONG h = lf.lfHeight, smaller = h < 0 ? h + 1 : h - 1, larger = h < 0 ? h - 1 : h + 1;
        auto wide = [&](LONG v) { return sample(v, CRect(0, 0, 0, c.h)).Width(); };
        auto tall = [&](LONG v) { return sample(v, CRect(0, 0, c.w, 0)).Height(); };
        switch (c.limit) {
        case kWidth:
            EXPECT_GT(wide(h), c.w - 10);
            EXPECT_LE(wide(smaller), c.w - 10);
            break;
        case kGrown:
            EXPECT_GT(tall(h), c.h - 10);
            EXPECT_LE(tall(smaller), c.h - 10);
            EXPECT_LE(wide(h), c.w - 10);
            break;
        case kShrunk:
            EXPECT_LT(tall(h), c.h + 10);
            EXPECT_GE(tall(larger), c.h + 10);
            break;
        }
    }
}

TEST(CrosswordTables, ClueTableAngleResizeXmlAndClone)
{
    CDrawCrosswords obj(CRect(0, 0, 1000, 550));
    obj.SetModel(GeneratedModel(), true);
    CDrawCrosswordsTable* g = obj.GetHintsTable();
    CDrawCrosswordsTable* d = obj.GetDefsTable();
    CCrosswordModel* model = obj.GetModel();

    EXPECT_TRUE(g->SetAngle(900));
    EXPECT_EQ(model->GetHintsAngle(), 900);
    EXPECT_TRUE(d->SetAngle(450));
    EXPECT_EQ(model->GetDefsAngle(), 450);
    CDrawCrosswordsTable orphan(CRect(0, 0, 100, 100), 2, 2);
    EXPECT_TRUE(orphan.SetAngle(300));
    EXPECT_EQ(orphan.GetAngle(), 300);
    // Linked to a crossword that holds other tables: the angle is set, false reported.
    orphan.SetCrosswords(&obj);
    EXPECT_FALSE(orphan.SetAngle(600));
    orphan.SetCrosswords(nullptr);
    g->SetAngle(0);
    d->SetAngle(0);

    // Resizing the grid refits it; the clue table only rescales.
    g->SetTrackRect(CRect(0, 0, 550, 1100));
    g->CommitTrackRect();
    EXPECT_EQ(Width(g, 3), 550 / 11);
    EXPECT_EQ(Height(g, 3), 1100 / 11);
    int rowsBefore = 0, rowsAfter = 0;
    d->GetRowCount(&rowsBefore);
    const CString clue = CellText(d, 1, 1);
    const CRect dr = d->GetPosition();
    d->SetTrackRect(CRect(dr.left, dr.top, dr.left + 2 * dr.Width(), dr.bottom));
    d->CommitTrackRect();
    d->GetRowCount(&rowsAfter);
    EXPECT_EQ(rowsAfter, rowsBefore);
    EXPECT_EQ(CellText(d, 1, 1), clue);
    EXPECT_EQ(d->GetPosition().Width(), 2 * dr.Width());

    d->GetBackground()->SetType(0);
    d->GetBackground()->SetColor(255);
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("objects", root.put()));
    XmlElementRef e(d->WriteXml(doc, nullptr));
    ASSERT_TRUE(e);
    XmlAddChild(root, e, 0);
    const std::string text = XmlTextOf(doc);
    EXPECT_NE(text.find("type=\"tableobject\""), std::string::npos);
    EXPECT_NE(text.find("<background type=\"0\" color=\"255\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<table rows="), std::string::npos);
    EXPECT_EQ(text.find("<frame"), std::string::npos);

    std::unique_ptr<CDrawObj> copy(d->Clone());
    auto* c = dynamic_cast<CDrawCrosswordsTable*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetCrosswords(), nullptr);
    EXPECT_EQ(c->GetPosition(), d->GetPosition());
    EXPECT_EQ(CellText(c, 1, 1), clue);
    EXPECT_EQ(Width(c, 1), Width(d, 1));
    EXPECT_EQ(c->GetBackground()->GetColor(), COLORREF(CTableBackground::kNoColor));
    delete g;
    delete d;
}

class CrosswordPage : public testing::Test
{
protected:
    void SetUp() override { g_pScratchFileManager = &m_scratch; }
    void TearDown() override { g_pScratchFileManager = nullptr; }

    // A page holding one crossword read from the page's XML.
    void ReadInto(CXmlPage& page)
    {
        CDrawCrosswords source(CRect(50, 60, 1050, 610));
        CCrosswordModel* model = GeneratedModel();
        CTextInfo::SetFaceName(model->GetDefsFont(), "Times New Roman");
        model->GetDefsFont().lfHeight = -44;
        source.SetModel(model, false);
        XmlElementRef root;
        XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
        XmlElementRef objects(XmlCreateElement(doc, 0, "objects"));
        XmlElementRef e(source.WriteXml(doc, nullptr));
        XmlAddChild(objects, e, -1);
        // A stray clue table element is not read.
        XmlElementRef stray(XmlCreateElement(doc, 0, "object"));
        XmlSetAttribute(stray, "type", "tableobject");
        XmlAddChild(objects, stray, -1);
        XmlAddChild(root, objects, -1);
        page.ReadXml(root);
        page.LoadResources();
    }

    CScratchFileManager m_scratch;
};

TEST_F(CrosswordPage, ReadAddsTheTablesAndKeepsTheClueFont)
{
    CXmlPage page;
    ReadInto(page);
    CDrawObjList& objects = page.GetObjectList();
    ASSERT_EQ(objects.GetCount(), 3);
    auto* obj = dynamic_cast<CDrawCrosswords*>(objects.GetHead());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(objects.GetAt(objects.FindIndex(1)), obj->GetHintsTable());
    EXPECT_EQ(objects.GetAt(objects.FindIndex(2)), obj->GetDefsTable());
    EXPECT_EQ(CTextInfo::GetFaceName(obj->GetModel()->GetDefsFont()), CString("Times New Roman"));
    EXPECT_EQ(obj->GetModel()->GetDefsFont().lfHeight, -44);
    EXPECT_EQ(obj->GetHintsTable()->GetPosition().TopLeft(), CPoint(50, 60));

    // Written with its two tables, read back as the same three objects.
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("pages", root.put()));
    XmlElementRef e(page.WriteXml(doc, nullptr));
    XmlAddChild(root, e, 0);
    const std::string text = XmlTextOf(doc);
    size_t n = 0;
    for (size_t at = text.find("tableobject"); at != std::string::npos; at = text.find("tableobject", at + 1)) ++n;
    EXPECT_EQ(n, 2u);
    CXmlPage again;
    again.ReadXml(e);
    EXPECT_EQ(again.GetObjectList().GetCount(), 3);
}

// A table deleted, cut or pasted alone: every order of freeing stays sound under the sanitizers.
TEST_F(CrosswordPage, SingleTableThroughDeleteCutPasteAndUndo)
{
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        CUndoManager undo;
        auto page = std::make_unique<CXmlPage>();
        ReadInto(*page);
        auto* obj = dynamic_cast<CDrawCrosswords*>(page->GetObjectList().GetHead());
        CDrawObj* table = which == 0 ? static_cast<CDrawObj*>(obj->GetHintsTable()) : obj->GetDefsTable();
        if (which == 2) table = obj;

        HGLOBAL block = ClipboardArchive::Write(CDrawObjList());
        if (block) GlobalFree(block);
        CDrawObjList one;
        one.AddTail(table);
        block = ClipboardArchive::Write(one);
        ASSERT_NE(block, nullptr);

        undo.AddCommand(new CDeleteObjectCommand(page.get(), table));
        EXPECT_EQ(page->GetObjectList().GetCount(), 2);
        undo.Undo(1);
        EXPECT_EQ(page->GetObjectList().GetCount(), 3);
        undo.Redo(1);

        CDrawObjList pasted;
        ASSERT_TRUE(ClipboardArchive::Read(GlobalLock(block), GlobalSize(block), pasted));
        GlobalUnlock(block);
        GlobalFree(block);
        ASSERT_EQ(pasted.GetCount(), 1);
        CDrawObj* copy = pasted.GetHead();
        undo.AddCommand(new CAddObjectCommand(page.get(), copy));
        copy->LoadResources();
        if (auto* cw = dynamic_cast<CDrawCrosswords*>(copy)) {
            // The pasted crossword keeps its entries and grid and builds its own tables.
            ASSERT_NE(cw->GetModel(), nullptr);
            EXPECT_EQ(cw->GetModel()->GetTotalItemCount(), 3);
            EXPECT_EQ(cw->GetModel()->GetGridCount(), 1);
            CDrawObjList tables;
            CDrawCrosswords::TablesToPlace(cw, tables);
            ASSERT_EQ(tables.GetCount(), 2);
            for (POSITION pos = tables.GetHeadPosition(); pos;)
                undo.AddCommand(new CAddObjectCommand(page.get(), tables.GetNext(pos)));
            cw->SetTablesOnPage(true);
        } else {
            EXPECT_EQ(dynamic_cast<CDrawCrosswordsTable*>(copy)->GetCrosswords(), nullptr);
        }
        // The object, then the page goes while the history still holds the deleted table; then
        // the history goes with the page first in the other order.
        if (which == 1) {
            undo.Undo(2);
            page.reset();
        } else {
            page->Draw(CRect(0, 0, 2000, 2000), nullptr, false);
        }
    }
}

TEST_F(CrosswordPage, DeleteTakesTheWholeUnit)
{
    CUndoManager undo;
    CXmlPage page;
    ReadInto(page);
    auto* obj = dynamic_cast<CDrawCrosswords*>(page.GetObjectList().GetHead());
    CDrawObjList selection;
    selection.AddTail(obj->GetDefsTable());
    CDrawCrosswords::AddUnitMembers(selection);
    ASSERT_EQ(selection.GetCount(), 3);
    CDrawCrosswords::AddUnitMembers(selection);
    EXPECT_EQ(selection.GetCount(), 3);
    undo.BeginGroup();
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        undo.AddCommand(new CDeleteObjectCommand(&page, selection.GetNext(pos)));
    undo.EndGroup();
    EXPECT_EQ(page.GetObjectList().GetCount(), 0);
    undo.Undo(1);
    EXPECT_EQ(page.GetObjectList().GetCount(), 3);
    EXPECT_EQ(obj->GetHintsTable()->GetCrosswords(), obj);
    undo.Redo(1);
}
