// The main window's album panel: it holds the object container and the text container of its
// skin, shows the one that fits the album, routes the page buttons to it and answers which
// object is selected and which objects are on the visible page.
#pragma once

#include "resources/OVAlbum.h"
#include "ui/XMLDibWnd.h"

#include <vector>

class COVObj;
class COVObjContainerWnd;
class COVTextContainerWnd;

class COVObjFrameWnd : public CXMLDibWnd
{
    DECLARE_DYNAMIC(COVObjFrameWnd)
public:
    COVObjFrameWnd() = default;

    enum { kFirstPage = 3001, kPrevPage = 3002, kNextPage = 3003, kLastPage = 3004, kDetails = 3007 };

    void SetAlbum(COVAlbum* pAlbum, AlbumProgressFn pfnStep, LPARAM param);
    COVObj* GetSelectedObject() const;
    void GetVisibleObjects(std::vector<COVObj*>& out) const;
    CWnd* CreateCustomChild(IXMLElement* pElement) override;

    // The first child of each container class, or null.
    COVObjContainerWnd* GetObjContainer() const;
    COVTextContainerWnd* GetTextContainer() const;
    // Enables the four page buttons by the navigation flags' bits 0 to 3.
    void ApplyNavigationFlags(DWORD dwFlags);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnFirstPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNextPage();
    afx_msg void OnLastPage();
    afx_msg void OnDetails();
    DECLARE_MESSAGE_MAP()
};
