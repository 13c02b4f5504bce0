/*
 * Checks CMetafile from file to pixels: loading a placeable WMF, fitting its natural size into a
 * rectangle, rendering and playing it, and storing it in an archive. placeableWmf assembles the
 * file in memory, with arguments for a false size field or other bounds, and writeFile puts it
 * into a temporary folder. The sample's rectangle spans the middle half of its window, so the
 * expected pixels follow from the target size. The archive test depends on the file staying on
 * disk, since the record leads back to it by path.
 */
#include "core/Metafile.h"

#include "platform/mfc/MemFile.h"
#include "plugins/common/PictureInfo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A placeable WMF: window 0..100, a blue rectangle over (25, 25)-(75, 75).
std::vector<uint8_t> placeableWmf(uint16_t inch = 1440, int16_t r = 1440, int16_t b = 720, uint32_t sizeWords = 0)
{
    // The nine words of the metafile header. Words 3 and 4 hold the total size and are filled in
    // once the records are complete.
    std::vector<uint16_t> w = {1, 9, 0x300, 0, 0, 1, 0, 0, 0};
    // A record is its length in words, low half first, then the function number and the
    // parameters. The length counts its own three leading words, so four parameters give 7.
    auto rec = [&](uint16_t fn, std::vector<uint16_t> p) {
        w.push_back(uint16_t(3 + p.size()));
        w.push_back(0);
        w.push_back(fn);
        w.insert(w.end(), p.begin(), p.end());
    };
    rec(0x020B, {0, 0});
    rec(0x020C, {100, 100});
    rec(0x02FC, {0, 0, 0xFF, 0});
    rec(0x012D, {0});
    rec(0x02FA, {5, 0, 0, 0, 0});
    rec(0x012D, {1});
    // Rectangle parameters are stored in reverse: bottom, right, top, left.
    rec(0x041B, {75, 75, 25, 25});
    rec(0, {});
    // A size given by the caller goes into the header alone and leaves the data unchanged, so a
    // file can claim more than it holds.
    uint32_t size = sizeWords ? sizeWords : uint32_t(w.size());
    w[3] = uint16_t(size);
    w[4] = uint16_t(size >> 16);
    // The placeable header is 22 bytes. Its 32-bit key 0x9AC6CDD7 is stored low word first, and
    // the bounds start at 0, 0.
    uint16_t h[11] = {0xCDD7, 0x9AC6, 0, 0, 0, uint16_t(r), uint16_t(b), inch, 0, 0, 0};
    std::vector<uint8_t> out(22 + w.size() * 2);
    std::memcpy(out.data(), h, 22);
    std::memcpy(out.data() + 22, w.data(), w.size() * 2);
    return out;
}

std::string writeFile(TempDir& dir, const char* name, const std::vector<uint8_t>& bytes)
{
    std::string path = dir.Path() + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is used.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

COLORREF pixel(const CPictureInfo& pic, int x, int y) // y from the top
{
    const BITMAPINFOHEADER* h = pic.GetHeader();
    // Rounds each row up to four bytes: 40 pixels are 960 bits, giving 30 * 4 = 120 bytes.
    int stride = ((h->biWidth * 24 + 31) / 32) * 4;
    // Rows are stored bottom-up, so y from the top has to be mirrored; with height 20, y = 2 is
    // row 17.
    const BYTE* p = pic.GetData() + 40 + size_t(h->biHeight - 1 - y) * stride + size_t(x) * 3;
    return RGB(p[2], p[1], p[0]);
}

TEST(Metafile, FitRect)
{
    // The size is in tenths of a millimetre: one inch is 254 and half an inch 127.
    const SIZE natural{254, 127}; // 1440 x 720 at 1440 to the inch
    // Mode 5 centres at natural size: (1000 - 254) / 2 = 373 and (1000 - 127) / 2 = 436 after
    // truncation. Mode 11 scales up with the proportions kept, so 1000 wide becomes 500 high,
    // centred from 250 to 750. Mode 9 puts the picture in the lower right corner, at 1000 - 254 =
    // 746 and 1000 - 127 = 873. Modes 10 and 0 keep the whole rectangle.
    struct Case
    {
        int mode;
        RECT in, out;
    } cases[] = {
        {5, {0, 0, 1000, 1000}, {373, 436, 627, 563}},   {11, {0, 0, 1000, 1000}, {0, 250, 1000, 750}},
        {10, {0, 0, 1000, 1000}, {0, 0, 1000, 1000}},    {0, {0, 0, 1000, 1000}, {0, 0, 1000, 1000}},
        {1, {0, 0, 100, 50}, {0, 0, 100, 50}}, // larger than the rectangle: squeezed into it
        {9, {0, 0, 1000, 1000}, {746, 873, 1000, 1000}},
    };
    for (const Case& c : cases) {
        RECT r = c.in;
        CMetafile::FitRect(r, natural, c.mode);
        EXPECT_EQ(r.left, c.out.left) << c.mode;
        EXPECT_EQ(r.top, c.out.top) << c.mode;
        EXPECT_EQ(r.right, c.out.right) << c.mode;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.mode;
    }
    // A picture without width or height keeps the rectangle instead of dividing by zero.
    for (SIZE flat : {SIZE{0, 127}, SIZE{254, 0}, SIZE{0, 0}})
        for (RECT in : {RECT{0, 0, 1000, 1000}, RECT{0, 0, 0, 1000}, RECT{0, 1000, 1000, 0}}) {
            RECT r = in;
            CMetafile::FitRect(r, flat, 11);
            // A byte comparison is enough because RECT is four equal integers without padding.
            EXPECT_EQ(std::memcmp(&r, &in, sizeof r), 0);
        }
}

TEST(Metafile, LoadsPlaceableAndRefusesOthers)
{
    TempDir dir;
    CMetafile mf;
    EXPECT_TRUE(mf.Load(writeFile(dir, "a.wmf", placeableWmf()).c_str()));
    EXPECT_TRUE(mf.IsLoaded());
    EXPECT_TRUE(mf.GetPath().IsEmpty()) << "Load does not store the path";
    SIZE n;
    ASSERT_TRUE(mf.GetNaturalSize(n));
    EXPECT_EQ(n.cx, 254);
    EXPECT_EQ(n.cy, 127);

    std::vector<uint8_t> type3 = placeableWmf();
    // Byte 22 is the first one after the placeable header, the type field, which changes from 1 to
    // 3.
    type3[22] = 3;
    // Ends inside the four-byte key.
    std::vector<uint8_t> shortFile = {0xD7, 0xCD, 0xC6};
    std::vector<uint8_t> shortPlaceable = placeableWmf();
    // The key is whole, but the 22-byte header is two bytes short.
    shortPlaceable.resize(20);
    for (auto& [name, bytes] : std::vector<std::pair<const char*, std::vector<uint8_t>>>{
             {"type3.wmf", type3}, {"short.wmf", shortFile}, {"cut.wmf", shortPlaceable}}) {
        CMetafile m;
        EXPECT_FALSE(m.Load(writeFile(dir, name, bytes).c_str())) << name;
        EXPECT_FALSE(m.IsLoaded()) << name;
    }
    CMetafile missing;
    EXPECT_FALSE(missing.Load((dir.Path() + "/none.wmf").c_str()));
    // A size field of four thousand million words reads what the file has, and nothing more.
    CMetafile huge;
    EXPECT_TRUE(huge.Load(writeFile(dir, "huge.wmf", placeableWmf(1440, 1440, 720, 0xFFFFFFFF)).c_str()));
    // Loading again replaces the picture; a failed load leaves none.
    EXPECT_FALSE(mf.Load(writeFile(dir, "type3b.wmf", type3).c_str()));
    EXPECT_FALSE(mf.IsLoaded());
}

TEST(Metafile, RendersAndPlaysFitted)
{
    TempDir dir;
    CMetafile mf;
    ASSERT_TRUE(mf.Load(writeFile(dir, "a.wmf", placeableWmf()).c_str()));
    // At 40 x 20 the blue rectangle covers x 10 to 30 and y 5 to 15. Point (20, 10) is inside and
    // (2, 2) shows the background.
    CPictureInfo* pic = mf.RenderToPicture(SIZE{40, 20}, RGB(255, 255, 0));
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(pic->Is24Bit());
    EXPECT_EQ(pic->GetWidth(), 40);
    EXPECT_EQ(pic->GetHeight(), 20);
    // A 40-byte header and 20 rows of 120 bytes.
    EXPECT_EQ(pic->GetSize(), 40u + 120 * 20);
    EXPECT_EQ(pixel(*pic, 20, 10), RGB(0, 0, 255)) << "the picture fills the whole area";
    EXPECT_EQ(pixel(*pic, 2, 2), RGB(255, 255, 0));
    delete pic;

    CMetafile empty;
    // Without a metafile the result is still a picture, filled with the background colour, and the
    // caller deletes it too.
    pic = empty.RenderToPicture(SIZE{4, 4}, RGB(10, 20, 30));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pixel(*pic, 1, 1), RGB(10, 20, 30));
    delete pic;

    // Fit mode 5 puts the 254 x 127 picture into the middle of (0, 0, 1000, 1000).
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader = {40, 1000, -1000, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bm);
    std::memset(bits, 0xFF, 1000 * 1000 * 4);
    RECT all{0, 0, 1000, 1000};
    // The blue part is the middle half of the frame, roughly x 436 to 564 and y 468 to 532. Point
    // (380, 440) is in the frame but outside that part, so it stays white.
    mf.Play(dc, all, 5);
    // The mask drops the unused top byte. Read as a number, a pixel is 0xRRGGBB, so blue is
    // 0x0000FF here and not 0xFF0000 as in a COLORREF.
    auto at = [&](int x, int y) { return static_cast<uint32_t*>(bits)[y * 1000 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(500, 500), 0x0000FFu); // inside (373, 436, 627, 563)
    EXPECT_EQ(at(380, 440), 0xFFFFFFu); // the frame's corner: outside the rectangle drawn in it
    EXPECT_EQ(at(300, 500), 0xFFFFFFu);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(Metafile, ArchiveRecord)
{
    TempDir dir;
    std::string path = writeFile(dir, "a.wmf", placeableWmf());
    {
        CMetafile empty;
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        empty.Serialize(ar);
        ar.Close();
        EXPECT_EQ(f.GetLength(), 4u);
        f.SeekToBegin();
        // Starts at 7 so that the zero checked below must come from the file.
        DWORD v = 7;
        f.Read(&v, 4);
        EXPECT_EQ(v, 0u);
    }
    CMetafile mf(path.c_str());
    ASSERT_TRUE(mf.IsLoaded());
    CMemFile f;
    {
        // The archive's destructor flushes it at the end of this block, before f is rewound.
        CArchive ar(&f, CArchive::store);
        mf.Serialize(ar);
    }
    f.SeekToBegin();
    {
        CArchive ar(&f, CArchive::load);
        CMetafile back;
        back.Serialize(ar);
        EXPECT_TRUE(back.IsLoaded());
        EXPECT_EQ(CString(back.GetPath()), CString(path.c_str()));
    }
    // The stored record stays the same while its file goes away. Loading then keeps the path but
    // has no picture, which shows that the record does not carry the metafile itself.
    std::remove(path.c_str());
    f.SeekToBegin();
    CArchive ar(&f, CArchive::load);
    CMetafile gone;
    gone.Serialize(ar);
    EXPECT_FALSE(gone.IsLoaded()) << "a file that has gone missing leaves no metafile";
    EXPECT_EQ(CString(gone.GetPath()), CString(path.c_str()));

    CRuntimeClass* rc = CRuntimeClass::FromName("CMetafile");
    ASSERT_NE(rc, nullptr);
    // The schema is number 1 with the versionable flag added.
    EXPECT_EQ(rc->m_wSchema, UINT(VERSIONABLE_SCHEMA | 1));
    // The object made through the class record belongs to the test.
    CObject* o = rc->CreateObject();
    EXPECT_NE(dynamic_cast<CMetafile*>(o), nullptr);
    delete o;
}

} // namespace
