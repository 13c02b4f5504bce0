/*
 * Turns a year and a week number into a laid-out table of seven day cells. The date record fixes
 * the first day, and the layout steps on from it a day at a time, giving each cell a format, a day
 * number and perhaps a moon icon, with a line of week-day names if wanted. Reading an archive or
 * XML, loading resources and committing an angle finish with BuildTable, which must come after the
 * icons are ready. Setting a new date record only stores it, so the cells follow at the next
 * BuildTable.
 */
#include "tables/calendar/DrawWeek.h"

#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "resources/Mat.h"
#include "platform/base/CivilDate.h"
#include "platform/mfc/Archive.h"
#include "res/resource.h"
#include "tables/calendar/WeekInfo.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"

#include <string>

// CDrawCalendar declares no runtime class of its own, so the chain goes straight to CDrawTable.
IMPLEMENT_SERIAL(CDrawWeek, CDrawTable, 0)

namespace {

std::string Num(long long n) { return std::to_string(n); }

// The string of the week-day name in the header form (1 to 4), day 0 Sunday.
UINT WeekDayString(int nForm, int nDay)
{
    static const UINT bases[5] = {0, IDS_WEEKDAY_LETTER_SUNDAY, IDS_WEEKDAY_TWO_SUNDAY, IDS_WEEKDAY_THREE_SUNDAY,
                                  IDS_WEEKDAY_SUNDAY};
    // A form outside 1 to 4 falls back to form 4. Adding the day needs each group of seven string
    // ids to be consecutive, starting with Sunday.
    return bases[nForm < 1 || nForm > 4 ? 4 : nForm] + UINT(nDay);
}


// One text colour for each slot, in slot order: normal, weekend, holiday, outside, header.
const COLORREF kTextColors[CDrawWeek::kTextFormatCount] = {0, RGB(255, 0, 0), RGB(255, 0, 0), RGB(192, 192, 192), 0};

} // namespace

CDrawWeek::CDrawWeek() : CDrawCalendar(kTextFormatCount, kTextColors) {}

CDrawWeek::CDrawWeek(const CRect& position) : CDrawCalendar(kTextFormatCount, kTextColors, position) {}

CDrawWeek::CDrawWeek(const CRect& position, const int& nRows, const int& nColumns)
    : CDrawCalendar(kTextFormatCount, kTextColors, position, nRows, nColumns)
{}

CDrawWeek::~CDrawWeek() { delete m_pInfo; }

CWeekInfo* CDrawWeek::DetachWeekInfo() { return TakeInfo(m_pInfo); }

void CDrawWeek::SetWeekInfo(CWeekInfo* pInfo) { ReplaceInfo(m_pInfo, pInfo); }

COleDateTime CDrawWeek::GetFirstShownDay() const
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    if (!m_pInfo) return invalid;
    const COleDateTime jan1(m_pInfo->GetYear(), 1, 1, 0, 0, 0);
    if (jan1.GetStatus() != COleDateTime::valid) return invalid;
    const int d = jan1.GetDayOfWeek();
    // GetDayOfWeek counts Sunday as 1 and m_nStartWeekDay counts it as 0, hence the + 1. For week
    // 1 of 2025 starting on Monday, 1 January is a Wednesday (d = 4), so days = 0 + (2 - 4) = -2,
    // which is 30 December 2024.
    long long days = 7LL * ((long long)m_pInfo->GetWeek() - 1) + (m_nStartWeekDay + 1 - d);
    // When 1 January falls before the start day in its week, the sum lands after it and must go
    // back a week. In 2023 it is a Sunday (d = 1): with a Monday start, 1 - 7 = -6 gives 26
    // December 2022.
    if (d < m_nStartWeekDay + 1) days -= 7;
    return jan1 + COleDateTimeSpan((double)days);
}

int CDrawWeek::GetWeekCount() const
{
    if (!m_pInfo) return -1;
    const int year = m_pInfo->GetYear();
    const COleDateTime jan1(year, 1, 1, 0, 0, 0);
    if (jan1.GetStatus() != COleDateTime::valid) return -1;
    const int d = jan1.GetDayOfWeek();
    // The days of the first week that lie before 1 January, 0 to 6. The second % 7 is needed
    // because C++ keeps the sign of a negative dividend: Sunday with a Monday start gives -1, then
    // 6.
    const int o = (((d - 1 - m_nStartWeekDay) % 7) + 7) % 7;
    const int days = IsLeapYear(year) ? 366 : 365;
    // Adding 6 rounds up to whole weeks. For 2012, a leap year starting on a Sunday, a Monday
    // start gives (366 + 6 + 6) / 7 = 54.
    return (days + o + 6) / 7;
}

void CDrawWeek::LoadMoonIcons()
{
    m_moonIcons.Load();
    RebuildRotatedIcons();
}

void CDrawWeek::BuildTable()
{
    CDrawTable::BuildTable();
    CTableModel* pModel = GetTableModel();
    if (!m_pInfo || !pModel) return;
    const COleDateTime first = GetFirstShownDay();
    if (first.GetStatus() != COleDateTime::valid) return;

    const bool vertical = m_nOrientation == 1;
    const bool header = m_nHeaderWeekDays != 0;
    int columns = vertical ? 1 : 7, rows = vertical ? 7 : 1;
    if (header) (vertical ? columns : rows) += 1;
    if (!ShapeModel(pModel, rows, columns)) return;
    const CRect pos = NormalizedRect(m_position);
    // Integer division drops the remainder: a width of 100 gives seven columns of 14, 98 in all.
    const int width = pos.Width() / columns, height = pos.Height() / rows;
    for (int c = 0; c < columns; ++c) pModel->SetColumnWidth(c, width);
    for (int r = 0; r < rows; ++r) pModel->SetRowHeight(r, height);

    // Where the days and the header lie: the header row (column) first or last.
    const int headerLine = !header ? -1 : m_nWeekHeaderAlign == 1 ? (vertical ? columns - 1 : rows - 1) : 0;
    const int dayLine = header && m_nWeekHeaderAlign != 1 ? 1 : 0;
    auto cellAt = [&](int line, int i) { return vertical ? pModel->GetCell(i, line) : pModel->GetCell(line, i); };

    const CHolidayRegion* region = FindRegion();
    const bool rotatedIcons = !vertical && m_nAngle != 0;

    for (int i = 0; i < 7; ++i) {
        CTableCellObject* cell = cellAt(dayLine, i);
        if (!cell) continue;
        const COleDateTime day = first + COleDateTimeSpan((double)i);
        // The year test marks days of a neighbouring year as outside, such as 30 and 31 December
        // 2024 in week 1 of 2025.
        ApplyCellFormat(cell, m_formats[DaySlot(day, day.GetYear() != m_pInfo->GetYear(), region)], BorderPenFor(2));
        cell->SetText(CString(Num(day.GetDay())));
        const int phase = m_pInfo->GetMoonPhase(day);
        cell->SetIcon(phase >= 0 && phase < 4 ? &m_moonIcons.Get(phase, rotatedIcons) : nullptr);
    }
    if (headerLine >= 0)
        for (int i = 0; i < 7; ++i) {
            CTableCellObject* cell = cellAt(headerLine, i);
            if (!cell) continue;
            ApplyCellFormat(cell, m_formats[kHeader], BorderPenFor(1));
            cell->SetIcon(nullptr);
            // The names wrap round with the start day: from Monday (1), the last cell is (6 + 1) %
            // 7 = 0, Sunday.
            cell->SetText(CString(MAKEINTRESOURCE(WeekDayString(m_nHeaderWeekDays, (i + m_nStartWeekDay) % 7))));
        }
}

void CDrawWeek::Serialize(CArchive& ar)
{
    // Calls CDrawObj directly, passing over the table's own level; the cells are laid out again by
    // BuildTable after loading. Both branches must keep the same order of record, settings and
    // frame.
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        StoreInfo(ar, m_pInfo);
        StoreSettings(ar, false);
        SerializeFrame(ar);
        return;
    }
    // LoadInfo returns without calling its setter when the flag is 0, so the old record has to go
    // first.
    SetWeekInfo(nullptr);
    LoadInfo<CWeekInfo>(ar, [this](CWeekInfo* p) { SetWeekInfo(p); });
    LoadSettings(ar);
    SerializeFrame(ar);
    RebuildRotatedIcons();
    BuildTable();
}

CDrawObj* CDrawWeek::Clone()
{
    // Callers must expect null from a week without a record. Otherwise the clone gets its own copy
    // of the record, because each destructor deletes the one it holds.
    if (!m_pInfo) return nullptr;
    auto* p = new CDrawWeek;
    p->SetPosition(m_position);
    p->SetAngle(m_nAngle);
    if (CMat* mat = const_cast<CDrawWeek*>(this)->GetFrame()) p->SetMat(static_cast<CMat*>(mat->Clone()));
    p->SetBackground(GetBackground() ? GetBackground()->Clone() : nullptr);
    p->SetWeekInfo(m_pInfo->Clone());
    CopySettingsTo(*p);
    return p;
}

IXMLElement* CDrawWeek::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = WriteObjectXml(pDoc, pArchive, "weekobject", m_pInfo);
    if (!obj) return nullptr;
    if (XmlElementRef props = WriteProperties(pDoc)) {
        WriteFrameXml(pDoc, obj, props);
        XmlAddChild(obj, props, -1);
    }
    return obj;
}

void CDrawWeek::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    // Unlike the archive path, XML without a "week" child leaves the present record in place.
    ReadInfoXml<CWeekInfo>(pElement, "week", [this](CWeekInfo* p) { SetWeekInfo(p); });
    if (XmlElementRef props = ReadProperties(pElement, true)) ReadFrameXml(props);
    RebuildRotatedIcons();
    BuildTable();
}

bool CDrawWeek::LoadResources()
{
    if (!CDrawTable::LoadResources()) return false;
    if (!m_pInfo) SetWeekInfo(new CWeekInfo);
    if (!m_moonIcons.IsLoaded()) LoadMoonIcons();
    BuildTable();
    return true;
}

void CDrawWeek::CommitAngle()
{
    if (m_nTrackAngle == m_nAngle) return;
    CDrawTable::CommitAngle();
    // Follows the base call because the icons are turned by m_nAngle; BuildTable then picks turned
    // or upright icons by that same angle.
    RebuildRotatedIcons();
    BuildTable();
}
