// The rendered gradients, the page's shared, counted records and the fill effect's own XML element.
#include "core/XmlHelpers.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/FillEffect.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlPage.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The stored bytes of pixel (x, stored row y): blue, green, red.
COLORREF pixelAt(const CPictureInfo* p, int x, int y)
{
    const BYTE* b = p->GetData() + 40 + y * 720 + 3 * x;
    return RGB(b[2], b[1], b[0]);
}

} // namespace

TEST(FillEffect, GradientByteForByte)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    CFillEffect horizontal(CFillEffectInfo(1, red, blue), true);
    const CPictureInfo* h = horizontal.GetPicture();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetSize(), 172840u);
    const BITMAPINFOHEADER* bih = h->GetHeader();
    EXPECT_EQ(bih->biSize, 40u);
    EXPECT_EQ(bih->biWidth, 240);
    EXPECT_EQ(bih->biHeight, 240);
    EXPECT_EQ(bih->biBitCount, 24);
    EXPECT_EQ(bih->biSizeImage, 172800u);
    EXPECT_EQ(bih->biClrUsed, 0u);
    for (int y : {0, 117, 239}) {
        EXPECT_EQ(pixelAt(h, 0, y), blue);
        EXPECT_EQ(pixelAt(h, 239, y), red);
    }
    // Position 120 takes ramp entry 120 * 235 / 239 = 117.
    EXPECT_EQ(pixelAt(h, 120, 5), RGB(255 * 117 / 235, 0, 255 * 118 / 235));

    CFillEffect vertical(CFillEffectInfo(2, red, blue), true);
    const CPictureInfo* v = vertical.GetPicture();
    ASSERT_NE(v, nullptr);
    for (int x : {0, 239}) {
        EXPECT_EQ(pixelAt(v, x, 0), blue);  // the bottom line
        EXPECT_EQ(pixelAt(v, x, 239), red); // the top line
    }
    EXPECT_EQ(std::memcmp(v->GetData() + 40 + 100 * 720, v->GetData() + 40 + 100 * 720 + 3 * 17, 3), 0);

    CFillEffect uniform(CFillEffectInfo(1, 0x123456, 0x123456), true);
    EXPECT_EQ(pixelAt(uniform.GetPicture(), 77, 3), COLORREF(0x123456));

    for (int type : {0, 3, -1}) {
        CFillEffect none(CFillEffectInfo(type, red, blue), true);
        none.Render();
        EXPECT_EQ(none.GetPicture(), nullptr);
    }
    const CPictureInfo* before = horizontal.GetPicture();
    horizontal.Render();
    EXPECT_EQ(horizontal.GetPicture(), before);
    std::unique_ptr<CFillEffect> copy(horizontal.Clone());
    EXPECT_EQ(copy->GetRefCount(), 0);
    EXPECT_EQ(std::memcmp(copy->GetPicture()->GetData(), before->GetData(), before->GetSize()), 0);
}

// The record draws its gradient as the picture's own stretch draws it, pixel for pixel: shrunk,
// unstretched, enlarged, mirrored, at the largest single stretch and past it, through the view's
// mapping, under a clip region, on a record and on its copy.
TEST(FillEffect, DrawnGradientGivesThePixelsOfThePictureStretch)
{
    const RECT rects[] = {{3, 2, 103, 92},    {0, 0, 240, 240}, {10, 4, 410, 333}, {1, 1, 600, 18},
                          {300, 200, 20, 40}, {0, 30, 601, 29}, {7, 9, 8, 400},    {-50, -20, 300, 60}};
    for (int type : {1, 2})
        for (bool copied : {false, true}) {
            CFillEffect made(CFillEffectInfo(type, RGB(250, 10, 0), RGB(0, 40, 255)), true);
            std::unique_ptr<CFillEffect> copy(made.Clone());
            const CFillEffect& record = copied ? *copy : made;
            for (const RECT& r : rects)
                for (int view = 0; view < 3; ++view) {
                    TestSurface picture(620, 420), drawn(620, 420);
                    for (TestSurface* t : {&picture, &drawn}) {
                        CDC& dc = t->dc;
                        if (view == 1) { // the editing view at 75 %, scrolled
                            dc.SetMapMode(MM_ANISOTROPIC);
                            dc.SetWindowExt(4, 4);
                            dc.SetViewportExt(3, 3);
                            dc.SetWindowOrg(-17, 5);
                        }
                        if (view == 2) {
                            HRGN clip = ::CreateEllipticRgn(5, 3, 380, 300);
                            ::SelectClipRgn(dc.m_hDC, clip);
                            ::DeleteObject(clip);
                        }
                        if (t == &picture)
                            EXPECT_TRUE(record.GetPicture()->Draw(&dc, r, SRCCOPY, FALSE));
                        else
                            EXPECT_TRUE(record.DrawPicture(&dc, r));
                    }
                    ASSERT_EQ(drawn.Pixels(), picture.Pixels())
                        << "type " << type << (copied ? ", copy" : "") << ", view " << view << ", rect " << r.left
                        << "," << r.top << "," << r.right << "," << r.bottom;
                    ASSERT_FALSE(drawn.IsAllWhite());
                }
        }
    CFillEffect none(CFillEffectInfo(0, 0, 0), true);
    TestSurface t(10, 10);
    EXPECT_FALSE(none.DrawPicture(&t.dc, RECT{0, 0, 5, 5}));
    EXPECT_TRUE(t.IsAllWhite());
}

TEST(FillEffect, PageSharesCountedRecords)
{
    const CFillEffectInfo info(2, 255, 0xFF0000);
    CXmlPage page;
    auto* a = new CDrawRect(CRect(0, 0, 10, 10));
    auto* b = new CDrawPoly(CRect(0, 0, 10, 10));
    a->SetFillEffect(info);
    b->SetFillEffect(info);
    page.AddObject(a);
    page.AddObject(b);
    ASSERT_EQ(page.GetFillEffectCount(), 1);
    CFillEffect* record = page.FindFillEffect(info);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetRefCount(), 2);
    EXPECT_NE(record->GetPicture(), nullptr);

    page.RemoveObject(a);
    EXPECT_EQ(page.FindFillEffect(info), record);
    EXPECT_EQ(record->GetRefCount(), 1);
    // A description changed behind the page's back still releases what the object took.
    b->SetFillEffect(CFillEffectInfo(1, 0, 0));
    page.RemoveObject(b);
    EXPECT_EQ(page.GetFillEffectCount(), 0);
    delete a;
    delete b;

    auto* c = new CDrawRect(CRect(0, 0, 10, 10));
    page.AddObject(c);
    page.SetObjectFillEffect(c, info);
    EXPECT_EQ(page.FindFillEffect(info)->GetRefCount(), 1);
    page.SetObjectFillEffect(c, CFillEffectInfo());
    EXPECT_EQ(page.GetFillEffectCount(), 0);
    page.AddFillEffectRef(CFillEffectInfo(0, 1, 2));
    EXPECT_EQ(page.GetFillEffectCount(), 0);
}

// The fill effect's own element names its type "type"; it comes back whole through the document
// text, and an element of the older form, which named it "id", still gives its type.
TEST(FillEffect, XmlElementNamesTheTypeAndReadsTheOlderName)
{
    const CFillEffectInfo info(2, RGB(10, 20, 30), 0xFF000000);
    const CFillEffect effect(info, false);
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("effects", root.put()));
    XmlElementRef written(effect.WriteXml(doc, nullptr));
    ASSERT_TRUE(written);
    XmlAddChild(root, written, 0);
    const std::string text = XmlTextOf(doc);
    EXPECT_NE(text.find("<fill_effect type=\"2\" color1=\"1971210\" color2=\"-16777216\"/>"), std::string::npos) << text;

    const struct
    {
        std::string element;
        CFillEffectInfo read;
    } cases[] = {
        {text.substr(text.find("<fill_effect")), info},
        {"<fill_effect id=\"1\" color1=\"255\" color2=\"65280\"/>", CFillEffectInfo(1, RGB(255, 0, 0), RGB(0, 255, 0))},
        // Both names: the current one counts.
        {"<fill_effect type=\"2\" id=\"1\"/>", CFillEffectInfo(2, 0, RGB(255, 255, 255))},
        // Neither: the type stays.
        {"<fill_effect color1=\"255\"/>", CFillEffectInfo(1, RGB(255, 0, 0), RGB(255, 255, 255))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string xml = "<effects>" + c.element.substr(0, c.element.find("/>") + 2) + "</effects>";
        XmlDocumentRef parsed = ParseXml(xml);
        ASSERT_TRUE(parsed);
        XmlElementRef top(XmlGetRoot(parsed));
        CFillEffect back(CFillEffectInfo(1, 0, RGB(255, 255, 255)), false);
        back.ReadXml(XmlFindChild(top, "fill_effect"));
        EXPECT_EQ(back.GetFillInfo(), c.read);
    }
}
