#include "tables/DrawMonth.h"

#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/OleDateTime.h"
#include "res/resource.h"
#include "resources/Mat.h"
#include "tables/calendar/CalendarXml.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CDrawMonth, CDrawTable, 0)

namespace {

std::string Num(long long n) { return std::to_string(n); }

LOGPEN NullPen()
{
    LOGPEN pen;
    std::memset(&pen, 0, sizeof pen);
    pen.lopnStyle = PS_NULL;
    return pen;
}

// The week-day name in the header form (1 to 4), day 0 Sunday.
CString WeekDayName(int nForm, int nDay)
{
    static const UINT bases[5] = {0, IDS_WEEKDAY_LETTER_SUNDAY, IDS_WEEKDAY_LETTER_SUNDAY + 7,
                                  IDS_WEEKDAY_LETTER_SUNDAY + 14, IDS_WEEKDAY_SUNDAY};
    return CString(MAKEINTRESOURCE(bases[std::clamp(nForm, 1, 4)] + UINT(((nDay % 7) + 7) % 7)));
}

} // namespace

CDrawMonth::CDrawMonth() { SetDefaults(); }

CDrawMonth::CDrawMonth(const CRect& position, const int& nRows, const int& nColumns)
    : CDrawTable(position, nRows, nColumns)
{
    SetDefaults();
}

CDrawMonth::~CDrawMonth() { delete m_pInfo; }

void CDrawMonth::SetDefaults()
{
    static const COLORREF colors[kTextFormatCount] = {0, RGB(255, 0, 0), RGB(255, 0, 0), RGB(192, 192, 192), 0, 0};
    for (int i = 0; i < kTextFormatCount; ++i) m_formats[i] = CDrawWeek::DefaultTextFormat(colors[i]);
    m_borderPen = NullPen();
}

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
    for (CTextFormat& f : m_formats) f.font.lfFaceName[LF_FACESIZE - 1] = '\0';
}

CMonthInfo* CDrawMonth::DetachMonthInfo()
{
    CMonthInfo* p = m_pInfo;
    m_pInfo = nullptr;
    return p;
}

void CDrawMonth::SetMonthInfo(CMonthInfo* pInfo)
{
    if (pInfo == m_pInfo) return;
    delete m_pInfo;
    m_pInfo = pInfo;
}

CTextFormat CDrawMonth::GetTextFormat(int nIndex) const
{
    CTextFormat f;
    std::memset(&f, 0, sizeof(f));
    if (nIndex >= 0 && nIndex < kTextFormatCount) f = m_formats[nIndex];
    return f;
}

void CDrawMonth::SetTextFormat(int nIndex, const CTextFormat& format)
{
    if (nIndex >= 0 && nIndex < kTextFormatCount) m_formats[nIndex] = format;
}

const CMaskedPicture& CDrawMonth::GetMoonIcon(int nPhase, bool bRotated) const
{
    return m_moonIcons.Get(nPhase, bRotated);
}

void CDrawMonth::EnsureMoonIcons()
{
    if (m_moonIcons.IsLoaded()) return;
    m_moonIcons.Load();
    PrepareRotatedMoons();
}

void CDrawMonth::PrepareRotatedMoons() { m_moonIcons.Rotate(m_nAngle); }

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
    if (first.GetStatus() != COleDateTime::valid || next.GetStatus() != COleDateTime::valid) return;
    Sanitize();

    const CRect rect = NormalizedRect(m_position);
    int offset = m_nStartWeekDay + 1 - first.GetDayOfWeek();
    if (m_nStartWeekDay + 1 > first.GetDayOfWeek()) offset -= 7;
    const COleDateTime start = first + COleDateTimeSpan(double(offset));
    const int lastDay = (next - COleDateTimeSpan(1.0)).GetDay();
    const int perLine = m_nWeekSize == 1 ? 14 : m_nWeekSize == 2 ? lastDay : 7;
    const int total = lastDay - offset;
    const int lines = total / perLine + (total % perLine ? 1 : 0);
    const bool vertical = m_nOrientation == 1;
    int rows = vertical ? perLine : lines, columns = vertical ? lines : perLine;
    if (m_nHeaderMonth != 0) ++rows;
    if (m_nHeaderWeekDays != 0) ++(vertical ? columns : rows);

    if (pModel->GetRowCount() != rows || pModel->GetColumnCount() != columns ||
        int(pModel->GetRowList().size()) != rows) {
        pModel->SetRowCount(rows);
        pModel->SetColumnCount(columns);
        if (!pModel->Create()) return;
        pModel->ClearAllTexts();
    }
    const int cellWidth = rect.Width() / columns, cellHeight = rect.Height() / rows;
    for (int c = 0; c < columns; ++c) pModel->SetColumnWidth(c, cellWidth);

    auto penFor = [&](int bit) { return (m_nBorderLayout & bit) ? m_borderPen : NullPen(); };
    auto apply = [&](CTableCellObject* cell, const CTextFormat& f, const LOGPEN& pen) {
        for (int side = 1; side <= 4; ++side) cell->SetBorderPen(side, pen);
        if (CTableBackground* bg = cell->GetBackground()) {
            bg->SetType(0);
            bg->SetColor(f.backColor);
        }
        cell->SetLogFont(&f.font);
        cell->SetFillColor(f.textColor);
        cell->SetHAlign(f.nHAlign);
        cell->SetVAlign(f.nVAlign);
        cell->SetTextEffect(f.dwEffect);
    };
    int nextRow = 0, nextColumn = 0, reservedRows = 0, reservedColumns = 0;
    const CString monthName(MAKEINTRESOURCE(IDS_MONTH_JANUARY + UINT(month - 1)));

    if (m_nHeaderMonth == 1 || m_nHeaderMonth == 2) {
        if (CTableCellObject* cell = pModel->GetCell(0, 0)) {
            cell->SetColumnSpan(columns);
            apply(cell, m_formats[kMonthHeader], penFor(4));
            cell->SetNoWrap(true);
            CString text = monthName;
            if (m_nHeaderMonth == 2) text.Format("%s - %d", monthName.GetString(), year);
            cell->SetText(text);
            cell->SetIcon(nullptr);
        }
        pModel->SetRowHeight(0, cellHeight);
        nextRow = 1;
    }
    auto weekHeader = [&](int row, int column) {
        if (!vertical) {
            for (int c = column; c < columns; ++c)
                if (CTableCellObject* cell = pModel->GetCell(row, c)) {
                    apply(cell, m_formats[kWeekHeader], penFor(1));
                    cell->SetIcon(nullptr);
                    cell->SetText(WeekDayName(m_nHeaderWeekDays, c - column + m_nStartWeekDay));
                }
            pModel->SetRowHeight(row, cellHeight);
        } else {
            for (int r = row; r < rows; ++r)
                if (CTableCellObject* cell = pModel->GetCell(r, column)) {
                    apply(cell, m_formats[kWeekHeader], penFor(1));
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

    CHolidayManager* holidays = CHolidayManager::GetInstance();
    const CHolidayRegion* region = holidays ? holidays->FindRegionById(m_nRegionId) : nullptr;
    COleDateTime day = start;
    auto fillDay = [&](CTableCellObject* cell) {
        int slot = kNormal;
        if (day.GetMonth() != month) {
            slot = kOutside;
        } else {
            const int dow = day.GetDayOfWeek();
            slot = dow == 1 || dow == 7 ? kWeekend : kNormal;
            if (region && region->HasHolidayOn(day)) slot = kHoliday;
        }
        if (cell) {
            apply(cell, m_formats[slot], penFor(2));
            cell->SetText(CString(Num(day.GetDay())));
            const int phase = m_pInfo->GetMoonPhase(day);
            if (phase >= 0 && phase < 4)
                cell->SetIcon(&m_moonIcons.Get(phase, !vertical && m_nAngle != 0));
            else if (phase == 4)
                cell->SetIcon(nullptr);
        }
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
    if (m_nHeaderWeekDays != 0 && m_nWeekHeaderAlign == 1) weekHeader(nextRow, nextColumn);
}

void CDrawMonth::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CDrawObj::Serialize(ar);
        ar << BYTE(m_pInfo ? 1 : 0);
        if (m_pInfo) m_pInfo->Serialize(ar);
        for (CTextFormat f : m_formats) {
            // The face name's field goes out with zeros after its terminator.
            const size_t n = strnlen(f.font.lfFaceName, LF_FACESIZE - 1);
            std::memset(f.font.lfFaceName + n, 0, LF_FACESIZE - n);
            ar.Write(&f, sizeof f);
        }
        ar << m_nStartWeekDay << m_nHeaderWeekDays << m_nHeaderMonth << m_nOrientation << m_nBorderLayout;
        ar.Write(&m_borderPen, sizeof m_borderPen);
        ar << m_nRegionId << m_strRegionName << m_nMoonPhases << m_nWeekSize << m_nWeekHeaderAlign;
        return;
    }
    SetMonthInfo(nullptr);
    CDrawObj::Serialize(ar);
    BYTE hasInfo = 0;
    ar >> hasInfo;
    if (hasInfo) {
        auto* info = new CMonthInfo;
        SetMonthInfo(info);
        info->Serialize(ar);
    }
    ar.CheckAvailable(sizeof m_formats);
    for (CTextFormat& f : m_formats) ar.Read(&f, sizeof f);
    ar >> m_nStartWeekDay >> m_nHeaderWeekDays >> m_nHeaderMonth >> m_nOrientation >> m_nBorderLayout;
    ar.CheckAvailable(sizeof m_borderPen);
    ar.Read(&m_borderPen, sizeof m_borderPen);
    ar >> m_nRegionId >> m_strRegionName >> m_nMoonPhases >> m_nWeekSize >> m_nWeekHeaderAlign;
    Sanitize();
    EnsureMoonIcons();
    PrepareRotatedMoons();
    BuildTable();
}

CDrawObj* CDrawMonth::Clone()
{
    if (!m_pInfo) return nullptr;
    auto* p = new CDrawMonth;
    p->SetPosition(m_position);
    if (CMat* mat = GetFrame()) p->SetMat(static_cast<CMat*>(mat->Clone()));
    p->SetBackground(GetBackground() ? GetBackground()->Clone() : nullptr);
    p->SetMonthInfo(m_pInfo->Clone());
    p->m_nStartWeekDay = m_nStartWeekDay;
    p->m_nHeaderWeekDays = m_nHeaderWeekDays;
    p->m_nHeaderMonth = m_nHeaderMonth;
    p->m_nOrientation = m_nOrientation;
    p->m_nBorderLayout = m_nBorderLayout;
    p->m_borderPen = m_borderPen;
    std::memcpy(p->m_formats, m_formats, sizeof m_formats);
    p->m_nRegionId = m_nRegionId;
    p->m_strRegionName = m_strRegionName;
    p->m_nMoonPhases = m_nMoonPhases;
    p->m_nWeekSize = m_nWeekSize;
    p->m_nWeekHeaderAlign = m_nWeekHeaderAlign;
    p->EnsureMoonIcons();
    p->SetAngle(m_nAngle);
    p->BuildTable();
    return p;
}

IXMLElement* CDrawMonth::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "monthobject");
    if (m_pInfo)
        if (XmlElementRef month{m_pInfo->WriteXml(pDoc)}) XmlAddChild(obj, month, -1);
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    if (!props) return obj;
    XmlSetAttribute(props, "StartWeekDay", Num(m_nStartWeekDay).c_str());
    XmlSetAttribute(props, "HeaderWeekDays", Num(m_nHeaderWeekDays).c_str());
    XmlSetAttribute(props, "HeaderMonth", Num(m_nHeaderMonth).c_str());
    XmlSetAttribute(props, "Orientation", Num(m_nOrientation).c_str());
    XmlSetAttribute(props, "BorderLayout", Num(m_nBorderLayout).c_str());
    XmlSetAttribute(props, "region_id", Num(m_nRegionId).c_str());
    XmlSetAttribute(props, "region_name", m_strRegionName);
    XmlSetAttribute(props, "MoonPhasesDsiplay", Num(m_nMoonPhases).c_str());
    XmlSetAttribute(props, "WeekSize", Num(m_nWeekSize).c_str());
    XmlSetAttribute(props, "WeekHeaderAlign", Num(m_nWeekHeaderAlign).c_str());
    WriteCalendarBorder(pDoc, props, m_borderPen);
    WriteCalendarTextFormats(pDoc, props, m_formats, kTextFormatCount);
    XmlAddChild(obj, props, -1);
    return obj;
}

void CDrawMonth::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    {
        XmlCollectionRef kids(XmlGetChildren(pElement));
        if (XmlGetLength(kids) <= 0) return;
    }
    if (XmlElementRef month = XmlFindChild(pElement, "month")) {
        auto* info = new CMonthInfo;
        SetMonthInfo(info);
        info->ReadXml(month);
    }
    if (XmlElementRef props = XmlFindChild(pElement, "properties")) {
        XmlGetIntAttribute(props, "StartWeekDay", m_nStartWeekDay);
        XmlGetIntAttribute(props, "HeaderWeekDays", m_nHeaderWeekDays);
        XmlGetIntAttribute(props, "HeaderMonth", m_nHeaderMonth);
        XmlGetIntAttribute(props, "Orientation", m_nOrientation);
        XmlGetIntAttribute(props, "BorderLayout", m_nBorderLayout);
        XmlGetIntAttribute(props, "region_id", m_nRegionId);
        XmlGetStringAttribute(props, "region_name", m_strRegionName);
        XmlGetIntAttribute(props, "MoonPhasesDsiplay", m_nMoonPhases);
        XmlGetIntAttribute(props, "WeekSize", m_nWeekSize);
        XmlGetIntAttribute(props, "WeekHeaderAlign", m_nWeekHeaderAlign);
        ReadCalendarBorder(props, m_borderPen);
        ReadCalendarTextFormats(props, m_formats, kTextFormatCount, false);
    }
    Sanitize();
    EnsureMoonIcons();
    PrepareRotatedMoons();
    BuildTable();
}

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
    return true;
}

bool CDrawMonth::SetAngle(int nAngle)
{
    if (NormalizeAngle(nAngle) == m_nAngle) return true;
    const bool result = CDrawObj::SetAngle(nAngle);
    PrepareRotatedMoons();
    BuildTable();
    return result;
}

void CDrawMonth::CommitAngle()
{
    if (m_nTrackAngle == m_nAngle) return;
    CDrawTable::CommitAngle();
    PrepareRotatedMoons();
    BuildTable();
}

void CDrawMonth::CommitTrackRect()
{
    const CRect pos = NormalizedRect(m_position), track = NormalizedRect(m_trackRect);
    if (pos.Width() != 0 && pos.Height() != 0)
        ScaleLines(double(track.Width()) / pos.Width(), double(track.Height()) / pos.Height());
    CDrawObj::CommitTrackRect();
}

bool CDrawMonth::ContainsText(CStringList&) { return false; }

void CDrawMonth::DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground)
{
    if (pDrawBackground && *pDrawBackground) DrawCellBackground(pDC, rect, pCell);
    CMoonIcons::DrawInCell(pDC, rect, pCell ? pCell->GetIcon() : nullptr, m_nMoonPhases);
    bool noBackground = false;
    CDrawTable::DrawCell(pDC, rect, pCell, &noBackground);
}
