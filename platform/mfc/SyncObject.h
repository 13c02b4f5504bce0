// CSyncObject: base of the class library's synchronisation objects.
#pragma once

#include "platform/base/Sync.h"
#include "platform/mfc/Object.h"

// Owns one handle that starts null; Lock waits on it and the destructor closes it when set.
// Copying is deleted because a second owner would close the same handle again.
class CSyncObject : public CObject
{
public:
    CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    ~CSyncObject() override
    {
        if (m_hObject) ::CloseHandle(m_hObject);
    }

    operator HANDLE() const { return m_hObject; }
    virtual BOOL Lock(DWORD dwTimeout = INFINITE)
    {
        return ::WaitForSingleObject(m_hObject, dwTimeout) == WAIT_OBJECT_0;
    }
    virtual BOOL Unlock() = 0;

    HANDLE m_hObject = nullptr;
};
