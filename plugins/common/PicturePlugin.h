// The picture side of the plug-in interface: the colour depths a save format offers, the types of
// the picture plug-in functions and the names under which a plug-in exports them.
//
// Plug-in functions are plain C++ functions; the host binds them by the names the C++ ABI gives
// them. A plug-in checks its definitions against the types below (PICTURE_PLUGIN_CHECK_EXPORT), so
// a signature that drifts from its table entry does not compile.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

class CPictureInfo;

// One colour depth of a save format: the name shown to the user and its bits per pixel.
class CColorDepth : public CObject {
    DECLARE_DYNAMIC(CColorDepth)
public:
    CColorDepth() = default;
    CColorDepth(const CString& strName, int nBitsPerPixel) : m_strName(strName), m_nBitsPerPixel(nBitsPerPixel) {}
    ~CColorDepth() override;

    CString m_strName;
    int m_nBitsPerPixel = 0;
};

typedef CTypedPtrList<CObList, CColorDepth*> CColorDepthList;

// Function types of the picture plug-in exports.
typedef bool (*PFN_PP_LOADLIBRARIES)();
typedef void (*PFN_PP_GETEXTENSIONS)(CStringList& extensions, CStringList& descriptions);
typedef CPictureInfo* (*PFN_PP_LOADFILE)(const CString& strPath, int nBitsPerPixel, CPictureInfo*& pAlpha);
typedef CPictureInfo* (*PFN_PP_LOADFILEAS)(const CString& strPath, const CString& strExtension, int nBitsPerPixel,
                                           CPictureInfo*& pAlpha);
typedef CPictureInfo* (*PFN_PP_LOADFROMMEMORY)(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension,
                                               CPictureInfo*& pAlpha);
typedef int (*PFN_PP_SAVEFILE)(const CPictureInfo* pPicture, const CString& strPath, int nBitsPerPixel, int nQuality);
typedef bool (*PFN_PP_SAVEFILEINMEMORY)(const CPictureInfo* pPicture, const CString& strExtension, int nBitsPerPixel,
                                        int nQuality, HGLOBAL& hBlock, DWORD& dwSize);
typedef CPictureInfo* (*PFN_PP_CREATETHUMBNAILFORFILE)(const CString& strPath, const CSize& size, COLORREF crBackground,
                                                       int bForceSize, int bResample);
typedef bool (*PFN_PP_EXTENSIONHASQUALITY)(const CString& strExtension);
typedef void (*PFN_PP_GETCOLORDEPTHSFOREXTENSION)(CColorDepthList& list, const CString& strExtension);
typedef int (*PFN_PP_COUNTCOLORSUSEDFILE)(const CString& strPath);
typedef int (*PFN_PP_COUNTCOLORSUSEDMEMORY)(HGLOBAL hBlock, DWORD dwSize, const CString& strExtension);

// Export names of the picture plug-in functions.
#define PP_EXPORT_LOADLIBRARIES "_Z13LoadLibrariesv"
#define PP_EXPORT_GETOPENEXTENSIONSAVAILABLE "_Z26GetOpenExtensionsAvailableR11CStringListS0_"
#define PP_EXPORT_GETSAVEEXTENSIONSAVAILABLE "_Z26GetSaveExtensionsAvailableR11CStringListS0_"
#define PP_EXPORT_LOADFILE "_Z8LoadFileRK7CStringiRP12CPictureInfo"
#define PP_EXPORT_LOADFILEAS "_Z10LoadFileAsRK7CStringS1_iRP12CPictureInfo"
#define PP_EXPORT_LOADFROMMEMORY "_Z14LoadFromMemoryPvjRK7CStringRP12CPictureInfo"
#define PP_EXPORT_SAVEFILE "_Z8SaveFilePK12CPictureInfoRK7CStringii"
#define PP_EXPORT_SAVEFILEINMEMORY "_Z16SaveFileInMemoryPK12CPictureInfoRK7CStringiiRPvRj"
#define PP_EXPORT_CREATETHUMBNAILFORFILE "_Z22CreateThumbnailForFileRK7CStringRK5CSizejii"
#define PP_EXPORT_EXTENSIONHASQUALITY "_Z19ExtensionHasQualityRK7CString"
#define PP_EXPORT_GETCOLORDEPTHSFOREXTENSION "_Z26GetColorDepthsForExtensionR13CTypedPtrListI7CObListP11CColorDepthERK7CString"
#define PP_EXPORT_COUNTCOLORSUSEDFILE "_Z15CountColorsUsedRK7CString"
#define PP_EXPORT_COUNTCOLORSUSEDMEMORY "_Z15CountColorsUsedPvjRK7CString"

// In a plug-in, after its definitions: fails to compile unless fn (or one of its overloads) has
// exactly the type.
#define PICTURE_PLUGIN_CHECK_EXPORT(type, fn) static_assert(sizeof(static_cast<type>(&fn)) != 0, #fn)
