// The month calendar: its grid from the settings, holidays, moon icons after every way of
// reading, the XML and archive forms, and settings from files out of range.
#include "../drawing/DrawTestSupport.h"
#include "drawing/DrawObjTypes.h"
#include "platform/mfc/OleDateTime.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CDrawMonth> Month(int year, int month, int startDay = 1, CRect pos = CRect(0, 0, 700, 500))
{
    auto m = std::make_unique<CDrawMonth>(pos, 1, 1);
    auto* info = new CMonthInfo;
    info->SetDate(COleDateTime(year, month, 15, 0, 0, 0));
    m->SetMonthInfo(info);
    m->SetStartWeekDay(startDay);
    return m;
}

std::string Text(const CDrawMonth& m, int r, int c)
{
    const CTableCellObject* cell = m.GetTableModel()->GetCell(r, c);
    return cell ? cell->GetText().str() : "?";
}

int Rows(const CDrawMonth& m) { return m.GetTableModel()->GetRowCount(); }
int Columns(const CDrawMonth& m) { return m.GetTableModel()->GetColumnCount(); }

} // namespace

TEST(DrawMonth, GridsFromTheSettings)
{
    struct Case
    {
        int year, month, start, weekSize;
        int rows, columns;
        std::string first, last;
    } cases[] = {
        {2009, 2, 1, 0, 5, 7, "26", "1"},   // February 2009 begins on a Sunday
        {2009, 2, 0, 0, 4, 7, "1", "28"},   // no leading days, never a whole week of them
        {2009, 2, 3, 0, 5, 7, "28", "3"},   // from Wednesday 28 January
        {2009, 1, 1, 2, 2, 31, "29", "28"}, // as many days per line as the month has
        {2009, 1, 1, 1, 3, 14, "29", "8"},
    };
    for (const Case& c : cases) {
        auto m = Month(c.year, c.month, c.start);
        m->SetWeekSize(c.weekSize);
        m->BuildTable();
        ASSERT_EQ(Rows(*m), c.rows) << c.month << "/" << c.start;
        ASSERT_EQ(Columns(*m), c.columns);
        EXPECT_EQ(Text(*m, 0, 0), c.first);
        EXPECT_EQ(Text(*m, c.rows - 1, c.columns - 1), c.last);
        int w = 0;
        m->GetColumnWidth(0, &w);
        EXPECT_EQ(w, 700 / c.columns);
    }
    // Week-day letters from the first week day.
    auto m = Month(2009, 2, 3);
    m->SetHeaderWeekDays(1);
    m->BuildTable();
    std::string header;
    for (int c = 0; c < 7; ++c) header += Text(*m, 0, c);
    EXPECT_EQ(header, "MDFSSMD");
    // After the days, the header takes the last line; without names no line is kept.
    m->SetWeekHeaderAlign(1);
    m->BuildTable();
    EXPECT_EQ(Text(*m, Rows(*m) - 1, 0), "M");
    m->SetHeaderWeekDays(0);
    m->BuildTable();
    EXPECT_EQ(Rows(*m), 5);
    EXPECT_EQ(Text(*m, 4, 6), "3");
}

// A border of two units is under a pixel at 20 %; it still shows on every line between the cells,
// wherever the cell edges fall: in the editing view's mapping and scaled as exports draw a page.
TEST(DrawMonth, ThinBordersShowOnEveryInnerLineAtTwentyPercent)
{
    const COLORREF kBorder = RGB(0, 0, 160);
    // March 2027 begins on a Monday: five weeks; May 2027 on a Saturday: six.
    for (const int month : {3, 5}) {
        SCOPED_TRACE(month);
        auto m = Month(2027, month, 1, CRect(0, 0, 1400, 1200));
        m->SetBorderLayout(2);
        m->SetBorderPen(LOGPEN{PS_SOLID, {2, 0}, kBorder});
        m->BuildTable();
        const int rows = Rows(*m);
        ASSERT_EQ(rows, month == 3 ? 5 : 6);
        const int rowHeight = 1200 / rows;
        for (const bool scaled : {false, true}) {
            SCOPED_TRACE(scaled ? "scaled" : "view");
            TestSurface s(300, 260);
            if (scaled) {
                m->DrawScaled(&s.dc, 0.2f, 0.2f);
            } else {
                s.dc.SetMapMode(MM_ISOTROPIC);
                s.dc.SetWindowExt(100, 100);
                s.dc.SetViewportExt(20, 20);
                m->DrawContent(&s.dc, CRect(0, 0, 1400, 1200), 0);
            }
            // A border pixel within a pixel of the line, at the middle of each cell along it.
            auto shows = [&](int x, int y, bool upright) {
                for (int d = -1; d <= 1; ++d)
                    if (s.At(upright ? x + d : x, upright ? y : y + d) == kBorder) return true;
                return false;
            };
            for (int k = 1; k < 7; ++k)
                for (int r = 0; r < rows; ++r)
                    EXPECT_TRUE(shows(k * 200 / 5, (r * rowHeight + rowHeight / 2) / 5, true))
                        << "upright line " << k << " in row " << r;
            for (int r = 1; r < rows; ++r)
                for (int k = 0; k < 7; ++k)
                    EXPECT_TRUE(shows((k * 200 + 100) / 5, r * rowHeight / 5, false))
                        << "level line " << r << " in column " << k;
        }
    }
}

TEST(DrawMonth, VerticalWithHeaders)
{
    auto m = Month(2004, 3);
    m->SetOrientation(1);
    m->SetHeaderMonth(2);
    m->SetHeaderWeekDays(3);
    m->BuildTable();
    ASSERT_EQ(Rows(*m), 8);
    ASSERT_EQ(Columns(*m), 6);
    const CTableCellObject* header = m->GetTableModel()->GetCell(0, 0);
    EXPECT_EQ(header->GetText(), CString("März - 2004"));
    EXPECT_EQ(header->GetColumnSpan(), 6);
    EXPECT_TRUE(header->GetNoWrap());
    EXPECT_EQ(Text(*m, 1, 0), "Mon");
    EXPECT_EQ(Text(*m, 7, 0), "Son");
    EXPECT_EQ(Text(*m, 1, 1), "1"); // Monday 1 March runs downward
    EXPECT_EQ(Text(*m, 7, 1), "7");
    EXPECT_EQ(Text(*m, 1, 2), "8");
}

TEST(DrawMonth, HolidaySlots)
{
    CHolidayManager manager;
    manager.SetFiles(ORVIK_SOURCE_DIR "/data/holiday.dat", "");
    ASSERT_TRUE(manager.Load());
    auto slotOf = [](const CDrawMonth& m, int r, int c) {
        return int(GetRValue(m.GetTableModel()->GetCell(r, c)->GetFillColor()));
    };
    auto mark = [](CDrawMonth& m) {
        for (int i = 0; i < CDrawMonth::kTextFormatCount; ++i) {
            CTextFormat f = m.GetTextFormat(i);
            f.textColor = RGB(i, 0, 0);
            m.SetTextFormat(i, f);
        }
    };
    // Saturday 6 January 2024 in Bayern: a holiday on a weekend day takes the holiday slot.
    auto jan = Month(2024, 1);
    jan->SetRegionId(3);
    mark(*jan);
    jan->BuildTable();
    EXPECT_EQ(Text(*jan, 0, 5), "6");
    EXPECT_EQ(slotOf(*jan, 0, 5), 2);
    EXPECT_EQ(slotOf(*jan, 0, 6), 1);
    EXPECT_EQ(slotOf(*jan, 0, 1), 0);
    // 26 December 2022 shown in January 2023 is a day of the month before.
    auto prev = Month(2023, 1);
    prev->SetRegionId(1);
    mark(*prev);
    prev->BuildTable();
    EXPECT_EQ(Text(*prev, 0, 0), "26");
    EXPECT_EQ(slotOf(*prev, 0, 0), 3);
    EXPECT_EQ(slotOf(*prev, 0, 6), 2); // Neujahr, a Sunday
}

TEST(DrawMonth, MoonIconsAfterEveryWayOfReading)
{
    auto m = Month(2000, 1);
    m->SetMoonPhasesDisplay(5);
    ASSERT_TRUE(m->LoadResources());
    ASSERT_TRUE(m->GetMoonIcon(2, false).IsValid());

    std::unique_ptr<CDrawObj> clone(m->Clone());
    auto* c = dynamic_cast<CDrawMonth*>(clone.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->GetMoonIcon(2, false).IsValid());

    CDrawMonth fromArchive;
    LoadFromBytes(fromArchive, ArchiveBytes(*m, "4.0"), "4.0");
    EXPECT_TRUE(fromArchive.GetMoonIcon(2, false).IsValid());
    EXPECT_EQ(fromArchive.GetMoonPhasesDisplay(), 5);

    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(m->WriteXml(doc, nullptr));
    CString type;
    XmlGetStringAttribute(e, "type", type);
    EXPECT_EQ(type, CString("monthobject"));
    std::unique_ptr<CDrawObj> read(CreateDrawObjForType(type));
    auto* x = dynamic_cast<CDrawMonth*>(read.get());
    ASSERT_NE(x, nullptr);
    x->ReadXml(e);
    EXPECT_TRUE(x->GetMoonIcon(2, false).IsValid());
    // A full-moon day (21 January 2000) carries its icon after reading.
    bool found = false;
    for (int r = 0; r < Rows(*x); ++r)
        for (int col = 0; col < Columns(*x); ++col)
            if (Text(*x, r, col) == "21")
                found = x->GetTableModel()->GetCell(r, col)->GetIcon() == &x->GetMoonIcon(2, false);
    EXPECT_TRUE(found);
}

TEST(DrawMonth, ArchiveAndXmlRoundTrips)
{
    auto m = Month(2010, 7, 0);
    m->SetHeaderMonth(2);
    m->SetHeaderWeekDays(4);
    m->SetOrientation(1);
    m->SetWeekSize(1);
    m->SetWeekHeaderAlign(1);
    m->SetBorderLayout(7);
    LOGPEN pen{PS_DASH, {3, 4}, RGB(1, 2, 3)};
    m->SetBorderPen(pen);
    m->SetRegionId(12);
    m->SetRegionName(CString(std::string(300, 'x')));
    m->SetMoonPhasesDisplay(3);
    CTextFormat f = m->GetTextFormat(4);
    f.dwEffect = 0x41;
    f.nHAlign = 2;
    m->SetTextFormat(4, f);
    auto same = [&](const CDrawMonth& o, bool xml) {
        EXPECT_EQ(o.GetStartWeekDay(), 0);
        EXPECT_EQ(o.GetHeaderMonth(), 2);
        EXPECT_EQ(o.GetHeaderWeekDays(), 4);
        EXPECT_EQ(o.GetOrientation(), 1);
        EXPECT_EQ(o.GetWeekSize(), 1);
        EXPECT_EQ(o.GetWeekHeaderAlign(), 1);
        EXPECT_EQ(o.GetBorderLayout(), 7);
        EXPECT_EQ(o.GetBorderPen().lopnStyle, UINT(PS_DASH));
        EXPECT_EQ(o.GetBorderPen().lopnColor, RGB(1, 2, 3));
        EXPECT_EQ(o.GetBorderPen().lopnWidth.x, 3);
        if (!xml) {
            EXPECT_EQ(o.GetBorderPen().lopnWidth.y, 4);
        }
        EXPECT_EQ(o.GetRegionId(), 12);
        EXPECT_EQ(o.GetRegionName().GetLength(), 300);
        EXPECT_EQ(o.GetMoonPhasesDisplay(), 3);
        for (int i = 0; i < CDrawMonth::kTextFormatCount; ++i)
            EXPECT_TRUE(o.GetTextFormat(i) == m->GetTextFormat(i)) << i;
        ASSERT_NE(o.GetMonthInfo(), nullptr);
        EXPECT_EQ(o.GetMonthInfo()->GetMonth(), 7);
    };
    const std::vector<BYTE> bytes = ArchiveBytes(*m, "4.0");
    CDrawMonth a;
    LoadFromBytes(a, bytes, "4.0");
    same(a, false);
    // The region name: prefix 0xFF and a 16-bit length of 300.
    const std::string text(bytes.begin(), bytes.end());
    const size_t at = text.find(std::string(300, 'x'));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(BYTE(text[at - 3]), 0xFF);
    EXPECT_EQ(BYTE(text[at - 2]), 300 & 0xFF);
    EXPECT_EQ(BYTE(text[at - 1]), 300 >> 8);

    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(m->WriteXml(doc, nullptr));
    CDrawMonth x;
    x.ReadXml(e);
    same(x, true);

    // Without a date record: the flag byte 0 and at once the 480 bytes of formats.
    CDrawMonth bare(CRect(0, 0, 10, 10), 1, 1);
    CDrawObj base(bare.GetPosition());
    const size_t baseSize = ArchiveBytes(base, "4.0").size();
    const std::vector<BYTE> b = ArchiveBytes(bare, "4.0");
    ASSERT_GT(b.size(), baseSize + 1 + 480);
    EXPECT_EQ(b[baseSize], 0);
    const CTextFormat first = bare.GetTextFormat(0);
    EXPECT_EQ(std::memcmp(&b[baseSize + 1], &first, 80), 0);
    CDrawMonth none;
    LoadFromBytes(none, b, "4.0");
    EXPECT_EQ(none.GetMonthInfo(), nullptr);
    EXPECT_EQ(Rows(none), 0);
}

TEST(DrawMonth, DamagedPositionsBuildNoGridFromThem)
{
    // Coordinates at the ends of the int range: the archive is refused, XML keeps the position
    // the month has; neither lays out cells over a width beyond an int.
    auto m = Month(2009, 2);
    for (size_t at : {0, 8}) {
        std::vector<BYTE> bytes = ArchiveBytes(*m, "4.0");
        const int far = at == 0 ? INT_MIN : INT_MAX;
        std::memcpy(&bytes[at], &far, 4);
        CDrawMonth back;
        EXPECT_TRUE(RefusedFromBytes(back, bytes, "4.0")) << at;
    }
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(m->WriteXml(doc, nullptr));
    XmlElementRef pos = XmlFindChild(e, "position");
    XmlSetAttribute(pos, "left", "-2147483648");
    XmlSetAttribute(pos, "bottom", "2147483647");
    CDrawMonth x(CRect(0, 0, 700, 500), 1, 1);
    x.ReadXml(e);
    EXPECT_EQ(x.GetPosition(), CRect(0, 0, 700, 500));
    EXPECT_EQ(Rows(x), 5);
}

TEST(DrawMonth, OutsideValuesFallBackAndLongFaceNamesAreCut)
{
    auto m = Month(2009, 2);
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(m->WriteXml(doc, nullptr));
    XmlElementRef props = XmlFindChild(e, "properties");
    XmlSetAttribute(props, "StartWeekDay", "99");
    XmlSetAttribute(props, "HeaderWeekDays", "-4");
    XmlSetAttribute(props, "WeekSize", "7");
    XmlElementRef formats = XmlFindChild(props, "textformats");
    XmlCollectionRef kids(XmlGetChildren(formats));
    XmlElementRef tf(XmlGetItem(kids, 0));
    XmlElementRef font = XmlFindChild(tf, "font");
    // 30 ASCII bytes, then a two-byte character across the 31-byte limit.
    XmlSetAttribute(font, "lfFaceName", CString(std::string(30, 'a') + "\xC3\xA4" + "bbbb"));
    CDrawMonth x;
    x.ReadXml(e);
    EXPECT_EQ(x.GetStartWeekDay(), 1);
    EXPECT_EQ(x.GetHeaderWeekDays(), 0);
    EXPECT_EQ(x.GetWeekSize(), 0);
    EXPECT_EQ(Rows(x), 5);
    const CTextFormat f = x.GetTextFormat(0);
    EXPECT_EQ(std::string(f.font.lfFaceName), std::string(30, 'a'));
    // The field goes into archives with zeros after the name.
    const std::vector<BYTE> bytes = ArchiveBytes(x, "4.0");
    const std::string text(bytes.begin(), bytes.end());
    const size_t at = text.find(std::string(30, 'a'));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at + 30, 2), std::string(2, '\0'));

    // A date record that is not valid builds no grid.
    CDrawMonth bad(CRect(0, 0, 100, 100), 1, 1);
    auto* info = new CMonthInfo;
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    info->SetDate(invalid);
    bad.SetMonthInfo(info);
    bad.BuildTable();
    EXPECT_EQ(Rows(bad), 1);
    EXPECT_EQ(Columns(bad), 1);
}
