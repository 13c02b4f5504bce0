// The default data set as the build makes it: its archives are whole, the albums load through
// the resource classes with right CRCs and thumbnails, and the project types, categories,
// families and templates are where the readers look for them.
#include "app/FirstStart.h"
#include "core/PicturePluginManager.h"
#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "platform/mfc/Profile.h"
#include "platform/base/Registry.h"
#include "platform/zip/ZipArchive.h"
#include "plugins/common/PictureInfo.h"
#include "core/Metafile.h"
#include "resources/AlbumZip.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/OVText.h"
#include "resources/ResourcePaths.h"
#include "drawing/DrawTestSupport.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/ShapeMetafile.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "platform/base/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

// The path is fixed at compile time. The archive test walks this folder directly, while the
// fixture passes its parent to the first start and works on the copy that produces.
const fs::path kDataSet = ORVIK_DATASET_DIR;

// Tests for the signature of a local file header at offset 0. An archive without any entries
// starts with a different record, so it does not count as a zip here.
bool IsZipFile(const fs::path& p) { return ReadFileBytes(p).rfind("PK\x03\x04", 0) == 0; }

// The returned pointer owns the document and releases it through the deleter. A failed load is
// meant to show up as a null pointer, which callers assert on before they ask for the root.
std::unique_ptr<IXMLDocument, void (*)(IXMLDocument*)> LoadXml(const fs::path& p)
{
    return {XmlLoadFile(p.string().c_str()), [](IXMLDocument* d) {
                if (d) d->Release();
            }};
}

// An entry of a zip archive, empty when missing.
std::string ZipEntry(const fs::path& archive, const char* name)
{
    CZipArchive zip;
    if (!zip.Open(archive.string().c_str(), CZipArchive::zipOpenReadOnly)) return {};
    HGLOBAL block = nullptr;
    DWORD size = 0;
    std::string out;
    // The entry arrives in a global memory block that this function must free. Copying by size
    // rather than up to a terminator keeps the zero bytes of binary entries such as the BMP and
    // JPEG previews.
    if (ExtractZipEntry(zip, name, block, size)) {
        out.assign(static_cast<const char*>(GlobalLock(block)), size);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    zip.Close();
    return out;
}

// Attributes that cannot be read are left out of the map, so comparing its size with the number of
// names proves that each one was present. An attribute that is present but blank still counts: the
// category check below expects ten entries and then tests ShapeFilePath for being empty.
std::map<std::string, CString> RootAttributes(IXMLElement* root, std::initializer_list<const char*> names)
{
    std::map<std::string, CString> out;
    for (const char* n : names) {
        CString v;
        if (XmlGetStringAttribute(root, n, v)) out[n] = v;
    }
    return out;
}

// The string is taken by value, so the caller's copy keeps its backslashes. For example,
// "Types\a.zip" becomes "Types/a.zip".
std::string Posix(CString s)
{
    s.Replace('\\', '/');
    return s.str();
}

// A home of its own whose profile names the data set as the installation wrote it; the user's
// data folder is a copy of the built data set.
class DataSetTest : public ::testing::Test
{
protected:
    // Declared first, so it is destroyed last: the folder still exists while TearDown closes the
    // store and the other members are destroyed.
    TempDir tmp{"orvik-dataset"};
    fs::path user;
    CPicturePluginManager pictures; // thumbnails come from the picture plug-ins, as in the program

    // The order matters. The environment variables must point into the temporary folder before the
    // profile root and the store are reset, so that settings opened afterwards belong to this
    // test's own home. Only then may the first start run, because it writes there.
    void SetUp() override
    {
        g_pPicturePluginManager = &pictures;
        pictures.LoadPlugins();
        setenv("HOME", tmp.Path().c_str(), 1);
        setenv("XDG_DATA_HOME", (fs::path(tmp.Path()) / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (fs::path(tmp.Path()) / "config").c_str(), 1);
        AfxSetAppName("Papyrel CD-Label");
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
        // Fonts and colours come from the system and need a display; not part of this data set.
        ProfileWriteInt("Settings", "FontInstallType", -1);
        // The first start is given the folder that contains the data set, not the data set itself.
        CFirstStart start(kDataSet.parent_path().c_str());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // half-installed data folder.
        ASSERT_TRUE(start.Run()) << start.GetError();
        // The location is known only after a successful run. Converting it to forward slashes lets
        // the tests join it with fs::path.
        user = Posix(start.GetUserDataFolder());
    }
    void TearDown() override { RegCloseStore(); }
};

TEST(DataPack, EveryArchivePassesUnzipTest)
{
    int archives = 0;
    for (const auto& e : fs::recursive_directory_iterator(kDataSet)) {
        if (!e.is_regular_file() || !IsZipFile(e.path())) continue;
        ++archives;
        // The quotes keep a path with spaces in one argument. unzip -t decompresses each entry and
        // compares its CRC; it exits with 0 only when there was neither an error nor a warning.
        std::string cmd = "unzip -tqq '" + e.path().string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << e.path();
    }
    // Albums of nine types, thirteen project types and their templates.
    EXPECT_GT(archives, 60);
}

// Walks type, album and object in turn. An ASSERT ends the whole test at the first object that
// cannot be used, while an EXPECT records the failure and lets the walk go on; the traces name the
// album and entry concerned.
TEST_F(DataSetTest, AlbumsOfEveryTypeLoadWithRightCrcsAndThumbnails)
{
    CDataManager dm;
    dm.LoadSettings();
    int objects = 0, clips = 0;
    for (int id : {0, 1, 2, 3, 6, 7, 8, 11, 12}) {
        CResType* type = dm.FindResType(ResTypeId(id));
        ASSERT_NE(type, nullptr) << id;
        COVAlbumList& albums = type->GetAlbumList(FALSE);
        ASSERT_GT(albums.GetCount(), 0) << id;
        // GetNext returns the current element and moves the position on, which becomes null after
        // the last one. The object loop below works the same way.
        for (POSITION pa = albums.GetHeadPosition(); pa;) {
            COVAlbum* album = albums.GetNext(pa);
            // The title is read before LoadAlbum, so a failure to load is also reported with the
            // album's name.
            SCOPED_TRACE(std::string(album->GetTitle().str()));
            ASSERT_TRUE(dm.LoadAlbum(album, nullptr, 0));
            EXPECT_FALSE(album->GetTitle().IsEmpty());
            EXPECT_EQ(album->GetProducer(), "OV");
            EXPECT_GT(album->GetObjectCount(), 0);
            // Type 3 is counted separately because its total has an upper as well as a lower bound
            // at the end of the test.
            if (id == 3) clips += album->GetObjectCount();
            album->LoadThumbnails(nullptr, 0);
            for (POSITION po = album->GetObjectList().GetHeadPosition(); po;) {
                COVObj* obj = album->GetObjectList().GetNext(po);
                ++objects;
                SCOPED_TRACE(std::string(obj->GetEntryName().str()));
                EXPECT_FALSE(obj->GetTitle().IsEmpty());
                // Text objects carry their content in the object itself, so the checks on files,
                // CRCs and thumbnails below do not apply to them.
                if (id == 12) {
                    EXPECT_FALSE(static_cast<COVText*>(obj)->GetText().IsEmpty());
                    continue;
                }
                CString file = dm.GetObjectFilePath(obj);
                ASSERT_TRUE(fs::exists(Posix(file))) << file.str();
                EXPECT_TRUE(IsPathBelowFolder(user.c_str(), file)) << "read from the user's copy";
                EXPECT_TRUE(dm.CheckObjectCrc(obj));
                // The stored thumbnail is the one the data manager makes of the file.
                CPictureInfo* thumb = obj->GetThumbnail();
                ASSERT_TRUE(thumb && thumb->IsValid());
                // Fitted into 100 x 100, keeping the picture's proportions.
                EXPECT_EQ(std::max(thumb->GetWidth(), std::abs(thumb->GetHeight())), 100);
                // The size and white background must match those used when the stored thumbnails
                // were made, or the byte comparison below would fail. The test owns the new
                // picture.
                std::unique_ptr<CPictureInfo> fresh(
                    dm.CreateThumbnail(type, file, CSize(100, 100), RGB(255, 255, 255), 0));
                ASSERT_TRUE(fresh && fresh->IsValid());
                // Equal sizes are asserted first, because the comparison that follows reads that
                // many bytes from both blocks.
                ASSERT_EQ(fresh->GetSize(), thumb->GetSize());
                EXPECT_EQ(std::memcmp(fresh->GetHeader(), thumb->GetHeader(), thumb->GetSize()), 0);
                // Each object's picture loads as its reader wants it.
                EXPECT_TRUE(dm.ReadPictureFileInfo(obj, TRUE));
                if (id == 8) {
                    EXPECT_EQ(obj->GetBitsPerPixel(), 1) << "outlines are coloured in";
                }
                if (id == 2) {
                    auto* mat = static_cast<CMat*>(obj);
                    // The mat has to be loaded before its inner and frame measurements are read,
                    // and is unloaded again so that the loop does not keep each mat in memory.
                    ASSERT_TRUE(mat->Load());
                    EXPECT_GT(mat->GetInnerWidth(), 0);
                    // The opening must end left of the frame's outer edge, so that some of the
                    // frame remains on the right side.
                    EXPECT_LT(mat->GetInnerRect().right, mat->GetFrameWidth());
                    mat->Unload();
                }
            }
        }
    }
    EXPECT_GT(objects, 150);
    // A few hundred cliparts at most, from openclipart.
    EXPECT_GE(clips, 100);
    EXPECT_LE(clips, 400);
}

TEST_F(DataSetTest, DamagedAlbumIsSkippedAndTheRestLoads)
{
    // Both changes are made to the user's copy, which leaves the built data set intact for other
    // tests. They must come before LoadSettings, which reads the album lists.
    fs::path victim = user / "Clipart" / "album1.zip";
    std::string bytes = ReadFileBytes(victim);
    // The directory of a zip archive is at its end, so keeping the first third removes it while
    // the signature at the start survives. The other file below does not even have the signature.
    // Together they cover a truncated archive and one that is no archive at all.
    WriteFileBytes(victim, bytes.substr(0, bytes.size() / 3));
    WriteFileBytes(user / "Fotos" / "album0.zip", "kein Archiv");

    CDataManager dm;
    dm.LoadSettings();
    // The expected number is taken from the album list on disk, so the test keeps working when
    // cliparts are added or removed.
    int listed = 0;
    {
        auto list = LoadXml(user / "Clipart" / "albums.dat");
        IXMLElement* root = XmlGetRoot(list.get());
        XmlForEachChild(root, [&](IXMLElement*) { ++listed; });
        // The root element holds a reference of its own, which is released here; the document is
        // released by its smart pointer at the end of the block.
        root->Release();
    }
    COVAlbumList& clip = dm.FindResType(ResTypeId::Clipart)->GetAlbumList(FALSE);
    // Exactly one album may drop out: with five listed, four must remain, and each of those must
    // still load.
    EXPECT_EQ(int(clip.GetCount()), listed - 1);
    for (POSITION p = clip.GetHeadPosition(); p;) {
        EXPECT_TRUE(dm.LoadAlbum(clip.GetNext(p), nullptr, 0));
    }
    EXPECT_EQ(dm.FindResType(ResTypeId::Photo)->GetAlbumList(FALSE).GetCount(), 0);
    // A type whose folder was not touched must be unaffected by damage in the others.
    EXPECT_GT(dm.FindResType(ResTypeId::Background)->GetAlbumList(FALSE).GetCount(), 0);
}

// One expected entry of the sizes map: typeId is the key, and the other fields are compared with
// size_x, size_y and verso of a category. A width of 850 means 85 mm.
struct PaperSize
{
    int typeId;
    int width, height;
    bool verso;
};

// Reads the files directly instead of through the project classes. The first loop follows each
// type's index to its categories, families and templates and collects ids, sizes, shapes and
// design-paper names; the checks after it compare these collections across all types.
TEST_F(DataSetTest, ProjectTypesCategoriesFamiliesAndTemplatesAreWhereTheReadersLook)
{
    std::set<int> ids;
    std::set<std::string> extensions;
    std::map<int, std::vector<std::tuple<int, int, bool>>> sizes;
    std::map<int, std::set<std::string>> dpNames;
    int templates = 0;
    std::vector<std::pair<fs::path, bool>> shapes; // with a centre hole (CD labels)
    for (const auto& e : fs::directory_iterator(user / "Types")) {
        SCOPED_TRACE(e.path().string());
        ASSERT_EQ(e.path().extension(), ".zip");
        std::string index = ZipEntry(e.path(), "index.xml");
        ASSERT_FALSE(index.empty());
        // The loader takes its text from global memory, so the index is copied into a block. The
        // block is freed once the document has been built and before the result is asserted, so a
        // failed parse does not leak it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, index.size());
        std::memcpy(GlobalLock(block), index.data(), index.size());
        GlobalUnlock(block);
        std::unique_ptr<IXMLDocument, void (*)(IXMLDocument*)> typeDoc(XmlLoadFromMemory(block, DWORD(index.size())),
                                                                       [](IXMLDocument* d) {
                                                                           if (d) d->Release();
                                                                       });
        GlobalFree(block);
        ASSERT_TRUE(typeDoc);
        IXMLElement* root = XmlGetRoot(typeDoc.get());
        auto a = RootAttributes(root, {"version", "id", "name", "tpl_ext", "prj_ext", "tpl_family_ext", "preview_file",
                                       "data_path", "blanko_dat_file", "dp_dat_file", "reg_install_key"});
        root->Release();
        ASSERT_EQ(a.size(), 11u);
        int id = std::atoi(a["id"].GetString());
        // insert reports false in second when the value was already there, which exposes a
        // duplicate id.
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
        // All three kinds of extension go into one set, so a project extension of one type may not
        // equal a template extension of another either.
        for (const char* ext : {"tpl_ext", "prj_ext", "tpl_family_ext"})
            EXPECT_TRUE(extensions.insert(a[ext].str()).second) << a[ext].str();
        // The default of -1 makes an absent key fail, so the first start must really have stored 0
        // for this type.
        EXPECT_EQ(ProfileGetInt("Settings", a["reg_install_key"], -1), 0u);
        // The start wizard shows a 238 × 76 picture of each type.
        CPictureInfo preview;
        std::string bmp = ZipEntry(e.path(), a["preview_file"]);
        ASSERT_TRUE(preview.AttachBmpFile(bmp.data(), DWORD(bmp.size())));
        EXPECT_EQ(preview.GetWidth(), 238);
        EXPECT_EQ(std::abs(preview.GetHeight()), 76);

        // The strings are joined without adding a separator, so the separator has to come from the
        // user folder or from data_path. The same holds for the paths appended to folder below.
        fs::path folder = Posix(CString(user.c_str()) + a["data_path"]);
        for (const char* file : {"blanko_dat_file", "dp_dat_file"}) {
            bool blanko = std::string(file) == "blanko_dat_file";
            auto cats = LoadXml(Posix(CString(folder.c_str()) + a[file]));
            ASSERT_TRUE(cats) << file;
            IXMLElement* croot = XmlGetRoot(cats.get());
            int count = 0;
            XmlForEachChild(croot, [&](IXMLElement* cat) {
                ++count;
                auto c = RootAttributes(cat, {"id", "name", "version", "size_x", "size_y", "tpl_preview_ext", "verso",
                                              "ShapeFilePath", "ContourFilePath", "PrintFilePath"});
                // Inside a lambda a failed ASSERT returns from the lambda only: this category is
                // skipped, and the loop continues with the next one.
                ASSERT_EQ(c.size(), 10u);
                if (!c["ShapeFilePath"].IsEmpty()) {
                    // The shapes are only collected here and are rendered after the loop. Type 5
                    // is the one whose shape must have a hole in the middle.
                    shapes.emplace_back(Posix(CString(folder.c_str()) + c["ShapeFilePath"]), id == 5);
                    EXPECT_TRUE(fs::exists(Posix(CString(folder.c_str()) + c["ContourFilePath"])));
                }
                bool verso = c["verso"] == "true";
                sizes[id].emplace_back(std::atoi(c["size_x"].GetString()), std::atoi(c["size_y"].GetString()), verso);
                // Only design-paper names are kept, since these are looked up as background albums
                // at the end.
                if (!blanko) dpNames[id].insert(c["name"].str());
                XmlForEachChild(cat, [&](IXMLElement* album) {
                    XmlForEachChild(album, [&](IXMLElement* fam) {
                        CString path;
                        bool single = false;
                        XmlGetStringAttribute(fam, "path", path);
                        XmlGetBoolAttribute(fam, "tpl", single);
                        std::vector<CString> tpls;
                        // With tpl set, the path names one template directly. Otherwise it names a
                        // family file that lists several, and both cases end in the same list so
                        // that the template checks are written once.
                        if (single) {
                            tpls.push_back(path);
                        } else {
                            auto family = LoadXml(Posix(CString(folder.c_str()) + path + "." + a["tpl_family_ext"]));
                            ASSERT_TRUE(family) << path.str();
                            IXMLElement* froot = XmlGetRoot(family.get());
                            int masters = 0;
                            XmlForEachChild(froot, [&](IXMLElement* t) {
                                CString p;
                                bool master = false;
                                XmlGetStringAttribute(t, "path", p);
                                XmlGetBoolAttribute(t, "master", master);
                                // The bool adds 0 or 1, so the sum is the number of masters, of
                                // which a family must have exactly one.
                                masters += master;
                                tpls.push_back(p);
                            });
                            froot->Release();
                            EXPECT_EQ(masters, 1);
                        }
                        for (const CString& t : tpls) {
                            fs::path tpl = Posix(CString(folder.c_str()) + t + "." + a["tpl_ext"]);
                            ASSERT_TRUE(IsZipFile(tpl)) << tpl;
                            ++templates;
                            std::string project = ZipEntry(tpl, "index.xml");
                            EXPECT_NE(project.find("<XMLProject"), std::string::npos);
                            // The closing quote is part of the search text: without it, id 1 would
                            // also match a project of type 12.
                            EXPECT_NE(project.find("<project_type id=\"" + std::to_string(id) + "\""),
                                      std::string::npos);
                            EXPECT_NE(project.find("<category id=\"" + std::string(c["id"].str()) + "\""),
                                      std::string::npos);
                            size_t pages = 0;
                            // Each search starts one character after the last hit, so every page
                            // tag is counted once. A two-sided category needs two pages, any other
                            // exactly one.
                            for (size_t p = project.find("<page>"); p != std::string::npos;
                                 p = project.find("<page>", p + 1))
                                ++pages;
                            EXPECT_EQ(pages, verso ? 2u : 1u) << tpl;
                            // A JPEG file begins with the bytes FF D8. An absent preview gives an
                            // empty string, which fails this prefix test too.
                            EXPECT_EQ(ZipEntry(tpl, ("thumb." + std::string(c["tpl_preview_ext"].str())).c_str())
                                          .rfind("\xff\xd8", 0),
                                      0u)
                                << "JPEG preview in " << tpl;
                        }
                    });
                });
            });
            croot->Release();
            // Design-paper categories are optional, but each type must offer at least one blank
            // category.
            if (blanko) {
                EXPECT_GT(count, 0) << a["name"].str();
            }
        }
    }
    std::set<int> all;
    for (int i = 0; i <= 12; ++i) all.insert(i);
    // Comparing whole sets catches both a gap and an additional id.
    EXPECT_EQ(ids, all);
    EXPECT_GT(templates, 40);

    // Real paper sizes, in tenths of a millimetre.
    const PaperSize expected[] = {
        {0, 1480, 2100, true},  // A5 card folded from A4
        {0, 1050, 1480, true},  // A6 card folded from A5
        {1, 850, 540, false},   // business card
        {3, 1510, 1180, false}, // CD inlay
        {4, 1200, 1200, true},  // CD booklet
        {5, 1170, 1170, false}, // CD label
    };
    for (const PaperSize& p : expected) {
        // For a type without categories this yields an empty list, so the search fails as an
        // expectation and the remaining sizes are still checked.
        auto& list = sizes[p.typeId];
        EXPECT_NE(std::find(list.begin(), list.end(), std::make_tuple(p.width, p.height, p.verso)), list.end())
            << p.typeId << ": " << p.width << " x " << p.height;
    }

    // Shaped products clip their pages to a disc with a hole, a disc or an oval.
    EXPECT_GE(shapes.size(), 6u);
    for (const auto& [shape, hole] : shapes) {
        CMetafile wmf;
        ASSERT_TRUE(wmf.Load(shape.string().c_str())) << shape;
        std::unique_ptr<CPictureInfo> pic(wmf.RenderToPicture(SIZE{100, 100}, RGB(255, 255, 255)));
        ASSERT_TRUE(pic && pic->IsValid());
        // Converts top-down coordinates to the bottom-up rows of a 24-bit bitmap. A row of 100
        // pixels takes 300 bytes, already a multiple of four, so there is no padding. For y = 1
        // the row is 98 and the offset 29400. The bytes are stored as blue, green, red, hence the
        // reversed indices.
        auto pixel = [&](int x, int y) {
            const BYTE* row = pic->GetBits() + (99 - y) * 300; // bottom-up, 300 bytes a row
            return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
        };
        // Black marks the printable area. The centre tells a disc with a hole from a plain disc or
        // oval, the corner shows that the outline is not a rectangle, and the point near the top
        // edge must be filled in each shape.
        EXPECT_EQ(pixel(50, 50), hole ? RGB(255, 255, 255) : RGB(0, 0, 0)) << "middle of " << shape;
        EXPECT_EQ(pixel(1, 1), RGB(255, 255, 255)) << "corner of " << shape;
        EXPECT_EQ(pixel(50, 5), RGB(0, 0, 0)) << "ring of " << shape;
    }

    // Every design-paper category finds its background album.
    CDataManager dm;
    dm.LoadSettings();
    CResType* dp = dm.FindResType(ResTypeId::DPBackground);
    ASSERT_NE(dp, nullptr);
    for (const auto& [id, names] : dpNames)
        for (const std::string& name : names) { // NOLINT
            COVAlbumList found;
            dm.CollectAlbums(dp, name.c_str(), found, FALSE);
            // Zero would mean a category without backgrounds, and two or more that the name is
            // ambiguous.
            EXPECT_EQ(found.GetCount(), 1) << name;
        }
}

// The data set as the program reads it: every type with its categories, albums and families, the
// designed templates where the families name them, and the shapes' region cache.
TEST_F(DataSetTest, ProjectTypesLoadThroughTheDataManager)
{
    CDataManager dm;
    dm.LoadSettings();
    ASSERT_TRUE(dm.LoadProjectTypes());
    ASSERT_EQ(dm.GetPrjTypeCount(), 13);
    EXPECT_FALSE(dm.HasPrjTypeOnInstallMedium());
    int families = 0;
    for (POSITION pos = dm.GetPrjTypeList().GetHeadPosition(); pos;) {
        CPrjType* type = dm.GetPrjTypeList().GetNext(pos);
        SCOPED_TRACE(type->GetName().str());
        EXPECT_EQ(type->GetInstallType(), 0);
        ASSERT_NE(type->GetPreviewPicture(), nullptr);
        EXPECT_FALSE(type->GetBlankoCategories().IsEmpty());
        for (BOOL blanko : {TRUE, FALSE}) {
            CCategoryList& list = type->GetCategories(blanko);
            for (POSITION cp = list.GetHeadPosition(); cp;) {
                CCategory* c = list.GetNext(cp);
                EXPECT_GT(c->GetPreviewSize().cx, 0) << c->GetName().str();
                // Each category, blank or design paper, must have this album.
                ASSERT_NE(c->FindAlbum("Leer"), nullptr) << c->GetName().str();
                for (POSITION ap = c->GetAlbumList().GetHeadPosition(); ap;) {
                    CTplAlbum* album = c->GetAlbumList().GetNext(ap);
                    for (POSITION fp = album->GetFamilyList().GetHeadPosition(); fp;) {
                        CXmlTplFamily* f = album->GetFamilyList().GetNext(fp);
                        ++families;
                        // The family is loaded before its name, master path and template list are
                        // checked.
                        ASSERT_TRUE(f->Load(FALSE));
                        EXPECT_FALSE(f->GetName().IsEmpty()) << f->GetPath().str();
                        EXPECT_FALSE(dm.FindPrjTypeFile(type, f->GetMasterPath()).IsEmpty())
                            << f->GetMasterPath().str();
                        for (POSITION tp = f->GetTemplateList().GetHeadPosition(); tp;)
                            EXPECT_TRUE(IsZipFile(Posix(dm.FindPrjTypeFile(type, f->GetTemplateList().GetNext(tp)))));
                    }
                }
            }
        }
    }
    EXPECT_GT(families, 80);

    // The two-sided card family: a master and two variants.
    CPrjType* cards = dm.FindPrjTypeById(0);
    ASSERT_NE(cards, nullptr);
    CCategory* a5 = cards->FindCategoryById(1);
    ASSERT_TRUE(a5 && a5->IsVerso());
    CTplAlbum* birthday = a5->FindAlbum("Geburtstag");
    ASSERT_NE(birthday, nullptr);
    CXmlTplFamily* family = birthday->GetFamilyList().GetHead();
    ASSERT_TRUE(family->Load(FALSE));
    EXPECT_EQ(family->GetTemplateCount(), 3);
    EXPECT_EQ(family->GetMasterPath(), family->GetTemplateList().GetHead());
    EXPECT_FALSE(cards->GetDpCategories().IsEmpty()) << "a design-paper category";
    // Its master's preview: the red flower and the red greeting of the first design.
    TestSurface surface(176, 250);
    family->DrawMasterPreview(0, &surface.dc, CRect(0, 0, 176, 250), nullptr);
    int reddish = 0;
    for (uint32_t p : surface.Pixels()) {
        // Red is in bits 16 to 23. A pixel of 0xE03020 gives 224, 48 and 32 and counts as reddish;
        // white fails because its green and blue are too high.
        int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        reddish += r > 200 && g < 110 && b < 100;
    }
    // Integer division makes the limit 293 of 44000 pixels, well under one percent, so the test
    // does not depend on exact rendering.
    EXPECT_GT(reddish, 176 * 250 / 150);

    // The business card's fields and the CD label's shape.
    CPrjType* business = dm.FindPrjTypeById(1);
    ASSERT_NE(business, nullptr);
    CTplAlbum* work = business->FindCategoryById(1)->FindAlbum("Geschäftlich");
    ASSERT_NE(work, nullptr);
    std::string index =
        ZipEntry(Posix(dm.FindPrjTypeFile(business, work->GetFamilyList().GetHead()->GetPath())), "index.xml");
    size_t fields = 0;
    for (size_t at = index.find("type=\"user_field\""); at != std::string::npos;
         at = index.find("type=\"user_field\"", at + 1))
        ++fields;
    EXPECT_GE(fields, 6u);

    CCategory* cd = dm.FindPrjTypeById(5)->FindCategoryById(1);
    ASSERT_TRUE(cd && cd->GetShape());
    CShapeMetafile* shape = cd->GetShape();
    // Five sizes for three slots. After three renderings the cache holds 117, 234 and 351; 468
    // then replaces 117, and 585 replaces 468. That leaves 585, 234 and 351, which the checks
    // below confirm.
    const SIZE sizes[] = {{117, 117}, {234, 234}, {351, 351}, {468, 468}, {585, 585}};
    for (const SIZE& s : sizes) {
        if (!cd->HasShapeBitmap(s)) {
            EXPECT_TRUE(cd->RenderShape(s, RGB(255, 255, 255)));
        }
    }
    EXPECT_EQ(shape->GetFillCount(), 3);
    EXPECT_FALSE(cd->HasShapeBitmap(sizes[0])) << "the fourth size took the first slot";
    EXPECT_TRUE(cd->HasShapeBitmap(sizes[1]));
    EXPECT_TRUE(cd->HasShapeBitmap(sizes[2]));
    EXPECT_FALSE(cd->HasShapeBitmap(sizes[3])) << "and the fifth replaced the fourth";
    HRGN ring = shape->GetBitmap(sizes[4]);
    ASSERT_NE(ring, nullptr);
    // The region is 585 pixels wide, so its centre is near 292. The point at y = 40 lies about 252
    // pixels from the centre, inside the outer radius but beyond the hole.
    EXPECT_FALSE(PtInRegion(ring, 292, 292)) << "the hole";
    EXPECT_TRUE(PtInRegion(ring, 292, 40)) << "the ring";
    EXPECT_FALSE(PtInRegion(ring, 5, 5)) << "the corner";
    CCategory* oval = dm.FindPrjTypeById(2)->FindCategoryById(6);
    ASSERT_TRUE(oval && oval->GetShape());
    ASSERT_TRUE(oval->RenderShape(SIZE{300, 200}, RGB(255, 255, 255)));
    HRGN o = oval->GetShape()->GetBitmap(SIZE{300, 200});
    // The half axes are 150 and 100. For (10, 100) the ellipse sum is (140/150)² = 0.87, so it is
    // inside; (10, 10) adds 0.81 for the vertical part and, at 1.68, lies outside.
    EXPECT_TRUE(PtInRegion(o, 150, 100));
    EXPECT_TRUE(PtInRegion(o, 10, 100));
    EXPECT_FALSE(PtInRegion(o, 10, 10));

    // A CD label's page drawn scaled (printing, pictures) shows the label's cut line: the outer
    // circle and the hole, nothing in the corners.
    CXmlProject label(nullptr, cd);
    ASSERT_GT(label.GetPageCount(), 0);
    TestSurface page(234, 234);
    label.GetPage(0)->DrawScaled(&page.dc, CRect(0, 0, 234, 234));
    const COLORREF white = RGB(255, 255, 255);
    // At least one pixel must differ from white; without this, a page left blank would pass the
    // two checks that follow.
    EXPECT_LT(page.CountOf(white), 234 * 234) << "the contour was drawn";
    EXPECT_EQ(page.At(2, 2), white);
    EXPECT_EQ(page.At(117, 117), white) << "inside the hole";
}

} // namespace
