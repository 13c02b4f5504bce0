// CEvent: an event object; auto-reset unless bManualReset.
#pragma once

#include "platform/mfc/Exception.h"
#include "platform/mfc/SyncObject.h"

class CEvent : public CSyncObject
{
public:
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr)
    {
        // bInitiallyOwn is the initial state here: TRUE creates the event already signaled.
        m_hObject = ::CreateEvent(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
        if (!m_hObject) AfxThrowInvalidArgException();
    }

    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    // A wait on an event leaves nothing to give back; the state changes through SetEvent and
    // ResetEvent.
    BOOL Unlock() override { return TRUE; }
};
