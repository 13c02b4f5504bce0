/*
 * Finds effect plug-in libraries, binds their exported functions by name and routes effect
 * requests to them. The manager is itself the list of plug-ins and deletes them at its end, while
 * each plug-in holds its library handle and a list of effect pointers that belong to the library.
 * ReadSettings has to run before LoadPlugins for a configured folder to count. Lookups walk the
 * list in load order, so the first plug-in offering a name wins.
 */
#include "core/EffectPluginManager.h"
#include "core/ProgramFolder.h"

#include "platform/base/Module.h"
#include "platform/base/PathResolver.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/FileFind.h"
#include "plugins/common/PictureInfo.h"
#include "plugins/common/PluginExports.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

// Set by the constructor and cleared by the destructor; with two managers alive, it points to the
// one created last.
CEffectPluginManager* g_pEffectPluginManager = nullptr;

IMPLEMENT_DYNAMIC(CEffectPlugin, CObject)
IMPLEMENT_DYNAMIC(CEffectPluginManager, CObList)

namespace {

// Gives null for a null module as well as for a missing export, so callers test one result. F must
// match the real signature of the export, as the cast cannot check it.
template <class F> F Bind(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<F>(GetProcAddress(module, name)) : nullptr;
}

// A folder below the program folder as the setting writes it: relative, one leading separator
// allowed ("\plugins"), no ".." step, no drive or network name.
bool StaysBelow(const CString& value)
{
    const std::string v = ToNativeSeparators(value.GetString());
    if (v.size() >= 2 && v[0] == '/' && v[1] == '/') return false;
    if (v.size() >= 2 && v[1] == ':') return false;
    size_t start = 0;
    // Each step is compared as a whole, so "..x" passes while "\plugins\..\x" is refused at its
    // second named step. The <= lets the loop also visit the empty step after a trailing
    // separator.
    while (start <= v.size()) {
        size_t end = v.find('/', start);
        if (end == std::string::npos) end = v.size();
        if (v.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// The comparison works on the text of the paths, so both must already be canonical. With outer
// "/p", "/p/plugins" becomes "plugins" and passes, while "/q" becomes "../q" and fails.
bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    const fs::path rel = inner.lexically_relative(outer);
    return !rel.empty() && *rel.begin() != "..";
}

} // namespace

// ---- CEffectPlugin ------------------------------------------------------------------------------

CEffectPlugin::CEffectPlugin(const CString& strPath) : m_strPath(strPath) {}

CEffectPlugin::~CEffectPlugin()
{
    // The pointers are dropped before the library that owns their objects is unloaded.
    m_Effects.RemoveAll();
    if (m_hModule) FreeLibrary(m_hModule);
}

// LoadLibraries must succeed before the effects are requested. When a later step fails, the handle
// stays set for the destructor to free and IsLoaded is true, but the effect list is empty.
BOOL CEffectPlugin::Load()
{
    m_hModule = LoadLibrary(m_strPath);
    if (!m_hModule) return FALSE;
    // This export is optional; without it the version stays 1.
    if (auto version = Bind<PFN_GetPluginVersion>(m_hModule, PLUGIN_EXPORT_GetPluginVersion)) m_nVersion = version();
    auto loadLibraries = Bind<PFN_LoadLibraries>(m_hModule, PLUGIN_EXPORT_LoadLibraries);
    if (!loadLibraries || !loadLibraries()) return FALSE;
    auto getEffects = Bind<PFN_GetEffectsAvailable>(m_hModule, PLUGIN_EXPORT_GetEffectsAvailable);
    if (!getEffects) return FALSE;
    getEffects(m_Effects);
    return TRUE;
}

BOOL CEffectPlugin::HasEffect(const CString& strName) const
{
    for (POSITION pos = m_Effects.GetHeadPosition(); pos;) {
        const CEffect* e = m_Effects.GetNext(pos);
        if (e && e->m_strName.CompareNoCase(strName) == 0) return TRUE;
    }
    return FALSE;
}

// ---- CEffectPluginManager -----------------------------------------------------------------------

CEffectPluginManager::CEffectPluginManager() : m_strProgramFolder(::GetProgramFolder())
{
    g_pEffectPluginManager = this;
}

CEffectPluginManager::~CEffectPluginManager()
{
    while (!IsEmpty()) delete static_cast<CEffectPlugin*>(RemoveHead());
    // Another manager may have taken over the pointer since, and it must not be cleared then.
    if (g_pEffectPluginManager == this) g_pEffectPluginManager = nullptr;
}

void CEffectPluginManager::SetProgramFolder(const CString& strFolder) { m_strProgramFolder = strFolder; }

BOOL CEffectPluginManager::ReadSettings()
{
    const CString value = ProfileGetString("Settings", "EffectPluginsFolder", "");
    if (!value.IsEmpty() && StaysBelow(value)) m_strFolder = value;
    return TRUE;
}

void CEffectPluginManager::LoadPlugins()
{
    if (m_strProgramFolder.IsEmpty()) return;
    std::error_code ec;
    // Resolving symbolic links on both sides makes the containment test below compare real
    // locations. A folder that does not exist sets ec and ends the loading.
    const fs::path programReal = fs::canonical(ResolvePath(m_strProgramFolder.GetString()), ec);
    if (ec) return;
    std::string folder = ToNativeSeparators(m_strFolder.GetString());
    if (folder.empty() || folder[0] != '/') folder.insert(0, "/");
    const std::string folderPath = ResolvePath(std::string(m_strProgramFolder.GetString()) + folder);
    const fs::path folderReal = fs::canonical(folderPath, ec);
    if (ec || !(folderReal == programReal || IsWithin(folderReal, programReal))) return;

    CFileFind finder;
    BOOL more = finder.FindFile((folderReal.string() + "/*.epl").c_str());
    while (more) {
        // FindNextFile makes the next match current and tells whether more follow, so it has to
        // come before the entry is examined, and the last entry is still processed.
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory()) continue;
        const CString path = finder.GetFilePath();
        const fs::path real = fs::canonical(path.GetString(), ec);
        // A link inside the folder that leads to a file elsewhere has a different real parent and
        // is skipped.
        if (ec || real.parent_path() != folderReal) continue;
        CEffectPlugin* plugin = new CEffectPlugin(path);
        // The result is not needed here: a plug-in that failed to load joins the list without
        // effects, so searches by name pass over it.
        plugin->Load();
        AddTail(plugin);
    }
}

CEffectPlugin* CEffectPluginManager::FindPluginForEffect(const CEffect& effect) const
{
    CString name = effect.m_strName;
    name.MakeLower();
    for (POSITION pos = GetHeadPosition(); pos;) {
        CEffectPlugin* plugin = GetPlugin(pos);
        if (plugin && plugin->HasEffect(name)) return plugin;
    }
    return nullptr;
}

CPictureInfo* CEffectPluginManager::ApplyEffect(const CPictureInfo* pPicture, const CEffect& effect) const
{
    const CEffectPlugin* plugin = FindPluginForEffect(effect);
    if (!plugin || !plugin->IsLoaded()) return nullptr;
    // The function is looked up on each call and not kept in the plug-in.
    auto apply = Bind<PFN_ApplyEffect>(plugin->m_hModule, PLUGIN_EXPORT_ApplyEffect);
    return apply ? apply(pPicture, effect) : nullptr;
}

CEffect* CEffectPluginManager::FindEffect(const CString& strName) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CEffectPlugin* plugin = GetPlugin(pos);
        if (!plugin) continue;
        for (POSITION e = plugin->m_Effects.GetHeadPosition(); e;) {
            const CEffect* effect = plugin->m_Effects.GetNext(e);
            // A clone is returned because the original belongs to the library and goes away with
            // it.
            if (effect && effect->m_strName.CompareNoCase(strName) == 0) return effect->Clone();
        }
    }
    return nullptr;
}
