// CSingleLock: holds one synchronisation object for a scope; unlocks it when destroyed.
#pragma once

#include "platform/mfc/SyncObject.h"

// Tracks whether this object itself holds the lock, so that the destructor releases just what Lock
// acquired.
class CSingleLock
{
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE) : m_pObject(pObject)
    {
        if (bInitialLock) Lock();
    }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock() { Unlock(); }

    BOOL Lock(DWORD dwTimeOut = INFINITE)
    {
        // A second Lock returns TRUE without locking again, so one Unlock is enough. Without an
        // object the answer is FALSE.
        if (!m_pObject || m_bAcquired) return m_bAcquired;
        m_bAcquired = m_pObject->Lock(dwTimeOut);
        return m_bAcquired;
    }
    BOOL Unlock()
    {
        // A failed release leaves the lock marked as held.
        if (m_pObject && m_bAcquired) m_bAcquired = !m_pObject->Unlock();
        return !m_bAcquired;
    }
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};
