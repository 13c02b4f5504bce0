// The thumbnail list of the resource manager: the albums of the chosen resource type, or the
// objects of the chosen album as thumbnails made at the size of the profile's settings.
#pragma once

#include <vector>

#include "platform/mfc/List.h"
#include "platform/user/ListView.h"
#include "platform/user/OleDropTarget.h"

class CCmdUI;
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
    // The details panel of an object: 4 a text, 3 a design-paper background, 2 any other.
    static int PanelKindOf(const COVObj* pObj);
    CObject* GetCurrent() const { return m_pCurrent; }
    CSize GetThumbnailSize() const { return CSize(m_nThumbWidth, m_nThumbHeight); }
    CSize GetSpacing() const { return CSize(m_nSpacingX, m_nSpacingY); }
    CImageList* GetThumbList() const { return m_pThumbList; }
    CImageList* GetIconList() const { return m_pIconList; }
    // The list's order callback: the order the shown type or album holds.
    static int CALLBACK CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    // The image of the object's thumbnail added to the thumbnail list; -1 for none.
    int AddThumbnailImage(COVObj* pObj);
    // Ends a drag of objects without dropping; RMR_FAILED when none runs.
    LRESULT CancelDrag();
    void SetDragSuppressed(bool bSuppressed) { m_bDragSuppressed = bSuppressed; }
    bool IsDragging() const { return m_bDragging; }
    int GetDropHighlight() const { return m_nDropHighlight; }
    // Files dropped from the desktop.
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override
    {
        return OnDragOver(pDataObject, dwKeyState, point);
    }
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC*) override {}
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnNew();
    afx_msg void OnRename();
    afx_msg void OnDelete();
    afx_msg void OnSelectAll();
    afx_msg void OnDuplicate();
    afx_msg void OnOpenAlbum();
    afx_msg void OnInternet();
    afx_msg void OnFullView();
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnMoveToTop();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnMoveToBottom();
    afx_msg void OnSettings();
    afx_msg void OnUpdateNeedsContainer(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginRDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // The album under the screen point may take the dragged objects.
    bool mayReceive(COVAlbum* pTarget) const;
    void setDragCursor(COVAlbum* pTarget, bool bCopy);
    // The tree highlights the album under the screen point; the cursor shows what a drop does.
    void dragOverTree(CPoint ptScreen, bool bCopy);
    void applyThumbSpacing();
    void endImageDrag();
    // Removes the items' objects from the shown album, the thumbnail list closing its gaps; the
    // base-set rule applies only when asked.
    void removeItems(const std::vector<int>& indices, bool bKeepBaseSet);
    void clearDropHighlight();
    void setCurrent(CObject* pCurrent);

    // The shown album, or null in the album list and while nothing is shown.
    COVAlbum* shownAlbum() const;
    CResType* shownType() const;
    // The album's type when it is found and the album is not predefined.
    CResType* usableAlbumType(COVAlbum* pAlbum) const;
    // Selected albums that are not predefined (album list) or selected items (object list).
    int usableSelectionCount() const;
    // Appends an item and shows it at once.
    int appendItem(const CString& strText, int nImage, CObject* pData);
    // The fill of a shown album: the next object's item follows the loading of its thumbnail.
    struct AlbumFill
    {
        CObjectsView* view;
        COVAlbum* album;
        POSITION next;
        bool texts;
    };
    static void objectLoaded(LPARAM context, LPCTSTR lpszThumbnail);
    void importFiles(CResType* pType, COVAlbum* pAlbum);
    void sortBy(bool bAscending);
    // Puts the items in the album's order.
    void sortToAlbumOrder(COVAlbum* pAlbum);
    void move(int nWhere);
    void deleteAlbums();
    void deleteObjects();
    LRESULT toFrame(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Shows the object's panel with a new record of the shown album and the object.
    void showObjectDetails(bool bDiscard, COVObj* pObj);
    // Loads an album chosen in the album list; false when it cannot be read.
    bool loadForDetails(COVAlbum* pAlbum);
    void progress(int nCount, int nShow);
    void statusText();

    int m_nSpacingX = 0, m_nSpacingY = 0, m_nThumbWidth = 90, m_nThumbHeight = 90;
    COLORREF m_crText = 0, m_crBack = 0;
    CObject* m_pCurrent = nullptr; // not owned
    CImageList* m_pThumbList = nullptr;
    CImageList* m_pIconList = nullptr;
    COVAlbum* m_pShownAlbum = nullptr; // marked shown in the data manager
    CImageList* m_pDragImage = nullptr;
    bool m_bDragging = false;
    bool m_bDragSuppressed = false;
    int m_nDropHighlight = -1;
    COleDropTarget m_dropTarget;
};
