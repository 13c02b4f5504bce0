// The folder list's property sheet ("Ordner-Liste"): the folder and format pages edit a copy;
// when the last page that reported a change applies, the differences to the folder list on the
// page become one undo step.
#pragma once

#include "platform/user/PropertySheet.h"
#include "specials/folderlist/FolderObjectPropertyPage.h"
#include "specials/folderlist/FolderTablePropertyPage.h"

#include <vector>

class CDrawFolderList;
class CTemplatesView;

class CDrawFolderListPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CDrawFolderListPropertySheet)
public:
    CDrawFolderListPropertySheet(CDrawFolderList* pCopy, CDrawFolderList* pTarget, CTemplatesView* pView,
                                 CWnd* pParentWnd = nullptr);
    ~CDrawFolderListPropertySheet() override = default;

    // The editing view's Properties on a folder list (and its tool after placing one).
    static INT_PTR Open(CDrawFolderList* pList, CTemplatesView* pView);

    CFolderObjectPropertyPage& GetFolderPage() { return m_folderPage; }
    CFolderTablePropertyPage& GetFormatPage() { return m_formatPage; }
    LRESULT OnPageApplied(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InvalidateTarget(bool bUpdate);

    CFolderObjectPropertyPage m_folderPage;
    CFolderTablePropertyPage m_formatPage;
    CDrawFolderList* m_pCopy = nullptr;
    CDrawFolderList* m_pTarget = nullptr;
    CTemplatesView* m_pView = nullptr;
    std::vector<WPARAM> m_pending;
    bool m_bChanged = false;
};
