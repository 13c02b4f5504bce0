// CDateTimeCtrl: Date and time pickers.
#pragma once

#include "platform/user/Controls.h"
#include "platform/user/Wnd.h"

// Wraps a date and time picker: each inline call sends one DTM_ message to the control, so no date
// is kept here and the window must exist first.
class CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
    // A null pointer sends GDT_NONE, which clears the date; a control without DTS_SHOWNONE refuses
    // it.
    BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr)
    {
        return (BOOL)SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, (LPARAM)pTimeNew);
    }
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)SendMessage(DTM_SETFORMAT, 0, (LPARAM)pstrFormat); }
    BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
    {
        // A bound left null stays zeroed, and its missing flag tells the control not to read it.
        SYSTEMTIME r[2]{};
        WPARAM f = 0;
        if (pMinRange) {
            r[0] = *pMinRange;
            f |= GDTR_MIN;
        }
        if (pMaxRange) {
            r[1] = *pMaxRange;
            f |= GDTR_MAX;
        }
        return (BOOL)SendMessage(DTM_SETRANGE, f, (LPARAM)r);
    }
};
