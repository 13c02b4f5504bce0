/*
 * Draws the rows of the tree and runs an item's hooks. Draw is recursive: it adds the row to the
 * owner's visible list, stores the row's rectangles, paints it, then draws the children if it is
 * expanded. The height it returns tells the caller where the next row starts. Selecting and
 * expanding only change state and call hooks; redrawing is left to the caller.
 */
#include "undo/PropertyTreeItem.h"

#include "undo/PropertyTreeCtrl.h"

#include "platform/gdi/DC.h"

#include <string>

namespace {

// True for an empty label too; only spaces count as blank, a tab does not.
bool blankLabel(const CString& s)
{
    for (const char* p = s; *p; ++p)
        if (*p != ' ') return false;
    return true;
}

int textWidth(HDC hdc, const std::string& s)
{
    SIZE sz{0, 0};
    ::GetTextExtentPoint32(hdc, s.c_str(), int(s.size()), &sz);
    return sz.cx;
}

// Length of a UTF-8 prefix one character shorter than n bytes.
size_t previousCharEnd(const std::string& s, size_t n)
{
    if (n == 0) return 0;
    // Steps back over continuation bytes (10xxxxxx) to a lead byte, so no character is cut in
    // half. For "a" followed by a two-byte character, n goes from 3 to 1.
    --n;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return n;
}

// LineTo leaves out its end point, so pixels x0 to x1 - 1 are drawn.
void hLine(HDC hdc, int x0, int x1, int y)
{
    ::MoveToEx(hdc, x0, y, nullptr);
    ::LineTo(hdc, x1, y);
}

} // namespace

std::string CPropertyTreeItem::FitText(HDC hdc, const std::string& label, int width)
{
    if (textWidth(hdc, label) + 1 <= width) return label;
    const int dots = textWidth(hdc, "...");
    size_t n = label.size();
    // With six characters of 8 pixels, dots of 12 and a width of 45, five characters need 40 + 1 +
    // 12 = 53 and four need 45, so four stay. The first character is kept even if it is too wide.
    while (true) {
        size_t shorter = previousCharEnd(label, n);
        if (shorter == 0) break;
        n = shorter;
        if (textWidth(hdc, label.substr(0, n)) + 1 + dots <= width) break;
    }
    return label.substr(0, n) + "...";
}

CPropertyTreeItem::CPropertyTreeItem() : m_crBack(::GetSysColor(COLOR_BTNFACE)), m_crText(::GetSysColor(COLOR_BTNTEXT))
{}

CPropertyTreeItem::~CPropertyTreeItem() = default;

void CPropertyTreeItem::DrawValue(CDC*, const RECT&) {}

void CPropertyTreeItem::OnExpand(bool) {}

void CPropertyTreeItem::Select(bool bSelect)
{
    m_bSelected = bSelect;
    if (bSelect)
        OnSelect();
    else
        OnDeselect();
}

// Reaches all descendants, including those below collapsed items, each parent before its children.
void CPropertyTreeItem::expandHooks(bool bExpanded)
{
    OnExpand(bExpanded);
    for (CPropertyTreeItem* c = m_pChild; c; c = c->m_pSibling) c->expandHooks(bExpanded);
}

void CPropertyTreeItem::Expand(bool bExpand)
{
    if (!m_pOwner) return;
    m_bExpanded = bExpand;
    expandHooks(bExpand);
}

bool CPropertyTreeItem::IsTopLevel() const { return m_pOwner && m_pParent == m_pOwner->GetRootItem(); }

int CPropertyTreeItem::Draw(CDC* pDC, const RECT& rcClient, int x, int y)
{
    CPropertyTreeCtrl* ctrl = m_pOwner;
    if (!ctrl) return 0;
    HDC hdc = pDC->GetSafeHdc();
    const int h = m_nHeight, s = ctrl->GetScrollPosition(), t = y - s;
    const bool top = IsTopLevel();
    const bool enabled = ctrl->enabledNow();

    // Rows scrolled out of the pane are added as well: "visible" here means that no ancestor below
    // the root is collapsed.
    ctrl->addVisible(this);
    m_loc = {x, y};
    // The value rectangle has the scroll position taken off, while m_loc and m_rcExpand keep
    // unscrolled list coordinates. For y 42 and scroll position 30, the value's top is 12 but the
    // expand box is stored from 47.
    m_rcValue = {ctrl->GetColumn() + 5, y - s, rcClient.right, y + h - 1 - s};
    RECT rcLabel{x + 16, t, rcClient.right, t + h};

    RECT rcRow{16, t, rcClient.right, t + h};
    const COLORREF back = ((ctrl->GetFlags() & PTS_COLORITEMS) || !enabled) ? m_crBack : ::GetSysColor(COLOR_WINDOW);
    pDC->FillSolidRect(&rcRow, back);

    HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    HPEN black = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(hdc, shadow);
    if (m_pChild) {
        m_rcExpand = {4, y + 5, 12, y + 13};
        const int bx = 4, by = t + 5;
        HGDIOBJ oldBrush = ::SelectObject(hdc, top ? ::GetStockObject(NULL_BRUSH) : ::GetSysColorBrush(COLOR_WINDOW));
        ::Rectangle(hdc, bx, by, bx + 9, by + 9);
        ::SelectObject(hdc, oldBrush);
        ::SelectObject(hdc, black);
        hLine(hdc, bx + 2, bx + 7, by + 4);
        if (!m_bExpanded) {
            ::MoveToEx(hdc, bx + 4, by + 2, nullptr);
            ::LineTo(hdc, bx + 4, by + 7);
        }
        ::SelectObject(hdc, shadow);
    } else {
        m_rcExpand = {0, 0, 0, 0};
    }

    const int saved = ::SaveDC(hdc);
    if (!top) ::IntersectClipRect(hdc, rcLabel.left, rcLabel.top, rcLabel.right, rcLabel.bottom);
    if (!m_strLabel.IsEmpty() && !blankLabel(m_strLabel)) {
        HGDIOBJ oldFont = ::SelectObject(hdc, CPropertyTreeCtrl::FontFor(m_bBold, m_bItalic));
        COLORREF text = m_crText;
        ::SetBkMode(hdc, TRANSPARENT);
        if (m_bSelected) {
            RECT rcSel{16, t, rcLabel.right + 5, t + h};
            pDC->FillSolidRect(&rcSel, ::GetSysColor(COLOR_HIGHLIGHT));
            text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        if (!enabled) text = ::GetSysColor(COLOR_GRAYTEXT);
        ::SetTextColor(hdc, text);
        RECT rcText = rcLabel;
        rcText.left += 5;
        const std::string shown = FitText(hdc, m_strLabel.str(), rcText.right - rcText.left);
        ::DrawText(hdc, shown.c_str(), int(shown.size()), &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        RECT rcNeed = rcText;
        ::DrawText(hdc, shown.c_str(), int(shown.size()), &rcNeed,
                   DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_CALCRECT);
        m_rcText = rcNeed;
        ::SelectObject(hdc, oldFont);
    }
    ::RestoreDC(hdc, saved);

    hLine(hdc, 16, rcClient.right, t + h - 1);
    if (top) hLine(hdc, 16, rcClient.right, t - 1);
    ::MoveToEx(hdc, 16, rcClient.top, nullptr);
    ::LineTo(hdc, 16, rcClient.bottom);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(shadow);
    ::DeleteObject(black);

    const int savedValue = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, m_rcValue.left, m_rcValue.top, m_rcValue.right, m_rcValue.bottom);
    DrawValue(pDC, m_rcValue);
    ::RestoreDC(hdc, savedValue);

    // Children of a top-level row keep its x and deeper levels move 16 to the right, so labels
    // start at x 21, 21 and 37 for the first three levels.
    int total = h;
    if (m_pChild && m_bExpanded)
        for (CPropertyTreeItem* c = m_pChild; c; c = c->m_pSibling)
            total += c->Draw(pDC, rcClient, top ? x : x + 16, y + total);
    return total;
}
