/*
 * Connects the week calendar's controls with the CDrawWeek object set through SetWeekObject.
 * InitSettings loads the controls and members from the object; the handlers write borders, year or
 * week back and finish with Changed(), doing nothing while m_bReady is false. Year and week live
 * in the object's week record, so HasObject requires that record too. The length of the week list
 * comes from the object and is brought up to date whenever a new year is taken.
 */
#include "tables/calendar/WeekObjectPropertyPage.h"

#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/WeekInfo.h"

#include <string>

IMPLEMENT_DYNAMIC(CWeekObjectPropertyPage, CCalendarObjectPropertyPage)

namespace {

CString WeekEntry(int n) { return CString("Week " + std::to_string(n)); }

} // namespace

BEGIN_MESSAGE_MAP(CWeekObjectPropertyPage, CCalendarObjectPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CAL_BORDER_WEEKDAYS, IDC_CAL_BORDER_GRID, OnBorderCheck)
    ON_EN_CHANGE(IDC_CAL_YEAR, OnChangeYear)
    ON_CBN_SELCHANGE(IDC_CAL_WEEK, OnSelectWeek)
END_MESSAGE_MAP()

CWeekObjectPropertyPage::CWeekObjectPropertyPage() : CCalendarObjectPropertyPage(IDD_WEEK_OBJECT_PAGE) {}

bool CWeekObjectPropertyPage::HasObject() const { return m_pWeek && m_pWeek->GetWeekInfo(); }
CDrawCalendar* CWeekObjectPropertyPage::GetCalendar() const { return m_pWeek; }

void CWeekObjectPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    ExchangeSharedControls(pDX);
    DDX_Control(pDX, IDC_CAL_WEEK, m_weekList);
    DDX_Text(pDX, IDC_CAL_ROTATION, m_nRotation);
    // The angle is in tenths of a degree, so 3599 is 359.9 degrees. The check has to follow its
    // own DDX_Text directly.
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
    DDX_Check(pDX, IDC_CAL_BORDER_WEEKDAYS, m_nWeekDaysBorder);
    DDX_Check(pDX, IDC_CAL_BORDER_GRID, m_nGridBorder);
    DDX_Text(pDX, IDC_CAL_YEAR, m_nYear);
    DDV_MinMaxInt(pDX, m_nYear, 100, 9999);
}

void CWeekObjectPropertyPage::SetAlignLabels(int nOrientation)
{
    // Orientation 0 takes the first pair of label strings and 1 the second; any other value blanks
    // both labels.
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
    // The list is trimmed or extended at its end instead of being rebuilt, so going from 53 to 52
    // weeks removes just the last entry. Entry i must stay week i + 1, as OnSelectWeek depends on
    // it.
    const int n = m_pWeek->GetWeekCount();
    while (m_weekList.GetCount() > n && m_weekList.GetCount() > 0) m_weekList.DeleteString(m_weekList.GetCount() - 1);
    while (m_weekList.GetCount() < n) m_weekList.AddString(WeekEntry(m_weekList.GetCount() + 1));
    // The record counts weeks from 1 and the list from 0. Without bSelect the selection is not set
    // from the record.
    if (bSelect && m_pWeek->GetWeekInfo()) m_weekList.SetCurSel(m_pWeek->GetWeekInfo()->GetWeek() - 1);
}

void CWeekObjectPropertyPage::InitSettings()
{
    const int layout = m_pWeek->GetBorderLayout();
    m_nWeekDaysBorder = (layout & 1) ? 1 : 0;
    m_nGridBorder = (layout & 2) ? 1 : 0;
    const int orientation = m_pWeek->GetOrientation();
    SetAlignLabels(orientation);
    // CheckRadioButton clears the other buttons of the range itself. The range tests here and
    // below leave a group as it is when the object holds a value that has no button.
    if (orientation == 0 || orientation == 1)
        CheckRadioButton(IDC_CAL_HORIZONTAL, IDC_CAL_VERTICAL,
                         orientation == 0 ? IDC_CAL_HORIZONTAL : IDC_CAL_VERTICAL);
    const int header = m_pWeek->GetHeaderWeekDays();
    if (header >= 0 && header <= 4)
        CheckRadioButton(IDC_CAL_WEEKDAYS_NONE, IDC_CAL_WEEKDAYS_FULL, IDC_CAL_WEEKDAYS_NONE + header);
    const int moon = m_pWeek->GetMoonPhasesDisplay();
    for (int i = 0; i < 6; ++i) ::CheckDlgButton(m_hWnd, kMoonButtons[i], i == moon ? BST_CHECKED : BST_UNCHECKED);
    const int align = m_pWeek->GetWeekHeaderAlign();
    if (align == 0 || align == 1)
        CheckRadioButton(IDC_CAL_ALIGN_FIRST, IDC_CAL_ALIGN_LAST,
                         align == 0 ? IDC_CAL_ALIGN_FIRST : IDC_CAL_ALIGN_LAST);
    m_nRotation = m_pWeek->GetAngle();
    m_nYear = m_pWeek->GetWeekInfo()->GetYear();
    FillWeekList(true);
}

void CWeekObjectPropertyPage::OnBorderCheck(UINT)
{
    // A failed exchange ends the change here, so an out-of-range year or angle also keeps a border
    // click from reaching the object.
    if (!m_bReady || !UpdateData(TRUE)) return;
    // Bits 1 and 2 are rebuilt from both boxes and higher bits are kept: layout 7 with just the
    // grid box checked becomes 6.
    int layout = m_pWeek->GetBorderLayout() & ~3;
    if (m_nWeekDaysBorder) layout |= 1;
    if (m_nGridBorder) layout |= 2;
    m_pWeek->SetBorderLayout(layout);
    Changed();
}

void CWeekObjectPropertyPage::OnChangeYear()
{
    if (!m_bReady) return;
    BOOL ok = FALSE;
    // Reading the field directly avoids the range message of UpdateData while a year is still
    // being typed; an entry such as "20" is passed over.
    const int year = int(GetDlgItemInt(IDC_CAL_YEAR, &ok, FALSE));
    if (!ok || year < 100 || year > 9999) return;
    m_nYear = year;
    // The year must be in the record before the list is refilled, so that the object's week count
    // can follow it.
    m_pWeek->GetWeekInfo()->SetYear(m_nYear);
    FillWeekList(false);
    Changed();
}

void CWeekObjectPropertyPage::OnSelectWeek()
{
    if (!m_bReady) return;
    const int sel = m_weekList.GetCurSel();
    // GetCurSel gives -1 when nothing is selected, which would otherwise be stored as week 0.
    if (sel < 0) return;
    m_pWeek->GetWeekInfo()->SetWeek(sel + 1);
    Changed();
}
