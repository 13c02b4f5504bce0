// The metafile plug-in's own metafile: a Windows metafile (with or without a placeable header) or
// an enhanced metafile, read from a file or from bytes, sized at screen resolution and rendered
// into 24-bit pictures. Kept in a namespace of its own so that it never meets the program's
// metafile class of the same name.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/gdi/Metafile.h"
#include "platform/mfc/String.h"

#include <vector>

class CPictureInfo;

namespace vectorplug {

class CMetafile
{
public:
    // Stores the path and loads it.
    explicit CMetafile(const CString& strPath);
    ~CMetafile();
    CMetafile(const CMetafile&) = delete;
    CMetafile& operator=(const CMetafile&) = delete;

    // By the path's own extension: "wmf" or "emf"; anything else loads nothing.
    BOOL Load(const CString& strPath);
    // Bytes of a file of the kind the extension names; a Windows metafile must hold the whole
    // length its header declares.
    BOOL LoadFromBytes(const CString& strExtension, const BYTE* pBytes, size_t nBytes);
    BOOL IsLoaded() const { return m_hMetafile != nullptr; }
    // The picture's size in pixels at 96 dots per inch; false when nothing is loaded or it is empty.
    BOOL GetPixelSize(SIZE& size) const;

    // A new picture of rect's size on the colour, the metafile filling it.
    CPictureInfo* RenderOnColour(const RECT& rect, COLORREF colour) const;
    // A new picture of rcPicture's size on the colour, the metafile played into rcPlay.
    CPictureInfo* RenderInto(const RECT& rcPicture, const RECT& rcPlay, COLORREF colour) const;
    // White where the metafile paints, black where the background shows through.
    CPictureInfo* RenderMask(const RECT& rect) const;

private:
    bool Render(SIZE size, const RECT& rcPlay, COLORREF colour, std::vector<BYTE>& bits) const;
    static CPictureInfo* MakePicture(SIZE size, const std::vector<BYTE>& bits);

    CString m_strPath;
    BYTE m_placeable[24] = {};
    HENHMETAFILE m_hMetafile = nullptr;
};

} // namespace vectorplug
