// What the start wizard's group windows share: finding their members by kind, class or id.
#pragma once

#include "ui/XMLGroupWnd.h"

class CWnd;
class CXMLDibWnd;
class CXMLProgressCtrl;
class CXMLScrollView;
class CXMLToolbar;

class CSelGroupBase : public CXMLGroupWnd
{
    DECLARE_DYNAMIC(CSelGroupBase)
public:
    // The view held by the first scroll-view frame of the group.
    CXMLScrollView* GetSelectionView() const;
    // The first progress control, a member or the child of a member.
    CXMLProgressCtrl* GetProgressCtrl() const;
    // The category window and the album frame: the members of the skin's classes "categwnd" and
    // "objListWnd" (plain skinned windows until their own classes come).
    CXMLDibWnd* GetCategWnd() const;
    CXMLDibWnd* GetObjectFrame() const;
    CXMLToolbar* GetToolbar() const;
    CXMLToolbar* GetToolbarById(int nId) const;

protected:
    CXMLDibWnd* memberOfClass(const char* lpszClass) const;
    // Selects a skinned radio button unless it is selected already.
    static void SelectRadio(CWnd* pButton);
};
