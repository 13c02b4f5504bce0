/*
 * Lists the model's crosswords in a combo box and previews the current one in a read-only grid.
 * FillPage rebuilds both on activation; choosing, generating and deleting end in ShowCrossword,
 * which stores the index in the model and redraws the preview. Combo positions serve as the
 * model's grid indexes, so both lists have to change together. Edits reach the model at once, and
 * the sheet learns of them by message.
 */
#include "specials/crossword/GenerateCrosswordsPropertyPage.h"

#include "platform/base/Utf8.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "tables/PageMessages.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGenerateCrosswordsPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CGenerateCrosswordsPropertyPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_CW_CROSSWORDS, OnSelChangeCrosswords)
    ON_BN_CLICKED(IDC_CW_NEW, OnNew)
    ON_BN_CLICKED(IDC_CW_DELETE, OnDelete)
END_MESSAGE_MAP()

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE.
const UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const int kHeading = 15;

// The resource text serves as the format string, so it must hold exactly one integer placeholder.
CString Numbered(int n)
{
    CString format, line;
    format.LoadString(IDS_CROSSWORD_NUMBERED);
    line.Format(format, n);
    return line;
}

} // namespace

CGenerateCrosswordsPropertyPage::CGenerateCrosswordsPropertyPage() : CPropertyPage(IDD_CROSSWORD_GENERATE)
{
    m_psp.dwFlags &= ~PSP_HASHELP;
}

CGenerateCrosswordsPropertyPage::~CGenerateCrosswordsPropertyPage() = default;

void CGenerateCrosswordsPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CW_CROSSWORDS, m_crosswords);
    DDX_GridControl(pDX, IDC_CW_PREVIEW, m_preview);
}

BOOL CGenerateCrosswordsPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // A preview only: nothing in it is edited, selected, resized or tipped.
    m_preview.SetEditable(FALSE);
    m_preview.EnableSelection(FALSE);
    m_preview.SetRowResize(FALSE);
    m_preview.SetColumnResize(FALSE);
    m_preview.EnableTitleTips(FALSE);
    return TRUE;
}

// Refills on each activation, since the sheet's other pages work on the same model; without a
// model the result is FALSE and the page does not become active.
BOOL CGenerateCrosswordsPropertyPage::OnSetActive()
{
    CPropertyPage::OnSetActive();
    return FillPage();
}

BOOL CGenerateCrosswordsPropertyPage::OnApply()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_APPLIED, kPageNumber, 0);
    return CPropertyPage::OnApply();
}

void CGenerateCrosswordsPropertyPage::NotifyModified()
{
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_CHANGED, kPageNumber, 0);
    SetModified(TRUE);
}

BOOL CGenerateCrosswordsPropertyPage::FillPage()
{
    if (!m_pModel) return FALSE;
    m_crosswords.ResetContent();
    for (int i = 0; i < m_pModel->GetGridCount(); ++i) {
        const int at = m_crosswords.AddString(Numbered(i + 1));
        m_crosswords.SetItemDataPtr(at, m_pModel->GetGrid(i));
    }
    m_crosswords.SetCurSel(m_pModel->GetCurrentGridIndex());

    const int rows = std::max(0, m_pModel->GetRows()), columns = std::max(0, m_pModel->GetColumns());
    int width = 0, height = 0;
    // Shares the space beside the headings among the cells, rounding down: a client width of 200
    // with 20 columns gives (200 - 15) / 20 = 9 and leaves 5 pixels over. Without rows or columns
    // the sizes stay 0 and nothing is divided by zero.
    if (rows > 0 && columns > 0) {
        CRect client;
        m_preview.GetClientRect(&client);
        width = (client.Width() - kHeading) / columns;
        height = (client.Height() - kHeading) / rows;
    }
    // Row 0 and column 0 hold the numbers, so a 10 by 12 crossword takes an 11 by 13 preview.
    m_preview.SetRowCount(rows + 1);
    m_preview.SetColumnCount(columns + 1);
    m_preview.SetFixedRowCount(1);
    m_preview.SetFixedColumnCount(1);
    m_preview.SetRowHeight(0, kHeading);
    m_preview.SetColumnWidth(0, kHeading);
    for (int r = 1; r <= rows; ++r) m_preview.SetRowHeight(r, height);
    for (int c = 1; c <= columns; ++c) m_preview.SetColumnWidth(c, width);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            CString text;
            if (r == 0 && c > 0) text.Format("%d", c);
            if (c == 0 && r > 0) text.Format("%d", r);
            m_preview.SetItemText(r, c, text);
            m_preview.SetItemFormat(r, c, kCentred);
            if (r > 0 && c > 0) m_preview.SetItemBkColour(r, c, kWhite);
        }
    ShowCrossword(m_pModel->GetCurrentGridIndex());
    return TRUE;
}

// Index -1, which GetCurSel also returns when nothing is selected, blackens every cell inside the
// headings; an index past the list leaves the cells as they are. The model stores the index in
// each case.
void CGenerateCrosswordsPropertyPage::ShowCrossword(int nIndex)
{
    if (!m_pModel) return;
    m_pModel->SetCurrentGridIndex(nIndex);
    const int rows = m_preview.GetRowCount() - 1, columns = m_preview.GetColumnCount() - 1;
    if (nIndex == -1) {
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c) {
                m_preview.SetItemText(r, c, "");
                m_preview.SetItemBkColour(r, c, kBlack);
            }
    } else if (nIndex >= 0 && nIndex < m_crosswords.GetCount()) {
        const auto* grid = static_cast<const CCrosswordGrid*>(m_crosswords.GetItemDataPtr(nIndex));
        for (int r = 0; grid && r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const CCrosswordCell* cell = grid->GetCell(r, c);
                if (!cell) continue;
                const bool letter = cell->HoldsLetter();
                // Model cells count from 0 and preview cells from 1, so cell (0, 0) shows at (1,
                // 1). Upper case is for display only.
                m_preview.SetItemText(r + 1, c + 1, letter ? CString(Utf8ToUpper(cell->m_strString.str())) : CString());
                m_preview.SetItemBkColour(r + 1, c + 1, letter ? kWhite : kBlack);
            }
    }
    m_preview.Invalidate(TRUE);
    m_preview.UpdateWindow();
}

void CGenerateCrosswordsPropertyPage::OnNew()
{
    if (!m_pModel) return;
    int index = -1;
    if (!m_pModel->Generate(index)) return;
    m_pModel->SetCurrentGridIndex(index);
    const int at = m_crosswords.AddString(Numbered(index + 1));
    m_crosswords.SetItemDataPtr(at, m_pModel->GetGrid(index));
    m_crosswords.SetCurSel(index);
    ShowCrossword(index);
    NotifyModified();
}

void CGenerateCrosswordsPropertyPage::OnDelete()
{
    const int count = m_crosswords.GetCount(), selected = m_crosswords.GetCurSel();
    if (!m_pModel || count < 2 || selected < 0) return;
    // The model deletes first, so a refusal leaves the list untouched.
    if (!m_pModel->DeleteGrid(selected)) return;
    m_crosswords.DeleteString((UINT)selected);
    // Selects the entry that moved into the gap, or else the new last one: deleting index 2 of
    // three gives min(2, 1) = 1, deleting index 0 gives 0.
    const int next = std::min(selected, m_crosswords.GetCount() - 1);
    m_crosswords.SetCurSel(next);
    ShowCrossword(next);
    NotifyModified();
}

void CGenerateCrosswordsPropertyPage::OnSelChangeCrosswords()
{
    if (!m_pModel) return;
    ShowCrossword(m_crosswords.GetCurSel());
    // Merely choosing another crossword counts as a change, because the current index belongs to
    // the model.
    NotifyModified();
}
