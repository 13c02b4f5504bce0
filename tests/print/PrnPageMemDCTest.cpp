/*
 * Checks how CPrnPageMemDC cuts rectangles out of a page bitmap into separate pictures. The pixels
 * of the page carry their own coordinates as colour, so a pixel read back from a piece tells where
 * on the page it came from. Prepare hands over the page's dimensions and rectangles, CutPictures
 * or CutPicture does the cutting, and Origin reads the result. Positions count from the top while
 * rows lie bottom-up in memory, so PageBits and Origin both flip y.
 */
#include "plugins/common/PictureInfo.h"
#include "print/PrnPageMemDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page bitmap of w x h whose pixel (x, y), y counted from the top, holds (x, y, 7).
struct PageBits
{
    // The declaration order matters: bits is sized from stride, so stride has to be initialised
    // before it. Rows are padded to a multiple of four bytes.
    int w, h, stride;
    std::vector<BYTE> bits;
    PageBits(int w_, int h_) : w(w_), h(h_), stride((w_ * 3 + 3) & ~3), bits(size_t(stride) * h_, 0)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Row y = 0 is the last one in memory. A coordinate has one byte, so positions
                // stay distinct only on pages of up to 256 pixels a side.
                BYTE* p = &bits[size_t(h - 1 - y) * stride + size_t(x) * 3];
                p[0] = BYTE(x), p[1] = BYTE(y), p[2] = 7;
            }
    }
};

void Prepare(CPrnPageMemDC& dc, const PageBits& page, std::initializer_list<CRect> rects)
{
    dc.m_nWidth = page.w;
    dc.m_nHeight = page.h;
    dc.m_nImageSize = DWORD(page.stride * page.h);
    auto* list = new CPrnRectList;
    for (const CRect& r : rects) list->AddTail(new CRect(r));
    dc.SetRects(list);
}

// The (x, y) a picture's pixel came from, y counted from the page's top.
std::pair<int, int> Origin(const CPictureInfo& p, int x, int y)
{
    // The row length follows from the piece's own width, not the page's: 10 pixels are 30 bytes,
    // padded to 32.
    const int stride = (p.GetWidth() * 3 + 3) & ~3;
    const BYTE* px = p.GetBits() + size_t(p.GetHeight() - 1 - y) * stride + size_t(x) * 3;
    return {px[0], px[1]};
}

TEST(PrnPageMemDC, StartsWhiteAndEmpty)
{
    CPrnPageMemDC dc;
    EXPECT_EQ(dc.m_crPage, RGB(255, 255, 255));
    EXPECT_TRUE(dc.m_directObjects.IsEmpty());
    EXPECT_EQ(dc.m_pRects, nullptr);
    EXPECT_EQ(dc.m_pPictures, nullptr);
    // With no rectangles the bits are not needed, so null is accepted; the result is an empty list
    // rather than none.
    EXPECT_TRUE(dc.CutPictures(nullptr));
    ASSERT_NE(dc.m_pPictures, nullptr);
    EXPECT_TRUE(dc.m_pPictures->IsEmpty());
}

TEST(PrnPageMemDC, PicturesAreCutFromTheBottomUpRows)
{
    PageBits page(40, 30);
    struct Case
    {
        const char* name;
        std::initializer_list<CRect> rects;
        // One size per expected picture. A rectangle covering the whole page ends the cut, so the
        // second case has two rectangles but one size, while the third has that rectangle last and
        // gets all three.
        std::vector<CSize> sizes;
    } cases[] = {
        {"empty list", {}, {}},
        {"whole page first stops the cut", {CRect(0, 0, 40, 30), CRect(1, 1, 5, 5)}, {CSize(40, 30)}},
        {"pieces in order",
         {CRect(3, 0, 4, 10), CRect(10, 12, 20, 30), CRect(0, 0, 40, 30)},
         {CSize(1, 10), CSize(10, 18), CSize(40, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrnPageMemDC dc;
        Prepare(dc, page, c.rects);
        for (int round = 0; round < 2; ++round) { // a second cut replaces the first
            ASSERT_TRUE(dc.CutPictures(page.bits.data()));
            ASSERT_EQ(dc.m_pPictures->GetCount(), INT_PTR(c.sizes.size()));
        }
        POSITION rp = dc.m_pRects->GetHeadPosition();
        POSITION pp = dc.m_pPictures->GetHeadPosition();
        // The sizes bound the walk, because the rectangle list can be longer than the picture
        // list.
        for (const CSize& size : c.sizes) {
            const CRect r = *dc.m_pRects->GetNext(rp);
            const CPictureInfo* p = dc.m_pPictures->GetNext(pp);
            const BITMAPINFOHEADER* h = p->GetHeader();
            EXPECT_EQ(CSize(h->biWidth, h->biHeight), size);
            EXPECT_EQ(h->biBitCount, 24);
            const DWORD row = (DWORD(size.cx) * 3 + 3) & ~3u;
            EXPECT_EQ(h->biSizeImage, row * DWORD(size.cy));
            // The size counts the 40-byte header too: 10 x 18 pixels give 40 + 32 * 18 = 616.
            EXPECT_EQ(p->GetSize(), 40 + row * DWORD(size.cy));
            // Corners of the piece come from the corners of the rectangle.
            EXPECT_EQ(Origin(*p, 0, 0), std::make_pair(int(r.left), int(r.top)));
            EXPECT_EQ(Origin(*p, size.cx - 1, size.cy - 1), std::make_pair(int(r.right - 1), int(r.bottom - 1)));
        }
    }
}

TEST(PrnPageMemDC, OneWideRectangleHasFourByteRows)
{
    PageBits page(8, 6);
    CPrnPageMemDC dc;
    Prepare(dc, page, {CRect(5, 0, 6, 6)});
    std::unique_ptr<CPictureInfo> piece(dc.CutPicture(page.bits.data(), CRect(5, 0, 6, 6)));
    EXPECT_EQ(piece->GetSize(), 40u + 4 * 6);
    // Each row is checked because an unpadded step of 3 bytes would drift further with every row.
    for (int y = 0; y < 6; ++y) EXPECT_EQ(Origin(*piece, 0, y), std::make_pair(5, y));
}

TEST(PrnPageMemDC, PiecesAreCutToThePageAndEmptyOnesGiveNoPicture)
{
    PageBits page(20, 10);
    struct Case
    {
        CRect piece;
        // The size left after clipping to the 20 x 10 page: (15, 8, 30, 40) keeps 20 - 15 = 5
        // columns and 10 - 8 = 2 rows.
        CSize size; // 0 x 0: no picture
        std::pair<int, int> topLeft;
    } cases[] = {
        {CRect(-5, -5, 4, 3), CSize(4, 3), {0, 0}},   // over the top-left corner
        {CRect(15, 8, 30, 40), CSize(5, 2), {15, 8}}, // over the bottom-right corner
        {CRect(5, 5, 5, 9), CSize(0, 0), {0, 0}},     // empty
        {CRect(25, 0, 30, 5), CSize(0, 0), {0, 0}},   // beside the page
        {CRect(8, 2, 3, 6), CSize(0, 0), {0, 0}},     // not normalised
    };
    CPrnPageMemDC dc;
    Prepare(dc, page, {CRect(-5, -5, 4, 3), CRect(5, 5, 5, 9), CRect(15, 8, 30, 40)});
    for (const Case& c : cases) {
        std::unique_ptr<CPictureInfo> p(dc.CutPicture(page.bits.data(), c.piece));
        if (c.size.cx == 0) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(CSize(p->GetWidth(), p->GetHeight()), c.size);
        EXPECT_EQ(Origin(*p, 0, 0), c.topLeft);
    }
    ASSERT_TRUE(dc.CutPictures(page.bits.data()));
    ASSERT_EQ(dc.m_pPictures->GetCount(), 3);
    // An empty rectangle leaves a null entry, so pictures and rectangles keep the same index.
    EXPECT_EQ(dc.m_pPictures->GetAt(dc.m_pPictures->FindIndex(1)), nullptr);
}

} // namespace
