// The property sheet of the week calendar: its two pages edit a working copy, and when the last
// page that reported a change applies, the differences to the week on the page become one undo
// step of commands.
#pragma once

#include "platform/user/PropertySheet.h"
#include "tables/calendar/WeekCellsPropertyPage.h"
#include "tables/calendar/WeekObjectPropertyPage.h"

#include <vector>

class CDrawWeek;
class CTemplatesView;

class CDrawWeekPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CDrawWeekPropertySheet)
public:
    CDrawWeekPropertySheet(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView, UINT nIDCaption,
                           CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CDrawWeekPropertySheet(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView, LPCTSTR pszCaption,
                           CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CDrawWeekPropertySheet() override = default;

    // The editing view's Properties command on a week: edits a clone in the sheet (caption
    // "Week Properties", no Help button), redraws the week and deletes the clone. The sheet's
    // result, or IDCANCEL when the week cannot be cloned.
    static INT_PTR Open(CDrawWeek* pWeek, CTemplatesView* pView, CWnd* pParentWnd = nullptr);

    CWeekObjectPropertyPage& GetObjectPage() { return m_objectPage; }
    CWeekCellsPropertyPage& GetCellsPage() { return m_cellsPage; }
    // Compares the copy with the target and records the differences (the page's apply message).
    LRESULT OnPageApplied(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Init(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView);
    void InvalidateTarget(bool bRepaint);

    CWeekObjectPropertyPage m_objectPage;
    CWeekCellsPropertyPage m_cellsPage;
    std::vector<int> m_pending;
    CTemplatesView* m_pView = nullptr;
    CDrawWeek* m_pTarget = nullptr;
    CDrawWeek* m_pCopy = nullptr;
    bool m_bModified = false;
};
