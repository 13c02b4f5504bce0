/*
 * Fills an album from memory, the mode choosing both the source and the class of object. Load asks
 * the replaceable face source for fonts or walks the colour table, and gets each entry from
 * NewObject. The mode must be set before Load, because the initial -1 makes Load return FALSE and
 * NewObject return null.
 */
#include "resources/OVFontAlbum.h"

#include "core/ColorTable.h"
#include "platform/gdi/Gdi.h"
#include "resources/OVColor.h"
#include "resources/OVFont.h"

IMPLEMENT_DYNCREATE(COVFontAlbum, COVAlbum)

namespace {

int CALLBACK CollectFace(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM context)
{
    auto* faces = reinterpret_cast<std::vector<FontFaceEntry>*>(context);
    CString name = lf->lfFaceName;
    // With DEFAULT_CHARSET a family is reported once per character set, so later reports of a
    // known name are dropped; returning 1 keeps the enumeration going.
    for (const FontFaceEntry& f : *faces)
        if (f.faceName == name) return 1;
    faces->push_back({name, (type & TRUETYPE_FONTTYPE) != 0});
    return 1;
}

// The faces the drawing layer knows, one entry per family.
void GdiFontFaces(std::vector<FontFaceEntry>& faces)
{
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesEx(dc, &lf, CollectFace, (LPARAM)&faces, 0);
    DeleteDC(dc);
}

FontFaceSourceFn g_pfnFontFaces = GdiFontFaces;

} // namespace

void SetFontFaceSource(FontFaceSourceFn pfn) { g_pfnFontFaces = pfn; }

COVObj* COVFontAlbum::NewObject()
{
    if (m_nMode == 0) return new COVFont;
    if (m_nMode == 1) return new COVColor;
    return nullptr;
}

BOOL COVFontAlbum::Load(AlbumProgressFn, LPARAM)
{
    if (m_nMode != 0 && m_nMode != 1) return FALSE;
    if (IsLoaded()) return TRUE;
    if (m_nMode == 0) {
        std::vector<FontFaceEntry> faces;
        if (g_pfnFontFaces) g_pfnFontFaces(faces);
        for (const FontFaceEntry& f : faces) {
            if (!f.trueType) continue;
            COVObj* obj = NewObject();
            obj->SetTitle(f.faceName);
            m_objects.AddTail(obj);
        }
    } else {
        for (const ColorTableEntry& c : g_ColorTable) {
            auto* obj = static_cast<COVColor*>(NewObject());
            obj->SetColor(c.crColor);
            obj->SetName(c.szName);
            m_objects.AddTail(obj);
        }
    }
    // An empty font list also returns TRUE, but IsLoaded stays false and the next call asks the
    // source again.
    return TRUE;
}
