// The crossword's grid: its width and height in squares. It moves its data into a scratch record while an undo step
// keeps it off its object.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

class CCrosswordModel : public CObject
{
    DECLARE_DYNAMIC(CCrosswordModel)
public:
    CCrosswordModel() = default;
    ~CCrosswordModel() override = default;

    int GetWidth() const { return m_nWidth; }
    void SetWidth(int n) { m_nWidth = n; }
    int GetHeight() const { return m_nHeight; }
    void SetHeight(int n) { m_nHeight = n; }

    // Writes the record to a new scratch record; false (with the scratch manager's error code)
    // when none could be made.
    virtual bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    // Reads the record back from a scratch record; false when it cannot be read.
    virtual bool ReadFromScratch(DWORD hRecord);

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
};
