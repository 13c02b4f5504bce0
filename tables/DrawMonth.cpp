/*
 * Lays out one month as a table: optional month and week-day headers, then a run of days that
 * starts on the chosen week day and may begin in the previous month. BuildTable derives the cells
 * from the month info and the settings, so the loading, copying and angle-changing methods finish
 * by calling it. The moon icons have to be loaded before that, because cells receive them by
 * address from m_moonIcons.
 */
#include "tables/DrawMonth.h"

#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/OleDateTime.h"
#include "res/resource.h"
#include "resources/Mat.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <algorithm>
#include <string>

IMPLEMENT_SERIAL(CDrawMonth, CDrawTable, 0)

namespace {

std::string Num(long long n) { return std::to_string(n); }

// The week-day name in the header form (1 to 4), day 0 Sunday.
CString WeekDayName(int nForm, int nDay)
{
    // Entry 0 is a filler, as the clamp keeps the form within 1 to 4. The day wraps in both
    // directions, so 7 gives Sunday again and callers can simply add a column to the start day.
    static const UINT bases[5] = {0, IDS_WEEKDAY_LETTER_SUNDAY, IDS_WEEKDAY_LETTER_SUNDAY + 7,
                                  IDS_WEEKDAY_LETTER_SUNDAY + 14, IDS_WEEKDAY_SUNDAY};
    return CString(MAKEINTRESOURCE(bases[std::clamp(nForm, 1, 4)] + UINT(((nDay % 7) + 7) % 7)));
}

const COLORREF kTextColors[CDrawMonth::kTextFormatCount] = {0, RGB(255, 0, 0), RGB(255, 0, 0), RGB(192, 192, 192),
                                                            0, 0};
} // namespace

CDrawMonth::CDrawMonth() : CDrawCalendar(kTextFormatCount, kTextColors) {}

CDrawMonth::CDrawMonth(const CRect& position, const int& nRows, const int& nColumns)
    : CDrawCalendar(kTextFormatCount, kTextColors, position, nRows, nColumns)
{}

// The object owns its month info, so an info passed to SetMonthInfo must not be deleted by the
// caller.
CDrawMonth::~CDrawMonth() { delete m_pInfo; }

// A value out of range falls back to its default, not to the nearest limit: a start day of 9
// becomes 1 (Monday), not 6. BuildTable relies on these ranges for its name lookup and its row and
// column counts.
void CDrawMonth::Sanitize()
{
    auto keep = [](int& v, int lo, int hi, int def) {
        if (v < lo || v > hi) v = def;
    };
    keep(m_nStartWeekDay, 0, 6, 1);
    keep(m_nHeaderWeekDays, 0, 4, 0);
    keep(m_nHeaderMonth, 0, 2, 0);
    keep(m_nOrientation, 0, 1, 0);
    keep(m_nMoonPhases, 0, 5, 0);
    keep(m_nWeekSize, 0, 2, 0);
    keep(m_nWeekHeaderAlign, 0, 1, 0);
    // A face name read from a file may fill the whole array, so the last character is forced to
    // end the string.
    for (CTextFormat& f : m_formats) f.font.lfFaceName[LF_FACESIZE - 1] = '\0';
}

CMonthInfo* CDrawMonth::DetachMonthInfo() { return TakeInfo(m_pInfo); }

void CDrawMonth::SetMonthInfo(CMonthInfo* pInfo) { ReplaceInfo(m_pInfo, pInfo); }

void CDrawMonth::EnsureMoonIcons()
{
    // Rotated copies are made here just once, with the first load. Code that changes the angle
    // later has to call PrepareRotatedMoons itself.
    if (m_moonIcons.IsLoaded()) return;
    m_moonIcons.Load();
    PrepareRotatedMoons();
}

void CDrawMonth::BuildTable()
{
    CDrawTable::BuildTable();
    CTableModel* pModel = GetTableModel();
    if (!m_pInfo || !pModel) return;
    const COleDateTime date = m_pInfo->GetDate();
    if (date.GetStatus() != COleDateTime::valid) return;
    const int month = date.GetMonth(), year = date.GetYear();
    const COleDateTime first(year, month, 1, 0, 0, 0);
    const COleDateTime next =
        month == 12 ? COleDateTime(year + 1, 1, 1, 0, 0, 0) : COleDateTime(year, month + 1, 1, 0, 0, 0);
    // After December 9999 the next month lies outside the range of COleDateTime, so that month
    // gets no day table.
    if (first.GetStatus() != COleDateTime::valid || next.GetStatus() != COleDateTime::valid) return;
    Sanitize();

    const CRect rect = NormalizedRect(m_position);
    // GetDayOfWeek counts from 1 for Sunday, the setting from 0. The offset ends up between -6 and
    // 0: with a Monday start (1), a first on Wednesday (4) gives 2 - 4 = -2, and a first on Sunday
    // gives 2 - 1 = 1, less 7 = -6.
    int offset = m_nStartWeekDay + 1 - first.GetDayOfWeek();
    if (m_nStartWeekDay + 1 > first.GetDayOfWeek()) offset -= 7;
    const COleDateTime start = first + COleDateTimeSpan(double(offset));
    const int lastDay = (next - COleDateTimeSpan(1.0)).GetDay();
    const int perLine = m_nWeekSize == 1 ? 14 : m_nWeekSize == 2 ? lastDay : 7;
    // The leading days of the previous month count too: 31 days with offset -2 make 33 cells,
    // which at 7 per line need 4 full lines and a fifth for the remaining 5.
    const int total = lastDay - offset;
    const int lines = total / perLine + (total % perLine ? 1 : 0);
    const bool vertical = m_nOrientation == 1;
    int rows = vertical ? perLine : lines, columns = vertical ? lines : perLine;
    if (m_nHeaderMonth != 0) ++rows;
    // The week-day names run along a line of days, so they cost a column when the lines are
    // vertical. The month header costs a row in both orientations.
    if (m_nHeaderWeekDays != 0) ++(vertical ? columns : rows);

    if (!ShapeModel(pModel, rows, columns)) return;
    // Integer division drops the rest: 500 units over 7 columns give 71 each and leave 3 unused.
    const int cellWidth = rect.Width() / columns, cellHeight = rect.Height() / rows;
    for (int c = 0; c < columns; ++c) pModel->SetColumnWidth(c, cellWidth);

    // The next pair marks the first cell free for days; the reserved pair holds back a last row or
    // column for a week header placed after them.
    int nextRow = 0, nextColumn = 0, reservedRows = 0, reservedColumns = 0;
    const CString monthName(MAKEINTRESOURCE(IDS_MONTH_JANUARY + UINT(month - 1)));

    if (m_nHeaderMonth == 1 || m_nHeaderMonth == 2) {
        if (CTableCellObject* cell = pModel->GetCell(0, 0)) {
            cell->SetColumnSpan(columns);
            ApplyCellFormat(cell, m_formats[kMonthHeader], BorderPenFor(4));
            cell->SetNoWrap(true);
            CString text = monthName;
            if (m_nHeaderMonth == 2) text.Format("%s - %d", monthName.GetString(), year);
            cell->SetText(text);
            cell->SetIcon(nullptr);
        }
        pModel->SetRowHeight(0, cellHeight);
        nextRow = 1;
    }
    // Names are counted from the given cell to the end of the line, so a 14-day line repeats them.
    // The vertical branch sets no row heights because the day loop below does.
    auto weekHeader = [&](int row, int column) {
        if (!vertical) {
            for (int c = column; c < columns; ++c)
                if (CTableCellObject* cell = pModel->GetCell(row, c)) {
                    ApplyCellFormat(cell, m_formats[kWeekHeader], BorderPenFor(1));
                    cell->SetIcon(nullptr);
                    cell->SetText(WeekDayName(m_nHeaderWeekDays, c - column + m_nStartWeekDay));
                }
            pModel->SetRowHeight(row, cellHeight);
        } else {
            for (int r = row; r < rows; ++r)
                if (CTableCellObject* cell = pModel->GetCell(r, column)) {
                    ApplyCellFormat(cell, m_formats[kWeekHeader], BorderPenFor(1));
                    cell->SetIcon(nullptr);
                    cell->SetText(WeekDayName(m_nHeaderWeekDays, r - row + m_nStartWeekDay));
                }
        }
    };
    if (m_nHeaderWeekDays != 0) {
        if (m_nWeekHeaderAlign == 0) {
            weekHeader(nextRow, nextColumn);
            (vertical ? nextColumn : nextRow) += 1;
        } else {
            (vertical ? reservedColumns : reservedRows) = 1;
        }
    }

    const CHolidayRegion* region = FindRegion();
    COleDateTime day = start;
    auto fillDay = [&](CTableCellObject* cell) {
        if (cell) {
            ApplyCellFormat(cell, m_formats[DaySlot(day, day.GetMonth() != month, region)], BorderPenFor(2));
            cell->SetText(CString(Num(day.GetDay())));
            // Phases 0 to 3 set an icon and 4 clears it; other values leave the cell's icon alone.
            // The rotated icon is used just for horizontal lines at a non-zero angle.
            const int phase = m_pInfo->GetMoonPhase(day);
            if (phase >= 0 && phase < 4)
                cell->SetIcon(&m_moonIcons.Get(phase, !vertical && m_nAngle != 0));
            else if (phase == 4)
                cell->SetIcon(nullptr);
        }
        // The date advances even when the cell is missing, so the following days keep their
        // places.
        day = day + COleDateTimeSpan(1.0);
    };
    if (!vertical) {
        for (; nextRow < rows - reservedRows; ++nextRow) {
            for (int c = nextColumn; c < columns; ++c) fillDay(pModel->GetCell(nextRow, c));
            pModel->SetRowHeight(nextRow, cellHeight);
        }
    } else {
        for (int r = nextRow; r < rows; ++r) pModel->SetRowHeight(r, cellHeight);
        for (; nextColumn < columns - reservedColumns; ++nextColumn)
            for (int r = nextRow; r < rows; ++r) fillDay(pModel->GetCell(r, nextColumn));
    }
    // Must follow the day loops: they leave nextRow or nextColumn on the reserved line, where this
    // header goes.
    if (m_nHeaderWeekDays != 0 && m_nWeekHeaderAlign == 1) weekHeader(nextRow, nextColumn);
}

void CDrawMonth::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CDrawObj::Serialize(ar);
        StoreInfo(ar, m_pInfo);
        StoreSettings(ar, true, HeaderMonthSetting(), WeekSizeSetting());
        SerializeFrame(ar);
        return;
    }
    // The old info is dropped first, then the parts are read in the order they were stored:
    // object, info, settings, frame. Changing one side alone breaks the format.
    SetMonthInfo(nullptr);
    CDrawObj::Serialize(ar);
    LoadInfo<CMonthInfo>(ar, [this](CMonthInfo* p) { SetMonthInfo(p); });
    LoadSettings(ar, HeaderMonthSetting(), WeekSizeSetting());
    SerializeFrame(ar);
    Sanitize();
    EnsureMoonIcons();
    // Icons loaded earlier are skipped by EnsureMoonIcons, so they are rotated again for the angle
    // now in force.
    PrepareRotatedMoons();
    BuildTable();
}

// Returns null without month info. Mat, background and info are cloned so that the copy has its
// own, and its cells are rebuilt from the copied settings.
CDrawObj* CDrawMonth::Clone()
{
    if (!m_pInfo) return nullptr;
    auto* p = new CDrawMonth;
    p->SetPosition(m_position);
    if (CMat* mat = GetFrame()) p->SetMat(static_cast<CMat*>(mat->Clone()));
    p->SetBackground(GetBackground() ? GetBackground()->Clone() : nullptr);
    p->SetMonthInfo(m_pInfo->Clone());
    CopySettingsTo(*p);
    p->m_nHeaderMonth = m_nHeaderMonth;
    p->m_nWeekSize = m_nWeekSize;
    p->EnsureMoonIcons();
    p->SetAngle(m_nAngle);
    p->BuildTable();
    return p;
}

IXMLElement* CDrawMonth::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = WriteObjectXml(pDoc, pArchive, "monthobject", m_pInfo);
    if (!obj) return nullptr;
    if (XmlElementRef props = WriteProperties(pDoc, HeaderMonthSetting(), WeekSizeSetting())) {
        WriteFrameXml(pDoc, obj, props);
        XmlAddChild(obj, props, -1);
    }
    return obj;
}

void CDrawMonth::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    {
        XmlCollectionRef kids(XmlGetChildren(pElement));
        // An element without children keeps the present month info and table; just the base
        // attributes have been read by then.
        if (XmlGetLength(kids) <= 0) return;
    }
    ReadInfoXml<CMonthInfo>(pElement, "month", [this](CMonthInfo* p) { SetMonthInfo(p); });
    if (XmlElementRef props = ReadProperties(pElement, false, HeaderMonthSetting(), WeekSizeSetting()))
        ReadFrameXml(props);
    Sanitize();
    EnsureMoonIcons();
    PrepareRotatedMoons();
    BuildTable();
}

// With no info yet, a default month is created and its table built. An object that already has one
// gets its icons and frame loaded, without a rebuild.
bool CDrawMonth::LoadResources()
{
    if (!m_pInfo) {
        if (!CDrawTable::LoadResources()) return false;
        SetMonthInfo(new CMonthInfo);
        EnsureMoonIcons();
        BuildTable();
        return true;
    }
    EnsureMoonIcons();
    LoadFrame();
    return true;
}

void CDrawMonth::CommitAngle()
{
    if (m_nTrackAngle == m_nAngle) return;
    // The base commits first, because the rotated icons and the choice of icon in BuildTable
    // depend on the angle.
    CDrawTable::CommitAngle();
    PrepareRotatedMoons();
    BuildTable();
}
