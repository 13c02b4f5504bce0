// Outlines on a page: hits, flips, the resize question, contour-only drawing, printing without a
// loaded outline, and colouring, flags and path through XML.
#include "DrawTestSupport.h"
#include "ResourceRefSupport.h"

#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/DrawOutline.h"
#include "platform/base/MessageBox.h"
#include "resources/Outline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const COLORREF kGreen = RGB(0, 200, 0), kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// An 8-bit grey picture from rows of '#' (black) and '.' (white), top row first.
CPictureInfo* Grey(const std::vector<std::string>& rows)
{
    // The width comes from the first row alone, so rows must not be empty and every string must be
    // as long as the first; a shorter one would be read past its end.
    const LONG w = LONG(rows[0].size()), h = LONG(rows.size());
    // DIB rows are padded to four bytes: the 10 columns used below take 12, and with 6 rows the
    // block is 40 + 1024 + 72 = 1136 bytes.
    const DWORD stride = DWORD((w + 3) & ~3);
    const DWORD size = sizeof(BITMAPINFOHEADER) + 256 * 4 + stride * DWORD(h);
    auto* p = new CPictureInfo;
    BYTE* b = p->Alloc(size);
    // Clearing the block also sets the header fields not named below: compression 0 is BI_RGB, and
    // a colour count of 0 means the full table of 256 entries.
    std::memset(b, 0, size);
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(b);
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 8;
    auto* table = reinterpret_cast<RGBQUAD*>(b + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    // A positive height stores the bottom row first, so text row 0 goes to the last stored line, h
    // - 1.
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            p->GetBits()[size_t(h - 1 - y) * stride + x] = rows[size_t(y)][size_t(x)] == '#' ? 0 : 255;
    return p;
}

// Two areas side by side; the left one wider.
COutline* TwoAreas()
{
    // The walls stand in columns 1, 5 and 8, which leaves columns 2 to 4 and 6 to 7 of rows 2 and
    // 3 as areas. The unequal widths make a left-right flip visible; top and bottom are alike.
    auto* o = new COutline;
    o->SetPicture(Grey({
        "..........",
        ".########.",
        ".#...#..#.",
        ".#...#..#.",
        ".########.",
        "..........",
    }));
    return o;
}

// Draws on a new surface where one page unit is one pixel, so two results can be compared whole
// and the points used in the tests are picture columns and rows.
std::vector<uint32_t> Drawn(CDrawOutline& obj)
{
    TestSurface s(10, 6);
    obj.DrawContent(&s.dc, CRect(0, 0, 10, 6), 0);
    return s.Pixels();
}

} // namespace

TEST(DrawOutline, HitsFlipsAndContourOnly)
{
    CDrawOutline obj(CRect(0, 0, 10, 6), TwoAreas());
    ASSERT_TRUE(obj.LoadResources());
    EXPECT_EQ(obj.GetHandleCount(), 8);
    EXPECT_FALSE(obj.IsRotatable());
    EXPECT_TRUE(obj.IsPointInShape(CPoint(3, 2)));  // an area
    EXPECT_FALSE(obj.IsPointInShape(CPoint(1, 1))); // a contour line
    EXPECT_FALSE(obj.IsPointInShape(CPoint(0, 0))); // the background
    ASSERT_TRUE(obj.SetAreaColorAt(CPoint(3, 2), kGreen));
    EXPECT_FALSE(obj.SetAreaColorAt(CPoint(0, 0), kGreen));

    // Taken after colouring: when mirrored, column x lands on 9 - x, so the green moves from
    // columns 2 to 4 to columns 5 to 7 and the pictures differ.
    const std::vector<uint32_t> before = Drawn(obj);
    obj.FlipHorizontal();
    EXPECT_NE(Drawn(obj), before);
    obj.FlipHorizontal();
    EXPECT_EQ(Drawn(obj), before);
    // The outline is the same upside down, so a single vertical flip would not show; only the pair
    // is compared.
    obj.FlipVertical();
    obj.FlipVertical();
    EXPECT_EQ(Drawn(obj), before);

    {
        TestSurface s(10, 6);
        obj.DrawContent(&s.dc, CRect(0, 0, 10, 6), 0);
        EXPECT_EQ(s.At(3, 3), kGreen);
        EXPECT_EQ(s.At(1, 1), kBlack);
    }
    obj.SetContourOnly(true);
    TestSurface s(10, 6);
    obj.DrawContent(&s.dc, CRect(0, 0, 10, 6), 0);
    EXPECT_EQ(s.At(3, 3), kWhite);
    EXPECT_EQ(s.At(1, 1), kBlack);
    // DrawScaled is a separate entry point and has to respect the contour-only flag as well.
    TestSurface preview(10, 6);
    obj.DrawScaled(&preview.dc, 1.0f, 1.0f);
    EXPECT_EQ(preview.CountOf(kGreen), 0);
    EXPECT_GT(preview.CountOf(kBlack), 0);
}

// An outline drawn with two areas and then given a picture of three: every area it has now is
// coloured on the page, as on a new outline in that state.
TEST(DrawOutline, NewAreasAfterADrawAreColoured)
{
    // Walls in columns 1, 3, 5 and 8 now give three areas: column 2, column 4 and columns 6 to 7.
    const std::vector<std::string> three = {
        "..........", ".########.", ".#.#.#..#.", ".#.#.#..#.", ".########.", "..........",
    };
    auto colourAll = [](CDrawOutline& o) {
        // Points on a wall or the background are refused, and the result is ignored. Where an area
        // is hit twice the last colour stays: columns 6 and 7 give 120 and then 140, the red value
        // expected at the end.
        for (int x = 1; x < 10; ++x) o.SetAreaColorAt(CPoint(x, 3), RGB(20 * x, 0, 200));
    };
    CDrawOutline kept(CRect(0, 0, 10, 6), TwoAreas());
    ASSERT_TRUE(kept.LoadResources());
    colourAll(kept);
    // The result is not needed; the draw lets the object build whatever it keeps for two areas
    // before the picture changes.
    Drawn(kept);
    kept.GetOutline()->SetPicture(Grey(three));
    ASSERT_TRUE(kept.LoadResources());
    colourAll(kept);
    auto* outline = new COutline;
    outline->SetPicture(Grey(three));
    CDrawOutline fresh(CRect(0, 0, 10, 6), outline);
    ASSERT_TRUE(fresh.LoadResources());
    colourAll(fresh);
    EXPECT_EQ(Drawn(kept), Drawn(fresh));
    TestSurface s(10, 6);
    kept.DrawContent(&s.dc, CRect(0, 0, 10, 6), 0);
    EXPECT_EQ(s.At(7, 2), RGB(140, 0, 200));
}

TEST(DrawOutline, ResizeQuestion)
{
    std::vector<std::string> asked;
    // The handler holds answer and asked by reference, so a later assignment changes the next
    // reply. It must be taken out again before these locals end.
    int answer = IDNO;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        asked.push_back(r.text);
        return answer;
    });
    CDrawOutline plain(CRect(0, 0, 10, 6), TwoAreas());
    ASSERT_TRUE(plain.LoadResources());
    EXPECT_TRUE(plain.ResizeContent(CRect(0, 0, 5, 6))); // nothing coloured: no question
    EXPECT_TRUE(asked.empty());

    CDrawOutline coloured(CRect(0, 0, 10, 6), TwoAreas());
    ASSERT_TRUE(coloured.LoadResources());
    ASSERT_TRUE(coloured.SetAreaColorAt(CPoint(3, 2), kGreen));
    EXPECT_TRUE(coloured.ResizeContent(CRect(0, 0, 20, 12))); // the same areas
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(coloured.ResizeContent(CRect(0, 0, 5, 6))); // the middle line drops out: No
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Die ausgemalten Bereiche wurden"), std::string::npos);
    EXPECT_EQ(coloured.GetPosition(), CRect(0, 0, 10, 6));
    TestSurface s(10, 6);
    coloured.DrawContent(&s.dc, CRect(0, 0, 10, 6), 0);
    EXPECT_EQ(s.At(3, 3), kGreen);
    answer = IDYES;
    // Answering Yes lets the same rectangle through; the question is asked afresh, which makes two
    // in all.
    EXPECT_TRUE(coloured.ResizeContent(CRect(0, 0, 5, 6)));
    EXPECT_EQ(asked.size(), 2u);
    SetMessageBoxHandler(previous);
}

TEST(DrawOutline, NotLoadedPrintsNothingButShowsThePlaceholder)
{
    CDrawOutline obj(CRect(10, 10, 90, 90), new COutline);
    TestSurface printed(100, 100);
    // Draw returns true although there is nothing to print; a missing outline is not an error
    // here.
    EXPECT_TRUE(obj.Draw(CRect(0, 0, 100, 100), &printed.dc));
    EXPECT_TRUE(printed.IsAllWhite());
    TestSurface screen(100, 100);
    obj.DrawContent(&screen.dc, CRect(0, 0, 100, 100), 0);
    EXPECT_GT(screen.CountOf(RGB(128, 128, 128)), 100);
    // A resize without a loaded outline is taken back.
    obj.SetTrackRect(CRect(10, 10, 50, 50));
    obj.CommitTrackRect();
    EXPECT_EQ(obj.GetPosition(), CRect(10, 10, 90, 90));
}

using DrawOutlineXml = ResourceRefFixture;

TEST_F(DrawOutlineXml, ColouringFlagsAndRelativePathAfterReload)
{
    // The bitmap lies below the data folder, which is what lets its path be written relative to
    // it.
    const fs::path file = DataFolder() / "Umrisse" / "zwei.bmp";
    {
        std::unique_ptr<COutline> o(TwoAreas());
        ASSERT_TRUE(o->GetPicture()->SaveBmpFile(file.c_str()));
    }
    CResType* type = g_pDataManager->FindResType(ResTypeId::Outline);
    CDrawOutline obj(CRect(0, 0, 10, 6),
                     static_cast<COutline*>(g_pDataManager->CreateObjectFromFile(type, FALSE, FALSE, file.c_str())));
    ASSERT_TRUE(obj.LoadResources());
    // Coloured before the flip, so the reload has to bring back colour and mirroring together to
    // give the same pixels.
    ASSERT_TRUE(obj.SetAreaColorAt(CPoint(3, 2), kGreen));
    obj.FlipHorizontal();
    const std::vector<uint32_t> drawn = Drawn(obj);

    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("objects", root.put()));
    XmlElementRef el(obj.WriteXml(doc, nullptr));
    ASSERT_TRUE(el);
    XmlAddChild(root, el, -1);
    const std::string text = XmlTextOf(doc);
    EXPECT_NE(text.find("relpath=\"true\""), std::string::npos);
    EXPECT_EQ(text.find(DataFolder().string()), std::string::npos); // written relative

    XmlDocumentRef again = ParseXml(text);
    XmlElementRef r2(XmlGetRoot(again));
    XmlElementRef o2 = XmlFindChild(r2, "object");
    CDrawOutline back;
    back.ReadXml(o2);
    ASSERT_NE(back.GetOutline(), nullptr);
    ASSERT_TRUE(back.LoadResources());
    EXPECT_EQ(Drawn(back), drawn);
    EXPECT_TRUE(back.GetOutline()->IsMirrored());
    EXPECT_FALSE(back.IsContourOnly());

    // Older pages name the full path; a path leaving the data folders opens nothing.
    const std::string full = file.string();
    XmlDocumentRef old =
        ParseXml("<objects><object type=\"outline\" path=\"" + full +
                 "\"><position left=\"0\" top=\"0\" right=\"10\" bottom=\"6\" angle=\"0\"/></object></objects>");
    XmlElementRef r3(XmlGetRoot(old));
    XmlElementRef o3 = XmlFindChild(r3, "object");
    CDrawOutline older;
    older.ReadXml(o3);
    ASSERT_NE(older.GetOutline(), nullptr);
    EXPECT_TRUE(older.LoadResources());
    // The relpath flag makes this a path below the data folder, and the .. step leads out of it.
    XmlDocumentRef evil =
        ParseXml("<objects><object type=\"outline\" path=\"../geheim.bmp\" relpath=\"true\">"
                 "<position left=\"0\" top=\"0\" right=\"10\" bottom=\"6\" angle=\"0\"/></object></objects>");
    XmlElementRef r4(XmlGetRoot(evil));
    XmlElementRef o4 = XmlFindChild(r4, "object");
    CDrawOutline outside;
    outside.ReadXml(o4);
    // Kept as read, with no file to open.
    ASSERT_NE(outside.GetOutline(), nullptr);
    EXPECT_TRUE(outside.GetOutline()->IsUnresolved());
    EXPECT_EQ(outside.GetOutline()->GetUrl(), "../geheim.bmp");
    EXPECT_FALSE(outside.LoadResources());
}
