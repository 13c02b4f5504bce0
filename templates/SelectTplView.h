// Mode 2 of the start wizard: the template families and single templates of one template album;
// in the extended mode a blank thumbnail for a new master template comes first.
#pragma once

#include "templates/SelectViewBase.h"

class CCategory;
class CTplAlbum;
class CXmlTplFamily;

class CSelectTplView : public CSelectViewBase
{
    DECLARE_DYNCREATE(CSelectTplView)
public:
    CSelectTplView() = default;
    // Starts loading the album's families for the side (false front, true back); false while a
    // load of this view runs, for no album or an album without category.
    bool LoadAlbum(CTplAlbum* pAlbum, bool bBack);
    // The family of the selected thumbnail; null for none and for the blank thumbnail.
    CXmlTplFamily* GetSelectedFamily() const;
    // Every thumbnail drawn again for the current sender record (the cache is emptied).
    void RerenderPreviews(bool bBack);
    CCategory* GetCategory() const { return m_pCategory; }
    CTplAlbum* GetAlbum() const { return m_pAlbum; }
    // The side the thumbnails show: true the back.
    bool IsBackShown() const { return m_bBack; }

    static constexpr COLORREF kFamilyBackground = RGB(198, 199, 198);
    static constexpr int kEnableAfterHit = 1061;

protected:
    LoadState& state() override;
    bool LoadNext() override;
    int DoubleClickButton() const override { return 1010; }
    UINT ContextMenuId() const override;
    CString TipTextFor(CPreviewTpl* pPreview) override;
    void OnClick(CPreviewTpl* pHit, CPoint canvasPoint) override;

    afx_msg void OnEdit();
    afx_msg void OnDuplicate();
    afx_msg void OnDelete();
    afx_msg void OnMakeMaster();
    DECLARE_MESSAGE_MAP()

private:
    CCategory* m_pCategory = nullptr;
    CTplAlbum* m_pAlbum = nullptr;
    // The families of the running load, copied at its start.
    std::vector<CXmlTplFamily*> m_load;
    size_t m_nNext = 0;
    bool m_bBack = false;
    bool m_bBlankDone = true;
    bool m_bLaidOut = false;
    int m_nCount = 0;
};
