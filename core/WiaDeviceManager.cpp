/*
 * Obtains the WIA device manager on request, keeps its reference until destruction, and publishes
 * the latest holder through a global pointer that IsWiaAvailable asks.
 */
#include "core/WiaDeviceManager.h"

CWiaDeviceManager* g_pWiaDeviceManager = nullptr;

CWiaDeviceManager::CWiaDeviceManager() { g_pWiaDeviceManager = this; }

CWiaDeviceManager::~CWiaDeviceManager()
{
    if (m_pDevMgr) {
        m_pDevMgr->Release();
        m_pDevMgr = nullptr;
    }
    // A holder made later may have taken the pointer over; then it stays.
    if (g_pWiaDeviceManager == this) g_pWiaDeviceManager = nullptr;
}

BOOL CWiaDeviceManager::Initialize()
{
    if (m_pDevMgr) return TRUE;
    void* p = nullptr;
    const HRESULT hr = WiaCreateInstance(CLSID_WiaDevMgr, nullptr, CLSCTX_LOCAL_SERVER, IID_IWiaDevMgr, &p);
    if (FAILED(hr)) return FALSE;
    m_pDevMgr = static_cast<IWiaDevMgr*>(p);
    return m_pDevMgr != nullptr;
}

BOOL IsWiaAvailable() { return g_pWiaDeviceManager ? g_pWiaDeviceManager->IsAvailable() : FALSE; }
