// The week calendar object: its layouts, week counts, cell formats with the default holidays,
// resizing, its XML and archive forms, and the moon icon in its cells.
#include "../drawing/DrawTestSupport.h"
#include "drawing/DrawObjTypes.h"
#include "platform/base/CrtRandom.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/WeekInfo.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CDrawWeek> Week(int year, int week, int startDay = 1, CRect pos = CRect(0, 0, 700, 200))
{
    auto w = std::make_unique<CDrawWeek>(pos, 1, 1);
    auto* info = new CWeekInfo;
    info->SetYear(year);
    info->SetWeek(week);
    info->CalculateMoonPhases();
    w->SetWeekInfo(info);
    w->SetStartWeekDay(startDay);
    return w;
}

std::string Text(const CDrawWeek& w, int r, int c)
{
    const CTableCellObject* cell = w.GetTableModel()->GetCell(r, c);
    return cell ? cell->GetText().str() : "?";
}

// Each slot gets a text colour of its own, so a cell shows which slot it took.
void MarkSlots(CDrawWeek& w)
{
    for (int i = 0; i < CDrawWeek::kTextFormatCount; ++i) {
        CTextFormat f = w.GetTextFormat(i);
        f.textColor = RGB(i, 0, 0);
        w.SetTextFormat(i, f);
    }
}

int SlotOf(const CDrawWeek& w, int r, int c)
{
    return (int)GetRValue(w.GetTableModel()->GetCell(r, c)->GetFillColor());
}

} // namespace

TEST(DrawWeek, LayoutTable)
{
    struct Case
    {
        int orientation, header, align, rows, columns;
        int dayRow, dayColumn; // where the first day lies
        int headRow, headColumn;
    } cases[] = {
        {0, 0, 1, 1, 7, 0, 0, -1, -1}, {0, 3, 0, 2, 7, 1, 0, 0, 0}, {0, 3, 1, 2, 7, 0, 0, 1, 0},
        {1, 0, 0, 7, 1, 0, 0, -1, -1}, {1, 3, 0, 7, 2, 0, 1, 0, 0}, {1, 3, 1, 7, 2, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        auto w = Week(2023, 3); // Monday 9 January 2023 onwards
        w->SetOrientation(c.orientation);
        w->SetHeaderWeekDays(c.header);
        w->SetWeekHeaderAlign(c.align);
        w->BuildTable();
        const CTableModel* m = w->GetTableModel();
        ASSERT_EQ(m->GetRowCount(), c.rows);
        ASSERT_EQ(m->GetColumnCount(), c.columns);
        EXPECT_EQ(Text(*w, c.dayRow, c.dayColumn), "9");
        const int lastR = c.orientation ? c.dayRow + 6 : c.dayRow, lastC = c.orientation ? c.dayColumn : 6;
        EXPECT_EQ(Text(*w, lastR, lastC), "15");
        if (c.headRow >= 0) {
            EXPECT_EQ(Text(*w, c.headRow, c.headColumn), "Mon");
            EXPECT_EQ(Text(*w, c.orientation ? 6 : c.headRow, c.orientation ? c.headColumn : 6), "Son");
        }
        // Sizes from the object's rectangle.
        int width = 0, height = 0;
        m->GetColumnWidth(0, &width);
        m->GetRowHeight(0, &height);
        EXPECT_EQ(width, 700 / c.columns);
        EXPECT_EQ(height, 200 / c.rows);
    }
    // The header forms.
    auto w = Week(2023, 2, 0);
    w->SetWeekHeaderAlign(0);
    const char* first[] = {"", "S", "So", "Son", "Sonntag"};
    for (int form = 1; form <= 4; ++form) {
        w->SetHeaderWeekDays(form);
        w->BuildTable();
        EXPECT_EQ(Text(*w, 0, 0), first[form]);
    }
    CDrawWeek none;
    none.BuildTable(); // no record: nothing happens
    EXPECT_EQ(none.GetTableModel()->GetRowCount(), 0);
    EXPECT_EQ(none.GetWeekCount(), -1);
}

TEST(DrawWeek, WeekCountsOverEveryKindOfYear)
{
    // 2001 to 2028 hold every first week day in common and leap years.
    for (int start : {0, 1}) {
        std::set<std::pair<int, bool>> kinds;
        for (int year = 2001; year <= 2028; ++year) {
            auto w = Week(year, 1, start);
            kinds.insert({COleDateTime(year, 1, 1, 0, 0, 0).GetDayOfWeek(), year % 4 == 0});
            // The count is the number of the week that holds 31 December.
            int week = 1;
            for (;; ++week) {
                w->GetWeekInfo()->SetWeek(week + 1);
                if (w->GetFirstShownDay() > COleDateTime(year, 12, 31, 23, 0, 0)) break;
            }
            w->GetWeekInfo()->SetWeek(1);
            EXPECT_EQ(w->GetWeekCount(), week) << year << " start " << start;
        }
        EXPECT_EQ(kinds.size(), 14u);
    }
    EXPECT_EQ(Week(2018, 1, 1)->GetWeekCount(), 53); // 1 January a Monday, 31 December too
    auto w = Week(2022, 53, 0);                      // a common year that starts on a Saturday
    EXPECT_EQ(w->GetWeekCount(), 53);
    EXPECT_EQ(std::string(w->GetFirstShownDay().Format("%Y-%m-%d")), "2022-12-25");
    auto first = Week(2018, 1, 1);
    EXPECT_EQ(std::string(first->GetFirstShownDay().Format("%Y-%m-%d")), "2018-01-01");
}

TEST(DrawWeek, SlotsWithTheDefaultHolidays)
{
    CHolidayManager manager;
    manager.SetFiles(ORVIK_SOURCE_DIR "/data/holiday.dat", "");
    ASSERT_TRUE(manager.Load());
    ASSERT_EQ(CHolidayManager::GetInstance(), &manager);
    struct Case
    {
        int year, week, region;
        std::vector<int> slots; // Monday to Sunday
        int start = 1;
    } cases[] = {
        // Monday 26 December 2022 to Sunday 1 January 2023: six days of the year before, then Neujahr.
        {2023, 1, 1, {3, 3, 3, 3, 3, 3, 2}},
        // Heilige Drei Könige on Friday 6 January in Bayern only.
        {2023, 2, 3, {0, 0, 0, 0, 2, 1, 1}},
        {2023, 2, 4, {0, 0, 0, 0, 0, 1, 1}},
        // A Saturday that is a holiday (6 January 2024) takes the holiday format.
        {2024, 1, 3, {2, 0, 0, 0, 0, 2, 1}},
        {2023, 53, 1, {2, 2, 0, 0, 0, 1, 1}},
        // From Sunday 31 December 2023: Neujahr 2024 is outside the year all the same.
        {2023, 53, 1, {1, 3, 3, 3, 3, 3, 3}, 0},
        // No region: no holiday.
        {2023, 1, -1, {3, 3, 3, 3, 3, 3, 1}},
        // A region deleted since it was chosen marks nothing.
        {2023, 1, 99, {3, 3, 3, 3, 3, 3, 1}},
    };
    for (const Case& c : cases) {
        auto w = Week(c.year, c.week, c.start);
        w->SetRegionId(c.region);
        MarkSlots(*w);
        w->BuildTable();
        std::vector<int> slots;
        for (int i = 0; i < 7; ++i) slots.push_back(SlotOf(*w, 0, i));
        EXPECT_EQ(slots, c.slots) << c.year << "/" << c.week << " region " << c.region;
    }
    // The format reaches the cell: colour background, font, alignments, effect; borders by layout.
    auto w = Week(2023, 2);
    CTextFormat f = w->GetTextFormat(0);
    f.backColor = RGB(1, 2, 3);
    f.nHAlign = 2;
    f.dwEffect = 0x41;
    w->SetTextFormat(0, f);
    w->SetBorderLayout(2);
    w->SetBorderPen(LOGPEN{PS_SOLID, {5, 0}, RGB(9, 9, 9)});
    w->SetHeaderWeekDays(1);
    w->BuildTable();
    const CTableCellObject* day = w->GetTableModel()->GetCell(1, 0);
    EXPECT_EQ(day->GetBackground()->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(day->GetHAlign(), 2);
    EXPECT_EQ(day->GetTextEffect(), 0x41u);
    EXPECT_EQ(day->GetBorderPen(3).lopnWidth.x, 5);
    EXPECT_EQ(w->GetTableModel()->GetCell(0, 0)->GetBorderPen(3).lopnStyle, (UINT)PS_NULL);
}

TEST(DrawWeek, RescaleSumsExactlyUnderASeededGenerator)
{
    auto run = [](unsigned seed) {
        CrtSrand(seed);
        auto w = Week(2023, 5, 1, CRect(0, 0, 700, 300));
        w->SetHeaderWeekDays(2);
        w->BuildTable();
        w->SetTrackRect(CRect(0, 0, 1003, 451));
        w->CommitTrackRect();
        std::vector<int> sizes;
        const CTableModel* m = w->GetTableModel();
        for (int c = 0; c < 7; ++c) {
            int v = 0;
            m->GetColumnWidth(c, &v);
            sizes.push_back(v);
        }
        for (int r = 0; r < 2; ++r) {
            int v = 0;
            m->GetRowHeight(r, &v);
            sizes.push_back(v);
        }
        EXPECT_EQ(m->GetTotalColumnWidth(), 1003);
        EXPECT_EQ(m->GetTotalRowHeight(), 451);
        EXPECT_EQ(w->GetPosition(), CRect(0, 0, 1003, 451));
        return sizes;
    };
    const std::vector<int> a = run(7), b = run(7);
    EXPECT_EQ(a, b);
    for (int c = 0; c < 7; ++c) EXPECT_TRUE(a[c] >= 143 && a[c] <= 145) << a[c];
    // The generator's first values after seed 1 are those of the C runtime the system was written for.
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), 41);
    EXPECT_EQ(CrtRand(), 18467);
    for (int i = 0; i < 1000; ++i) {
        const int v = CrtRand();
        ASSERT_TRUE(v >= 0 && v <= CRT_RAND_MAX);
    }
}

TEST(DrawWeek, XmlAndArchiveRoundTrips)
{
    auto w = Week(2031, 17, 3);
    w->SetHeaderWeekDays(4);
    w->SetOrientation(1);
    w->SetBorderLayout(3);
    w->SetBorderPen(LOGPEN{PS_DOT, {7, 0}, RGB(200, 10, 10)});
    w->SetRegionId(5);
    w->SetRegionName("Bayern");
    w->SetMoonPhasesDisplay(5);
    w->SetWeekHeaderAlign(1);
    CTextFormat f = w->GetTextFormat(2);
    f.font.lfItalic = 1;
    f.font.lfWeight = 700;
    f.backColor = 0xFF000000;
    f.textColor = RGB(0, 128, 255);
    CTextInfo::SetFaceName(f.font, "DejaVu Sans");
    w->SetTextFormat(2, f);
    auto same = [](const CDrawWeek& a, const CDrawWeek& b) {
        ASSERT_TRUE(a.GetWeekInfo() && b.GetWeekInfo());
        EXPECT_EQ(a.GetWeekInfo()->GetYear(), b.GetWeekInfo()->GetYear());
        EXPECT_EQ(a.GetWeekInfo()->GetWeek(), b.GetWeekInfo()->GetWeek());
        EXPECT_EQ(a.GetStartWeekDay(), b.GetStartWeekDay());
        EXPECT_EQ(a.GetHeaderWeekDays(), b.GetHeaderWeekDays());
        EXPECT_EQ(a.GetOrientation(), b.GetOrientation());
        EXPECT_EQ(a.GetBorderLayout(), b.GetBorderLayout());
        EXPECT_EQ(a.GetBorderPen().lopnStyle, b.GetBorderPen().lopnStyle);
        EXPECT_EQ(a.GetBorderPen().lopnColor, b.GetBorderPen().lopnColor);
        EXPECT_EQ(a.GetBorderPen().lopnWidth.x, b.GetBorderPen().lopnWidth.x);
        EXPECT_EQ(a.GetRegionId(), b.GetRegionId());
        EXPECT_EQ(a.GetRegionName(), b.GetRegionName());
        EXPECT_EQ(a.GetMoonPhasesDisplay(), b.GetMoonPhasesDisplay());
        EXPECT_EQ(a.GetWeekHeaderAlign(), b.GetWeekHeaderAlign());
        for (int i = 0; i < CDrawWeek::kTextFormatCount; ++i)
            EXPECT_TRUE(a.GetTextFormat(i) == b.GetTextFormat(i)) << i;
    };

    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(w->WriteXml(doc, nullptr));
    ASSERT_TRUE(e);
    CString type;
    XmlGetStringAttribute(e, "type", type);
    EXPECT_EQ(type, CString("weekobject"));
    XmlElementRef props = XmlFindChild(e, "properties");
    ASSERT_TRUE(props);
    EXPECT_EQ(XmlIntAttribute(props, "MoonPhasesDsiplay", -1), 5);
    XmlElementRef border = XmlFindChild(props, "border");
    EXPECT_EQ(XmlIntAttribute(border, "lopnColor", -1), (int)RGB(200, 10, 10));
    CDrawWeek fromXml;
    fromXml.ReadXml(e);
    same(*w, fromXml);
    // Pages make the object from its type.
    std::unique_ptr<CDrawObj> made(CreateDrawObjForType(type));
    ASSERT_NE(dynamic_cast<CDrawWeek*>(made.get()), nullptr);

    // A long face name is cut to 31 characters; a missing record stays missing until resources load.
    XmlElementRef formats = XmlFindChild(props, "textformats");
    XmlCollectionRef kids(XmlGetChildren(formats));
    XmlElementRef font = XmlFindChild(XmlElementRef(XmlGetItem(kids, 0)), "font");
    XmlSetAttribute(font, "lfFaceName", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij");
    XmlRemoveChild(e, XmlFindChild(e, "week"));
    CDrawWeek partial;
    partial.ReadXml(e);
    EXPECT_EQ(partial.GetWeekInfo(), nullptr);
    EXPECT_EQ(CTextInfo::GetFaceName(partial.GetTextFormat(0).font), CString("ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"));
    // A font that names no face keeps the face the format had.
    XmlElementRef second(XmlGetItem(kids, 1));
    XmlRemoveChild(second, XmlFindChild(second, "font"));
    XmlElementRef bare(XmlCreateElement(doc, 0, "font"));
    XmlSetAttribute(bare, "lfHeight", "-40");
    XmlAddChild(second, bare, -1);
    CDrawWeek keeps;
    keeps.ReadXml(e);
    EXPECT_EQ(CTextInfo::GetFaceName(keeps.GetTextFormat(1).font),
              CTextInfo::GetFaceName(CDrawWeek().GetTextFormat(1).font));
    EXPECT_EQ(keeps.GetTextFormat(1).font.lfHeight, -40);
    EXPECT_EQ(partial.Clone(), nullptr);
    EXPECT_TRUE(partial.LoadResources());
    ASSERT_NE(partial.GetWeekInfo(), nullptr);
    EXPECT_EQ(partial.GetWeekInfo()->GetWeek(), 1);
    EXPECT_EQ(partial.GetWeekInfo()->GetYear(), COleDateTime::GetCurrentTime().GetYear());

    const std::vector<BYTE> bytes = ArchiveBytes(*w, "4.0");
    CDrawWeek fromArchive;
    LoadFromBytes(fromArchive, bytes, "4.0");
    same(*w, fromArchive);
    EXPECT_EQ(fromArchive.GetTableModel()->GetRowCount(), 7); // built after loading

    std::unique_ptr<CDrawObj> clone(w->Clone());
    auto* c = dynamic_cast<CDrawWeek*>(clone.get());
    ASSERT_NE(c, nullptr);
    same(*w, *c);
    EXPECT_NE(c->GetWeekInfo(), w->GetWeekInfo());
}

TEST(DrawWeek, MoonIconAtItsFivePlaces)
{
    // A full moon shows the lit colour all over its disc.
    auto w = Week(2000, 4, 1); // Friday 21 January 2000 is a full moon
    ASSERT_TRUE(w->LoadResources());
    CTableCellObject* cell = nullptr;
    for (int i = 0; i < 7; ++i)
        if (Text(*w, 0, i) == "21") cell = w->GetTableModel()->GetCell(0, i);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->GetIcon(), &w->GetMoonIcon(2, false));
    ASSERT_TRUE(cell->GetIcon()->IsValid());
    cell->GetBackground()->SetColor(RGB(0, 0, 255));
    cell->SetText(""); // the day number would be drawn over the icon
    const COLORREF lit = RGB(250, 236, 170), blue = RGB(0, 0, 255);
    struct Case
    {
        int display;
        int x, y; // the icon's top-left corner in a 128 x 128 cell at (0, 0)
    } cases[] = {{1, 48, 48}, {2, 0, 0}, {3, 96, 0}, {4, 0, 96}, {5, 96, 96}};
    for (const Case& c : cases) {
        w->SetMoonPhasesDisplay(c.display);
        TestSurface s(128, 128);
        bool background = true;
        w->DrawCell(&s.dc, CRect(0, 0, 128, 128), cell, &background);
        EXPECT_EQ(s.At(c.x + 16, c.y + 16), lit) << c.display; // the middle of the 32 x 32 icon
        EXPECT_EQ(s.At(c.x, c.y), blue) << c.display;          // outside the disc: the background
        EXPECT_EQ(s.At((c.x + 64) % 128, (c.y + 64) % 128), blue) << c.display;
    }
    w->SetMoonPhasesDisplay(0);
    TestSurface s(128, 128);
    bool background = true;
    w->DrawCell(&s.dc, CRect(0, 0, 128, 128), cell, &background);
    EXPECT_EQ(s.CountOf(blue), 128 * 128);

    // A week shows the phases of its own seven days, whichever month they are in: Monday
    // 29 January 2024 onwards holds the last quarter of 2 February.
    auto late = Week(2024, 5, 1);
    ASSERT_TRUE(late->LoadResources());
    EXPECT_EQ(Text(*late, 0, 4), "2");
    EXPECT_EQ(late->GetTableModel()->GetCell(0, 4)->GetIcon(), &late->GetMoonIcon(3, false));

    // Turned horizontal weeks take the turned icons; vertical ones keep the upright icons.
    EXPECT_TRUE(w->SetAngle(900));
    EXPECT_TRUE(w->GetMoonIcon(2, true).IsValid());
    for (int i = 0; i < 7; ++i) {
        if (Text(*w, 0, i) != "21") continue;
        EXPECT_EQ(w->GetTableModel()->GetCell(0, i)->GetIcon(), &w->GetMoonIcon(2, true));
    }
    w->SetOrientation(1);
    w->BuildTable();
    for (int i = 0; i < 7; ++i) {
        if (Text(*w, i, 0) != "21") continue;
        EXPECT_EQ(w->GetTableModel()->GetCell(i, 0)->GetIcon(), &w->GetMoonIcon(2, false));
    }
}
