// The playlist's property sheet ("Titel-Liste"): the titles and format pages edit a working copy;
// when the last page that reported a change applies, the differences to the playlist on the page
// become one undo step.
#pragma once

#include "specials/playlist/PlayListObjectPropertyPage.h"
#include "specials/playlist/PlayListTablePropertyPage.h"
#include "tables/TablePropertySheet.h"

class CDrawPlayList;

class CDrawPlayListPropertySheet : public CTablePropertySheet
{
    DECLARE_DYNAMIC(CDrawPlayListPropertySheet)
public:
    CDrawPlayListPropertySheet(CDrawPlayList* pCopy, CDrawPlayList* pTarget, CTemplatesView* pView,
                               CWnd* pParentWnd = nullptr);
    ~CDrawPlayListPropertySheet() override = default;

    // The editing view's Properties on a playlist: a clone edited in the sheet (no Help
    // button); the playlist's area redrawn after Cancel. The sheet's result, IDCANCEL when the
    // playlist cannot be cloned.
    static INT_PTR Open(CDrawPlayList* pPlayList, CTemplatesView* pView);

    CPlayListObjectPropertyPage& GetTitlesPage() { return m_titlesPage; }
    CPlayListTablePropertyPage& GetFormatPage() { return m_formatPage; }

protected:
    void RecordChanges() override;

private:
    CPlayListObjectPropertyPage m_titlesPage;
    CPlayListTablePropertyPage m_formatPage;
    CDrawPlayList* m_pTarget = nullptr;
    CDrawPlayList* m_pCopy = nullptr;
};
