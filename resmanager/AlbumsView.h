// The album tree of the resource manager: one item per resource type and below it one per album.
// Choosing an item makes the thumbnail list show the type's albums or the album's objects; the
// tree renames, duplicates and deletes albums.
#pragma once

#include "platform/user/OleDropTarget.h"
#include "platform/user/TreeView.h"

class CCmdUI;
class CImageList;
class COVAlbum;
class CResType;

class CAlbumsView : public CTreeView
{
    DECLARE_DYNCREATE(CAlbumsView)
public:
    CAlbumsView();
    ~CAlbumsView() override;

    LRESULT AddResTypeBranch(CResType* pType);
    LRESULT SelectAlbum(COVAlbum* pAlbum);
    LRESULT UpdateAlbumItem(COVAlbum* pAlbum);
    LRESULT RemoveAlbumItem(COVAlbum* pAlbum);
    LRESULT SortAlbums(CResType* pType);
    static int CALLBACK CompareAlbumItems(LPARAM lData1, LPARAM lData2, LPARAM lSortData);

    // The item that holds the data below a parent (the root for types), or null.
    HTREEITEM FindItem(HTREEITEM hParent, const void* pData) const;
    // The rename rules of a label edit ending with the text (null: cancelled); true when the
    // label takes the text.
    bool RenameAlbumItem(HTREEITEM hItem, LPCTSTR lpszText);
    void DeleteSelectedAlbum();
    void DuplicateSelectedAlbum();
    // Thumbnails dragged from the list: the album under the screen point, highlighted (also a
    // predefined one), or null; at the drop the highlighted album when it may take objects.
    COVAlbum* TrackDragOver(CPoint ptScreen, bool bDragImage);
    COVAlbum* EndDragOver();
    HTREEITEM GetHighlighted() const { return m_hHighlighted; }
    // Files dropped from the desktop onto an album.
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
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNew();
    afx_msg void OnRename();
    afx_msg void OnDelete();
    afx_msg void OnDuplicate();
    afx_msg void OnEnter();
    afx_msg void OnSettings();
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnInternet();
    afx_msg void OnUpdateNew(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlbumCommand(CCmdUI* pCmdUI);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    // The selected album item's album and type; false when the selection is no album below a type.
    bool selectedAlbum(COVAlbum*& pAlbum, CResType*& pType) const;
    LRESULT toFrame(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The selected item when it is a type item, or the result code that says why not.
    LRESULT selectedTypeItem(HTREEITEM& hItem) const;

    // The album of the item when files may be dropped on it: no text album, none predefined.
    COVAlbum* fileTarget(HTREEITEM hItem, CResType** ppType = nullptr) const;
    void clearHighlight();
    // The item whose picture or label lies under the point, or null.
    HTREEITEM itemAt(CPoint ptClient) const;

    CImageList* m_pImageList = nullptr;
    HTREEITEM m_hHighlighted = nullptr;
    COleDropTarget m_dropTarget;
};
