/*
 * Converts a bitmap to another depth, row by row through an expanded form of four bytes a pixel
 * with blue first. ImgChangeBitsPerPixel picks the route: a plain copy when the layout already
 * fits, a direct repack above 8 bits, and a palette otherwise. A palette comes from grey levels,
 * from the picture's own colours when ColourSet can hold them all, from the fixed set, or from
 * MedianCut. The last step for palettes that may not match exactly is MapToPalette, which reads
 * the palette and count already stored in the output bitmap. Results are built in a separate
 * bitmap and moved into the destination at the end.
 */
#include "platform/imaging/ImageColour.h"

#include "platform/imaging/ImagingInternal.h"

#include <algorithm>

using namespace imaging;

namespace {

// Exact colour -> index lookup for pictures with few colours.
class ColourSet
{
public:
    // The limit is at most 256 here, so an index fits in a BYTE and the 4096 slots never fill,
    // which Slot needs to end its probing.
    explicit ColourSet(int limit) : m_limit(limit), m_keys(4096, kEmpty), m_values(4096, 0) {}
    // False once more than the limit of colours went in.
    bool Add(DWORD c)
    {
        size_t i = Slot(c);
        // Tested before the limit, so a known colour is still accepted when the set is full; with
        // a limit of 2, only a third distinct colour fails.
        if (m_keys[i] == c) return true;
        if ((int)m_colours.size() >= m_limit) return false;
        m_keys[i] = c;
        m_values[i] = (BYTE)m_colours.size();
        m_colours.push_back(c);
        return true;
    }
    // Meant for colours that were added: an absent one lands on an empty slot and reads that
    // slot's 0.
    BYTE Index(DWORD c) const { return m_values[Slot(c)]; }
    const std::vector<DWORD>& Colours() const { return m_colours; }
    // Needed after the list from MutableColours is reordered, since the table still holds the old
    // positions. The keys stay put, so the list may be permuted but not given new colours.
    void Reindex()
    {
        for (size_t i = 0; i < m_colours.size(); ++i) m_values[Slot(m_colours[i])] = (BYTE)i;
    }
    std::vector<DWORD>& MutableColours() { return m_colours; }

private:
    // Cannot clash with a key, because callers build colours from three bytes and leave the top
    // byte zero.
    static constexpr DWORD kEmpty = 0xFFFFFFFF;
    size_t Slot(DWORD c) const
    {
        // The product wraps at 32 bits and its top 12 bits pick the start slot; a collision moves
        // on to the next slot, wrapping after 4095.
        size_t i = (c * 2654435761u) >> 20 & 4095;
        while (m_keys[i] != kEmpty && m_keys[i] != c) i = (i + 1) & 4095;
        return i;
    }
    int m_limit;
    std::vector<DWORD> m_keys;
    std::vector<BYTE> m_values;
    std::vector<DWORD> m_colours;
};

// Packs one index per byte into a row, leftmost pixel in the highest bits. Row padding beyond the
// last pixel's byte is not written.
void PackIndices(BYTE* d, const BYTE* idx, LONG w, int bpp)
{
    if (bpp == 8) {
        std::memcpy(d, idx, (size_t)w);
    } else if (bpp == 4) {
        for (LONG x = 0; x + 1 < w; x += 2) d[x >> 1] = (BYTE)((idx[x] << 4) | (idx[x + 1] & 15));
        // An odd last pixel takes the high half of its byte: with w = 5, the loop fills bytes 0
        // and 1, and idx[4] goes to byte 2 with a zero low half.
        if (w & 1) d[w >> 1] = (BYTE)(idx[w - 1] << 4);
    } else {
        LONG bytes = (w + 7) / 8;
        // The loop below only sets bits, so the row must start cleared.
        std::memset(d, 0, (size_t)bytes);
        for (LONG x = 0; x < w; ++x)
            if (idx[x]) d[x >> 3] |= (BYTE)(0x80 >> (x & 7));
    }
}

// The sums keep the full 8-bit values, so a mean is finer than the 5-bit cell it comes from.
struct Bin
{
    uint32_t count;
    uint64_t b, g, r;
};

struct Box
{
    int lo[3], hi[3]; // inclusive 5-bit ranges, channel 0 blue, 1 green, 2 red
    uint64_t count;
};

inline int BinIndex(int b, int g, int r) { return (r << 10) | (g << 5) | b; }

// Recounts the box and tightens its ranges to the occupied cells. An empty box keeps its ranges,
// as the inverted starting values of lo and hi must not reach it.
void ShrinkBox(Box& box, const std::vector<Bin>& bins)
{
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    uint64_t count = 0;
    for (int r = box.lo[2]; r <= box.hi[2]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[0]; b <= box.hi[0]; ++b) {
                const Bin& bin = bins[BinIndex(b, g, r)];
                if (!bin.count) continue;
                count += bin.count;
                lo[0] = std::min(lo[0], b);
                hi[0] = std::max(hi[0], b);
                lo[1] = std::min(lo[1], g);
                hi[1] = std::max(hi[1], g);
                lo[2] = std::min(lo[2], r);
                hi[2] = std::max(hi[2], r);
            }
    box.count = count;
    if (count)
        for (int c = 0; c < 3; ++c) {
            box.lo[c] = lo[c];
            box.hi[c] = hi[c];
        }
}

// Median cut over a 15-bit histogram; the entries are the mean colours of the boxes.
int MedianCut(const ToolkitBitmap& src, int wanted, RGBQUAD* palette)
{
    std::vector<Bin> bins(32768, Bin{0, 0, 0, 0});
    std::vector<BYTE> row((size_t)src.width * 4);
    for (LONG y = 0; y < src.height; ++y) {
        ExpandRow(src, y, row.data());
        const BYTE* p = row.data();
        for (LONG x = 0; x < src.width; ++x, p += 4) {
            Bin& bin = bins[BinIndex(p[0] >> 3, p[1] >> 3, p[2] >> 3)];
            ++bin.count;
            bin.b += p[0];
            bin.g += p[1];
            bin.r += p[2];
        }
    }
    std::vector<Box> boxes;
    boxes.push_back(Box{{0, 0, 0}, {31, 31, 31}, 0});
    ShrinkBox(boxes[0], bins);
    while ((int)boxes.size() < wanted) {
        // Split the box with the most pixels times its longest side.
        int best = -1;
        uint64_t bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& bx = boxes[i];
            int side = std::max({bx.hi[0] - bx.lo[0], bx.hi[1] - bx.lo[1], bx.hi[2] - bx.lo[2]});
            uint64_t score = bx.count * (uint64_t)side;
            // A box one cell wide on every side cannot be split, and neither can an empty one,
            // whose score is 0.
            if (side > 0 && score > bestScore) {
                bestScore = score;
                best = (int)i;
            }
        }
        // Nothing left to split, so the palette ends up with fewer entries than wanted.
        if (best < 0) break;
        Box box = boxes[(size_t)best];
        int axis = 0;
        // The strict comparison gives ties to the earlier channel: blue, then green, then red.
        for (int c = 1; c < 3; ++c)
            if (box.hi[c] - box.lo[c] > box.hi[axis] - box.lo[axis]) axis = c;
        // Population along the axis, to find the median plane.
        std::vector<uint64_t> plane(32, 0);
        for (int r = box.lo[2]; r <= box.hi[2]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[0]; b <= box.hi[0]; ++b) {
                    int v[3] = {b, g, r};
                    plane[(size_t)v[axis]] += bins[BinIndex(b, g, r)].count;
                }
        uint64_t half = box.count / 2, acc = 0;
        int cut = box.lo[axis];
        // Stops short of the last plane, so the upper half keeps at least one. With 10, 70 and 20
        // pixels in planes 4 to 6, half is 50, the running count goes 10, 80, and the cut is 5:
        // planes 4 to 5 and plane 6.
        for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
            acc += plane[(size_t)v];
            cut = v;
            if (acc >= half) break;
        }
        Box a = box, b = box;
        a.hi[axis] = cut;
        b.lo[axis] = cut + 1;
        ShrinkBox(a, bins);
        ShrinkBox(b, bins);
        boxes[(size_t)best] = a;
        if (b.count) boxes.push_back(b);
    }
    int n = 0;
    for (const Box& bx : boxes) {
        uint64_t cnt = 0, sb = 0, sg = 0, sr = 0;
        for (int r = bx.lo[2]; r <= bx.hi[2]; ++r)
            for (int g = bx.lo[1]; g <= bx.hi[1]; ++g)
                for (int b = bx.lo[0]; b <= bx.hi[0]; ++b) {
                    const Bin& bin = bins[BinIndex(b, g, r)];
                    cnt += bin.count;
                    sb += bin.b;
                    sg += bin.g;
                    sr += bin.r;
                }
        if (!cnt) continue;
        // Adding half the count rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2 = 4.
        palette[n++] = {(BYTE)((sb + cnt / 2) / cnt), (BYTE)((sg + cnt / 2) / cnt), (BYTE)((sr + cnt / 2) / cnt), 0};
    }
    return n;
}

// Borrows the palette ImgCreate gives a bitmap created without one, using a throwaway 1 x 1
// bitmap, so the standard colours are defined in one place.
void FixedPalette(int bpp, ToolkitBitmap& out)
{
    ToolkitBitmap tmp;
    ImgCreate(&tmp, 1, 1, bpp);
    out.colourCount = tmp.colourCount;
    std::copy(tmp.palette, tmp.palette + 256, out.palette);
}

inline int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Maps every pixel of src to out's palette, with Floyd-Steinberg error diffusion when asked.
bool MapToPalette(const ToolkitBitmap& src, ToolkitBitmap& out, bool dither, bool grey)
{
    const LONG w = src.width;
    PaletteMapper mapper(out.palette, out.colourCount);
    std::vector<BYTE> row((size_t)w * 4), idx((size_t)w);
    // Errors are in sixteenths, three per pixel. The spare pixel at each end takes what is pushed
    // past the row's edges, so the spreading below needs no edge tests; that share is dropped.
    std::vector<int> err0(((size_t)w + 2) * 3, 0), err1(((size_t)w + 2) * 3, 0);
    Progress progress(src.height);
    for (LONG y = 0; y < src.height; ++y) {
        ExpandRow(src, y, row.data());
        BYTE* p = row.data();
        if (grey)
            for (LONG x = 0; x < w; ++x, p += 4) p[0] = p[1] = p[2] = (BYTE)Luma(p[0], p[1], p[2]);
        if (!dither) {
            p = row.data();
            for (LONG x = 0; x < w; ++x, p += 4) idx[(size_t)x] = mapper.Map(p[0], p[1], p[2]);
        } else {
            // Serpentine scan; err0 holds this row's carried error, err1 collects the next row's.
            std::fill(err1.begin(), err1.end(), 0);
            const bool ltr = (y & 1) == 0;
            const int dir = ltr ? 1 : -1;
            for (LONG i = 0; i < w; ++i) {
                LONG x = ltr ? i : w - 1 - i;
                const BYTE* s = &row[(size_t)x * 4];
                int* e = &err0[((size_t)x + 1) * 3];
                int c[3];
                // Rounds the carried sixteenths to whole levels: an error of 24 adds (24 + 8) / 16
                // = 2. Clamping first keeps the error passed on within one channel's range.
                for (int k = 0; k < 3; ++k) c[k] = Clamp255(s[k] + (e[k] + 8) / 16);
                BYTE ix = mapper.Map(c[0], c[1], c[2]);
                idx[(size_t)x] = ix;
                const RGBQUAD& q = out.palette[ix];
                int d[3] = {c[0] - q.rgbBlue, c[1] - q.rgbGreen, c[2] - q.rgbRed};
                int* ahead = &err0[((size_t)(x + dir) + 1) * 3];
                int* below = &err1[((size_t)x + 1) * 3];
                int* belowAhead = &err1[((size_t)(x + dir) + 1) * 3];
                int* belowBehind = &err1[((size_t)(x - dir) + 1) * 3];
                // The weights 7, 3, 5 and 1 add up to 16, so the whole error moves on: a
                // difference of 10 sends 70, 30, 50 and 10 sixteenths. Ahead and behind follow
                // dir, so they swap sides on odd rows.
                for (int k = 0; k < 3; ++k) {
                    ahead[k] += d[k] * 7;
                    belowBehind[k] += d[k] * 3;
                    below[k] += d[k] * 5;
                    belowAhead[k] += d[k];
                }
            }
            std::swap(err0, err1);
        }
        PackIndices(out.Row(y), idx.data(), w, out.bitsPerPixel);
        if (!progress.Step(y + 1)) return false;
    }
    return true;
}

// A grey request always converts, even at equal depth. The dither and palette flags are not looked
// at, so an 8-bit source asked for 8 bits with the fixed palette is copied with its own.
bool IsSameLayout(const ToolkitBitmap& s, int bpp, DWORD flags)
{
    if (s.bitsPerPixel != bpp || (flags & IMG_CRF_GREY)) return false;
    if (bpp == 16) return s.rgb565 == ((flags & IMG_CRF_565) != 0);
    return true;
}

} // namespace

int ImgChangeBitsPerPixel(ToolkitBitmap* destination, const ToolkitBitmap* source, int bpp, DWORD flags)
{
    if (!destination || !source || !source->bits) return IMG_ERR_NO_BITMAP;
    const ToolkitBitmap& src = *source;
    if (IsSameLayout(src, bpp, flags)) return ImgCopyBitmap(destination, source);

    // Destination may be the source, so src must stay readable until the final move; an early
    // return leaves the destination as it was.
    ToolkitBitmap out;
    int rc = Allocate(out, src.width, src.height, bpp);
    if (rc != IMG_SUCCESS) return rc;
    out.order = src.order;
    out.bottomUp = src.bottomUp;
    out.xResolution = src.xResolution;
    out.yResolution = src.yResolution;
    out.regionKind = src.regionKind;
    out.regionRect = src.regionRect;
    out.rgb565 = bpp == 16 && (flags & IMG_CRF_565);
    // A 32-bit source reaches this line for 32 bits only with the grey flag, since the copy above
    // takes the other cases.
    out.hasAlpha = bpp == 32 && src.bitsPerPixel == 32 && src.hasAlpha;

    if (bpp > 8) {
        std::vector<BYTE> row((size_t)src.width * 4);
        Progress progress(src.height);
        for (LONG y = 0; y < src.height; ++y) {
            ExpandRow(src, y, row.data());
            PackRow(out, y, row.data(), nullptr);
            if (!progress.Step(y + 1)) return IMG_ERR_USER_ABORT;
        }
        *destination = std::move(out);
        return IMG_SUCCESS;
    }

    const int entries = 1 << bpp;
    const bool grey = (flags & IMG_CRF_GREY) != 0;
    bool dither = !(flags & IMG_CRF_NODITHER);
    if (grey) {
        SetGreyPalette(out, entries);
        // Grey dithers only below 8 bits, where 2 or 16 entries stand for the levels 0 to 255.
        dither = dither && bpp < 8;
    } else {
        // Few colours: keep them exactly.
        ColourSet set(entries);
        bool few = true;
        std::vector<BYTE> row((size_t)src.width * 4);
        for (LONG y = 0; few && y < src.height; ++y) {
            ExpandRow(src, y, row.data());
            const BYTE* p = row.data();
            for (LONG x = 0; x < src.width; ++x, p += 4)
                if (!set.Add((DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16))) {
                    few = false;
                    break;
                }
        }
        if (few) {
            std::vector<DWORD>& colours = set.MutableColours();
            // Dark to light, with equal lightness settled by colour value, so the palette does not
            // depend on the order in which the scan met the colours.
            std::sort(colours.begin(), colours.end(), [](DWORD a, DWORD b) {
                return Luma(a & 255, (a >> 8) & 255, a >> 16) < Luma(b & 255, (b >> 8) & 255, b >> 16) ||
                       (Luma(a & 255, (a >> 8) & 255, a >> 16) == Luma(b & 255, (b >> 8) & 255, b >> 16) && a < b);
            });
            // Must follow the sort and come before the first Index call, or pixels would get their
            // colours' old positions.
            set.Reindex();
            out.colourCount = (int)colours.size();
            for (size_t i = 0; i < colours.size(); ++i)
                out.palette[i] = {(BYTE)colours[i], (BYTE)(colours[i] >> 8), (BYTE)(colours[i] >> 16), 0};
            std::vector<BYTE> idx((size_t)src.width);
            Progress progress(src.height);
            for (LONG y = 0; y < src.height; ++y) {
                ExpandRow(src, y, row.data());
                const BYTE* p = row.data();
                for (LONG x = 0; x < src.width; ++x, p += 4)
                    idx[(size_t)x] = set.Index((DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16));
                PackIndices(out.Row(y), idx.data(), src.width, bpp);
                if (!progress.Step(y + 1)) return IMG_ERR_USER_ABORT;
            }
            *destination = std::move(out);
            return IMG_SUCCESS;
        }
        // At 1 bit this is reached with three or more colours; a picture of two, say red and blue,
        // has kept both above.
        if (bpp == 1 || (flags & IMG_CRF_FIXEDPALETTE))
            FixedPalette(bpp, out);
        else
            out.colourCount = MedianCut(src, entries, out.palette);
    }
    if (!MapToPalette(src, out, dither, grey)) return IMG_ERR_USER_ABORT;
    *destination = std::move(out);
    return IMG_SUCCESS;
}
