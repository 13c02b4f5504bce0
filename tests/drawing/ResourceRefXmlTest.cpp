// Resource references in the draw-object XML: what the reader resolves and what it refuses, the
// round trip through an object that holds every kind, and that only regular files are opened.
#include "ResourceRefSupport.h"

#include "platform/base/PathResolver.h"

#include <memory>
#include <regex>

namespace {

// The object's element written into a document of its own, as text.
std::string written(CDrawObj& obj)
{
    // XmlCreateDocumentWithRoot hands the root out through a plain pointer, so this reference is
    // released by hand once the object's element hangs below it.
    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("objects", &root));
    XmlElementRef e(obj.WriteXml(doc, nullptr));
    XmlAddChild(root, e, -1);
    root->Release();
    return XmlTextOf(doc);
}

// ASSERT_TRUE leaves just this helper, so after a parse failure the caller runs on with an object
// that was not read.
void readInto(CDrawObj& obj, const std::string& xml)
{
    XmlDocumentRef doc = ParseXml(xml);
    ASSERT_TRUE(doc);
    // Takes both forms: a bare "object" as root, as in the hand-written XML, and the output of
    // written(), where it sits one level down.
    XmlElementRef root(XmlGetRoot(doc));
    // A written element comes inside "objects".
    if (XmlGetTagName(root) == "objects") root = XmlFindChild(root, "object");
    obj.ReadXml(root);
}

// The path goes in unescaped, so it must hold no quote, ampersand or angle bracket. For example
// "frame", "\\oval.bmp" and "true" give a frame element with path \oval.bmp and relpath true.
std::string refXml(const char* name, const std::string& path, const char* relpath)
{
    std::string e = std::string("<") + name + " path=\"" + path + "\"";
    if (relpath) e += std::string(" relpath=\"") + relpath + "\"";
    return e + "/>";
}

} // namespace

using ResourceRefXml = ResourceRefFixture;

// Each row is one reference element, parsed in a document of its own and read once. The checks
// then compare class, URL and the two flags with the row, so a new rule needs just a new row.
TEST_F(ResourceRefXml, ReferencesResolveOnlyInsideTheDataFoldersAndRefusedOnesAreKept)
{
    const std::string data = DataFolder().string(), own = (root / "eigen" / "urlaub.bmp").string();
    struct Case
    {
        const char* what;
        const char* name;
        ResTypeId type;
        std::string path;
        const char* relpath;     // null: the attribute is left out
        const char* objectClass; // null: the reference is skipped
        // A refused path must come back unchanged: the row that climbs out through "/../" expects
        // its full text, not a shortened one.
        const char* url;         // null: the path as read
        // The flag expected after reading, which can differ from relpath: an absolute path to
        // rose.bmp below the clipart folder has relpath "false" but becomes the relative
        // \blumen\rose.bmp.
        bool relative;
        // A missing file alone does not set this: \fehlt.bmp stays resolved, while \blumen exists
        // but is a folder and is unresolved.
        bool unresolved; // kept as read, with no file to open
    };
    // Photos have a wider rule than the other types: the same path to urlaub.bmp is accepted as a
    // Photo and refused as a Clipart. The device and FIFO rows show where that wider rule ends.
    // Where the letter case differs, the URL expected has the spelling on disk.
    const Case cases[] = {
        {"relative", "clipart", ResTypeId::Clipart, "\\blumen\\rose.bmp", "true", "CClipart", nullptr, true, false},
        {"relative, other letter case", "clipart", ResTypeId::Clipart, "\\BLUMEN\\Rose.BMP", "true", "CClipart",
         "\\blumen\\rose.bmp", true, false},
        {"relative without leading separator", "frame", ResTypeId::Mat, "oval.bmp", "true", "CMat", "\\oval.bmp", true,
         false},
        {"relative, missing file kept", "clipart", ResTypeId::Clipart, "\\fehlt.bmp", "true", "CClipart", nullptr,
         true, false},
        {"relative, leaving the type folder", "picture", ResTypeId::Photo, "\\..\\geheim.bmp", "true", "CPicture",
         nullptr, true, true},
        {"relative, leaving far", "clipart", ResTypeId::Clipart, "\\..\\..\\..\\..\\..\\..\\etc\\passwd", "true",
         "CClipart", nullptr, true, true},
        {"absolute inside the type folder", "clipart", ResTypeId::Clipart, data + "/Clipart/blumen/rose.bmp", "false",
         "CClipart", "\\blumen\\rose.bmp", true, false},
        {"absolute, climbing out of it", "clipart", ResTypeId::Clipart, data + "/Clipart/../geheim.bmp", "false",
         "CClipart", nullptr, false, true},
        {"absolute outside, not a photo", "clipart", ResTypeId::Clipart, own, "false", "CClipart", nullptr, false,
         true},
        {"outside, a frame", "frame", ResTypeId::Mat, "/etc/passwd", "false", "CMat", nullptr, false, true},
        {"absent relpath reads as absolute", "clipart", ResTypeId::Clipart, "\\blumen\\rose.bmp", nullptr, "CClipart",
         nullptr, false, true},
        {"the user's own photo", "picture", ResTypeId::Photo, own, "false", "CPicture", nullptr, false, false},
        {"own photo not there now", "picture", ResTypeId::Photo, "/nirgends/bild.jpg", "false", "CPicture", nullptr,
         false, false},
        {"a device", "picture", ResTypeId::Photo, "/dev/zero", "false", "CPicture", nullptr, false, true},
        {"a FIFO by absolute path", "picture", ResTypeId::Photo, Fifo().string(), "false", "CPicture", nullptr, false,
         true},
        {"a FIFO by relative path", "clipart", ResTypeId::Clipart, "\\rohr.bmp", "true", "CClipart", nullptr, true,
         true},
        {"a folder", "clipart", ResTypeId::Clipart, "\\blumen", "true", "CClipart", nullptr, true, true},
        {"empty path", "clipart", ResTypeId::Clipart, "", "true", nullptr, nullptr, false, false},
        {"type not installed", "stencil", ResTypeId::Stencil, "\\oval.bmp", "true", nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocumentRef doc = ParseXml("<properties>" + refXml(c.name, c.path, c.relpath) + "</properties>");
        ASSERT_TRUE(doc);
        XmlElementRef props(XmlGetRoot(doc));
        // The caller owns what ReadResourceRef returns; the unique_ptr frees it even when an
        // assertion or the continue below leaves early.
        std::unique_ptr<COVObj> obj(ReadResourceRef(props, c.name, c.type));
        // In these rows the two flags are placeholders, since there is no object to ask.
        if (!c.objectClass) {
            EXPECT_EQ(obj, nullptr);
            continue;
        }
        ASSERT_NE(obj, nullptr);
        EXPECT_STREQ(obj->GetRuntimeClass()->m_lpszClassName, c.objectClass);
        EXPECT_EQ(obj->GetUrl(), CString(c.url ? c.url : c.path.c_str()));
        EXPECT_EQ(bool(obj->IsRelativePath()), c.relative);
        EXPECT_EQ(bool(obj->IsUnresolved()), c.unresolved);
        // A kept reference names no file to open.
        if (c.unresolved) {
            EXPECT_TRUE(g_pDataManager->GetObjectFilePath(obj.get()).IsEmpty());
        }
        // This test deletes the object itself, so it must not be marked as managed by a cache as
        // well.
        EXPECT_FALSE(obj->IsCacheManaged());
        // The parent holds no child of this name, so null is expected and the dropped result leaks
        // nothing.
        EXPECT_EQ(ReadResourceRef(props, "other", c.type), nullptr);
    }
    // CRefTestObj::ReadXml relies on this: it passes on its search result for "properties" without
    // checking it.
    EXPECT_EQ(ReadResourceRef(nullptr, "clipart", ResTypeId::Clipart), nullptr);
}

// Here the path is an attribute of the object's own element and has no relpath beside it. It is
// taken as a full file path, so \katze.bmp is refused although that file is in the outline folder.
TEST_F(ResourceRefXml, OutlinePathsResolveOnlyInsideTheOutlineFolder)
{
    const std::string inside = (DataFolder() / "Umrisse" / "katze.bmp").string();
    const std::string photo = (DataFolder() / "Fotos" / "strand.bmp").string();
    struct Case
    {
        const char* what;
        // Starts with a blank because it is pasted straight behind the type attribute.
        std::string attribute;
        const char* url; // null: kept as read, unresolved
    };
    const Case cases[] = {
        {"inside", " path=\"" + inside + "\"", "\\katze.bmp"},
        {"another type's folder", " path=\"" + photo + "\"", nullptr},
        {"outside", " path=\"/etc/passwd\"", nullptr},
        {"relative form", " path=\"\\katze.bmp\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocumentRef doc = ParseXml("<object type=\"outline\"" + c.attribute + "/>");
        XmlElementRef obj(XmlGetRoot(doc));
        std::unique_ptr<COVObj> outline(ReadResourceFilePath(obj, ResTypeId::Outline, nullptr));
        ASSERT_NE(outline, nullptr);
        EXPECT_NE(dynamic_cast<COutline*>(outline.get()), nullptr);
        // Reading the attribute back gives the text as the parser delivers it, which is what a
        // refused outline must keep.
        CString read;
        XmlGetStringAttribute(obj, "path", read);
        EXPECT_EQ(outline->GetUrl(), c.url ? CString(c.url) : read);
        EXPECT_EQ(bool(outline->IsRelativePath()), c.url != nullptr);
        EXPECT_EQ(bool(outline->IsUnresolved()), c.url == nullptr);
        // A held outline takes the path, kept as read when it is refused.
        COutline held;
        // A different URL to start with shows that the call replaced it.
        held.SetUrl("\\alt.bmp");
        // The same pointer must come back. CRefTestObj stores the result in m_pOutline without
        // deleting the old one, so a new object would leak the held one.
        EXPECT_EQ(ReadResourceFilePath(obj, ResTypeId::Outline, &held), &held);
        EXPECT_EQ(held.GetUrl(), outline->GetUrl());
        EXPECT_EQ(held.IsUnresolved(), outline->IsUnresolved());
    }
    // No path: nothing to keep, and a held outline stays as it was.
    COutline held;
    held.SetUrl("\\alt.bmp");
    XmlDocumentRef doc = ParseXml("<object type=\"outline\"/>");
    XmlElementRef obj(XmlGetRoot(doc));
    EXPECT_EQ(ReadResourceFilePath(obj, ResTypeId::Outline, nullptr), nullptr);
    // Null means "nothing read", not "clear it": a caller must keep its held outline, as
    // CRefTestObj does by assigning only a non-null result.
    EXPECT_EQ(ReadResourceFilePath(obj, ResTypeId::Outline, &held), nullptr);
    EXPECT_EQ(held.GetUrl(), "\\alt.bmp");
}

TEST_F(ResourceRefXml, EveryKindRoundTripsThroughAnObject)
{
    const std::string outlinePath = (DataFolder() / "Umrisse" / "katze.bmp").string();
    // STRAND.bmp is in the wrong letter case on purpose; the file is strand.bmp, and that spelling
    // must be the one written out later.
    const std::string xml = "<object type=\"refs\" path=\"" + outlinePath +
                            "\"><position left=\"0\" top=\"0\" right=\"100\" bottom=\"100\" angle=\"0\"/><properties>" +
                            refXml("picture", "\\STRAND.bmp", "true") + refXml("stencil", "\\oval.bmp", "true") +
                            refXml("frame", "\\oval.bmp", "true") + refXml("clipart", "\\blumen\\rose.bmp", "true") +
                            "</properties></object>";
    CRefTestObj obj;
    readInto(obj, xml);
    ASSERT_NE(obj.m_pPicture, nullptr);
    EXPECT_EQ(obj.m_pPicture->GetUrl(), "\\strand.bmp");
    // Stencils are not installed: the picture goes without one.
    EXPECT_FALSE(obj.m_pPicture->HasStencil());
    ASSERT_TRUE(obj.m_pPicture->HasFrame());
    EXPECT_EQ(obj.m_pPicture->GetFrame()->GetUrl(), "\\oval.bmp");
    ASSERT_NE(obj.m_pClipart, nullptr);
    ASSERT_NE(obj.m_pOutline, nullptr);
    EXPECT_EQ(obj.m_pOutline->GetUrl(), "\\katze.bmp");
    // Nothing is opened before the resources are loaded.
    EXPECT_FALSE(obj.m_pPicture->HasPicture());
    EXPECT_FALSE(obj.m_pPicture->GetFrame()->IsLoaded());
    EXPECT_TRUE(obj.LoadResources());
    EXPECT_TRUE(obj.m_pPicture->HasPicture());
    EXPECT_TRUE(obj.m_pPicture->GetFrame()->IsLoaded());
    // The text comes from the last line of oval.frm, after its six numbers, so this shows that the
    // definition file was read too.
    EXPECT_EQ(static_cast<CMat*>(obj.m_pPicture->GetFrame())->GetDefinitionText(), "ellipse");

    const std::string first = written(obj);
    // Searching for the whole run of elements also fixes their order and shows that no stencil
    // element stands between picture and frame.
    EXPECT_NE(
        first.find(
            "<properties><picture path=\"\\strand.bmp\" relpath=\"true\"/><frame path=\"\\oval.bmp\" relpath=\"true\"/>"
            "<clipart path=\"\\blumen\\rose.bmp\" relpath=\"true\"/></properties>"),
        std::string::npos)
        << first;
    // The outline is written as its full file path, which names the same file.
    std::smatch m;
    // The pattern stops at the first closing bracket, so it cannot pick up a path from the picture
    // or clipart further down. The blank after "object" keeps it from matching the "objects" root.
    ASSERT_TRUE(std::regex_search(first, m, std::regex("<object [^>]*path=\"([^\"]*)\"")));
    EXPECT_EQ(ResolvePath(m[1].str()), outlinePath);

    CRefTestObj again;
    readInto(again, first);
    // Equal text means that the second read and write neither lost nor altered anything that is
    // written.
    EXPECT_EQ(written(again), first);
    EXPECT_TRUE(again.LoadResources());

    // Without resources the object writes no reference and an empty "properties".
    CRefTestObj bare;
    const std::string none = written(bare);
    EXPECT_NE(none.find("<properties/>"), std::string::npos) << none;
    // The search text is also the end of "relpath=", so one check covers both attributes and the
    // outline's path.
    EXPECT_EQ(none.find("path="), std::string::npos) << none;
}

TEST_F(ResourceRefXml, OnlyRegularFilesAreOpened)
{
    // A mat whose mask is a FIFO, one whose definition is, and a clipart that became a FIFO
    // after the page was read.
    const fs::path frames = DataFolder() / "Rahmen";
    SavePicture(frames / "tor.bmp");
    SavePicture(frames / "fenster.bmp");
    // The mask is a real picture here, which leaves the definition as the one FIFO among this
    // mat's files.
    SavePicture(frames / "fenster.msk");
    ASSERT_EQ(mkfifo((frames / "tor.msk").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((frames / "fenster.frm").c_str(), 0600), 0);
    auto read = [](const char* name, const char* path, ResTypeId type) {
        XmlDocumentRef doc = ParseXml("<properties>" + refXml(name, path, "true") + "</properties>");
        XmlElementRef props(XmlGetRoot(doc));
        return std::unique_ptr<COVObj>(ReadResourceRef(props, name, type));
    };
    std::unique_ptr<COVObj> tor = read("frame", "\\tor.bmp", ResTypeId::Mat);
    std::unique_ptr<COVObj> fenster = read("frame", "\\fenster.bmp", ResTypeId::Mat);
    std::unique_ptr<COVObj> clipart = read("clipart", "\\blumen\\rose.bmp", ResTypeId::Clipart);
    ASSERT_TRUE(tor && fenster && clipart);
    const fs::path rose = DataFolder() / "Clipart" / "blumen" / "rose.bmp";
    // The order matters: the clipart was read while rose.bmp was still a regular file, so the
    // refusal has to come from Load. The file must go first because mkfifo fails on an existing
    // name.
    fs::remove(rose);
    ASSERT_EQ(mkfifo(rose.c_str(), 0600), 0);

    // Starting from TRUE, a Load that was never reached fails the checks below instead of passing
    // as a refusal.
    BOOL loaded[3] = {TRUE, TRUE, TRUE};
    // The helper's non-blocking open for writing succeeds only while some reader has the FIFO
    // open, so false means that no such reader was seen during the three loads.
    EXPECT_FALSE(OpensAnyFifo({frames / "tor.msk", frames / "fenster.frm", rose}, [&] {
        loaded[0] = tor->Load();
        loaded[1] = fenster->Load();
        loaded[2] = clipart->Load();
    }));
    EXPECT_FALSE(loaded[0]);
    EXPECT_FALSE(loaded[1]);
    EXPECT_FALSE(loaded[2]);
}
