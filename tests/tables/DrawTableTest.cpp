// The table object: layout, resizing, archive form, copies, drawing on screen, scaled and at
// printer resolution, and the cell text layout.
#include "../drawing/DrawTestSupport.h"
#include "core/RectFunctions.h"
#include "drawing/DrawObjTypes.h"
#include "platform/base/CrtRandom.h"
#include "project/XmlProject.h"
#include "tables/DrawTable.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// A table of the given column widths and row heights at (x, y).
std::unique_ptr<CDrawTable> Table(const std::vector<int>& widths, const std::vector<int>& heights, int x = 0, int y = 0)
{
    const int w = std::accumulate(widths.begin(), widths.end(), 0);
    const int h = std::accumulate(heights.begin(), heights.end(), 0);
    auto t = std::make_unique<CDrawTable>(CRect(x, y, x + w, y + h), int(heights.size()), int(widths.size()));
    for (size_t c = 0; c < widths.size(); ++c) t->SetColumnWidth(int(c), widths[c]);
    for (size_t r = 0; r < heights.size(); ++r) t->SetRowHeight(int(r), heights[r]);
    t->GetTableModel()->ClearAllTexts(); // new cells come with a placeholder text
    return t;
}

std::vector<int> Widths(const CDrawTable& t)
{
    std::vector<int> v;
    for (int c = 0; c < t.GetTableModel()->GetColumnCount(); ++c) {
        int w = 0;
        t.GetColumnWidth(c, &w);
        v.push_back(w);
    }
    return v;
}

std::vector<int> Heights(const CDrawTable& t)
{
    std::vector<int> v;
    for (int r = 0; r < int(t.GetTableModel()->GetRowList().size()); ++r) {
        int h = 0;
        t.GetRowHeight(r, &h);
        v.push_back(h);
    }
    return v;
}

void SetBackground(CTableCellObject* cell, COLORREF c)
{
    cell->GetBackground()->SetType(0);
    cell->GetBackground()->SetColor(c);
}

LOGPEN Pen(int width, COLORREF c = 0)
{
    LOGPEN p{};
    p.lopnStyle = PS_SOLID;
    p.lopnWidth.x = width;
    p.lopnColor = c;
    return p;
}

// A cell font of a fixed pitch, so that the character counts below are exact.
void MonoFont(CTableCellObject* cell, int height)
{
    LOGFONT lf = *cell->GetLogFont();
    lf.lfHeight = height;
    CTextInfo::SetFaceName(lf, "DejaVu Sans Mono");
    cell->SetLogFont(&lf);
}

} // namespace

TEST(DrawTable, ResizeSharesTheRemainderAtRandom)
{
    struct Case
    {
        std::vector<int> widths, heights;
        CRect track;
        int minWidth;
    } cases[] = {
        {{100, 100, 100}, {67, 67, 67}, CRect(0, 0, 100, 100), 33}, // 33 each, then one more
        {{100, 100, 100}, {67}, CRect(0, 0, 20, 67), 1},            // 10 each at first, 20 in all
        {{100, 100, 100}, {67}, CRect(100, 67, 0, 0), 33},          // a track drawn backwards
    };
    for (const Case& c : cases) {
        for (unsigned seed : {1u, 7u, 1234u}) {
            CrtSrand(seed);
            auto t = Table(c.widths, c.heights);
            t->SetTrackRect(c.track);
            t->CommitTrackRect();
            const std::vector<int> w = Widths(*t), h = Heights(*t);
            const CRect r = NormalizedRect(c.track);
            EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), r.Width()) << seed;
            EXPECT_EQ(std::accumulate(h.begin(), h.end(), 0), r.Height()) << seed;
            for (int x : w) EXPECT_GE(x, c.minWidth);
            for (int x : h) EXPECT_GE(x, 1);
            EXPECT_EQ(t->GetPosition(), r);
        }
    }
    // Heights are rounded: 67 x 3 to 100 gives 33, 33, 33 and one unit more somewhere.
    auto t = Table({300}, {67, 67, 67});
    t->SetTrackRect(CRect(0, 0, 300, 100));
    t->CommitTrackRect();
    std::vector<int> h = Heights(*t);
    std::sort(h.begin(), h.end());
    EXPECT_EQ(h, (std::vector<int>{33, 33, 34}));
    // No columns and no rows: nothing to scale, the rectangle is still taken.
    CDrawTable empty(CRect(0, 0, 10, 10));
    empty.SetTrackRect(CRect(0, 0, 50, 60));
    empty.CommitTrackRect();
    EXPECT_EQ(empty.GetPosition(), CRect(0, 0, 50, 60));
}

TEST(DrawTable, TurnedCellCentres)
{
    const CRect area(0, 0, 200, 100);
    EXPECT_EQ(CDrawTable::TurnCellRect(area, CRect(0, 0, 100, 100), 0), CRect(0, 0, 100, 100));
    // A quarter turn takes the left half's centre (50, 50) below the area's centre (100, 50).
    EXPECT_EQ(CDrawTable::TurnCellRect(area, CRect(0, 0, 100, 100), 900), CRect(50, 50, 150, 150));
    // Whole degrees only: 905 turns as 900.
    EXPECT_EQ(CDrawTable::TurnCellRect(area, CRect(0, 0, 100, 100), 905), CRect(50, 50, 150, 150));
    // A cell at the centre stays.
    EXPECT_EQ(CDrawTable::TurnCellRect(area, CRect(50, 0, 150, 100), 450), CRect(50, 0, 150, 100));
    // A cell of a damaged table far out: half a turn moves it by more than an int holds.
    EXPECT_EQ(CDrawTable::TurnCellRect(area, CRect(2000000000, 0, 2000000100, 100), 1800),
              CRect(-1999999900, 0, -1999999800, 100));
}

TEST(DrawTable, ArchiveCopiesAndVisibleBackground)
{
    auto t = Table({100, 50}, {67, 30}, 10, 20);
    t->GetTableModel()->GetCell(1, 1)->SetText("x");
    t->SetBackground(nullptr);
    CDrawObj base(t->GetPosition());
    const size_t baseSize = ArchiveBytes(base, "4.0").size();
    const std::vector<BYTE> bytes = ArchiveBytes(*t, "4.0");
    ASSERT_GT(bytes.size(), baseSize + 2);
    EXPECT_EQ(bytes[baseSize], 0);     // no mat
    EXPECT_EQ(bytes[baseSize + 1], 0); // no background
    CDrawTable loaded;
    ASSERT_NE(loaded.GetBackground(), nullptr);
    LoadFromBytes(loaded, bytes, "4.0");
    EXPECT_EQ(loaded.GetBackground(), nullptr);
    EXPECT_EQ(Widths(loaded), (std::vector<int>{100, 50}));
    EXPECT_EQ(loaded.GetTableModel()->GetCell(1, 1)->GetText(), CString("x"));

    // Clone: its own background record, or none like the source.
    std::unique_ptr<CDrawObj> noBg(t->Clone());
    EXPECT_EQ(static_cast<CDrawTable*>(noBg.get())->GetBackground(), nullptr);
    t->SetBackground(new CTableBackground);
    t->GetBackground()->SetColor(RGB(1, 2, 3));
    t->SetAngle(300);
    std::unique_ptr<CDrawObj> clone(t->Clone());
    auto* c = static_cast<CDrawTable*>(clone.get());
    ASSERT_NE(c->GetBackground(), nullptr);
    EXPECT_NE(c->GetBackground(), t->GetBackground());
    EXPECT_EQ(c->GetBackground()->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(c->GetAngle(), 300);
    EXPECT_EQ(Heights(*c), Heights(*t));
    c->GetBackground()->SetColor(RGB(9, 9, 9));
    EXPECT_EQ(t->GetBackground()->GetColor(), RGB(1, 2, 3));

    // CopyFrom takes position, angle, model and background back.
    CDrawTable target(CRect(0, 0, 5, 5), 1, 1);
    target.CopyFrom(t.get());
    EXPECT_EQ(target.GetPosition(), t->GetPosition());
    EXPECT_EQ(target.GetAngle(), 300);
    EXPECT_EQ(Widths(target), Widths(*t));
    EXPECT_EQ(target.GetBackground()->GetColor(), RGB(1, 2, 3));

    // Visible backgrounds: none, white and "no colour" do not count; a cell colour does. A table
    // whose backgrounds show is printed through the page picture, where its colours are.
    struct Case
    {
        COLORREF table, cell;
        bool visible;
    } cases[] = {
        {CTableBackground::kNoColor, CTableBackground::kNoColor, false},
        {RGB(255, 255, 255), RGB(255, 255, 255), false},
        {RGB(255, 0, 0), CTableBackground::kNoColor, true},
        {CTableBackground::kNoColor, RGB(0, 0, 0), true},
    };
    for (const Case& k : cases) {
        auto v = Table({10, 10}, {10});
        v->GetBackground()->SetColor(k.table);
        SetBackground(v->GetTableModel()->GetCell(0, 1), k.cell);
        EXPECT_EQ(v->HasVisibleBackground(), k.visible) << k.table << " " << k.cell;
        CXmlProject project;
        CPrintObjList all, bitmaps;
        EXPECT_TRUE(project.CollectPrintObjects(v.get(), all, bitmaps));
        EXPECT_EQ(all.GetCount(), 1);
        EXPECT_EQ(bitmaps.GetCount(), k.visible ? 1 : 0) << k.table << " " << k.cell;
    }
}

TEST(DrawTable, LineSplitting)
{
    TestSurface s(200, 100);
    LOGFONT lf{};
    lf.lfHeight = -16;
    CTextInfo::SetFaceName(lf, "DejaVu Sans Mono");
    HFONT font = ::CreateFontIndirect(&lf);
    HGDIOBJ old = ::SelectObject(s.dc.GetSafeHdc(), font);
    const int one = s.dc.GetTextExtent(CString("a")).cx;
    struct Case
    {
        const char* text;
        int chars; // width in characters
        bool noWrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\n\r\nb", 10, false, {"a", "", "b"}},
        {"a\n\nb", 10, false, {"a", "b"}},
        {"ab\ncd", 1, false, {"a", "b", "c", "d"}},
        {"Hello world", 6, false, {"Hello ", "world"}},
        {"Hello world", 5, false, {"Hello", " worl", "d"}},
        {"ab\ncd", 0, false, {}},                                 // nothing fits: nothing of either paragraph
        {"a\r\nb", 1, true, {"a\r\nb"}},                          // no-wrap: one line as it stands
        {"\xC3\xA4\xC3\xB6", 1, false, {"\xC3\xA4", "\xC3\xB6"}}, // characters, not bytes
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& l : CDrawTable::SplitCellLines(&s.dc, c.text, c.chars * one, c.noWrap))
            got.push_back(l.str());
        EXPECT_EQ(got, c.lines) << c.text << " at " << c.chars;
    }
    ::SelectObject(s.dc.GetSafeHdc(), old);
    ::DeleteObject(font);
}

TEST(DrawTable, BordersOnScreenScaledAndInPrint)
{
    auto t = Table({40}, {30});
    CTableCellObject* cell = t->GetTableModel()->GetCell(0, 0);
    cell->SetBorderPen(1, Pen(3));
    cell->SetBorderPen(2, Pen(0));
    {
        TestSurface s(60, 60);
        bool bg = false;
        t->DrawCell(&s.dc, CRect(0, 0, 40, 30), cell, &bg);
        for (int x : {0, 1, 2}) {
            EXPECT_EQ(s.At(x, 0), RGB(0, 0, 0)) << x;
            EXPECT_EQ(s.At(x, 28), RGB(0, 0, 0)) << x;
        }
        EXPECT_EQ(s.At(3, 10), RGB(255, 255, 255));
        EXPECT_EQ(s.At(10, 0), RGB(255, 255, 255)); // width 0: no top line
        EXPECT_EQ(s.At(1, 29), RGB(255, 255, 255)); // lines run to bottom - 1, not onto it
    }
    {
        // Scaled by 2 x 3: a left pen of 2 gives 4 lines, a top pen of 2 gives 6.
        cell->SetBorderPen(1, Pen(2));
        cell->SetBorderPen(2, Pen(2));
        TestSurface s(100, 100);
        t->DrawCellScaled(&s.dc, CRect(0, 0, 80, 90), cell, 2.0, 3.0);
        EXPECT_EQ(s.At(3, 50), RGB(0, 0, 0));
        EXPECT_EQ(s.At(4, 50), RGB(255, 255, 255));
        EXPECT_EQ(s.At(50, 5), RGB(0, 0, 0));
        EXPECT_EQ(s.At(50, 6), RGB(255, 255, 255));
    }
    {
        // At 600 dpi a row of 67 units is 158 pixels: the second row's top border starts there.
        auto p = Table({400}, {67, 67});
        CTableCellObject* second = p->GetTableModel()->GetCell(1, 0);
        second->SetBorderPen(2, Pen(1));
        TestSurface s(1000, 400, DT_RASPRINTER, 600);
        const CRect device(0, 0, 945, 316);
        p->PrintTable(&s.dc, &device, 0, 0, 1.0f, 1.0f, CRect(), 0);
        EXPECT_EQ(s.At(100, 157), RGB(255, 255, 255));
        EXPECT_EQ(s.At(100, 158), RGB(0, 0, 0));
        EXPECT_EQ(s.At(100, 159), RGB(0, 0, 0)); // one unit is two printer pixels
        EXPECT_EQ(s.At(100, 160), RGB(255, 255, 255));
        // With the page at half the paper's size the cells follow the scale.
        TestSurface half(1000, 400, DT_RASPRINTER, 600);
        const CRect small(0, 0, 472, 158);
        p->PrintTable(&half.dc, &small, 0, 0, 0.5f, 0.5f, CRect(), 0);
        EXPECT_EQ(half.At(100, 79), RGB(0, 0, 0));
        EXPECT_EQ(half.At(100, 158), RGB(255, 255, 255));
    }
}

TEST(DrawTable, StrikeBarsSitAtTheFontsOwnStrikeOutPosition)
{
    // DejaVu Sans puts its strike-out 530 of 2048 units above the baseline, 102 thick.
    for (int height : {-2048, -100}) {
        TestSurface s(10, 10);
        LOGFONT lf{};
        lf.lfHeight = height;
        CTextInfo::SetFaceName(lf, "DejaVu Sans");
        HFONT font = ::CreateFontIndirect(&lf);
        HGDIOBJ old = ::SelectObject(s.dc.GetSafeHdc(), font);
        OUTLINETEXTMETRIC otm{};
        ASSERT_TRUE(::GetOutlineTextMetrics(s.dc.GetSafeHdc(), sizeof otm, &otm));
        EXPECT_EQ(otm.otmsStrikeoutPosition, height == -2048 ? 530 : 26);
        EXPECT_EQ(otm.otmsStrikeoutSize, height == -2048 ? 102u : 5u);
        ::SelectObject(s.dc.GetSafeHdc(), old);
        ::DeleteObject(font);
    }
    // A struck-out blank at 100 pixels, top left: ascent 93, so the bar starts at row 67 (at
    // 0.3 x ascent it would start at 65); double strike-through adds one 2 t higher.
    struct Case
    {
        DWORD effect;
        std::vector<int> black, white;
    } cases[] = {{0x40, {67}, {64, 65, 66, 72}}, {0x80, {67, 63}, {66, 62, 72}}, {0xC0, {}, {63, 67}}};
    for (const Case& c : cases) {
        auto t = Table({300}, {150});
        CTableCellObject* cell = t->GetTableModel()->GetCell(0, 0);
        LOGFONT lf = *cell->GetLogFont();
        lf.lfHeight = -100;
        CTextInfo::SetFaceName(lf, "DejaVu Sans");
        cell->SetLogFont(&lf);
        cell->SetHAlign(0);
        cell->SetVAlign(0);
        cell->SetText("   ");
        cell->SetTextEffect(c.effect);
        TestSurface s(300, 150);
        bool bg = false;
        t->DrawCell(&s.dc, CRect(0, 0, 300, 150), cell, &bg);
        for (int y : c.black) EXPECT_EQ(s.At(10, y), RGB(0, 0, 0)) << c.effect << " row " << y;
        for (int y : c.white) EXPECT_EQ(s.At(10, y), RGB(255, 255, 255)) << c.effect << " row " << y;
    }
}

TEST(DrawTable, PrintedCellsKeepTheClipTheyFound)
{
    // A clip rectangle for the label cuts every cell, the last ones included.
    auto p = Table({200, 200}, {100});
    for (int c = 0; c < 2; ++c) {
        CTableCellObject* cell = p->GetTableModel()->GetCell(0, c);
        cell->SetText("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
        MonoFont(cell, -60);
        cell->SetVAlign(0);
        cell->SetNoWrap(true);
    }
    TestSurface s(400, 300, DT_RASPRINTER, 254);
    const CRect device(0, 0, 400, 100);
    p->PrintTable(&s.dc, &device, 0, 0, 1.0f, 1.0f, CRect(0, 0, 300, 100), 0);
    int beyond = 0, inside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 300; x < 400; ++x) beyond += s.At(x, y) != RGB(255, 255, 255);
        for (int x = 0; x < 300; ++x) inside += s.At(x, y) != RGB(255, 255, 255);
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(beyond, 0);
}

TEST(DrawTable, ProbePixelsOfBackgroundsAndSpans)
{
    {
        // A turned table fills its turned area only.
        auto t = Table({100, 100}, {100}, 50, 100);
        t->GetBackground()->SetColor(RGB(255, 0, 0));
        t->SetAngle(450);
        TestSurface s(300, 300);
        t->DrawContent(&s.dc, CRect(0, 0, 300, 300), 0);
        EXPECT_EQ(s.At(150, 150), RGB(255, 0, 0));
        const CRect bounds = t->GetBoundingRect();
        EXPECT_EQ(s.At(bounds.left + 2, bounds.top + 2), RGB(255, 255, 255));
        EXPECT_EQ(s.At(bounds.right - 3, bounds.bottom - 3), RGB(255, 255, 255));
    }
    {
        // A 100 x 50 picture tiled both ways in 250 x 120: cut at the area's edge.
        auto t = Table({250}, {120});
        CTableBackground* bg = t->GetBackground();
        bg->SetType(1);
        bg->SetPicture(SolidPicture(100, 50, RGB(0, 0, 255)));
        bg->SetTileHorizontal(true);
        bg->SetTileVertical(true);
        TestSurface s(300, 200);
        t->DrawContent(&s.dc, CRect(0, 0, 300, 200), 0);
        EXPECT_EQ(s.At(249, 119), RGB(0, 0, 255));
        EXPECT_EQ(s.At(251, 10), RGB(255, 255, 255));
        EXPECT_EQ(s.At(10, 121), RGB(255, 255, 255));
        // A scaled picture of less than a pixel is drawn once, stretched.
        CTableCellObject* cell = t->GetTableModel()->GetCell(0, 0);
        CTableBackground* cb = cell->GetBackground();
        cb->SetType(1);
        cb->SetPicture(SolidPicture(1, 1, RGB(0, 255, 0)));
        cb->SetTileHorizontal(true);
        cb->SetTileVertical(true);
        TestSurface tiny(300, 200);
        t->DrawCellScaled(&tiny.dc, CRect(0, 0, 50, 40), cell, 0.1, 0.1);
        EXPECT_EQ(tiny.At(25, 20), RGB(0, 255, 0));
    }
    {
        // Rows and columns of a damaged file that add up beyond the coordinate range: the cells
        // that still fit are drawn, the rest is left out.
        auto t = Table({50, 50}, {40, 40, 40});
        t->SetColumnWidth(1, 2000000000);
        t->SetRowHeight(1, 2000000000);
        t->SetRowHeight(2, 2000000000);
        CTableModel* m = t->GetTableModel();
        SetBackground(m->GetCell(0, 0), RGB(255, 0, 0));
        t->PrepareBackgrounds(true);
        TestSurface s(100, 60);
        t->DrawContent(&s.dc, CRect(0, 0, 100, 60), 0);
        EXPECT_EQ(s.At(25, 20), RGB(255, 0, 0));
    }
    {
        // A span of 3 in 5 columns of 50: painted once over the first three columns.
        auto t = Table({50, 50, 50, 50, 50}, {40});
        CTableModel* m = t->GetTableModel();
        m->GetCell(0, 0)->SetColumnSpan(3);
        const COLORREF colours[5] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
        for (int c = 0; c < 5; ++c) SetBackground(m->GetCell(0, c), colours[c]);
        TestSurface s(300, 60);
        t->DrawContent(&s.dc, CRect(0, 0, 300, 60), 0);
        EXPECT_EQ(s.At(75, 20), RGB(255, 0, 0));
        EXPECT_EQ(s.At(140, 20), RGB(255, 0, 0));
        EXPECT_EQ(s.At(160, 20), RGB(0, 0, 255));
        EXPECT_EQ(s.At(210, 20), RGB(0, 0, 0));
    }
}

TEST(DrawTable, PlainTableSurvivesAProjectFile)
{
    auto t = Table({120, 80}, {67, 40}, 5, 6);
    CTableModel* m = t->GetTableModel();
    m->GetCell(0, 0)->SetText("eins\r\n\r\nzwei");
    m->GetCell(0, 0)->SetColumnSpan(2);
    m->GetCell(1, 1)->SetNoWrap(true);
    m->GetCell(1, 1)->SetBorderPen(3, Pen(2, RGB(1, 2, 3)));
    SetBackground(m->GetCell(1, 0), RGB(7, 8, 9));
    t->GetBackground()->SetColor(RGB(255, 0, 0));
    t->SetAngle(450);
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(t->WriteXml(doc, nullptr));
    ASSERT_TRUE(e);
    CString type;
    XmlGetStringAttribute(e, "type", type);
    EXPECT_EQ(type, CString("plaintable"));
    std::unique_ptr<CDrawObj> read(CreateDrawObjForType(type));
    auto* r = dynamic_cast<CDrawTable*>(read.get());
    ASSERT_NE(r, nullptr);
    r->ReadXml(e);
    EXPECT_EQ(r->GetPosition(), t->GetPosition());
    EXPECT_EQ(r->GetAngle(), 450);
    EXPECT_EQ(Widths(*r), (std::vector<int>{120, 80}));
    EXPECT_EQ(Heights(*r), (std::vector<int>{67, 40}));
    const CTableModel* n = r->GetTableModel();
    EXPECT_EQ(n->GetCell(0, 0)->GetText(), CString("eins\r\n\r\nzwei"));
    EXPECT_EQ(n->GetCell(0, 0)->GetColumnSpan(), 2);
    EXPECT_TRUE(n->GetCell(1, 1)->GetNoWrap());
    EXPECT_EQ(n->GetCell(1, 1)->GetBorderPen(3).lopnWidth.x, 2);
    EXPECT_EQ(n->GetCell(1, 1)->GetBorderPen(3).lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(n->GetCell(1, 0)->GetBackground()->GetColor(), RGB(7, 8, 9));
    ASSERT_NE(r->GetBackground(), nullptr);
    EXPECT_EQ(r->GetBackground()->GetColor(), RGB(255, 0, 0));

    // A file asking for a huge grid makes no table.
    XmlElementRef table = XmlFindChild(e, "table");
    XmlSetAttribute(table, "rows", "1000000");
    CDrawTable huge;
    huge.ReadXml(e);
    EXPECT_EQ(huge.GetTableModel()->GetRowCount(), 0);
}
