// Tables at the size limit: saved in a project file and opened again whole, pasted, and drawn
// cell by cell only where they show.
#include "project/ProjectFixture.h"
#include "support/QtTestApplication.h"

#include "../drawing/DrawTestSupport.h"
#include "editor/ClipboardArchive.h"
#include "platform/base/GlobalMemory.h"
#include "res/resource.h"
#include "tables/DrawTable.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_tables"));

// A table of rows x columns, w x h units a cell, with the texts "r/c" and a few formatted cells.
std::unique_ptr<CDrawTable> Grid(int nRows, int nColumns, int w, int h)
{
    auto t = std::make_unique<CDrawTable>(CRect(0, 0, nColumns * w, nRows * h), nRows, nColumns);
    CTableModel* m = t->GetTableModel();
    for (int c = 0; c < nColumns; ++c) m->SetColumnWidth(c, w + c % 3);
    for (int r = 0; r < nRows; ++r) {
        m->SetRowHeight(r, h + r % 2);
        for (int c = 0; c < nColumns; ++c)
            m->GetCell(r, c)->SetText(CString((std::to_string(r) + "/" + std::to_string(c)).c_str()));
    }
    m->GetCell(0, 0)->SetColumnSpan(2);
    m->GetCell(nRows - 1, nColumns - 1)->SetBorderPen(3, LOGPEN{PS_SOLID, {2, 0}, RGB(1, 2, 3)});
    m->GetCell(nRows / 2, 0)->GetBackground()->SetColor(RGB(7, 8, 9));
    // A few cells of another font and alignment, as a user formats a column.
    for (int r = 0; r < nRows; r += 7) {
        CTableCellObject* cell = m->GetCell(r, 1);
        LOGFONT lf = *cell->GetLogFont();
        lf.lfWeight = FW_BOLD;
        lf.lfHeight = -40;
        CTextInfo::SetFaceName(lf, "DejaVu Sans");
        cell->SetLogFont(&lf);
        cell->SetHAlign(2);
    }
    return t;
}

// Everything the table's file form holds of its cells, line by line.
std::vector<std::string> Content(const CDrawTable& t)
{
    const CTableModel* m = t.GetTableModel();
    std::vector<std::string> out;
    for (int c = 0; c < m->GetColumnCount(); ++c) {
        int w = 0;
        m->GetColumnWidth(c, &w);
        out.push_back("w" + std::to_string(w));
    }
    for (int r = 0; r < m->GetRowCount(); ++r) {
        int h = 0;
        m->GetRowHeight(r, &h);
        std::string line = "h" + std::to_string(h);
        for (int c = 0; c < m->GetColumnCount(); ++c) {
            const CTableCellObject* cell = m->GetCell(r, c);
            const LOGFONT& lf = *cell->GetLogFont();
            line += " " + cell->GetText().str() + "," + std::to_string(cell->GetColumnSpan()) + "," +
                    CTextInfo::GetFaceName(lf).str() + std::to_string(lf.lfHeight) + "/" + std::to_string(lf.lfWeight) +
                    "/" + std::to_string(cell->GetHAlign()) + "," +
                    std::to_string(cell->GetBorderPen(3).lopnWidth.x) + "," +
                    std::to_string(cell->GetBackground()->GetColor());
        }
        out.push_back(line);
    }
    return out;
}

long PeakMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

class LargeTable : public ProjectFixture
{};

// A drawn table that counts the cells it paints.
class CountingTable : public CDrawTable
{
public:
    using CDrawTable::CDrawTable;
    void DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground) override
    {
        ++painted;
        CDrawTable::DrawCell(pDC, rect, pCell, pDrawBackground);
    }
    void DrawCellScaled(CDC* pDC, const CRect& rect, CTableCellObject* pCell, double sx, double sy) override
    {
        ++painted;
        CDrawTable::DrawCellScaled(pDC, rect, pCell, sx, sy);
    }
    int painted = 0;
};

} // namespace

// The two largest shapes the limit allows, each saved in a project, opened again and equal to
// what was saved, within a few hundred MiB of peak memory.
TEST_F(LargeTable, TablesAtTheLimitSaveAndReopenWhole)
{
    int square = 1;
    while (TableLimits::Fits(square + 1, square + 1)) ++square;
    ASSERT_TRUE(TableLimits::Fits(square, square));
    const int wideRows = TableLimits::kMaxRows, wideColumns = int(TableLimits::kMaxCells / TableLimits::kMaxRows);
    ASSERT_GE(wideColumns, 2);
    struct Case
    {
        int rows, columns;
    } cases[] = {{square, square}, {wideRows, wideColumns}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        ASSERT_TRUE(TableLimits::Fits(c.rows, c.columns));
        EXPECT_FALSE(TableLimits::Fits(c.rows + 1, c.columns) && TableLimits::Fits(c.rows, c.columns + 1));
        std::vector<std::string> saved;
        const std::string path = Path("tabelle.prj");
        ASSERT_TRUE(std::ofstream("/proc/self/clear_refs") << "5");
        const long start = PeakMiB();
        {
            CXmlProject project(nullptr, postcard);
            auto table = Grid(c.rows, c.columns, 20, 10);
            saved = Content(*table);
            project.GetPage(0)->AddObject(table.release());
            ASSERT_TRUE(project.SaveAs(path.c_str(), TRUE, FALSE));
        }
        CXmlProject back;
        ASSERT_TRUE(back.Load(path.c_str(), TRUE, nullptr));
        ASSERT_EQ(back.GetPage(0)->GetObjectList().GetCount(), 1);
        auto* read = dynamic_cast<CDrawTable*>(back.GetPage(0)->GetObjectList().GetHead());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetTableModel()->GetRowCount(), c.rows);
        EXPECT_EQ(read->GetTableModel()->GetColumnCount(), c.columns);
        EXPECT_TRUE(Content(*read) == saved);
        EXPECT_LT(PeakMiB() - start, 400) << "MiB";
    }
}

// A paste of a table beyond the limit (a clipboard of another program) is refused with the
// limit's message; one at the limit pastes whole.
TEST_F(LargeTable, PastedTablesBeyondTheLimitAreRefused)
{
    auto atLimit = Grid(TableLimits::kMaxRows, 2, 20, 10);
    CDrawObjList list;
    list.AddTail(atLimit.get());
    HGLOBAL block = ClipboardArchive::Write(list);
    ASSERT_NE(block, nullptr);
    CDrawObjList pasted;
    ASSERT_TRUE(ClipboardArchive::Read(GlobalLock(block), GlobalSize(block), pasted));
    GlobalUnlock(block);
    GlobalFree(block);
    ASSERT_EQ(pasted.GetCount(), 1);
    std::unique_ptr<CDrawObj> first(pasted.RemoveHead());
    EXPECT_TRUE(Content(*dynamic_cast<CDrawTable*>(first.get())) == Content(*atLimit));
    EXPECT_TRUE(messages.empty());

    // One row more, as another program might write it.
    atLimit->GetTableModel()->AppendRow(nullptr);
    block = ClipboardArchive::Write(list);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(ClipboardArchive::Read(GlobalLock(block), GlobalSize(block), pasted));
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_EQ(pasted.GetCount(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("zu gro"), std::string::npos) << messages[0];
}

// Drawn on screen and scaled, a table at the limit paints only the cells that meet the DC's
// visible area, and the picture is that of a table holding just those cells.
TEST(LargeTableDrawing, OnlyTheCellsThatShowArePainted)
{
    int n = 1;
    while (TableLimits::Fits(n + 1, n + 1)) ++n;
    CountingTable big(CRect(0, 0, 40 * n, 20 * n), n, n), small(CRect(0, 0, 40 * 12, 20 * 12), 12, 12);
    for (CountingTable* t : {&big, &small}) {
        CTableModel* m = t->GetTableModel();
        for (int c = 0; c < m->GetColumnCount(); ++c) m->SetColumnWidth(c, 40);
        for (int r = 0; r < m->GetRowCount(); ++r) {
            m->SetRowHeight(r, 20);
            for (int c = 0; c < m->GetColumnCount(); ++c)
                m->GetCell(r, c)->SetText(CString(std::to_string(r * c).c_str()));
        }
    }
    TestSurface a(300, 200), b(300, 200);
    big.Draw(big.GetBoundingRect(), &a.dc);
    small.Draw(small.GetBoundingRect(), &b.dc);
    // 300 x 200 pixels show 8 columns and 10 rows of 40 x 20.
    EXPECT_EQ(big.painted, 80);
    EXPECT_EQ(a.Pixels(), b.Pixels());

    big.painted = 0;
    TestSurface scaled(100, 100);
    big.DrawScaled(&scaled.dc, 0.5f, 0.5f);
    // 20 x 10 pixels a cell: 5 columns and 10 rows.
    EXPECT_EQ(big.painted, 50);

    // Turned about its centre in the middle of the view, the table paints the cells around it.
    big.painted = 0;
    big.SetPosition(CRect(150 - 20 * n, 100 - 10 * n, 150 + 20 * n, 100 + 10 * n));
    big.SetAngle(300);
    TestSurface turned(300, 200);
    big.Draw(big.GetBoundingRect(), &turned.dc);
    EXPECT_GT(big.painted, 100);
    EXPECT_LT(big.painted, 400);
    EXPECT_FALSE(turned.IsAllWhite());
}
