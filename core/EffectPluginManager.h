// The host of the effect plug-ins: finds them at start-up in the program's effect plug-in folder,
// binds them, lists the effects they offer and applies an effect through the plug-in that offers
// an effect of that name (names compared without regard to case).
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "plugins/common/Effect.h"

class CPictureInfo;

// One loaded effect plug-in library.
class CEffectPlugin : public CObject
{
    DECLARE_DYNAMIC(CEffectPlugin)
public:
    explicit CEffectPlugin(const CString& strPath);
    // Frees the library; the effects are the library's and are not deleted here.
    ~CEffectPlugin() override;
    CEffectPlugin(const CEffectPlugin&) = delete;
    CEffectPlugin& operator=(const CEffectPlugin&) = delete;

    // Loads the library and takes its effects; false when it cannot be loaded, lacks
    // LoadLibraries or GetEffectsAvailable, or LoadLibraries answers false.
    BOOL Load();
    BOOL HasEffect(const CString& strName) const;
    BOOL IsLoaded() const { return m_hModule != nullptr; }

    CTypedPtrList<CObList, CEffect*> m_Effects; // the plug-in's own objects
    HMODULE m_hModule = nullptr;
    CString m_strPath;
    int m_nVersion = 1;
};

class CEffectPluginManager : public CObList
{
    DECLARE_DYNAMIC(CEffectPluginManager)
public:
    // Stores its address in the process-wide pointer.
    CEffectPluginManager();
    ~CEffectPluginManager() override;
    CEffectPluginManager(const CEffectPluginManager&) = delete;
    CEffectPluginManager& operator=(const CEffectPluginManager&) = delete;

    // "EffectPluginsFolder" of section "Settings"; empty leaves "\plugins". A value that does not
    // stay below the program folder (a ".." step, a drive or network name) is refused and leaves
    // the folder as it was. Returns true.
    BOOL ReadSettings();
    BOOL LoadSettings() { return ReadSettings(); }
    // Loads every "*.epl" of the plug-in folder below the program folder. A folder or a file that
    // turns out to lie elsewhere once symbolic links are followed is not loaded.
    void LoadPlugins();

    // A new picture with the effect applied, or null (no plug-in offers the name, its library is
    // not loaded, it lacks ApplyEffect, or the effect failed). The caller owns the result.
    CPictureInfo* ApplyEffect(const CPictureInfo* pPicture, const CEffect& effect) const;
    CEffectPlugin* FindPluginForEffect(const CEffect& effect) const;
    // A copy of the first offered effect of that name, or null; the caller owns it.
    CEffect* FindEffect(const CString& strName) const;

    CEffectPlugin* GetPlugin(POSITION& pos) const { return static_cast<CEffectPlugin*>(GetNext(pos)); }
    const CString& GetFolder() const { return m_strFolder; }
    // The folder of the program file unless set (start-up and tests set it).
    const CString& GetProgramFolder() const { return m_strProgramFolder; }
    void SetProgramFolder(const CString& strFolder);

private:
    CString m_strFolder = "\\plugins";
    CString m_strProgramFolder;
};

// The manager of the run, null before it is created.
extern CEffectPluginManager* g_pEffectPluginManager;
