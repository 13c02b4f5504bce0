#include "core/ScratchFileManager.h"

#include "platform/mfc/Profile.h"

IMPLEMENT_DYNAMIC(CScratchFileManager, CObject)

CScratchFileManager* g_pScratchFileManager = nullptr;

CScratchFileManager::CScratchFileManager() { g_pScratchFileManager = this; }

CScratchFileManager::~CScratchFileManager()
{
    CloseStores();
    m_handles.clear();
    if (g_pScratchFileManager == this) g_pScratchFileManager = nullptr;
}

BOOL CScratchFileManager::Init()
{
    CloseStores();
    m_fileStores.push_back(std::make_unique<CScratchFileStore>());
    LoadFileNames();
    OpenStores();
    m_handles.assign(SCRATCH_HANDLE_COUNT, ScratchHandleEntry());
    SaveFileNames();
    return TRUE;
}

DWORD CScratchFileManager::Allocate(DWORD nSize, BOOL bMemory)
{
    DWORD handle = FindFreeHandle();
    if (!handle) return 0;
    CScratchStore* store = GetStore(bMemory);
    if (!store) return 0;
    ScratchKey key = store->Allocate(nSize);
    if (!key) return 0;
    m_handles[handle] = ScratchHandleEntry{key, store};
    return handle;
}

BOOL CScratchFileManager::Write(DWORD hRecord, const void* pBuffer, DWORD nCount, DWORD nOffset)
{
    if (!IsValidHandle(hRecord)) {
        m_nLastError = SCRATCH_ERROR_INVALID_HANDLE;
        return FALSE;
    }
    const ScratchHandleEntry& e = m_handles[hRecord];
    return e.pStore->Write(e.key, pBuffer, nCount, nOffset);
}

BOOL CScratchFileManager::Read(DWORD hRecord, void* pBuffer, DWORD nCount, DWORD nOffset)
{
    if (!IsValidHandle(hRecord)) {
        m_nLastError = SCRATCH_ERROR_INVALID_HANDLE;
        return FALSE;
    }
    const ScratchHandleEntry& e = m_handles[hRecord];
    return e.pStore->Read(e.key, pBuffer, nCount, nOffset);
}

DWORD CScratchFileManager::GetRecordSize(DWORD hRecord)
{
    if (!IsValidHandle(hRecord)) {
        m_nLastError = SCRATCH_ERROR_INVALID_HANDLE;
        return 0;
    }
    m_nLastError = SCRATCH_ERROR_NONE;
    const ScratchHandleEntry& e = m_handles[hRecord];
    return e.pStore->GetRecordSize(e.key);
}

void CScratchFileManager::Free(DWORD hRecord)
{
    if (!IsValidHandle(hRecord)) {
        m_nLastError = SCRATCH_ERROR_INVALID_HANDLE;
        return;
    }
    ScratchHandleEntry& e = m_handles[hRecord];
    e.pStore->Free(e.key);
    e = ScratchHandleEntry();
}

CScratchFileStore* CScratchFileManager::GetFileStore(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_fileStores.size() ? m_fileStores[(size_t)nIndex].get() : nullptr;
}

BOOL CScratchFileManager::IsValidHandle(DWORD hRecord) const
{
    return hRecord < m_handles.size() && m_handles[hRecord].key != 0;
}

DWORD CScratchFileManager::FindFreeHandle()
{
    for (DWORD h = 1; h < m_handles.size(); ++h) {
        if (!m_handles[h].pStore) {
            m_nLastError = SCRATCH_ERROR_NONE;
            return h;
        }
    }
    m_nLastError = SCRATCH_ERROR_NO_FREE_HANDLE;
    return 0;
}

CScratchStore* CScratchFileManager::GetStore(BOOL bMemory) const
{
    if (bMemory) return m_memoryStores.empty() ? nullptr : m_memoryStores.front().get();
    return m_fileStores.empty() ? nullptr : m_fileStores.front().get();
}

void CScratchFileManager::LoadFileNames()
{
    for (size_t n = 0; n < m_fileStores.size(); ++n) {
        CString entry;
        entry.Format("File%d", (int)n);
        m_fileStores[n]->SetPath(ProfileGetString(m_strSection, entry, ""));
    }
}

void CScratchFileManager::OpenStores()
{
    CloseStoreFiles();
    for (auto& s : m_memoryStores) s->Create();
    for (auto& s : m_fileStores) s->Create();
}

void CScratchFileManager::CloseStoreFiles()
{
    for (auto& s : m_memoryStores) s->CloseFile();
    for (auto& s : m_fileStores) s->CloseFile();
}

void CScratchFileManager::SaveFileNames()
{
    for (size_t n = 0; n < m_fileStores.size(); ++n) {
        CString entry;
        entry.Format("File%d", (int)n);
        ProfileWriteString(m_strSection, entry, m_fileStores[n]->GetPath());
    }
}

void CScratchFileManager::CloseStores()
{
    for (auto& s : m_memoryStores) s->Close();
    for (auto& s : m_fileStores) s->Close();
    m_memoryStores.clear();
    m_fileStores.clear();
}
