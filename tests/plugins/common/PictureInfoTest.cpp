/*
 * Builds packed DIBs in memory from a short header description and holds the DIB functions and the
 * picture holder to sizes worked out by hand. makeBlock writes a header plus filler; makeDib takes
 * its length from the measuring functions, so the holder tests rest on those functions being
 * right, which the table-driven tests check with literal numbers. The holder tests then pass
 * blocks through the three ways in: copying, attaching and loading from an archive. An archive
 * record is a four-byte count followed by that many block bytes.
 */
#include "plugins/common/PictureInfo.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "platform/gdi/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The defaults describe a 2 x 2 picture at 8 bits. The tests name only the fields that differ, and
// designated initialisers must follow the order of declaration, so moving a field breaks them.
struct HeaderSpec
{
    DWORD size = 40;
    LONG width = 2;
    LONG height = 2;
    WORD bpp = 8;
    DWORD compression = BI_RGB;
    DWORD clrUsed = 0;
    DWORD sizeImage = 0;
};

// A header of the given kind (40, 108 or 124 bytes; odd sizes get 40) followed by nTail bytes of 0x5A.
Bytes makeBlock(const HeaderSpec& s, size_t nTail)
{
    // The 40-byte header is copied in below, so a smaller biSize such as 20 still gets 40 bytes of
    // room. Larger sizes are taken as they are: 64 gives a 64-byte head.
    size_t head = std::max<size_t>(s.size, sizeof(BITMAPINFOHEADER));
    Bytes b(head + nTail, 0x5A);
    // Clears the part of a longer header behind the first 40 bytes too, so the masks and the
    // colour profile fields of a 108- or 124-byte header start at zero. Only the tail keeps the
    // filler.
    std::memset(b.data(), 0, head);
    BITMAPINFOHEADER bi{};
    bi.biSize = s.size;
    bi.biWidth = s.width;
    bi.biHeight = s.height;
    bi.biPlanes = 1;
    bi.biBitCount = s.bpp;
    bi.biCompression = s.compression;
    bi.biSizeImage = s.sizeImage;
    bi.biClrUsed = s.clrUsed;
    std::memcpy(b.data(), &bi, sizeof bi);
    return b;
}

// A sound picture: header, table, masks and rows exactly.
Bytes makeDib(const HeaderSpec& s)
{
    // A bare header is enough to measure with, because the table size follows from the header
    // fields alone.
    Bytes probe = makeBlock(s, 0);
    auto* pbi = (BITMAPINFOHEADER*)probe.data();
    LONG h = s.height < 0 ? -s.height : s.height;
    // makeBlock adds the header itself, so it is taken off the measured size. With the defaults
    // the tail is 1064 - 40 + 8 = 1032 bytes and the block 1072.
    return makeBlock(s, DibHeaderTableSize(pbi) - s.size + (size_t)DibImageSize(s.width, h, s.bpp));
}

// Gives the bytes the holder writes to an archive. Serialize both stores and loads and so is not
// const, hence the cast; the storing direction is the one used here.
Bytes storeHolder(const CPictureInfo& pic)
{
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        const_cast<CPictureInfo&>(pic).Serialize(ar);
        // The archive buffers what is written. Closing it passes the rest on to the memory file,
        // whose length is read afterwards.
        ar.Close();
    }
    return Bytes(mf.GetBufferPtr(), mf.GetBufferPtr() + mf.GetLength());
}

// Appends the count with its lowest byte first, as the archive stores a DWORD: 64 becomes 64, 0,
// 0, 0.
void appendCount(Bytes& b, DWORD n)
{
    for (int i = 0; i < 4; ++i) b.push_back((BYTE)(n >> (8 * i)));
}

} // namespace

// A biClrUsed of 0 stands for the full table up to 8 bits, so 8 bits give 256 entries of 4 bytes
// and the rows start at 40 + 1024 = 1064. At 24 bits the measuring functions ignore the count.
// Three masks of 4 bytes move the rows from 40 to 52, but only behind the 40-byte header.
TEST(DibMeasure, ColourTableAndBitsOffsetByHeaderKind)
{
    struct Case
    {
        HeaderSpec spec;
        DWORD colours, table, bitsOffset;
    } cases[] = {
        {{.bpp = 1}, 2, 8, 48},
        {{.bpp = 4}, 16, 64, 104},
        {{.bpp = 8}, 256, 1024, 1064},
        {{.bpp = 8, .clrUsed = 16}, 16, 64, 104},
        {{.bpp = 16}, 0, 0, 40},
        {{.bpp = 16, .compression = BI_BITFIELDS}, 0, 0, 52}, // masks behind the 40-byte header
        {{.bpp = 24, .clrUsed = 5}, 0, 0, 40},
        {{.bpp = 32, .compression = BI_BITFIELDS}, 0, 0, 52},
        {{.size = 108, .bpp = 8}, 256, 1024, 1132},
        {{.size = 108, .bpp = 32, .compression = BI_BITFIELDS}, 0, 0, 108}, // masks inside the header
        {{.size = 124, .bpp = 4, .clrUsed = 3}, 3, 12, 136},
    };
    for (const Case& c : cases) {
        Bytes b = makeBlock(c.spec, 0);
        auto* pbi = (BITMAPINFOHEADER*)b.data();
        SCOPED_TRACE(testing::Message() << c.spec.size << "-byte header, " << c.spec.bpp << " bpp");
        EXPECT_EQ(DibColorCount(pbi), c.colours);
        EXPECT_EQ(DibColorTableSize(pbi), c.table);
        EXPECT_EQ(DibHeaderTableSize(pbi), c.bitsOffset);
        EXPECT_EQ(DibPixelsPtr(pbi), b.data() + c.bitsOffset);
    }
}

// Rows are padded to 4 bytes. Five pixels at 24 bits are 120 bits, rounded up to 128, so 16 bytes
// a row and 48 for three rows; 33 pixels at 1 bit need 8 bytes a row.
TEST(DibMeasure, ImageSizeAndRowStride)
{
    struct Case
    {
        LONG w, h;
        int bpp;
        LONG bytes;
    } cases[] = {
        {1, 1, 24, 4},  {3, 1, 24, 12}, {5, 1, 24, 16}, {5, 3, 24, 48}, {1, 1, 1, 4},
        {33, 2, 1, 16}, {9, 1, 4, 8},   {3, 1, 8, 4},   {3, 1, 16, 8},  {3, 2, 32, 24},
    };
    for (const Case& c : cases) EXPECT_EQ(DibImageSize(c.w, c.h, c.bpp), c.bytes) << c.w << "x" << c.h << "@" << c.bpp;

    Bytes b = makeBlock({.width = 5, .height = 3, .bpp = 24}, 0);
    DibEnsureImageSize((BITMAPINFOHEADER*)b.data());
    EXPECT_EQ(((BITMAPINFOHEADER*)b.data())->biSizeImage, 48u);
    ((BITMAPINFOHEADER*)b.data())->biSizeImage = 7;
    // A size that is already set is left alone, even when it is wrong for the picture: 7 stays 7
    // instead of becoming 48.
    DibEnsureImageSize((BITMAPINFOHEADER*)b.data());
    EXPECT_EQ(((BITMAPINFOHEADER*)b.data())->biSizeImage, 7u);
}

TEST(DibHeaderFunctions, TotalSizeAndBitsOffsetOfEveryKind)
{
    // The core header is 12 bytes long and its table has 3-byte entries, so 256 colours take 768
    // bytes. The two rows of 4 bytes make up the last 8.
    BITMAPCOREHEADER core{12, 2, 2, 1, 8};
    EXPECT_EQ(DibHeaderSize(&core), 12u);
    EXPECT_EQ(DibTotalSize(&core), 12u + 768 + 8);
    EXPECT_EQ(DibBitsOffset(&core), 12u + 768);

    // Run-length rows can't be measured from width and height, so the total is 0 unless
    // biSizeImage gives their length. The offset of the rows doesn't depend on that and is found
    // in both cases.
    struct Case
    {
        HeaderSpec spec;
        DWORD total, offset;
    } cases[] = {
        {{.bpp = 8}, 40 + 1024 + 8, 40 + 1024},
        {{.height = -2, .bpp = 24}, 40 + 16, 40},
        {{.bpp = 8, .compression = BI_RLE8}, 0, 40 + 1024},
        {{.bpp = 8, .compression = BI_RLE8, .sizeImage = 100}, 40 + 1024 + 100, 40 + 1024},
        {{.bpp = 16, .compression = BI_BITFIELDS}, 40 + 12 + 8, 52},
        {{.bpp = 24, .clrUsed = 2}, 40 + 8 + 16, 48}, // the header functions count biClrUsed at any depth
        {{.size = 108, .bpp = 32, .compression = BI_BITFIELDS}, 108 + 16, 108},
    };
    for (const Case& c : cases) {
        Bytes b = makeBlock(c.spec, 0);
        SCOPED_TRACE(testing::Message() << c.spec.size << "/" << c.spec.bpp << "/" << c.spec.compression);
        EXPECT_EQ(DibTotalSize(b.data()), c.total);
        EXPECT_EQ(DibBitsOffset(b.data()), c.offset);
    }

    // V5 with its colour profile behind the bits, and between table and bits.
    Bytes v5 = makeBlock({.size = 124, .bpp = 24}, 0);
    auto* pv5 = (BITMAPV5HEADER*)v5.data();
    // The profile offset counts from the start of the header. The rows end at 124 + 16 = 140, but
    // the profile runs from 500 to 520, so the total follows the profile while the rows stay right
    // behind the header.
    pv5->bV5ProfileData = 500;
    pv5->bV5ProfileSize = 20;
    EXPECT_EQ(DibTotalSize(v5.data()), 520u);
    EXPECT_EQ(DibBitsOffset(v5.data()), 124u);
    // Now the profile starts where the rows would, so they move behind it to 144 and the total
    // becomes 160.
    pv5->bV5ProfileData = 124;
    EXPECT_EQ(DibTotalSize(v5.data()), 124u + 16 + 20);
    EXPECT_EQ(DibBitsOffset(v5.data()), 124u + 20);

    // 64 is not a header size these functions know. They answer 0, and no file header can be
    // filled from such a block.
    Bytes odd = makeBlock({.size = 64}, 0);
    EXPECT_EQ(DibHeaderSize(odd.data()), 0u);
    EXPECT_EQ(DibTotalSize(odd.data()), 0u);
    EXPECT_EQ(DibBitsOffset(odd.data()), 0u);
    BITMAPFILEHEADER fh{};
    EXPECT_FALSE(DibFillFileHeader(odd.data(), &fh));
}

TEST(DibHeaderFunctions, CompleteHeaderFromReceivedBytes)
{
    for (BOOL topDown : {TRUE, FALSE}) {
        Bytes b = makeBlock({.width = 100, .height = 0, .bpp = 24}, 0);
        auto* pbi = (BITMAPINFOHEADER*)b.data();
        // The height is worked out from the length received. 100 pixels at 24 bits make a row of
        // 300 bytes, so the 30000 bytes behind the header are 100 rows; topDown only decides the
        // sign.
        ASSERT_TRUE(DibCompleteHeader(pbi, 40 + 30000, topDown));
        EXPECT_EQ(pbi->biSizeImage, 30000u);
        EXPECT_EQ(pbi->biHeight, topDown ? -100 : 100);
    }
    // A height already set stays; the core header ignores topDown.
    Bytes set = makeBlock({.width = 100, .height = 7, .bpp = 24}, 0);
    EXPECT_TRUE(DibCompleteHeader(set.data(), 999999, TRUE));
    EXPECT_EQ(((BITMAPINFOHEADER*)set.data())->biHeight, 7);
    // Four pixels at 1 bit take a 4-byte row and the two-colour table 6 bytes, so the remaining 20
    // bytes are five rows. bcHeight is unsigned and can't carry the top-down sign.
    BITMAPCOREHEADER core{12, 4, 0, 1, 1};
    EXPECT_TRUE(DibCompleteHeader(&core, 12 + 6 + 4 * 5, TRUE));
    EXPECT_EQ(core.bcHeight, 5);

    // Refused: unknown header, zero stride, and fewer bytes than header and table.
    Bytes odd = makeBlock({.size = 20, .height = 0}, 0);
    EXPECT_FALSE(DibCompleteHeader(odd.data(), 1000, FALSE));
    Bytes narrow = makeBlock({.width = 0, .height = 0, .bpp = 24}, 0);
    EXPECT_FALSE(DibCompleteHeader(narrow.data(), 1000, FALSE));
    // Header and table need 1064 bytes and only 140 are announced. The refusal must also leave the
    // height at 0.
    Bytes shortOne = makeBlock({.width = 4, .height = 0, .bpp = 8}, 0);
    EXPECT_FALSE(DibCompleteHeader(shortOne.data(), 40 + 100, FALSE));
    EXPECT_EQ(((BITMAPINFOHEADER*)shortOne.data())->biHeight, 0);
}

TEST(DibHeaderFunctions, FileHeaderOfSmallPicture)
{
    Bytes b = makeBlock({.bpp = 8}, 0);
    BITMAPFILEHEADER fh{};
    ASSERT_TRUE(DibFillFileHeader(b.data(), &fh));
    EXPECT_EQ(fh.bfType, 0x4D42);
    // The file header adds 14 bytes in front of the block. The casts make copies, since the
    // structure is packed to 2 bytes and its DWORD fields are not aligned for the references the
    // macro takes.
    EXPECT_EQ((DWORD)fh.bfSize, 14u + 40 + 1024 + 8);
    EXPECT_EQ((DWORD)fh.bfOffBits, 14u + 40 + 1024);
    EXPECT_EQ(fh.bfReserved1 | fh.bfReserved2, 0);
}

TEST(PictureInfo, EmptyAndHalfEmptyHolders)
{
    CPictureInfo empty;
    EXPECT_EQ(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetBits(), nullptr);
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);
    EXPECT_FALSE(empty.Is24Bit());
    EXPECT_FALSE(empty.IsValid());
    // Cloning an empty holder still gives a holder, which the caller has to delete; it is the
    // clone's content that is missing, not the clone.
    CPictureInfo* clone = empty.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsValid());
    delete clone;

    // A size without a block is not valid and stores a count of 0.
    CPictureInfo halfEmpty;
    halfEmpty.Attach(nullptr, 5);
    EXPECT_FALSE(halfEmpty.IsValid());
    EXPECT_EQ(storeHolder(halfEmpty), (Bytes{0, 0, 0, 0}));
    halfEmpty.Free();
}

TEST(PictureInfo, AccessorsCloneAndRecordOfHandMadePicture)
{
    // 3 x 2 at 24 bits, top-down: a 40-byte header and two rows of 12 bytes.
    Bytes dib = makeDib({.width = 3, .height = -2, .bpp = 24});
    // Nine bytes of pixels are padded to a 12-byte row, so 40 + 2 * 12 = 64.
    ASSERT_EQ(dib.size(), 64u);
    // Every byte behind the header gets its own index as value, so a shifted or swapped copy would
    // show in the comparisons.
    for (size_t i = 40; i < dib.size(); ++i) dib[i] = (BYTE)i;
    CPictureInfo pic;
    ASSERT_TRUE(pic.CopyOutside(dib.data(), dib.size()));
    EXPECT_EQ(pic.GetWidth(), 3);
    // The height is handed out with its sign; callers that need a row count must take the absolute
    // value themselves.
    EXPECT_EQ(pic.GetHeight(), -2);
    EXPECT_TRUE(pic.Is24Bit());
    EXPECT_EQ(pic.GetBits(), pic.GetData() + 40);

    CPictureInfo* clone = pic.Clone();
    EXPECT_EQ(clone->GetSize(), pic.GetSize());
    // The clone has a block of its own, so deleting it leaves the original usable, as the record
    // below shows.
    EXPECT_NE(clone->GetData(), pic.GetData());
    EXPECT_EQ(Bytes(clone->GetData(), clone->GetData() + clone->GetSize()), dib);
    delete clone;

    Bytes record;
    record.reserve(4 + dib.size() + 5);
    appendCount(record, 64);
    record.insert(record.end(), dib.begin(), dib.end());
    EXPECT_EQ(storeHolder(pic), record);

    // Loading: the record, then a record of count 0, then one more byte that must follow directly.
    record.insert(record.end(), {0, 0, 0, 0, 0xEE});
    CMemFile mf(record.data(), (UINT)record.size());
    CArchive ar(&mf, CArchive::load);
    CPictureInfo first, second;
    // The second holder is filled beforehand, so the record of count 0 has to empty it and not
    // merely leave it untouched.
    second.CopyOutside(dib.data(), dib.size());
    first.Serialize(ar);
    second.Serialize(ar);
    BYTE tail = 0;
    ar >> tail;
    EXPECT_EQ(Bytes(first.GetData(), first.GetData() + first.GetSize()), dib);
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(second.GetSize(), 0u);
    // The tail byte comes out right only if both records took exactly their own bytes from the
    // archive.
    EXPECT_EQ(tail, 0xEE);
}

namespace {

// Damaged pictures: each is refused wherever it enters.
struct Damage
{
    const char* what;
    Bytes block;
};

// Each block is meant to have one fault and otherwise enough room, so that a refusal points to
// that fault. Header sizes are patched after building, because makeDib measures with the size it
// is given.
std::vector<Damage> damagedPictures()
{
    std::vector<Damage> d;
    // The header functions measure a core header, but the holder takes none.
    d.push_back({"core header", [] {
                     Bytes b = makeDib({.bpp = 24});
                     ((BITMAPINFOHEADER*)b.data())->biSize = 12;
                     return b;
                 }()});
    d.push_back({"odd header size", [] {
                     Bytes b = makeDib({.bpp = 24});
                     ((BITMAPINFOHEADER*)b.data())->biSize = 44;
                     return b;
                 }()});
    d.push_back({"header longer than block", [] {
                     Bytes b = makeBlock({.size = 124, .bpp = 24}, 0);
                     b.resize(100);
                     return b;
                 }()});
    d.push_back({"shorter than a header", Bytes(20, 0)});
    d.push_back({"width 0", makeBlock({.width = 0, .bpp = 24}, 64)});
    d.push_back({"negative width", makeBlock({.width = -2, .bpp = 24}, 64)});
    d.push_back({"height 0", makeBlock({.height = 0, .bpp = 24}, 64)});
    // This height has no positive counterpart in a LONG, so it can't be turned into a row count by
    // negating it.
    d.push_back({"lowest height", makeBlock({.height = INT_MIN, .bpp = 24}, 64)});
    d.push_back({"7 bits per pixel", makeBlock({.bpp = 7}, 2048)});
    // 257 entries take 1028 bytes and would fit into the tail along with the rows; the count alone
    // is the reason for refusal.
    d.push_back({"more colours than 8 bits hold", makeBlock({.bpp = 8, .clrUsed = 257}, 2048)});
    d.push_back({"table beyond block", makeBlock({.bpp = 8}, 500)});
    d.push_back({"rows beyond block", [] {
                     Bytes b = makeDib({.width = 5, .height = 3, .bpp = 24});
                     b.pop_back();
                     return b;
                 }()});
    // A row has 2^35 bits. In 32-bit arithmetic that wraps to 0, and the rows would seem to fit
    // into the 64 bytes.
    d.push_back({"huge rows", makeBlock({.width = 0x40000000, .height = 0x40000000, .bpp = 32}, 64)});
    d.push_back({"run-length", makeBlock({.bpp = 8, .compression = BI_RLE8, .sizeImage = 8}, 1032)});
    d.push_back({"bit fields at 24 bits", makeBlock({.bpp = 24, .compression = BI_BITFIELDS}, 64)});
    // The single 4-byte row would fit into the tail of 8, but the 12 bytes of masks in front of it
    // don't.
    d.push_back(
        {"masks beyond block", makeBlock({.width = 1, .height = 1, .bpp = 32, .compression = BI_BITFIELDS}, 8)});
    return d;
}

} // namespace

TEST(PictureInfo, SoundPicturesOfEveryKindAccepted)
{
    HeaderSpec specs[] = {
        {.bpp = 1},
        {.bpp = 4},
        {.bpp = 8},
        {.bpp = 8, .clrUsed = 256},
        {.bpp = 16},
        {.bpp = 24},
        {.height = -2, .bpp = 32},
        {.bpp = 16, .compression = BI_BITFIELDS},
        {.size = 108, .bpp = 8},
        {.size = 124, .width = 7, .height = 3, .bpp = 32, .compression = BI_BITFIELDS},
    };
    // The masks are filler in the 40-byte case and zero in the 124-byte one; both are accepted, so
    // the check here is about room and not about mask values.
    for (const HeaderSpec& s : specs) {
        Bytes b = makeDib(s);
        EXPECT_TRUE(DibCheckBlock(b.data(), b.size())) << s.size << "/" << s.bpp;
        b.push_back(0); // slack behind the rows is allowed
        EXPECT_TRUE(DibCheckBlock(b.data(), b.size()));
    }
}

TEST(PictureInfo, DamagedPicturesRefusedAtEveryEntry)
{
    Bytes good = makeDib({.bpp = 24});
    for (const Damage& d : damagedPictures()) {
        SCOPED_TRACE(d.what);
        EXPECT_FALSE(DibCheckBlock(d.block.data(), d.block.size()));

        CPictureInfo pic;
        pic.CopyOutside(good.data(), good.size());
        EXPECT_FALSE(pic.CopyOutside(d.block.data(), d.block.size()));
        EXPECT_EQ(Bytes(pic.GetData(), pic.GetData() + pic.GetSize()), good); // left as it was

        // AttachOutside takes the block over even when it refuses it, so the test must not free p
        // afterwards.
        BYTE* p = CPictureInfo::AllocBlock((DWORD)d.block.size());
        std::memcpy(p, d.block.data(), d.block.size());
        EXPECT_FALSE(pic.AttachOutside(p, (DWORD)d.block.size())); // released there
        EXPECT_EQ(pic.GetSize(), good.size());

        // From an archive: the damaged record is skipped, the next one still read.
        Bytes record;
        appendCount(record, (DWORD)d.block.size());
        record.insert(record.end(), d.block.begin(), d.block.end());
        appendCount(record, (DWORD)good.size());
        record.insert(record.end(), good.begin(), good.end());
        CMemFile mf(record.data(), (UINT)record.size());
        CArchive ar(&mf, CArchive::load);
        // A damaged block with a correct count raises no exception. Its bytes are still read,
        // which leaves the archive at the start of the next record.
        CPictureInfo bad, next;
        bad.Serialize(ar);
        next.Serialize(ar);
        EXPECT_FALSE(bad.IsValid());
        EXPECT_TRUE(next.IsValid());
    }
}

TEST(PictureInfo, ArchiveCountsBeyondTheRecordThrow)
{
    Bytes good = makeDib({.bpp = 24});
    // The block has 56 bytes, so 57 is one too many. The last two counts turn negative if they are
    // read as a signed number.
    for (DWORD count : {(DWORD)good.size() + 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        Bytes record;
        appendCount(record, count);
        record.insert(record.end(), good.begin(), good.end());
        CMemFile mf(record.data(), (UINT)record.size());
        CArchive ar(&mf, CArchive::load);
        CPictureInfo pic;
        bool thrown = false;
        try {
            pic.Serialize(ar);
        } catch (CException* e) {
            thrown = e->IsKindOf(RUNTIME_CLASS(CArchiveException));
            // MFC exceptions are caught by pointer, and the handler has to release them.
            e->Delete();
        }
        EXPECT_TRUE(thrown) << count;
        EXPECT_FALSE(pic.IsValid());
    }
}

TEST(DibMeasure, PaletteFromColourTable)
{
    Bytes b = makeDib({.bpp = 4, .clrUsed = 3});
    auto* table = (RGBQUAD*)(b.data() + 40);
    // An RGBQUAD starts with blue, so 10 + i is blue and 30 + i red. The palette entry has the
    // opposite order, which the checks below take into account.
    for (int i = 0; i < 3; ++i) table[i] = {(BYTE)(10 + i), (BYTE)(20 + i), (BYTE)(30 + i), 0};
    // The second argument comes back as peFlags of the entries. The palette gets the 3 colours the
    // header counts, not the 16 that 4 bits could address.
    CPalette* pal = DibCreatePalette((BITMAPINFOHEADER*)b.data(), 4);
    ASSERT_NE(pal, nullptr);
    ASSERT_EQ(pal->GetEntryCount(), 3);
    PALETTEENTRY e[3];
    pal->GetPaletteEntries(0, 3, e);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e[i].peRed, 30 + i);
        EXPECT_EQ(e[i].peGreen, 20 + i);
        EXPECT_EQ(e[i].peBlue, 10 + i);
        EXPECT_EQ(e[i].peFlags, 4);
    }
    delete pal;
    Bytes trueColour = makeDib({.bpp = 24});
    // Without a colour table there is nothing to build a palette from, and the result is null.
    EXPECT_EQ(DibCreatePalette((BITMAPINFOHEADER*)trueColour.data(), 4), nullptr);
}
