// The functions a plug-in exports and the names the hosts look them up by: the names the Linux
// C++ ABI gives these declarations. A plug-in defines exactly these functions; a host casts what
// GetProcAddress returns to the matching pointer type.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

class CPictureInfo;
class CColorDepth;
class CEffect;

// ---- both kinds -----------------------------------------------------------------------------
// Called once, right after loading; false: the plug-in is not used.
bool LoadLibraries();
typedef bool (*PFN_LoadLibraries)();
#define PLUGIN_EXPORT_LoadLibraries "_Z13LoadLibrariesv"

// ---- picture plug-ins (".phl") --------------------------------------------------------------
void GetOpenExtensionsAvailable(CStringList& extensions, CStringList& descriptions);
typedef void (*PFN_GetOpenExtensionsAvailable)(CStringList&, CStringList&);
#define PLUGIN_EXPORT_GetOpenExtensionsAvailable "_Z26GetOpenExtensionsAvailableR11CStringListS0_"

void GetSaveExtensionsAvailable(CStringList& extensions, CStringList& descriptions);
typedef void (*PFN_GetSaveExtensionsAvailable)(CStringList&, CStringList&);
#define PLUGIN_EXPORT_GetSaveExtensionsAvailable "_Z26GetSaveExtensionsAvailableR11CStringListS0_"

CPictureInfo* LoadFile(const CString& path, int bitsPerPixel, CPictureInfo*& alpha);
typedef CPictureInfo* (*PFN_LoadFile)(const CString&, int, CPictureInfo*&);
#define PLUGIN_EXPORT_LoadFile "_Z8LoadFileRK7CStringiRP12CPictureInfo"

CPictureInfo* LoadFileAs(const CString& path, const CString& extension, int bitsPerPixel, CPictureInfo*& alpha);
typedef CPictureInfo* (*PFN_LoadFileAs)(const CString&, const CString&, int, CPictureInfo*&);
#define PLUGIN_EXPORT_LoadFileAs "_Z10LoadFileAsRK7CStringS1_iRP12CPictureInfo"

CPictureInfo* LoadFromMemory(HGLOBAL block, DWORD size, const CString& extension, CPictureInfo*& alpha);
typedef CPictureInfo* (*PFN_LoadFromMemory)(HGLOBAL, DWORD, const CString&, CPictureInfo*&);
#define PLUGIN_EXPORT_LoadFromMemory "_Z14LoadFromMemoryPvjRK7CStringRP12CPictureInfo"

int SaveFile(const CPictureInfo* picture, const CString& path, int bitsPerPixel, int quality);
typedef int (*PFN_SaveFile)(const CPictureInfo*, const CString&, int, int);
#define PLUGIN_EXPORT_SaveFile "_Z8SaveFilePK12CPictureInfoRK7CStringii"

bool SaveFileInMemory(const CPictureInfo* picture, const CString& extension, int bitsPerPixel, int quality,
                      HGLOBAL& block, DWORD& size);
typedef bool (*PFN_SaveFileInMemory)(const CPictureInfo*, const CString&, int, int, HGLOBAL&, DWORD&);
#define PLUGIN_EXPORT_SaveFileInMemory "_Z16SaveFileInMemoryPK12CPictureInfoRK7CStringiiRPvRj"

CPictureInfo* CreateThumbnailForFile(const CString& path, const CSize& size, COLORREF background, BOOL forceSize,
                                     BOOL resample);
typedef CPictureInfo* (*PFN_CreateThumbnailForFile)(const CString&, const CSize&, COLORREF, BOOL, BOOL);
#define PLUGIN_EXPORT_CreateThumbnailForFile "_Z22CreateThumbnailForFileRK7CStringRK5CSizejii"

// The same from a file's bytes in a block (a picture stored inside an archive); optional, the
// host falls back to a whole load and a scale without it.
CPictureInfo* CreateThumbnailFromMemory(HGLOBAL block, DWORD bytes, const CString& extension, const CSize& size,
                                        COLORREF background, BOOL forceSize, BOOL resample);
typedef CPictureInfo* (*PFN_CreateThumbnailFromMemory)(HGLOBAL, DWORD, const CString&, const CSize&, COLORREF, BOOL,
                                                       BOOL);
#define PLUGIN_EXPORT_CreateThumbnailFromMemory "_Z25CreateThumbnailFromMemoryPvjRK7CStringRK5CSizejii"

bool ExtensionHasQuality(const CString& extension);
typedef bool (*PFN_ExtensionHasQuality)(const CString&);
#define PLUGIN_EXPORT_ExtensionHasQuality "_Z19ExtensionHasQualityRK7CString"

void GetColorDepthsForExtension(CTypedPtrList<CObList, CColorDepth*>& depths, const CString& extension);
typedef void (*PFN_GetColorDepthsForExtension)(CTypedPtrList<CObList, CColorDepth*>&, const CString&);
#define PLUGIN_EXPORT_GetColorDepthsForExtension                                                                       \
    "_Z26GetColorDepthsForExtensionR13CTypedPtrListI7CObListP11CColorDepthERK7CString"

// Raster plug-in only.
int CountColorsUsed(const CString& path);
typedef int (*PFN_CountColorsUsedFile)(const CString&);
#define PLUGIN_EXPORT_CountColorsUsedFile "_Z15CountColorsUsedRK7CString"

int CountColorsUsed(HGLOBAL block, DWORD size, const CString& extension);
typedef int (*PFN_CountColorsUsedMemory)(HGLOBAL, DWORD, const CString&);
#define PLUGIN_EXPORT_CountColorsUsedMemory "_Z15CountColorsUsedPvjRK7CString"

// ---- effect plug-ins (".epl") ---------------------------------------------------------------
// Appends the plug-in's own effects; they stay the plug-in's while it is loaded.
void GetEffectsAvailable(CTypedPtrList<CObList, CEffect*>& effects);
typedef void (*PFN_GetEffectsAvailable)(CTypedPtrList<CObList, CEffect*>&);
#define PLUGIN_EXPORT_GetEffectsAvailable "_Z19GetEffectsAvailableR13CTypedPtrListI7CObListP7CEffectE"

// A new picture with the effect applied, or null; the picture and the effect are not changed.
CPictureInfo* ApplyEffect(const CPictureInfo* picture, const CEffect& effect);
typedef CPictureInfo* (*PFN_ApplyEffect)(const CPictureInfo*, const CEffect&);
#define PLUGIN_EXPORT_ApplyEffect "_Z11ApplyEffectPK12CPictureInfoRK7CEffect"

// Optional; 1 when a plug-in does not export it.
int GetPluginVersion();
typedef int (*PFN_GetPluginVersion)();
#define PLUGIN_EXPORT_GetPluginVersion "_Z16GetPluginVersionv"
