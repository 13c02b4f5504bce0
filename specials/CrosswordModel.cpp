/*
 * Saves the grid size to a scratch record as two ints, width before height, and reads it back in
 * the same order.
 */
#include "specials/CrosswordModel.h"

#include "core/ScratchFileManager.h"

IMPLEMENT_DYNAMIC(CCrosswordModel, CObject)

bool CCrosswordModel::WriteToScratch(DWORD* phRecord, DWORD* pError)
{
    if (phRecord) *phRecord = 0;
    if (!g_pScratchFileManager || !phRecord) return false;
    const int values[2] = {m_nWidth, m_nHeight};
    const DWORD h = g_pScratchFileManager->Allocate(sizeof(values));
    if (!h || !g_pScratchFileManager->Write(h, values, sizeof(values), 0)) {
        if (pError) *pError = g_pScratchFileManager->GetLastError();
        // A record that could not be written is freed, after its error code has been fetched.
        if (h) g_pScratchFileManager->Free(h);
        return false;
    }
    *phRecord = h;
    return true;
}

bool CCrosswordModel::ReadFromScratch(DWORD hRecord)
{
    // Reading into locals keeps the old size when the read fails.
    int values[2] = {0, 0};
    if (!g_pScratchFileManager || !hRecord || !g_pScratchFileManager->Read(hRecord, values, sizeof(values), 0))
        return false;
    m_nWidth = values[0];
    m_nHeight = values[1];
    return true;
}
