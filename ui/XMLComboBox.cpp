/*
 * Builds a drop-down combo box from a skin element and paints its items itself. CreateFromXML
 * reads the rectangle, style and font; creating the window runs OnCreate, which takes the text
 * colour and zones from the element attached just before. Measure and draw messages arrive later
 * through OnChildNotify and end in DrawItem. The object lives on the heap and deletes itself with
 * its window.
 */
#include "ui/XMLComboBox.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "ui/XMLDibWnd.h"
#include "ui/ZoomComboBox.h"

#include <cstring>
#include <set>

IMPLEMENT_DYNAMIC(CXMLComboBox, CWnd)

BEGIN_MESSAGE_MAP(CXMLComboBox, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// Objects made by CreateFromXML and not yet destructed. The destructor takes them out, which is
// how a failed creation finds out whether its object still exists.
std::set<const CXMLComboBox*> g_alive; // user-interface thread only

} // namespace

CXMLComboBox::~CXMLComboBox()
{
    g_alive.erase(this);
    if (m_hFont) DeleteObject(m_hFont);
}

void CXMLComboBox::PostNcDestroy() { delete this; }

CXMLComboBox* CXMLComboBox::CreateFromXML(CWnd* pParent, IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    int l = XmlIntAttribute(pElement, "left"), t = XmlIntAttribute(pElement, "top");
    RECT rc{l, t, l + XmlIntAttribute(pElement, "width"), t + XmlIntAttribute(pElement, "height")};
    bool visible = true;
    XmlGetBoolAttribute(pElement, "visible", visible);
    CString cls;
    XmlGetStringAttribute(pElement, "class", cls);
    CXMLComboBox* c = cls.CompareNoCase("zoomcombobox") == 0 ? new CZoomComboBox : new CXMLComboBox;
    g_alive.insert(c);
    // Must come before CreateEx: OnCreate runs inside that call and skips colour and zones when no
    // element is attached.
    c->SetXMLNode(XmlElementRef::Share(pElement));
    DWORD style = WS_CHILD | CBS_DROPDOWN | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
    if (visible) style |= WS_VISIBLE;
    if (!c->CreateEx(0, WC_COMBOBOX, "", style, rc, pParent, UINT(XmlIntAttribute(pElement, "id")))) {
        // If the window got as far as being destroyed, PostNcDestroy has already deleted the
        // object, and a second delete would corrupt the heap.
        if (g_alive.count(c)) delete c;
        return nullptr;
    }
    CString face;
    XmlGetStringAttribute(pElement, "fontname", face);
    if (!face.IsEmpty()) {
        LOGFONT lf;
        std::memset(&lf, 0, sizeof lf);
        lf.lfHeight = XmlIntAttribute(pElement, "fontsize");
        // Copies at most 31 characters; the zero fill above supplies the terminator for longer
        // names.
        std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
        c->m_hFont = CreateFontIndirect(&lf);
        if (c->m_hFont) c->SendMessage(WM_SETFONT, WPARAM(c->m_hFont), TRUE);
    }
    return c;
}

int CXMLComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_pElement) {
        int c = int(m_crText);
        XmlGetIntAttribute(m_pElement, "clrtextnormal", c);
        m_crText = COLORREF(c);
        LoadZones();
    }
    return 0;
}

BOOL CXMLComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_MEASUREITEM) {
        // With a variable-height style Windows asks separately for the edit field and for the
        // items; the answer is the same 15 pixels.
        reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->itemHeight = kItemHeight;
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CXMLComboBox::DrawItem(LPDRAWITEMSTRUCT d)
{
    // An item number of -1 means there is no item to draw, as in an empty list.
    if (!d || int(d->itemID) == -1) return;
    // CB_ERR is negative, so an item that no longer exists ends the drawing before a buffer is
    // sized from it.
    int n = int(SendMessage(CB_GETLBTEXTLEN, d->itemID, 0));
    if (n < 0) return;
    CString text;
    char* buf = text.GetBuffer(n + 1);
    SendMessage(CB_GETLBTEXT, d->itemID, LPARAM(buf));
    text.ReleaseBuffer();
    // The DC belongs to the sender of the message, so the colour and background mode set below are
    // undone by RestoreDC.
    int saved = SaveDC(d->hDC);
    SetTextColor(d->hDC, m_crText);
    SetBkMode(d->hDC, TRANSPARENT);
    RECT rc = d->rcItem;
    DrawText(d->hDC, text.GetString(), text.GetLength(), &rc,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS);
    RestoreDC(d->hDC, saved);
}
