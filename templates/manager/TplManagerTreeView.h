// The left pane of the template manager: project types, their blank-paper and design-paper
// category lists, categories, template albums and template families, filled as items are first
// expanded. Item data point into the data manager's hierarchy.
#pragma once

#include "platform/user/ImageList.h"
#include "platform/user/TreeView.h"

class CTplManagerTreeView : public CTreeView
{
    DECLARE_DYNCREATE(CTplManagerTreeView)
public:
    CTplManagerTreeView() = default;

    // The frame's private messages; each answers the message's result.
    LRESULT SelectChild(CObject* pObject);
    LRESULT UpdateChild(CObject* pObject);
    LRESULT RemoveChild(CObject* pObject);
    LRESULT ResortChildren(CObject* pObject);
    LRESULT SelectParent(CObject* pObject);

    HTREEITEM FindChild(HTREEITEM hParent, const CObject* pObject) const;
    // The item of the object anywhere below hFrom among the items filled so far, or null.
    HTREEITEM FindItem(HTREEITEM hFrom, const CObject* pObject) const;
    // Expands the item, filling its children first when it has none yet.
    void ExpandItem(HTREEITEM hItem);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNew();
    afx_msg void OnRename();
    afx_msg void OnDelete();
    afx_msg void OnEnter();
    afx_msg void OnSettings();
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnUpdatePreviews();
    afx_msg void OnImport();
    DECLARE_MESSAGE_MAP()

    HTREEITEM AddItem(HTREEITEM hParent, const CString& strText, CObject* pObject, int nImage, BOOL bChildren);
    void FillChildren(HTREEITEM hItem);
    void SetChildrenFlag(HTREEITEM hItem, BOOL bChildren);
    static int CALLBACK CompareChildren(LPARAM a, LPARAM b, LPARAM container);
    LRESULT SendToFrame(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    CImageList* m_pImages = nullptr;
};
