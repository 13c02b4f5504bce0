// The template manager's thumbnail list: the contents of the object chosen in the tree (the two
// category lists of a project type, categories, albums, families) as icons, and the templates of
// a family as thumbnails of their stored previews; and the commands that change the hierarchy.
#pragma once

#include "platform/mfc/String.h"
#include "platform/user/ImageList.h"
#include "platform/user/ListView.h"

class CBitmap;
class CXmlTplFamily;
class CPrjType;

class CTplManagerListView : public CListView
{
    DECLARE_DYNCREATE(CTplManagerListView)
public:
    CTplManagerListView();
    ~CTplManagerListView() override;

    // 2 for a null object, else 0.
    LRESULT ShowContents(CObject* pObject);
    // The item showing the key (an object, or in template mode a path text): 1 when nothing is
    // shown, else 0.
    LRESULT RefreshItem(LPARAM key);
    CSize GetThumbSize() const { return CSize(m_nThumbCx, m_nThumbCy); }
    CSize GetSpacing() const { return CSize(m_nSpacingCx, m_nSpacingCy); }
    // The icon cell of template mode: thumbnail plus spacing, each at most 150.
    CSize GetThumbCell() const;
    CObject* GetShownObject() const { return m_pShown; }
    BOOL IsTemplateMode() const { return m_bTemplateMode; }
    CImageList* GetThumbImages() const { return m_pThumbs; }
    CImageList* GetIconImages() const { return m_pIcons; }

    // The sort callback: the items' order in the shown object's own list.
    static int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM shown);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC*) override {}
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNew();
    afx_msg void OnRename();
    afx_msg void OnDelete();
    afx_msg void OnEnter();
    afx_msg void OnSettings();
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnMoveToTop();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnMoveToBottom();
    afx_msg void OnUpdatePreviews();
    afx_msg void OnImport();
    DECLARE_MESSAGE_MAP()

    LRESULT SendToFrame(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendStatus();
    void ShowRenamed(CObject* pObject);
    void BeginProgress(int nSteps);
    void EndProgress();
    int InsertEntry(const CString& strText, int nImage, LPARAM data);
    // The shown family's template as a screen bitmap of thumbnail size; null when it cannot be made.
    CBitmap* MakeThumbnail(CXmlTplFamily* pFamily, const CString& strPath) const;
    // The family's template file of the path; empty when it cannot have a thumbnail.
    CString ThumbnailSource(CXmlTplFamily* pFamily, const CString& strPath) const;
    void ApplyThumbSpacing();
    void Sort(BOOL bAscending);
    void Move(int nWhere);
    void AfterReorder();
    // New and Import: the chosen files of the album's type folder, each handed to add.
    void AddFromFiles(BOOL bImport);
    static CPrjType* PrjTypeOf(CXmlTplFamily* pFamily);

    int m_nSpacingCx = 0;
    int m_nSpacingCy = 0;
    int m_nThumbCx = 0;
    int m_nThumbCy = 0;
    BOOL m_bTemplateMode = FALSE;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    CImageList* m_pThumbs = nullptr;
    CImageList* m_pIcons = nullptr;
    CObject* m_pShown = nullptr;
};
