/*
 * Runs a popup grid of colours with an optional default cell above it and an optional custom cell
 * below. The constructor creates the window, which then lays itself out, marks the current colour
 * and takes the mouse capture and the focus. Mouse moves and arrow keys lead to SelectCell, which
 * reports WM_CP_SELCHANGE to the parent. A button release, a closing key or a loss of focus or
 * activation leads to FinishSelection, which reports the end once and destroys the window. The
 * object then deletes itself in PostNcDestroy.
 */
#include "ui/ColorPopup.h"

#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/PaintDC.h"
#include "ui/ColorDialogHost.h"

const ColorTableEntry* const CColorPopup::ColorTable = g_ColorTable;
const int CColorPopup::ColorCount = kColorTableSize;

CColorPopup::CColorPopup(CPoint p, COLORREF crColor, CWnd* pParentWnd, LPCTSTR szDefaultText, LPCTSTR szCustomText)
    : m_crInitialColor(crColor), m_crColor(crColor), m_pParent(pParentWnd)
{
    m_nNumColors = std::min(ColorCount, 100);
    m_nNumRows = (m_nNumColors + m_nNumColumns - 1) / m_nNumColumns;
    m_nMargin = GetSystemMetrics(SM_CXEDGE);
    // Keeps at least 5 pixels for the swatch once DrawCell has taken m_nMargin + 1 from each side.
    // With a margin of 2 the smallest box is 11.
    if (m_nBoxSize - 2 * m_nMargin - 2 < 5) m_nBoxSize = 2 * m_nMargin + 7;
    m_strDefaultText = szDefaultText ? szDefaultText : "";
    m_strCustomText = szCustomText ? szCustomText : "";
    m_hFont = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    // Must come last: the layout done in there uses the margin, the box size, both texts and the
    // font set above.
    CreatePopup(p);
}

BOOL CColorPopup::CreatePopup(CPoint p)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_CLASSDC | CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                      (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    // The size of 100 by 100 is provisional. Measuring the texts needs a window, so AdjustSize
    // sets the real size afterwards.
    if (!CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, p.x, p.y, 100, 100, m_pParent ? m_pParent->m_hWnd : nullptr,
                  nullptr))
        return FALSE;
    AdjustSize();
    // Needs the cell rectangles, so it has to follow AdjustSize.
    AddToolTips();
    FindChosenCell(m_crInitialColor);
    // With the capture, a button release outside the popup still arrives here and can end it as a
    // cancel.
    SetCapture();
    SetFocus();
    return TRUE;
}

void CColorPopup::AddToolTips()
{
    if (!m_toolTip.Create(this)) return;
    for (int i = 0; i < m_nNumColors; ++i) {
        CRect rc;
        if (GetCellRect(i, &rc)) m_toolTip.AddTool(this, ColorTable[i].szName, &rc, 1);
    }
    m_toolTip.Activate(TRUE);
}

BOOL CColorPopup::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// Stacks the default cell, the grid and the custom cell, and widens the window if a text needs it.
// For example, with margin 2, box 18, 40 colours and text 13 high, the grid alone gives 148 by 94.
// text.cy is 23, so the default cell is 25 high and the window grows to 123; the custom cell
// starts there and brings it to 152.
void CColorPopup::AdjustSize()
{
    int m = m_nMargin, s = m_nBoxSize;
    CSize text(0, 0);
    if (HasDefault() || HasCustom()) {
        CClientDC dc(this);
        HGDIOBJ old = dc.SelectObject((HGDIOBJ)m_hFont);
        CSize d = HasDefault() ? dc.GetTextExtent(m_strDefaultText) : CSize(0, 0);
        CSize c = HasCustom() ? dc.GetTextExtent(m_strCustomText) : CSize(0, 0);
        dc.SelectObject(old);
        text = CSize(std::max(d.cx, c.cx) + 2 * m, std::max(d.cy, c.cy) + 2 * m + 2 * m + 2);
    }
    m_nNumColumns = 8;
    // Rounds up, so 41 colours take 6 rows and the last row may be partly filled.
    m_nNumRows = (m_nNumColors + 7) / 8;
    CRect wr;
    GetWindowRect(&wr);
    m_WindowRect = CRect(wr.left, wr.top, wr.left + m_nNumColumns * s + 2 * m, wr.top + m_nNumRows * s + 2 * m);
    if (HasDefault()) {
        if (text.cx > m_WindowRect.Width()) m_WindowRect.right = m_WindowRect.left + text.cx;
        int w = m_WindowRect.Width() - 2 * m;
        m_DefaultTextRect = CRect(m, m, m + w, text.cy + 2 * m);
        m_WindowRect.bottom += m_DefaultTextRect.Height() + 2 * m;
    }
    if (HasCustom()) {
        if (text.cx > m_WindowRect.Width()) m_WindowRect.right = m_WindowRect.left + text.cx;
        int w = m_WindowRect.Width() - 2 * m;
        int h = m_WindowRect.Height();
        m_CustomTextRect = CRect(m, h, m + w, h + m + text.cy);
        m_WindowRect.bottom += m_CustomTextRect.Height() + 2 * m;
    }
    // Stays on the screen; near the bottom it opens above the picker.
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    if (m_WindowRect.right > cx) m_WindowRect.OffsetRect(-(m_WindowRect.right - cx), 0);
    if (m_WindowRect.left < 0) m_WindowRect.OffsetRect(-m_WindowRect.left, 0);
    if (m_WindowRect.bottom > cy) {
        CRect pr(0, 0, 0, 0);
        if (m_pParent) m_pParent->GetWindowRect(&pr);
        // The popup starts at the picker's bottom edge, so moving up by both heights puts its
        // bottom on the picker's top. A picker at 700 to 721 with a popup 152 high moves it by
        // 173, to 548 to 700.
        m_WindowRect.OffsetRect(0, -(pr.Height() + m_WindowRect.Height()));
    }
    MoveWindow(&m_WindowRect, TRUE);
}

// A text cell gives its own index as both row and column, which CellIndex turns back into the same
// cell. An index without a cell gives CELL_NONE.
int CColorPopup::CellRow(int nIndex) const
{
    if ((nIndex == CELL_DIALOG && HasCustom()) || (nIndex == CELL_DEFAULT && HasDefault())) return nIndex;
    if (nIndex < 0 || nIndex >= m_nNumColors) return CELL_NONE;
    return nIndex / m_nNumColumns;
}

int CColorPopup::CellColumn(int nIndex) const
{
    if ((nIndex == CELL_DIALOG && HasCustom()) || (nIndex == CELL_DEFAULT && HasDefault())) return nIndex;
    if (nIndex < 0 || nIndex >= m_nNumColors) return CELL_NONE;
    return nIndex % m_nNumColumns;
}

int CColorPopup::CellIndex(int nRow, int nCol) const
{
    if ((nRow == CELL_DIALOG || nCol == CELL_DIALOG) && HasCustom()) return CELL_DIALOG;
    if ((nRow == CELL_DEFAULT || nCol == CELL_DEFAULT) && HasDefault()) return CELL_DEFAULT;
    if (nRow < 0 || nCol < 0 || nRow >= m_nNumRows || nCol >= m_nNumColumns) return CELL_NONE;
    // Catches the empty places of a short last row: with 42 colours, row 5 and column 2 would be
    // index 42, one past the end.
    if (nRow * m_nNumColumns + nCol >= m_nNumColors) return CELL_NONE;
    return nRow * m_nNumColumns + nCol;
}

// Returns FALSE and leaves rect untouched when the index has no cell, so callers can pass
// CELL_NONE.
BOOL CColorPopup::GetCellRect(int nIndex, LPRECT rect) const
{
    if (nIndex == CELL_DIALOG && HasCustom()) return *rect = m_CustomTextRect, TRUE;
    if (nIndex == CELL_DEFAULT && HasDefault()) return *rect = m_DefaultTextRect, TRUE;
    if (nIndex < 0 || nIndex >= m_nNumColors) return FALSE;
    int m = m_nMargin;
    rect->left = CellColumn(nIndex) * m_nBoxSize + m;
    rect->top = CellRow(nIndex) * m_nBoxSize + m;
    if (HasDefault()) rect->top += m + m_DefaultTextRect.Height();
    rect->right = rect->left + m_nBoxSize;
    rect->bottom = rect->top + m_nBoxSize;
    return TRUE;
}

// The first table entry of the same colour wins. A colour that is not in the table marks the
// custom cell, if there is one.
void CColorPopup::FindChosenCell(COLORREF crColor)
{
    m_nChosenColorSel = CELL_NONE;
    if (crColor == CLR_DEFAULT && HasDefault()) {
        m_nChosenColorSel = CELL_DEFAULT;
        return;
    }
    for (int i = 0; i < m_nNumColors; ++i)
        if (ColorTable[i].crColor == crColor) {
            m_nChosenColorSel = i;
            return;
        }
    if (HasCustom()) m_nChosenColorSel = CELL_DIALOG;
}

void CColorPopup::SelectCell(int nIndex)
{
    CRect rect;
    int old = m_nCurrentSel;
    if (old >= 0 || old == CELL_DIALOG || old == CELL_DEFAULT) {
        m_nCurrentSel = CELL_NONE;
        // Only the old and the new cell are invalidated, without erasing, because Paint fills the
        // background itself.
        if (GetCellRect(old, &rect)) InvalidateRect(&rect, FALSE);
    }
    m_nCurrentSel = nIndex;
    if (GetCellRect(nIndex, &rect)) InvalidateRect(&rect, FALSE);
    if (!m_pParent) return;
    if (nIndex == CELL_DIALOG) {
        // The custom cell has no colour of its own until the dialog has run, so the initial colour
        // is reported and m_crColor is left alone.
        m_pParent->SendMessage(WM_CP_SELCHANGE, (WPARAM)m_crInitialColor, 0);
        return;
    }
    if (nIndex == CELL_DEFAULT)
        m_crColor = CLR_DEFAULT;
    else if (nIndex >= 0 && nIndex < m_nNumColors)
        m_crColor = ColorTable[nIndex].crColor;
    else
        return;
    // m_crColor now holds the highlighted colour, which is what FinishSelection sends on an OK.
    m_pParent->SendMessage(WM_CP_SELCHANGE, (WPARAM)m_crColor, 0);
}

void CColorPopup::FinishSelection(UINT nMessage)
{
    // Opening the colour dialog or destroying the window takes the focus away, and WM_KILLFOCUS
    // calls back into this method. The flag stops that second call, so the parent hears of one end
    // only.
    if (m_bFinishing) return;
    m_bFinishing = true;
    // Released before the colour dialog runs, which otherwise would not get the mouse.
    if (GetCapture() == this) ReleaseCapture();
    CWnd* pOwner = m_pParent ? m_pParent->GetTopLevelParent() : nullptr;
    if (nMessage != WM_CP_SELENDCANCEL && m_nCurrentSel == CELL_DIALOG && pOwner) {
        // Owners that must stay open while the colour dialog runs parent it to the popup.
        auto* host = dynamic_cast<CColorDialogHost*>(pOwner);
        CColorDialog dlg(m_crInitialColor, CC_FULLOPEN | CC_ANYCOLOR, host ? this : pOwner);
        if (host) host->SetColorDialogOpen(TRUE);
        INT_PTR result = dlg.DoModal();
        if (host) host->SetColorDialogOpen(FALSE);
        if (result == IDOK)
            m_crColor = dlg.GetColor();
        else
            nMessage = WM_CP_SELENDCANCEL;
    }
    // Covers a dismissed colour dialog as well, since that has turned the message into a cancel.
    if (nMessage == WM_CP_SELENDCANCEL) m_crColor = m_crInitialColor;
    // The parent's handler may destroy the popup, and this object with it. The handle is therefore
    // copied first, and no member is used after the message unless the window still exists.
    HWND self = m_hWnd;
    if (m_pParent) m_pParent->SendMessage(nMessage, (WPARAM)m_crColor, 0);
    if (::IsWindow(self)) DestroyWindow();
}

void CColorPopup::OnMouseMoveAt(CPoint point)
{
    int m = m_nMargin;
    int nNewSel;
    CPoint p(point.x, point.y);
    if (HasCustom() && m_CustomTextRect.PtInRect(p))
        nNewSel = CELL_DIALOG;
    else if (HasDefault() && m_DefaultTextRect.PtInRect(p))
        nNewSel = CELL_DEFAULT;
    else {
        p.x -= m;
        p.y -= m;
        if (HasDefault()) p.y -= m_DefaultTextRect.Height();
        // Negative offsets are ruled out before dividing, because integer division rounds towards
        // zero: -3 / 18 is 0 and would pick the first column or row.
        nNewSel = (p.x < 0 || p.y < 0) ? CELL_NONE : CellIndex(p.y / m_nBoxSize, p.x / m_nBoxSize);
        // Off the cells the last highlight stays, so a release on the popup's border still takes
        // that cell.
        if (nNewSel < 0 || nNewSel >= m_nNumColors) return;
    }
    if (nNewSel != m_nCurrentSel) SelectCell(nNewSel);
}

// The arrow keys walk a ring of default cell, colours and custom cell, skipping the text cells
// that are absent. With 40 colours, Right from 7 goes to 8 and Left from 8 back to 7; Up from 3
// goes to the default cell, else the custom cell, else 39.
void CColorPopup::OnKey(UINT nChar)
{
    bool d = HasDefault(), c = HasCustom();
    int last = m_nNumColors - 1;
    int cur = m_nCurrentSel;
    int row = CellRow(cur), col = CellColumn(cur);
    int next = cur;
    auto downFallback = [&] { return c ? CELL_DIALOG : d ? CELL_DEFAULT : 0; };
    auto upFallback = [&] { return d ? CELL_DEFAULT : c ? CELL_DIALOG : last; };
    switch (nChar) {
    case VK_DOWN:
        if (cur == CELL_DEFAULT)
            next = 0;
        else if (cur == CELL_DIALOG)
            next = d ? CELL_DEFAULT : 0;
        else if (cur < 0)
            next = downFallback();
        else {
            // Below the last row, or over an empty place in a short one, there is no cell. With 42
            // colours, Down from 37 would be 45, so it goes to the custom cell, else the default
            // cell, else 0.
            next = CellIndex(row + 1, col);
            if (next < 0) next = downFallback();
        }
        break;
    case VK_UP:
        if (cur == CELL_DEFAULT)
            next = c ? CELL_DIALOG : last;
        else if (cur == CELL_DIALOG)
            next = last;
        else if (cur < 0)
            next = upFallback();
        else
            next = row >= 1 ? CellIndex(row - 1, col) : upFallback();
        break;
    case VK_RIGHT:
        if (cur == CELL_DEFAULT)
            next = 0;
        else if (cur == CELL_DIALOG)
            next = d ? CELL_DEFAULT : 0;
        else if (cur < 0)
            next = downFallback();
        else {
            next = col + 1 < m_nNumColumns ? CellIndex(row, col + 1) : CellIndex(row + 1, 0);
            if (next < 0) next = downFallback();
        }
        break;
    case VK_LEFT:
        if (cur == CELL_DEFAULT)
            next = c ? CELL_DIALOG : last;
        else if (cur == CELL_DIALOG)
            next = last;
        else if (cur < 0)
            next = upFallback();
        else if (col >= 1)
            next = CellIndex(row, col - 1);
        else
            next = row >= 1 ? CellIndex(row - 1, m_nNumColumns - 1) : upFallback();
        break;
    case VK_ESCAPE:
        m_crColor = m_crInitialColor;
        FinishSelection(WM_CP_SELENDCANCEL);
        return;
    case VK_RETURN:
    case VK_SPACE: FinishSelection(WM_CP_SELENDOK); return;
    default: return;
    }
    if (next != cur) SelectCell(next);
}

// hot is the highlighted cell and chosen the one matching the colour the popup opened with. A cell
// that is both is drawn as hot, raised and not sunken.
void CColorPopup::DrawCell(CDC* pDC, int nIndex)
{
    CRect rect;
    if (!GetCellRect(nIndex, &rect)) return;
    int m = m_nMargin;
    bool hot = m_nCurrentSel == nIndex, chosen = m_nChosenColorSel == nIndex;
    if (nIndex == CELL_DEFAULT || nIndex == CELL_DIALOG) {
        CRect r = rect;
        if (nIndex == CELL_DIALOG) {
            // Leaves room at the top for the two-line separator drawn below, so the highlight does
            // not cover it.
            r.top += 2 * m;
            pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
            pDC->FillSolidRect(rect.left + 2 * m, rect.top, rect.Width() - 4 * m, 1, GetSysColor(COLOR_BTNSHADOW));
            pDC->FillSolidRect(rect.left + 2 * m, rect.top + 1, rect.Width() - 4 * m, 1,
                               GetSysColor(COLOR_BTNHIGHLIGHT));
        } else {
            pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        }
        r.DeflateRect(1, 1);
        pDC->FillSolidRect(&r, GetSysColor(chosen && !hot ? COLOR_3DLIGHT : COLOR_BTNFACE));
        if (nIndex == CELL_DEFAULT) {
            CRect f = r;
            f.DeflateRect(2 * m, 2 * m);
            pDC->FrameRect(&f, CBrush::FromHandle(GetSysColorBrush(COLOR_BTNSHADOW)));
        }
        if (hot)
            pDC->DrawEdge(&r, BDR_RAISEDINNER, BF_RECT);
        else if (chosen)
            pDC->DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
        HGDIOBJ old = pDC->SelectObject((HGDIOBJ)m_hFont);
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(nIndex == CELL_DEFAULT ? m_strDefaultText : m_strCustomText, &r,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SelectObject(old);
        return;
    }
    pDC->FillSolidRect(&rect, GetSysColor(chosen && !hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    if (hot)
        pDC->DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
    else if (chosen)
        pDC->DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);
    CRect swatch = rect;
    // With margin 2 and box 18 this leaves a dark square of 12 pixels, and the next deflation a
    // colour area of 10 inside its border.
    swatch.DeflateRect(m + 1, m + 1);
    pDC->FillSolidRect(&swatch, GetSysColor(COLOR_BTNSHADOW));
    swatch.DeflateRect(1, 1);
    pDC->FillSolidRect(&swatch, ColorTable[nIndex].crColor);
}

void CColorPopup::Paint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    if (HasDefault()) DrawCell(&dc, CELL_DEFAULT);
    for (int i = 0; i < m_nNumColors; ++i) DrawCell(&dc, i);
    if (HasCustom()) DrawCell(&dc, CELL_DIALOG);
    // Drawn last so that the fills above cannot cover the window's edge.
    dc.DrawEdge(&rc, EDGE_RAISED, BF_RECT);
}

LRESULT CColorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    // The coordinates are signed: with the mouse captured, a point left of or above the popup is
    // negative, and without the cast -5 would read as 65531.
    case WM_MOUSEMOVE: OnMouseMoveAt(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))); return 0;
    case WM_LBUTTONUP: {
        CPoint p((short)LOWORD(lParam), (short)HIWORD(lParam));
        // m_WindowRect is in screen coordinates, so the point has to be converted before the test.
        ClientToScreen(&p);
        FinishSelection(m_WindowRect.PtInRect(p) ? WM_CP_SELENDOK : WM_CP_SELENDCANCEL);
        return 0;
    }
    case WM_KEYDOWN:
        // These keys end the popup, which deletes this object, so the code returns at once and
        // does not go on to CWnd::WindowProc.
        if (wParam == VK_ESCAPE || wParam == VK_RETURN || wParam == VK_SPACE) {
            OnKey((UINT)wParam);
            return 0;
        }
        OnKey((UINT)wParam);
        break;
    case WM_KILLFOCUS:
        // Losing the focus ends the popup as a cancel, so it never stays open unowned.
        CWnd::WindowProc(message, wParam, lParam);
        if (::IsWindow(m_hWnd)) FinishSelection(WM_CP_SELENDCANCEL);
        return 0;
    case WM_ACTIVATEAPP:
        if (!wParam) {
            // Another application became active. While the colour dialog is open this call does
            // nothing, because m_bFinishing is already set.
            FinishSelection(WM_CP_SELENDCANCEL);
            return 0;
        }
        break;
    case WM_DESTROY:
        // Destroyed with its picker: nothing more is reported.
        m_bFinishing = true;
        break;
    case WM_QUERYNEWPALETTE: Invalidate(); break;
    case WM_PALETTECHANGED:
        if ((HWND)wParam != m_hWnd) Invalidate();
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The popup owns itself: it has to be made with new, and nobody else may delete it once its window
// exists. This is the last call for a destroyed window, so no member is used afterwards.
void CColorPopup::PostNcDestroy() { delete this; }
