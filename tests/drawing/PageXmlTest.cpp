// The page's objects in XML: the hand-written fixture page read, written and read again, damaged
// pages, and the fixture drawn at 100 %. The fixture's framed texts take their mats from a frame
// album in a temporary data folder.
#include "DrawTestSupport.h"
#include "ResourceRefSupport.h"
#include "MatAlbumFixture.h"

#include "core/XmlHelpers.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawObjTypes.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/FillEffect.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "resources/ArchiveVersion.h"
#include "resources/Background.h"
#include "resources/BCFrame.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string fixturePath() { return std::string(ORVIK_TEST_DATA) + "/fixture_page.xml"; }

IXMLElement* firstPage(IXMLDocument* doc)
{
    IXMLElement* root = XmlGetRoot(doc);
    IXMLElementCollection* kids = XmlGetChildren(root);
    IXMLElement* page = XmlGetItemByName(kids, "page");
    if (kids) kids->Release();
    if (root) root->Release();
    return page;
}

// Reads the first page of the XML text into page; false when the parser refuses the text.
bool readPage(CXmlPage& page, const std::string& xml)
{
    TempDir dir;
    const std::string path = dir.Path() + "/page.xml";
    std::ofstream(path) << xml;
    IXMLDocument* doc = XmlLoadFile(path.c_str());
    if (!doc) return false;
    IXMLElement* p = firstPage(doc);
    page.ReadXml(p);
    if (p) p->Release();
    doc->Release();
    return true;
}

std::string writePage(CXmlPage& page)
{
    IXMLElement* root = nullptr;
    IXMLDocument* doc = XmlCreateDocumentWithRoot("pages", &root);
    IXMLElement* e = page.WriteXml(doc, nullptr);
    XmlAddChild(root, e, 0);
    e->Release();
    root->Release();
    std::string text = XmlTextOf(doc);
    doc->Release();
    return text;
}

std::string pageXml(const std::string& objects)
{
    return "<?xml version=\"1.0\"?><pages><page><objects>" + objects + "</objects></page></pages>";
}

CDrawObj* at(CDrawObjList& list, int i) { return list.GetAt(list.FindIndex(i)); }

class FixturePage : public MatAlbumFixture
{};

} // namespace

TEST_F(FixturePage, RoundTrip)
{
    IXMLDocument* doc = XmlLoadFile(fixturePath().c_str());
    ASSERT_NE(doc, nullptr);
    const std::string original = XmlTextOf(doc);
    CXmlPage page;
    IXMLElement* p = firstPage(doc);
    page.ReadXml(p);
    p->Release();
    doc->Release();

    ASSERT_EQ(page.GetObjects().GetCount(), 14);
    auto* rr = dynamic_cast<CDrawRect*>(at(page.GetObjects(), 1));
    ASSERT_NE(rr, nullptr);
    EXPECT_TRUE(rr->IsRoundRectangle());
    EXPECT_EQ(rr->GetRoundness(), CPoint(60, 40));
    EXPECT_EQ(rr->GetAngle(), 300);
    EXPECT_EQ(rr->GetTrackAngle(), 300);
    auto* poly = dynamic_cast<CDrawPoly*>(at(page.GetObjects(), 4));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetPointCount(), 5);
    auto* group = dynamic_cast<CDrawGroup*>(at(page.GetObjects(), 6));
    ASSERT_NE(group, nullptr);
    auto* inner = dynamic_cast<CDrawGroup*>(at(group->GetObjects(), 1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(at(inner->GetObjects(), 0)->GetPage(), &page);
    // Two gradient descriptions, each shared: polygon and group member, ellipse and rectangle.
    ASSERT_EQ(page.GetFillEffectCount(), 2);
    for (CFillEffect* fe : page.GetFillEffects()) EXPECT_EQ(fe->GetRefCount(), 2);
    // Texts: plain with umlauts, Base64 with two spaces, CR LF and a tab, turned, round, and a
    // group holding a Base64 text and a round text.
    auto* plain = dynamic_cast<CDrawText*>(at(page.GetObjects(), 7));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetText().str(), "Grüße aus Köln");
    auto* coded = dynamic_cast<CDrawText*>(at(page.GetObjects(), 8));
    ASSERT_NE(coded, nullptr);
    EXPECT_EQ(coded->GetText().str(), "Zwei  Zeilen\r\nmit Tab\tund Umlaut ä");
    EXPECT_TRUE(coded->IsJustified());
    auto* turned = dynamic_cast<CDrawText*>(at(page.GetObjects(), 9));
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetAngle(), 450);
    auto* round = dynamic_cast<CDrawRoundText*>(at(page.GetObjects(), 10));
    ASSERT_NE(round, nullptr);
    EXPECT_TRUE(round->GetOrientation());
    auto* textGroup = dynamic_cast<CDrawGroup*>(at(page.GetObjects(), 11));
    ASSERT_NE(textGroup, nullptr);
    ASSERT_EQ(textGroup->GetObjects().GetCount(), 2);
    EXPECT_EQ(static_cast<CDrawText*>(at(textGroup->GetObjects(), 0))->GetText().str(), "Gruppe\nMünchen");
    auto* memberRound = dynamic_cast<CDrawRoundText*>(at(textGroup->GetObjects(), 1));
    ASSERT_NE(memberRound, nullptr);
    EXPECT_FALSE(memberRound->GetOrientation());
    EXPECT_TRUE(textGroup->ContainsOnlyTextObjects());
    // Framed texts: an elliptic mat and a rectangular one of the frame album.
    struct Framed
    {
        int index;
        const char* url;
        const char* shape;
    } framed[] = {{12, "Oval.bmp", "ellipse"}, {13, "Eckig.bmp", "rect"}};
    for (const Framed& f : framed) {
        auto* t = dynamic_cast<CDrawText*>(at(page.GetObjects(), f.index));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->HasFrame()) << f.url;
        EXPECT_EQ(t->GetFrame()->GetUrl(), f.url);
        EXPECT_TRUE(t->GetFrame()->IsRelativePath());
    }
    EXPECT_TRUE(page.LoadResources());
    for (const Framed& f : framed) {
        CMat* mat = static_cast<CDrawText*>(at(page.GetObjects(), f.index))->GetFrame();
        EXPECT_TRUE(mat->IsLoaded()) << f.url;
        EXPECT_EQ(mat->GetDefinitionText(), f.shape);
    }

    const std::string written = writePage(page);
    EXPECT_EQ(written, original);
    CXmlPage again;
    readPage(again, written);
    EXPECT_EQ(writePage(again), original);
    EXPECT_EQ(again.GetFillEffectCount(), 2);
}

TEST_F(FixturePage, DrawnAtFullSize)
{
    CXmlProject project;
    CXmlPage page(&project);
    std::ifstream in(fixturePath());
    readPage(page, std::string(std::istreambuf_iterator<char>(in), {}));
    TestSurface s(1020, 1020);
    page.DrawClipped(&s.dc, CRect(0, 0, 1020, 1020));
    // Samples: the silver rectangle, the gradient ellipse, the turned gradient rectangle, the group.
    EXPECT_EQ(s.At(200, 140), RGB(192, 192, 192));
    EXPECT_NE(s.At(880, 140), RGB(255, 255, 255));
    EXPECT_NE(s.At(880, 360), RGB(255, 255, 255));
    EXPECT_EQ(s.At(140, 660), RGB(0, 255, 255));
    // Ink of the texts: the plain one, the round one on its upper arc, the group's round text
    // on its lower arc.
    auto inkIn = [&](const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += s.At(x, y) != RGB(255, 255, 255);
        return n;
    };
    EXPECT_GT(inkIn(CRect(600, 560, 1000, 620)), 100);
    EXPECT_GT(inkIn(CRect(700, 620, 900, 660)), 50);
    EXPECT_EQ(inkIn(CRect(770, 770, 830, 800)), 0);
    EXPECT_GT(inkIn(CRect(360, 960, 520, 1000)), 30);
    // The framed texts: blue text in the mats' windows, the red frames around them; the elliptic
    // mat keeps the corner of its window free of text.
    auto countOf = [&](const CRect& r, COLORREF c) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += s.At(x, y) == c;
        return n;
    };
    EXPECT_TRUE(page.LoadResources());
    TestSurface framed(1020, 1020);
    page.DrawClipped(&framed.dc, CRect(0, 0, 1020, 1020));
    for (const CRect& r : {CRect(600, 820, 790, 1000), CRect(810, 820, 1000, 1000)}) {
        EXPECT_EQ(framed.At(r.left + 3, r.top + 3), kFrameRed);
        int blue = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) blue += framed.At(x, y) == RGB(0, 0, 255);
        EXPECT_GT(blue, 100);
    }
    EXPECT_EQ(countOf(CRect(600, 820, 790, 1000), kFrameRed), 0) << "a mat not loaded yet is not drawn";
    // With ORVIK_SCREENSHOT set to a file name the drawn page is saved there for a look.
    if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
        QImage image(reinterpret_cast<const uchar*>(framed.Pixels().data()), framed.Width(), framed.Height(),
                     framed.Width() * 4, QImage::Format_RGB32);
        EXPECT_TRUE(image.save(QString::fromUtf8(out), "PNG"));
    }
}

TEST(PageXml, TypesAreMatchedWithoutCase)
{
    CXmlPage page;
    readPage(page, pageXml("<object type=\"ReCtAnGlE\"><position left=\"1\" top=\"2\" right=\"3\" bottom=\"4\" "
                           "angle=\"4000\"/></object>"
                           "<object type=\"unknown\"/><object/>"
                           "<object type=\"GROUP\"><properties><objects><object type=\"Line\"/><object "
                           "type=\"roundtext\"/></objects></properties></object>"));
    ASSERT_EQ(page.GetObjects().GetCount(), 2);
    auto* r = dynamic_cast<CDrawRect*>(at(page.GetObjects(), 0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetAngle(), 4000);
    EXPECT_EQ(r->GetTrackRect(), CRect(1, 2, 3, 4));
    auto* g = dynamic_cast<CDrawGroup*>(at(page.GetObjects(), 1));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetObjects().GetCount(), 2);
    EXPECT_TRUE(static_cast<CDrawRect*>(at(g->GetObjects(), 0))->IsLine());
    EXPECT_NE(dynamic_cast<CDrawRoundText*>(at(g->GetObjects(), 1)), nullptr);
    EXPECT_EQ(CreateDrawObjForType(""), nullptr);
}

TEST(PageXml, DamagedPagesLoadSafely)
{
    struct Case
    {
        const char* what;
        std::string objects;
        int points; // of the first object when it is a polygon, else -1
    };
    auto poly = [](const char* count, const char* alloc, const char* points) {
        return std::string("<object type=\"polygon\"><properties><points count=\"") + count + "\" alloc_count=\"" +
               alloc + "\">" + points + "</points></properties></object>";
    };
    auto nested = [](int depth) {
        std::string s = "<object type=\"rectangle\"/>";
        for (int i = 0; i < depth; ++i)
            s = "<object type=\"group\"><properties><objects>" + s + "</objects></properties></object>";
        return s;
    };
    const Case cases[] = {
        {"count above alloc_count", poly("5", "2", "<point x=\"1\" y=\"1\"/><point x=\"2\" y=\"2\"/>"), 5},
        {"negative count", poly("-3", "10", "<point x=\"1\" y=\"1\"/>"), 0},
        {"huge count", poly("2147483647", "-1", "<point x=\"1\" y=\"1\"/>"), 65535},
        {"point without coordinates", poly("2", "2", "<point/>"), 2},
        {"no position", "<object type=\"ellipse\" fill=\"false\"/>", -1},
        {"groups 80 deep", nested(80), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXmlPage page;
        ASSERT_TRUE(readPage(page, pageXml(c.objects)));
        ASSERT_EQ(page.GetObjects().GetCount(), 1);
        CDrawObj* obj = page.GetObjects().GetHead();
        if (auto* p = dynamic_cast<CDrawPoly*>(obj); p && c.points >= 0) {
            EXPECT_EQ(p->GetPointCount(), c.points);
            EXPECT_GE(p->GetAllocCount(), p->GetPointCount());
            if (c.points >= 2) {
                EXPECT_EQ(CPoint(p->GetPoints()[1]), c.points == 5 ? CPoint(2, 2) : CPoint(0, 0));
            }
            TestSurface s(50, 50);
            p->DrawContent(&s.dc, CRect(0, 0, 50, 50), 0);
            p->RecalcBounds();
        } else {
            EXPECT_EQ(obj->GetPosition(), CRect(0, 0, 0, 0));
        }
        if (c.points < 1000) writePage(page);
    }
    // Groups nested deeper than the limit are left out below it.
    CXmlPage page;
    ASSERT_TRUE(readPage(page, pageXml(nested(80))));
    int depth = 0;
    for (CDrawObj* o = page.GetObjects().GetHead(); auto* g = dynamic_cast<CDrawGroup*>(o); ++depth)
        o = g->GetObjects().IsEmpty() ? nullptr : g->GetObjects().GetHead();
    EXPECT_EQ(depth, CDrawGroup::kMaxNesting);
    // A thousand levels are more than the parser takes: the page stays empty.
    CXmlPage deep;
    readPage(deep, pageXml(nested(1000)));
    EXPECT_EQ(deep.GetObjects().GetCount(), 0);
}

TEST(PageXml, GroupMembersShareThePagesRecords)
{
    CXmlPage page;
    readPage(page, pageXml("<object type=\"group\"><properties><objects>"
                           "<object type=\"polygon\"><fill_effect id=\"1\" color1=\"1\" color2=\"2\"/></object>"
                           "<object type=\"rectangle\"><fill_effect id=\"1\" color1=\"1\" color2=\"2\"/></object>"
                           "</objects></properties></object>"
                           "<object type=\"polygon\"><fill_effect id=\"1\" color1=\"1\" color2=\"2\"/></object>"));
    ASSERT_EQ(page.GetFillEffectCount(), 1);
    EXPECT_EQ(page.GetFillEffects()[0]->GetRefCount(), 3);
    CDrawObj* group = page.GetObjects().GetHead();
    page.RemoveObject(group);
    EXPECT_EQ(page.GetFillEffects()[0]->GetRefCount(), 1);
    delete group;
}

using PageReferences = ResourceRefFixture;

// References alone, each on a page of its own: read by the page, loaded, drawn and written; and
// read by an object that holds every kind, which loads only what resolves inside the data folders
// and keeps the rest as read.
TEST_F(PageReferences, ReferencesAloneLoadSafely)
{
    auto object = [](const char* type, const std::string& refs, const std::string& attributes = "") {
        return std::string("<object type=\"") + type + "\"" + attributes +
               "><position left=\"10\" top=\"10\" right=\"110\" bottom=\"90\" angle=\"0\"/><properties>" + refs +
               "</properties></object>";
    };
    auto ref = [](const char* name, const std::string& path, const char* relpath) {
        return std::string("<") + name + " path=\"" + path + "\" relpath=\"" + relpath + "\"/>";
    };
    const std::string own = (root / "eigen" / "urlaub.bmp").string(), fifo = Fifo().string();
    struct Case
    {
        const char* what;
        std::string object;
        const char* held; // what the holding object keeps
        bool loads;       // everything it keeps resolves and loads
    };
    const Case cases[] = {
        {"relative", object("clipart", ref("clipart", "\\blumen\\rose.bmp", "true")), "clipart", true},
        {"relative picture with frame",
         object("picture", ref("picture", "\\strand.bmp", "true") + ref("frame", "\\oval.bmp", "true")),
         "picture frame", true},
        {"absolute, the user's own photo", object("picture", ref("picture", own, "false")), "picture", true},
        {"absolute clipart outside", object("clipart", ref("clipart", own, "false")), "clipart", false},
        {"uninstalled type",
         object("picture", ref("picture", "\\strand.bmp", "true") + ref("stencil", "\\oval.bmp", "true")), "picture",
         true},
        {"leaving the data folder", object("clipart", ref("clipart", "\\..\\..\\..\\..\\etc\\passwd", "true")),
         "clipart", false},
        {"leaving the type folder", object("picture", ref("picture", "\\..\\geheim.bmp", "true")), "picture", false},
        {"a FIFO", object("clipart", ref("clipart", "\\rohr.bmp", "true")), "clipart", false},
        {"a FIFO by absolute path", object("picture", ref("picture", fifo, "false")), "picture", false},
        {"outline inside", object("outline", "", " path=\"" + (DataFolder() / "Umrisse" / "katze.bmp").string() + "\""),
         "outline", true},
        {"outline outside", object("outline", "", " path=\"/etc/passwd\""), "outline", false},
        {"outline a FIFO", object("outline", "", " path=\"" + fifo + "\""), "outline", false},
    };
    auto held = [](const CRefTestObj& o) {
        std::string s;
        auto add = [&s](const char* what) { s += s.empty() ? what : std::string(" ") + what; };
        if (o.m_pPicture) add("picture");
        if (o.m_pPicture && o.m_pPicture->HasStencil()) add("stencil");
        if (o.m_pPicture && o.m_pPicture->HasFrame()) add("frame");
        if (o.m_pClipart) add("clipart");
        if (o.m_pOutline) add("outline");
        return s;
    };
    EXPECT_FALSE(OpensAnyFifo({Fifo()}, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CXmlProject project;
            CXmlPage page(&project);
            ASSERT_TRUE(readPage(page, pageXml(c.object)));
            page.LoadResources();
            TestSurface s(120, 100);
            page.DrawClipped(&s.dc, CRect(0, 0, 120, 100));
            CXmlPage again;
            readPage(again, writePage(page));

            CRefTestObj obj;
            XmlDocumentRef doc = ParseXml(c.object);
            XmlElementRef e(XmlGetRoot(doc));
            obj.ReadXml(e);
            EXPECT_EQ(held(obj), c.held);
            EXPECT_EQ(obj.LoadResources(), c.loads);
        }
    }));
}

// The user's photo from a file whose name holds a control character and a byte that is no UTF-8:
// the page written and read again names the same file and draws it.
TEST_F(PageReferences, APhotoWithAnyFileNameReadsBack)
{
    const fs::path file = root / "eigen" / "Strand\x01 M\xFC" "nchen.bmp";
    SavePicture(file);
    auto* picture = dynamic_cast<CPicture*>(
        manager->CreateReferencedObject(manager->FindResType(ResTypeId::Photo), file.c_str(), FALSE));
    ASSERT_NE(picture, nullptr);
    CXmlProject project;
    CXmlPage page(&project);
    page.AddObject(new CDrawPicture(CRect(10, 10, 110, 90), picture));
    CXmlPage again(&project);
    ASSERT_TRUE(readPage(again, writePage(page)));
    ASSERT_EQ(again.GetObjects().GetCount(), 1);
    auto* back = dynamic_cast<CDrawPicture*>(at(again.GetObjects(), 0));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetPicture(), nullptr);
    EXPECT_EQ(std::string(manager->GetObjectFilePath(back->GetPicture())), file.string());
    EXPECT_TRUE(again.LoadResources());
    EXPECT_TRUE(back->GetPicture()->HasPicture());
}

// References that cannot be resolved, each naming a FIFO outside its type's folder: a clipart and
// its frame, a text's frame (relative, climbing out), an outline and a photo's frame. The page
// keeps them as read and draws placeholders; loading, drawing, copying, pasting, writing and
// reading again open none of them, and the references are written back unchanged.
TEST_F(PageReferences, UnresolvedReferencesAreKeptAsReadAndNeverOpened)
{
    const fs::path outside = root / "aussen";
    fs::create_directories(outside);
    const std::vector<fs::path> fifos = {outside / "bild.bmp", outside / "rahmen.bmp", DataFolder() / "raus.bmp",
                                         outside / "umriss.bmp", outside / "foto.bmp"};
    for (const fs::path& f : fifos) ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
    const std::string position = "<position left=\"10\" top=\"10\" right=\"110\" bottom=\"90\" angle=\"0\"/>";
    const std::vector<std::string> refs = {
        "<clipart path=\"" + fifos[0].string() + "\" relpath=\"false\"/>",
        "<frame path=\"" + fifos[1].string() + "\" relpath=\"false\"/>",
        "<frame path=\"\\..\\raus.bmp\" relpath=\"true\"/>",
        "path=\"" + fifos[3].string() + "\" relpath=\"false\"",
        "<frame path=\"" + fifos[4].string() + "\" relpath=\"false\"/>",
    };
    // The photo loads and lies under the others, whose placeholders show over it.
    const std::string xml = pageXml(
        "<object type=\"picture\">" + position + "<properties><picture path=\"\\strand.bmp\" relpath=\"true\"/>" +
        refs[4] + "</properties></object>" + "<object type=\"clipart\">" + position + "<properties>" + refs[0] +
        refs[1] + "</properties></object>" + "<object type=\"text\">" + position + "<properties text=\"Hallo\">" +
        refs[2] + "</properties></object>" + "<object type=\"outline\" " + refs[3] + ">" + position + "</object>");

    CCategory category;
    category.SetSize(CSize(120, 100));
    CXmlProject project;
    project.SetCategory(&category);
    CXmlPage page(&project);
    std::string written, again;
    std::vector<std::unique_ptr<CObject>> copies;
    TestSurface s(120, 100);
    EXPECT_FALSE(OpensAnyFifo(fifos, [&] {
        ASSERT_TRUE(readPage(page, xml));
        ASSERT_EQ(page.GetObjects().GetCount(), 4);
        page.LoadResources();
        page.DrawClipped(&s.dc, CRect(0, 0, 120, 100));
        for (POSITION pos = page.GetObjects().GetHeadPosition(); pos;) {
            CDrawObj* obj = page.GetObjects().GetNext(pos);
            CDrawObj* clone = obj->Clone();
            copies.emplace_back(clone);
            clone->LoadResources();
            // Copy and paste: through the class library's archive and made again by class name.
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
                ar.WriteObject(obj);
                ar.Close();
            }
            file.SeekToBegin();
            CArchive ar(&file, CArchive::load);
            CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
            auto* pasted = dynamic_cast<CDrawObj*>(ar.ReadObject(nullptr));
            ar.Close();
            ASSERT_NE(pasted, nullptr);
            copies.emplace_back(pasted);
            pasted->LoadResources();
            TestSurface c(120, 100);
            pasted->Draw(CRect(0, 0, 120, 100), &c.dc);
        }
        written = writePage(page);
        CXmlPage reread(&project);
        ASSERT_TRUE(readPage(reread, written));
        reread.LoadResources();
        again = writePage(reread);
    }));
    for (const std::string& r : refs) EXPECT_NE(written.find(r), std::string::npos) << r << "\n" << written;
    EXPECT_EQ(again, written);
    // On the page the placeholders cover the photo; the clipart's shows its grey hatch.
    EXPECT_EQ(s.CountOf(RGB(0, 128, 255)), 0);
    TestSurface clipart(120, 100);
    at(page.GetObjects(), 1)->DrawContent(&clipart.dc, CRect(0, 0, 120, 100), 0);
    EXPECT_GT(clipart.CountOf(RGB(128, 128, 128)), 100);
}

// The page's own references (background, design paper, page frame) that cannot be resolved, each
// naming a FIFO: the page keeps them as read, shows its colour where such a background would be,
// and writes them back unchanged, also from a copy of the page and after reading its own output.
TEST_F(PageReferences, UnresolvedPageBackgroundsAndFramesAreKeptAsRead)
{
    const fs::path outside = root / "aussen";
    fs::create_directories(outside);
    const std::vector<fs::path> fifos = {outside / "hintergrund.bmp", outside / "rahmen.bmp", DataFolder() / "raus.bmp",
                                         DataFolder() / "Seitenrahmen" / "rohr.bmp"};
    for (const fs::path& f : fifos) {
        fs::create_directories(f.parent_path());
        ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
    }
    SavePicture(DataFolder() / "Hintergrund" / "wiese.bmp");
    const COLORREF color = RGB(255, 0, 0);
    const std::string c = " color=\"" + std::to_string(int(color)) + "\"";
    struct Case
    {
        const char* what;
        std::string frame, background;
        bool drawsPicture; // the background resolves and shows its picture
    };
    const Case cases[] = {
        {"absolute background outside, relative frame climbing out",
         "<bcframe path=\"\\..\\raus.bmp\" relpath=\"true\"/>",
         "<background" + c + " path=\"" + fifos[0].string() + "\" relpath=\"false\" tile=\"true\"/>", false},
        {"design paper climbing out, absolute frame outside",
         "<bcframe path=\"" + fifos[1].string() + "\" relpath=\"false\"/>",
         "<dpbackground" + c + " path=\"\\..\\raus.bmp\" relpath=\"true\" tile=\"false\" format=\"A4\"/>", false},
        {"background inside, frame a FIFO inside its folder", "<bcframe path=\"\\rohr.bmp\" relpath=\"true\"/>",
         "<background" + c + " path=\"\\wiese.bmp\" relpath=\"true\" tile=\"true\"/>", true},
    };
    CCategory category;
    category.SetSize(CSize(120, 100));
    CXmlProject project;
    project.SetCategory(&category);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string xml =
            "<?xml version=\"1.0\"?><pages><page>" + k.frame + k.background + "<objects/></page></pages>";
        std::string written, copied, again;
        TestSurface s(120, 100);
        EXPECT_FALSE(OpensAnyFifo(fifos, [&] {
            CXmlPage page(&project);
            ASSERT_TRUE(readPage(page, xml));
            ASSERT_NE(page.GetBackground(), nullptr);
            ASSERT_NE(page.GetFrame(), nullptr);
            EXPECT_TRUE(page.GetFrame()->IsUnresolved());
            EXPECT_EQ(bool(page.GetBackground()->GetBackground()->IsUnresolved()), !k.drawsPicture);
            EXPECT_FALSE(page.LoadResources());
            page.DrawClipped(&s.dc, CRect(0, 0, 120, 100));
            written = writePage(page);
            std::unique_ptr<CXmlPage> copy(page.Clone(&project));
            copy->LoadResources();
            copied = writePage(*copy);
            CXmlPage reread(&project);
            ASSERT_TRUE(readPage(reread, written));
            reread.LoadResources();
            again = writePage(reread);
        }));
        EXPECT_NE(written.find(k.frame), std::string::npos) << written;
        EXPECT_NE(written.find(k.background), std::string::npos) << written;
        EXPECT_EQ(copied, written);
        EXPECT_EQ(again, written);
        EXPECT_EQ(s.CountOf(RGB(0, 128, 255)), k.drawsPicture ? 120 * 100 : 0);
        EXPECT_EQ(s.CountOf(color), k.drawsPicture ? 0 : 120 * 100);
    }
}
