/*
 * Connects the month calendar's controls with the CDrawMonth object set through SetMonthObject.
 * InitSettings copies the object's state into buttons, members and the month list; from then on
 * the click and change handlers carry one setting at a time back to the object and finish with
 * Changed(). The handlers return at once while m_bReady is false, so control messages raised
 * before that leave the object alone. The date goes to the object's month record, the other
 * settings to the object itself, which is why HasObject asks for both.
 */
#include "tables/calendar/MonthObjectPropertyPage.h"

#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/MonthInfo.h"

IMPLEMENT_DYNAMIC(CMonthObjectPropertyPage, CCalendarObjectPropertyPage)

namespace {

// Treats the ids from first to last as consecutive and checks the one at offset value, clearing
// the rest. A value outside the range, such as -1, clears the whole group.
void CheckOne(HWND dlg, int first, int last, int value)
{
    for (int id = first; id <= last; ++id) ::CheckDlgButton(dlg, id, id - first == value ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

BEGIN_MESSAGE_MAP(CMonthObjectPropertyPage, CCalendarObjectPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_MONTH_HEADER_NONE, IDC_CAL_MONTH_HEADER_YEAR, OnMonthHeader)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_WEEK_SIZE_ONE, IDC_CAL_WEEK_SIZE_MONTH, OnWeekSize)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_BORDER_MONTH, IDC_CAL_BORDER_GRID, OnBorderCheck)
    ON_EN_CHANGE(IDC_CAL_YEAR, OnChangeDate)
    ON_CBN_SELCHANGE(IDC_CAL_MONTH, OnChangeDate)
END_MESSAGE_MAP()

CMonthObjectPropertyPage::CMonthObjectPropertyPage() : CCalendarObjectPropertyPage(IDD_MONTH_OBJECT_PAGE) {}

// InitSettings and OnChangeDate use the month record without testing it, so they count on this
// having been true.
bool CMonthObjectPropertyPage::HasObject() const { return m_pMonth && m_pMonth->GetMonthInfo(); }
CDrawCalendar* CMonthObjectPropertyPage::GetCalendar() const { return m_pMonth; }

void CMonthObjectPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    ExchangeSharedControls(pDX);
    DDX_Control(pDX, IDC_CAL_MONTH, m_monthList);
    DDX_Check(pDX, IDC_CAL_BORDER_MONTH, m_nMonthBorder);
    DDX_Check(pDX, IDC_CAL_BORDER_WEEKDAYS, m_nWeekDaysBorder);
    DDX_Check(pDX, IDC_CAL_BORDER_GRID, m_nGridBorder);
    DDX_Text(pDX, IDC_CAL_YEAR, m_nYear);
    // The range check belongs directly after its DDX_Text, because a failing check puts the focus
    // on the control exchanged last. Years 100 to 9999 are what COleDateTime can hold.
    DDV_MinMaxInt(pDX, m_nYear, 100, 9999);
    DDX_Text(pDX, IDC_CAL_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
}

void CMonthObjectPropertyPage::SetAlignLabels(int nOrientation)
{
    // The four label strings must have consecutive ids: orientation 1 uses the second pair, any
    // other value the first.
    const UINT first = nOrientation == 1 ? IDS_CAL_ALIGN_TOP + 2 : IDS_CAL_ALIGN_TOP;
    SetDlgItemText(IDC_CAL_ALIGN_FIRST, CString(MAKEINTRESOURCE(first)));
    SetDlgItemText(IDC_CAL_ALIGN_LAST, CString(MAKEINTRESOURCE(first + 1)));
}

void CMonthObjectPropertyPage::InitSettings()
{
    const int layout = m_pMonth->GetBorderLayout();
    // The layout is a bit mask: 1 week days, 2 grid, 4 month. A layout of 5 checks the month and
    // week-day boxes and leaves the grid box clear.
    m_nMonthBorder = (layout & 4) ? 1 : 0;
    m_nWeekDaysBorder = (layout & 1) ? 1 : 0;
    m_nGridBorder = (layout & 2) ? 1 : 0;
    // Each orientation button is handled as a group of one, where 0 checks it and -1 clears it. An
    // orientation other than 0 or 1 leaves both clear.
    CheckOne(m_hWnd, IDC_CAL_HORIZONTAL, IDC_CAL_HORIZONTAL, m_pMonth->GetOrientation() == 0 ? 0 : -1);
    CheckOne(m_hWnd, IDC_CAL_VERTICAL, IDC_CAL_VERTICAL, m_pMonth->GetOrientation() == 1 ? 0 : -1);
    CheckOne(m_hWnd, IDC_CAL_MONTH_HEADER_NONE, IDC_CAL_MONTH_HEADER_YEAR, m_pMonth->GetHeaderMonth());
    CheckOne(m_hWnd, IDC_CAL_WEEKDAYS_NONE, IDC_CAL_WEEKDAYS_FULL, m_pMonth->GetHeaderWeekDays());
    for (int i = 0; i < 6; ++i)
        ::CheckDlgButton(m_hWnd, kMoonButtons[i], i == m_pMonth->GetMoonPhasesDisplay() ? BST_CHECKED : BST_UNCHECKED);
    CheckOne(m_hWnd, IDC_CAL_ALIGN_FIRST, IDC_CAL_ALIGN_LAST, m_pMonth->GetWeekHeaderAlign());
    CheckOne(m_hWnd, IDC_CAL_WEEK_SIZE_ONE, IDC_CAL_WEEK_SIZE_MONTH, m_pMonth->GetWeekSize());
    SetAlignLabels(m_pMonth->GetOrientation());
    m_nRotation = m_pMonth->GetAngle();
    const COleDateTime date = m_pMonth->GetMonthInfo()->GetDate();
    m_nYear = date.GetYear();
    // The entries are appended in calendar order, so list index plus one is the month number;
    // OnChangeDate relies on that. The list is not emptied first, so a second run on the same
    // control would add twelve more.
    for (int m = 0; m < 12; ++m) m_monthList.AddString(CString(MAKEINTRESOURCE(IDS_MONTH_JANUARY + m)));
    m_monthList.SetCurSel(date.GetMonth() - 1);
}

void CMonthObjectPropertyPage::OnMonthHeader(UINT nId)
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    m_pMonth->SetHeaderMonth((int)(nId - IDC_CAL_MONTH_HEADER_NONE));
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
    // One bit is changed and the others are kept: checking the month box on layout 3 gives 7, and
    // clearing the grid box then gives 5.
    const int bit = nId == IDC_CAL_BORDER_MONTH ? 4 : nId == IDC_CAL_BORDER_WEEKDAYS ? 1 : 2;
    const int on = nId == IDC_CAL_BORDER_MONTH      ? m_nMonthBorder
                   : nId == IDC_CAL_BORDER_WEEKDAYS ? m_nWeekDaysBorder
                                                    : m_nGridBorder;
    const int layout = m_pMonth->GetBorderLayout();
    m_pMonth->SetBorderLayout(on ? (layout | bit) : (layout & ~bit));
    Changed();
}

void CMonthObjectPropertyPage::OnChangeDate()
{
    if (!m_bReady) return;
    // A year being typed ("2", "20", ...) is taken only once it lies in the range.
    BOOL ok = FALSE;
    // The field is read directly instead of through UpdateData, whose range check would raise a
    // message while a year is half typed. Read as unsigned, a negative entry fails as well.
    const int year = int(GetDlgItemInt(IDC_CAL_YEAR, &ok, FALSE));
    if (!ok || year < 100 || year > 9999) return;
    m_nYear = year;
    // GetCurSel gives -1 without a selection, which becomes month 0 and ends the change below.
    const int month = m_monthList.GetCurSel() + 1;
    if (month < 1) return;
    // Year and month arrive together whichever control changed, and the date is set to the first
    // of the month at 00:00.
    m_pMonth->GetMonthInfo()->SetDate(COleDateTime(m_nYear, month, 1, 0, 0, 0));
    Changed();
}
