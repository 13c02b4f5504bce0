// What the month and week property sheets share: two pages edit a working copy, and when the
// last page that reported a change applies, the differences to the calendar on the page become
// one undo step of commands, the first and the last of them rebuilding the calendar.
#pragma once

#include "platform/user/PropertySheet.h"

#include <memory>
#include <vector>

class CCommand;
class CDrawObj;
class CDrawTable;
class CPropertyPage;
class CTemplatesView;

class CCalendarPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CCalendarPropertySheet)
public:
    CCalendarPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
        : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
    {}
    CCalendarPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
        : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
    {}

    // Compares the copy with the target and records the differences (the page's apply message).
    LRESULT OnPageApplied(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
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
    static void Redraw(CTemplatesView* pView, CDrawObj* pObj);

private:
    void InvalidateTarget(bool bRepaint);

    std::vector<int> m_pending;
    CTemplatesView* m_pView = nullptr;
    CDrawTable* m_pTarget = nullptr;
    bool m_bHasCopy = false;
    bool m_bModified = false;
};
