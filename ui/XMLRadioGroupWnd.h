// A group of radio buttons: selecting one member clears all the others.
#pragma once

#include "platform/user/Wnd.h"
#include "ui/XMLGroupWnd.h"

class CXMLRadioGroupWnd : public CXMLGroupWnd
{
    DECLARE_DYNAMIC(CXMLRadioGroupWnd)
public:
    // Makes the member the only checked one; nothing for null.
    void Select(CObject* pMember);

    // Members are the skinned and the animated radio buttons; other members are left alone.
    static void TellMemberItsGroup(CWnd* pMember, CXMLRadioGroupWnd* pGroup);
};
