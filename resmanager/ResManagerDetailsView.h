// The lower right pane of the resource manager: the info panel of the album or object the user
// works with, scrolled when the pane is smaller than the panel.
#pragma once

#include "platform/user/View.h"

#include <memory>

class CAlbumInfoPanel;
class CCmdUI;
class CPictureInfoPanel;
class CResDetailsPanel;
class CTextInfoPanel;

class CResManagerDetailsView : public CView
{
    DECLARE_DYNCREATE(CResManagerDetailsView)
public:
    CResManagerDetailsView();
    ~CResManagerDetailsView() override;

    enum { kNone = 0, kAlbum = 1, kDetails = 2, kPicture = 3, kText = 4 };

    // Shows the panel of the kind with the album (kind 1) or the record (kinds 2 to 4, owned by
    // the panel from now on); 0, or -1 when the panel cannot be made.
    LRESULT ShowDetails(int nKind, void* pObject, bool bDiscard);
    int GetKind() const { return m_nKind; }
    CWnd* GetCurrentPanel() const { return m_pCurrent; }
    CAlbumInfoPanel* GetAlbumPanel() const { return m_pAlbumPanel.get(); }
    CResDetailsPanel* GetDetailsPanel() const { return m_pDetailsPanel.get(); }
    bool IsPanelModified();
    afx_msg void OnSave();
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC*) override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDestroy();
    afx_msg void OnSettings();
    afx_msg void OnSortAscending();
    afx_msg void OnSortDescending();
    afx_msg void OnInternet();
    DECLARE_MESSAGE_MAP()

    LRESULT showDetails(int nKind, void* pObject, bool bDiscard);
    void layout();
    void scroll(int nBar, UINT nSBCode, UINT nPos);
    void setObject(int nKind, void* pObject, bool bDiscard);
    CSize wantedSize() const;

    std::unique_ptr<CResDetailsPanel> m_pDetailsPanel;
    std::unique_ptr<CPictureInfoPanel> m_pPicturePanel;
    std::unique_ptr<CTextInfoPanel> m_pTextPanel;
    std::unique_ptr<CAlbumInfoPanel> m_pAlbumPanel;
    int m_nKind = kNone;
    CWnd* m_pCurrent = nullptr;
};
