#include "tables/calendar/MonthObjectPropertyPage.h"

#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "platform/user/PropertySheet.h"
#include "res/resource.h"
#include "tables/DrawMonth.h"
#include "tables/PageMessages.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/holidays/SetupHolidaysPage.h"
#include "ui/ColorPopup.h"

IMPLEMENT_DYNAMIC(CMonthObjectPropertyPage, CPropertyPage)

namespace {

const UINT WM_LINESTYLE_CLICKED = WM_USER + 1100;

const int kMoonButtons[6] = {IDC_CAL_MOON_NONE,      IDC_CAL_MOON_CENTER,      IDC_CAL_MOON_TOP_LEFT,
                             IDC_CAL_MOON_TOP_RIGHT, IDC_CAL_MOON_BOTTOM_LEFT, IDC_CAL_MOON_BOTTOM_RIGHT};

void CheckOne(HWND dlg, int first, int last, int value)
{
    for (int id = first; id <= last; ++id) ::CheckDlgButton(dlg, id, id - first == value ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

BEGIN_MESSAGE_MAP(CMonthObjectPropertyPage, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_HORIZONTAL, IDC_CAL_VERTICAL, OnOrientation)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_MONTH_HEADER_NONE, IDC_CAL_MONTH_HEADER_YEAR, OnMonthHeader)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_WEEKDAYS_NONE, IDC_CAL_WEEKDAYS_FULL, OnHeaderWeekDays)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_MOON_NONE, IDC_CAL_MOON_CENTER, OnMoonPhases)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_ALIGN_FIRST, IDC_CAL_ALIGN_LAST, OnHeaderAlign)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_WEEK_SIZE_ONE, IDC_CAL_WEEK_SIZE_MONTH, OnWeekSize)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_BORDER_MONTH, IDC_CAL_BORDER_GRID, OnBorderCheck)
    ON_EN_CHANGE(IDC_CAL_ROTATION, OnChangeRotation)
    ON_EN_CHANGE(IDC_CAL_YEAR, OnChangeDate)
    ON_CBN_SELCHANGE(IDC_CAL_MONTH, OnChangeDate)
    ON_CBN_SELCHANGE(IDC_CAL_REGION, OnSelectRegion)
    ON_CBN_SELCHANGE(IDC_CAL_START_DAY, OnSelectStartDay)
    ON_BN_CLICKED(IDC_CAL_HOLIDAYS_MANAGER, OnHolidaysManager)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CMonthObjectPropertyPage::CMonthObjectPropertyPage() : CPropertyPage(IDD_MONTH_OBJECT_PAGE)
{
    m_borderColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

void CMonthObjectPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAL_START_DAY, m_startDayList);
    DDX_Control(pDX, IDC_CAL_REGION, m_regionList);
    DDX_Control(pDX, IDC_CAL_YEAR_SPIN, m_yearSpin);
    DDX_Control(pDX, IDC_CAL_MONTH, m_monthList);
    DDX_Control(pDX, IDC_CAL_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_CAL_BORDER_COLOR, m_borderColor);
    DDX_Check(pDX, IDC_CAL_BORDER_MONTH, m_nMonthBorder);
    DDX_Check(pDX, IDC_CAL_BORDER_WEEKDAYS, m_nWeekDaysBorder);
    DDX_Check(pDX, IDC_CAL_BORDER_GRID, m_nGridBorder);
    DDX_Text(pDX, IDC_CAL_YEAR, m_nYear);
    DDV_MinMaxInt(pDX, m_nYear, 100, 9999);
    DDX_Text(pDX, IDC_CAL_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
}

void CMonthObjectPropertyPage::SetAlignLabels(int nOrientation)
{
    const UINT first = nOrientation == 1 ? IDS_CAL_ALIGN_TOP + 2 : IDS_CAL_ALIGN_TOP;
    SetDlgItemText(IDC_CAL_ALIGN_FIRST, CString(MAKEINTRESOURCE(first)));
    SetDlgItemText(IDC_CAL_ALIGN_LAST, CString(MAKEINTRESOURCE(first + 1)));
}

BOOL CMonthObjectPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_pMonth || !m_pMonth->GetMonthInfo()) {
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

    const int layout = m_pMonth->GetBorderLayout();
    m_nMonthBorder = (layout & 4) ? 1 : 0;
    m_nWeekDaysBorder = (layout & 1) ? 1 : 0;
    m_nGridBorder = (layout & 2) ? 1 : 0;
    CheckOne(m_hWnd, IDC_CAL_HORIZONTAL, IDC_CAL_HORIZONTAL, m_pMonth->GetOrientation() == 0 ? 0 : -1);
    CheckOne(m_hWnd, IDC_CAL_VERTICAL, IDC_CAL_VERTICAL, m_pMonth->GetOrientation() == 1 ? 0 : -1);
    CheckOne(m_hWnd, IDC_CAL_MONTH_HEADER_NONE, IDC_CAL_MONTH_HEADER_YEAR, m_pMonth->GetHeaderMonth());
    CheckOne(m_hWnd, IDC_CAL_WEEKDAYS_NONE, IDC_CAL_WEEKDAYS_FULL, m_pMonth->GetHeaderWeekDays());
    for (int i = 0; i < 6; ++i)
        ::CheckDlgButton(m_hWnd, kMoonButtons[i], i == m_pMonth->GetMoonPhasesDisplay() ? BST_CHECKED : BST_UNCHECKED);
    CheckOne(m_hWnd, IDC_CAL_ALIGN_FIRST, IDC_CAL_ALIGN_LAST, m_pMonth->GetWeekHeaderAlign());
    CheckOne(m_hWnd, IDC_CAL_WEEK_SIZE_ONE, IDC_CAL_WEEK_SIZE_MONTH, m_pMonth->GetWeekSize());
    SetAlignLabels(m_pMonth->GetOrientation());
    for (int i = 0; i < 7; ++i) {
        const int at = m_startDayList.AddString(CString(MAKEINTRESOURCE(IDS_WEEKDAY_SUNDAY + i)));
        m_startDayList.SetItemData(at, (DWORD_PTR)i);
        if (i == m_pMonth->GetStartWeekDay()) m_startDayList.SetCurSel(at);
    }
    m_nRotation = m_pMonth->GetAngle();
    const COleDateTime date = m_pMonth->GetMonthInfo()->GetDate();
    m_nYear = date.GetYear();
    for (int m = 0; m < 12; ++m) m_monthList.AddString(CString(MAKEINTRESOURCE(IDS_MONTH_JANUARY + m)));
    m_monthList.SetCurSel(date.GetMonth() - 1);
    const LOGPEN pen = m_pMonth->GetBorderPen();
    m_borderColor.SetColor(pen.lopnColor);
    m_lineStyle.SetColor(pen.lopnColor);
    m_lineStyle.SelectStyle(pen.lopnStyle, pen.lopnWidth.x);
    m_nAppliedCell = (int)(m_lineStyle.GetSelectedCell() - &m_lineStyle.Cell(0));
    FillRegionList();
    UpdateData(FALSE);
    m_bReady = true;
    return TRUE;
}

void CMonthObjectPropertyPage::FillRegionList()
{
    m_regionList.ResetContent();
    if (CHolidayManager* manager = CHolidayManager::GetInstance())
        for (CHolidayRegion* region : manager->GetLiveRegions().GetRegions()) {
            const int at = m_regionList.AddString(region->GetName());
            m_regionList.SetItemData(at, (DWORD_PTR)region);
        }
    for (int i = 0; i < m_regionList.GetCount(); ++i) {
        auto* region = reinterpret_cast<CHolidayRegion*>(m_regionList.GetItemData(i));
        if (region && region->GetId() == m_pMonth->GetRegionId()) m_regionList.SetCurSel(i);
    }
}

void CMonthObjectPropertyPage::Changed()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_CHANGED, kPageNumber, 0);
    SetModified(TRUE);
}

BOOL CMonthObjectPropertyPage::OnApply()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_APPLIED, kPageNumber, 0);
    return CPropertyPage::OnApply();
}

void CMonthObjectPropertyPage::OnOrientation(UINT nId)
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    const int orientation = nId == IDC_CAL_VERTICAL ? 1 : 0;
    SetAlignLabels(orientation);
    m_pMonth->SetOrientation(orientation);
    Changed();
}

void CMonthObjectPropertyPage::OnMonthHeader(UINT nId)
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    m_pMonth->SetHeaderMonth((int)(nId - IDC_CAL_MONTH_HEADER_NONE));
    Changed();
}

void CMonthObjectPropertyPage::OnHeaderWeekDays(UINT nId)
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    m_pMonth->SetHeaderWeekDays((int)(nId - IDC_CAL_WEEKDAYS_NONE));
    Changed();
}

void CMonthObjectPropertyPage::OnMoonPhases(UINT nId)
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    for (int i = 0; i < 6; ++i)
        if (kMoonButtons[i] == (int)nId) m_pMonth->SetMoonPhasesDisplay(i);
    Changed();
}

void CMonthObjectPropertyPage::OnHeaderAlign(UINT nId)
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    m_pMonth->SetWeekHeaderAlign(nId == IDC_CAL_ALIGN_LAST ? 1 : 0);
    Changed();
}

void CMonthObjectPropertyPage::OnWeekSize(UINT nId)
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    m_pMonth->SetWeekSize((int)(nId - IDC_CAL_WEEK_SIZE_ONE));
    Changed();
}

void CMonthObjectPropertyPage::OnBorderCheck(UINT nId)
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    const int bit = nId == IDC_CAL_BORDER_MONTH ? 4 : nId == IDC_CAL_BORDER_WEEKDAYS ? 1 : 2;
    const int on = nId == IDC_CAL_BORDER_MONTH      ? m_nMonthBorder
                   : nId == IDC_CAL_BORDER_WEEKDAYS ? m_nWeekDaysBorder
                                                    : m_nGridBorder;
    const int layout = m_pMonth->GetBorderLayout();
    m_pMonth->SetBorderLayout(on ? (layout | bit) : (layout & ~bit));
    Changed();
}

void CMonthObjectPropertyPage::OnChangeRotation()
{
    if (!m_bReady) return;
    // While the user types, a value out of range waits; OK and Apply refuse it with the range message.
    BOOL ok = FALSE;
    const int angle = int(GetDlgItemInt(IDC_CAL_ROTATION, &ok, FALSE));
    if (!ok || angle > 3599) return;
    m_nRotation = angle;
    m_pMonth->SetAngle(m_nRotation);
    Changed();
}

void CMonthObjectPropertyPage::OnChangeDate()
{
    if (!m_bReady) return;
    // A year being typed ("2", "20", ...) is taken only once it lies in the range.
    BOOL ok = FALSE;
    const int year = int(GetDlgItemInt(IDC_CAL_YEAR, &ok, FALSE));
    if (!ok || year < 100 || year > 9999) return;
    m_nYear = year;
    const int month = m_monthList.GetCurSel() + 1;
    if (month < 1) return;
    m_pMonth->GetMonthInfo()->SetDate(COleDateTime(m_nYear, month, 1, 0, 0, 0));
    Changed();
}

void CMonthObjectPropertyPage::OnSelectRegion()
{
    if (!m_bReady) return;
    const int sel = m_regionList.GetCurSel();
    auto* region = sel >= 0 ? reinterpret_cast<CHolidayRegion*>(m_regionList.GetItemData(sel)) : nullptr;
    if (!region) return;
    m_pMonth->SetRegionId(region->GetId());
    m_pMonth->SetRegionName(region->GetName());
    Changed();
}

void CMonthObjectPropertyPage::OnSelectStartDay()
{
    if (!m_bReady) return;
    const int sel = m_startDayList.GetCurSel();
    if (sel < 0) return;
    m_pMonth->SetStartWeekDay((int)m_startDayList.GetItemData(sel));
    Changed();
}

void CMonthObjectPropertyPage::OnHolidaysManager()
{
    OpenHolidaysManager(this);
    // The entries pointed at the regions as they were; the committed ones may be others.
    if (m_pMonth) FillRegionList();
}

LRESULT CMonthObjectPropertyPage::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    if (!m_bReady || lParam != IDC_CAL_BORDER_COLOR) return 0;
    const COLORREF color = (COLORREF)wParam;
    m_lineStyle.SetColor(color);
    LOGPEN pen = m_pMonth->GetBorderPen();
    pen.lopnColor = color;
    m_pMonth->SetBorderPen(pen);
    Changed();
    return 1;
}

void CMonthObjectPropertyPage::OnLineStyleClicked()
{
    if (!m_bReady) return;
    const LineStyleCell* cell = m_lineStyle.GetSelectedCell();
    if (!cell) return;
    const int index = (int)(cell - &m_lineStyle.Cell(0));
    if (index == m_nAppliedCell) return;
    m_nAppliedCell = index;
    m_pMonth->SetBorderPen(cell->pen);
    Changed();
}

BOOL CMonthObjectPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN && m_lineStyle.m_hWnd && pMsg->hwnd == m_lineStyle.m_hWnd)
        PostMessage(WM_LINESTYLE_CLICKED, 0, 0);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

LRESULT CMonthObjectPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LINESTYLE_CLICKED) {
        OnLineStyleClicked();
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
