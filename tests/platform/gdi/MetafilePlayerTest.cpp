// The metafile player: WMF and EMF pictures drawn into memory DCs and probed, and damaged files.
#include "platform/gdi/Metafile.h"
#include "support/CpuTime.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

// A Windows metafile: 16-bit words, parameters in the order they are stored.
struct WmfBuilder
{
    // The first nine words are room for the header. bytes() fills them in on a copy, so records
    // can still be added afterwards, and the offsets in recordStarts hold for its result too. In
    // placeable() output they are 22 bytes further on.
    std::vector<uint16_t> words;
    std::vector<size_t> recordStarts; // in bytes
    WORD objects = 0;

    WmfBuilder() { words.assign(9, 0); }
    void rec(uint16_t fn, std::initializer_list<int> params)
    {
        recordStarts.push_back(words.size() * 2);
        // The size counts words and includes its own two words and the function word: selecting an
        // object with one parameter gives 4.
        uint32_t size = uint32_t(3 + params.size());
        words.push_back(uint16_t(size));
        words.push_back(uint16_t(size >> 16));
        words.push_back(fn);
        // Only the low 16 bits are kept, so -1 is stored as 0xFFFF.
        for (int p : params) words.push_back(uint16_t(p));
    }
    void recWords(uint16_t fn, const std::vector<uint16_t>& params)
    {
        recordStarts.push_back(words.size() * 2);
        uint32_t size = uint32_t(3 + params.size());
        words.push_back(uint16_t(size));
        words.push_back(uint16_t(size >> 16));
        words.push_back(fn);
        words.insert(words.end(), params.begin(), params.end());
    }
    std::vector<uint8_t> bytes(bool eof = true)
    {
        std::vector<uint16_t> w = words;
        // The end record is a size of 3 words and function 0. Without it the file stops after its
        // last drawing record, which is one of the damaged cases.
        if (eof) w.insert(w.end(), {3, 0, 0});
        w[0] = 1; // memory metafile
        w[1] = 9; // header words
        w[2] = 0x0300;
        // The length in words covers header and end record, so it can only be set once the end
        // record is in place.
        w[3] = uint16_t(w.size());
        w[4] = uint16_t(w.size() >> 16);
        // The number of slots in the object table. It must cover the highest index the records
        // use, or selecting that object fails.
        w[5] = objects;
        std::vector<uint8_t> out(w.size() * 2);
        std::memcpy(out.data(), w.data(), out.size());
        return out;
    }
    // With a placeable header in front.
    std::vector<uint8_t> placeable(int16_t l, int16_t t, int16_t r, int16_t b, uint16_t inch)
    {
        std::vector<uint8_t> body = bytes();
        // Key in two words, an unused handle, the box, units per inch, two reserved words and the
        // checksum. The checksum stays 0, and the tests expect such a file to play all the same.
        uint16_t h[11] = {0xCDD7, 0x9AC6, 0, uint16_t(l), uint16_t(t), uint16_t(r), uint16_t(b), inch, 0, 0, 0};
        std::vector<uint8_t> out(22);
        std::memcpy(out.data(), h, 22);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

// An enhanced metafile: 32-bit values.
struct EmfBuilder
{
    std::vector<uint8_t> data;
    std::vector<size_t> recordStarts;

    explicit EmfBuilder(int frame01mm = 1000)
    {
        // The 108-byte header. The reference device has 1000 pixels over 100 mm, so the default
        // frame of 1000 hundredths of a millimetre is 10 mm or 100 pixels, in step with the bounds
        // 0 to 99.
        std::vector<uint32_t> h = {1,
                                   108,
                                   0,
                                   0,
                                   99,
                                   99,
                                   0,
                                   0,
                                   uint32_t(frame01mm),
                                   uint32_t(frame01mm),
                                   0x464D4520,
                                   0x10000,
                                   0,
                                   0,
                                   16 /* handles */,
                                   0,
                                   0,
                                   0,
                                   1000,
                                   1000,
                                   100,
                                   100,
                                   0,
                                   0,
                                   0,
                                   100000,
                                   100000};
        put(h);
    }
    void put(const std::vector<uint32_t>& v)
    {
        size_t at = data.size();
        data.resize(at + v.size() * 4);
        std::memcpy(data.data() + at, v.data(), v.size() * 4);
    }
    void rec(uint32_t type, std::vector<uint32_t> params)
    {
        recordStarts.push_back(data.size());
        // Unlike WMF, the size is in bytes and comes after the type. It counts both of them, so a
        // record without parameters has size 8.
        std::vector<uint32_t> v = {type, uint32_t(8 + params.size() * 4)};
        v.insert(v.end(), params.begin(), params.end());
        put(v);
    }
    // Record parameters are passed as 32-bit integers, so a float of a transform goes in as its
    // bit pattern, not as a rounded number.
    static uint32_t f(float x)
    {
        uint32_t u;
        std::memcpy(&u, &x, 4);
        return u;
    }
    std::vector<uint8_t> bytes(bool eof = true)
    {
        std::vector<uint8_t> out = data;
        if (eof) {
            // Type 14 ends the file: 20 bytes, no palette, and the size once more as the last
            // word.
            uint32_t e[5] = {14, 20, 0, 0, 20};
            out.insert(out.end(), reinterpret_cast<uint8_t*>(e), reinterpret_cast<uint8_t*>(e) + 20);
        }
        uint32_t n = uint32_t(out.size());
        // Byte 48 of the header holds the file's length, which is known only after the end record
        // has been added. Only the copy is changed, so the builder stays usable.
        std::memcpy(out.data() + 48, &n, 4);
        return out;
    }
};

// A 2 x 2 24-bit DIB: red, green on top, blue, black below; header then rows, bottom-up.
inline std::vector<uint32_t> Dib2x2()
{
    // A 40-byte header: 2 wide, 2 high, one plane, 24 bits. The positive height makes the rows run
    // bottom-up. Each row has 6 bytes of pixels, padded to 8, hence 16 bytes of bits.
    std::vector<uint32_t> v = {40, 2, 2, 1 | (24u << 16), 0, 16, 0, 0, 0, 0};
    // bottom row: blue, black; top row: red, green (BGR bytes, rows of 8 bytes)
    uint8_t rows[16] = {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    std::vector<uint32_t> bits(4);
    std::memcpy(bits.data(), rows, 16);
    v.insert(v.end(), bits.begin(), bits.end());
    return v;
}

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kBlack = 0,
               kWhite = RGB(255, 255, 255), kMagenta = RGB(255, 0, 255);

std::vector<uint16_t> dibWords()
{
    std::vector<uint32_t> d = Dib2x2();
    std::vector<uint16_t> w(d.size() * 2);
    std::memcpy(w.data(), d.data(), d.size() * 4);
    return w;
}

// Every record kind the WMF player draws, laid out over 100 x 100 logical units.
WmfBuilder pictureWmf()
{
    // New objects take the lowest free slot, so the slot numbers used for selecting follow from
    // the order of creation and deletion. Adding or moving a create record shifts the later ones.
    WmfBuilder w;
    w.objects = 8;
    w.rec(0x020B, {0, 0});                        // window origin
    w.rec(0x020C, {100, 100});                    // window extent (y, x)
    // A brush record holds style, low and high word of the colour, and hatch. Blue is 0x00FF0000
    // as a COLORREF, so its low word is 0 and its high word 0x00FF.
    w.rec(0x02FC, {BS_SOLID, 0x0000, 0x00FF, 0}); // blue brush: object 0
    w.rec(0x012D, {0});
    w.rec(0x02FA, {PS_NULL, 0, 0, 0, 0}); // null pen: object 1
    w.rec(0x012D, {1});
    w.rec(0x041B, {30, 30, 5, 5});                // rectangle (bottom, right, top, left)
    w.rec(0x02FC, {BS_SOLID, 0x00FF, 0x0000, 0}); // red brush: object 2
    w.rec(0x012D, {2});
    w.rec(0x0418, {35, 70, 5, 40});               // ellipse
    w.rec(0x001E, {});                            // save
    w.rec(0x02FC, {BS_SOLID, 0xFF00, 0x0000, 0}); // green brush: object 3
    w.rec(0x012D, {3});
    w.rec(0x0127, {-1}); // restore: red again
    // Green is no longer selected after the restore, so its slot can be freed. The black pen below
    // then lands in slot 3.
    w.rec(0x01F0, {3});
    // Count first, then the points in x, y order. The probe at (85, 12) expects red, which shows
    // that the restore brought back the brush selected before the save.
    w.rec(0x0324, {3, 75, 5, 95, 5, 85, 30}); // triangle
    w.rec(0x001E, {});
    w.rec(0x0416, {60, 20, 40, 5}); // clip to (5, 40, 20, 60)
    // The rectangle reaches x = 40 but the clip stops it at 20: the probe at (10, 50) is red and
    // the one at (30, 50) stays white. The restore after it lifts the clip again.
    w.rec(0x041B, {60, 40, 40, 5});
    w.rec(0x0127, {-1});
    w.rec(0x0538, {2, 4, 4, 50, 40, 60, 40, 60, 50, 50, 50, 65, 40, 75, 40, 75, 50, 65, 50}); // two squares
    w.rec(0x0106, {WINDING});
    // Every inner point is circled twice in the same direction. Alternate filling would leave the
    // square empty, while winding fills it, as the probe at (87, 47) expects.
    w.rec(0x0324, {8, 80, 40, 95, 40, 95, 55, 80, 55, 80, 40, 95, 40, 95, 55, 80, 55}); // square twice round
    w.rec(0x02FA, {PS_SOLID, 3, 0, 0, 0}); // black pen, 3 wide: object 3 again
    w.rec(0x012D, {3});
    w.rec(0x0214, {70, 5}); // move to (5, 70)
    w.rec(0x0213, {70, 40});
    // The second line inverts what lies under it, so on the white ground it comes out black. The
    // copy mode is put back for the records that follow.
    w.rec(0x0104, {R2_NOT});
    w.rec(0x0214, {76, 5});
    w.rec(0x0213, {76, 40});
    w.rec(0x0104, {R2_COPYPEN});
    // The raster operation SRCCOPY with its low word first, colour usage, then source height,
    // width, y and x, and the same order for the target. Each source pixel covers 15 x 15 units,
    // so red is probed at (67, 67) and green at (82, 67).
    std::vector<uint16_t> blt = {0x0020, 0x00CC, DIB_RGB_COLORS, 2, 2, 0, 0, 30, 30, 60, 60};
    std::vector<uint16_t> dib = dibWords();
    blt.insert(blt.end(), dib.begin(), dib.end());
    w.recWords(0x0F43, blt);         // StretchDIB into (60, 60, 90, 90)
    w.rec(0x0209, {0x00FF, 0x00FF}); // text colour magenta
    w.rec(0x0102, {TRANSPARENT});
    // Nine words of font attributes, then 16 words for the face name of 32 bytes. The zeros left
    // after the name end the string.
    std::vector<uint16_t> font(9 + 16, 0);
    font[0] = uint16_t(-20);
    font[4] = FW_BOLD;
    std::memcpy(&font[9], "Arial", 5);
    w.recWords(0x02FB, font); // object 4
    w.rec(0x012D, {4});
    // Length, the characters packed two to a word with the first in the low byte, then y before x.
    w.rec(0x0521, {2, 'H' | ('H' << 8), 80, 5}); // "HH" at (5, 80)
    return w;
}

EmfBuilder pictureEmf()
{
    // Logical coordinates are ten times the pixels of a 100-pixel picture: the rectangle from 50
    // to 300 covers 5 to 30, the space in which the probes are given.
    EmfBuilder e;
    e.rec(17, {MM_ANISOTROPIC});
    e.rec(9, {1000, 1000});                // window extent
    e.rec(11, {100, 100});                 // viewport extent: a tenth
    e.rec(39, {1, BS_SOLID, 0xFF0000, 0}); // blue brush
    e.rec(37, {1});
    // The high bit marks a stock object, which has no slot in the file's own table. Without a pen,
    // the edges of the shapes add no colour.
    e.rec(37, {0x80000000u | NULL_PEN});
    e.rec(43, {50, 50, 300, 300});
    e.rec(35, {EmfBuilder::f(1), 0, 0, EmfBuilder::f(1), EmfBuilder::f(400), 0}); // world: moved right
    // The shift of 400 puts the ellipse at 400 to 700 across, so its centre is probed at (55, 20).
    // A player that ignored the transform would draw it over the first rectangle.
    e.rec(42, {0, 50, 300, 350});
    e.rec(36, {0, 0, 0, 0, 0, 0, 1});                                      // identity
    // 48 bytes of region data: a 32-byte header and one rectangle of 16 bytes. Its coordinates are
    // pixels and do not pass through the window scaling, so of the next rectangle, 70 to 95
    // across, only 75 to 85 is painted.
    e.rec(75, {48, RGN_COPY, 32, 1, 1, 16, 75, 5, 85, 30, 75, 5, 85, 30}); // clip (75, 5, 85, 30) pixels
    e.rec(43, {700, 50, 950, 300});
    // No region data with RGN_COPY removes the clip, or the shapes below would be cut to that
    // narrow strip.
    e.rec(75, {0, RGN_COPY});
    e.rec(59, {});
    // The polygon only adds to the open path, and the fill record after the path's end paints it.
    // The 16-bit points are packed with x in the low half and y in the high half.
    e.rec(86, {0, 0, 0, 0, 3, 50 | (400u << 16), 300 | (400u << 16), 175 | (600u << 16)}); // triangle
    e.rec(60, {});
    e.rec(62, {0, 0, 0, 0});
    e.rec(38, {2, PS_SOLID, 30, 0, 0x0000FF}); // red pen, 3 pixels
    e.rec(37, {2});
    // A Bézier curve whose four points lie on one line, so it must come out as a straight stroke
    // from 40 to 70 at height 45.
    e.rec(85, {0, 0, 0, 0, 4, 400 | (450u << 16), 500 | (450u << 16), 600 | (450u << 16), 700 | (450u << 16)});
    e.rec(37, {0x80000000u | NULL_PEN});
    e.rec(33, {});
    e.rec(39, {3, BS_SOLID, 0x00FF00, 0});
    e.rec(37, {3});
    e.rec(34, {uint32_t(-1)});
    e.rec(43, {50, 650, 300, 900}); // the blue brush again
    std::vector<uint32_t> dib = Dib2x2();
    // Offsets count from the start of the record: 8 bytes of type and size and 18 parameters of 4
    // bytes make 80 for the DIB header. The bits follow its 40 bytes, at 120.
    std::vector<uint32_t> sd = {0, 0, 0, 0, 600, 600, 0, 0, 2, 2, 80, 40, 120, 16, DIB_RGB_COLORS, SRCCOPY, 300, 300};
    sd.insert(sd.end(), dib.begin(), dib.end());
    e.rec(81, sd);
    // Turned 45 degrees about (450, 750): a diamond.
    float c = 0.70710678f;
    e.rec(35, {EmfBuilder::f(c), EmfBuilder::f(c), EmfBuilder::f(-c), EmfBuilder::f(c), EmfBuilder::f(450),
               EmfBuilder::f(750)});
    // Half the diagonal is 99 units, or 9.9 pixels. The probe at (53, 75), 8 pixels from the
    // centre, is inside, while (52, 82), 7 pixels off both ways, is outside. An unturned square
    // would miss (53, 75).
    e.rec(43, {uint32_t(-70), uint32_t(-70), 70, 70});
    e.rec(36, {0, 0, 0, 0, 0, 0, 1});
    return e;
}

bool playInto(HDC dc, const std::vector<uint8_t>& bytes, bool emf, RECT rc)
{
    HENHMETAFILE h = emf ? SetEnhMetaFileBits(UINT(bytes.size()), bytes.data())
                         : SetWinMetaFileBits(UINT(bytes.size()), bytes.data(), nullptr, nullptr);
    // A file may be refused here or only while playing. Both give false, so the tests for damage
    // do not depend on where it is noticed.
    if (!h) return false;
    BOOL ok = PlayEnhMetaFile(dc, h, &rc);
    DeleteEnhMetaFile(h);
    return ok;
}

// The right and bottom edges are excluded, as in GDI rectangles. One pixel of the exact colour is
// enough, so the check does not depend on the precise shape of the letters.
bool anyPixel(const Canvas& c, RECT r, COLORREF want)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (c.At(x, y) == want) return true;
    return false;
}

// A point in percent of the picture's width and height, and the colour expected there.
struct Probe
{
    int x, y;
    COLORREF c;
};

// Probes in the picture's 100 x 100 space.
const std::vector<Probe> kWmfProbes = {
    {15, 15, kBlue}, {55, 20, kRed},   {41, 6, kWhite},  {85, 12, kRed},   {10, 50, kRed},   {30, 50, kWhite},
    {55, 45, kRed},  {70, 45, kRed},   {62, 45, kWhite}, {87, 47, kRed},   {20, 70, kBlack}, {20, 76, kBlack},
    {67, 67, kRed},  {82, 67, kGreen}, {67, 82, kBlue},  {82, 82, kBlack}, {50, 95, kWhite},
};
const std::vector<Probe> kEmfProbes = {
    {15, 15, kBlue}, {55, 20, kBlue}, {41, 6, kWhite},  {80, 15, kBlue},  {90, 15, kWhite}, {17, 45, kBlue},
    {55, 45, kRed},  {17, 77, kBlue}, {67, 67, kRed},   {82, 67, kGreen}, {67, 82, kBlue},  {82, 82, kBlack},
    {45, 75, kBlue}, {53, 75, kBlue}, {52, 82, kWhite}, {37, 75, kBlue},
};

void expectProbes(const Canvas& c, const std::vector<Probe>& probes, int size, int ox = 0, int oy = 0)
{
    for (const Probe& p : probes) {
        // Scales the percentage to the size drawn: 15 in a picture of 200 is pixel 30, and with an
        // offset of 20 it is read at 50.
        int x = ox + p.x * size / 100, y = oy + p.y * size / 100;
        EXPECT_EQ(c.At(x, y), p.c) << "at " << p.x << "," << p.y << " of a picture of " << size;
    }
}

TEST(MetafilePlayer, WmfAtTwoSizesAndOnAMetricPage)
{
    std::vector<uint8_t> wmf = pictureWmf().bytes();
    for (int size : {100, 200}) {
        Canvas c(size, size);
        EXPECT_TRUE(playInto(c.dc, wmf, false, RECT{0, 0, size, size}));
        expectProbes(c, kWmfProbes, size);
        int s = size / 5;
        EXPECT_TRUE(anyPixel(c, RECT{s / 4, size * 80 / 100, size / 2, size}, kMagenta)) << "text at " << size;
    }
    // Tenths of a millimetre with y upwards: (0, 0) to (529, -529) is 200 pixels at 96 dpi.
    Canvas c(240, 240);
    SetMapMode(c.dc, MM_LOMETRIC);
    // The viewport origin is in pixels, so the picture starts at (20, 20) and leaves a margin of
    // 20 on every side of the 240-pixel canvas. The probes are moved by the same offset.
    SetViewportOrgEx(c.dc, 20, 20, nullptr);
    EXPECT_TRUE(playInto(c.dc, wmf, false, RECT{0, 0, 529, -529}));
    expectProbes(c, kWmfProbes, 200, 20, 20);
    EXPECT_EQ(GetMapMode(c.dc), MM_LOMETRIC) << "the caller's mapping comes back";
}

TEST(MetafilePlayer, EmfAtTwoSizesAndOnAMetricPage)
{
    std::vector<uint8_t> emf = pictureEmf().bytes();
    for (int size : {100, 200}) {
        Canvas c(size, size);
        EXPECT_TRUE(playInto(c.dc, emf, true, RECT{0, 0, size, size}));
        expectProbes(c, kEmfProbes, size);
    }
    Canvas c(240, 240);
    SetMapMode(c.dc, MM_LOMETRIC);
    SetViewportOrgEx(c.dc, 20, 20, nullptr);
    EXPECT_TRUE(playInto(c.dc, emf, true, RECT{0, 0, 529, -529}));
    expectProbes(c, kEmfProbes, 200, 20, 20);
}

// A clip path far beyond the picture costs what the DC holds, not what the path spans, with
// and without a clip of the caller's.
TEST(MetafilePlayer, HugeClipPathPlaysQuickly)
{
    EmfBuilder e;
    // The triangle's long side runs where x + y is 200000000, so the whole picture lies deep
    // inside the clip and must be painted in full.
    const uint32_t lo = uint32_t(-100000000), hi = 300000000;
    e.rec(59, {});                                     // begin path
    e.rec(3, {0, 0, 0, 0, 3, lo, lo, hi, lo, lo, hi}); // triangle far larger than the picture
    e.rec(60, {});                                     // end path
    e.rec(67, {RGN_COPY});                             // select clip path
    e.rec(39, {1, BS_SOLID, 0xFF0000, 0});             // blue brush
    e.rec(37, {1});
    e.rec(43, {0, 0, 99, 99});
    const std::vector<uint8_t> emf = e.bytes();
    for (bool callerClip : {false, true}) {
        Canvas c(40, 40);
        HRGN clip = CreateRectRgn(0, 0, 40, 40);
        // The caller's clip covers the whole canvas, so both rounds must give the same picture.
        // SelectClipRgn works on a copy, which leaves the region to be deleted here.
        if (callerClip) SelectClipRgn(c.dc, clip);
        // Process CPU time rather than elapsed time, so waiting behind other programs does not
        // count against the limit.
        const double seconds = CpuSecondsOf(CpuClock::Process, [&] {
            EXPECT_TRUE(playInto(c.dc, emf, true, RECT{0, 0, 40, 40}));
        });
        EXPECT_LT(seconds, 2.5) << callerClip;
        EXPECT_EQ(c.At(20, 20), kBlue) << callerClip;
        DeleteObject(clip);
    }
}

TEST(MetafilePlayer, PlaceableBoxFramesAPictureWithoutWindowRecords)
{
    WmfBuilder w;
    w.objects = 1;
    w.rec(0x02FC, {BS_SOLID, 0x0000, 0x00FF, 0});
    w.rec(0x012D, {0});
    w.rec(0x041B, {30, 30, 5, 5});
    // The box of 50 units is stretched over 100 pixels, so the rectangle from 5 to 30 covers 10 to
    // 60: (30, 30) is blue and (65, 65) stays white.
    std::vector<uint8_t> wmf = w.placeable(0, 0, 50, 50, 96);
    Canvas c(100, 100);
    EXPECT_TRUE(playInto(c.dc, wmf, false, RECT{0, 0, 100, 100}));
    EXPECT_EQ(c.At(30, 30), kBlue);
    EXPECT_EQ(c.At(65, 65), kWhite);
    HENHMETAFILE h = SetWinMetaFileBits(UINT(wmf.size()), wmf.data(), nullptr, nullptr);
    ENHMETAHEADER hdr{};
    ASSERT_EQ(GetEnhMetaFileHeader(h, sizeof hdr, &hdr), sizeof hdr);
    EXPECT_EQ(hdr.rclFrame.right, 1323); // 50 units at 96 to the inch, in 0.01 mm
    DeleteEnhMetaFile(h);
    // A picture description's huge extent gives bounds without overflowing.
    METAFILEPICT pict{MM_ANISOTROPIC, 2000000000, 33232090, nullptr};
    h = SetWinMetaFileBits(UINT(wmf.size()), wmf.data(), nullptr, &pict);
    ASSERT_EQ(GetEnhMetaFileHeader(h, sizeof hdr, &hdr), sizeof hdr);
    EXPECT_EQ(hdr.rclFrame.bottom, 33232090);
    EXPECT_EQ(hdr.rclBounds.bottom, 1256016); // 33232090 / 2540 * 96
    DeleteEnhMetaFile(h);
    // Without the box the drawing's own bounds frame it: the rectangle fills the picture.
    Canvas d(100, 100);
    EXPECT_TRUE(playInto(d.dc, w.bytes(), false, RECT{0, 0, 100, 100}));
    EXPECT_EQ(d.At(2, 2), kBlue);
    EXPECT_EQ(d.At(97, 97), kBlue);
}

TEST(MetafilePlayer, MirroredRectangleMirrorsThePicture)
{
    std::vector<uint8_t> emf = pictureEmf().bytes();
    Canvas c(100, 100);
    // Left and right are swapped, so pixel x of the upright picture lands on 100 - 1 - x: the red
    // at 67 is expected at 32.
    EXPECT_TRUE(playInto(c.dc, emf, true, RECT{100, 0, 0, 100}));
    EXPECT_EQ(c.At(100 - 1 - 67, 67), kRed);
    EXPECT_EQ(c.At(100 - 1 - 82, 67), kGreen);
    EXPECT_EQ(c.At(100 - 1 - 15, 15), kBlue);
}

TEST(MetafilePlayer, CallersClipAndObjectsSurvive)
{
    Canvas c(100, 100);
    HRGN clip = CreateRectRgn(0, 0, 50, 100);
    SelectClipRgn(c.dc, clip);
    HBRUSH mine = CreateSolidBrush(kGreen);
    HGDIOBJ before = SelectObject(c.dc, mine);
    SetTextColor(c.dc, kGreen);
    // The EMF resets its clip with a null region: the caller's clip still holds.
    EXPECT_TRUE(playInto(c.dc, pictureEmf().bytes(), true, RECT{0, 0, 100, 100}));
    EXPECT_EQ(c.At(15, 15), kBlue);
    // Red in the unclipped picture, but right of the caller's clip at x = 50, so it must keep the
    // white ground even after the EMF has dropped its own clip.
    EXPECT_EQ(c.At(67, 67), kWhite);
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), HGDIOBJ(mine));
    EXPECT_EQ(GetTextColor(c.dc), kGreen);
    SelectObject(c.dc, before);
    DeleteObject(mine);
    DeleteObject(clip);
}

// ---- damaged files ----------------------------------------------------------------------------

struct Damage
{
    std::string name;
    std::vector<uint8_t> bytes;
};

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

std::vector<Damage> damagedWmfs()
{
    WmfBuilder w = pictureWmf();
    std::vector<uint8_t> good = w.bytes();
    std::vector<Damage> out;
    // Every record of the good picture is damaged in four ways in turn. The cut copies keep a
    // header that still gives the full length.
    for (size_t at : w.recordStarts) {
        out.push_back({"cut at record " + std::to_string(at), std::vector<uint8_t>(good.begin(), good.begin() + at)});
        // Four bytes on, the size is there but the function word is gone.
        out.push_back(
            {"cut inside record " + std::to_string(at), std::vector<uint8_t>(good.begin(), good.begin() + at + 4)});
        Damage z{"zero size at " + std::to_string(at), good};
        // A size of 0 is below the three-word minimum, and stepping by it would stay on the same
        // record for ever.
        put32(z.bytes, at, 0);
        out.push_back(z);
        Damage h{"huge size at " + std::to_string(at), good};
        // Doubled to bytes, this size is 4294967294, too much for a signed 32-bit integer.
        put32(h.bytes, at, 0x7FFFFFFF);
        out.push_back(h);
    }
    std::vector<uint8_t> noEof = w.bytes(false);
    out.push_back({"no end record", noEof});
    // The table has one slot, so 8 is just some way past it and 0xFFFF is the largest index a word
    // can hold.
    for (int index : {8, 0xFFFF}) {
        WmfBuilder b;
        b.objects = 1;
        b.rec(0x020C, {100, 100});
        b.rec(0x012D, {index});
        b.rec(0x041B, {30, 30, 5, 5});
        out.push_back({"select object " + std::to_string(index), b.bytes()});
        WmfBuilder d = b;
        // The copy keeps its object count of 1. Cutting back to the nine header words drops its
        // records before the new ones are added.
        d.words.resize(9);
        d.recordStarts.clear();
        d.rec(0x020C, {100, 100});
        d.rec(0x01F0, {index});
        out.push_back({"delete object " + std::to_string(index), d.bytes()});
    }
    WmfBuilder poly;
    poly.rec(0x020C, {100, 100});
    // The count claims 65535 points where four words hold two.
    poly.rec(0x0324, {0xFFFF, 1, 2, 3, 4});
    out.push_back({"polygon count past its record", poly.bytes()});
    WmfBuilder pp;
    pp.rec(0x020C, {100, 100});
    pp.rec(0x0538, {0xFFFF, 4, 4});
    out.push_back({"poly-polygon counts past the record", pp.bytes()});
    WmfBuilder dib;
    dib.rec(0x020C, {100, 100});
    std::vector<uint16_t> blt = {0x0020, 0x00CC, 0, 2, 2, 0, 0, 30, 30, 60, 60};
    std::vector<uint16_t> d = dibWords();
    // A row of 32767 pixels takes 98304 bytes after padding, so two rows need 196608 where 16 are
    // present.
    d[2] = 0x7FFF; // width 32767, height 2: bits far short
    blt.insert(blt.end(), d.begin(), d.end());
    dib.recWords(0x0F43, blt);
    dib.rec(0x012D, {77});
    out.push_back({"bitmap larger than its bits", dib.bytes()});
    WmfBuilder rgn;
    rgn.rec(0x020C, {100, 100});
    // The sixth word announces 32767 scans, but only three words of scan data follow the bounds.
    rgn.rec(0x06FF, {0, 6, 0, 0, 0, 0x7FFF, 0, 0, 0, 10, 10, 2, 0, 10});
    out.push_back({"region with more scans than data", rgn.bytes()});
    return out;
}

TEST(MetafilePlayer, DamagedWmfEndsWithAFailure)
{
    for (const Damage& d : damagedWmfs()) {
        Canvas c(60, 60);
        EXPECT_FALSE(playInto(c.dc, d.bytes, false, RECT{0, 0, 60, 60})) << d.name;
    }
}

std::vector<Damage> damagedEmfs()
{
    EmfBuilder e = pictureEmf();
    std::vector<uint8_t> good = e.bytes();
    std::vector<Damage> out;
    for (size_t at : e.recordStarts) {
        out.push_back({"cut at record " + std::to_string(at), std::vector<uint8_t>(good.begin(), good.begin() + at)});
        // Twelve bytes keep type, size and one parameter. A record without parameters has only 8,
        // so there the cut falls 4 bytes into the next record.
        out.push_back(
            {"cut inside record " + std::to_string(at), std::vector<uint8_t>(good.begin(), good.begin() + at + 12)});
        Damage z{"zero size at " + std::to_string(at), good};
        // The size is the second value of an EMF record, after the type.
        put32(z.bytes, at + 4, 0);
        out.push_back(z);
        Damage h{"huge size at " + std::to_string(at), good};
        // Added to the offset in 32 bits this wraps round: 108 + 0xFFFFFFF0 gives 92, which would
        // look like a place within the file.
        put32(h.bytes, at + 4, 0xFFFFFFF0);
        out.push_back(h);
    }
    out.push_back({"no end record", e.bytes(false)});
    // Puts a single bad record between a good header and a good end record, so the failure
    // expected can only come from that record.
    auto one = [&](std::string name, uint32_t type, std::vector<uint32_t> params) {
        EmfBuilder b;
        b.rec(type, params);
        out.push_back({name, b.bytes()});
    };
    // The header declares 16 handles, so 15 is the last index and 16 the first one outside.
    one("select object past the table", 37, {16});
    one("select object far past the table", 37, {0x7FFFFFFF});
    one("delete object past the table", 40, {500});
    one("create pen past the table", 38, {99, PS_SOLID, 1, 0, 0});
    one("polygon with a huge count", 3, {0, 0, 0, 0, 0xFFFFFFFF, 1, 2});
    // 0x40000000 counts of 4 bytes make exactly 2 to the power of 32, which is 0 in 32-bit
    // arithmetic and would pass a careless length check.
    one("poly-polygon with a huge count", 8, {0, 0, 0, 0, 0x40000000, 0x40000000, 1, 2});
    // One point in total is announced and present, but the only polygon claims 1000.
    one("poly-polygon counts beyond its points", 91, {0, 0, 0, 0, 1, 1, 1000, 0});
    // Here 0x10000000 rectangles of 16 bytes also wrap to 0 in 32 bits, while the data holds one.
    one("clip region with a huge count", 75, {48, RGN_COPY, 32, 1, 0x10000000, 16, 0, 0, 1, 1, 0, 0, 1, 1});
    one("text longer than its record", 84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0x7FFFFFFF, 76, 0, 0, 0, 0, 0, 0});
    // The record is 80 bytes long, so the header offset of 80 already points to its end, and the
    // bits are said to lie far beyond it.
    one("bitmap outside its record", 81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 0x7FFFFF00, 16, 0, SRCCOPY, 10, 10});
    return out;
}

TEST(MetafilePlayer, DamagedEmfEndsWithAFailure)
{
    for (const Damage& d : damagedEmfs()) {
        Canvas c(60, 60);
        EXPECT_FALSE(playInto(c.dc, d.bytes, true, RECT{0, 0, 60, 60})) << d.name;
    }
}

// An EMF holding the given EMF in a multi-format comment, drawn over the whole frame.
std::vector<uint8_t> wrap(const std::vector<uint8_t>& inner)
{
    EmfBuilder e;
    // The last value, 44, is where the inner file starts, counted from the identifier in the
    // second word: eleven words of 4 bytes.
    std::vector<uint32_t> p = {
        0, 0x43494447, 0x40000004, 0, 0, 1000, 1000, 1, 0x464D4520, 0x10000, uint32_t(inner.size()), 44};
    // Rounded up to whole 32-bit values. The exact length is stored separately, so padding is not
    // taken for part of the inner file.
    std::vector<uint32_t> body((inner.size() + 3) / 4);
    std::memcpy(body.data(), inner.data(), inner.size());
    p.insert(p.end(), body.begin(), body.end());
    // The comment's data length leaves out the length word itself, and is known only once the
    // inner file has been added.
    p[0] = uint32_t((p.size() - 1) * 4);
    e.rec(70, p);
    return e.bytes();
}

TEST(MetafilePlayer, NestedPicturesPlayUpToALimit)
{
    EmfBuilder inner;
    inner.rec(39, {1, BS_SOLID, 0xFF0000, 0});
    inner.rec(37, {1});
    inner.rec(43, {0, 0, 100, 100});
    std::vector<uint8_t> bytes = inner.bytes();
    bytes = wrap(wrap(bytes));
    Canvas c(50, 50);
    EXPECT_TRUE(playInto(c.dc, bytes, true, RECT{0, 0, 50, 50}));
    EXPECT_EQ(c.At(25, 25), kBlue);
    // Together with the first two this makes 42 layers, each well formed, so only the limit on
    // depth can make the playing fail.
    for (int i = 0; i < 40; ++i) bytes = wrap(bytes);
    EXPECT_FALSE(playInto(c.dc, bytes, true, RECT{0, 0, 50, 50}));
}

TEST(MetafilePlayer, RefusesWhatIsNoMetafile)
{
    std::vector<uint8_t> wmf = pictureWmf().bytes();
    // Each round spoils one header word of a good file: the type at byte 0, the header size at
    // byte 2 and the version at byte 4.
    for (auto [at, value] : std::vector<std::pair<size_t, uint16_t>>{{0, 3}, {2, 8}, {4, 0x200}}) {
        std::vector<uint8_t> b = wmf;
        put16(b, at, value);
        EXPECT_EQ(SetWinMetaFileBits(UINT(b.size()), b.data(), nullptr, nullptr), nullptr) << at;
    }
    // Ten bytes are fewer than the 18 of the header.
    EXPECT_EQ(SetWinMetaFileBits(10, wmf.data(), nullptr, nullptr), nullptr);
    std::vector<uint8_t> emf = pictureEmf().bytes();
    EXPECT_EQ(SetEnhMetaFileBits(UINT(emf.size()), wmf.data()), nullptr);
    // Byte 40 is the first of the signature that marks the data as an EMF.
    emf[40] = 'X';
    EXPECT_EQ(SetEnhMetaFileBits(UINT(emf.size()), emf.data()), nullptr);
    EXPECT_FALSE(DeleteEnhMetaFile(nullptr));
}

TEST(MetafilePlayer, HandlesCopyAndReport)
{
    std::vector<uint8_t> emf = pictureEmf().bytes();
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(emf.size()), emf.data());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetObjectType(h), OBJ_ENHMETAFILE);
    ENHMETAHEADER hdr{};
    // With no buffer the call reports the size needed, here the 108 bytes of the builder's header.
    EXPECT_EQ(GetEnhMetaFileHeader(h, 0, nullptr), 108u);
    EXPECT_EQ(GetEnhMetaFileHeader(h, sizeof hdr, &hdr), 108u);
    EXPECT_EQ(hdr.rclFrame.right, 1000);
    EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), emf.size());
    HENHMETAFILE copy = CopyEnhMetaFile(h, nullptr);
    // The original goes before the copy is played, so the copy has to hold the picture on its own.
    DeleteEnhMetaFile(h);
    Canvas c(100, 100);
    RECT rc{0, 0, 100, 100};
    EXPECT_TRUE(PlayEnhMetaFile(c.dc, copy, &rc));
    EXPECT_EQ(c.At(67, 67), kRed);
    EXPECT_TRUE(DeleteEnhMetaFile(copy));
    EXPECT_FALSE(PlayEnhMetaFile(c.dc, copy, &rc)) << "a deleted handle plays nothing";
}

} // namespace
