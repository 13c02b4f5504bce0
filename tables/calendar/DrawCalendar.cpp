/*
 * Carries what calendars share on top of a table: cell formats, border pen and layout settings,
 * with their defaults, storage and copying. A derived class gives the constructors its number of
 * formats and their text colours. For building the table, ShapeModel sizes the model, DaySlot
 * picks a day's format and ApplyCellFormat puts a format into a cell. A new setting has to go into
 * the archive pair, the XML pair and CopySettingsTo alike, or it is lost on one of those paths.
 */
#include "tables/calendar/DrawCalendar.h"

#include "app/MainApp.h"
#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "drawing/TextInfo.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "project/XmlProject.h"
#include "tables/calendar/CalendarXml.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string Num(long long n) { return std::to_string(n); }

// A pen that draws nothing: the default border, and what BorderPenFor returns for a part the
// border layout leaves out.
LOGPEN NullPen()
{
    LOGPEN pen;
    std::memset(&pen, 0, sizeof pen);
    pen.lopnStyle = PS_NULL;
    return pen;
}

} // namespace

CDrawCalendar::CDrawCalendar(int nFormatCount, const COLORREF* pTextColors) : m_nFormatCount(nFormatCount)
{
    SetDefaults(pTextColors);
}

CDrawCalendar::CDrawCalendar(int nFormatCount, const COLORREF* pTextColors, const CRect& position)
    : CDrawTable(position), m_nFormatCount(nFormatCount)
{
    SetDefaults(pTextColors);
}

CDrawCalendar::CDrawCalendar(int nFormatCount, const COLORREF* pTextColors, const CRect& position,
                             const int& nRows, const int& nColumns)
    : CDrawTable(position, nRows, nColumns), m_nFormatCount(nFormatCount)
{
    SetDefaults(pTextColors);
}

// m_nFormatCount must be set before this runs. It may not exceed the size of m_formats, and
// pTextColors needs that many entries.
void CDrawCalendar::SetDefaults(const COLORREF* pTextColors)
{
    // Clears the slots beyond m_nFormatCount too, since CopySettingsTo copies the whole array.
    std::memset(m_formats, 0, sizeof m_formats);
    for (int i = 0; i < m_nFormatCount; ++i) m_formats[i] = DefaultTextFormat(pTextColors[i]);
    m_borderPen = NullPen();
}

CTextFormat CDrawCalendar::DefaultTextFormat(COLORREF textColor)
{
    CTextFormat f;
    // StoreSettings writes the structure as raw bytes, so none of it may be left unset.
    std::memset(&f, 0, sizeof f);
    // The stock font fills the fields not set below, such as the character set; face, width and
    // height are then replaced.
    if (HGDIOBJ system = ::GetStockObject(SYSTEM_FONT)) ::GetObject(system, sizeof f.font, &f.font);
    CTextInfo::SetFaceName(f.font, "Arial");
    f.font.lfWidth = 0;
    f.font.lfHeight = -67;
    if (CMainApp* app = GetMainApp())
        if (CXmlProject* project = app->GetCurrentProject()) {
            const CSize size = project->GetPageSize();
            const int m = std::min(size.cx, size.cy);
            // The height follows the shorter page side: for a page of 2100 by 2970 it is 2100 *
            // 0.0319 + 0.5 = 67.49, cut to 67 and stored as -67, the same as the value used
            // without a project.
            f.font.lfHeight = -(int)(m * 0.0319 + 0.5);
        }
    f.textColor = textColor;
    f.nHAlign = 1;
    f.nVAlign = 4;
    f.dwEffect = 0;
    f.backColor = CTableBackground::kNoColor;
    return f;
}

CTextFormat CDrawCalendar::GetTextFormat(int nIndex) const
{
    CTextFormat f;
    std::memset(&f, 0, sizeof(f));
    // An index out of range yields a format of zeros, not the default one; SetTextFormat ignores
    // such an index.
    if (nIndex >= 0 && nIndex < m_nFormatCount) f = m_formats[nIndex];
    return f;
}

void CDrawCalendar::SetTextFormat(int nIndex, const CTextFormat& format)
{
    if (nIndex >= 0 && nIndex < m_nFormatCount) m_formats[nIndex] = format;
}

const CMaskedPicture& CDrawCalendar::GetMoonIcon(int nPhase, bool bRotated) const
{
    return m_moonIcons.Get(nPhase, bRotated);
}

bool CDrawCalendar::SetAngle(int nAngle)
{
    // An angle equal to the current one after normalizing skips the icon work and the rebuild, and
    // counts as success.
    if (NormalizeAngle(nAngle) == m_nAngle) return true;
    // The table's turn: the frame and the picture backgrounds follow the angle.
    const bool result = CDrawTable::SetAngle(nAngle);
    // The icons are turned before the rebuild, so the table is not built with icons of the old
    // angle.
    RotateMoonIcons();
    BuildTable();
    return result;
}

void CDrawCalendar::CommitTrackRect()
{
    const CRect pos = NormalizedRect(m_position), track = NormalizedRect(m_trackRect);
    // Dragging a width of 200 to 300 scales the column lines by 1.5. An empty rectangle gives no
    // ratio and would divide by zero. This must precede the base call, which commits the tracked
    // rectangle and with it ends the difference being measured.
    if (pos.Width() != 0 && pos.Height() != 0)
        ScaleLines(double(track.Width()) / pos.Width(), double(track.Height()) / pos.Height());
    CDrawObj::CommitTrackRect();
}

bool CDrawCalendar::ContainsText(CStringList&) { return false; }

void CDrawCalendar::DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground)
{
    // A null pDrawBackground means no background, just like a false one.
    if (pDrawBackground && *pDrawBackground) DrawCellBackground(pDC, rect, pCell);
    CMoonIcons::DrawInCell(pDC, rect, pCell ? pCell->GetIcon() : nullptr, m_nMoonPhases);
    // The background is already painted under the moon icon; letting the table paint it again
    // would cover the icon.
    bool noBackground = false;
    CDrawTable::DrawCell(pDC, rect, pCell, &noBackground);
}

bool CDrawCalendar::ShapeModel(CTableModel* pModel, int nRows, int nColumns)
{
    // A model that already has this shape is kept with its contents. The row list is checked as
    // well, because the counts alone do not show that the rows were created.
    if (pModel->GetRowCount() == nRows && pModel->GetColumnCount() == nColumns &&
        int(pModel->GetRowList().size()) == nRows)
        return true;
    pModel->SetRowCount(nRows);
    pModel->SetColumnCount(nColumns);
    if (!pModel->Create()) return false;
    pModel->ClearAllTexts();
    return true;
}

LOGPEN CDrawCalendar::BorderPenFor(int nBit) const { return (m_nBorderLayout & nBit) ? m_borderPen : NullPen(); }

void CDrawCalendar::ApplyCellFormat(CTableCellObject* pCell, const CTextFormat& format, const LOGPEN& pen)
{
    for (int side = 1; side <= 4; ++side) pCell->SetBorderPen(side, pen);
    // A cell may have no background object; it then gets everything but the background colour.
    if (CTableBackground* bg = pCell->GetBackground()) {
        bg->SetType(0);
        bg->SetColor(format.backColor);
    }
    pCell->SetLogFont(&format.font);
    // The cell takes the text colour as its fill colour; the colour behind the text belongs to the
    // background object.
    pCell->SetFillColor(format.textColor);
    pCell->SetHAlign(format.nHAlign);
    pCell->SetVAlign(format.nVAlign);
    pCell->SetTextEffect(format.dwEffect);
}

const CHolidayRegion* CDrawCalendar::FindRegion() const
{
    CHolidayManager* holidays = CHolidayManager::GetInstance();
    // Null without a holiday manager, which DaySlot accepts and treats as a region with no
    // holidays.
    return holidays ? holidays->FindRegionById(m_nRegionId) : nullptr;
}

// The first match decides: outside the period, then holiday, then weekend. A holiday on a Sunday
// therefore gets kHoliday. GetDayOfWeek counts from 1 for Sunday to 7 for Saturday, whatever first
// weekday the calendar shows.
int CDrawCalendar::DaySlot(const COleDateTime& day, bool bOutside, const CHolidayRegion* pRegion)
{
    if (bOutside) return kOutside;
    const int dow = day.GetDayOfWeek();
    if (pRegion && pRegion->HasHolidayOn(day)) return kHoliday;
    return dow == 1 || dow == 7 ? kWeekend : kNormal;
}

// The order of the writes is the file format, and LoadSettings must read in the same one. The
// optional head and tail values have fixed places, and a null pValue writes nothing, so saving and
// loading must agree on which extras exist.
void CDrawCalendar::StoreSettings(CArchive& ar, bool bClearFaceTails, CExtraSetting head, CExtraSetting tail)
{
    for (int i = 0; i < m_nFormatCount; ++i) {
        CTextFormat f = m_formats[i];
        if (bClearFaceTails) {
            // Clears leftover characters behind the name: "Arial" keeps 5 and the other 27 of 32
            // become zero. The limit of LF_FACESIZE - 1 ensures a final zero, and only the copy is
            // changed.
            const size_t n = strnlen(f.font.lfFaceName, LF_FACESIZE - 1);
            std::memset(f.font.lfFaceName + n, 0, LF_FACESIZE - n);
        }
        ar.Write(&f, sizeof f);
    }
    ar << m_nStartWeekDay << m_nHeaderWeekDays;
    if (head.pValue) ar << *head.pValue;
    ar << m_nOrientation << m_nBorderLayout;
    ar.Write(&m_borderPen, sizeof m_borderPen);
    ar << m_nRegionId << m_strRegionName << m_nMoonPhases;
    if (tail.pValue) ar << *tail.pValue;
    ar << m_nWeekHeaderAlign;
}

void CDrawCalendar::LoadSettings(CArchive& ar, CExtraSetting head, CExtraSetting tail)
{
    // Asks for the full block of formats before the first one is overwritten.
    ar.CheckAvailable(UINT(m_nFormatCount * sizeof(CTextFormat)));
    for (int i = 0; i < m_nFormatCount; ++i) {
        ar.Read(&m_formats[i], sizeof(CTextFormat));
        // A stored name may fill the array without a terminator, and later string calls would run
        // past its end.
        m_formats[i].font.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    ar >> m_nStartWeekDay >> m_nHeaderWeekDays;
    if (head.pValue) ar >> *head.pValue;
    ar >> m_nOrientation >> m_nBorderLayout;
    ar.CheckAvailable(sizeof m_borderPen);
    ar.Read(&m_borderPen, sizeof m_borderPen);
    ar >> m_nRegionId >> m_strRegionName >> m_nMoonPhases;
    if (tail.pValue) ar >> *tail.pValue;
    ar >> m_nWeekHeaderAlign;
}

// The element is returned without being attached to a parent, which is left to the caller; it is
// empty when it could not be created.
XmlElementRef CDrawCalendar::WriteProperties(IXMLDocument* pDoc, CExtraSetting head, CExtraSetting tail)
{
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    if (!props) return props;
    auto put = [&](const char* name, int value) { XmlSetAttribute(props, name, Num(value).c_str()); };
    put("StartWeekDay", m_nStartWeekDay);
    put("HeaderWeekDays", m_nHeaderWeekDays);
    if (head.pValue) put(head.pszName, *head.pValue);
    put("Orientation", m_nOrientation);
    put("BorderLayout", m_nBorderLayout);
    put("region_id", m_nRegionId);
    XmlSetAttribute(props, "region_name", m_strRegionName);
    // The spelling of this name is part of the file format and has to match the one in
    // ReadProperties, or the setting is not found on loading.
    put("MoonPhasesDsiplay", m_nMoonPhases);
    if (tail.pValue) put(tail.pszName, *tail.pValue);
    put("WeekHeaderAlign", m_nWeekHeaderAlign);
    WriteCalendarBorder(pDoc, props, m_borderPen);
    WriteCalendarTextFormats(pDoc, props, m_formats, m_nFormatCount);
    return props;
}

// Without a "properties" element the settings stay as they are and the result is empty. Otherwise
// the caller gets the element and can read further values from it.
XmlElementRef CDrawCalendar::ReadProperties(IXMLElement* pObject, bool bKeepFace, CExtraSetting head,
                                            CExtraSetting tail)
{
    XmlElementRef props = XmlFindChild(pObject, "properties");
    if (!props) return props;
    XmlGetIntAttribute(props, "StartWeekDay", m_nStartWeekDay);
    XmlGetIntAttribute(props, "HeaderWeekDays", m_nHeaderWeekDays);
    if (head.pValue) XmlGetIntAttribute(props, head.pszName, *head.pValue);
    XmlGetIntAttribute(props, "Orientation", m_nOrientation);
    XmlGetIntAttribute(props, "BorderLayout", m_nBorderLayout);
    XmlGetIntAttribute(props, "region_id", m_nRegionId);
    XmlGetStringAttribute(props, "region_name", m_strRegionName);
    XmlGetIntAttribute(props, "MoonPhasesDsiplay", m_nMoonPhases);
    if (tail.pValue) XmlGetIntAttribute(props, tail.pszName, *tail.pValue);
    XmlGetIntAttribute(props, "WeekHeaderAlign", m_nWeekHeaderAlign);
    ReadCalendarBorder(props, m_borderPen);
    ReadCalendarTextFormats(props, m_formats, m_nFormatCount, bKeepFace);
    return props;
}

// Copies settings only: the number of formats, the angle and the position are left alone, and the
// other calendar's table is not rebuilt here.
void CDrawCalendar::CopySettingsTo(CDrawCalendar& other) const
{
    // Copies the whole array whatever the count, so both calendars should use the same number and
    // order of formats.
    std::memcpy(other.m_formats, m_formats, sizeof m_formats);
    other.m_borderPen = m_borderPen;
    other.m_nStartWeekDay = m_nStartWeekDay;
    other.m_nHeaderWeekDays = m_nHeaderWeekDays;
    other.m_nOrientation = m_nOrientation;
    other.m_nBorderLayout = m_nBorderLayout;
    other.m_nRegionId = m_nRegionId;
    other.m_strRegionName = m_strRegionName;
    other.m_nMoonPhases = m_nMoonPhases;
    other.m_nWeekHeaderAlign = m_nWeekHeaderAlign;
}
