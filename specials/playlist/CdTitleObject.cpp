#include "specials/playlist/CdTitleObject.h"

#include "core/ScratchFileManager.h"

IMPLEMENT_DYNAMIC(CCdTitleObject, CObject)

bool CCdTitleObject::WriteToScratch(DWORD* phRecord, DWORD* pError)
{
    if (phRecord) *phRecord = 0;
    if (!g_pScratchFileManager || !phRecord) return false;
    const int values[2] = {m_nTrackCount, m_nLength};
    const DWORD h = g_pScratchFileManager->Allocate(sizeof(values));
    if (!h || !g_pScratchFileManager->Write(h, values, sizeof(values), 0)) {
        if (pError) *pError = g_pScratchFileManager->GetLastError();
        if (h) g_pScratchFileManager->Free(h);
        return false;
    }
    *phRecord = h;
    return true;
}

bool CCdTitleObject::ReadFromScratch(DWORD hRecord)
{
    int values[2] = {0, 0};
    if (!g_pScratchFileManager || !hRecord || !g_pScratchFileManager->Read(hRecord, values, sizeof(values), 0))
        return false;
    m_nTrackCount = values[0];
    m_nLength = values[1];
    return true;
}
