#include "tables/calendar/WeekObjectPropertyPage.h"

#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "platform/user/PropertySheet.h"
#include "res/resource.h"
#include "tables/PageMessages.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/WeekInfo.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/holidays/SetupHolidaysPage.h"
#include "ui/ColorPopup.h"

#include <string>

IMPLEMENT_DYNAMIC(CWeekObjectPropertyPage, CPropertyPage)

namespace {

// Private: a click reached the line-style picker and has been handled by it.
const UINT WM_LINESTYLE_CLICKED = WM_USER + 1100;

const int kMoonButtons[6] = {IDC_CAL_MOON_NONE,      IDC_CAL_MOON_CENTER,      IDC_CAL_MOON_TOP_LEFT,
                             IDC_CAL_MOON_TOP_RIGHT, IDC_CAL_MOON_BOTTOM_LEFT, IDC_CAL_MOON_BOTTOM_RIGHT};

CString WeekEntry(int n) { return CString("Week " + std::to_string(n)); }

} // namespace

BEGIN_MESSAGE_MAP(CWeekObjectPropertyPage, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_HORIZONTAL, IDC_CAL_VERTICAL, OnOrientation)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_WEEKDAYS_NONE, IDC_CAL_WEEKDAYS_FULL, OnHeaderWeekDays)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_MOON_NONE, IDC_CAL_MOON_CENTER, OnMoonPhases)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_ALIGN_FIRST, IDC_CAL_ALIGN_LAST, OnHeaderAlign)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_BORDER_WEEKDAYS, IDC_CAL_BORDER_GRID, OnBorderCheck)
    ON_EN_CHANGE(IDC_CAL_ROTATION, OnChangeRotation)
    ON_EN_CHANGE(IDC_CAL_YEAR, OnChangeYear)
    ON_CBN_SELCHANGE(IDC_CAL_WEEK, OnSelectWeek)
    ON_CBN_SELCHANGE(IDC_CAL_REGION, OnSelectRegion)
    ON_CBN_SELCHANGE(IDC_CAL_START_DAY, OnSelectStartDay)
    ON_BN_CLICKED(IDC_CAL_HOLIDAYS_MANAGER, OnHolidaysManager)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CWeekObjectPropertyPage::CWeekObjectPropertyPage() : CPropertyPage(IDD_WEEK_OBJECT_PAGE)
{
    m_borderColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

void CWeekObjectPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAL_START_DAY, m_startDayList);
    DDX_Control(pDX, IDC_CAL_REGION, m_regionList);
    DDX_Control(pDX, IDC_CAL_YEAR_SPIN, m_yearSpin);
    DDX_Control(pDX, IDC_CAL_WEEK, m_weekList);
    DDX_Control(pDX, IDC_CAL_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_CAL_BORDER_COLOR, m_borderColor);
    DDX_Text(pDX, IDC_CAL_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
    DDX_Check(pDX, IDC_CAL_BORDER_WEEKDAYS, m_nWeekDaysBorder);
    DDX_Check(pDX, IDC_CAL_BORDER_GRID, m_nGridBorder);
    DDX_Text(pDX, IDC_CAL_YEAR, m_nYear);
    DDV_MinMaxInt(pDX, m_nYear, 100, 9999);
}

void CWeekObjectPropertyPage::SetAlignLabels(int nOrientation)
{
    if (nOrientation == 0 || nOrientation == 1) {
        const UINT first = nOrientation == 0 ? IDS_CAL_ALIGN_TOP : IDS_CAL_ALIGN_TOP + 2;
        SetDlgItemText(IDC_CAL_ALIGN_FIRST, CString(MAKEINTRESOURCE(first)));
        SetDlgItemText(IDC_CAL_ALIGN_LAST, CString(MAKEINTRESOURCE(first + 1)));
    } else {
        SetDlgItemText(IDC_CAL_ALIGN_FIRST, "");
        SetDlgItemText(IDC_CAL_ALIGN_LAST, "");
    }
}

void CWeekObjectPropertyPage::FillWeekList(bool bSelect)
{
    const int n = m_pWeek->GetWeekCount();
    while (m_weekList.GetCount() > n && m_weekList.GetCount() > 0) m_weekList.DeleteString(m_weekList.GetCount() - 1);
    while (m_weekList.GetCount() < n) m_weekList.AddString(WeekEntry(m_weekList.GetCount() + 1));
    if (bSelect && m_pWeek->GetWeekInfo()) m_weekList.SetCurSel(m_pWeek->GetWeekInfo()->GetWeek() - 1);
}

BOOL CWeekObjectPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_pWeek || !m_pWeek->GetWeekInfo()) {
        // Without a week there is nothing to edit: the whole sheet closes as cancelled.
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

    const int layout = m_pWeek->GetBorderLayout();
    m_nWeekDaysBorder = (layout & 1) ? 1 : 0;
    m_nGridBorder = (layout & 2) ? 1 : 0;
    const int orientation = m_pWeek->GetOrientation();
    SetAlignLabels(orientation);
    if (orientation == 0 || orientation == 1)
        CheckRadioButton(IDC_CAL_HORIZONTAL, IDC_CAL_VERTICAL,
                         orientation == 0 ? IDC_CAL_HORIZONTAL : IDC_CAL_VERTICAL);
    const int header = m_pWeek->GetHeaderWeekDays();
    if (header >= 0 && header <= 4)
        CheckRadioButton(IDC_CAL_WEEKDAYS_NONE, IDC_CAL_WEEKDAYS_FULL, IDC_CAL_WEEKDAYS_NONE + header);
    for (int i = 0; i < 7; ++i) {
        const int at = m_startDayList.AddString(CString(MAKEINTRESOURCE(IDS_WEEKDAY_SUNDAY + i)));
        m_startDayList.SetItemData(at, (DWORD_PTR)i);
        if (i == m_pWeek->GetStartWeekDay()) m_startDayList.SetCurSel(at);
    }
    const int moon = m_pWeek->GetMoonPhasesDisplay();
    for (int i = 0; i < 6; ++i) ::CheckDlgButton(m_hWnd, kMoonButtons[i], i == moon ? BST_CHECKED : BST_UNCHECKED);
    const int align = m_pWeek->GetWeekHeaderAlign();
    if (align == 0 || align == 1)
        CheckRadioButton(IDC_CAL_ALIGN_FIRST, IDC_CAL_ALIGN_LAST,
                         align == 0 ? IDC_CAL_ALIGN_FIRST : IDC_CAL_ALIGN_LAST);
    m_nRotation = m_pWeek->GetAngle();
    m_nYear = m_pWeek->GetWeekInfo()->GetYear();
    FillWeekList(true);

    const LOGPEN pen = m_pWeek->GetBorderPen();
    m_borderColor.SetColor(pen.lopnColor);
    m_lineStyle.SetColor(pen.lopnColor);
    m_lineStyle.SelectStyle(pen.lopnStyle, pen.lopnWidth.x);
    m_nAppliedCell = (int)(m_lineStyle.GetSelectedCell() - &m_lineStyle.Cell(0));

    FillRegionList();
    UpdateData(FALSE);
    m_bReady = true;
    return TRUE;
}

void CWeekObjectPropertyPage::Changed()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_CHANGED, kPageNumber, 0);
    SetModified(TRUE);
}

BOOL CWeekObjectPropertyPage::OnApply()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_APPLIED, kPageNumber, 0);
    return CPropertyPage::OnApply();
}

void CWeekObjectPropertyPage::OnOrientation(UINT nId)
{
    if (!m_bReady || !UpdateData(TRUE)) return;
    const int orientation = nId == IDC_CAL_VERTICAL ? 1 : 0;
    SetAlignLabels(orientation);
    m_pWeek->SetOrientation(orientation);
    Changed();
}

void CWeekObjectPropertyPage::OnHeaderWeekDays(UINT nId)
{
    if (!m_bReady || !UpdateData(TRUE)) return;
    m_pWeek->SetHeaderWeekDays((int)(nId - IDC_CAL_WEEKDAYS_NONE));
    Changed();
}

void CWeekObjectPropertyPage::OnMoonPhases(UINT nId)
{
    if (!m_bReady || !UpdateData(TRUE)) return;
    for (int i = 0; i < 6; ++i)
        if (kMoonButtons[i] == (int)nId) m_pWeek->SetMoonPhasesDisplay(i);
    Changed();
}

void CWeekObjectPropertyPage::OnHeaderAlign(UINT nId)
{
    if (!m_bReady || !UpdateData(TRUE)) return;
    m_pWeek->SetWeekHeaderAlign(nId == IDC_CAL_ALIGN_LAST ? 1 : 0);
    Changed();
}

void CWeekObjectPropertyPage::OnBorderCheck(UINT)
{
    if (!m_bReady || !UpdateData(TRUE)) return;
    int layout = m_pWeek->GetBorderLayout() & ~3;
    if (m_nWeekDaysBorder) layout |= 1;
    if (m_nGridBorder) layout |= 2;
    m_pWeek->SetBorderLayout(layout);
    Changed();
}

void CWeekObjectPropertyPage::OnChangeRotation()
{
    if (!m_bReady) return;
    // While the user types, a value out of range waits; OK and Apply refuse it with the range message.
    BOOL ok = FALSE;
    const int angle = int(GetDlgItemInt(IDC_CAL_ROTATION, &ok, FALSE));
    if (!ok || angle > 3599) return;
    m_nRotation = angle;
    m_pWeek->SetAngle(m_nRotation);
    Changed();
}

void CWeekObjectPropertyPage::OnChangeYear()
{
    if (!m_bReady) return;
    BOOL ok = FALSE;
    const int year = int(GetDlgItemInt(IDC_CAL_YEAR, &ok, FALSE));
    if (!ok || year < 100 || year > 9999) return;
    m_nYear = year;
    m_pWeek->GetWeekInfo()->SetYear(m_nYear);
    FillWeekList(false);
    Changed();
}

void CWeekObjectPropertyPage::OnSelectWeek()
{
    if (!m_bReady) return;
    const int sel = m_weekList.GetCurSel();
    if (sel < 0) return;
    m_pWeek->GetWeekInfo()->SetWeek(sel + 1);
    Changed();
}

void CWeekObjectPropertyPage::OnSelectRegion()
{
    if (!m_bReady) return;
    const int sel = m_regionList.GetCurSel();
    auto* region = sel >= 0 ? reinterpret_cast<CHolidayRegion*>(m_regionList.GetItemData(sel)) : nullptr;
    if (!region) return;
    m_pWeek->SetRegionId(region->GetId());
    m_pWeek->SetRegionName(region->GetName());
    Changed();
}

void CWeekObjectPropertyPage::OnSelectStartDay()
{
    if (!m_bReady) return;
    const int sel = m_startDayList.GetCurSel();
    if (sel < 0) return;
    m_pWeek->SetStartWeekDay((int)m_startDayList.GetItemData(sel));
    Changed();
}

void CWeekObjectPropertyPage::FillRegionList()
{
    m_regionList.ResetContent();
    if (CHolidayManager* manager = CHolidayManager::GetInstance())
        for (CHolidayRegion* region : manager->GetLiveRegions().GetRegions()) {
            const int at = m_regionList.AddString(region->GetName());
            m_regionList.SetItemData(at, (DWORD_PTR)region);
        }
    for (int i = 0; i < m_regionList.GetCount(); ++i) {
        auto* region = reinterpret_cast<CHolidayRegion*>(m_regionList.GetItemData(i));
        if (region && region->GetId() == m_pWeek->GetRegionId()) m_regionList.SetCurSel(i);
    }
}

void CWeekObjectPropertyPage::OnHolidaysManager()
{
    OpenHolidaysManager(this);
    // The entries pointed at the regions as they were; the committed ones may be others.
    if (m_pWeek) FillRegionList();
}

LRESULT CWeekObjectPropertyPage::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    if (!m_bReady || lParam != IDC_CAL_BORDER_COLOR) return 0;
    const COLORREF color = (COLORREF)wParam;
    m_lineStyle.SetColor(color);
    LOGPEN pen = m_pWeek->GetBorderPen();
    pen.lopnColor = color;
    m_pWeek->SetBorderPen(pen);
    Changed();
    return 1;
}

void CWeekObjectPropertyPage::OnLineStyleClicked()
{
    if (!m_bReady) return;
    const LineStyleCell* cell = m_lineStyle.GetSelectedCell();
    if (!cell) return;
    const int index = (int)(cell - &m_lineStyle.Cell(0));
    if (index == m_nAppliedCell) return;
    m_nAppliedCell = index;
    m_pWeek->SetBorderPen(cell->pen);
    Changed();
}

BOOL CWeekObjectPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The picker keeps its clicks to itself; the page looks at its choice once it has made it.
    if (pMsg->message == WM_LBUTTONDOWN && m_lineStyle.m_hWnd && pMsg->hwnd == m_lineStyle.m_hWnd)
        PostMessage(WM_LINESTYLE_CLICKED, 0, 0);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

LRESULT CWeekObjectPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LINESTYLE_CLICKED) {
        OnLineStyleClicked();
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
