/*
 * Edits the entries and the size of a crossword model directly: an accepted change goes into the
 * model as it is made, and OnApply only checks the result and tells the sheet. Each list row holds
 * the pointer to its entry as item data, while the entry itself belongs to the model's item list,
 * so both must be added and removed together. A change of an answer or of the size deletes the
 * grids and calls Generate again. m_bFilled holds back the size fields' change messages while the
 * code itself writes to them.
 */
#include "specials/crossword/HintsDefsPropertyPage.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/base/Utf8.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "tables/PageMessages.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CHintsDefsPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CHintsDefsPropertyPage, CPropertyPage)
    ON_BN_CLICKED(IDC_CW_ADD, OnAdd)
    ON_BN_CLICKED(IDC_CW_REMOVE, OnRemove)
    ON_EN_CHANGE(IDC_CW_ROWS, OnChangeRows)
    ON_EN_CHANGE(IDC_CW_COLUMNS, OnChangeColumns)
    ON_MESSAGE(WM_ITEM_EDITED, OnItemEdited)
END_MESSAGE_MAP()

namespace {

CString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Counts code points, not bytes, since Utf8Decode moves i past a whole character: "Tür" counts 3
// although it takes 4 bytes.
int Characters(const CString& s)
{
    int n = 0;
    for (size_t i = 0; i < s.str().size(); ++n) Utf8Decode(s.str(), i);
    return n;
}

} // namespace

CHintsDefsPropertyPage::CHintsDefsPropertyPage() : CPropertyPage(IDD_CROSSWORD_HINTS) { m_psp.dwFlags &= ~PSP_HASHELP; }

CHintsDefsPropertyPage::~CHintsDefsPropertyPage() = default;

void CHintsDefsPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CW_ROWS_SPIN, m_rowsSpin);
    DDX_Control(pDX, IDC_CW_COLUMNS_SPIN, m_columnsSpin);
    DDX_Control(pDX, IDC_CW_ITEMS, m_list);
}

BOOL CHintsDefsPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_pModel) {
        // Without a model the sheet closes as cancelled.
        EndDialog(IDCANCEL);
        if (CWnd* sheet = GetParent()) sheet->PostMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    for (int id : {IDC_CW_ADD, IDC_CW_REMOVE, IDC_CW_ITEMS}) ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
    m_list.InsertColumn(0, Text(IDS_CROSSWORD_NUMBER_COLUMN), LVCFMT_LEFT, 50);
    m_list.InsertColumn(1, Text(IDS_CROSSWORD_ANSWER_COLUMN), LVCFMT_LEFT, 150);
    m_list.InsertColumn(2, Text(IDS_CROSSWORD_QUESTION_COLUMN), LVCFMT_LEFT, 250);
    CCrosswordItemList& items = m_pModel->GetItemList(true);
    for (POSITION pos = items.GetHeadPosition(); pos;) AddRow(items.GetNext(pos));
    m_rowsSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_CW_ROWS));
    m_rowsSpin.SetRange(1, CROSSWORD_MAX_SIZE);
    m_columnsSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_CW_COLUMNS));
    m_columnsSpin.SetRange(1, CROSSWORD_MAX_SIZE);
    m_nRows = m_pModel->GetRows();
    m_nColumns = m_pModel->GetColumns();
    SetDlgItemInt(IDC_CW_ROWS, (UINT)m_nRows);
    SetDlgItemInt(IDC_CW_COLUMNS, (UINT)m_nColumns);
    // Set last, because SetDlgItemInt above sends EN_CHANGE, which would otherwise be taken for
    // input.
    m_bFilled = true;
    return TRUE;
}

void CHintsDefsPropertyPage::AddRow(CCrosswordItem* pItem)
{
    const int row = m_list.GetItemCount();
    CString number;
    number.Format("%d", row + 1);
    const int at = m_list.InsertItem(row, number);
    // OnRemove and OnItemEdited find the entry through this pointer, so it stays right even when
    // the row's number changes.
    m_list.SetItemData(at, (DWORD_PTR)pItem);
    m_list.SetItemText(at, 1, pItem->GetHint());
    m_list.SetItemText(at, 2, pItem->GetDefinition());
}

void CHintsDefsPropertyPage::Renumber()
{
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString number;
        number.Format("%d", i + 1);
        m_list.SetItemText(i, 0, number);
    }
}

void CHintsDefsPropertyPage::NotifyModified()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_CHANGED, kPageNumber, 0);
    SetModified(TRUE);
}

void CHintsDefsPropertyPage::Regenerate()
{
    m_pModel->DeleteAllGrids();
    int index = -1;
    // After a failed Generate no index is set; OnApply then refuses the page as long as the model
    // holds no grid.
    if (m_pModel->Generate(index)) m_pModel->SetCurrentGridIndex(index);
}

// Ignores case, so "Haus" and "HAUS" count as the same answer.
bool CHintsDefsPropertyPage::HasHint(const CString& strHint)
{
    CCrosswordItemList& items = m_pModel->GetItemList(true);
    for (POSITION pos = items.GetHeadPosition(); pos;)
        if (Utf8CompareNoCase(items.GetNext(pos)->GetHint().str(), strHint.str()) == 0) return true;
    return false;
}

void CHintsDefsPropertyPage::OnAdd()
{
    if (!m_pModel) return;
    const CString answer = Text(IDS_CROSSWORD_SAMPLE_HINT), question = Text(IDS_CROSSWORD_SAMPLE_DEFINITION);
    CString hint = answer, definition = question;
    // Looks for the first free answer: with the sample and the sample followed by 1 taken, the new
    // entry gets the number 2, in its question too.
    for (int n = 1; HasHint(hint); ++n) {
        hint.Format("%s%d", answer.GetString(), n);
        definition.Format("%s%d", question.GetString(), n);
    }
    auto* item = new CCrosswordItem(hint, definition);
    m_pModel->GetItemList(true).AddTail(item);
    Regenerate();
    AddRow(item);
    NotifyModified();
}

void CHintsDefsPropertyPage::OnRemove()
{
    if (!m_pModel || m_list.GetItemCount() <= 1) return;
    std::vector<int> removed;
    CCrosswordItemList& items = m_pModel->GetItemList(true);
    // Rows are only noted here and deleted afterwards, as a deletion would shift the numbers of
    // the rows still to be visited.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        auto* item = reinterpret_cast<CCrosswordItem*>(m_list.GetItemData(row));
        if (POSITION pos = items.Find(item)) {
            items.RemoveAt(pos);
            delete item;
            removed.push_back(row);
        }
    }
    // From the back, so the noted numbers stay right: with rows 1 and 3 removed, deleting 3 first
    // leaves row 1 in its place.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) m_list.DeleteItem(*it);
    if (!removed.empty()) Regenerate();
    const int count = m_list.GetItemCount();
    if (count > 0 && !removed.empty()) {
        // Selects the row that moved up into the first gap, or else the last one: removing rows 3
        // and 4 of five leaves three rows, and min(3, 2) gives row 2.
        const int next = std::min(*std::min_element(removed.begin(), removed.end()), count - 1);
        m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    Renumber();
    NotifyModified();
}

// Checks the text before it touches the entry; only a return of 1 lets the list show the new text.
LRESULT CHintsDefsPropertyPage::OnItemEdited(WPARAM wParam, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    if (!text || !m_pModel) return 0;
    if (!*text) {
        AfxMessageBox(IDS_CROSSWORD_EMPTY_TEXT, MB_OK);
        return 0;
    }
    const int row = HIWORD(wParam), column = LOWORD(wParam);
    if (row < 0 || row >= m_list.GetItemCount()) return 0;
    auto* item = reinterpret_cast<CCrosswordItem*>(m_list.GetItemData(row));
    if (!item) return 0;
    const CString value(text);
    if (column == 1) {
        // A word can run across or down, so the longer side is the limit: 15 characters in a
        // puzzle of 10 rows and 15 columns.
        if (Characters(value) > std::max(m_pModel->GetRows(), m_pModel->GetColumns())) {
            AfxMessageBox(IDS_CROSSWORD_ANSWER_TOO_LONG, MB_OK);
            return 0;
        }
        // The edited entry is compared too, so an unchanged answer ends here and generates
        // nothing.
        if (HasHint(value)) return 0;
        item->SetHint(value);
        Regenerate();
    } else if (column == 2) {
        item->SetDefinition(value);
    } else {
        return 0;
    }
    NotifyModified();
    return 1;
}

void CHintsDefsPropertyPage::OnChangeRows() { OnChangeSize(true); }

void CHintsDefsPropertyPage::OnChangeColumns() { OnChangeSize(false); }

void CHintsDefsPropertyPage::OnChangeSize(bool bRows)
{
    if (!m_pModel || !m_bFilled) return;
    int& shown = bRows ? m_nRows : m_nColumns;
    const int id = bRows ? IDC_CW_ROWS : IDC_CW_COLUMNS;
    BOOL ok = FALSE;
    const int value = (int)GetDlgItemInt(id, &ok, FALSE);
    // An empty field gives ok as FALSE. A value equal to the stored one is no change and must not
    // throw the grids away.
    if (!ok || value < 1 || value > CROSSWORD_MAX_SIZE || value == shown) return;
    const int old = shown;
    if (m_pModel->GetGridCount() > 0 && AfxMessageBox(IDS_CROSSWORD_SIZE_CHANGED, MB_YESNO) != IDYES) {
        m_bFilled = false;
        SetDlgItemInt(id, (UINT)old);
        m_bFilled = true;
        return;
    }
    shown = value;
    // The old grids go before the size changes, so none is left that does not fit it.
    m_pModel->DeleteAllGrids();
    if (bRows)
        m_pModel->SetRows(value);
    else
        m_pModel->SetColumns(value);
    int index = -1;
    if (m_pModel->Generate(index)) m_pModel->SetCurrentGridIndex(index);
    NotifyModified();
}

BOOL CHintsDefsPropertyPage::OnApply()
{
    // FALSE keeps the sheet from closing, so a crossword without entries or without a grid is not
    // accepted.
    if (!m_pModel) return FALSE;
    if (m_pModel->GetTotalItemCount() == 0) {
        AfxMessageBox(IDS_CROSSWORD_NO_ITEMS, MB_OK);
        return FALSE;
    }
    if (m_pModel->GetGridCount() == 0) {
        AfxMessageBox(IDS_CROSSWORD_NO_GRID, MB_OK);
        return FALSE;
    }
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_APPLIED, kPageNumber, 0);
    return CPropertyPage::OnApply();
}
