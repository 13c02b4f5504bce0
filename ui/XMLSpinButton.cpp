/*
 * Creates an up-down control from a skin element, then the edit field from its "EDIT" child, and
 * binds the two. The object deletes itself when its window is destroyed.
 */
#include "ui/XMLSpinButton.h"

#include "platform/user/Controls.h"
#include "ui/SkinKeys.h"
#include "ui/XMLEdit.h"

IMPLEMENT_DYNAMIC(CXMLSpinButton, CWnd)

namespace {
// Holds the address of the last object deleted by PostNcDestroy on this thread. It is compared and
// not dereferenced.
thread_local const void* t_lastDeleted = nullptr;
}

void CXMLSpinButton::PostNcDestroy()
{
    t_lastDeleted = this;
    delete this;
}

CXMLSpinButton::~CXMLSpinButton() = default;

CXMLSpinButton* CXMLSpinButton::CreateFromXML(IXMLElement* pElement, CWnd* pParent)
{
    if (!pElement) return nullptr;
    int l = XmlIntAttribute(pElement, "left"), t = XmlIntAttribute(pElement, "top");
    RECT rc{l, t, l + XmlIntAttribute(pElement, "width"), t + XmlIntAttribute(pElement, "height")};
    DWORD style = WS_CHILD | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    if (SkinBoolKey(pElement, "visible", true)) style |= WS_VISIBLE;
    auto* spin = new CXMLSpinButton;
    // Cleared after the allocation, since the new object may have got the address of one deleted
    // earlier.
    t_lastDeleted = nullptr;
    if (!spin->Create(UPDOWN_CLASS, "", style, rc, pParent, UINT(XmlIntAttribute(pElement, "id")))) {
        if (t_lastDeleted != spin) delete spin; // a window made and destroyed took the object with it
        return nullptr;
    }
    spin->m_pElement = XmlElementRef::Share(pElement);
    if (XmlElementRef edit = XmlFindChild(pElement, "EDIT")) spin->m_pBuddy = CXMLEdit::CreateFromXML(pParent, edit);
    // The edit field is a sibling under pParent. Once it is the buddy, UDS_SETBUDDYINT makes the
    // control write its position into it.
    if (spin->m_pBuddy) spin->SendMessage(UDM_SETBUDDY, (WPARAM)spin->m_pBuddy->m_hWnd, 0);
    return spin;
}
