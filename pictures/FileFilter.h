// Tests of one file path that decide whether a file is listed; the subclass gives the flag bits
// their meaning.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CFileFilter : public CObject
{
public:
    CFileFilter() = default;
    ~CFileFilter() override = default;

    virtual void SetFlags(DWORD /*dwClear*/, DWORD /*dwSet*/) {}
    virtual bool Matches(const CString& strPath) = 0;
    DWORD GetFlags() const { return m_dwFlags; }

protected:
    DWORD m_dwFlags = 0;
};
