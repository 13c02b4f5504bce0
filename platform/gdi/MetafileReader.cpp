/*
 * Tells enhanced from Windows metafiles by signature and header fields, and turns the bytes into a
 * player handle. Creating a handle runs the header check first and passes on the length it worked
 * out, so a file that declares more than it holds is cut to the buffer. The pixel size is a
 * separate, later step: it needs the finished handle, because it is taken from the frame in that
 * handle's header.
 */
#include "platform/gdi/MetafileReader.h"

#include <cmath>
#include <cstring>

namespace {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
constexpr DWORD kEmfSignature = 0x464D4520; // " EMF"
constexpr size_t kPlaceableBytes = 22;
constexpr size_t kWmfHeaderBytes = 18;
constexpr size_t kEmfHeaderBytes = 88;
// Largest side a metafile is given, in pixels.
constexpr double kMaxSide = 3000000;

WORD word(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
DWORD dword(const BYTE* p) { return DWORD(word(p)) | (DWORD(word(p + 2)) << 16); }

} // namespace

MetafileHeaderInfo ReadMetafileHeader(const BYTE* p, size_t n)
{
    MetafileHeaderInfo info;
    if (!p || n < kWmfHeaderBytes) return info;
    if (n >= kEmfHeaderBytes && dword(p) == 1 && dword(p + 40) == kEmfSignature) {
        const size_t declared = dword(p + 48);
        if (declared < kEmfHeaderBytes) return info;
        info.kind = MetafileKind::Enhanced;
        info.complete = declared <= n;
        info.length = info.complete ? declared : n;
        return info;
    }
    size_t start = 0;
    if (dword(p) == kPlaceableKey) {
        if (n < kPlaceableBytes + kWmfHeaderBytes) return info;
        info.placeable = true;
        std::memcpy(info.placeableHeader, p, kPlaceableBytes);
        start = kPlaceableBytes;
    }
    const BYTE* head = p + start;
    const WORD type = word(head), headerWords = word(head + 2), version = word(head + 4);
    // Returns a fresh result, so a placeable flag and header copied above do not survive when the
    // body fails the check.
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300)) return {};
    const size_t declared = size_t(dword(head + 6)) * 2;
    const size_t follows = n - start;
    info.kind = MetafileKind::Windows;
    // Within what follows the placeable header, or counting it too: no more than the whole file.
    info.complete = declared >= kWmfHeaderBytes && declared <= n;
    // With 122 bytes and a placeable header, 100 follow it. A declared 100 gives 22 + 100; a
    // declared 122 is more than follows, so it also gives 22 + 100.
    info.length = start + (declared <= follows ? declared : follows);
    return info;
}

HENHMETAFILE CreateMetafileFromBytes(const BYTE* p, size_t n, MetafileHeaderInfo* pInfo)
{
    MetafileHeaderInfo info = ReadMetafileHeader(p, n);
    if (pInfo) *pInfo = info;
    if (info.length > 0x7FFFFFFF) return nullptr;
    switch (info.kind) {
    case MetafileKind::Enhanced: return SetEnhMetaFileBits(UINT(info.length), p);
    case MetafileKind::Windows: return SetWinMetaFileBits(UINT(info.length), p, nullptr, nullptr);
    case MetafileKind::None: break;
    }
    return nullptr;
}

bool GetMetafilePixelSize(HENHMETAFILE hMetafile, SIZE& size)
{
    ENHMETAHEADER h{};
    if (!hMetafile || !GetEnhMetaFileHeader(hMetafile, sizeof h, &h)) return false;
    const double w = std::fabs(double(h.rclFrame.right) - h.rclFrame.left) * 96 / 2540;
    const double hh = std::fabs(double(h.rclFrame.bottom) - h.rclFrame.top) * 96 / 2540;
    // The lower bound of half a pixel makes both rounded sides at least 1.
    if (!(w >= 0.5 && hh >= 0.5 && w <= kMaxSide && hh <= kMaxSide)) return false;
    size.cx = LONG(std::lround(w));
    size.cy = LONG(std::lround(hh));
    return true;
}
