/*
 * Runs the settings page on which holiday regions and their holidays are edited. Opening it
 * refreshes the manager's edited list, and the combo box and the list rows then hold raw pointers
 * into that list. The handlers change those objects directly, so a row or entry must go before the
 * object it points at. OK copies the edited list over the live one and saves it; otherwise the
 * live regions stay unchanged.
 */
#include "tables/holidays/SetupHolidaysPage.h"

#include "platform/user/DataExchange.h"
#include "platform/user/PropertySheet.h"
#include "res/resource.h"
#include "tables/holidays/Holiday.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/holidays/HolidayRegionDialog.h"

#include <cstdio>
#include <memory>

IMPLEMENT_DYNAMIC(CSetupHolidaysPage, CPropertyPage)

namespace {

// While this is empty, OpenHolidaysManager shows its own property sheet.
std::function<void(CWnd*)> g_opener;

CString TwoDigits(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return CString(text);
}

CString MonthName(int nMonth)
{
    if (nMonth < 1 || nMonth > 12) return CString();
    // Needs the twelve month strings to have consecutive ids: month 3 gives IDS_MONTH_JANUARY + 2.
    // Months outside 1 to 12 give an empty name, as the resource would be another text.
    return CString(MAKEINTRESOURCE(IDS_MONTH_JANUARY - 1 + nMonth));
}

} // namespace

BEGIN_MESSAGE_MAP(CSetupHolidaysPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_HOL_REGION, OnSelectRegion)
    ON_BN_CLICKED(IDC_HOL_REGION_EDIT, OnEditRegion)
    ON_BN_CLICKED(IDC_HOL_REGION_DELETE, OnDeleteRegion)
    ON_BN_CLICKED(IDC_HOL_NEW, OnNewHoliday)
    ON_BN_CLICKED(IDC_HOL_DELETE, OnDeleteHoliday)
END_MESSAGE_MAP()

CSetupHolidaysPage::CSetupHolidaysPage() : CPropertyPage(IDD_SETUP_HOLIDAYS)
{
    // The caller's name changes only on IDOK, so after a cancel it still holds what was passed in.
    m_askRegionName = [this](CString& strName) {
        CHolidayRegionDialog dlg(this);
        dlg.m_strName = strName;
        const INT_PTR result = dlg.DoModal();
        if (result == IDOK) strName = dlg.m_strName;
        return result;
    };
}

void CSetupHolidaysPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOL_REGION, m_regionList);
    DDX_Control(pDX, IDC_HOL_LIST, m_holidayList);
}

BOOL CSetupHolidaysPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_holidayList.InsertColumn(0, CString(MAKEINTRESOURCE(IDS_HOLIDAY_COLUMN_NAME)), LVCFMT_LEFT, 100);
    m_holidayList.InsertColumn(1, CString(MAKEINTRESOURCE(IDS_HOLIDAY_COLUMN_DAY)), LVCFMT_LEFT, 100);
    m_holidayList.InsertColumn(2, CString(MAKEINTRESOURCE(IDS_HOLIDAY_COLUMN_MONTH)), LVCFMT_LEFT, 100);
    auto days = std::make_unique<CHolidayListCtrl::ChoiceColumn>();
    days->nColumn = 1;
    for (int d = 1; d <= 31; ++d) {
        days->texts.Add(TwoDigits(d));
        // One below the day, because CHolidayListCtrl::OnEndLabelEdit adds 1 to the picked value.
        days->values.Add((DWORD)(d - 1));
    }
    auto months = std::make_unique<CHolidayListCtrl::ChoiceColumn>();
    months->nColumn = 2;
    for (int m = 1; m <= 12; ++m) {
        const CString name = MonthName(m);
        if (name.IsEmpty()) continue;
        months->texts.Add(name);
        // The value comes from the month number, not the position in the list, so it stays right
        // even if a month without a name was skipped.
        months->values.Add((DWORD)(m - 1));
    }
    m_holidayList.m_choiceColumns.clear();
    m_holidayList.m_choiceColumns.push_back(std::move(days));
    m_holidayList.m_choiceColumns.push_back(std::move(months));

    CHolidayManager* manager = CHolidayManager::GetInstance();
    if (manager) {
        // Must run before any pointer is taken: the refresh overwrites the edited objects and may
        // delete some. It also discards edits left from an earlier visit that was not confirmed.
        manager->CopyRegions(false);
        for (CHolidayRegion* region : manager->GetEditedRegions().GetRegions()) {
            const int at = m_regionList.AddString(region->GetName());
            m_regionList.SetItemData(at, (DWORD_PTR)region);
        }
    }
    const int last = m_regionList.AddString(CString(MAKEINTRESOURCE(IDS_HOLIDAY_NEW_REGION)));
    // Zero item data marks the entry that creates a region; SelectedRegion returns null for it as
    // well as for no selection.
    m_regionList.SetItemData(last, 0);
    // With no regions, nothing is selected, since running OnSelectRegion on the remaining entry
    // would ask for a name at once.
    if (m_regionList.GetCount() > 1) {
        m_regionList.SetCurSel(0);
        // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to fill the list.
        OnSelectRegion();
    }
    return TRUE;
}

CHolidayRegion* CSetupHolidaysPage::SelectedRegion() const
{
    const int sel = m_regionList.GetCurSel();
    return sel >= 0 ? reinterpret_cast<CHolidayRegion*>(m_regionList.GetItemData(sel)) : nullptr;
}

void CSetupHolidaysPage::ShowHolidays(const CHolidayRegion* pRegion)
{
    m_holidayList.DeleteAllItems();
    if (!pRegion) return;
    for (CHoliday* holiday : pRegion->GetHolidays()) {
        const int row = m_holidayList.InsertItem(m_holidayList.GetItemCount(), holiday->GetName());
        m_holidayList.SetItemData(row, (DWORD_PTR)holiday);
        m_holidayList.SetItemText(row, 1, TwoDigits(holiday->GetDay()));
        m_holidayList.SetItemText(row, 2, MonthName(holiday->GetMonth()));
    }
}

// Tells three cases apart: no selection empties the list, a region shows its holidays, and the
// entry without a region asks for a name and creates one.
void CSetupHolidaysPage::OnSelectRegion()
{
    const int sel = m_regionList.GetCurSel();
    if (sel < 0) {
        ShowHolidays(nullptr);
    } else if (CHolidayRegion* region = SelectedRegion()) {
        ShowHolidays(region);
    } else {
        // "<New region>"
        CHolidayManager* manager = CHolidayManager::GetInstance();
        CString name;
        if (manager && m_askRegionName(name) == IDOK) {
            auto* region = new CHolidayRegion;
            // Counts ids in the edited list, so several regions added before OK get different ids.
            region->SetId(manager->GetNextRegionId(true));
            region->SetName(name);
            manager->GetEditedRegions().AddTail(region);
            // Inserted at the index of the creating entry, which moves down one and so stays last.
            // OnDeleteRegion relies on that order.
            const int at = m_regionList.InsertString(sel, name);
            m_regionList.SetItemData(at, (DWORD_PTR)region);
            m_regionList.SetCurSel(at);
            ShowHolidays(region);
            SetModified(TRUE);
        } else {
            m_regionList.SetCurSel(m_nPreviousRegion);
            ShowHolidays(m_nPreviousRegion >= 0 ? SelectedRegion() : nullptr);
        }
    }
    m_nPreviousRegion = sel;
}

void CSetupHolidaysPage::OnEditRegion()
{
    CHolidayRegion* region = SelectedRegion();
    if (!region) return;
    CString name = region->GetName();
    if (m_askRegionName(name) != IDOK) return;
    region->SetName(name);
    const int sel = m_regionList.GetCurSel();
    // A combo box cannot change an entry's text in place, so the entry is deleted and inserted
    // again at the same index. The new entry needs its region pointer and the selection set again.
    m_regionList.DeleteString((UINT)sel);
    const int at = m_regionList.InsertString(sel, name);
    m_regionList.SetItemData(at, (DWORD_PTR)region);
    m_regionList.SetCurSel(at);
    SetModified(TRUE);
}

void CSetupHolidaysPage::OnDeleteRegion()
{
    int sel = m_regionList.GetCurSel();
    if (sel < 0) return;
    if (CHolidayRegion* region = SelectedRegion()) {
        ShowHolidays(nullptr); // no row may point at the region's holidays
        m_regionList.DeleteString((UINT)sel);
        if (CHolidayManager* manager = CHolidayManager::GetInstance()) manager->GetEditedRegions().Remove(region);
        SetModified(TRUE);
    }
    // The last entry creates regions and must not become selected here. With A, B and that entry,
    // deleting B leaves sel 1 equal to 2 - 1, so A at 0 is selected; deleting A keeps 0, which is
    // now B. Deleting the only region gives -1, and the list stays empty.
    if (sel == m_regionList.GetCount() - 1) --sel;
    m_regionList.SetCurSel(sel);
    m_nPreviousRegion = sel;
    ShowHolidays(sel >= 0 ? SelectedRegion() : nullptr);
}

void CSetupHolidaysPage::OnNewHoliday()
{
    CHolidayRegion* region = SelectedRegion();
    if (!region) return;
    auto* holiday = new CHoliday;
    holiday->SetName(CString(MAKEINTRESOURCE(IDS_HOLIDAY_NEW)));
    holiday->SetDay(1);
    holiday->SetMonth(1);
    // The region owns the holiday before the name is edited, so cancelling the edit keeps it under
    // the default name.
    region->AddTail(holiday);
    const int row = m_holidayList.InsertItem(m_holidayList.GetItemCount(), holiday->GetName());
    m_holidayList.SetItemData(row, (DWORD_PTR)holiday);
    m_holidayList.SetItemText(row, 1, TwoDigits(1));
    m_holidayList.SetItemText(row, 2, MonthName(1));
    // A list control edits a label only while it has the focus.
    m_holidayList.SetFocus();
    m_holidayList.EditLabel(row);
}

void CSetupHolidaysPage::OnDeleteHoliday()
{
    CHolidayRegion* region = SelectedRegion();
    if (!region) return;
    // Goes from the bottom up because deleting a row shifts those below it: with rows 1 and 3
    // selected, removing 3 first leaves 1 in place.
    for (int row = m_holidayList.GetItemCount() - 1; row >= 0; --row) {
        if (!(m_holidayList.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) continue;
        auto* holiday = reinterpret_cast<CHoliday*>(m_holidayList.GetItemData(row));
        // The row goes before the holiday, so that no row points at a deleted object.
        m_holidayList.DeleteItem(row);
        if (holiday) region->Remove(holiday);
        SetModified(TRUE);
    }
}

void CSetupHolidaysPage::OnOK()
{
    if (CHolidayManager* manager = CHolidayManager::GetInstance()) {
        // The commit comes before Save, which writes only the live regions.
        manager->CopyRegions(true);
        manager->Save();
    }
    CPropertyPage::OnOK();
}

// Replaces how the holiday settings are opened; passing an empty function brings back the built-in
// sheet.
void SetHolidaysManagerOpener(std::function<void(CWnd* pParent)> opener) { g_opener = std::move(opener); }

void OpenHolidaysManager(CWnd* pParent)
{
    if (g_opener) {
        g_opener(pParent);
        return;
    }
    CPropertySheet sheet(CString(MAKEINTRESOURCE(IDS_SETUP_CAPTION)), pParent, 0);
    // The page lives on the stack, which suffices because DoModal returns only after the sheet is
    // closed.
    CSetupHolidaysPage page;
    sheet.AddPage(&page);
    sheet.DoModal();
}
