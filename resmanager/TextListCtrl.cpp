/*
 * Shows the texts of an album as list rows and puts them onto the page of the main templates view.
 * Each row's item data is a COVText pointer, which the tooltip, click, double click and drag
 * handlers read back. Hit testing turns a point into a row and column and packs them into a tool
 * id, from which the tooltip text is found again. Double click and drag both measure the text
 * first, so that the new object's frame fits it.
 */
#include "resmanager/TextListCtrl.h"

#include "app/MainApp.h"
#include "drawing/DrawText.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/gdi/Font.h"
#include "platform/user/ClientDC.h"
#include "project/XmlProject.h"
#include "resources/OVText.h"
#include "ui/XMLUIManager.h"
#include "undo/AddObjectCommand.h"
#include "undo/UndoManager.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CTextListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_NCCALCSIZE()
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
END_MESSAGE_MAP()

namespace {

CTemplatesView* editingView() { return CEditTplProjGroupWnd::GetMainTemplatesView(); }

} // namespace

CString CTextListCtrl::RowText(const CString& strText)
{
    // For example "a\r\nb\tc" becomes "a¶b c"; a single \r or \n is left as it is.
    CString s = strText;
    s.Replace("\r\n", "¶");
    s.Replace("\t", " ");
    return s;
}

int CTextListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        m_toolTip.Activate(TRUE);
        m_toolTip.SetMaxTipWidth(400);
    }
    return 0;
}

void CTextListCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The styles go before the base class computes the client area, so it sets no room aside for
    // scroll bars.
    ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
    CListCtrl::OnNcCalcSize(bCalcValidRects, lpncsp);
}

int CTextListCtrl::CellRectFromPoint(CPoint point, RECT* pCell, int* pColumn) const
{
    const bool report = (GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
    // Outside report view a row counts as one column, whatever columns the control holds.
    const int columns = report ? std::max(1, GetColumnCount()) : 1;
    RECT client;
    GetClientRect(&client);
    const int top = GetTopIndex();
    const int last = std::min(GetItemCount(), top + GetCountPerPage());
    for (int row = top; row < last; ++row) {
        RECT bounds, icon, label;
        GetItemRect(row, &bounds, LVIR_BOUNDS);
        bool hit = PtInRect(&bounds, point);
        if (!report) {
            GetItemRect(row, &icon, LVIR_ICON);
            GetItemRect(row, &label, LVIR_LABEL);
            // Without columns only the icon and the label count as a hit, not the empty rest of
            // the bounds.
            hit = PtInRect(&icon, point) || PtInRect(&label, point);
        }
        if (!hit) continue;
        int left = bounds.left;
        for (int col = 0; col < columns; ++col) {
            const int w = report ? GetColumnWidth(col) : 100000;
            // Both edges belong to the column, so a shared border goes to the left one: with
            // widths 100 and 50 from 0, x = 100 is column 0 and x = 101 is column 1.
            if (point.x >= left && point.x <= left + w) {
                if (pCell) *pCell = RECT{left, bounds.top, std::min<LONG>(left + w, client.right), bounds.bottom};
                if (pColumn) *pColumn = col;
                return row;
            }
            left += w;
        }
    }
    return -1;
}

INT_PTR CTextListCtrl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    RECT cell;
    int col = 0;
    const int row = CellRectFromPoint(point, &cell, &col);
    if (row == -1) return -1;
    // Row 2, column 3 gives 2 * 1024 + 3 + 1 = 2052, and TooltipTextFor gets back (2052 - 1) /
    // 1024 = 2. The added 1 keeps 0 free to mean no tool.
    const UINT_PTR id = UINT_PTR(row * 1024 + (col % 1024) + 1);
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = id;
        pTI->rect = cell;
        // The text is asked for when the tip is about to show, so the hit test need not keep a
        // string alive.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return INT_PTR(id);
}

CString CTextListCtrl::TooltipTextFor(UINT_PTR nId) const
{
    if (nId == 0) return CString();
    const int row = int((nId - 1) / 1024);
    if (row < 0 || row >= GetItemCount()) return CString();
    auto* text = reinterpret_cast<COVText*>(GetItemData(row));
    return text ? text->GetText() : CString();
}

COVText* CTextListCtrl::GetSelectedText() const
{
    const int row = GetNextItem(-1, LVNI_SELECTED);
    return row >= 0 ? reinterpret_cast<COVText*>(GetItemData(row)) : nullptr;
}

bool CTextListCtrl::MeasureText(const CString& strText, CSize& size)
{
    CTemplatesView* view = editingView();
    if (!view) return false;
    // A throwaway text object supplies the default font, so the measurement uses the same face as
    // the object OnDblClick creates with this height and weight.
    CDrawText probe(CRect(0, 0, 0, 0), strText);
    LOGFONT lf = *probe.GetLogFont();
    lf.lfHeight = 36;
    lf.lfWeight = 0;
    CFont font;
    if (!font.CreateFontIndirect(&lf)) return false;
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    CFont* old = dc.SelectObject(&font);
    CRect rc(0, 0, 0, 0);
    dc.DrawText(strText, &rc, DT_CALCRECT);
    // The old font goes back first, since a font must not be deleted while it is selected into a
    // device context.
    dc.SelectObject(old);
    size = CSize(rc.Width(), rc.Height());
    return true;
}

void CTextListCtrl::OnClick(NMHDR*, LRESULT* pResult)
{
    if (pResult) *pResult = 0;
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (!ui || ui->GetMode() != 5) return;
    COVText* text = GetSelectedText();
    CTemplatesView* view = editingView();
    if (!text || !view) return;
    // Only a single selected text object takes the new text. It gets a clone, so the page and the
    // list do not share one COVText.
    if (view->GetSelectedCount() == 1 && view->IsFirstSelectedKindOf(RUNTIME_CLASS(CDrawText)))
        view->ChangeSelectedText(static_cast<COVText*>(text->Clone()));
}

void CTextListCtrl::OnDblClick(NMHDR*, LRESULT* pResult)
{
    if (pResult) *pResult = 0;
    COVText* text = GetSelectedText();
    CTemplatesView* view = editingView();
    if (!text || !view) return;
    CSize size;
    if (!MeasureText(text->GetText(), size)) return;
    auto* obj = new CDrawText(CRect(0, 0, 0, 0), text->GetText());
    LOGFONT* lf = obj->GetLogFont();
    lf->lfHeight = 36;
    lf->lfWeight = 0;
    CRect client;
    view->GetClientRect(&client);
    CPoint centre = client.CenterPoint();
    view->ClientToLogical(centre);
    // The right edge is the left edge plus the full size, so halving an odd size loses nothing:
    // centre 500 and width 101 give 450 to 551.
    CRect rc(centre.x - size.cx / 2, centre.y - size.cy / 2, centre.x - size.cx / 2 + size.cx,
             centre.y - size.cy / 2 + size.cy);
    rc.OffsetRect(-view->GetPageOffset());
    // Leaves a margin of 10 on each side; OnBeginDrag adds the same 10 to its half sizes.
    rc.InflateRect(10, 10);
    obj->SetTrackRect(rc);
    obj->CommitTrackRect();
    CMainApp* app = GetMainApp();
    CXmlProject* project = app ? app->GetCurrentProject() : nullptr;
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    // Until the undo command takes the object, nothing else holds it, so it is deleted here.
    if (!page || !g_pUndoManager) {
        delete obj;
        return;
    }
    g_pUndoManager->AddCommand(new CAddObjectCommand(page, obj), false);
    view->InvalidateObject(obj);
}

void CTextListCtrl::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    if (pResult) *pResult = 0;
    COVText* text = GetSelectedText();
    CTemplatesView* view = editingView();
    if (!text || !view) return;
    CSize size;
    if (!MeasureText(text->GetText(), size)) return;
    // Half of the frame that OnDblClick would build: a text 100 wide gets a frame of 120, and 100
    // / 2 + 10 = 60.
    view->BeginInsertObject(9, size.cx / 2 + 10, size.cy / 2 + 10);
}
