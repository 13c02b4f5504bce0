// The folder list's property sheet ("Ordner-Liste"): the folder and format pages edit a copy;
// when the last page that reported a change applies, the differences to the folder list on the
// page become one undo step.
#pragma once

#include "specials/folderlist/FolderObjectPropertyPage.h"
#include "specials/folderlist/FolderTablePropertyPage.h"
#include "tables/TablePropertySheet.h"

class CDrawFolderList;

class CDrawFolderListPropertySheet : public CTablePropertySheet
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

protected:
    void RecordChanges() override;

private:
    CFolderObjectPropertyPage m_folderPage;
    CFolderTablePropertyPage m_formatPage;
    CDrawFolderList* m_pCopy = nullptr;
    CDrawFolderList* m_pTarget = nullptr;
};
