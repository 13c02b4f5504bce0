// Every plug-in function, defined from the declarations the plug-ins use, so that a test can look
// each one up by the name in the export table.
#include "plugins/common/PluginExports.h"

// The bodies return plain constants and leave output arguments untouched, since only the symbols
// matter here. The parameter types must match the header exactly: a differing one would define
// another overload and leave the declared function without a definition.
bool LoadLibraries() { return true; }
void GetOpenExtensionsAvailable(CStringList&, CStringList&) {}
void GetSaveExtensionsAvailable(CStringList&, CStringList&) {}
CPictureInfo* LoadFile(const CString&, int, CPictureInfo*&) { return nullptr; }
CPictureInfo* LoadFileAs(const CString&, const CString&, int, CPictureInfo*&) { return nullptr; }
CPictureInfo* LoadFromMemory(HGLOBAL, DWORD, const CString&, CPictureInfo*&) { return nullptr; }
int SaveFile(const CPictureInfo*, const CString&, int, int) { return 0; }
bool SaveFileInMemory(const CPictureInfo*, const CString&, int, int, HGLOBAL&, DWORD&) { return false; }
CPictureInfo* CreateThumbnailForFile(const CString&, const CSize&, COLORREF, BOOL, BOOL) { return nullptr; }
CPictureInfo* CreateThumbnailFromMemory(HGLOBAL, DWORD, const CString&, const CSize&, COLORREF, BOOL, BOOL)
{
    return nullptr;
}
bool ExtensionHasQuality(const CString&) { return false; }
void GetColorDepthsForExtension(CTypedPtrList<CObList, CColorDepth*>&, const CString&) {}
// Two overloads share this name, one for a file and one for a memory block. Each has its own entry
// in the export table, so both need a definition.
int CountColorsUsed(const CString&) { return -1; }
int CountColorsUsed(HGLOBAL, DWORD, const CString&) { return -1; }
void GetEffectsAvailable(CTypedPtrList<CObList, CEffect*>&) {}
CPictureInfo* ApplyEffect(const CPictureInfo*, const CEffect&) { return nullptr; }
int GetPluginVersion() { return 1; }
