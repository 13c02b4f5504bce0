// The page element with the resources it names: the complete fixture page (every draw-object
// class, a picture with stencil and frame, a border frame and a background with an effect) read,
// written and read to the same XML; the background elements; the resources by type; copies; and
// damaged pages.
#include "PageFixture.h"

#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawUserData.h"
#include "drawing/FillEffect.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/DPBackground.h"

#include <QImage>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// A file that can't be opened gives an empty string and no error here, so a test that goes on to
// compare texts has to check for emptiness first.
std::string FixtureText()
{
    std::ifstream in(std::string(ORVIK_TEST_DATA) + "/fixture_page.xml");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text a document makes of the XML (no layout whitespace).
std::string Canonical(const std::string& xml)
{
    // Parsing and writing back puts the XML into the form WritePage produces, so a comparison
    // shows differences in content and not in indentation. A text that does not parse ends as an
    // empty string, and two of those would compare equal.
    XmlDocumentRef doc = ParseXml(xml);
    return doc ? XmlTextOf(doc) : std::string();
}

// The surface is exactly as large as the target rectangle, so two results of the same w and h can
// be compared pixel by pixel. The false lets the user fields be painted as well.
std::vector<uint32_t> Drawn(CXmlPage& page, int w, int h)
{
    TestSurface s(w, h);
    page.Draw(CRect(0, 0, w, h), &s.dc, false);
    return s.Pixels();
}

} // namespace

// Takes the fixture through reading, writing, reading again and drawing. Each stage is compared
// with the same canonical text or with the first page, so an element lost in either direction
// shows up as a difference.
TEST_F(PageFixture, CompleteFixtureKeepsItsXml)
{
    CUserDataStore store;
    store.Load();
    auto* user = new CUser;
    // The user has to be in the project before anything is drawn, since the user data object takes
    // its text from these numbered fields.
    user->SetFieldValue(0, "Mustermann");
    user->SetFieldValue(1, "Erika");
    user->SetFieldValue(16, "Dr.");
    project.SetUser(user);

    const std::string original = Canonical(FixtureText());
    // Without this stop a missing or broken fixture file would let the test run on with an empty
    // text.
    ASSERT_FALSE(original.empty());
    CXmlPage page(&project);
    ASSERT_TRUE(ReadPage(page, original));
    // A wrong count ends the test here, because the positions 14 to 17 looked up below exist only
    // in a list of 18.
    ASSERT_EQ(page.GetObjectList().GetCount(), 18);
    EXPECT_EQ(page.GetColor(), RGB(255, 255, 192));
    ASSERT_TRUE(page.HasBackground());
    EXPECT_FALSE(page.HasDPBackground());
    EXPECT_EQ(page.GetBackground()->GetEffects().GetSize(), 1);
    ASSERT_TRUE(page.HasFrame());
    EXPECT_EQ(page.GetFrame()->GetUrl(), "\\rand.bmp");
    // The cast gives null for an object of another class, so the null check also tests that the
    // object at this position was read as a picture.
    auto* picture = dynamic_cast<CDrawPicture*>(At(page.GetObjectList(), 14));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetPicture(), nullptr);
    EXPECT_TRUE(picture->GetPicture()->HasStencil());
    EXPECT_TRUE(picture->GetPicture()->HasFrame());
    EXPECT_NE(dynamic_cast<CDrawClipart*>(At(page.GetObjectList(), 15)), nullptr);
    EXPECT_NE(dynamic_cast<CDrawOutline*>(At(page.GetObjectList(), 16)), nullptr);
    EXPECT_NE(dynamic_cast<CDrawUserData*>(At(page.GetObjectList(), 17)), nullptr);
    // The polygon and a group member share one gradient, the ellipse and a rectangle the other.
    ASSERT_EQ(page.GetFillEffectCount(), 2);
    // Four objects use gradients, but there are only two records. Each record counts its two
    // users, which shows that equal gradients were merged while reading.
    for (CFillEffect* fe : page.GetFillEffects()) EXPECT_EQ(fe->GetRefCount(), 2);
    EXPECT_TRUE(page.LoadResources());

    const std::string written = WritePage(page);
    // Compares against the canonical text and not the raw file, whose layout whitespace WritePage
    // does not reproduce.
    EXPECT_EQ(written, original);
    CXmlPage again(&project);
    ASSERT_TRUE(ReadPage(again, written));
    EXPECT_EQ(WritePage(again), original);
    auto* poly = dynamic_cast<CDrawPoly*>(At(again.GetObjectList(), 4));
    ASSERT_NE(poly, nullptr);
    // The colours are COLORREF values with red in the lowest byte: 65535 is 0x00FFFF, so RGB(255,
    // 255, 0), and 8388736 is 0x800080, so RGB(128, 0, 128).
    EXPECT_EQ(poly->GetFillEffect(), CFillEffectInfo(2, 65535, 8388736));
    EXPECT_NE(again.FindFillEffect(poly->GetFillEffect()), nullptr);

    // Drawn: the meadow under the objects, the border frame's edge, and the same page again after
    // the reload.
    again.LoadResources();
    // Columns run from 0 to 1279, so the checks at (640, 0) and (1279, 500) below look at the
    // outermost top row and right column, where only the border frame reaches.
    TestSurface s(1280, 1020);
    page.Draw(CRect(0, 0, 1280, 1020), &s.dc, false);
    EXPECT_EQ(s.At(1100, 900), kMeadow);
    EXPECT_EQ(s.At(640, 0), kBorder);
    EXPECT_EQ(s.At(1279, 500), kBorder);
    // Both pages are drawn at the same smaller size, so this compares the reread page with the
    // first one and does not depend on exact colours.
    EXPECT_EQ(Drawn(again, 640, 510), Drawn(page, 640, 510));
}

TEST_F(PageFixture, BackgroundAndFrameElements)
{
    const std::string meadow = (DataFolder() / "Hintergrund" / "wiese.bmp").string();
    const std::string border = (DataFolder() / "Bordueren" / "rand.bmp").string();
    const std::string fifo = (DataFolder() / "Hintergrund" / "rohr.bmp").string();
    // Opening a FIFO for reading blocks until a writer turns up, so a loader that opened this one
    // like a picture file would hang. It lies among the backgrounds under an ordinary picture
    // name.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One row gives the page's child elements, the state expected after reading them, and the
    // elements expected when the page is written again.
    struct Case
    {
        const char* what;
        std::string children;
        COLORREF color;
        const char* background; // "", "plain" or "paper"
        bool tile;
        const char* format;
        const char* frame;   // url of the frame, or null
        std::string written; // the page's elements after "objects"
    };
    // The defaults differ by element. Without relpath, a background or design paper path counts as
    // relative but a frame path as absolute; without tile, a plain background tiles and a design
    // paper does not. A full path inside the element's own folder is written back as relative.
    // Colours are COLORREF numbers, so 255 is pure red and 16777215 is white.
    const Case cases[] = {
        {"nothing", "", RGB(255, 255, 255), "", false, "", nullptr, "<background color=\"16777215\"/>"},
        {"a colour", "<background color=\"255\"/>", RGB(255, 0, 0), "", false, "", nullptr,
         "<background color=\"255\"/>"},
        {"an unreadable colour keeps the page's", "<background color=\"blau\"/>", RGB(255, 255, 255), "", false, "",
         nullptr, "<background color=\"16777215\"/>"},
        {"a plain background tiles unless told", "<background color=\"1\" path=\"\\wiese.bmp\"/>", 1, "plain", true, "",
         nullptr, "<background color=\"1\" path=\"\\wiese.bmp\" relpath=\"true\" tile=\"true\"/>"},
        {"a plain background by its full path",
         "<background color=\"2\" path=\"" + meadow + "\" relpath=\"false\" tile=\"false\"/>", 2, "plain", false, "",
         nullptr, "<background color=\"2\" path=\"\\wiese.bmp\" relpath=\"true\" tile=\"false\"/>"},
        {"a design paper keeps colour, tile and format",
         "<dpbackground color=\"65535\" path=\"\\karo.bmp\" relpath=\"true\" tile=\"true\" format=\"A4 quer\"/>", 65535,
         "paper", true, "A4 quer", nullptr,
         "<dpbackground color=\"65535\" path=\"\\karo.bmp\" relpath=\"true\" tile=\"true\" format=\"A4 quer\"/>"},
        {"a design paper takes the place of a plain one",
         "<background color=\"5\" path=\"\\wiese.bmp\"/><dpbackground color=\"6\" path=\"\\karo.bmp\"/>", 6, "paper",
         false, "", nullptr,
         "<dpbackground color=\"6\" path=\"\\karo.bmp\" relpath=\"true\" tile=\"false\" format=\"\"/>"},
        {"a frame", "<bcframe path=\"\\rand.bmp\" relpath=\"true\"/>", RGB(255, 255, 255), "", false, "", "\\rand.bmp",
         "<bcframe path=\"\\rand.bmp\" relpath=\"true\"/><background color=\"16777215\"/>"},
        {"a frame by its full path, absolute by default", "<bcframe path=\"" + border + "\"/>", RGB(255, 255, 255), "",
         false, "", "\\rand.bmp", "<bcframe path=\"\\rand.bmp\" relpath=\"true\"/><background color=\"16777215\"/>"},
        // Refused references are kept as read, unresolved.
        {"a relative frame path read as absolute is refused", "<bcframe path=\"\\rand.bmp\"/>", RGB(255, 255, 255), "",
         false, "", "\\rand.bmp", "<bcframe path=\"\\rand.bmp\" relpath=\"false\"/><background color=\"16777215\"/>"},
        {"paths leaving the data folders",
         "<bcframe path=\"/etc/passwd\"/><background color=\"3\" path=\"\\..\\geheim.bmp\"/>"
         "<dpbackground color=\"4\" path=\"" +
             meadow + "\" relpath=\"false\"/>",
         4, "paper", false, "", "/etc/passwd",
         "<bcframe path=\"/etc/passwd\" relpath=\"false\"/><dpbackground color=\"4\" path=\"" + meadow +
             "\" relpath=\"false\" tile=\"false\" format=\"\"/>"},
        {"a FIFO", "<background color=\"8\" path=\"\\rohr.bmp\"/>", 8, "plain", true, "", nullptr,
         "<background color=\"8\" path=\"\\rohr.bmp\" relpath=\"true\" tile=\"true\"/>"},
        {"an empty path", "<background color=\"7\" path=\"\" tile=\"true\"/><bcframe path=\"\"/>", 7, "", false, "",
         nullptr, "<background color=\"7\"/>"},
    };
    // The whole table runs inside the watch, so reading, loading and drawing are all covered. An
    // ASSERT that fails in the lambda leaves only the lambda: the remaining rows are skipped, but
    // the outer expectation is still evaluated.
    EXPECT_FALSE(OpensAnyFifo({fs::path(fifo)}, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CXmlPage page(&project);
            ASSERT_TRUE(ReadPage(page, PageXml(c.children)));
            EXPECT_EQ(page.GetColor(), c.color);
            // The page holds a drawing object that in turn holds the background resource, hence
            // the two calls. The first may only be followed when HasBackground is true.
            CBackground* bg = page.HasBackground() ? page.GetBackground()->GetBackground() : nullptr;
            EXPECT_EQ(std::string(!bg ? "" : page.HasDPBackground() ? "paper" : "plain"), c.background);
            if (bg) {
                EXPECT_EQ(bg->IsTile() != FALSE, c.tile);
                if (page.HasDPBackground()) {
                    // The static_cast is valid only under the HasDPBackground check, because a
                    // plain background has no format.
                    EXPECT_EQ(static_cast<CDPBackground*>(bg)->GetFormat(), c.format);
                }
            }
            EXPECT_EQ(page.HasFrame(), c.frame != nullptr);
            // The expectation above does not stop the test, so the frame is tested again before it
            // is dereferenced.
            if (c.frame && page.HasFrame()) {
                EXPECT_EQ(page.GetFrame()->GetUrl(), c.frame);
            }
            // A page without objects still writes an empty objects element, and it comes before
            // the frame and the background.
            EXPECT_EQ(WritePage(page), Canonical(PageXml("<objects/>" + c.written)));
            // The result is ignored on purpose: rows with a refused path or the FIFO have nothing
            // that could load, and drawing must cope with that too.
            page.LoadResources();
            TestSurface s(64, 51);
            page.Draw(CRect(0, 0, 64, 51), &s.dc, false);
        }
    }));
}

// A design paper prints the same after a reload: its tiling, its colour and its format come back.
TEST_F(PageFixture, DesignPaperPrintsTheSameAfterReload)
{
    // Both tilings are run because a design paper falls back to false when the attribute is
    // missing. Only the tiled run would notice if the attribute were not written.
    for (bool tile : {true, false}) {
        SCOPED_TRACE(tile ? "tiled" : "stretched");
        CXmlPage page(&project);
        // The paper is handed to the CDrawBackground and that to the page, so nothing is deleted
        // here.
        auto* paper = new CDPBackground;
        g_pDataManager->SetObjectSourcePath(paper, (DataFolder() / "Designpapier" / "karo.bmp").c_str());
        paper->SetTile(tile);
        paper->SetFormat("A5");
        page.SetBackground(new CDrawBackground(paper));
        page.SetColor(RGB(9, 8, 7));
        ASSERT_TRUE(page.LoadResources());
        CXmlPage reloaded(&project);
        ASSERT_TRUE(ReadPage(reloaded, WritePage(page)));
        ASSERT_TRUE(reloaded.HasDPBackground());
        // The assertion above makes this cast valid, as it has established that the background is
        // a design paper.
        auto* back = static_cast<CDPBackground*>(reloaded.GetBackground()->GetBackground());
        EXPECT_EQ(back->IsTile() != FALSE, tile);
        EXPECT_EQ(back->GetFormat(), "A5");
        EXPECT_EQ(reloaded.GetColor(), RGB(9, 8, 7));
        ASSERT_TRUE(reloaded.LoadResources());
        TestSurface a(256, 204), b(256, 204);
        page.DrawScaled(&a.dc, CRect(0, 0, 256, 204));
        reloaded.DrawScaled(&b.dc, CRect(0, 0, 256, 204));
        EXPECT_EQ(a.Pixels(), b.Pixels());
        // Equal pixels alone would also come from two blank surfaces. This point is covered by
        // paper only when it tiles, so it proves that the paper was painted and that the flag had
        // an effect.
        EXPECT_EQ(a.At(200, 100), tile ? kPaper : kWhite);
    }
}

TEST_F(PageFixture, ResourcesByType)
{
    CXmlPage page(&project);
    ASSERT_TRUE(ReadPage(page, FixtureText()));
    struct Case
    {
        ResTypeId type;
        std::vector<std::string> links;
    };
    // Links are expected in the order they are collected, and duplicates stay in: the same mat
    // path appears three times. A type the page does not use gives an empty list, not an error.
    const Case cases[] = {
        {ResTypeId::Photo, {"\\strand.bmp"}},
        {ResTypeId::Stencil, {"\\herz.bmp"}},
        {ResTypeId::Mat, {"Oval.bmp", "Eckig.bmp", "\\oval.bmp", "\\oval.bmp", "\\oval.bmp"}},
        {ResTypeId::Clipart, {"\\blumen\\rose.bmp"}},
        {ResTypeId::Background, {"\\wiese.bmp"}},
        {ResTypeId::BCFrame, {"\\rand.bmp"}},
        {ResTypeId::Outline, {"\\katze.bmp"}},
        {ResTypeId::DPBackground, {}},
        {ResTypeId::Text, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        CStringList links;
        page.CollectResourceLinks(links, int(c.type));
        std::vector<std::string> got;
        // GetNext returns the current entry and moves pos on; pos becomes null after the last one,
        // which ends the loop.
        for (POSITION pos = links.GetHeadPosition(); pos;) got.push_back(links.GetNext(pos).str());
        EXPECT_EQ(got, c.links);
    }
    CStringList from, to;
    // The two lists are read in parallel, entry by entry. The match is on part of the path: "rand"
    // within "\rand.bmp" becomes "kante", which gives "\kante.bmp".
    from.AddTail("rand");
    to.AddTail("kante");
    // The type limits which paths are touched. The frame's path contains "rand", but under the
    // background type nothing changes and the call returns false.
    EXPECT_FALSE(page.ReplaceResourcePath(from, to, int(ResTypeId::Background)));
    EXPECT_TRUE(page.ReplaceResourcePath(from, to, int(ResTypeId::BCFrame)));
    EXPECT_EQ(page.GetFrame()->GetUrl(), "\\kante.bmp");
    EXPECT_EQ(page.GetBackground()->GetBackground()->GetUrl(), "\\wiese.bmp");
}

// Everything is asked to load, also after a failure: a frame whose file is gone fails the page, the
// background and the objects still load.
TEST_F(PageFixture, LoadResourcesGoesOnAfterAFailure)
{
    CXmlPage page(&project);
    ASSERT_TRUE(ReadPage(page, FixtureText()));
    // Removed only after reading, so the page already holds the reference and the failure arises
    // in LoadResources.
    fs::remove(DataFolder() / "Bordueren" / "rand.bmp");
    EXPECT_FALSE(page.LoadResources());
    EXPECT_NE(page.GetBackground()->GetBackground()->GetPicture(), nullptr);
    auto* clipart = static_cast<CDrawClipart*>(At(page.GetObjectList(), 15));
    EXPECT_TRUE(clipart->GetClipart()->IsLoaded());
}

TEST_F(PageFixture, CloneNumbersAnewAndOwnsItsCopies)
{
    CXmlPage page(&project);
    ASSERT_TRUE(ReadPage(page, FixtureText()));
    page.LoadResources();
    // Declared before the project that keeps its address, so it is destroyed after it.
    CCategory otherCategory;
    otherCategory.SetSize(CSize(1280, 1020));
    CXmlProject other;
    other.SetCategory(&otherCategory);
    // Uses up the numbers 0 to 39, so the copied objects cannot show the right numbers by
    // accident.
    for (int i = 0; i < 40; ++i) other.NextObjectId();

    std::unique_ptr<CXmlPage> copy(page.Clone(&other));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProject(), &other);
    EXPECT_FALSE(copy->IsModified());
    EXPECT_EQ(WritePage(*copy), WritePage(page));
    int expected = 40; // forty numbers were handed out before
    for (POSITION pos = copy->GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* obj = copy->GetObjectList().GetNext(pos);
        // The numbers follow list order without gaps, so the 18 objects get 40 to 57. Members
        // inside a group take none from this sequence.
        EXPECT_EQ(obj->GetObjectId(), expected++);
        EXPECT_EQ(obj->GetPage(), copy.get());
    }
    EXPECT_NE(copy->GetBackground(), page.GetBackground());
    EXPECT_NE(copy->GetFrame(), page.GetFrame());
    ASSERT_EQ(copy->GetFillEffectCount(), 2);
    // Compares addresses: equal gradients are wanted, but each page must own its records.
    for (int i = 0; i < 2; ++i) EXPECT_NE(copy->GetFillEffects()[i], page.GetFillEffects()[i]);
    // The copy outlives the original.
    CXmlPage* original = new CXmlPage(&project);
    ASSERT_TRUE(ReadPage(*original, FixtureText()));
    std::unique_ptr<CXmlPage> second(original->Clone(&other));
    // The original is deleted before the copy loads or draws, so anything still shared between the
    // two would be used after its release.
    delete original;
    TestSurface s(128, 102);
    second->LoadResources();
    second->Draw(CRect(0, 0, 128, 102), &s.dc, false);
    EXPECT_FALSE(s.IsAllWhite());
}

// Damaged pages read, load, draw, print, write and read again without fault.
TEST_F(PageFixture, DamagedPagesLoadSafely)
{
    // Longer than the 4096 bytes Linux accepts for a path, so the system itself would refuse it.
    const std::string longPath(5000, 'a');
    // Some values lie just outside a range: 2147483648 is one more than a 32-bit int holds. In the
    // last row the width would be 2147483647 minus -2147483648, which is 4294967295 and does not
    // fit an int either. Other rows have missing attributes, words in place of numbers, or
    // elements nested where they do not belong.
    const std::string cases[] = {
        "<background/><bcframe/><dpbackground/><objects/>",
        "<background color=\"99999999999\"/>",
        "<background color=\"-1\" path=\"\\wiese.bmp\" relpath=\"vielleicht\" tile=\"7\"/>",
        "<dpbackground color=\"1\" path=\"\\\" relpath=\"true\"/>",
        "<dpbackground path=\"\\" + longPath + "\"/><bcframe path=\"\\" + longPath + "\" relpath=\"true\"/>",
        "<background path=\"\\wiese.bmp\"><effects><effect/><effect name=\"\"><param/></effect></effects></background>",
        "<objects>Text<object type=\"rectangle\"><position left=\"x\"/></object><objects><object "
        "type=\"ellipse\"/></objects></objects>",
        "<objects><object type=\"tableobject\"/><object type=\"weekobject\"/><object type=\"picture\"><properties><"
        "picture path=\"\\strand.bmp\" relpath=\"true\"/><effects><effect name=\"Sepia\"><param id=\"-5\" "
        "value=\"2147483648\"/></effect></effects></properties></object></objects>",
        "<page><objects><object type=\"line\"/></objects></page>",
        "<objects><object type=\"rectangle\" borderColor=\"-2\" brushColor=\"-3\"><fill_effect id=\"1\" "
        "color1=\"255\" color2=\"-6711680\"/></object><object type=\"text\"><properties text=\"a\" "
        "fill_color=\"-10485760\" outline_color=\"-4\"/></object><object type=\"outline\"><properties><area id=\"1\" "
        "color=\"-5\"/></properties></object></objects>",
        "<objects><object type=\"rectangle\"><position left=\"780\" bottom=\"840\" angle=\"450\"/>"
        "<fill_effect id=\"1\" color1=\"255\" color2=\"16711680\"/></object></objects>",
        "<objects><object type=\"text\"><properties encoding=\"base64\" "
        "text=\"R3J1cBlCk3DvG5jaGVu\"/></object></objects>",
        "<objects><object type=\"group\"><properties><objects><object type=\"group\"/></objects></properties>"
        "</object><object type=\"user_field\"><position left=\"-2147483648\" top=\"2147483647\" "
        "right=\"2147483647\" bottom=\"-2147483648\" angle=\"-7\"/></object></objects>",
    };
    for (const std::string& children : cases) {
        // Cut to 120 characters so that the row with the long paths does not flood a failure
        // message.
        SCOPED_TRACE(children.substr(0, 120));
        CXmlPage page(&project);
        // Damaged content must not make reading fail; what can't be used is dropped or replaced by
        // a default.
        ASSERT_TRUE(ReadPage(page, PageXml(children)));
        page.LoadResources();
        // No pixel is checked. The drawings only have to come back, whatever positions and colours
        // were read.
        TestSurface s(128, 102);
        page.Draw(CRect(0, 0, 128, 102), &s.dc, false);
        page.DrawScaled(&s.dc, CRect(3, 2, 125, 100));
        page.DrawUserFields(CRect(0, 0, 128, 102), &s.dc);
        CXmlPage again(&project);
        const std::string written = WritePage(page);
        ASSERT_TRUE(ReadPage(again, written));
        // The first writing may differ from the damaged input. From then on the text must be
        // stable, so a second round has to give the same result.
        EXPECT_EQ(WritePage(again), written);
    }
    // No page element at all: nothing happens.
    CXmlPage page(&project);
    page.ReadXml(nullptr);
    EXPECT_TRUE(page.IsEmpty());
}
