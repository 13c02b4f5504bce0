// Mode 3 of the start wizard: the templates of one family, each loaded as a project that its
// thumbnail owns.
#pragma once

#include "platform/mfc/String.h"
#include "templates/SelectViewBase.h"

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
    // The template project of the selected thumbnail, or null.
    CXmlProject* GetSelectedFamily() const;

protected:
    LoadState& state() override;
    bool LoadNext() override;
    int DoubleClickButton() const override;
    UINT ContextMenuId() const override;
    CString TipTextFor(CPreviewTpl* pPreview) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnEdit();
    afx_msg void OnDuplicate();
    afx_msg void OnDelete();
    afx_msg void OnMakeMaster();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CString> m_load; // the template paths, copied at the start
    size_t m_nNext = 0;
    CCategory* m_pCategory = nullptr;
    bool m_bBack = false;
};
