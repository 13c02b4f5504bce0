// The stored forms of a month and a week calendar, pinned to the byte: their XML text and their
// archive (the file and clipboard form), of the object and of its clone. A change to these forms
// must change the pinned sizes and hashes on purpose.
#include "../drawing/DrawTestSupport.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/OleDateTime.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/calendar/WeekInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Pin(const std::string& bytes)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
    char text[48];
    std::snprintf(text, sizeof text, "%zu:%016llx", bytes.size(), (unsigned long long)h);
    return text;
}

std::string XmlText(CDrawObj& obj)
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(obj.WriteXml(doc, nullptr));
    XmlAddChild(root, e, -1);
    std::string out;
    doc->Save(out);
    return out;
}

template <class T> std::string Archive(T& obj)
{
    const std::vector<BYTE> bytes = ArchiveBytes(obj, "4.0");
    return std::string(bytes.begin(), bytes.end());
}

// A face name with leftovers after its terminator: the month clears them, the week keeps them.
CTextFormat WithLeftovers(CTextFormat f)
{
    std::memset(f.font.lfFaceName, 'q', LF_FACESIZE);
    std::memcpy(f.font.lfFaceName, "Arial", 6);
    f.dwEffect = 0x41;
    f.nHAlign = 2;
    f.backColor = RGB(9, 8, 7);
    return f;
}

struct Forms
{
    std::string xml, archive, cloneXml, cloneArchive;
};

template <class T> Forms FormsOf(T& obj)
{
    std::unique_ptr<CDrawObj> clone(obj.Clone());
    auto* c = dynamic_cast<T*>(clone.get());
    if (!c) return {};
    return {Pin(XmlText(obj)), Pin(Archive(obj)), Pin(XmlText(*c)), Pin(Archive(*c))};
}

} // namespace

TEST(CalendarStoredForms, MonthAndWeekStayByteForByte)
{
    CDrawMonth month(CRect(10, 20, 710, 520), 1, 1);
    auto* mi = new CMonthInfo;
    mi->SetDate(COleDateTime(2030, 2, 15, 0, 0, 0));
    month.SetMonthInfo(mi);
    month.SetStartWeekDay(0);
    month.SetHeaderMonth(2);
    month.SetHeaderWeekDays(3);
    month.SetWeekSize(1);
    month.SetWeekHeaderAlign(1);
    month.SetBorderLayout(5);
    month.SetBorderPen(LOGPEN{PS_DASH, {3, 4}, RGB(1, 2, 3)});
    month.SetRegionId(12);
    month.SetRegionName("Sachsen");
    month.SetMoonPhasesDisplay(3);
    month.SetTextFormat(4, WithLeftovers(month.GetTextFormat(4)));
    month.SetAngle(90);

    CDrawWeek week(CRect(5, 5, 705, 205), 1, 1);
    auto* wi = new CWeekInfo;
    wi->SetYear(2031);
    wi->SetWeek(17);
    wi->CalculateMoonPhases();
    week.SetWeekInfo(wi);
    week.SetStartWeekDay(3);
    week.SetHeaderWeekDays(2);
    week.SetOrientation(1);
    week.SetBorderLayout(3);
    week.SetBorderPen(LOGPEN{PS_DOT, {7, 1}, RGB(200, 10, 10)});
    week.SetRegionId(5);
    week.SetRegionName("Bayern");
    week.SetMoonPhasesDisplay(5);
    week.SetWeekHeaderAlign(1);
    week.SetTextFormat(2, WithLeftovers(week.GetTextFormat(2)));
    week.SetAngle(90);

    const Forms m = FormsOf(month), w = FormsOf(week);
    EXPECT_EQ(m.xml, "2845:59b2f849e5f8bc46");
    EXPECT_EQ(m.archive, "617:f566166dc04f7d93");
    EXPECT_EQ(w.xml, "2438:dea1eb2e4306d15e");
    EXPECT_EQ(w.archive, "524:af9636519bfbed51");
    // A clone stores as its original does.
    EXPECT_EQ(m.cloneXml, m.xml);
    EXPECT_EQ(m.cloneArchive, m.archive);
    EXPECT_EQ(w.cloneXml, w.xml);
    EXPECT_EQ(w.cloneArchive, w.archive);
}
