#include "core/TwainAcquire.h"

#include "platform/acquire/TwainModule.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Module.h"
#include "platform/mfc/WinApp.h"

#include <cstring>

CTwainAcquire* g_pTwainAcquire = nullptr;
CStringList g_TwainSourceList(10);

namespace {
const char kSection[] = "Settings";
const char kEntry[] = "TwainSource";
} // namespace

int TwainSourceCallback(const char* pszName, void* pList)
{
    if (!pList) return 0;
    static_cast<CStringList*>(pList)->AddTail(pszName ? pszName : "");
    return 1;
}

CTwainAcquire::CTwainAcquire() { g_pTwainAcquire = this; }

CTwainAcquire::~CTwainAcquire()
{
    CloseTwain();
    if (m_hModule) FreeLibrary(m_hModule);
    if (g_pTwainAcquire == this) g_pTwainAcquire = nullptr;
}

BOOL CTwainAcquire::ReadSettings()
{
    CWinApp* app = AfxGetApp();
    m_strSourceName = app ? app->GetProfileString(kSection, kEntry, "") : ProfileGetString(kSection, kEntry, "");
    return TRUE;
}

BOOL CTwainAcquire::SaveSettings()
{
    CWinApp* app = AfxGetApp();
    if (app)
        app->WriteProfileString(kSection, kEntry, m_strSourceName);
    else
        ProfileWriteString(kSection, kEntry, m_strSourceName);
    return TRUE;
}

BOOL CTwainAcquire::AttachMainWindow(HWND hMainWnd)
{
    if (!AfxGetApp() || !hMainWnd) return FALSE;
    SetOwnerWindow(hMainWnd);
    return TRUE;
}

BOOL CTwainAcquire::IsSessionReady() { return TwainIsAvailable(m_hOwnerWnd) != 0; }

BOOL CTwainAcquire::EnumerateSources()
{
    if (!g_TwainSourceList.IsEmpty()) return TRUE;
    const int result = TwainEnumSources(m_hOwnerWnd, TwainSourceCallback, &g_TwainSourceList);
    if (m_strSourceName.IsEmpty() && g_TwainSourceList.GetCount() == 1) m_strSourceName = g_TwainSourceList.GetHead();
    return result == TWAIN_SUCCESS;
}

BOOL CTwainAcquire::SelectStoredSource()
{
    if (g_TwainSourceList.IsEmpty()) return TRUE;
    BYTE record[kTwainPropertiesSize];
    std::memset(record, 0, sizeof record);
    const DWORD size = kTwainPropertiesSize;
    std::memcpy(record, &size, sizeof size);
    TwainGetProperties(record);
    // a name longer than the field is cut to it, at a character boundary
    TwainCopyTextField(record + kTwainSourceNameOffset, kTwainSourceNameLength, m_strSourceName);
    TwainCopyTextField(record + kTwainAppNameOffset, kTwainAppNameLength, "Papyrel CD-Label");
    TwainSetProperties(m_hOwnerWnd, record, TWAIN_PROPERTIES_SOURCE);
    return TwainGetProperties(record) == TWAIN_SUCCESS;
}

CPictureInfo* CTwainAcquire::Acquire(UINT nFlags)
{
    HGLOBAL dib = nullptr;
    if (TwainAcquireDib(m_hOwnerWnd, &dib, nFlags) != TWAIN_SUCCESS) {
        if (dib) GlobalFree(dib);
        return nullptr;
    }
    CPictureInfo* picture = new CPictureInfo;
    BOOL copied = picture->CopyOutside(GlobalLock(dib), GlobalSize(dib));
    GlobalUnlock(dib);
    GlobalFree(dib);
    if (!copied) {
        delete picture;
        return nullptr;
    }
    return picture;
}

void CTwainAcquire::CloseTwain() { TwainClose(m_hOwnerWnd); }
