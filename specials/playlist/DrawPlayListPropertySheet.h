// The playlist's property sheet ("Titel-Liste"): the titles and format pages edit a working copy;
// when the last page that reported a change applies, the differences to the playlist on the page
// become one undo step.
#pragma once

#include "platform/user/PropertySheet.h"
#include "specials/playlist/PlayListObjectPropertyPage.h"
#include "specials/playlist/PlayListTablePropertyPage.h"

#include <vector>

class CDrawPlayList;
class CTemplatesView;

class CDrawPlayListPropertySheet : public CPropertySheet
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
    LRESULT OnPageApplied(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InvalidateTarget(bool bUpdate);

    CPlayListObjectPropertyPage m_titlesPage;
    CPlayListTablePropertyPage m_formatPage;
    CTemplatesView* m_pView = nullptr;
    CDrawPlayList* m_pTarget = nullptr;
    CDrawPlayList* m_pCopy = nullptr;
    bool m_bModified = false;
    std::vector<WPARAM> m_pending;
};
