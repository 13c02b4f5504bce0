// Enhanced-metafile handles and their calls.
#include "platform/gdi/Metafile.h"

#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafilePlayer.h"

#include <cmath>
#include <cstring>
#include <string>

namespace gdi {
namespace {

// 256 MiB, the limit GetEnhMetaFile passes when reading from disk; bits handed over in memory
// don't go through it.
constexpr size_t kMaxFile = size_t(256) << 20;

// One handle kind serves both formats. The header is filled in for either, so GetEnhMetaFileHeader
// needs no case for WMF.
struct MetafileObj : Object
{
    MetafileObj() : Object(Kind(OBJ_ENHMETAFILE)) {}
    std::vector<uint8_t> bytes; // EMF, or WMF when wmf
    bool wmf = false;
    ENHMETAHEADER header{};
    // WMF: the frame in its logical units
    double fl = 0, ft = 0, fr = 0, fb = 0;
};

// Returns null for an unknown handle or one of another kind, so the callers need just one check
// before using the result.
MetafileObj* metafile(HENHMETAFILE h)
{
    Object* o = lookup(h);
    return o && int(o->kind) == OBJ_ENHMETAFILE ? static_cast<MetafileObj*>(o) : nullptr;
}

bool validEmfHeader(const uint8_t* p, size_t n, ENHMETAHEADER& h)
{
    mf::Bytes b(p, n);
    if (!b.has(0, 88) || b.u32(0) != EMR_HEADER || b.u32(40) != ENHMETA_SIGNATURE) return false;
    uint32_t size = b.u32(4);
    if (size < 88 || size % 4 || !b.has(0, size)) return false;
    h = ENHMETAHEADER{};
    // A header record of 88 bytes leaves the later fields zero from the reset above; a longer one
    // is cut to the struct. nSize is capped the same way, so GetEnhMetaFileHeader never copies
    // past the struct.
    std::memcpy(&h, p, std::min<size_t>(size, sizeof h));
    h.nSize = std::min<DWORD>(size, sizeof h);
    return true;
}

HENHMETAFILE makeEmf(const uint8_t* p, size_t n)
{
    ENHMETAHEADER h;
    if (!p || !validEmfHeader(p, n, h)) return nullptr;
    auto* m = new MetafileObj;
    m->bytes.assign(p, p + n);
    m->header = h;
    return HENHMETAFILE(enroll(m));
}
} // namespace
} // namespace gdi

using namespace gdi;

// Keeps the WMF records as they are instead of converting them, and builds an EMF-style header
// beside them. The DC argument is ignored.
HENHMETAFILE SetWinMetaFileBits(UINT cb, const BYTE* bits, HDC, const METAFILEPICT* mfp)
{
    if (!bits || cb < 18) return nullptr;
    mf::Bytes all(bits, cb);
    size_t start = 0;
    bool placeable = all.has(0, 22) && all.u32(0) == mf::kPlaceableKey;
    if (placeable) start = 22;
    mf::Bytes w = all.sub(start, cb - start);
    // Checked again because the 22-byte placeable prefix is gone: 30 bytes of input would leave
    // only 8 here.
    if (!w.has(0, 18)) return nullptr;
    uint16_t type = w.u16(0), hwords = w.u16(2), version = w.u16(4);
    // The header length is counted in 16-bit words, so 9 is the 18 bytes required above.
    if ((type != 1 && type != 2) || hwords != 9 || (version != 0x0100 && version != 0x0300)) return nullptr;
    auto* m = new MetafileObj;
    m->wmf = true;
    m->bytes.assign(w.data(), w.data() + w.size());
    // Views the object's own copy, which outlives the caller's buffer.
    mf::Bytes own(m->bytes.data(), m->bytes.size());
    if (placeable) {
        m->fl = all.i16(6), m->ft = all.i16(8), m->fr = all.i16(10), m->fb = all.i16(12);
    } else if (!mf::wmfFrame(own, m->fl, m->ft, m->fr, m->fb)) {
        // With no frame to be found, a 1 x 1 frame keeps the extents from being zero.
        m->fl = m->ft = 0, m->fr = m->fb = 1;
    }
    // The header as an EMF would carry it: a reference device of the screen's resolution.
    ENHMETAHEADER& h = m->header;
    h.iType = EMR_HEADER;
    h.nSize = sizeof h;
    h.dSignature = ENHMETA_SIGNATURE;
    h.nVersion = 0x10000;
    h.nBytes = DWORD(m->bytes.size());
    // Clamped before narrowing: a count of 0xFFFF plus one would otherwise wrap to 0 in a WORD.
    h.nHandles = WORD(std::min<unsigned>(w.u16(10) + 1u, 0xFFFF));
    h.szlDevice = {1024, 768};
    h.szlMillimeters = {271, 203}; // 96 pixels to the inch
    h.szlMicrometers = {271000, 203000};
    double pxW = std::fabs(m->fr - m->fl), pxH = std::fabs(m->fb - m->ft);
    // Frames are in hundredths of a millimetre, 2540 to the inch, so 96 units at the assumed 96
    // per inch give 2540.
    LONG frameW = LONG(std::lround(pxW * 2540 / 96)), frameH = LONG(std::lround(pxH * 2540 / 96));
    // A placeable file states its own units per inch: 1440 units at 1440 per inch also give 2540.
    // Zero is skipped, as it would be a divisor.
    if (placeable && all.u16(14)) {
        frameW = LONG(std::lround(pxW * 2540 / all.u16(14)));
        frameH = LONG(std::lround(pxH * 2540 / all.u16(14)));
    }
    // The caller's positive extents win over both estimates, and for these two mapping modes they
    // are already in hundredths of a millimetre.
    if (mfp && (mfp->mm == MM_ISOTROPIC || mfp->mm == MM_ANISOTROPIC) && mfp->xExt > 0 && mfp->yExt > 0) {
        frameW = mfp->xExt;
        frameH = mfp->yExt;
    }
    h.rclFrame = {0, 0, frameW, frameH};
    h.rclBounds = {0, 0, LONG(std::lround(frameW * 96.0 / 2540.0)), LONG(std::lround(frameH * 96.0 / 2540.0))};
    return HENHMETAFILE(enroll(m));
}

HENHMETAFILE SetEnhMetaFileBits(UINT cb, const BYTE* bits) { return makeEmf(bits, cb); }

HENHMETAFILE GetEnhMetaFile(LPCSTR path)
{
    if (!path) return nullptr;
    std::string bytes;
    // Only EMF files get through: makeEmf refuses a WMF, whose first four bytes are not
    // EMR_HEADER.
    if (ReadWholeFile(ResolvePath(path).c_str(), bytes, kMaxFile) != 0) return nullptr;
    return makeEmf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT cb, LPENHMETAHEADER out)
{
    MetafileObj* m = metafile(h);
    if (!m) return 0;
    UINT size = m->header.nSize;
    if (!out) return size;
    // A short buffer gets a truncated header and the count copied, unlike GetEnhMetaFileBits,
    // which copies everything or nothing.
    UINT n = std::min(cb, size);
    std::memcpy(out, &m->header, n);
    return n;
}

UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT cb, LPBYTE out)
{
    MetafileObj* m = metafile(h);
    // A WMF has no EMF records to hand out, so it reports 0 even when only the size is asked for.
    if (!m || m->wmf) return 0;
    UINT size = UINT(m->bytes.size());
    if (!out) return size;
    if (cb < size) return 0;
    std::memcpy(out, m->bytes.data(), size);
    return size;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE h, LPCSTR path)
{
    MetafileObj* m = metafile(h);
    if (!m) return nullptr;
    if (path) {
        if (m->wmf) return nullptr;
        // The file is written before the copy is made, so a failed write yields no handle.
        if (ReplaceFileContents(ResolvePath(path).c_str(), m->bytes.data(), m->bytes.size()) != 0) return nullptr;
    }
    auto* c = new MetafileObj(*m);
    // The copy constructor also duplicated the source's selection count and pending-delete mark,
    // which belong to the old handle.
    c->selected = 0;
    c->pendingDelete = false;
    return HENHMETAFILE(enroll(c));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE h)
{
    MetafileObj* m = metafile(h);
    if (!m) return FALSE;
    destroyObject(m);
    return TRUE;
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE h, const RECT* rc)
{
    MetafileObj* m = metafile(h);
    if (!m || !rc || !dc(hdc)) return FALSE;
    mf::Bytes b(m->bytes.data(), m->bytes.size());
    mf::Player player(hdc, 0);
    // WMF playback is given the frame worked out in SetWinMetaFileBits, since the stored bytes no
    // longer include the placeable prefix.
    if (m->wmf) return player.playWmfFramed(b, *rc, m->fl, m->ft, m->fr, m->fb);
    return player.playEmf(b, *rc);
}
