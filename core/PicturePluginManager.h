// The picture plug-in host: finds the picture plug-ins ("*.phl") in the program's plugins folder,
// binds them and routes every picture file operation to the plug-in that handles the extension.
// Plug-ins come only from that folder: a file there whose real path leads elsewhere (a symbolic
// link out of the folder) is not loaded.
#pragma once

#include "platform/base/Module.h"
#include "platform/base/Win32Types.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "plugins/common/PicturePlugin.h"

class CPictureInfo;

// One loaded plug-in library and the extension lists it gave.
class CPicturePlugin : public CObject
{
    DECLARE_DYNAMIC(CPicturePlugin)
public:
    explicit CPicturePlugin(const CString& strPath);
    ~CPicturePlugin() override;

    // Loads the library and asks it for its lists; false when it cannot be used.
    BOOL Load();
    // The export by its name, looked up anew at each call; null when the library is not loaded
    // or lacks it.
    FARPROC GetFunction(const char* pszExportName) const;

    HMODULE m_hModule = nullptr;
    CString m_strPath;
    CStringList m_OpenExtensions;
    CStringList m_OpenDescriptions;
    CStringList m_SaveExtensions;
    CStringList m_SaveDescriptions;
};

class CPicturePluginManager : public CObList
{
    DECLARE_DYNAMIC(CPicturePluginManager)
public:
    // The host stores its address in g_pPicturePluginManager, and clears it when it goes.
    CPicturePluginManager();
    ~CPicturePluginManager() override;

    // Scans the program's plugins folder.
    void LoadPlugins();

    CString GetOpenFilter(BOOL bWithAll) const;
    CString GetSaveFilter(BOOL bWithAll) const;
    CString GetDefaultSaveExtension() const;

    CPictureInfo* LoadFile(const CString& strPath, CPictureInfo*& pAlpha, int nBitsPerPixel);
    CPictureInfo* LoadFileAs(const CString& strPath, const CString& strExtension, CPictureInfo*& pAlpha,
                             int nBitsPerPixel);
    CPictureInfo* LoadFromMemory(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension, CPictureInfo*& pAlpha);
    CPictureInfo* CreateThumbnailForFile(const CString& strPath, const CSize& size, COLORREF crBackground,
                                         int bForceSize, int bResample);
    // A thumbnail from a picture file's bytes, decoded at a reduced size where the plug-in can;
    // a plug-in without that export loads the picture whole and it is scaled here into
    // the whole box.
    CPictureInfo* CreateThumbnailFromMemory(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension,
                                            const CSize& size, COLORREF crBackground, int bForceSize, int bResample);
    int CountColorsUsed(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension);
    int CountColorsUsed(const CString& strPath);
    // 1 on success; -1 when no plug-in saves the extension or it lacks the export, 0 for a null
    // picture or a plug-in whose library did not load; else the plug-in's result.
    int SaveFile(const CPictureInfo* pPicture, const CString& strPath, int nBitsPerPixel, int nQuality);
    // 1 when the block was written; 0 for a null picture or no plug-in, -1 when the library is
    // not loaded or lacks the export.
    int SaveFileInMemory(const CPictureInfo* pPicture, const CString& strExtension, int nBitsPerPixel, int nQuality,
                         HGLOBAL& hBlock, DWORD& dwSize);
    void GetColorDepthsForExtension(CColorDepthList& list, const CString& strExtension);
    bool ExtensionHasQuality(const CString& strExtension);

    CPicturePlugin* FindOpenPlugin(const CString& strExtension) const;
    CPicturePlugin* FindSavePlugin(const CString& strExtension) const;
    // The text after the last "." of the path, empty when it has none.
    static CString GetExtension(const CString& strPath);
    // The folder of the program file, without a trailing separator.
    static CString GetProgramFolder();

protected:
    // Loads every "*.phl" of the folder, in the order the file finder gives them.
    void LoadPluginsFrom(const CString& strPluginFolder);

private:
    CString BuildFilter(BOOL bWithAll, bool bSave) const;
};

extern CPicturePluginManager* g_pPicturePluginManager;
