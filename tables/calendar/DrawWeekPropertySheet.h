// The property sheet of the week calendar: its object and cells pages over a working copy, the
// differences recorded as the calendar sheets do.
#pragma once

#include "tables/calendar/CalendarPropertySheet.h"
#include "tables/calendar/WeekCellsPropertyPage.h"
#include "tables/calendar/WeekObjectPropertyPage.h"

class CDrawWeek;
class CTemplatesView;

class CDrawWeekPropertySheet : public CCalendarPropertySheet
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

protected:
    void CollectCommands(std::vector<CCommand*>& commands) override;

private:
    void Init(CDrawWeek* pCopy, CDrawWeek* pTarget, CTemplatesView* pView);

    CWeekObjectPropertyPage m_objectPage;
    CWeekCellsPropertyPage m_cellsPage;
    CDrawWeek* m_pTarget = nullptr;
    CDrawWeek* m_pCopy = nullptr;
};
