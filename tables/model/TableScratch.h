// The scratch-record steps the table records share: reserving or checking the record, and
// writes and reads that advance a running offset.
#pragma once

#include "platform/base/Win32Types.h"

namespace TableScratch {

// With record 0 a file-store record of nSize bytes is allocated (bAllocated set); otherwise the
// record must hold nOffset + nSize bytes. False when neither holds.
bool Begin(DWORD& dwRecord, DWORD nSize, DWORD dwOffset, bool& bAllocated);
// Frees a record the failed save allocated itself and sets the number back to 0.
void Abandon(DWORD& dwRecord, bool bAllocated);
bool Write(DWORD dwRecord, const void* pData, DWORD nCount, DWORD& dwOffset);
bool Read(DWORD dwRecord, void* pData, DWORD nCount, DWORD& dwOffset);
// False for record 0 or a record that holds nothing.
bool IsReadable(DWORD dwRecord);
// Bytes of the record from the offset on; a length read from the record is checked against it.
DWORD Remaining(DWORD dwRecord, DWORD dwOffset);

// While a batch is open, the writes to its record collect in memory and go to the record in one
// write when it is committed; an inner batch on the same record joins the outer one.
class WriteBatch
{
public:
    // nExpected: the bytes the batch will collect, reserved at once.
    WriteBatch(DWORD dwRecord, DWORD dwOffset, DWORD nExpected = 0);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Writes what was collected; false when that write fails.
    bool Commit();

private:
    bool m_bOwner;
};

// While a batch is open, reads of its record are served from one read of the record's rest.
class ReadBatch
{
public:
    ReadBatch(DWORD dwRecord, DWORD dwOffset);
    ~ReadBatch();
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

private:
    bool m_bOwner;
};

// Fault injection for tests: after nWrites more successful writes every write fails; -1 (the
// default) never fails.
void FailWritesAfter(int nWrites);

} // namespace TableScratch
