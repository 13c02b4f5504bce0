// A page with a framed picture, a framed clipart, a coloured mirrored outline and a user field
// with font and frame: the same XML after read, write, read; damaged references load nothing;
// an effected picture shows its effects after clone, paste and reload.
#include "ResourceRefSupport.h"

#include "core/EffectPluginManager.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawUserData.h"
#include "drawing/EffectList.h"
#include "project/Category.h"
#include "resources/DataManager.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "plugins/common/Effect.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/Background.h"
#include "resources/ArchiveVersion.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Feeds hand-written page XML into CXmlPage and compares what the pages write, load and draw
// afterwards. Read() and Objects() are the two halves of a round trip, so the output of one page
// can be the input of the next. The reference tests check which resources a page takes up, and the
// effect tests compare whole surfaces pixel by pixel between a page or picture and its copies.
// Resources must be loaded before a page read from XML can show its pictures.
std::string Objects(CXmlPage& page)
{
    XmlElementRef root;
    XmlDocumentRef out(XmlCreateDocumentWithRoot("pages", root.put()));
    XmlElementRef e(page.WriteXml(out, nullptr));
    // Hangs the page element under the root before the text is taken, which gives the pages/page
    // nesting that Read() looks for.
    XmlAddChild(root, e, 0);
    return XmlTextOf(out);
}

// The function returns void because ASSERT_TRUE needs that. A failed parse ends only this function
// and leaves the page as it was, so callers check the object count or a pointer themselves.
void Read(CXmlPage& page, const std::string& xml)
{
    XmlDocumentRef doc = ParseXml(xml);
    ASSERT_TRUE(doc);
    XmlElementRef root(XmlGetRoot(doc));
    XmlElementRef p = XmlFindChild(root, "page");
    page.ReadXml(p);
}

// A box of 100 x 80 at (10, 10). On the 120 x 100 surfaces used below it leaves a margin of 10 on
// each side.
std::string Position() { return "<position left=\"10\" top=\"10\" right=\"110\" bottom=\"90\" angle=\"0\"/>"; }

} // namespace

using PageObjectsXml = ResourceRefFixture;

// The second output is compared with the first, not with the input, so the writer may word the
// hand-written XML differently. The order of the objects matters, as the picture is later taken
// from the head of the list.
TEST_F(PageObjectsXml, FixturePageKeepsItsXml)
{
    const std::string xml =
        "<pages><page><objects>"
        "<object type=\"picture\">" +
        Position() +
        "<properties><picture path=\"\\strand.bmp\" relpath=\"true\"/><frame path=\"\\oval.bmp\" relpath=\"true\"/>"
        "<effects><effect name=\"Sepia\"><param id=\"1\" value=\"30\"/></effect></effects></properties></object>"
        "<object type=\"clipart\">" +
        Position() +
        "<properties><clipart path=\"\\blumen\\rose.bmp\" relpath=\"true\"/><frame path=\"\\oval.bmp\" "
        "relpath=\"true\"/></properties></object>"
        "<object type=\"outline\" path=\"katze.bmp\" relpath=\"true\">" +
        Position() +
        "<properties contour_only=\"false\" mirror_h=\"true\" mirror_v=\"false\"><area id=\"2\" "
        "color=\"255\"/></properties></object>"
        "<object type=\"user_field\">" +
        Position() +
        "<properties justified=\"true\" id=\"27\" separator=\", \" h_align=\"2\" v_align=\"8\" text_effect=\"1\" "
        "fill_color=\"255\" outline_color=\"0\">"
        "<font lfHeight=\"-42\" lfWidth=\"0\" lfEscapement=\"0\" lfOrientation=\"0\" lfWeight=\"700\" lfItalic=\"1\" "
        "lfUnderline=\"0\" "
        "lfStrikeOut=\"0\" lfCharSet=\"0\" lfOutPrecision=\"0\" lfClipPrecision=\"0\" lfQuality=\"0\" "
        "lfPitchAndFamily=\"0\" lfFaceName=\"Times\"/>"
        "<frame path=\"\\oval.bmp\" relpath=\"true\"/></properties></object>"
        "</objects></page></pages>";
    CXmlPage page;
    Read(page, xml);
    ASSERT_EQ(page.GetObjects().GetCount(), 4);
    const std::string first = Objects(page);
    CXmlPage again;
    Read(again, first);
    EXPECT_EQ(Objects(again), first);
    // Something lost in the very first read would be missing from both outputs and they would
    // still be equal. These searches make sure the effect, the mirroring, the area colour and the
    // font got through at all.
    EXPECT_NE(first.find("Sepia"), std::string::npos);
    EXPECT_NE(first.find("mirror_h=\"true\""), std::string::npos);
    EXPECT_NE(first.find("<area id=\"2\" color=\"255\"/>"), std::string::npos);
    EXPECT_NE(first.find("lfFaceName=\"Times\""), std::string::npos);
    auto* picture = dynamic_cast<CDrawPicture*>(again.GetObjects().GetHead());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetPicture(), nullptr);
    EXPECT_TRUE(picture->HasPictureFrame());
    EXPECT_TRUE(again.LoadResources());
    TestSurface s(200, 200);
    for (POSITION pos = again.GetObjects().GetHeadPosition(); pos;)
        again.GetObjects().GetNext(pos)->Draw(CRect(0, 0, 200, 200), &s.dc);
    EXPECT_FALSE(s.IsAllWhite());
}

// The seven objects mix references that climb out of their folder, absolute paths and a stencil,
// with one good picture among them. The checks below address the objects by their index in this
// XML, so a new object belongs at the end.
TEST_F(PageObjectsXml, DamagedReferencesOpenNothingOutside)
{
    const std::string xml =
        "<pages><page><objects>"
        "<object type=\"picture\">" +
        Position() +
        "<properties><stencil path=\"\\oval.bmp\" relpath=\"true\"/><frame path=\"\\oval.bmp\" "
        "relpath=\"true\"/></properties></object>"
        "<object type=\"picture\">" +
        Position() +
        "<properties><picture path=\"\\..\\geheim.bmp\" relpath=\"true\"/></properties></object>"
        "<object type=\"picture\">" +
        Position() +
        "<properties><picture path=\"\\strand.bmp\" relpath=\"true\"/><stencil path=\"\\oval.bmp\" "
        "relpath=\"true\"/></properties></object>"
        "<object type=\"clipart\">" +
        Position() +
        "<properties><clipart path=\"\\..\\..\\..\\..\\etc\\passwd\" relpath=\"true\"/></properties></object>"
        "<object type=\"outline\" path=\"\\..\\geheim.bmp\" relpath=\"true\">" +
        Position() +
        "</object>"
        "<object type=\"outline\" path=\"/etc/passwd\">" +
        Position() +
        "</object>"
        "<object type=\"user_field\">" +
        Position() +
        "<properties><frame path=\"/etc/passwd\" relpath=\"false\"/></properties></object>"
        "</objects></page></pages>";
    CXmlPage page;
    Read(page, xml);
    ASSERT_EQ(page.GetObjects().GetCount(), 7);
    CDrawObjList& list = page.GetObjects();
    auto at = [&](int i) { return list.GetAt(list.FindIndex(i)); };
    EXPECT_EQ(static_cast<CDrawPicture*>(at(0))->GetPicture(), nullptr); // stencil and frame without picture
    ASSERT_NE(static_cast<CDrawPicture*>(at(2))->GetPicture(), nullptr);
    EXPECT_FALSE(static_cast<CDrawPicture*>(at(2))->HasPictureStencil()); // stencils are not installed
    // References outside their folders are kept as read, with no file to open.
    const COVObj* kept[] = {static_cast<CDrawPicture*>(at(1))->GetPicture(),
                            static_cast<CDrawClipart*>(at(3))->GetClipart(),
                            static_cast<CDrawOutline*>(at(4))->GetOutline(),
                            static_cast<CDrawOutline*>(at(5))->GetOutline(),
                            static_cast<CDrawUserData*>(at(6))->GetFrame()};
    // An unresolved reference still has its object, so a null pointer here would mean that it was
    // dropped on reading and would be lost when the page is saved.
    for (const COVObj* obj : kept) {
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->IsUnresolved()) << obj->GetUrl().str();
    }
    // The result is not asserted, since most references here cannot load. Loading, drawing and
    // writing only have to run through with the unresolved objects in place.
    page.LoadResources();
    TestSurface s(200, 200);
    for (POSITION pos = list.GetHeadPosition(); pos;) list.GetNext(pos)->Draw(CRect(0, 0, 200, 200), &s.dc);
    Objects(page);
}

// A clipart in the oval mat's elliptic window: the caller's clip comes back afterwards.
TEST_F(PageObjectsXml, EllipticMatClipsAndKeepsTheCallersClip)
{
    CResType* clipType = g_pDataManager->FindResType(ResTypeId::Clipart);
    CResType* matType = g_pDataManager->FindResType(ResTypeId::Mat);
    auto* clipart = static_cast<CClipart*>(g_pDataManager->CreateObjectFromFile(
        clipType, FALSE, FALSE, (DataFolder() / "Clipart" / "blumen" / "rose.bmp").c_str()));
    auto* mat = static_cast<CMat*>(
        g_pDataManager->CreateObjectFromFile(matType, FALSE, FALSE, (DataFolder() / "Rahmen" / "oval.bmp").c_str()));
    ASSERT_NE(clipart, nullptr);
    ASSERT_NE(mat, nullptr);
    CDrawClipart obj(CRect(0, 0, 100, 100), clipart);
    obj.SetFrame(mat);
    ASSERT_TRUE(obj.LoadResources());
    ASSERT_TRUE(mat->IsLoaded());
    // Without an elliptic definition the mat would not clip to an ellipse, and the clip checks
    // below would prove nothing.
    ASSERT_EQ(mat->GetDefinitionText().CompareNoCase("ellipse"), 0);

    TestSurface s(100, 100);
    // SelectClipRgn copies the region, so the test keeps this handle and deletes it at the end.
    HRGN callers = ::CreateRectRgn(0, 0, 100, 100);
    ::SelectClipRgn(s.dc.m_hDC, callers);
    obj.DrawContent(&s.dc, CRect(0, 0, 100, 100), 0);
    HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 only when a clip region is set. A result of 0 would mean that the clip
    // was removed instead of restored.
    EXPECT_EQ(::GetClipRgn(s.dc.m_hDC, probe), 1);
    RECT box;
    ::GetRgnBox(probe, &box);
    // An ellipse left behind as the clip would end at the mat's window; only the caller's region
    // reaches to x = 100.
    EXPECT_EQ(box.right, 100);
    ::DeleteObject(probe);
    ::DeleteObject(callers);
    // The centre of the window also lies inside the ellipse, so neither the clip nor the frame
    // hides the clipart at this point.
    const CRect w = mat->MapInnerRect(CRect(0, 0, 100, 100));
    EXPECT_EQ(s.At(w.CenterPoint().x, w.CenterPoint().y), RGB(0, 128, 255));
}

TEST_F(PageObjectsXml, EffectedPictureAfterCloneCopyAndReload)
{
    // The program's filter plug-in brightens the photo; every copy shows the brightened picture.
    TempDir dir;
    const fs::path program = fs::path(dir.Path()) / "program";
    fs::create_directories(program / "plugins");
    fs::copy_file(ORVIK_FILTERPLUG, program / "plugins" / "filterplug.epl");
    // Declared before the effect taken from it, so the effect is destroyed first and the plug-in
    // host after it.
    CEffectPluginManager host;
    host.SetProgramFolder(program.c_str());
    host.LoadPlugins();
    std::unique_ptr<CEffect> brighter(host.FindEffect("Helligkeit"));
    ASSERT_TRUE(brighter);
    int up = 600;
    brighter->SetParamValue(0, up);
    // The effect covers only part of the picture. A copy that kept the effect but lost its region
    // would draw different pixels and fail the comparison.
    const RECT region = {0, 0, 5, 10};
    brighter->SetRegion(&region, EFFECT_REGION_RECT);

    const std::string xml = "<pages><page><objects><object type=\"picture\">" + Position() +
                            "<properties><picture path=\"\\strand.bmp\" relpath=\"true\"/></properties></object>"
                            "</objects></page></pages>";
    CXmlPage page;
    Read(page, xml);
    auto* picture = dynamic_cast<CDrawPicture*>(page.GetObjects().GetHead());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(page.LoadResources());
    // Each call draws on a new surface, so nothing is left from an earlier drawing. The lambda
    // returns the pixels by value, which lets them outlive the surface.
    auto drawn = [](CDrawObj* obj) {
        TestSurface s(120, 100);
        obj->Draw(CRect(0, 0, 120, 100), &s.dc);
        return s.Pixels();
    };
    const std::vector<uint32_t> plain = drawn(picture);
    CArray<CEffect*, CEffect*> fx;
    fx.Add(brighter.get());
    picture->SetEffects(fx);
    ASSERT_TRUE(picture->RefreshDisplayDib(true));
    const std::vector<uint32_t> effected = drawn(picture);
    // If the effect changed nothing, the comparisons below would also pass for copies that had
    // lost it.
    ASSERT_NE(effected, plain);

    std::unique_ptr<CDrawObj> clone(picture->Clone());
    // The clone is drawn without a LoadResources() call, so it has to bring the effected picture
    // with it. The pasted and reloaded pictures load first.
    EXPECT_EQ(drawn(clone.get()), effected) << "clone";

    // Copy and paste: the object through the class library's archive, made again by its class
    // name, then inserted into a page, which loads its resources.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Writing and reading set the same format version, each on its own archive, so both sides
        // agree on the layout of the data.
        CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
        ar.WriteObject(picture);
        ar.Close();
    }
    // Writing leaves the file position at the end, and the loading archive starts at the current
    // position.
    file.SeekToBegin();
    CObject* read = nullptr;
    {
        CArchive ar(&file, CArchive::load);
        CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
        // With a null class the archive accepts whatever class the data names, hence the
        // dynamic_cast below.
        read = ar.ReadObject(nullptr);
        ar.Close();
    }
    // Takes ownership before the type is checked, so the object is freed even if the assertion
    // after the cast ends the test.
    std::unique_ptr<CObject> pastedOwner(read);
    auto* pasted = dynamic_cast<CDrawPicture*>(read);
    ASSERT_NE(pasted, nullptr);
    ASSERT_TRUE(pasted->LoadResources());
    EXPECT_EQ(drawn(pasted), effected) << "paste";

    // Saved and read back: the picture loads from its file and the effects are applied again.
    CXmlPage reloaded;
    Read(reloaded, Objects(page));
    ASSERT_TRUE(reloaded.LoadResources());
    EXPECT_EQ(drawn(reloaded.GetObjects().GetHead()), effected) << "reload";
}

// A page background with two effects, as leaving the picture editor with "Ja" leaves it: saved and
// read back, it shows the effects again once its resources load.
TEST_F(PageObjectsXml, BackgroundEffectsShowAgainAfterReopening)
{
    // The folder of the background type is set before Start(), the same order the mat fixture
    // keeps.
    SetProfile(FindResTypeRow(ResTypeId::Background)->installValue, 0);
    SetProfile(FindResTypeRow(ResTypeId::Background)->dataPathValue, "\\Hintergrund");
    Start();
    SavePicture(DataFolder() / "Hintergrund" / "grund.bmp");
    TempDir dir;
    const fs::path program = fs::path(dir.Path()) / "program";
    fs::create_directories(program / "plugins");
    fs::copy_file(ORVIK_FILTERPLUG, program / "plugins" / "filterplug.epl");
    CEffectPluginManager host;
    host.SetProgramFolder(program.c_str());
    host.LoadPlugins();
    std::unique_ptr<CEffect> brighter(host.FindEffect("Helligkeit")), hue(host.FindEffect("Farbverschiebung"));
    ASSERT_TRUE(brighter && hue);
    int up = 600, turn = 120;
    brighter->SetParamValue(0, up);
    const RECT left = {0, 0, 5, 10};
    brighter->SetRegion(&left, EFFECT_REGION_RECT);
    // The hue effect gets no region and works on the whole picture, while the brightening is
    // limited to the left. The left half therefore shows both effects and the right half only the
    // hue.
    hue->SetParamValue(0, turn);

    CCategory category;
    // The page is as large as the 100 x 100 surface it is drawn on, so the probe positions below
    // can be read as page positions.
    category.SetSize(CSize(100, 100));
    CXmlProject project;
    // The project gets a pointer to the category, which is declared first and so outlives it.
    project.SetCategory(&category);
    auto drawn = [](CXmlPage& page) {
        TestSurface s(100, 100);
        page.Draw(CRect(0, 0, 100, 100), &s.dc, false);
        return s.Pixels();
    };
    CXmlPage page(&project);
    Read(page, "<pages><page><background color=\"16777215\" path=\"\\grund.bmp\" relpath=\"true\" tile=\"false\"/>"
               "<objects/></page></pages>");
    ASSERT_TRUE(page.HasBackground());
    ASSERT_TRUE(page.LoadResources());
    const std::vector<uint32_t> plain = drawn(page);

    CDrawBackground* background = page.GetBackground();
    CArray<CEffect*, CEffect*> fx;
    fx.Add(brighter.get());
    fx.Add(hue.get());
    // The effects go two ways: SetEffects() gives the background the list that is saved with the
    // page, and the list applied to the loaded picture gives the image shown now. The reopened
    // page has to make that image again from the saved list alone.
    CEffectList applied;
    applied.CopyFrom(fx);
    background->SetEffects(fx);
    background->SetDisplayDib(applied.Apply(background->GetBackground()->GetPicture()));
    const std::vector<uint32_t> effected = drawn(page);
    // The probes: the brightened left half, the right half, and the plain background.
    const size_t l = 50 * 100 + 20, r = 50 * 100 + 80;
    // A row has 100 pixels, so 50 * 100 + 20 = 5020 is the point (20, 50) and 5080 is (80, 50).
    // Both must change and must differ from each other; otherwise one of the two effects could be
    // missing unnoticed.
    ASSERT_NE(effected[l], plain[l]);
    ASSERT_NE(effected[r], plain[r]);
    ASSERT_NE(effected[l], effected[r]);

    CXmlPage reopened(&project);
    Read(reopened, Objects(page));
    ASSERT_TRUE(reopened.HasBackground());
    ASSERT_EQ(reopened.GetBackground()->GetEffects().GetSize(), 2);
    EXPECT_TRUE(reopened.LoadResources());
    EXPECT_EQ(drawn(reopened), effected);
    // A copy of the page draws them too.
    std::unique_ptr<CXmlPage> copy(reopened.Clone(&project));
    // The copy is drawn without loading its resources again, so Clone() must carry over what the
    // reopened page had loaded.
    EXPECT_EQ(drawn(*copy), effected);
}
