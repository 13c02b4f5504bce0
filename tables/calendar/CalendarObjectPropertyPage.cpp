#include "tables/calendar/CalendarObjectPropertyPage.h"

#include "platform/user/DialogApi.h"
#include "platform/user/PropertySheet.h"
#include "res/resource.h"
#include "tables/DrawTable.h"
#include "tables/PageMessages.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/holidays/SetupHolidaysPage.h"
#include "ui/ColorPopup.h"

IMPLEMENT_DYNAMIC(CCalendarObjectPropertyPage, CPropertyPage)

namespace {

// Private: a click reached the line-style picker and has been handled by it.
const UINT WM_LINESTYLE_CLICKED = WM_USER + 1100;

} // namespace

const int CCalendarObjectPropertyPage::kMoonButtons[6] = {IDC_CAL_MOON_NONE,        IDC_CAL_MOON_CENTER,
                                                          IDC_CAL_MOON_TOP_LEFT,    IDC_CAL_MOON_TOP_RIGHT,
                                                          IDC_CAL_MOON_BOTTOM_LEFT, IDC_CAL_MOON_BOTTOM_RIGHT};

BEGIN_MESSAGE_MAP(CCalendarObjectPropertyPage, CPropertyPage)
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

CCalendarObjectPropertyPage::CCalendarObjectPropertyPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate)
{
    m_borderColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

BOOL CCalendarObjectPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!HasObject()) {
        // Without a calendar there is nothing to edit: the whole sheet closes as cancelled.
        if (m_pSheet)
            m_pSheet->EndDialog(IDCANCEL);
        else
            EndDialog(IDCANCEL);
        return TRUE;
    }
    m_lineStyle.SubclassDlgItem(IDC_CAL_LINE_STYLE, this);
    m_yearSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_CAL_YEAR), 0);
    m_yearSpin.SetRange32(100, 9999);
    m_rotationSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_CAL_ROTATION), 0);
    m_rotationSpin.SetRange32(0, 3599);
    InitSettings();
    for (int i = 0; i < 7; ++i) {
        const int at = m_startDayList.AddString(CString(MAKEINTRESOURCE(IDS_WEEKDAY_SUNDAY + i)));
        m_startDayList.SetItemData(at, (DWORD_PTR)i);
        if (i == GetStartWeekDay()) m_startDayList.SetCurSel(at);
    }
    const LOGPEN pen = GetBorderPen();
    m_borderColor.SetColor(pen.lopnColor);
    m_lineStyle.SetColor(pen.lopnColor);
    m_lineStyle.SelectStyle(pen.lopnStyle, pen.lopnWidth.x);
    m_nAppliedCell = (int)(m_lineStyle.GetSelectedCell() - &m_lineStyle.Cell(0));
    FillRegionList();
    UpdateData(FALSE);
    m_bReady = true;
    return TRUE;
}

void CCalendarObjectPropertyPage::FillRegionList()
{
    m_regionList.ResetContent();
    if (CHolidayManager* manager = CHolidayManager::GetInstance())
        for (CHolidayRegion* region : manager->GetLiveRegions().GetRegions()) {
            const int at = m_regionList.AddString(region->GetName());
            m_regionList.SetItemData(at, (DWORD_PTR)region);
        }
    for (int i = 0; i < m_regionList.GetCount(); ++i) {
        auto* region = reinterpret_cast<CHolidayRegion*>(m_regionList.GetItemData(i));
        if (region && region->GetId() == GetRegionId()) m_regionList.SetCurSel(i);
    }
}

void CCalendarObjectPropertyPage::Changed()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_CHANGED, kPageNumber, 0);
    SetModified(TRUE);
}

BOOL CCalendarObjectPropertyPage::OnApply()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_APPLIED, kPageNumber, 0);
    return CPropertyPage::OnApply();
}

void CCalendarObjectPropertyPage::OnOrientation(UINT nId)
{
    if (!m_bReady || !TakeFields()) return;
    const int orientation = nId == IDC_CAL_VERTICAL ? 1 : 0;
    SetAlignLabels(orientation);
    SetOrientation(orientation);
    Changed();
}

void CCalendarObjectPropertyPage::OnHeaderWeekDays(UINT nId)
{
    if (!m_bReady || !TakeFields()) return;
    SetHeaderWeekDays((int)(nId - IDC_CAL_WEEKDAYS_NONE));
    Changed();
}

void CCalendarObjectPropertyPage::OnMoonPhases(UINT nId)
{
    if (!m_bReady || !TakeFields()) return;
    for (int i = 0; i < 6; ++i)
        if (kMoonButtons[i] == (int)nId) SetMoonPhasesDisplay(i);
    Changed();
}

void CCalendarObjectPropertyPage::OnHeaderAlign(UINT nId)
{
    if (!m_bReady || !TakeFields()) return;
    SetWeekHeaderAlign(nId == IDC_CAL_ALIGN_LAST ? 1 : 0);
    Changed();
}

void CCalendarObjectPropertyPage::OnChangeRotation()
{
    if (!m_bReady) return;
    // While the user types, a value out of range waits; OK and Apply refuse it with the range message.
    BOOL ok = FALSE;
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
    if (!region) return;
    SetRegion(region->GetId(), region->GetName());
    Changed();
}

void CCalendarObjectPropertyPage::OnSelectStartDay()
{
    if (!m_bReady) return;
    const int sel = m_startDayList.GetCurSel();
    if (sel < 0) return;
    SetStartWeekDay((int)m_startDayList.GetItemData(sel));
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
    m_lineStyle.SetColor(color);
    LOGPEN pen = GetBorderPen();
    pen.lopnColor = color;
    SetBorderPen(pen);
    Changed();
    return 1;
}

void CCalendarObjectPropertyPage::OnLineStyleClicked()
{
    if (!m_bReady) return;
    const LineStyleCell* cell = m_lineStyle.GetSelectedCell();
    if (!cell) return;
    const int index = (int)(cell - &m_lineStyle.Cell(0));
    if (index == m_nAppliedCell) return;
    m_nAppliedCell = index;
    SetBorderPen(cell->pen);
    Changed();
}

BOOL CCalendarObjectPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The picker keeps its clicks to itself; the page looks at its choice once it has made it.
    if (pMsg->message == WM_LBUTTONDOWN && m_lineStyle.m_hWnd && pMsg->hwnd == m_lineStyle.m_hWnd)
        PostMessage(WM_LINESTYLE_CLICKED, 0, 0);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

LRESULT CCalendarObjectPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LINESTYLE_CLICKED) {
        OnLineStyleClicked();
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
