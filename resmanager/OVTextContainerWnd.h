// The panel of the album frame window that lists the texts of a text album.
#pragma once

#include "ui/XMLDibWnd.h"

#include <memory>

class COVAlbum;
class COVText;
class CTextListCtrl;

class COVTextContainerWnd : public CXMLDibWnd
{
public:
    COVTextContainerWnd();
    ~COVTextContainerWnd() override;

    void SetAlbum(COVAlbum* pAlbum);
    COVText* GetSelectedObject() const;
    DWORD FirstPage();
    DWORD LastPage();
    void ShowDetailInfo();
    CTextListCtrl* GetList() const { return m_pList.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CTextListCtrl> m_pList;
};
