/*
 * Writes the layout settings of a calendar that the derived page supplies through GetCalendar.
 * OnInitDialog attaches the pickers, fills the lists and raises m_bReady last; until then the
 * setting handlers return without touching the calendar. After that each of them stores its
 * setting and calls Changed. The radio button handlers call TakeFields first, so that pending
 * field input is taken before the change, and a refusal drops the click.
 */
#include "tables/calendar/CalendarObjectPropertyPage.h"

#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "tables/calendar/DrawCalendar.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/holidays/SetupHolidaysPage.h"
#include "ui/ColorPopup.h"

IMPLEMENT_DYNAMIC(CCalendarObjectPropertyPage, CTablePropertyPage)

const int CCalendarObjectPropertyPage::kMoonButtons[6] = {IDC_CAL_MOON_NONE,        IDC_CAL_MOON_CENTER,
                                                          IDC_CAL_MOON_TOP_LEFT,    IDC_CAL_MOON_TOP_RIGHT,
                                                          IDC_CAL_MOON_BOTTOM_LEFT, IDC_CAL_MOON_BOTTOM_RIGHT};

// Each range needs its buttons' ids to lie between the two it names. The moon range ends at
// IDC_CAL_MOON_CENTER, so the four corner ids must be numbered between "none" and "center".
BEGIN_MESSAGE_MAP(CCalendarObjectPropertyPage, CTablePropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_HORIZONTAL, IDC_CAL_VERTICAL, OnOrientation)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_WEEKDAYS_NONE, IDC_CAL_WEEKDAYS_FULL, OnHeaderWeekDays)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_MOON_NONE, IDC_CAL_MOON_CENTER, OnMoonPhases)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_ALIGN_FIRST, IDC_CAL_ALIGN_LAST, OnHeaderAlign)
    ON_EN_CHANGE(IDC_CAL_ROTATION, OnChangeRotation)
    ON_CBN_SELCHANGE(IDC_CAL_REGION, OnSelectRegion)
    ON_CBN_SELCHANGE(IDC_CAL_START_DAY, OnSelectStartDay)
    ON_BN_CLICKED(IDC_CAL_HOLIDAYS_MANAGER, OnHolidaysManager)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CCalendarObjectPropertyPage::CCalendarObjectPropertyPage(UINT nIDTemplate)
    : CTablePropertyPage(nIDTemplate, kPageNumber, &m_lineStyle)
{
    m_borderColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

BOOL CCalendarObjectPropertyPage::OnInitDialog()
{
    CTablePropertyPage::OnInitDialog();
    if (!HasObject()) {
        // Without a calendar there is nothing to edit: the whole sheet closes as cancelled.
        CloseAsCancelled();
        return TRUE;
    }
    // ExchangeSharedControls does not attach the line style picker, so it is bound to its control
    // here, before ShowBorderPen runs.
    m_lineStyle.SubclassDlgItem(IDC_CAL_LINE_STYLE, this);
    m_yearSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_CAL_YEAR), 0);
    m_yearSpin.SetRange32(100, 9999);
    m_rotationSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_CAL_ROTATION), 0);
    m_rotationSpin.SetRange32(0, 3599);
    InitSettings();
    for (int i = 0; i < 7; ++i) {
        const int at = m_startDayList.AddString(CString(MAKEINTRESOURCE(IDS_WEEKDAY_SUNDAY + i)));
        // The weekday number, 0 for Sunday to 6 for Saturday, goes along as item data, so
        // OnSelectStartDay does not depend on the row. The seven name strings must have
        // consecutive ids.
        m_startDayList.SetItemData(at, (DWORD_PTR)i);
        if (i == GetCalendar()->GetStartWeekDay()) m_startDayList.SetCurSel(at);
    }
    ShowBorderPen(GetCalendar()->GetBorderPen(), m_borderColor);
    FillRegionList();
    UpdateData(FALSE);
    // Raised only after UpdateData, because putting text into an edit field sends EN_CHANGE, which
    // would otherwise reach OnChangeRotation and count as a user's change.
    m_bReady = true;
    return TRUE;
}

void CCalendarObjectPropertyPage::FillRegionList()
{
    m_regionList.ResetContent();
    if (CHolidayManager* manager = CHolidayManager::GetInstance())
        for (CHolidayRegion* region : manager->GetLiveRegions().GetRegions()) {
            const int at = m_regionList.AddString(region->GetName());
            // The entry holds a plain pointer into the manager's live regions, so the list has to
            // be refilled whenever those regions may have been replaced.
            m_regionList.SetItemData(at, (DWORD_PTR)region);
        }
    // Selecting waits for a second pass because rows in a sorting list are final only once all
    // names are in. If no id matches, nothing is selected.
    for (int i = 0; i < m_regionList.GetCount(); ++i) {
        auto* region = reinterpret_cast<CHolidayRegion*>(m_regionList.GetItemData(i));
        if (region && region->GetId() == GetCalendar()->GetRegionId()) m_regionList.SetCurSel(i);
    }
}

// Attaches control objects only; values such as m_nYear and m_nRotation are not exchanged here.
void CCalendarObjectPropertyPage::ExchangeSharedControls(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAL_START_DAY, m_startDayList);
    DDX_Control(pDX, IDC_CAL_REGION, m_regionList);
    DDX_Control(pDX, IDC_CAL_YEAR_SPIN, m_yearSpin);
    DDX_Control(pDX, IDC_CAL_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_CAL_BORDER_COLOR, m_borderColor);
}

void CCalendarObjectPropertyPage::OnOrientation(UINT nId)
{
    if (!m_bReady || !TakeFields()) return;
    const int orientation = nId == IDC_CAL_VERTICAL ? 1 : 0;
    // What the two header alignment buttons mean depends on the orientation, so their labels
    // change along with it.
    SetAlignLabels(orientation);
    GetCalendar()->SetOrientation(orientation);
    Changed();
}

void CCalendarObjectPropertyPage::OnHeaderWeekDays(UINT nId)
{
    if (!m_bReady || !TakeFields()) return;
    // The stored value is the button's distance from the first id: the third button of the group
    // gives 2.
    GetCalendar()->SetHeaderWeekDays((int)(nId - IDC_CAL_WEEKDAYS_NONE));
    Changed();
}

void CCalendarObjectPropertyPage::OnMoonPhases(UINT nId)
{
    if (!m_bReady || !TakeFields()) return;
    // The stored value is the position in kMoonButtons, not the distance between ids: the bottom
    // left button gives 4.
    for (int i = 0; i < 6; ++i)
        if (kMoonButtons[i] == (int)nId) GetCalendar()->SetMoonPhasesDisplay(i);
    Changed();
}

void CCalendarObjectPropertyPage::OnHeaderAlign(UINT nId)
{
    if (!m_bReady || !TakeFields()) return;
    GetCalendar()->SetWeekHeaderAlign(nId == IDC_CAL_ALIGN_LAST ? 1 : 0);
    Changed();
}

void CCalendarObjectPropertyPage::OnChangeRotation()
{
    if (!m_bReady) return;
    // While the user types, a value out of range waits; OK and Apply refuse it with the range message.
    BOOL ok = FALSE;
    // FALSE asks for an unsigned number, so an empty field or "-5" leaves ok false and the
    // calendar keeps its angle.
    const int angle = int(GetDlgItemInt(IDC_CAL_ROTATION, &ok, FALSE));
    if (!ok || angle > 3599) return;
    m_nRotation = angle;
    GetCalendar()->SetAngle(m_nRotation);
    Changed();
}

void CCalendarObjectPropertyPage::OnSelectRegion()
{
    if (!m_bReady) return;
    const int sel = m_regionList.GetCurSel();
    auto* region = sel >= 0 ? reinterpret_cast<CHolidayRegion*>(m_regionList.GetItemData(sel)) : nullptr;
    // With no row selected there is no region, and the calendar keeps the one it has.
    if (!region) return;
    GetCalendar()->SetRegionId(region->GetId());
    // Id and name are set together so that they describe the same region; FillRegionList matches
    // by id alone.
    GetCalendar()->SetRegionName(region->GetName());
    Changed();
}

void CCalendarObjectPropertyPage::OnSelectStartDay()
{
    if (!m_bReady) return;
    const int sel = m_startDayList.GetCurSel();
    if (sel < 0) return;
    GetCalendar()->SetStartWeekDay((int)m_startDayList.GetItemData(sel));
    Changed();
}

void CCalendarObjectPropertyPage::OnHolidaysManager()
{
    OpenHolidaysManager(this);
    // The entries pointed at the regions as they were; the committed ones may be others.
    if (GetCalendar()) FillRegionList();
}

LRESULT CCalendarObjectPropertyPage::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    if (!m_bReady || lParam != IDC_CAL_BORDER_COLOR) return 0;
    const COLORREF color = (COLORREF)wParam;
    // The picker has to learn the colour too, because OnLineStyleClicked takes over a cell's whole
    // pen, colour included.
    m_lineStyle.SetColor(color);
    // Works on a copy of the current pen so that its style and width survive the new colour.
    LOGPEN pen = GetCalendar()->GetBorderPen();
    pen.lopnColor = color;
    GetCalendar()->SetBorderPen(pen);
    Changed();
    return 1;
}

void CCalendarObjectPropertyPage::OnLineStyleClicked()
{
    if (!m_bReady) return;
    const LineStyleCell* cell = m_lineStyle.GetSelectedCell();
    // Without a selected cell, or when the cell has not changed, the pen stays and no change is
    // reported.
    if (!cell || !LineStyleCellChanged()) return;
    GetCalendar()->SetBorderPen(cell->pen);
    Changed();
}
