// The thumbnail list of the resource manager: the albums of the chosen resource type, or the
// objects of the chosen album as thumbnails made at the size of the profile's settings.
#pragma once

#include "platform/user/ListView.h"

class CImageList;
class COVAlbum;
class COVObj;
class CResType;

class CObjectsView : public CListView
{
    DECLARE_DYNCREATE(CObjectsView)
public:
    CObjectsView();
    ~CObjectsView() override;

    LRESULT ShowResType(CResType* pType);
    LRESULT ShowAlbum(COVAlbum* pAlbum);
    LRESULT RefreshAlbumLabel(COVAlbum* pAlbum);
    LRESULT RefreshObjectLabel(COVObj* pObj);
    CObject* GetCurrent() const { return m_pCurrent; }
    CSize GetThumbnailSize() const { return CSize(m_nThumbWidth, m_nThumbHeight); }
    CSize GetSpacing() const { return CSize(m_nSpacingX, m_nSpacingY); }
    CImageList* GetThumbList() const { return m_pThumbList; }
    // The image of the object's thumbnail added to the thumbnail list; -1 for none.
    int AddThumbnailImage(COVObj* pObj);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC*) override {}
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    LRESULT toFrame(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void progress(int nCount, int nShow);
    void statusText();

    int m_nSpacingX = 0, m_nSpacingY = 0, m_nThumbWidth = 90, m_nThumbHeight = 90;
    COLORREF m_crText = 0, m_crBack = 0;
    CObject* m_pCurrent = nullptr; // not owned
    CImageList* m_pThumbList = nullptr;
};
