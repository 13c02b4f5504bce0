// What the month and week property sheets share: two pages edit a working copy, and when the
// last page that reported a change applies, the differences to the calendar on the page become
// one undo step of commands, the first and the last of them rebuilding the calendar.
#pragma once

#include "tables/TablePropertySheet.h"

#include <memory>
#include <vector>

class CCommand;
class CDrawTable;
class CPropertyPage;

class CCalendarPropertySheet : public CTablePropertySheet
{
    DECLARE_DYNAMIC(CCalendarPropertySheet)
public:
    CCalendarPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
        : CTablePropertySheet(nIDCaption, pParentWnd, iSelectPage)
    {}
    CCalendarPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
        : CTablePropertySheet(pszCaption, pParentWnd, iSelectPage)
    {}

protected:
    // Compares the copy with the target and records the differences.
    void RecordChanges() override;
    // The two pages without Help buttons, in order.
    void AddPages(CDrawTable* pTarget, CTemplatesView* pView, CPropertyPage& objectPage, CPropertyPage& cellsPage);
    // The commands that give the target the copy's settings.
    virtual void CollectCommands(std::vector<CCommand*>& commands) = 0;
    bool HasCopy() const { return m_bHasCopy; }
    void SetHasCopy(bool b) { m_bHasCopy = b; }

    // The editing view's Properties command: a clone edited in the sheet (no Help button), the
    // calendar redrawn, the clone deleted. The sheet's result, IDCANCEL without a clone.
    template <class Sheet, class Calendar>
    static INT_PTR Run(Calendar* pCalendar, CTemplatesView* pView, UINT nCaption, CWnd* pParentWnd)
    {
        if (!pCalendar) return IDCANCEL;
        std::unique_ptr<CDrawObj> clone(pCalendar->Clone());
        auto* copy = dynamic_cast<Calendar*>(clone.get());
        if (!copy) return IDCANCEL;
        Sheet sheet(copy, pCalendar, pView, nCaption, pParentWnd, 0);
        sheet.m_psh.dwFlags &= ~PSH_HASHELP;
        const INT_PTR result = sheet.DoModal();
        Redraw(pView, pCalendar);
        return result;
    }

private:
    CDrawTable* m_pTarget = nullptr;
    bool m_bHasCopy = false;
};
