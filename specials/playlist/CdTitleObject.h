// The CD title record of a playlist: its number of tracks and its total length in seconds. It moves its data into a scratch record while an undo step
// keeps it off its object.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

class CCdTitleObject : public CObject
{
    DECLARE_DYNAMIC(CCdTitleObject)
public:
    CCdTitleObject() = default;
    ~CCdTitleObject() override = default;

    int GetTrackCount() const { return m_nTrackCount; }
    void SetTrackCount(int n) { m_nTrackCount = n; }
    int GetLength() const { return m_nLength; }
    void SetLength(int n) { m_nLength = n; }

    // Writes the record to a new scratch record; false (with the scratch manager's error code)
    // when none could be made.
    virtual bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    // Reads the record back from a scratch record; false when it cannot be read.
    virtual bool ReadFromScratch(DWORD hRecord);

private:
    int m_nTrackCount = 0;
    int m_nLength = 0;
};
