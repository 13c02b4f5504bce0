// A group of radio buttons: selecting one member clears all the others.
#pragma once

#include "platform/user/Wnd.h"
#include "ui/XMLGroupWnd.h"

class CXMLRadioGroupWnd : public CXMLGroupWnd {
    DECLARE_DYNAMIC(CXMLRadioGroupWnd)
public:
    // Makes the member the only checked one; nothing for null.
    void Select(CObject* pMember);

    // How the group treats one kind of radio button. Plain radio buttons are unchecked only
    // when checked; animated ones always.
    struct MemberKind {
        const CRuntimeClass* pClass;
        bool bAlwaysUncheck;
        BOOL (*getCheck)(CWnd*);
        void (*setCheck)(CWnd*, BOOL);
        void (*setGroup)(CWnd*, CXMLRadioGroupWnd*);
    };
    // Kinds are tried in the order they were added; the radio buttons add theirs.
    static void AddMemberKind(const MemberKind& kind);
    static void TellMemberItsGroup(CWnd* pMember, CXMLRadioGroupWnd* pGroup);
};
