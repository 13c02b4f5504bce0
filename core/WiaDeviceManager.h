// Holds the WIA device manager for the whole run and answers whether WIA can be used.
#pragma once

#include "platform/acquire/Wia.h"
#include "platform/mfc/Object.h"

class CWiaDeviceManager : public CObject
{
public:
    CWiaDeviceManager();
    ~CWiaDeviceManager() override;
    CWiaDeviceManager(const CWiaDeviceManager&) = delete;
    CWiaDeviceManager& operator=(const CWiaDeviceManager&) = delete;

    // True when the device manager exists afterwards; a second call creates no second one.
    BOOL Initialize();
    BOOL Init() { return Initialize(); }
    BOOL IsAvailable() const { return m_pDevMgr != nullptr; }
    // Not add-referenced: the holder keeps it.
    IWiaDevMgr* GetDeviceManager() const { return m_pDevMgr; }
    IWiaDevMgr* GetDevMgr() const { return m_pDevMgr; }

protected:
    IWiaDevMgr* m_pDevMgr = nullptr;
};

extern CWiaDeviceManager* g_pWiaDeviceManager;

BOOL IsWiaAvailable();
