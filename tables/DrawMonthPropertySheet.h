// The property sheet of the month calendar: its object and cells pages over a working copy, the
// differences recorded as the calendar sheets do.
#pragma once

#include "tables/calendar/CalendarPropertySheet.h"
#include "tables/calendar/MonthCellsPropertyPage.h"
#include "tables/calendar/MonthObjectPropertyPage.h"

class CDrawMonth;
class CTemplatesView;

class CDrawMonthPropertySheet : public CCalendarPropertySheet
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

protected:
    void CollectCommands(std::vector<CCommand*>& commands) override;

private:
    void Init(CDrawMonth* pCopy, CDrawMonth* pTarget, CTemplatesView* pView);

    CMonthObjectPropertyPage m_objectPage;
    CMonthCellsPropertyPage m_cellsPage;
    CDrawMonth* m_pTarget = nullptr;
    CDrawMonth* m_pCopy = nullptr;
};
