/*
 * Wraps a native edit control styled from a skin element or from the caller's arguments, and tells
 * the parent when focus leaves it. CreateFromXML and Create both make the window through
 * createOrFree and set font and colours afterwards, since the font is sent to the live window. The
 * object owns its font and brush and frees them in its destructor.
 */
#include "ui/XMLEdit.h"

#include "core/XmlHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"

#include <cstring>
#include <set>

IMPLEMENT_DYNAMIC(CXMLEdit, CWnd)

BEGIN_MESSAGE_MAP(CXMLEdit, CWnd)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// Controls whose creation was started and that have not been destructed; createOrFree relies on it
// to avoid a double delete.
std::set<const CXMLEdit*> g_alive; // user-interface thread only

// def is both the default and the helper's output, so it comes back unchanged when the helper
// writes nothing.
bool boolAttr(IXMLElement* e, const char* name, bool def)
{
    XmlGetBoolAttribute(e, name, def);
    return def;
}

// Creates the window; on failure frees the object unless its destroyed window already did.
bool createOrFree(CXMLEdit* f, DWORD exStyle, LPCTSTR text, DWORD style, const RECT& rc, CWnd* parent, UINT id)
{
    // Has to precede CreateEx, because a failing creation can delete the object inside that call.
    // The destructor then removes the entry.
    g_alive.insert(f);
    if (f->CreateEx(exStyle, WC_EDIT, text, style, rc, parent, id)) return true;
    if (g_alive.count(f)) delete f;
    return false;
}

} // namespace

CXMLEdit::~CXMLEdit()
{
    g_alive.erase(this);
    if (m_hFont) DeleteObject(m_hFont);
    if (m_hBrush) DeleteObject(m_hBrush);
}

void CXMLEdit::setFont(const LOGFONT& lf)
{
    // Stores the handle over m_hFont, so it expects none to be held yet. If no font can be made,
    // the control keeps its default one.
    m_hFont = CreateFontIndirect(&lf);
    if (m_hFont) SendMessage(WM_SETFONT, WPARAM(m_hFont), TRUE);
}

CXMLEdit* CXMLEdit::CreateFromXML(CWnd* pParent, IXMLElement* pElement)
{
    if (!pElement) return nullptr;
    DWORD style = WS_CHILD | WS_TABSTOP;
    // Multi-line fields scroll down and single-line fields scroll sideways, so typing can go on
    // past the visible box.
    style |= boolAttr(pElement, "multiline", false) ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
    if (boolAttr(pElement, "password", false)) style |= ES_PASSWORD;
    if (boolAttr(pElement, "visible", true)) style |= WS_VISIBLE;
    int l = XmlIntAttribute(pElement, "left"), t = XmlIntAttribute(pElement, "top");
    RECT rc{l, t, l + XmlIntAttribute(pElement, "width"), t + XmlIntAttribute(pElement, "height")};
    CString text;
    XmlGetStringAttribute(pElement, "text", text);
    auto* f = new CXMLEdit;
    if (!createOrFree(f, WS_EX_CLIENTEDGE, text, style, rc, pParent, UINT(XmlIntAttribute(pElement, "id"))))
        return nullptr;

    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = XmlIntAttribute(pElement, "fontsize");
    CString face;
    XmlGetStringAttribute(pElement, "fontname", face);
    // Stops at 31 characters, leaving the last byte of the zeroed field as terminator.
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    f->setFont(lf);
    // A COLORREF keeps red in the lowest byte, so the number 255 in the skin is pure red and
    // 16711680 pure blue.
    f->SetBkColor(COLORREF(XmlIntAttribute(pElement, "bkcolor")));
    f->SetTextColor(COLORREF(XmlIntAttribute(pElement, "textcolor")));
    f->SetElement(pElement);
    return f;
}

CXMLEdit* CXMLEdit::Create(CWnd* pParent, const RECT& rc, COLORREF crBk, COLORREF crText, const LOGFONT& lf,
                           bool bMultiline, DWORD dwExtraStyle)
{
    // The extra style bits are added to the fixed ones and cannot switch those off.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (bMultiline ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL) |
                  dwExtraStyle;
    auto* f = new CXMLEdit;
    // The control id is fixed at 1000, so edits made this way under one parent cannot be told
    // apart by id.
    if (!createOrFree(f, 0, "", style, rc, pParent, 1000)) return nullptr;
    f->setFont(lf);
    f->SetBkColor(crBk);
    f->SetTextColor(crText);
    return f;
}

void CXMLEdit::SetBkColor(COLORREF c)
{
    m_crBk = c;
    // Frees the previous brush before replacing it, so the colour can be changed repeatedly. No
    // repaint is requested here.
    if (m_hBrush) DeleteObject(m_hBrush);
    m_hBrush = CreateSolidBrush(c);
}

void CXMLEdit::SetElement(IXMLElement* pElement) { m_pElement = XmlElementRef::Share(pElement); }

void CXMLEdit::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // Posted rather than sent, so the parent reacts after the focus change has finished and may
    // then move focus or destroy the control. The window handle in LPARAM says which edit it was.
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, XMLEDIT_COMMAND_ID, LPARAM(m_hWnd));
}
