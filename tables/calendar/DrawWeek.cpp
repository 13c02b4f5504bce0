#include "tables/calendar/DrawWeek.h"

#include "app/MainApp.h"
#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "resources/Mat.h"
#include "tables/calendar/CalendarXml.h"
#include "platform/base/CivilDate.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/List.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "tables/calendar/WeekInfo.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CDrawWeek, CDrawTable, 0)

namespace {

std::string Num(long long n) { return std::to_string(n); }

LOGPEN NullPen()
{
    LOGPEN pen;
    std::memset(&pen, 0, sizeof pen);
    pen.lopnStyle = PS_NULL;
    return pen;
}

// The string of the week-day name in the header form (1 to 4), day 0 Sunday.
UINT WeekDayString(int nForm, int nDay)
{
    static const UINT bases[5] = {0, IDS_WEEKDAY_LETTER_SUNDAY, IDS_WEEKDAY_TWO_SUNDAY, IDS_WEEKDAY_THREE_SUNDAY,
                                  IDS_WEEKDAY_SUNDAY};
    return bases[nForm < 1 || nForm > 4 ? 4 : nForm] + UINT(nDay);
}

} // namespace

CTextFormat CDrawWeek::DefaultTextFormat(COLORREF textColor)
{
    CTextFormat f;
    std::memset(&f, 0, sizeof f);
    if (HGDIOBJ system = ::GetStockObject(SYSTEM_FONT)) ::GetObject(system, sizeof f.font, &f.font);
    CTextInfo::SetFaceName(f.font, "Arial");
    f.font.lfWidth = 0;
    f.font.lfHeight = -67;
    if (CMainApp* app = GetMainApp())
        if (CXmlProject* project = app->GetCurrentProject()) {
            const CSize size = project->GetPageSize();
            const int m = std::min(size.cx, size.cy);
            f.font.lfHeight = -(int)(m * 0.0319 + 0.5);
        }
    f.textColor = textColor;
    f.nHAlign = 1;
    f.nVAlign = 4;
    f.dwEffect = 0;
    f.backColor = CTableBackground::kNoColor;
    return f;
}

void CDrawWeek::SetDefaults()
{
    static const COLORREF colors[kTextFormatCount] = {0, RGB(255, 0, 0), RGB(255, 0, 0), RGB(192, 192, 192), 0};
    for (int i = 0; i < kTextFormatCount; ++i) m_formats[i] = DefaultTextFormat(colors[i]);
    m_borderPen = NullPen();
}

CDrawWeek::CDrawWeek() { SetDefaults(); }

CDrawWeek::CDrawWeek(const CRect& position) : CDrawTable(position) { SetDefaults(); }

CDrawWeek::CDrawWeek(const CRect& position, const int& nRows, const int& nColumns)
    : CDrawTable(position, nRows, nColumns)
{
    SetDefaults();
}

CDrawWeek::~CDrawWeek() { delete m_pInfo; }

CWeekInfo* CDrawWeek::DetachWeekInfo()
{
    CWeekInfo* p = m_pInfo;
    m_pInfo = nullptr;
    return p;
}

void CDrawWeek::SetWeekInfo(CWeekInfo* pInfo)
{
    if (pInfo == m_pInfo) return;
    delete m_pInfo;
    m_pInfo = pInfo;
}

CTextFormat CDrawWeek::GetTextFormat(int nIndex) const
{
    CTextFormat f;
    std::memset(&f, 0, sizeof(f));
    if (nIndex >= 0 && nIndex < kTextFormatCount) f = m_formats[nIndex];
    return f;
}

void CDrawWeek::SetTextFormat(const int& nIndex, const CTextFormat& format)
{
    if (nIndex >= 0 && nIndex < kTextFormatCount) m_formats[nIndex] = format;
}

COleDateTime CDrawWeek::GetFirstShownDay() const
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    if (!m_pInfo) return invalid;
    const COleDateTime jan1(m_pInfo->GetYear(), 1, 1, 0, 0, 0);
    if (jan1.GetStatus() != COleDateTime::valid) return invalid;
    const int d = jan1.GetDayOfWeek();
    long long days = 7LL * ((long long)m_pInfo->GetWeek() - 1) + (m_nStartWeekDay + 1 - d);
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
    const int o = (((d - 1 - m_nStartWeekDay) % 7) + 7) % 7;
    const int days = IsLeapYear(year) ? 366 : 365;
    return (days + o + 6) / 7;
}

const CMaskedPicture& CDrawWeek::GetMoonIcon(int nPhase, bool bRotated) const
{
    return m_moonIcons.Get(nPhase, bRotated);
}

void CDrawWeek::LoadMoonIcons()
{
    m_moonIcons.Load();
    RebuildRotatedIcons();
}

void CDrawWeek::RebuildRotatedIcons() { m_moonIcons.Rotate(m_nAngle); }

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
    if (pModel->GetRowCount() != rows || pModel->GetColumnCount() != columns ||
        (int)pModel->GetRowList().size() != rows) {
        pModel->SetRowCount(rows);
        pModel->SetColumnCount(columns);
        if (!pModel->Create()) return;
        pModel->ClearAllTexts();
    }
    const CRect pos = NormalizedRect(m_position);
    const int width = pos.Width() / columns, height = pos.Height() / rows;
    for (int c = 0; c < columns; ++c) pModel->SetColumnWidth(c, width);
    for (int r = 0; r < rows; ++r) pModel->SetRowHeight(r, height);

    // Where the days and the header lie: the header row (column) first or last.
    const int headerLine = !header ? -1 : m_nWeekHeaderAlign == 1 ? (vertical ? columns - 1 : rows - 1) : 0;
    const int dayLine = header && m_nWeekHeaderAlign != 1 ? 1 : 0;
    auto cellAt = [&](int line, int i) { return vertical ? pModel->GetCell(i, line) : pModel->GetCell(line, i); };

    CHolidayManager* holidays = CHolidayManager::GetInstance();
    const CHolidayRegion* region = holidays ? holidays->FindRegionById(m_nRegionId) : nullptr;
    const bool rotatedIcons = !vertical && m_nAngle != 0;
    auto applyFormat = [](CTableCellObject* cell, const CTextFormat& f) {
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
    auto setBorders = [](CTableCellObject* cell, const LOGPEN& pen) {
        for (int side = 1; side <= 4; ++side) cell->SetBorderPen(side, pen);
    };

    for (int i = 0; i < 7; ++i) {
        CTableCellObject* cell = cellAt(dayLine, i);
        if (!cell) continue;
        const COleDateTime day = first + COleDateTimeSpan((double)i);
        setBorders(cell, (m_nBorderLayout & 2) ? m_borderPen : NullPen());
        int slot = kNormal;
        if (day.GetYear() != m_pInfo->GetYear()) {
            slot = kOutside;
        } else {
            const int dow = day.GetDayOfWeek();
            slot = dow == 1 || dow == 7 ? kWeekend : kNormal;
            if (region && region->HasHolidayOn(day)) slot = kHoliday;
        }
        applyFormat(cell, m_formats[slot]);
        cell->SetText(CString(Num(day.GetDay())));
        const int phase = m_pInfo->GetMoonPhase(day);
        cell->SetIcon(phase >= 0 && phase < 4 ? &m_moonIcons.Get(phase, rotatedIcons) : nullptr);
    }
    if (headerLine >= 0)
        for (int i = 0; i < 7; ++i) {
            CTableCellObject* cell = cellAt(headerLine, i);
            if (!cell) continue;
            setBorders(cell, (m_nBorderLayout & 1) ? m_borderPen : NullPen());
            applyFormat(cell, m_formats[kHeader]);
            cell->SetIcon(nullptr);
            cell->SetText(CString(MAKEINTRESOURCE(WeekDayString(m_nHeaderWeekDays, (i + m_nStartWeekDay) % 7))));
        }
}

void CDrawWeek::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (BYTE)(m_pInfo ? 1 : 0);
        if (m_pInfo) m_pInfo->Serialize(ar);
        for (const CTextFormat& f : m_formats) ar.Write(&f, sizeof f);
        ar << m_nStartWeekDay << m_nHeaderWeekDays << m_nOrientation << m_nBorderLayout;
        ar.Write(&m_borderPen, sizeof m_borderPen);
        ar << m_nRegionId << m_strRegionName << m_nMoonPhases << m_nWeekHeaderAlign;
        SerializeFrame(ar);
        return;
    }
    SetWeekInfo(nullptr);
    BYTE hasInfo = 0;
    ar >> hasInfo;
    if (hasInfo) {
        auto* info = new CWeekInfo;
        SetWeekInfo(info);
        info->Serialize(ar);
    }
    ar.CheckAvailable(sizeof m_formats);
    for (CTextFormat& f : m_formats) {
        ar.Read(&f, sizeof f);
        f.font.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    ar >> m_nStartWeekDay >> m_nHeaderWeekDays >> m_nOrientation >> m_nBorderLayout;
    ar.CheckAvailable(sizeof m_borderPen);
    ar.Read(&m_borderPen, sizeof m_borderPen);
    ar >> m_nRegionId >> m_strRegionName >> m_nMoonPhases >> m_nWeekHeaderAlign;
    SerializeFrame(ar);
    RebuildRotatedIcons();
    BuildTable();
}

CDrawObj* CDrawWeek::Clone()
{
    if (!m_pInfo) return nullptr;
    auto* p = new CDrawWeek;
    p->SetPosition(m_position);
    p->SetAngle(m_nAngle);
    if (CMat* mat = const_cast<CDrawWeek*>(this)->GetFrame()) p->SetMat(static_cast<CMat*>(mat->Clone()));
    p->SetBackground(GetBackground() ? GetBackground()->Clone() : nullptr);
    p->SetWeekInfo(m_pInfo->Clone());
    std::memcpy(p->m_formats, m_formats, sizeof m_formats);
    p->m_borderPen = m_borderPen;
    p->m_nStartWeekDay = m_nStartWeekDay;
    p->m_nHeaderWeekDays = m_nHeaderWeekDays;
    p->m_nOrientation = m_nOrientation;
    p->m_nBorderLayout = m_nBorderLayout;
    p->m_nRegionId = m_nRegionId;
    p->m_strRegionName = m_strRegionName;
    p->m_nMoonPhases = m_nMoonPhases;
    p->m_nWeekHeaderAlign = m_nWeekHeaderAlign;
    return p;
}

IXMLElement* CDrawWeek::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "weekobject");
    if (m_pInfo)
        if (XmlElementRef week{m_pInfo->WriteXml(pDoc)}) XmlAddChild(obj, week, -1);
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    if (!props) return obj;
    XmlSetAttribute(props, "StartWeekDay", Num(m_nStartWeekDay).c_str());
    XmlSetAttribute(props, "HeaderWeekDays", Num(m_nHeaderWeekDays).c_str());
    XmlSetAttribute(props, "Orientation", Num(m_nOrientation).c_str());
    XmlSetAttribute(props, "BorderLayout", Num(m_nBorderLayout).c_str());
    XmlSetAttribute(props, "region_id", Num(m_nRegionId).c_str());
    XmlSetAttribute(props, "region_name", m_strRegionName);
    XmlSetAttribute(props, "MoonPhasesDsiplay", Num(m_nMoonPhases).c_str());
    XmlSetAttribute(props, "WeekHeaderAlign", Num(m_nWeekHeaderAlign).c_str());
    WriteCalendarBorder(pDoc, props, m_borderPen);
    WriteCalendarTextFormats(pDoc, props, m_formats, kTextFormatCount);
    WriteFrameXml(pDoc, obj, props);
    XmlAddChild(obj, props, -1);
    return obj;
}

void CDrawWeek::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    if (XmlElementRef week = XmlFindChild(pElement, "week")) {
        auto* info = new CWeekInfo;
        SetWeekInfo(info);
        info->ReadXml(week);
    }
    if (XmlElementRef props = XmlFindChild(pElement, "properties")) {
        XmlGetIntAttribute(props, "StartWeekDay", m_nStartWeekDay);
        XmlGetIntAttribute(props, "HeaderWeekDays", m_nHeaderWeekDays);
        XmlGetIntAttribute(props, "Orientation", m_nOrientation);
        XmlGetIntAttribute(props, "BorderLayout", m_nBorderLayout);
        XmlGetIntAttribute(props, "region_id", m_nRegionId);
        XmlGetStringAttribute(props, "region_name", m_strRegionName);
        XmlGetIntAttribute(props, "MoonPhasesDsiplay", m_nMoonPhases);
        XmlGetIntAttribute(props, "WeekHeaderAlign", m_nWeekHeaderAlign);
        ReadCalendarBorder(props, m_borderPen);
        ReadCalendarTextFormats(props, m_formats, kTextFormatCount, true);
        ReadFrameXml(props);
    }
    RebuildRotatedIcons();
    BuildTable();
}

bool CDrawWeek::LoadResources()
{
    if (!GetTableModel()) return false;
    if (!m_pInfo) SetWeekInfo(new CWeekInfo);
    if (!m_moonIcons.IsLoaded()) LoadMoonIcons();
    LoadFrame();
    BuildTable();
    return true;
}

bool CDrawWeek::SetAngle(int nAngle)
{
    if (NormalizeAngle(nAngle) == m_nAngle) return true;
    const bool result = CDrawObj::SetAngle(nAngle);
    RebuildRotatedIcons();
    BuildTable();
    return result;
}

void CDrawWeek::CommitTrackRect()
{
    const CRect pos = NormalizedRect(m_position), track = NormalizedRect(m_trackRect);
    if (pos.Width() != 0 && pos.Height() != 0)
        ScaleLines(double(track.Width()) / pos.Width(), double(track.Height()) / pos.Height());
    CDrawObj::CommitTrackRect();
}

void CDrawWeek::CommitAngle()
{
    if (m_nTrackAngle == m_nAngle) return;
    CDrawObj::CommitAngle();
    RebuildRotatedIcons();
    BuildTable();
}

bool CDrawWeek::ContainsText(CStringList&) { return false; }

void CDrawWeek::DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground)
{
    if (pDrawBackground && *pDrawBackground) DrawCellBackground(pDC, rect, pCell);
    CMoonIcons::DrawInCell(pDC, rect, pCell ? pCell->GetIcon() : nullptr, m_nMoonPhases);
    bool noBackground = false;
    CDrawTable::DrawCell(pDC, rect, pCell, &noBackground);
}
