// The root folder record of a folder list: its number of entries and of levels below it. It moves its data into a scratch record while an undo step
// keeps it off its object.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

class CFolderObject : public CObject
{
    DECLARE_DYNAMIC(CFolderObject)
public:
    CFolderObject() = default;
    ~CFolderObject() override = default;

    int GetEntryCount() const { return m_nEntryCount; }
    void SetEntryCount(int n) { m_nEntryCount = n; }
    int GetDepth() const { return m_nDepth; }
    void SetDepth(int n) { m_nDepth = n; }

    // Writes the record to a new scratch record; false (with the scratch manager's error code)
    // when none could be made.
    virtual bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    // Reads the record back from a scratch record; false when it cannot be read.
    virtual bool ReadFromScratch(DWORD hRecord);

private:
    int m_nEntryCount = 0;
    int m_nDepth = 0;
};
