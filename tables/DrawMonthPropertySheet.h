// The property sheet of the month calendar: its two pages edit a working copy, and when the last
// page that reported a change applies, the differences to the month on the page become one undo
// step of commands.
#pragma once

#include "platform/user/PropertySheet.h"
#include "tables/calendar/MonthCellsPropertyPage.h"
#include "tables/calendar/MonthObjectPropertyPage.h"

#include <vector>

class CDrawMonth;
class CTemplatesView;

class CDrawMonthPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CDrawMonthPropertySheet)
public:
    CDrawMonthPropertySheet(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView, UINT nIDCaption,
                            CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CDrawMonthPropertySheet(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView, LPCTSTR pszCaption,
                            CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CDrawMonthPropertySheet() override = default;

    // The editing view's Properties command on a month: edits a clone in the sheet (caption
    // "Month Properties", no Help button), redraws the month and deletes the clone. The sheet's
    // result, or IDCANCEL when the month cannot be cloned.
    static INT_PTR Open(CDrawMonth* pMonth, CTemplatesView* pView, CWnd* pParentWnd = nullptr);

    CMonthObjectPropertyPage& GetObjectPage() { return m_objectPage; }
    CMonthCellsPropertyPage& GetCellsPage() { return m_cellsPage; }
    // Compares the copy with the target and records the differences (the page's apply message).
    LRESULT OnPageApplied(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Init(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView);
    void InvalidateTarget(bool bRepaint);

    CMonthObjectPropertyPage m_objectPage;
    CMonthCellsPropertyPage m_cellsPage;
    std::vector<int> m_pending;
    CTemplatesView* m_pView = nullptr;
    CDrawMonth* m_pTarget = nullptr;
    CDrawMonth* m_pCopy = nullptr;
    bool m_bModified = false;
};
