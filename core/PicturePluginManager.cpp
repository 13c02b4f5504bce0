/*
 * Finds picture plug-ins in a folder, loads them as modules and passes picture calls on to the
 * first one that lists the wanted extension. LoadPluginsFrom fills the manager, which is itself
 * the list and owns the plug-ins in it; loading a plug-in asks its module for the extensions it
 * opens and saves. Later calls look up a plug-in by extension, then the export by name, and call
 * it. The loading calls return null when no plug-in takes the extension. A global pointer gives
 * other code access to the manager.
 */
#include "core/PicturePluginManager.h"
#include "core/ProgramFolder.h"

#include "platform/mfc/FileFind.h"
#include "plugins/common/PictureInfo.h"

#include <filesystem>
#include <memory>
#include <system_error>

IMPLEMENT_DYNAMIC(CPicturePlugin, CObject)
IMPLEMENT_DYNAMIC(CPicturePluginManager, CObList)

CPicturePluginManager* g_pPicturePluginManager = nullptr;

namespace {

// The comparison is exact. The callers pass a lower-case extension, so a plug-in has to list its
// own in lower case to be found.
bool ListContains(const CStringList& list, const CString& str)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (list.GetNext(pos) == str) return true;
    return false;
}

// Whether the file's real path lies inside the real plug-in folder.
bool InsideFolder(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    // canonical follows symbolic links, so a link in the folder that leads to a file elsewhere is
    // refused. Errors come back in ec instead of being thrown, and a path that cannot be resolved
    // counts as outside.
    std::error_code ec;
    auto realFolder = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    auto realFile = std::filesystem::canonical(file, ec);
    if (ec || !std::filesystem::is_regular_file(realFile, ec)) return false;
    // Only files directly in the folder pass; one in a subfolder has another parent.
    return realFile.parent_path() == realFolder;
}

} // namespace

CPicturePlugin::CPicturePlugin(const CString& strPath) : m_strPath(strPath) {}

CPicturePlugin::~CPicturePlugin()
{
    // Function pointers got from GetFunction are invalid once the plug-in is deleted.
    if (m_hModule) FreeLibrary(m_hModule);
}

// Also null without a module, so callers need to test only the returned pointer.
FARPROC CPicturePlugin::GetFunction(const char* pszExportName) const
{
    return m_hModule ? GetProcAddress(m_hModule, pszExportName) : nullptr;
}

// The module's own LoadLibraries must succeed before its lists are asked for. The module stays
// loaded after a failure, until the destructor, and lists already filled stay too: a plug-in that
// lacks only the export for the save extensions returns false here but is still found for opening.
BOOL CPicturePlugin::Load()
{
    m_hModule = LoadLibrary(m_strPath);
    if (!m_hModule) return FALSE;
    auto pfnLoadLibraries = (PFN_LoadLibraries)GetFunction(PLUGIN_EXPORT_LoadLibraries);
    if (!pfnLoadLibraries || !pfnLoadLibraries()) return FALSE;
    auto pfnOpen = (PFN_GetOpenExtensionsAvailable)GetFunction(PLUGIN_EXPORT_GetOpenExtensionsAvailable);
    if (!pfnOpen) return FALSE;
    pfnOpen(m_OpenExtensions, m_OpenDescriptions);
    auto pfnSave = (PFN_GetSaveExtensionsAvailable)GetFunction(PLUGIN_EXPORT_GetSaveExtensionsAvailable);
    if (!pfnSave) return FALSE;
    pfnSave(m_SaveExtensions, m_SaveDescriptions);
    return TRUE;
}

// The manager created last is the one the global pointer reaches.
CPicturePluginManager::CPicturePluginManager() { g_pPicturePluginManager = this; }

CPicturePluginManager::~CPicturePluginManager()
{
    while (!IsEmpty()) delete static_cast<CPicturePlugin*>(RemoveHead());
    // A newer manager may have taken the pointer over, and it must not be cleared for that one.
    if (g_pPicturePluginManager == this) g_pPicturePluginManager = nullptr;
}

CString CPicturePluginManager::GetProgramFolder() { return ::GetProgramFolder(); }

void CPicturePluginManager::LoadPlugins() { LoadPluginsFrom(GetProgramFolder() + "/plugins"); }

void CPicturePluginManager::LoadPluginsFrom(const CString& strPluginFolder)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(strPluginFolder + "/*.phl");
    while (bMore) {
        // FindNextFile moves to the entry that is then read and tells whether another follows. It
        // therefore comes first in the loop, and the last file is still handled after it has
        // returned false.
        bMore = finder.FindNextFile();
        if (finder.IsDirectory()) continue;
        const CString strPath = finder.GetFilePath();
        if (!InsideFolder(strPluginFolder.GetString(), strPath.GetString())) continue;
        auto* pPlugin = new CPicturePlugin(strPath);
        // The result is not used: a plug-in that failed to load is added as well. Without a module
        // it has empty lists, so no extension leads to it.
        pPlugin->Load();
        AddTail(pPlugin);
    }
}

// The text after the last dot, without the dot: "a.tar.gz" gives "gz". Without a dot it is empty.
CString CPicturePluginManager::GetExtension(const CString& strPath)
{
    int dot = strPath.ReverseFind('.');
    return dot < 0 ? CString() : strPath.Mid(dot + 1);
}

// The plug-ins are asked in the order they were added, so the first wins when two list the same
// extension. Upper case is folded first: "JPG" finds "jpg".
CPicturePlugin* CPicturePluginManager::FindOpenPlugin(const CString& strExtension) const
{
    const CString strLower(Utf8ToLower(strExtension.GetString()).c_str());
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* p = static_cast<CPicturePlugin*>(GetNext(pos));
        if (ListContains(p->m_OpenExtensions, strLower)) return p;
    }
    return nullptr;
}

CPicturePlugin* CPicturePluginManager::FindSavePlugin(const CString& strExtension) const
{
    const CString strLower(Utf8ToLower(strExtension.GetString()).c_str());
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* p = static_cast<CPicturePlugin*>(GetNext(pos));
        if (ListContains(p->m_SaveExtensions, strLower)) return p;
    }
    return nullptr;
}

// Builds a file dialog filter from pairs of a description and a pattern, closed by an additional
// "|". One extension "jpg" described as "JPEG" gives "JPEG (*.jpg)|*.jpg||". With bWithAll an
// entry that collects the extensions comes first.
CString CPicturePluginManager::BuildFilter(BOOL bWithAll, bool bSave) const
{
    CString strFilters;
    CString strAll = "Alle Grafiken |";
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* p = static_cast<CPicturePlugin*>(GetNext(pos));
        if (!p->m_hModule) continue;
        const CStringList& exts = bSave ? p->m_SaveExtensions : p->m_OpenExtensions;
        const CStringList& descs = bSave ? p->m_SaveDescriptions : p->m_OpenDescriptions;
        POSITION e = exts.GetHeadPosition();
        POSITION d = descs.GetHeadPosition();
        // Extensions and descriptions belong together by position; the shorter list ends the loop.
        while (e && d) {
            const CString& ext = exts.GetNext(e);
            const CString& desc = descs.GetNext(d);
            strFilters.AppendFormat("%s (*.%s)|*.%s|", desc.GetString(), ext.GetString(), ext.GetString());
            if (bWithAll) strAll += "; *." + ext;
        }
    }
    strFilters += "|";
    strAll += "|";
    return bWithAll ? strAll + strFilters : strFilters;
}

CString CPicturePluginManager::GetOpenFilter(BOOL bWithAll) const { return BuildFilter(bWithAll, false); }

CString CPicturePluginManager::GetSaveFilter(BOOL bWithAll) const { return BuildFilter(bWithAll, true); }

// The first save extension of the first loaded plug-in that has one, so it depends on the order of
// loading; empty when nothing can save.
CString CPicturePluginManager::GetDefaultSaveExtension() const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* p = static_cast<CPicturePlugin*>(GetNext(pos));
        if (p->m_hModule && !p->m_SaveExtensions.IsEmpty()) return p->m_SaveExtensions.GetHead();
    }
    return CString();
}

// The plug-in is chosen by the extension in the path. When none answers, pAlpha is left untouched,
// so the caller sets it to null beforehand. The caller deletes the returned picture and the alpha
// plane.
CPictureInfo* CPicturePluginManager::LoadFile(const CString& strPath, CPictureInfo*& pAlpha, int nBitsPerPixel)
{
    CPicturePlugin* p = FindOpenPlugin(GetExtension(strPath));
    auto pfn = p ? (PFN_LoadFile)p->GetFunction(PLUGIN_EXPORT_LoadFile) : nullptr;
    return pfn ? pfn(strPath, nBitsPerPixel, pAlpha) : nullptr;
}

// The given extension chooses the plug-in, whatever the file is called.
CPictureInfo* CPicturePluginManager::LoadFileAs(const CString& strPath, const CString& strExtension,
                                                CPictureInfo*& pAlpha, int nBitsPerPixel)
{
    CPicturePlugin* p = FindOpenPlugin(strExtension);
    auto pfn = p ? (PFN_LoadFileAs)p->GetFunction(PLUGIN_EXPORT_LoadFileAs) : nullptr;
    return pfn ? pfn(strPath, strExtension, nBitsPerPixel, pAlpha) : nullptr;
}

CPictureInfo* CPicturePluginManager::LoadFromMemory(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension,
                                                    CPictureInfo*& pAlpha)
{
    CPicturePlugin* p = FindOpenPlugin(strExtension);
    auto pfn = p ? (PFN_LoadFromMemory)p->GetFunction(PLUGIN_EXPORT_LoadFromMemory) : nullptr;
    return pfn ? pfn(hBlock, dwSize, strExtension, pAlpha) : nullptr;
}

CPictureInfo* CPicturePluginManager::CreateThumbnailForFile(const CString& strPath, const CSize& size,
                                                            COLORREF crBackground, int bForceSize, int bResample)
{
    CPicturePlugin* p = FindOpenPlugin(GetExtension(strPath));
    auto pfn = p ? (PFN_CreateThumbnailForFile)p->GetFunction(PLUGIN_EXPORT_CreateThumbnailForFile) : nullptr;
    return pfn ? pfn(strPath, size, crBackground, bForceSize, bResample) : nullptr;
}

// A plug-in without the thumbnail export still serves: the whole picture is loaded and scaled down
// here. bForceSize and bResample have an effect only when the export exists.
CPictureInfo* CPicturePluginManager::CreateThumbnailFromMemory(HGLOBAL hBlock, DWORD dwSize,
                                                               const CString& strExtension, const CSize& size,
                                                               COLORREF crBackground, int bForceSize, int bResample)
{
    CPicturePlugin* p = FindOpenPlugin(strExtension);
    if (!p) return nullptr;
    if (auto pfn = (PFN_CreateThumbnailFromMemory)p->GetFunction(PLUGIN_EXPORT_CreateThumbnailFromMemory))
        return pfn(hBlock, dwSize, strExtension, size, crBackground, bForceSize, bResample);
    CPictureInfo* alpha = nullptr;
    std::unique_ptr<CPictureInfo> whole(LoadFromMemory(hBlock, dwSize, strExtension, alpha));
    // The thumbnail is made without the alpha plane, which has to be freed here.
    delete alpha;
    // The height may be negative, for a picture stored top-down, so only zero is refused.
    if (!whole || !whole->IsValid() || whole->GetWidth() <= 0 || whole->GetHeight() == 0) return nullptr;
    auto thumb = std::make_unique<CPictureInfo>();
    if (!thumb->CreateThumbnail(SIZE{size.cx, size.cy}, crBackground, whole.get())) return nullptr;
    return thumb.release();
}

// Zero is also the answer when no plug-in or export is found.
int CPicturePluginManager::CountColorsUsed(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension)
{
    CPicturePlugin* p = FindOpenPlugin(strExtension);
    auto pfn = p ? (PFN_CountColorsUsedMemory)p->GetFunction(PLUGIN_EXPORT_CountColorsUsedMemory) : nullptr;
    return pfn ? pfn(hBlock, dwSize, strExtension) : 0;
}

int CPicturePluginManager::CountColorsUsed(const CString& strPath)
{
    CPicturePlugin* p = FindOpenPlugin(GetExtension(strPath));
    auto pfn = p ? (PFN_CountColorsUsedFile)p->GetFunction(PLUGIN_EXPORT_CountColorsUsedFile) : nullptr;
    return pfn ? pfn(strPath) : 0;
}

// Returns 0 without a picture and -1 when no plug-in saves the extension or its export is missing;
// otherwise the plug-in's own result is passed on.
int CPicturePluginManager::SaveFile(const CPictureInfo* pPicture, const CString& strPath, int nBitsPerPixel,
                                    int nQuality)
{
    if (!pPicture) return 0;
    CPicturePlugin* p = FindSavePlugin(GetExtension(strPath));
    if (!p) return -1;
    if (!p->m_hModule) return 0;
    auto pfn = (PFN_SaveFile)p->GetFunction(PLUGIN_EXPORT_SaveFile);
    return pfn ? pfn(pPicture, strPath, nBitsPerPixel, nQuality) : -1;
}

// The codes differ from those of SaveFile: an extension that no plug-in saves gives 0, and only a
// missing export gives -1. The plug-in's result is reduced to 1 or 0. hBlock and dwSize are left
// as they were unless the export is called.
int CPicturePluginManager::SaveFileInMemory(const CPictureInfo* pPicture, const CString& strExtension,
                                            int nBitsPerPixel, int nQuality, HGLOBAL& hBlock, DWORD& dwSize)
{
    if (!pPicture) return 0;
    CPicturePlugin* p = FindSavePlugin(strExtension);
    if (!p) return 0;
    auto pfn = (PFN_SaveFileInMemory)p->GetFunction(PLUGIN_EXPORT_SaveFileInMemory);
    if (!pfn) return -1;
    return pfn(pPicture, strExtension, nBitsPerPixel, nQuality, hBlock, dwSize) ? 1 : 0;
}

// The list is left as it was when no plug-in saves the extension, so the caller must pass it in a
// defined state.
void CPicturePluginManager::GetColorDepthsForExtension(CColorDepthList& list, const CString& strExtension)
{
    CPicturePlugin* p = FindSavePlugin(strExtension);
    auto pfn = p ? (PFN_GetColorDepthsForExtension)p->GetFunction(PLUGIN_EXPORT_GetColorDepthsForExtension) : nullptr;
    if (pfn) pfn(list, strExtension);
}

// Unknown extensions, and plug-ins without this export, count as having no quality setting.
bool CPicturePluginManager::ExtensionHasQuality(const CString& strExtension)
{
    CPicturePlugin* p = FindSavePlugin(strExtension);
    auto pfn = p ? (PFN_ExtensionHasQuality)p->GetFunction(PLUGIN_EXPORT_ExtensionHasQuality) : nullptr;
    return pfn && pfn(strExtension);
}
