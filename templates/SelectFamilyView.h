// Mode 3 of the start wizard: the templates of one family, each a project that its thumbnail
// owns. A front-side thumbnail needs only the template's record and stored preview, which the
// workers read; its project is loaded from the file when it is asked for (or when its front page
// holds the sender's fields, which are drawn from it).
#pragma once

#include "platform/mfc/String.h"
#include "templates/SelectViewBase.h"

#include <set>

class CCategory;
class CXmlProject;
class CXmlTplFamily;

class CSelectFamilyView : public CSelectViewBase
{
    DECLARE_DYNCREATE(CSelectFamilyView)
public:
    CSelectFamilyView() = default;
    // Starts loading the family's templates for the side; false while a load of this view runs
    // or for no family.
    bool LoadFamilies(CXmlTplFamily* pFamily, bool bBack);
    // The template project of the selected thumbnail, loaded, or null.
    CXmlProject* GetSelectedFamily() const;
    // Whether the thumbnail's project is still to be loaded from its file.
    bool IsLoadPending(const CPreviewTpl* pPreview) const;
    // The side the thumbnails show: true the back.
    bool IsBackShown() const { return m_bBack; }

protected:
    LoadState& state() override;
    bool LoadNext() override;
    int DoubleClickButton() const override;
    UINT ContextMenuId() const override;
    CString TipTextFor(CPreviewTpl* pPreview) override;
    void OnTemplateRead(CPreviewTpl* pPreview, const CThumbnailLoader::Record& record) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnEdit();
    afx_msg void OnDuplicate();
    afx_msg void OnDelete();
    afx_msg void OnMakeMaster();
    DECLARE_MESSAGE_MAP()

private:
    // Loads the project of a thumbnail whose load is pending.
    void ensureLoaded(CXmlProject* pProject) const;

    std::vector<CString> m_load; // the template paths, copied at the start
    mutable std::set<const CXmlProject*> m_unloaded;
    size_t m_nNext = 0;
    CCategory* m_pCategory = nullptr;
    bool m_bBack = false;
};
