// The cells of a table: their count in rows and columns. It moves its data into a scratch record while an undo step
// keeps it off its object.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

class CTableModel : public CObject
{
    DECLARE_DYNAMIC(CTableModel)
public:
    CTableModel() = default;
    ~CTableModel() override = default;

    int GetRows() const { return m_nRows; }
    void SetRows(int n) { m_nRows = n; }
    int GetColumns() const { return m_nColumns; }
    void SetColumns(int n) { m_nColumns = n; }

    // Writes the record to a new scratch record; false (with the scratch manager's error code)
    // when none could be made.
    virtual bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    // Reads the record back from a scratch record; false when it cannot be read.
    virtual bool ReadFromScratch(DWORD hRecord);

private:
    int m_nRows = 0;
    int m_nColumns = 0;
};
