/*
 * Searches the global project list, shows the hits as rows whose item data is the project pointer,
 * and paints the chosen project in a preview area. The state these steps share is m_pSelected:
 * choosing a row sets it through SelectProject, OnPaint draws it and OnOK needs it. A new search
 * or a click on the filter first runs ClearRows, which drops the rows and the selection together,
 * so the preview does not keep a project whose row is gone.
 */
#include "templates/manager/PrjMgrDlg.h"

#include "core/PathUtils.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Button.h"
#include "platform/user/DataExchange.h"
#include "platform/user/FileDialog.h"
#include "platform/user/PaintDC.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/ProjectList.h"
#include "project/XmlProject.h"
#include "res/resource.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CPrjMgrDlg, CDialog)

BEGIN_MESSAGE_MAP(CPrjMgrDlg, CDialog)
    ON_BN_CLICKED(IDC_PM_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_PM_SHOW_ALL, OnShowAll)
    ON_BN_CLICKED(IDC_PM_FILTER, OnFilter)
    ON_BN_CLICKED(IDC_PM_ADD, OnAdd)
    ON_BN_CLICKED(IDC_PM_DELETE, OnDelete)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PM_LIST, OnItemChanged)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPrjMgrDlg::CPrjMgrDlg(CPrjType* pCurrentType, CWnd* pParent) : CDialog(IDD_PRJMGR_DLG, pParent), m_pType(pCurrentType)
{}

void CPrjMgrDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PM_LIST, m_list);
    DDX_Control(pDX, IDC_PM_SEARCH_TEXT, m_search);
    DDX_CBString(pDX, IDC_PM_SEARCH_TEXT, m_strSearch);
}

BOOL CPrjMgrDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const UINT headers[] = {IDS_PM_COL_FILE, IDS_PM_COL_TYPE, IDS_PM_COL_CATEGORY};
    const int widths[] = {200, 80, 80};
    for (int i = 0; i < 3; ++i) m_list.InsertColumn(i, CString(MAKEINTRESOURCE(headers[i])), LVCFMT_LEFT, widths[i]);
    m_search.LoadHistory("SearchHistory", "Item", TRUE);
    CheckDlgButton(IDC_PM_FILTER, BST_CHECKED);
    // The frame only marks the place of the preview, which the dialog paints itself.
    if (CWnd* frame = GetDlgItem(IDC_PM_PREVIEW)) frame->ShowWindow(SW_HIDE);
    SelectProject(nullptr);
    return TRUE;
}

CRect CPrjMgrDlg::PreviewFrame()
{
    CRect rc;
    if (CWnd* frame = GetDlgItem(IDC_PM_PREVIEW)) {
        // The control is hidden but still has a window rectangle; it comes in screen coordinates,
        // while painting and invalidating use client ones.
        frame->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    return rc;
}

void CPrjMgrDlg::SelectProject(CXmlProject* pProject)
{
    m_pSelected = pProject;
    CRect rc = PreviewFrame();
    // Nothing is drawn here: the preview area is only marked, and OnPaint draws m_pSelected later.
    InvalidateRect(&rc, TRUE);
    bool pages = pProject && pProject->GetPageCount() > 1;
    for (int id : {IDC_PM_FIRST_PAGE, IDC_PM_SECOND_PAGE})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(pages ? SW_SHOW : SW_HIDE);
    if (pages) CheckRadioButton(IDC_PM_FIRST_PAGE, IDC_PM_SECOND_PAGE, IDC_PM_FIRST_PAGE);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(pProject != nullptr);
}

std::vector<CString> CPrjMgrDlg::SplitWords(const CString& strText)
{
    std::vector<CString> words;
    CString rest = strText;
    while (true) {
        int space = rest.Find(' '), comma = rest.Find(',');
        // Find gives -1 for a separator that is absent, so that one must not enter the minimum.
        // "a, b" is cut at the comma into "a", then at the space into an empty word that is
        // dropped, and the rest is "b".
        int at = space < 0 ? comma : comma < 0 ? space : std::min(space, comma);
        CString word = at < 0 ? rest : rest.Left(at);
        word.Trim();
        if (!word.IsEmpty()) words.push_back(word);
        if (at < 0) break;
        rest = rest.Mid(at + 1);
    }
    return words;
}

CRect CPrjMgrDlg::PageRect(const CRect& rc, CSize size)
{
    // A page without a size would lead to a division by zero below; it gets an empty rectangle at
    // the box's corner.
    if (size.cx <= 0 || size.cy <= 0) return CRect(rc.left, rc.top, rc.left, rc.top);
    // The smaller ratio keeps the whole page in the box. A 100 x 200 page in a 300 x 200 box at
    // the origin gets scale min(3, 1) = 1, so left is 100, right 200, top 0 and bottom 200.
    double scale = std::min((double)rc.Width() / size.cx, (double)rc.Height() / size.cy);
    int top = (int)((rc.Height() - size.cy * scale) / 2.0 + rc.top);
    int bottom = (int)(top + size.cy * scale);
    int left = (int)((rc.Width() - size.cx * scale) / 2.0 + rc.left);
    int right = (int)(left + size.cx * scale);
    return CRect(left, top, right, bottom);
}

void CPrjMgrDlg::ClearRows()
{
    m_list.DeleteAllItems();
    SelectProject(nullptr);
}

void CPrjMgrDlg::ShowProjects(int nMode, const std::vector<CString>& words)
{
    if (!g_pProjectList) return;
    // several words widen the search: a project matches when any one of them is found
    std::vector<CXmlProject*> found;
    // A project found by several words gets one row, at the place of its first hit.
    std::set<CXmlProject*> seen;
    auto take = [&](CXmlProjectList* list) {
        if (!list) return;
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            CXmlProject* p = list->GetNext(pos);
            if (seen.insert(p).second) found.push_back(p);
        }
        // The result list is the caller's to delete; the projects it pointed to are still used by
        // the rows.
        delete list;
    };
    if (nMode == 0)
        take(g_pProjectList->FindProjects(0, ""));
    else
        for (const CString& w : words) take(g_pProjectList->FindProjects(1, w));
    for (CXmlProject* p : found) {
        int row = m_list.InsertItem(m_list.GetItemCount(),
                                    p->GetProjectPath().IsEmpty() ? p->GetFilePath() : p->GetProjectPath());
        if (row < 0) continue;
        m_list.SetItemData(row, (DWORD_PTR)p);
        CCategory* cat = p->GetCategory();
        CPrjType* type = cat ? cat->GetPrjType() : nullptr;
        m_list.SetItemText(row, 1, type ? type->GetName() : CString());
        m_list.SetItemText(row, 2, cat ? cat->GetName() : CString());
    }
    // Selecting and focusing the first row raises LVN_ITEMCHANGED, and OnItemChanged then fills
    // the preview.
    if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CPrjMgrDlg::OnSearch()
{
    UpdateData(TRUE);
    std::vector<CString> words = SplitWords(m_strSearch);
    // Checked before ClearRows, so that a search without words leaves the present rows alone.
    if (words.empty()) {
        AfxMessageBox(IDS_PM_NO_WORDS, MB_OK);
        return;
    }
    m_search.AddString(m_strSearch);
    ClearRows();
    ShowProjects(1, words);
}

void CPrjMgrDlg::OnShowAll()
{
    UpdateData(TRUE);
    ClearRows();
    ShowProjects(0, {});
}

void CPrjMgrDlg::OnFilter()
{
    UpdateData(TRUE);
    ClearRows();
}

void CPrjMgrDlg::OnAdd()
{
    // without a current project type there is nothing to add to
    if (!m_pType || !g_pProjectList) return;
    CString filter;
    filter.Format("%s %s (*.%s)|*.%s|", m_pType->GetName().GetString(),
                  CString(MAKEINTRESOURCE(IDS_PROJECT_FILES_WORD)).GetString(), m_pType->GetPrjExt().GetString(),
                  m_pType->GetPrjExt().GetString());
    CFileDialog dlg(TRUE, m_pType->GetPrjExt(), nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter, this);
    if (dlg.DoModal() == IDOK && CheckStorablePath(dlg.GetPathName())) g_pProjectList->AddProject(dlg.GetPathName(), TRUE);
}

void CPrjMgrDlg::OnDelete()
{
    int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || !g_pProjectList) return;
    if (AfxMessageBox(IDS_PM_REMOVE_PROJECT, MB_YESNO) != IDYES) return;
    auto* p = (CXmlProject*)m_list.GetItemData(row);
    // The pointer is read first, then taken out of the row and out of m_pSelected, so that neither
    // a notification from DeleteItem nor a repaint reaches the project once it has been removed.
    m_list.SetItemData(row, 0);
    m_pSelected = nullptr;
    m_list.DeleteItem(row);
    g_pProjectList->RemoveProject(p, TRUE);
    CRect rc = PreviewFrame();
    InvalidateRect(&rc, TRUE);
}

void CPrjMgrDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = (NMLISTVIEW*)pNMHDR;
    *pResult = 0;
    // Only the change that makes a row both selected and focused counts. A row losing its
    // selection is passed over and the preview stays.
    if ((nm->uChanged & LVIF_STATE) && nm->uNewState == (LVIS_SELECTED | LVIS_FOCUSED)) {
        int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0) SelectProject((CXmlProject*)m_list.GetItemData(row));
    }
}

void CPrjMgrDlg::OnOK()
{
    // OnDelete clears m_pSelected without touching the OK button, so this check keeps the dialog
    // open when nothing is chosen.
    if (!m_pSelected) return;
    m_search.SaveHistory(TRUE);
    CDialog::OnOK();
}

void CPrjMgrDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc = PreviewFrame();
    CPen light(PS_SOLID, 1, RGB(238, 238, 238)), dark(PS_SOLID, 1, RGB(68, 68, 68));
    CPen* old = dc.SelectObject(&light);
    dc.MoveTo(rc.left - 2, rc.bottom + 1);
    dc.LineTo(rc.left - 2, rc.top - 2);
    dc.LineTo(rc.right + 2, rc.top - 2);
    dc.SelectObject(&dark);
    dc.MoveTo(rc.right + 1, rc.top - 1);
    dc.LineTo(rc.right + 1, rc.bottom + 1);
    dc.LineTo(rc.left - 2, rc.bottom + 1);
    // The old pen goes back before the two local pens are destroyed, since a pen must not be
    // deleted while it is selected into a device context.
    dc.SelectObject(old);
    dc.FillSolidRect(&rc, RGB(221, 221, 221));
    if (!m_pSelected) return;
    rc.DeflateRect(4, 4);
    CRect page = PageRect(rc, m_pSelected->GetPageSize());
    // the page draws itself at the origin, in the rectangle's size
    POINT origin = dc.SetViewportOrg(page.left, page.top);
    m_pSelected->DrawPage(0, page, &dc, false);
    dc.SetViewportOrg(origin);
    // The contour takes the page rectangle in dialog coordinates, so it is drawn after the origin
    // has been put back.
    if (CCategory* cat = m_pSelected->GetCategory()) cat->DrawContour(&dc, page);
}
