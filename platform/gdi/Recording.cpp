// Page recording: drawing calls kept with the DC state they ran under, played again per band.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace gdi {

// Counts the DCs in recorders(), raised and lowered together with that map. While it is zero,
// drawing calls skip the map lookup altogether.
int g_recordingDCs = 0;

namespace {

// How many RecordScopes are open on this thread. Only the outermost one records, so a drawing
// function that calls another leaves one entry instead of two.
__attribute__((tls_model("initial-exec"))) thread_local int t_depth = 0;

// A GDI object kept alive (as if selected) while a recording refers to it.
struct Held
{
    // A plain copy of Held would release h without having retained it, so entries share it through
    // shared_ptr.
    explicit Held(HGDIOBJ h) : h(h) { retain(h); }
    ~Held() { release(h); }
    HGDIOBJ h;
};

// A memory DC with copied pixels, deleted with the recording.
struct OwnedDC
{
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    // The old bitmap goes back first because GDI will not delete a bitmap that is still selected
    // into a DC.
    ~OwnedDC()
    {
        if (dc) {
            SelectObject(dc, old);
            DeleteDC(dc);
        }
        if (bitmap) DeleteObject(bitmap);
    }
};

struct Entry
{
    DcState st;
    bool hasPath = false;
    bool figureOpen = false;
    QPainterPath path;
    std::vector<std::shared_ptr<Held>> held;
    std::vector<std::shared_ptr<OwnedDC>> sources;
    // Stays empty until RecordScope::keep fills it; GdiStopRecording removes entries whose call is
    // still empty.
    Replay call;
};

} // namespace
} // namespace gdi

struct GdiRecording
{
    std::vector<gdi::Entry> entries;
};

namespace gdi {
namespace {

std::unordered_map<HDC, GdiRecording*>& recorders()
{
    static std::unordered_map<HDC, GdiRecording*> map;
    return map;
}

GdiRecording* recorderOf(HDC hdc)
{
    if (g_recordingDCs == 0) return nullptr;
    auto it = recorders().find(hdc);
    return it == recorders().end() ? nullptr : it->second;
}

} // namespace

bool recordingActive(HDC hdc) { return recorderOf(hdc) != nullptr; }

// Adds the entry before the drawing runs, so it holds the state the call started with. The depth
// rises whether or not anything is recorded, because the destructor lowers it unconditionally.
RecordScope::RecordScope(HDC hdc) : hdc_(hdc)
{
    if (t_depth == 0 && g_recordingDCs > 0) {
        DcObj* d = dc(hdc);
        // Calls made while a path is being built are not recorded; the path reaches the recording
        // through the copy in a later entry.
        GdiRecording* rec = d && !d->inPath ? recorderOf(hdc) : nullptr;
        if (rec) {
            active_ = true;
            Entry e;
            e.st = d->st;
            e.hasPath = d->hasPath;
            e.figureOpen = d->figureOpen;
            e.path = d->path;
            // The copied state holds bare handles, so these objects are retained in case the
            // program deletes them before playback.
            for (HGDIOBJ h : {HGDIOBJ(d->st.pen), HGDIOBJ(d->st.brush), HGDIOBJ(d->st.font), HGDIOBJ(d->st.palette)})
                if (h) e.held.push_back(std::make_shared<Held>(h));
            rec->entries.push_back(std::move(e));
        }
    }
    ++t_depth;
}

RecordScope::~RecordScope() { --t_depth; }

void RecordScope::keep(Replay call)
{
    // back() is the entry this scope added, since scopes nested inside it add none.
    if (!active_) return;
    if (GdiRecording* rec = recorderOf(hdc_)) rec->entries.back().call = std::move(call);
}

void RecordScope::hold(HGDIOBJ h)
{
    if (!active_ || !h) return;
    if (GdiRecording* rec = recorderOf(hdc_)) rec->entries.back().held.push_back(std::make_shared<Held>(h));
}

// Copies the source pixels now, because src may be redrawn or deleted before playback. They land
// at 0,0 in the new DC, so the replayed call must read from there and not from x, y. The DC
// belongs to the entry and callers must not delete it. Null means not recording, no source, an
// empty size or a failed creation.
HDC RecordScope::copySource(HDC src, int x, int y, int w, int h)
{
    GdiRecording* rec = active_ ? recorderOf(hdc_) : nullptr;
    if (!rec || !src || w <= 0 || h <= 0) return nullptr;
    auto owned = std::make_shared<OwnedDC>();
    BITMAPINFO bmi = TopDownBitmapInfo(w, h);
    void* bits = nullptr;
    owned->dc = CreateCompatibleDC(nullptr);
    owned->bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!owned->dc || !owned->bitmap) return nullptr;
    owned->old = SelectObject(owned->dc, owned->bitmap);
    BitBlt(owned->dc, 0, 0, w, h, src, x, y, SRCCOPY);
    rec->entries.back().sources.push_back(owned);
    return owned->dc;
}

// Packs header, colour table and pixels into one block that outlives the caller's buffers. The
// caller's bits must hold as many bytes as the size worked out below.
std::shared_ptr<DibCopy> copyDib(const BITMAPINFO* bmi, UINT usage, const void* bits, UINT lines)
{
    if (!bmi || !bits) return nullptr;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024 || h.biWidth <= 0 || h.biHeight == 0) return nullptr;
    size_t colors = h.biClrUsed;
    // A zero biClrUsed means the full table for the depth: 4 bits per pixel gives 16 entries.
    if (!colors && h.biBitCount <= 8) colors = size_t(1) << h.biBitCount;
    if (colors > 256) colors = 256;
    // With DIB_PAL_COLORS the table holds 2-byte palette indices instead of 4-byte colours.
    size_t header = h.biSize + colors * (usage == DIB_PAL_COLORS ? 2 : 4);
    // Three 4-byte colour masks follow a plain BITMAPINFOHEADER here; longer headers contain them
    // already.
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) header += 12;
    // A negative height marks a top-down bitmap. Widening before the negation keeps the lowest
    // LONG from overflowing.
    const long long height = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
    const size_t rows = lines ? std::min<size_t>(lines, size_t(height)) : size_t(height);
    size_t size;
    // Run-length data has no fixed row size, so its length comes from the header. Other rows are
    // padded to 4 bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 words, 32 bytes.
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)
        size = h.biSizeImage;
    else
        size = ((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4 * rows;
    auto copy = std::make_shared<DibCopy>();
    copy->header = header;
    copy->bytes.resize(header + size);
    std::memcpy(copy->bytes.data(), bmi, header);
    std::memcpy(copy->bytes.data() + header, bits, size);
    return copy;
}

// Call it only with an active scope: hold does nothing otherwise, and nothing would keep the copy
// past the DeleteObject below.
HRGN copyRegion(RecordScope& scope, HRGN rgn)
{
    if (!region(rgn)) return nullptr;
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, rgn, nullptr, RGN_COPY);
    scope.hold(copy);
    DeleteObject(copy); // freed when the recording lets go of it
    return copy;
}

} // namespace gdi

using namespace gdi;

BOOL GdiStartRecording(HDC hdc)
{
    if (!dc(hdc) || recorderOf(hdc)) return FALSE;
    recorders()[hdc] = new GdiRecording;
    ++g_recordingDCs;
    return TRUE;
}

// Hands the recording to the caller, who frees it with GdiDeleteRecording. Returns null if the DC
// was not recording.
GdiRecording* GdiStopRecording(HDC hdc)
{
    GdiRecording* rec = recorderOf(hdc);
    if (!rec) return nullptr;
    recorders().erase(hdc);
    --g_recordingDCs;
    // A call the scope opened but did not keep (nothing to replay) is dropped.
    std::erase_if(rec->entries, [](const Entry& e) { return !e.call; });
    return rec;
}

// Leaves the recording unchanged, so it can be played many times. Each entry brings its complete
// DC state and does not depend on what earlier entries left behind.
BOOL GdiPlayRecording(const GdiRecording* rec, HDC hdc, bool (*keepGoing)(void*), void* context)
{
    DcObj* d = dc(hdc);
    if (!rec || !d) return FALSE;
    const DcState st = d->st;
    const bool hasPath = d->hasPath, figureOpen = d->figureOpen;
    const QPainterPath path = d->path;
    BOOL ok = TRUE;
    size_t n = 0;
    for (const Entry& e : rec->entries) {
        // Asks before the 64th, 128th and so on entry, which keeps the callback cheap. Stopping
        // still passes through the restore below.
        if (keepGoing && (++n & 63) == 0 && !keepGoing(context)) {
            ok = FALSE;
            break;
        }
        d->st = e.st;
        d->hasPath = e.hasPath;
        d->figureOpen = e.figureOpen;
        // Paths are kept in the recording DC's surface pixels, which are device pixels.
        d->path = e.path.translated(-d->offX(), -d->offY());
        d->inPath = false;
        e.call(hdc);
    }
    d->st = st;
    d->hasPath = hasPath;
    d->figureOpen = figureOpen;
    d->path = path;
    return ok;
}

size_t GdiRecordingSize(const GdiRecording* rec) { return rec ? rec->entries.size() : 0; }

void GdiDeleteRecording(GdiRecording* rec) { delete rec; }
