// How the swapping commands move the value that goes off its object into the scratch file and
// the value that comes back out of it.
#pragma once

#include "core/ScratchFileManager.h"
#include "platform/base/Win32Types.h"

// The value's data in a new scratch record; 0 when there is no value or it wrote nothing.
template <class T> DWORD WriteToNewScratch(T* pValue)
{
    if (!pValue) return 0;
    DWORD hRecord = 0, dwOffset = 0;
    if (!pValue->SaveToScratch(hRecord, dwOffset)) return 0;
    return hRecord;
}

inline void FreeScratch(DWORD& hRecord)
{
    if (hRecord && g_pScratchFileManager) g_pScratchFileManager->Free(hRecord);
    hRecord = 0;
}

// The value reads its data back from the held record, which is freed whether or not that worked:
// a record that cannot be read back is of no further use and must not outlive the command.
template <class T> void ReadBackAndFree(T* pValue, DWORD& hRecord)
{
    if (pValue && hRecord) {
        DWORD dwOffset = 0;
        pValue->LoadFromScratch(hRecord, dwOffset);
    }
    FreeScratch(hRecord);
}
