// The page background: what it draws, its effect list and copies, scratch and XML.
#include "DrawTestSupport.h"

#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/DrawBackground.h"
#include "plugins/common/Effect.h"
#include "resources/Background.h"
#include "resources/DPBackground.h"

#include <gtest/gtest.h>

namespace {

// Red is used for the resource's picture and blue for the display picture, so the colour of a
// pixel tells which of the two was drawn.
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// The tests pass the result to a CDrawBackground and don't delete it themselves.
CBackground* LoadedBackground(COLORREF c)
{
    auto* bg = new CBackground;
    bg->SetPicture(SolidPicture(8, 8, c));
    return bg;
}

// The single parameter has id 7; the XML test reads back both the id and the value. The caller
// deletes the effect, even after passing it to SetEffects.
CEffect* Effect(const char* name, int value)
{
    auto* fx = new CEffect(name);
    fx->AddParam(new CEffectParam(7, value));
    return fx;
}

} // namespace

// One object goes through three states: resource only, display picture set, display picture
// detached. Each state draws on a new surface, so pixels from an earlier draw can't satisfy a
// later check.
TEST(DrawBackground, DrawsDisplayPictureFirstThenResource)
{
    CDrawBackground bg(LoadedBackground(kRed));
    EXPECT_EQ(bg.GetLogBrush().lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(bg.GetLogBrush().lbColor, RGB(128, 128, 128));
    {
        TestSurface s(40, 30);
        EXPECT_TRUE(bg.DrawBackground(&s.dc, CRect(0, 0, 40, 30), CRect(0, 0, 40, 30)));
        EXPECT_EQ(s.At(20, 15), kRed);
    }
    bg.SetDisplayDib(SolidPicture(4, 4, kBlue));
    {
        TestSurface s(40, 30);
        EXPECT_TRUE(bg.DrawBackground(&s.dc, CRect(0, 0, 40, 30), CRect(0, 0, 40, 30)));
        // The 4x4 picture has to be stretched over the whole target: all 40 * 30 = 1200 pixels
        // must be blue.
        EXPECT_EQ(s.CountOf(kBlue), 40 * 30);
    }
    // Detaching hands the picture to the caller, who deletes it. The next draw must fall back to
    // the red resource.
    CPictureInfo* detached = bg.DetachDisplayDib();
    ASSERT_NE(detached, nullptr);
    delete detached;
    EXPECT_EQ(bg.GetDisplayDib(), nullptr);
    {
        TestSurface s(40, 30);
        bg.DrawBackground(&s.dc, CRect(0, 0, 40, 30), CRect(0, 0, 40, 30));
        EXPECT_EQ(s.At(5, 5), kRed);
    }
    // Nothing to draw: success without a pixel.
    CDrawBackground empty;
    TestSurface s(10, 10);
    EXPECT_TRUE(empty.DrawBackground(&s.dc, CRect(0, 0, 10, 10), CRect(0, 0, 10, 10)));
    EXPECT_TRUE(s.IsAllWhite());
    // With no resource at all, loading still counts as success, while both scratch calls report
    // failure.
    EXPECT_TRUE(empty.LoadResources());
    DWORD h = 0, off = 0;
    EXPECT_FALSE(empty.SaveToScratch(h, off));
    EXPECT_FALSE(empty.LoadFromScratch(5, 0));
}

TEST(DrawBackground, SetEffectsSkipsNullAndReplaces)
{
    CArray<CEffect*, CEffect*> first;
    first.Add(Effect("Blur", 3));
    // The null sits between two effects, so the expected result is two entries in their original
    // order, without a gap.
    first.Add(nullptr);
    first.Add(Effect("Sepia", 9));
    CDrawBackground bg;
    bg.SetEffects(first);
    ASSERT_EQ(bg.GetEffects().GetSize(), 2);
    EXPECT_EQ(bg.GetEffects()[0]->GetName(), "Blur");
    EXPECT_EQ(bg.GetEffects()[1]->GetName(), "Sepia");
    EXPECT_NE(bg.GetEffects()[0], first[0]); // copies: the caller keeps its own

    CArray<CEffect*, CEffect*> second;
    second.Add(Effect("Emboss", 1));
    bg.SetEffects(second);
    ASSERT_EQ(bg.GetEffects().GetSize(), 1);
    EXPECT_EQ(bg.GetEffects()[0]->GetName(), "Emboss");
    // Both arrays still own their effects because SetEffects copied them; deleting the null entry
    // does nothing.
    for (CArray<CEffect*, CEffect*>* list : {&first, &second})
        for (INT_PTR i = 0; i < list->GetSize(); ++i) delete (*list)[i];
}

TEST(DrawBackground, CloneKeepsEffectsAndDisplayPicture)
{
    CDrawBackground bg(LoadedBackground(kRed));
    CArray<CEffect*, CEffect*> fx;
    fx.Add(Effect("Blur", 3));
    bg.SetEffects(fx);
    // The source effect goes before the clone is made, so the name checked below can only come
    // from the background's own copy.
    delete fx[0];
    bg.SetDisplayDib(SolidPicture(4, 4, kBlue));
    std::unique_ptr<CDrawBackground> copy(static_cast<CDrawBackground*>(bg.Clone()));
    ASSERT_NE(copy->GetBackground(), nullptr);
    EXPECT_NE(copy->GetBackground(), bg.GetBackground());
    ASSERT_EQ(copy->GetEffects().GetSize(), 1);
    EXPECT_EQ(copy->GetEffects()[0]->GetName(), "Blur");
    EXPECT_NE(copy->GetEffects()[0], bg.GetEffects()[0]);
    ASSERT_NE(copy->GetDisplayDib(), nullptr);
    EXPECT_NE(copy->GetDisplayDib(), bg.GetDisplayDib());
    TestSurface s(20, 20);
    copy->DrawBackground(&s.dc, CRect(0, 0, 20, 20), CRect(0, 0, 20, 20));
    // Blue rather than red shows that the clone also prefers the display picture over the
    // resource.
    EXPECT_EQ(s.At(10, 10), kBlue);

    // Null keeps the resource.
    CBackground* held = bg.GetBackground();
    bg.SetBackground(nullptr);
    EXPECT_EQ(bg.GetBackground(), held);
}

TEST(DrawBackground, ScratchMovesThePictureOutAndBack)
{
    CScratchFileManager scratch;
    ASSERT_TRUE(scratch.Init());
    g_pScratchFileManager = &scratch;
    CDrawBackground bg(LoadedBackground(kRed));
    DWORD h = 0, off = 0;
    ASSERT_TRUE(bg.SaveToScratch(h, off));
    // Zero can't stand for a saved picture, as LoadFromScratch is expected to refuse it below.
    EXPECT_NE(h, 0u);
    EXPECT_EQ(bg.GetBackground()->GetPicture(), nullptr);
    TestSurface before(10, 10);
    bg.DrawBackground(&before.dc, CRect(0, 0, 10, 10), CRect(0, 0, 10, 10));
    // While the picture is in scratch the object draws nothing, until LoadFromScratch brings it
    // back.
    EXPECT_TRUE(before.IsAllWhite());
    EXPECT_FALSE(bg.LoadFromScratch(0, 0));
    ASSERT_TRUE(bg.LoadFromScratch(h, 0));
    TestSurface after(10, 10);
    bg.DrawBackground(&after.dc, CRect(0, 0, 10, 10), CRect(0, 0, 10, 10));
    EXPECT_EQ(after.At(3, 3), kRed);
    // The manager is local to this test, so the global must not keep its address after the test
    // ends.
    g_pScratchFileManager = nullptr;
}

TEST(DrawBackground, XmlKeepsTileFormatAndEffects)
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    ASSERT_TRUE(doc);
    auto* paper = new CDPBackground;
    paper->SetFormat("A5");
    paper->SetTile(TRUE);
    CDrawBackground bg(paper);
    CArray<CEffect*, CEffect*> fx;
    fx.Add(Effect("Blur", 3));
    fx.Add(Effect("Sepia", 9));
    const RECT region = {1, 2, 30, 40};
    fx[1]->SetRegion(&region, EFFECT_REGION_ELLIPSE);
    bg.SetEffects(fx);
    // The effects are deleted before writing, so the XML must come from the copies held by bg.
    for (INT_PTR i = 0; i < fx.GetSize(); ++i) delete fx[i];

    XmlElementRef el(XmlCreateElement(doc, 0, "background"));
    bg.WriteBackgroundXml(el, doc);
    CString v;
    EXPECT_TRUE(XmlGetStringAttribute(el, "tile", v));
    EXPECT_EQ(v, "true");
    EXPECT_TRUE(XmlGetStringAttribute(el, "format", v));
    EXPECT_EQ(v, "A5");

    auto* readPaper = new CDPBackground;
    // Reading takes two steps on the same element: the resource reads tile and format, the draw
    // object reads the effects.
    readPaper->ReadXmlAttributes(el);
    CDrawBackground back;
    back.SetBackground(readPaper);
    back.ReadEffectsXml(el);
    EXPECT_EQ(readPaper->GetFormat(), "A5");
    EXPECT_TRUE(readPaper->IsTile());
    ASSERT_EQ(back.GetEffects().GetSize(), 2);
    EXPECT_EQ(back.GetEffects()[0]->GetName(), "Blur");
    EXPECT_EQ(back.GetEffects()[0]->GetParamId(0), 7);
    EXPECT_EQ(back.GetEffects()[0]->GetParamValue(0), 3);
    ASSERT_NE(back.GetEffects()[1]->GetRegion(), nullptr);
    EXPECT_EQ(back.GetEffects()[1]->GetRegionKind(), EFFECT_REGION_ELLIPSE);
    // The region is given as left 1, top 2, right 30, bottom 40, so its last value must survive
    // the round trip.
    EXPECT_EQ(back.GetEffects()[1]->GetRegion()->bottom, 40);

    // An element without effects (older files) reads as none; without a document none are written.
    XmlElementRef plain(XmlCreateElement(doc, 0, "background"));
    bg.WriteBackgroundXml(plain);
    // back still holds the two effects read earlier, so an empty list also proves that reading
    // replaces the old effects instead of adding to them.
    back.ReadEffectsXml(plain);
    EXPECT_TRUE(back.GetEffects().IsEmpty());
}
