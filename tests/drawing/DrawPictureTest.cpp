// Photos on a page: the display picture, effects, printing from a full copy, the placeholder,
// copies, scratch and XML.
#include "DrawTestSupport.h"

#include "core/EffectPluginManager.h"
#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/DrawPicture.h"
#include "plugins/common/Effect.h"
#include "resources/Picture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

const COLORREF kRed = RGB(255, 0, 0);

CPicture* PhotoOf(int w, int h, COLORREF c = kRed)
{
    auto* p = new CPicture;
    p->SetPictureInfo(SolidPicture(w, h, c));
    return p;
}

} // namespace

TEST(DrawPicture, DisplaySizes)
{
    // The longer side is limited to 600 and the other side follows: 2400 by 1800 is divided by 4
    // to 600 by 450, and 1200 by 20 is halved to 600 by 10. Pictures within the limit keep their
    // size; 500 by 300 is not enlarged.
    const struct
    {
        int w, h, dw, dh;
    } cases[] = {{2400, 1800, 600, 450}, {1200, 20, 600, 10}, {600, 600, 600, 600}, {500, 300, 500, 300}};
    for (const auto& c : cases) {
        CDrawPicture obj(CRect(0, 0, 100, 100), PhotoOf(c.w, c.h));
        ASSERT_TRUE(obj.BuildDisplayDib(true)) << c.w;
        EXPECT_EQ(obj.GetDisplayDib()->GetWidth(), c.dw) << c.w;
        EXPECT_EQ(std::abs(int(obj.GetDisplayDib()->GetHeight())), c.dh) << c.w;
        EXPECT_TRUE(obj.GetDisplayDib()->Is24Bit());
        // The display picture is a separate one even when no reduction was needed, so changes to
        // it cannot reach the photo.
        EXPECT_NE(obj.GetDisplayDib(), obj.GetPicture()->GetPictureInfo());
    }
    // Handing over a large picture reduces it unless it is to be kept.
    CDrawPicture obj;
    obj.SetDisplayDib(SolidPicture(1200, 20, kRed), false);
    EXPECT_EQ(obj.GetDisplayDib()->GetWidth(), 600);
    CPictureInfo* big = SolidPicture(1200, 20, kRed);
    obj.SetDisplayDib(big, true);
    EXPECT_EQ(obj.GetDisplayDib(), big);
    // No photo data: no display picture.
    CDrawPicture empty(CRect(0, 0, 10, 10), new CPicture);
    // A display picture is put in first so that the failed refresh has something to drop; a stale
    // picture must not stay behind when the photo has no data.
    empty.SetDisplayDib(SolidPicture(4, 4, kRed), true);
    EXPECT_FALSE(empty.RefreshDisplayDib(true));
    EXPECT_FALSE(empty.HasDisplayDib());
}

TEST(DrawPicture, UnknownEffectIsSkippedAndEffectsAreCopied)
{
    CEffectPluginManager host; // no plug-ins: nothing applies any effect
    CDrawPicture obj(CRect(0, 0, 100, 100), PhotoOf(50, 40));
    CArray<CEffect*, CEffect*> fx;
    fx.Add(new CEffect("NoSuchEffect"));
    fx.Add(nullptr);
    obj.SetEffects(fx);
    // The object holds its own copy of the effect, so the test still owns and deletes the one it
    // made. CArray does not delete what its pointers refer to.
    delete fx[0];
    ASSERT_EQ(obj.GetEffects().GetSize(), 1);
    ASSERT_TRUE(obj.BuildDisplayDib(true));
    EXPECT_EQ(obj.GetDisplayDib()->GetWidth(), 50);

    // Clone has to copy in depth. The display picture must have equal bytes at a different
    // address, and the photo must be another object, so that either drawing object can go first.
    std::unique_ptr<CDrawPicture> copy(static_cast<CDrawPicture*>(obj.Clone()));
    ASSERT_EQ(copy->GetEffects().GetSize(), 1);
    EXPECT_EQ(copy->GetEffects()[0]->GetName(), "NoSuchEffect");
    ASSERT_TRUE(copy->HasDisplayDib());
    EXPECT_NE(copy->GetDisplayDib(), obj.GetDisplayDib());
    EXPECT_EQ(copy->GetDisplayDib()->GetSize(), obj.GetDisplayDib()->GetSize());
    EXPECT_EQ(
        std::memcmp(copy->GetDisplayDib()->GetData(), obj.GetDisplayDib()->GetData(), obj.GetDisplayDib()->GetSize()),
        0);
    EXPECT_NE(copy->GetPicture(), obj.GetPicture());

    CPicture* held = obj.GetPicture();
    // A null picture is ignored, and the photo held so far stays.
    obj.SetPicture(nullptr);
    EXPECT_EQ(obj.GetPicture(), held);
}

// The photo is 1200 wide, so its display picture is a reduced one and printing goes to a full
// copy. The display picture, the turned picture and the mask are noted beforehand and must be the
// same objects afterwards, because printing may not disturb what the screen uses.
TEST(DrawPicture, PrintingAbove600KeepsTheHolders)
{
    CDrawPicture obj(CRect(0, 0, 120, 60), PhotoOf(1200, 20));
    ASSERT_TRUE(obj.LoadResources());
    obj.SetAngle(300);
    CPictureInfo* display = obj.GetDisplayDib();
    CPictureInfo* turned = obj.GetPicture()->GetRendered();
    CPictureInfo* mask = obj.GetPicture()->GetRotationMask();
    TestSurface s(200, 200);
    EXPECT_TRUE(obj.Draw(CRect(0, 0, 200, 200), &s.dc));
    EXPECT_GT(s.CountOf(kRed), 100);
    EXPECT_EQ(obj.GetDisplayDib(), display);
    EXPECT_EQ(obj.GetPicture()->GetRendered(), turned);
    EXPECT_EQ(obj.GetPicture()->GetRotationMask(), mask);

    // Outside the clip nothing is drawn.
    TestSurface none(200, 200);
    EXPECT_TRUE(obj.Draw(CRect(500, 500, 600, 600), &none.dc));
    EXPECT_TRUE(none.IsAllWhite());
}

// A photo without data goes three ways: Draw succeeds and leaves the page white, DrawContent shows
// frame and hatch, and DrawScaled draws nothing.
TEST(DrawPicture, NotLoadedShowsPlaceholderAndPrintsNothing)
{
    CDrawPicture obj(CRect(10, 10, 90, 90), new CPicture);
    EXPECT_FALSE(obj.IsPictureLoaded());
    TestSurface printed(100, 100);
    EXPECT_TRUE(obj.Draw(CRect(0, 0, 100, 100), &printed.dc));
    EXPECT_TRUE(printed.IsAllWhite());
    TestSurface screen(100, 100);
    obj.DrawContent(&screen.dc, CRect(0, 0, 100, 100), 0);
    EXPECT_EQ(screen.At(10, 50), RGB(0, 0, 0));         // the frame
    EXPECT_GT(screen.CountOf(RGB(128, 128, 128)), 100); // the hatch
    TestSurface preview(100, 100);
    obj.DrawScaled(&preview.dc, 0.5f, 0.5f);
    EXPECT_TRUE(preview.IsAllWhite());
}

TEST(DrawPicture, ScratchOutAndBack)
{
    CScratchFileManager scratch;
    ASSERT_TRUE(scratch.Init());
    // The object reaches the scratch manager through this global, which points at a local here and
    // so must be cleared before the test ends.
    g_pScratchFileManager = &scratch;
    CDrawPicture obj(CRect(0, 0, 100, 100), PhotoOf(30, 20));
    ASSERT_TRUE(obj.LoadResources());
    DWORD h = 0, off = 0;
    // Saving moves the photo's data out: the picture object stays but holds no data until it is
    // loaded again.
    ASSERT_TRUE(obj.SaveToScratch(h, off));
    EXPECT_FALSE(obj.GetPicture()->HasPicture());
    // With no display picture left, the one found after loading can only have been built from the
    // scratch data.
    obj.SetDisplayDib(nullptr, false);
    EXPECT_FALSE(obj.LoadFromScratch(0, 0));
    ASSERT_TRUE(obj.LoadFromScratch(h, 0));
    ASSERT_TRUE(obj.HasDisplayDib());
    EXPECT_EQ(obj.GetDisplayDib()->GetWidth(), 30);
    g_pScratchFileManager = nullptr;
}

TEST(DrawPicture, XmlKeepsEffectsAndIgnoresStencilWithoutPicture)
{
    CDrawPicture obj(CRect(0, 0, 100, 100), PhotoOf(30, 20));
    CArray<CEffect*, CEffect*> fx;
    fx.Add(new CEffect("Sepia"));
    fx[0]->AddParam(new CEffectParam(2, 40));
    obj.SetEffects(fx);
    delete fx[0];
    XmlElementRef root;
    // This call fills root. WriteXml only makes the element, so the test has to hang it under the
    // root itself before the text is taken.
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("objects", root.put()));
    XmlElementRef el(obj.WriteXml(doc, nullptr));
    ASSERT_TRUE(el);
    XmlAddChild(root, el, -1);
    XmlDocumentRef again = ParseXml(XmlTextOf(doc));
    XmlElementRef r2(XmlGetRoot(again));
    XmlElementRef o2 = XmlFindChild(r2, "object");
    CDrawPicture back;
    back.ReadXml(o2);
    ASSERT_EQ(back.GetEffects().GetSize(), 1);
    EXPECT_EQ(back.GetEffects()[0]->GetName(), "Sepia");
    EXPECT_EQ(back.GetEffects()[0]->GetParamValue(0), 40);

    // The object names a stencil and a frame but no photo. With no photo to attach them to, both
    // are passed over and no empty CPicture is made.
    XmlDocumentRef bare = ParseXml("<objects><object type=\"picture\"><position left=\"1\" top=\"2\" right=\"3\" "
                                   "bottom=\"4\" angle=\"0\"/><properties><stencil path=\"a.png\" relpath=\"true\"/>"
                                   "<frame path=\"b.png\" relpath=\"true\"/></properties></object></objects>");
    XmlElementRef br(XmlGetRoot(bare));
    XmlElementRef bo = XmlFindChild(br, "object");
    CDrawPicture none;
    none.ReadXml(bo);
    EXPECT_EQ(none.GetPicture(), nullptr);
    EXPECT_TRUE(none.GetEffects().IsEmpty());
}

// The effect list goes through the archive only in the newer format, so writer and reader must be
// given the same version: 4.0 brings back parameter and region, 2.0 only the photo.
TEST(DrawPicture, EffectsThroughCopyAndPaste)
{
    CDrawPicture obj(CRect(0, 0, 100, 100), PhotoOf(30, 20));
    CArray<CEffect*, CEffect*> fx;
    fx.Add(new CEffect("Sepia"));
    fx[0]->AddParam(new CEffectParam(2, 40));
    const RECT region = {1, 2, 3, 4};
    fx[0]->SetRegion(&region, EFFECT_REGION_ELLIPSE);
    obj.SetEffects(fx);
    delete fx[0];
    CDrawPicture pasted;
    LoadFromBytes(pasted, ArchiveBytes(obj, "4.0"), "4.0");
    ASSERT_NE(pasted.GetPicture(), nullptr);
    ASSERT_EQ(pasted.GetEffects().GetSize(), 1);
    EXPECT_EQ(pasted.GetEffects()[0]->GetParamValue(0), 40);
    ASSERT_NE(pasted.GetEffects()[0]->GetRegion(), nullptr);
    EXPECT_EQ(pasted.GetEffects()[0]->GetRegion()->bottom, 4);
    // Older archives carry no effects and read as before.
    CDrawPicture old;
    LoadFromBytes(old, ArchiveBytes(obj, "2.0"), "2.0");
    ASSERT_NE(old.GetPicture(), nullptr);
    EXPECT_TRUE(old.GetEffects().IsEmpty());
}

// The program's filter plug-in applies the effects in list order; an unknown one is skipped.
TEST(DrawPicture, EffectsInOrderThroughTheHost)
{
    // Locals are destroyed in reverse order: the effects, then the host, then the folder. Declared
    // this way, the plug-in's file is not removed while the host still exists.
    TempDir dir;
    const fs::path program = fs::path(dir.Path()) / "program";
    fs::create_directories(program / "plugins");
    fs::copy_file(ORVIK_FILTERPLUG, program / "plugins" / "filterplug.epl");
    CEffectPluginManager host;
    host.SetProgramFolder(program.c_str());
    host.LoadPlugins();
    // Each FindEffect gives an effect of its own, so the two values can be set apart from each
    // other; the test owns both.
    std::unique_ptr<CEffect> brighter(host.FindEffect("Helligkeit")), darker(host.FindEffect("Helligkeit"));
    ASSERT_TRUE(brighter && darker);
    int up = 600, down = -600;
    brighter->SetParamValue(0, up);
    darker->SetParamValue(0, down);
    CEffect unknown("Gibt es nicht");

    // Uses a new object for each list and returns a copy of the bytes, since the display picture
    // goes with the object when the lambda ends.
    auto displayFor = [&](std::vector<CEffect*> list) {
        CDrawPicture obj(CRect(0, 0, 100, 100), PhotoOf(40, 30, RGB(200, 60, 20)));
        CArray<CEffect*, CEffect*> fx;
        for (CEffect* e : list) fx.Add(e);
        obj.SetEffects(fx);
        EXPECT_TRUE(obj.BuildDisplayDib(true));
        const CPictureInfo* d = obj.GetDisplayDib();
        return std::vector<BYTE>(d->GetData(), d->GetData() + d->GetSize());
    };
    // By hand, in order.
    std::unique_ptr<CPictureInfo> source(SolidPicture(40, 30, RGB(200, 60, 20)));
    std::unique_ptr<CPictureInfo> first(host.ApplyEffect(source.get(), *brighter));
    ASSERT_TRUE(first);
    std::unique_ptr<CPictureInfo> second(host.ApplyEffect(first.get(), *darker));
    ASSERT_TRUE(second);
    // All bytes are compared, so the picture worked out by hand is also put through a stretch as
    // its last step, here to its own size.
    std::unique_ptr<CPictureInfo> expected(second->StretchTo(40, 30, FALSE));
    const std::vector<BYTE> inOrder = displayFor({brighter.get(), &unknown, darker.get()});
    EXPECT_EQ(inOrder, std::vector<BYTE>(expected->GetData(), expected->GetData() + expected->GetSize()));
    // The reversed order and the empty list must give something else; otherwise the match above
    // would hold without the order or the effects mattering.
    EXPECT_NE(inOrder, displayFor({darker.get(), brighter.get()}));
    EXPECT_NE(inOrder, displayFor({}));
}

// Photos with and without a soft stencil (straight and turned) over a patterned page, on the
// screen and on a 300-dpi printer band, drawn from parts kept at the device's scale: after every
// kind of change a draw from the parts kept by earlier draws gives the pixels of a new object in
// the same state. Straight into a 32-bit page they give the colours of the routes through a
// section or the device's transfers on a 24-bit page; on the band a stencil blends at the band's
// pixels, not in page units.
TEST(DrawPicture, KeptPartsFollowEveryChange)
{
    TempDir dir;
    const fs::path program = fs::path(dir.Path()) / "program";
    fs::create_directories(program / "plugins");
    fs::copy_file(ORVIK_FILTERPLUG, program / "plugins" / "filterplug.epl");
    CEffectPluginManager host;
    host.SetProgramFolder(program.c_str());
    host.LoadPlugins();
    std::unique_ptr<CEffect> brighter(host.FindEffect("Helligkeit"));
    ASSERT_TRUE(brighter);
    int up = 400;
    brighter->SetParamValue(0, up);

    // The full description of an object. Each change below is made to the kept object and to its
    // State alike, so that make can build a new object that should look the same.
    struct State
    {
        CRect r;
        int angle, pictureSeed, maskSeed;
        bool effect, stencil;
    };
    auto make = [&](const State& s) {
        auto* pic = new CPicture;
        pic->SetPictureInfo(PatternPicture(60, 40, s.pictureSeed));
        if (s.stencil) {
            auto* stencil = new CStencil;
            stencil->SetPicture(PatternPicture(50, 30, s.maskSeed));
            pic->SetStencil(stencil);
        }
        auto obj = std::make_unique<CDrawPicture>(s.r, pic);
        EXPECT_TRUE(obj->LoadResources());
        if (s.angle) obj->SetAngle(s.angle);
        if (s.effect) {
            CArray<CEffect*, CEffect*> fx;
            fx.Add(brighter.get());
            obj->SetEffects(fx);
            // Effects go into the display picture and the rendering is made from that, so the
            // refresh comes before UpdateRendering. The picture and effect changes below keep the
            // same order.
            EXPECT_TRUE(obj->RefreshDisplayDib(true));
            obj->UpdateRendering(false);
        }
        return obj;
    };
    for (const PageScale& scale : kPageScales) {
        SCOPED_TRACE(scale.name);
        const int w = scale.Device(240), h = scale.Device(180);
        auto draw = [&](CDrawPicture& obj, CDC& dc) {
            // The stripes are laid down in device pixels, before the page scale is applied. They
            // change every 3 rows, so a blend against the wrong place shows. RGB keeps the low
            // byte of each value: at y = 258 the colour is 2, 253, 90.
            for (int y = 0; y < h; y += 6) dc.FillSolidRect(0, y, w, 3, RGB(y, 255 - y, 90));
            scale.Apply(dc);
            obj.Draw(CRect(0, 0, 240, 180), &dc);
        };
        auto pixels = [&](CDrawPicture& obj) {
            TestSurface s(w, h, scale.technology, scale.dpi);
            draw(obj, s.dc);
            return s.Pixels();
        };
        auto colours32 = [&](CDrawPicture& obj) {
            TestSurface s(w, h, scale.technology, scale.dpi);
            draw(obj, s.dc);
            return ColoursOf(s);
        };
        // On a 24-bit page the blend goes through a section, the rest through the transfers.
        auto colours24 = [&](CDrawPicture& obj) { return ColoursOn24BitPage(w, h, [&](CDC& dc) { draw(obj, dc); }); };

        for (const bool stencil : {true, false}) {
            for (const int angle : {0, 350}) {
                SCOPED_TRACE(testing::Message() << "stencil " << stencil << ", angle " << angle);
                State state{CRect(20, 30, 120, 100), angle, 1, 2, false, stencil};
                std::unique_ptr<CDrawPicture> kept = make(state);
                // This first draw fills the kept parts that the later comparisons work from. It
                // stops the test on failure because the rest would then say little.
                ASSERT_EQ(pixels(*kept), pixels(*make(state)));
                // With a stencil the two routes are compared only where one page unit is one
                // pixel; on the band the 32-bit page blends at the finer pixels.
                if (!stencil || scale.units == scale.pixels) {
                    EXPECT_EQ(colours32(*kept), colours24(*make(state)));
                }
                // The same object on the other route and back.
                EXPECT_EQ(colours24(*kept), colours24(*make(state)));
                EXPECT_EQ(pixels(*kept), pixels(*make(state)));
                const struct
                {
                    const char* change;
                    std::function<void(CDrawPicture&, State&)> apply;
                } changes[] = {
                    {"move",
                     [](CDrawPicture& o, State& s) {
                         s.r.OffsetRect(37, 21);
                         o.MoveTo(s.r, nullptr);
                     }},
                    {"resize",
                     [](CDrawPicture& o, State& s) {
                         // After the move the rectangle is 57, 51, 157, 121 and now becomes 57,
                         // 51, 180, 112. Width and height both change, so parts scaled for the old
                         // size no longer fit.
                         s.r.right += 23;
                         s.r.bottom -= 9;
                         o.SetTrackRect(s.r);
                         o.CommitTrackRect();
                     }},
                    {"turn",
                     [](CDrawPicture& o, State& s) {
                         s.angle += 450;
                         o.SetAngle(s.angle);
                     }},
                    {"picture",
                     [](CDrawPicture& o, State& s) {
                         s.pictureSeed = 9;
                         o.GetPicture()->SetPictureInfo(PatternPicture(60, 40, 9));
                         o.RefreshDisplayDib(false);
                         o.UpdateRendering(false);
                     }},
                    {"stencil twice",
                     [](CDrawPicture& o, State& s) {
                         if (!s.stencil) return;
                         s.maskSeed = 40;
                         // Two stencil pictures follow each other with no draw between, and only
                         // the second, seed 40, may show. A new picture can land at an address
                         // used before, so an address alone does not tell whether a kept part is
                         // current.
                         o.GetPicture()->GetStencil()->SetPicture(PatternPicture(50, 30, 17));
                         o.GetPicture()->GetStencil()->SetPicture(PatternPicture(50, 30, 40));
                         o.UpdateRendering(false);
                     }},
                    {"effect",
                     [&](CDrawPicture& o, State& s) {
                         s.effect = true;
                         CArray<CEffect*, CEffect*> fx;
                         fx.Add(brighter.get());
                         o.SetEffects(fx);
                         o.RefreshDisplayDib(true);
                         o.UpdateRendering(false);
                     }},
                };
                for (const auto& c : changes) {
                    // The changes add up: the effect step, for example, runs on the moved, resized
                    // and turned object with the new photo.
                    c.apply(*kept, state);
                    EXPECT_EQ(pixels(*kept), pixels(*make(state))) << c.change;
                }
                // A clone draws as its original and keeps nothing of it.
                std::unique_ptr<CDrawPicture> clone(static_cast<CDrawPicture*>(kept->Clone()));
                EXPECT_EQ(pixels(*clone), pixels(*kept));
                // From 57, 51, 180, 112 to 42, 56, 135, 117. The resized clone must match a new
                // object and differ from the original, which keeps its place.
                state.r.OffsetRect(-15, 5);
                state.r.right -= 30;
                clone->SetTrackRect(state.r);
                clone->CommitTrackRect();
                EXPECT_EQ(pixels(*clone), pixels(*make(state)));
                EXPECT_NE(pixels(*clone), pixels(*kept));
            }
        }
    }
}

// On a 300-dpi band a stencilled photo blends at the band's pixels: where the stencil hides the
// photo the band's own fine stripes stay as they were, where it shows the photo the photo's
// colour covers every pixel.
TEST(DrawPicture, StencilBlendsAtTheBandsPixels)
{
    const PageScale& band = kPageScales[1];
    const int w = band.Device(200), h = band.Device(120);
    auto* pic = new CPicture;
    pic->SetPictureInfo(SolidPicture(40, 30, kRed));
    auto* stencil = new CStencil;
    CPictureInfo* halves = SolidPicture(40, 30, RGB(255, 255, 255));
    // The first 20 of 40 columns, 60 bytes of each 120-byte row, become black. Every row gets the
    // same, so the row order does not matter.
    const DWORD stride = DWORD((40 * 3 + 3) & ~3);
    for (int y = 0; y < 30; ++y) std::memset(halves->GetBits() + size_t(y) * stride, 0, 3 * 20);
    stencil->SetPicture(halves);
    pic->SetStencil(stencil);
    CDrawPicture obj(CRect(20, 10, 180, 110), pic);
    ASSERT_TRUE(obj.LoadResources());

    TestSurface s(w, h, band.technology, band.dpi);
    // The stripes are one device pixel high, finer than a page unit on the band, so a blend made
    // in page units would smear them.
    for (int y = 0; y < h; y += 2) s.dc.FillSolidRect(0, y, w, 1, RGB(0, 0, 255));
    const std::vector<uint32_t> before = ColoursOf(s);
    band.Apply(s.dc);
    // The second pass draws over the result of the first: the hidden half must still be untouched
    // and the shown half plain red, so both passes meet the same checks.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass); // the second from the kept parts
        obj.Draw(CRect(0, 0, 200, 120), &s.dc);
        const std::vector<uint32_t> after = ColoursOf(s);
        POINT corners[2] = {{20, 10}, {180, 110}};
        ::LPtoDP(s.dc.m_hDC, corners, 2);
        const int mid = (corners[0].x + corners[1].x) / 2;
        for (int y = corners[0].y + 1; y < corners[1].y - 1; ++y)
            for (int x = corners[0].x + 1; x < corners[1].x - 1; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                // Five columns around the middle, mid - 2 to mid + 2, are not checked, because the
                // scaled stencil passes from black to white there.
                if (x < mid - 2) {
                    ASSERT_EQ(after[i], before[i]) << x << "," << y;
                } else if (x > mid + 2) {
                    ASSERT_EQ(s.At(x, y), kRed) << x << "," << y;
                }
            }
    }
}

// Printing records the page and plays it onto bands: photos blended through a soft stencil
// (straight and turned) and photos without one come out as drawn on the band itself, the blend
// against the page below and not against the recording's missing pixels.
TEST(DrawPicture, RecordedPageGivesTheBandsPixels)
{
    for (const bool stencil : {true, false})
        for (const int angle : {0, 350}) {
            SCOPED_TRACE(testing::Message() << "stencil " << stencil << ", angle " << angle);
            auto* pic = new CPicture;
            pic->SetPictureInfo(PatternPicture(60, 40, 5));
            if (stencil) {
                auto* s = new CStencil;
                s->SetPicture(PatternPicture(50, 30, 2));
                pic->SetStencil(s);
            }
            CDrawPicture obj(CRect(20, 30, 150, 120), pic);
            ASSERT_TRUE(obj.LoadResources());
            if (angle) obj.SetAngle(angle);
            const auto [direct, played] = DirectAndPlayedOnBand(240, 180, [&](CDC& dc) {
                // The strip is filled in device pixels before the scale is set and gives the
                // stencil blend a page colour to mix with; a blend against the recording's own
                // missing pixels would come out different.
                dc.FillSolidRect(0, 40, 240, 90, RGB(200, 30, 30));
                kPageScales[1].Apply(dc);
                obj.Draw(CRect(0, 0, 200, 150), &dc);
            });
            EXPECT_EQ(played, direct);
        }
}
