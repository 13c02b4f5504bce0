// The sheets of the table-like objects (calendars, playlists, folder lists): their pages edit a
// working copy and report each change and each apply by their number; once the last page that
// reported a change has applied, the sheet records the copy's differences to the object on the
// page.
#pragma once

#include "platform/user/PropertySheet.h"

#include <vector>

class CDrawObj;
class CTemplatesView;

class CTablePropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CTablePropertySheet)
public:
    LRESULT OnPageApplied(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);

    // Repaints the object in the view when the view still has its window.
    static void Redraw(CTemplatesView* pView, CDrawObj* pObj);

protected:
    CTablePropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage);
    CTablePropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The copy's differences to the object, recorded as one undo step.
    virtual void RecordChanges() = 0;
    // The object on the page repainted; with bUpdate at once.
    void InvalidateTarget(bool bUpdate);

    CTemplatesView* m_pView = nullptr;
    CDrawObj* m_pTargetObject = nullptr;

private:
    std::vector<WPARAM> m_pending;
    bool m_bModified = false;
};
