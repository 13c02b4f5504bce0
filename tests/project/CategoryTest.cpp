// Categories, template albums and template families of a project type read from and written to
// their files in a temporary data folder, through the data manager that finds them.
#include "resources/ResourceFixture.h"

#include "core/PathUtils.h"
#include "core/XmlHelpers.h"
#include "plugins/common/PictureInfo.h"
#include "project/Category.h"
#include "project/CategoryList.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "resources/OVFontAlbum.h"
#include "resources/ResourcePaths.h"

#include <functional>

namespace {

// Each test lays out its files below the type folder, calls Start() for a data manager that finds
// them, then works on the objects it hands out and reads the files back to see what was written.
// WriteTypeArchive() describes the project type, Write() and Slurp() go past the manager straight
// to the disk, and Golden() supplies the expected bytes. The files come before Start(), and
// pointers taken from one manager are not used once it has been replaced.
class CategoryTest : public ResourceFixture
{
protected:
    fs::path folder; // the type folder

    void SetUp() override
    {
        ResourceFixture::SetUp();
        SetProfile("DataPath", "\\Daten");
        SetProfile("KartenInstall", 0);
        // Must agree with the default data path in WriteTypeArchive(): "\Karten" appended to the
        // data folder gives this folder.
        folder = DataFolder() / "Karten";
        fs::create_directories(folder);
        fs::create_directories(DataFolder() / "Types");
    }

    // The data path is appended to the data folder as it stands, so its leading backslash matters:
    // "\Karten" names a subfolder, while a text without the backslash would only lengthen the data
    // folder's own name. The id 3 is what the tests look the type up by, and "tfm" is the
    // extension of the family files they write.
    void WriteTypeArchive(const std::string& dataPath = "\\Karten")
    {
        WriteArchive(
            DataFolder() / "Types" / "karten.zip",
            {{"index.xml", "<prjtype id=\"3\" name=\"Karten\" tpl_ext=\"tpl\" tpl_family_ext=\"tfm\" data_path=\"" +
                               dataPath +
                               "\" blanko_dat_file=\"\\blanko.dat\" dp_dat_file=\"\\dp.dat\" "
                               "reg_install_key=\"KartenInstall\"/>"}});
    }

    // The data manager of a new run, with the one type.
    CPrjType* Start()
    {
        WriteTypeArchive();
        // Destroys the old manager before the registry store is closed. Without this the
        // assignment below would build the new manager while the old one still lives, because
        // make_unique runs before the old pointer is released.
        manager.reset();
        RegCloseStore();
        manager = std::make_unique<CDataManager>();
        // LoadSettings() gets an empty list of fonts, so the result does not depend on the fonts
        // installed on the machine. The source is taken away again right after that call.
        SetFontFaceSource([](std::vector<FontFaceEntry>& faces) { faces.clear(); });
        manager->LoadSettings();
        SetFontFaceSource(nullptr);
        manager->LoadProjectTypes();
        return manager->FindPrjTypeById(3);
    }

    static void Write(const fs::path& p, const std::string& text)
    {
        fs::create_directories(p.parent_path());
        // Binary mode keeps the bytes as given, which the comparisons of whole files rely on. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(p, std::ios::binary) << text;
    }

    static std::string Golden(const char* name) { return Slurp(fs::path(ORVIK_TEST_DATA) / name); }

    // Turns a file into a folder with something in it, so that replacing it fails.
    static void BlockReplacing(const fs::path& p)
    {
        // The content is lost here, so a test calls this only after its last comparison of that
        // file. A folder that is not empty stops a replacement even for a user whom a read-only
        // mode would not hold back.
        fs::remove(p);
        fs::create_directories(p / "x");
    }
};

std::vector<std::string> Names(const CCategoryList& list)
{
    std::vector<std::string> out;
    // GetNext() returns the element at pos and moves pos on; after the tail pos is null and the
    // loop ends. An empty list gives an empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos)->GetName().str());
    return out;
}

// Reads both category files through the manager, checks what became of each attribute, then saves
// both lists and compares the bytes. The element names are deliberately arbitrary: categories,
// albums and entries can be told apart by their depth alone, while attributes go by name.
TEST_F(CategoryTest, CategoryFileIsReadByPositionAndRewrittenWhole)
{
    // Elements of any names; "Groß" in ISO-8859-2; versions that do and do not carry the sides.
    Write(folder / "blanko.dat",
          "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<irgendwas>"
          "<cat id=\"7\" name=\"Gro\xDF\" version=\"3.0\" verso=\"true\" size_x=\"1000\" size_y=\"500\" "
          "tpl_preview_ext=\"jpg\" ContourFilePath=\"\\kontur.emf\" PrintFilePath=\"\\druck\\a.prn\">"
          "<a name=\"Alben\"><f path=\"\\x\\einzeln\" tpl=\"TRUE\"/><f path=\"\\x\\familie\"/></a><leer/></cat>"
          "<category id=\"8\" name=\"Zwei\" version=\"2.0\" size_x=\"500\" size_y=\"1000\"/>"
          "<category name=\"Ohne Nummer\" version=\"1.0\" verso=\"true\" size_x=\"0\" size_y=\"700\"/>"
          "</irgendwas>");
    Write(folder / "dp.dat",
          "<categories><category id=\"7\" name=\"Papier\" version=\"2.0\" verso=\"true\"/></categories>");
    CPrjType* type = Start();
    ASSERT_NE(type, nullptr);
    CCategoryList& blanko = type->GetBlankoCategories();
    // The byte DF of the file has become "ß" in the program's own text encoding, and the
    // categories stand in file order.
    ASSERT_EQ(Names(blanko), (std::vector<std::string>{"Groß", "Zwei", "Ohne Nummer"}));
    CCategory* gross = blanko.GetHead();
    CCategory* zwei = blanko.FindById(8);
    CCategory* ohne = type->FindCategoryByName("OHNE nummer");
    ASSERT_TRUE(zwei && ohne);
    // The sides depend on version and verso together: 3.0 with verso gives 1, 2.0 without verso
    // gives 1, 1.0 with verso gives 2.
    EXPECT_EQ(gross->GetSides(), 1) << "an unknown version carries no sides";
    EXPECT_EQ(zwei->GetSides(), 1) << "version 2.0 without verso";
    EXPECT_EQ(ohne->GetSides(), 2);
    EXPECT_EQ(ohne->GetId(), 0) << "a category without id gets 0";
    EXPECT_EQ(gross->GetPrjType(), type);
    // Both files hold a category 7, "Groß" among the blank paper and "Papier" in the other list,
    // so this pins down which list is searched first.
    EXPECT_EQ(type->FindCategoryById(7), gross) << "blank paper first";
    EXPECT_TRUE(type->IsDpCategory(type->GetDpCategories().GetHead()));

    // Paths below the type folder; no shape without a shape file; an empty picture holder.
    EXPECT_EQ(ComparablePath(gross->GetContourPath()), ComparablePath((folder / "kontur.emf").c_str()));
    // The category has no ShapeFilePath attribute, hence the null shape. The picture differs: its
    // holder exists even with nothing loaded, so callers test IsValid() and not the pointer.
    EXPECT_EQ(gross->GetShape(), nullptr);
    ASSERT_NE(gross->GetPicture(), nullptr);
    EXPECT_FALSE(gross->GetPicture()->IsValid());
    EXPECT_EQ(gross->GetPrintFile(), "\\druck\\a.prn");

    // Albums and their entries, the single template's parts.
    ASSERT_EQ(gross->GetAlbumList().GetCount(), 2);
    CTplAlbum* alben = gross->FindAlbum("alben");
    ASSERT_NE(alben, nullptr);
    ASSERT_EQ(alben->GetFamilyCount(), 2);
    // The path is split at its last backslash: "\x\einzeln" gives the folder "\x" and the name
    // "einzeln". The flag is read whatever its capitals, here "TRUE"; the second entry lacks it
    // and is a family, although no family file exists for it.
    CXmlTplFamily* single = alben->GetFamilyList().GetHead();
    EXPECT_TRUE(single->IsSingleTemplate());
    EXPECT_EQ(single->GetFolder(), "\\x");
    EXPECT_EQ(single->GetName(), "einzeln");
    EXPECT_EQ(single->GetMasterPath(), "\\x\\einzeln");
    EXPECT_EQ(single->GetTemplateCount(), 1);
    EXPECT_FALSE(alben->GetFamilyList().GetTail()->IsSingleTemplate());

    // Preview sizes in the 250 x 250 box; an empty side gives nothing to draw.
    EXPECT_EQ(gross->GetPreviewSize(), CSize(250, 125));
    EXPECT_EQ(zwei->GetPreviewSize(), CSize(125, 250));
    EXPECT_EQ(ohne->GetPreviewSize(), CSize(0, 0));

    // A copy is in neither list; its albums are its own and empty.
    std::unique_ptr<CCategory> copy(gross->Clone());
    EXPECT_FALSE(type->IsBlankoCategory(copy.get()) || type->IsDpCategory(copy.get()));
    EXPECT_EQ(copy->GetAlbumList().GetHead()->GetCategory(), copy.get());
    EXPECT_EQ(copy->GetAlbumList().GetHead()->GetFamilyCount(), 0);
    EXPECT_EQ(copy->GetId(), 7);

    ASSERT_TRUE(type->SaveBlankoCategories());
    EXPECT_EQ(Slurp(folder / "blanko.dat"), Golden("blanko_rewritten.dat"));

    // A list emptied and saved writes a bare root.
    type->GetDpCategories().RemoveAll();
    ASSERT_TRUE(type->SaveDpCategories());
    EXPECT_EQ(Slurp(folder / "dp.dat"), "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<categories/>\n");
}

// The order of categories, albums and entries as the file holds it: "A{x(f1 f2) y()} B{}".
std::string FileOrder(const fs::path& file)
{
    XmlDocumentRef doc(XmlLoadFile(file.c_str()));
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    std::string out;
    if (!root) return "unreadable";
    auto name = [](IXMLElement* e, const char* attr) {
        CString v;
        XmlGetStringAttribute(e, attr, v);
        return std::string(v.str());
    };
    XmlForEachChild(root, [&](IXMLElement* c) {
        out += (out.empty() ? "" : " ") + name(c, "name") + "{";
        // Declared inside the callback, so the separator starts afresh for each category;
        // firstFamily below does the same for each album.
        bool firstAlbum = true;
        XmlForEachChild(c, [&](IXMLElement* a) {
            out += (firstAlbum ? "" : " ") + name(a, "name") + "(";
            firstAlbum = false;
            bool firstFamily = true;
            XmlForEachChild(a, [&](IXMLElement* f) {
                out += (firstFamily ? "" : " ") + name(f, "path");
                firstFamily = false;
            });
            out += ")";
        });
        out += "}";
    });
    return out;
}

// Runs a table of operations one after another on the same lists and looks at the file after each.
// Every step starts from the order the previous one left, so inserting, removing or swapping steps
// changes the expected texts of those that follow. After the table the file is blocked to see how
// failed writes are reported.
TEST_F(CategoryTest, SortsMovesAndRenamesRewriteTheFileOrReportWhyNot)
{
    // Families named as their paths; written without indentation, so that any rewrite shows.
    auto family = [&](const char* name) {
        Write(folder / (std::string(name) + ".tfm"), "<tpl_family name=\"" + std::string(name) + "\"/>");
        return "<family path=\"\\" + std::string(name) + "\"/>";
    };
    std::string a = "<category name=\"Anna\" version=\"2.0\" size_x=\"300\" size_y=\"200\">"
                    "<album name=\"x\">" +
                    family("f2") + family("F1") + family("f3") +
                    "</album><album name=\"Y\"/><album name=\"w\"/></category>";
    std::string b = "<category name=\"bert\" version=\"2.0\" verso=\"true\" size_x=\"200\" size_y=\"300\"/>";
    std::string c = "<category name=\"Carl\" version=\"2.0\" size_x=\"200\" size_y=\"200\"/>";
    // One line without an XML declaration, unlike what a save produces. Thus even a rewrite that
    // keeps the order changes the bytes, as the sort by mode 0 in the table needs.
    const std::string input = "<categories>" + a + b + c + "</categories>";
    Write(folder / "blanko.dat", input);
    CPrjType* type = Start();
    ASSERT_NE(type, nullptr);
    CCategoryList& list = type->GetBlankoCategories();
    CCategory* anna = list.FindByName("anna");
    CCategory* bert = list.FindByName("bert");
    CCategory* carl = list.FindByName("carl");
    CTplAlbum* x = anna->FindAlbum("x");
    ASSERT_TRUE(anna && bert && carl && x);
    // Finds a family by its exact name, capitals included, in the list as it is at the time of the
    // call. The cast gives both returns the same type; a bare nullptr would stop the compiler from
    // deducing one.
    auto fam = [&](const char* n) {
        for (POSITION pos = x->GetFamilyList().GetHeadPosition(); pos;) {
            CXmlTplFamily* f = x->GetFamilyList().GetNext(pos);
            if (f->GetName() == n) return f;
        }
        return (CXmlTplFamily*)nullptr;
    };
    ASSERT_TRUE(fam("f2") && fam("F1") && fam("f3"));

    // The result and the write are checked apart, because an operation can succeed without
    // touching the file, as the removal without saving does.
    struct Step
    {
        const char* what;
        std::function<BOOL()> op;
        bool result;
        const char* order; // nullptr: the file is not written
    };
    // The lambdas look up albums and families when their step runs, so they see the effects of
    // earlier steps. Descending names give Carl, bert, Anna: capitals do not count, or "bert"
    // would come first. Album "Y" leaves memory without a save, and its absence reaches the file
    // with the next step, which adds an album; "X" is taken by "x", so the new one becomes "X
    // (2)".
    const Step steps[] = {
        {"first category to the top", [&] { return list.MoveCategoryToTop(anna); }, false, nullptr},
        {"last category to the bottom", [&] { return list.MoveCategoryToBottom(carl); }, false, nullptr},
        {"album sort by a mode without a key keeps the order", [&] { return anna->SortAlbums(0, TRUE); }, true,
         "Anna{x(\\f2 \\F1 \\f3) Y() w()} bert{} Carl{}"},
        {"first category down", [&] { return list.MoveCategoryDown(anna); }, true,
         "bert{} Anna{x(\\f2 \\F1 \\f3) Y() w()} Carl{}"},
        {"landscape first", [&] { return list.SortCategories(2, TRUE); }, true,
         "Anna{x(\\f2 \\F1 \\f3) Y() w()} bert{} Carl{}"},
        {"two-sided first", [&] { return list.SortCategories(3, TRUE); }, true,
         "bert{} Anna{x(\\f2 \\F1 \\f3) Y() w()} Carl{}"},
        {"names descending", [&] { return list.SortCategories(1, FALSE); }, true,
         "Carl{} bert{} Anna{x(\\f2 \\F1 \\f3) Y() w()}"},
        {"album renamed to its own name in other capitals", [&] { return anna->RenameAlbum(x, "X", TRUE); }, false,
         nullptr},
        {"album renamed to a name taken", [&] { return anna->RenameAlbum(x, "y", TRUE); }, false, nullptr},
        {"album renamed", [&] { return anna->RenameAlbum(anna->FindAlbum("w"), "Vorlagen", TRUE); }, true,
         "Carl{} bert{} Anna{x(\\f2 \\F1 \\f3) Y() Vorlagen()}"},
        {"albums by name", [&] { return anna->SortAlbums(1, TRUE); }, true,
         "Carl{} bert{} Anna{Vorlagen() x(\\f2 \\F1 \\f3) Y()}"},
        {"families by name", [&] { return x->SortFamilies(1, TRUE); }, true,
         "Carl{} bert{} Anna{Vorlagen() x(\\F1 \\f2 \\f3) Y()}"},
        {"last family to the top", [&] { return x->MoveFamilyToTop(fam("f3")); }, true,
         "Carl{} bert{} Anna{Vorlagen() x(\\f3 \\F1 \\f2) Y()}"},
        {"first family up", [&] { return x->MoveFamilyUp(fam("f3")); }, false, nullptr},
        {"album to the bottom", [&] { return anna->MoveAlbumToBottom(x); }, true,
         "Carl{} bert{} Anna{Vorlagen() Y() x(\\f3 \\F1 \\f2)}"},
        {"album of another category", [&] { return bert->RemoveAlbum(x, TRUE); }, false, nullptr},
        {"album removed without saving", [&] { return anna->RemoveAlbum(anna->FindAlbum("y"), FALSE); }, true, nullptr},
        {"album added", [&] { return anna->AddAlbum(anna->MakeUniqueAlbumName("X"), TRUE); }, true,
         "Carl{} bert{} Anna{Vorlagen() x(\\f3 \\F1 \\f2) X (2)()}"},
    };
    std::string last = input;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(bool(s.op()), s.result);
        std::string now = Slurp(folder / "blanko.dat");
        // A write is recognised by changed bytes: a step with an order must alter the file, one
        // without must leave it exactly as it was.
        if (s.order) {
            EXPECT_NE(now, last) << "rewritten";
            EXPECT_EQ(FileOrder(folder / "blanko.dat"), s.order);
        } else {
            EXPECT_EQ(now, last) << "not written";
        }
        // Taken over even when a check failed, so that one wrong step is not reported again by the
        // next comparison.
        last = now;
    }
    EXPECT_EQ(last, Golden("blanko_edited.dat"));
    // The order is now Carl, bert, Anna. The result is -1 when the first argument stands earlier,
    // 1 when it stands later, and 0 when one is null.
    EXPECT_EQ(list.CompareCategoryPositions(carl, anna), -1);
    EXPECT_EQ(list.CompareCategoryPositions(anna, carl), 1);
    EXPECT_EQ(list.CompareCategoryPositions(nullptr, carl), 0);
    EXPECT_EQ(anna->MakeUniqueAlbumName("x"), "x (3)") << "x and X (2) are taken";

    // A file that cannot be replaced: the change stays in memory and is reported.
    BlockReplacing(folder / "blanko.dat");
    messages.clear();
    // FALSE has two meanings here: in the table it was a refused move that changed nothing, now it
    // is a failed write after the list has changed. A caller cannot conclude from it that the
    // order is the old one.
    EXPECT_FALSE(list.MoveCategoryToTop(anna));
    EXPECT_EQ(list.GetHead(), anna);
    EXPECT_FALSE(list.SortCategories(1, TRUE));
    EXPECT_FALSE(anna->SortAlbums(1, FALSE));
    EXPECT_FALSE(x->SortFamilies(1, FALSE));
    EXPECT_FALSE(messages.empty()) << "the user is told";
    // Emptied so that the check below sees only what the removal reports. RemoveAlbum() differs
    // from the moves and sorts: it returns TRUE despite the failed write, and the message is the
    // only sign of it.
    messages.clear();
    EXPECT_TRUE(anna->RemoveAlbum(anna->FindAlbum("Vorlagen"), TRUE)) << "removed, though not written";
    EXPECT_EQ(anna->FindAlbum("Vorlagen"), nullptr);
    EXPECT_FALSE(messages.empty()) << "the failed write is shown";

    // An album or category in no list of a type moves without a file.
    std::unique_ptr<CCategory> loose(anna->Clone());
    CTplAlbum* first = loose->GetAlbumList().GetHead();
    EXPECT_TRUE(loose->MoveAlbumToBottom(first));
    EXPECT_TRUE(loose->RemoveAlbum(first, TRUE));
    CCategoryList empty;
    EXPECT_TRUE(empty.SortCategories(1, TRUE)) << "nothing to sort, nothing written";

    // The managers offer the sort modes by the kind of list.
    std::vector<CSortMode> modes;
    // The mode number is not the index: the third entry carries 3, the number that put the
    // two-sided category first in the table above. A family gets a shorter choice than a category
    // list.
    manager->GetSortModes(&list, modes);
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes[2].nMode, 3);
    EXPECT_EQ(modes[2].strCaption, "nach Anzahl Seiten");
    modes.clear();
    manager->GetSortModes(fam("f2"), modes);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1].strCaption, "Benutzerdefiniert...");
}

// Uses three entries of one album: "rosen" and "tulpen" with family files, and "nelke", a single
// template without one. It follows the templates from counting through loading, moving and sorting
// to saving.
TEST_F(CategoryTest, FamilyFilesKeepTheirMasterAndTheirOrder)
{
    Write(folder / "blanko.dat", "<categories><category name=\"K\" version=\"2.0\"><album name=\"A\">"
                                 "<family path=\"\\motive\\rosen\"/><family path=\"\\motive\\tulpen\"/>"
                                 "<family path=\"\\motive\\nelke\" tpl=\"true\"/></album></category></categories>");
    // The stored name "Röschen" differs from the file name, which shows where GetName() takes it
    // from. Two entries are marked as master, and the elements have arbitrary names.
    Write(folder / "motive" / "rosen.tfm",
          "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><egal folder=\"\\motive\\rosen\" name=\"R\xF6schen\">"
          "<t path=\"\\motive\\rosen\\tpl0\" master=\"true\"/><t path=\"\\motive\\rosen\\tpl1\"/>"
          "<t path=\"\\motive\\rosen\\tpl2\" master=\"true\"/></egal>");
    Write(folder / "motive" / "tulpen.tfm", "<tpl_family folder=\"\\..\\..\\..\" name=\"Tulpen\"><tpl path=\"\"/>"
                                            "<tpl path=\"\\b\"/><tpl path=\"\\a\"/></tpl_family>");
    // The entry for tpl2 stays without a template file, which the new template path below depends
    // on.
    for (const char* t : {"tpl0", "tpl1"}) Write(folder / "motive" / "rosen" / (std::string(t) + ".tpl"), "x");
    CPrjType* type = Start();
    ASSERT_NE(type, nullptr);
    CTplAlbum* album = type->GetBlankoCategories().GetHead()->GetAlbumList().GetHead();
    CXmlTplFamily* rosen = album->GetFamilyList().GetHead();
    CXmlTplFamily* tulpen = album->GetFamilyList().GetAt(album->GetFamilyList().FindIndex(1));
    CXmlTplFamily* nelke = album->GetFamilyList().GetTail();

    // The header comes with the album; the templates are still counted from the file.
    EXPECT_EQ(rosen->GetName(), "Röschen");
    // The album has read only the header, so the family's own count stays 0 until Load(), while
    // CountTemplates() looks into the file and finds 3.
    EXPECT_EQ(rosen->GetTemplateCount(), 0);
    EXPECT_EQ(rosen->CountTemplates(), 3);
    // Three in "rosen", three in "tulpen", where the entry with the empty path counts too, and one
    // for the single template.
    EXPECT_EQ(type->CountTemplates(TRUE), 3 + 3 + 1);
    EXPECT_EQ(manager->CountPrjTypeTemplates(type, TRUE), 7);

    const std::string original = Slurp(folder / "motive" / "rosen.tfm");
    ASSERT_TRUE(rosen->Load(FALSE));
    EXPECT_EQ(rosen->GetMasterPath(), "\\motive\\rosen\\tpl2") << "the last master wins";
    // The next free number goes by the files on disk, not by the entries: tpl0 and tpl1 exist, so
    // tpl2 is offered although the family already lists it.
    EXPECT_EQ(rosen->MakeNewTemplatePath(), "\\motive\\rosen\\tpl2");
    // Refused because tpl0 is at the top already; the next call is refused because the family has
    // no tpl9.
    EXPECT_FALSE(rosen->MoveTemplateToTop("\\motive\\rosen\\tpl0"));
    EXPECT_FALSE(rosen->MoveTemplateDown("\\motive\\rosen\\tpl9"));
    EXPECT_EQ(Slurp(folder / "motive" / "rosen.tfm"), original) << "a refused move writes nothing";
    // The order goes from 0, 1, 2 to 1, 0, 2, so tpl1 now stands before tpl0.
    EXPECT_TRUE(rosen->MoveTemplateDown("\\motive\\rosen\\tpl0"));
    EXPECT_EQ(rosen->CompareTemplatePositions("\\motive\\rosen\\tpl1", "\\motive\\rosen\\tpl0"), -1);
    EXPECT_TRUE(album->RenameFamily(rosen, "Rosen", TRUE));
    EXPECT_EQ(Slurp(folder / "motive" / "rosen.tfm"), Golden("rosen.tfm")) << "one master, the new order";
    // The name is taken by the family just renamed; different capitals do not make it free.
    EXPECT_FALSE(album->RenameFamily(tulpen, "ROSEN", TRUE));

    // An empty path at the head ends the sort, yet the file is written; a folder leading out of
    // the type folder gives no new template path.
    ASSERT_TRUE(tulpen->Load(FALSE));
    std::string before = Slurp(folder / "motive" / "tulpen.tfm");
    // An ascending sort would put "\a" before "\b". With the empty path at the head the order
    // stays "", "\b", "\a", and yet the call returns TRUE and rewrites the file.
    EXPECT_TRUE(tulpen->SortTemplates(1, TRUE));
    EXPECT_NE(Slurp(folder / "motive" / "tulpen.tfm"), before);
    std::string sorted = Slurp(folder / "motive" / "tulpen.tfm");
    EXPECT_LT(sorted.find("path=\"\""), sorted.find("path=\"\\b\"")) << sorted;
    EXPECT_LT(sorted.find("path=\"\\b\""), sorted.find("path=\"\\a\"")) << sorted;
    EXPECT_EQ(tulpen->MakeNewTemplatePath(), "");

    // A single template has no file to write.
    EXPECT_EQ(nelke->GetName(), "nelke");
    EXPECT_TRUE(nelke->SortTemplates(1, TRUE));
    EXPECT_FALSE(fs::exists(folder / "motive" / "nelke.tfm"));

    // A family file that cannot be replaced is reported.
    BlockReplacing(folder / "motive" / "rosen.tfm");
    EXPECT_FALSE(rosen->MoveTemplateToBottom("\\motive\\rosen\\tpl1"));
    // The new entry stays in memory although the write fails: three templates plus this one make
    // 4.
    EXPECT_FALSE(rosen->AddTemplate("\\motive\\rosen\\tpl3", TRUE));
    EXPECT_EQ(rosen->GetTemplateCount(), 4);

    // Removing: the caller's reference is cleared, the category file rewritten.
    EXPECT_TRUE(album->RemoveFamily(tulpen, TRUE));
    EXPECT_EQ(tulpen, nullptr);
    EXPECT_EQ(FileOrder(folder / "blanko.dat"), "K{A(\\motive\\rosen \\motive\\nelke)}");

    // Without album, category or type nothing is read or written.
    CXmlTplFamily orphan("\\motive\\rosen", nullptr, FALSE);
    EXPECT_FALSE(orphan.Load(FALSE));
    EXPECT_FALSE(orphan.Save());
    EXPECT_EQ(orphan.CountTemplates(), 0);
    EXPECT_EQ(orphan.MakeNewTemplatePath(), "");
    EXPECT_EQ(orphan.GetPreviewSize(), CSize(0, 0));
}

// Paths stored in category files and in the type's description are combined with folders. Each one
// that would end outside its folder must come back as an empty text, and a type without a folder
// must have empty lists.
TEST_F(CategoryTest, NamesFromDataFilesStayInsideTheDataFolders)
{
    // A secret beside the data folder that stored names try to reach.
    for (const char* name : {"geheim.dat", "blanko.dat"})
        Write(DataFolder().parent_path() / name, "<categories><category name=\"fremd\"/></categories>");
    Write(folder / "blanko.dat",
          "<categories><category name=\"K\" version=\"2.0\" ContourFilePath=\"\\..\\..\\geheim.dat\""
          " ShapeFilePath=\"C:\\shape.emf\"><album name=\"A\">"
          "<family path=\"\\..\\..\\geheim\"/><family path=\"\\\\server\\share\\x\" tpl=\"true\"/>"
          "</album></category></categories>");
    CPrjType* type = Start();
    ASSERT_NE(type, nullptr);
    CCategory* k = type->GetBlankoCategories().GetHead();
    EXPECT_EQ(k->GetContourPath(), "");
    EXPECT_EQ(k->GetShapePath(), "");
    EXPECT_EQ(manager->FindPrjTypeFileAlt(type, "\\..\\..\\geheim"), "");
    EXPECT_EQ(manager->FindPrjTypeFile(type, "\\\\server\\share\\x"), "");
    EXPECT_EQ(manager->FindPrjTypeFile(type, "C:\\x"), "");
    // Goes one folder down and two up, so it ends beside the type folder. That is still within the
    // data folder, yet it is refused: the limit is the type folder.
    EXPECT_EQ(manager->GetPrjTypeDataFile(type, "\\a\\..\\..\\b"), "");
    EXPECT_EQ(manager->FindPrjTypeFile(type, "x\\y"), "") << "would name a neighbour of the type folder";

    // A type whose data path leaves the data folder, or names a neighbour of it ("Daten" +
    // "%Karten"), has no folder and reads and writes no categories.
    Write(DataFolder().parent_path() / "Daten%Karten" / "blanko.dat",
          "<categories><category name=\"fremd\"/></categories>");
    for (const char* dataPath : {"\\..", "%Karten"}) {
        SCOPED_TRACE(dataPath);
        // Start() cannot serve here, because it would write the archive anew with the default data
        // path. The steps are therefore repeated by hand, with the archive in place before the new
        // manager loads the types.
        WriteTypeArchive(dataPath);
        manager.reset();
        RegCloseStore();
        manager = std::make_unique<CDataManager>();
        manager->LoadProjectTypes();
        CPrjType* outside = manager->FindPrjTypeById(3);
        // The type itself is still loaded and found; just its folder is missing.
        ASSERT_NE(outside, nullptr);
        EXPECT_EQ(manager->GetPrjTypeFolder(outside), "");
        EXPECT_EQ(manager->GetPrjTypeSubFolder(outside, TRUE), "");
        // Category files do exist at both places the data paths would lead to, so an empty list
        // shows that they were not read.
        EXPECT_TRUE(outside->GetBlankoCategories().IsEmpty());
        EXPECT_FALSE(outside->SaveBlankoCategories());
    }
}

} // namespace
