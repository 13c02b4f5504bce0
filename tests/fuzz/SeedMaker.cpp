// Writes the seed corpora of the fuzz targets, each made by the system's own writers, into
// <folder>/<target>/: fuzz_seeds <folder>.
#include "core/ScratchFileManager.h"
#include "tables/DrawMonth.h"
#include "tables/DrawTable.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "AlbumSample.h"
#include "PrjTypeSample.h"
#include "ProjectSample.h"
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "editor/ClipboardArchive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/mfc/Collections.h"
#include "platform/sheet/WorkbookFile.h"
#include "platform/zip/ZipArchive.h"
#include "resources/OVColor.h"
#include "resources/OVObj.h"
#include "resources/OVText.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "resources/UserData.h"
#include "project/EventStore.h"
#include "project/UserSettingsDlg.h"

#include "specials/counter/DateCounter.h"
#include "specials/counter/DrawCounter.h"
#include "specials/counter/IntCounter.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"

#include "pictures/EffObj.h"
#include "pictures/OVEffect.h"
#include "resources/ArchiveVersion.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/FolderObject.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/CdTrack.h"
#include "specials/playlist/DrawPlayList.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Set once by main from the command line, before the first maker runs. Seeds go into subfolders of
// it, while temporary archives, workbooks and sample trees are built directly below it and removed
// again.
fs::path g_root;

// Writes prefix and then bytes as one file. The prefix carries the leading selector bytes that
// some targets expect before the payload, such as {1} for a whole project archive. Missing folders
// are created on the way, including g_root itself. An existing file is truncated, so two seeds
// with the same target and name leave just the later one.
void Seed(const std::string& target, const std::string& name, const Bytes& bytes, const Bytes& prefix = {})
{
    fs::create_directories(g_root / target);
    std::ofstream f(g_root / target / name, std::ios::binary | std::ios::trunc);
    f.write((const char*)prefix.data(), (std::streamsize)prefix.size());
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// Copies n bytes out of a global memory block and then frees it, so the handle is dead after the
// call and a caller must not free it again. Callers may pass GlobalSize(h) as n, because arguments
// are evaluated before the body runs. The length is a parameter since a block can be larger than
// the data that was asked for.
Bytes FromBlock(HGLOBAL h, size_t n)
{
    const auto* p = (const uint8_t*)GlobalLock(h);
    Bytes b(p, p + n);
    GlobalUnlock(h);
    GlobalFree(h);
    return b;
}

// A small picture with every colour channel changing, at a depth.
void Gradient(ToolkitBitmap& b, int bits)
{
    // The odd width makes rows end unevenly: 11 pixels are 33 bytes at 24 bits, five and a half
    // bytes at 4 bits, and one byte plus three bits at 1 bit.
    ImgCreate(&b, 11, 7, 24);
    for (LONG y = 0; y < b.height; ++y)
        for (LONG x = 0; x < b.width; ++x) {
            // The step of 3 bytes a pixel fits 24 bits, which is why the picture is painted at
            // that depth first and converted to the wanted one afterwards.
            BYTE* p = b.Row(y) + 3 * x;
            // The factors keep the largest values inside a byte: 10 * 23 = 230, 6 * 36 = 216 and
            // 16 * 14 = 224, so the casts do not wrap.
            p[0] = (BYTE)(x * 23), p[1] = (BYTE)(y * 36), p[2] = (BYTE)((x + y) * 14);
        }
    // Converts in place, the same bitmap being source and target.
    if (bits != 24) ImgChangeBitsPerPixel(&b, &b, bits, 0);
    if (bits == 32) {
        b.hasAlpha = true;
        // Alpha is written after the conversion, when a pixel has a fourth byte to hold it. It
        // climbs from 0 in the left column to 10 * 25 = 250 in the right one.
        for (LONG y = 0; y < b.height; ++y)
            for (LONG x = 0; x < b.width; ++x) b.Row(y)[4 * x + 3] = (BYTE)(x * 25);
    }
}

// Runs through a table of formats and depths, saving a fresh gradient in memory for each pair.
// File names join the format number and the depth, so icons and cursors can share the fuzz_ico
// folder without overwriting each other. The same bitmaps also supply the fuzz_dib seeds, where
// the first byte tells a BMP file (0) from a packed DIB (1).
void Pictures()
{
    struct
    {
        const char* target;
        int format;
        std::initializer_list<int> depths;
    } kinds[] = {
        {"fuzz_bmp", IMG_FILE_BMP, {1, 4, 8, 16, 24, 32}}, {"fuzz_pcx", IMG_FILE_PCX, {1, 4, 8, 24}},
        {"fuzz_ico", IMG_FILE_ICO, {1, 4, 8, 24, 32}},     {"fuzz_ico", IMG_FILE_CUR, {8, 32}},
        {"fuzz_png", IMG_FILE_PNG, {1, 4, 8, 24, 32}},     {"fuzz_jpeg", IMG_FILE_JPEG, {8, 24}},
    };
    // Patches of the split-scan target: none, one mid-scan, and a cut.
    Seed("fuzz_jpeg_scan", "as_made", {0});
    Seed("fuzz_jpeg_scan", "patched", {1, 2, 0, 0, 0x55});
    Seed("fuzz_jpeg_scan", "cut", {3, 0, 0, 0, 0, 0x90});
    Seed("fuzz_jpeg_scan", "full_size", {4, 3, 0, 0, 0x2A});
    Seed("fuzz_jpeg_scan", "restart_full_size", {13, 2, 0, 0, 0x17});
    Seed("fuzz_jpeg_scan", "restart_reduced", {8, 1, 0x80, 0, 0xFF});
    for (auto& k : kinds)
        for (int bits : k.depths) {
            ToolkitBitmap b;
            Gradient(b, bits);
            HGLOBAL h = nullptr;
            size_t n = 0;
            // A pair the writer refuses is passed over, and its packed DIB with it.
            if (ImgSaveMemory(&h, &b, k.format, bits, 20, 0, &n) != IMG_SUCCESS) continue;
            Bytes file = FromBlock(h, n);
            Seed(k.target, std::to_string(k.format) + "_" + std::to_string(bits), file);
            if (k.format == IMG_FILE_BMP) Seed("fuzz_dib", "file_" + std::to_string(bits), file, {0});
            HGLOBAL dib = ImgToPackedDib(&b);
            // The name holds the depth but not the format, so a depth that occurs again under a
            // later format rewrites the same file. The length has to come from GlobalSize, as
            // ImgToPackedDib reports none.
            if (dib) Seed("fuzz_dib", "packed_" + std::to_string(bits), FromBlock(dib, GlobalSize(dib)), {1});
        }
}

// Builds a small object graph with shared and null pointers, then strings, then bare counts. The
// byte in front (0, 1 or 2) says which of the three kinds follows.
void Archives()
{
    auto* strings = new CStringList;
    strings->AddTail("eins");
    // 300 characters do not fit a length of one byte; the 70000 of the strings seed do not fit one
    // of two bytes either. Together with the short strings they reach the different length forms
    // of an archive.
    strings->AddTail(CString(std::string(300, 'x')));
    auto* words = new CDWordArray;
    words->Add(7);
    words->Add(0xFFFFFFFF);
    CObList list;
    list.AddTail(strings);
    list.AddTail(words);
    // The same list object a second time. The array also leads to this list, which is then stored
    // once more on its own, so a reader has to resolve repeated references to one object as well
    // as the null entry.
    list.AddTail(strings);
    CObArray array;
    array.Add(&list);
    array.Add(nullptr);
    CStringArray names;
    names.Add("Größe");
    Seed("fuzz_archive", "objects",
         Stored([&](CArchive& ar) { ar << (CObject*)&array << (CObject*)&names << (CObject*)&list; }), {0});
    Seed("fuzz_archive", "strings",
         Stored([](CArchive& ar) { ar << CString("") << CString("Grüße") << CString(std::string(70000, 'a')); }), {1});
    // The count 2 fits 16 bits, while 0x10000 is one more than the largest 16-bit value and needs
    // the long form. As many bytes follow as each count announces, so the stream is consistent to
    // its end.
    Seed("fuzz_archive", "counts", Stored([](CArchive& ar) {
             ar.WriteCount(2);
             ar << (BYTE)1 << (BYTE)2;
             ar.WriteCount(0x10000);
             for (int i = 0; i < 0x10000; ++i) ar << (BYTE)i;
         }),
         {2});
    // The lists hold plain pointers, so the two heap objects are deleted here, once each, although
    // strings was added twice.
    delete strings;
    delete words;
}

// Creates an object of each listed class by name, fills it with sample values and stores it in
// five archive forms and, where it can make a document, as XML. Two bytes lead a seed: the class's
// position in the list and the form, 0 to 4 for archives and 5 for XML. The background "CMat" as
// form 2, for instance, begins with 11, 2.
void AlbumObjects()
{
    // The position in this list becomes the first byte of a seed, so moving an entry changes what
    // existing seeds select.
    const char* const classes[] = {"COVText",  "COVFont",       "COVColor",    "CUserData", "CCounterType",
                                   "CPicture", "CDPBackground", "CBackground", "CBCFrame",  "CClipart",
                                   "CStencil", "CMat",          "COutline"};
    // Static, so the numbers outlive the objects that are given their address.
    static const int parts[] = {1, 2};
    // The bound repeats the number of class names above and has to change with the list: too small
    // leaves out the last classes, too large reads past the array.
    for (int c = 0; c < 13; ++c) {
        std::unique_ptr<COVObj> obj(
            static_cast<COVObj*>(CRuntimeClass::CreateObject(classes[c], RUNTIME_CLASS(COVObj))));
        // The object made by name is swapped for one built with values. The reset destroys the
        // object u points to, so u serves as a type test and must not be used afterwards.
        if (auto* u = dynamic_cast<CUserData*>(obj.get())) obj.reset(new CUserData(3, "First name Surname", parts, 2));
        // The ampersand has to be escaped when the title goes into XML, so the XML seeds carry an
        // entity.
        obj->SetTitle("Hund & Katze");
        obj->SetUrl("\\Tiere\\Hund.bmp");
        obj->SetThumbnail(CreateFilledPicture(3, 2, 24, RGB(10, 200, 30)));
        if (auto* t = dynamic_cast<COVText*>(obj.get())) t->SetText("Zwei  Zeilen\r\nText");
        if (auto* k = dynamic_cast<COVColor*>(obj.get())) k->SetName("Rot");
        if (auto* p = dynamic_cast<CPicture*>(obj.get())) p->SetPictureInfo(CreateFilledPicture(4, 3, 8, RGB(1, 2, 3)));
        for (int form = 0; form < 5; ++form) {
            Bytes b = Stored([&](CArchive& ar) {
                switch (form) {
                case 0: obj->Serialize(ar); break;
                case 1: obj->SerializeContent(ar); break;
                case 2: obj->SerializeFull(ar, FALSE); break;
                case 3: obj->SerializeFull(ar, TRUE); break;
                // Form 4 uses the text or colour class's own routine with 0 as its second
                // argument. Classes that are neither fall back to Serialize, the same call as form
                // 0.
                default:
                    if (auto* t = dynamic_cast<COVText*>(obj.get()))
                        t->SerializeText(ar, 0);
                    else if (auto* k = dynamic_cast<COVColor*>(obj.get()))
                        k->SerializeColor(ar, 0);
                    else
                        obj->Serialize(ar);
                }
            });
            Seed("fuzz_album_object", std::string(classes[c]) + "_" + std::to_string(form), b,
                 {(uint8_t)c, (uint8_t)form});
        }
        // A class that makes no document gets no XML seed. The exchange has to come between
        // creating the document and saving it, or the object's values would be missing from the
        // saved text.
        if (obj->CreateXml()) {
            obj->ExchangeXml(FALSE);
            DWORD n = 0;
            HGLOBAL h = XmlSaveToMemory(obj->GetDocument(), n);
            Bytes xml = FromBlock(h, n);
            Seed("fuzz_album_object", std::string(classes[c]) + "_xml", xml, {(uint8_t)c, 5});
            // The XML of the first class also serves the plain XML target, there without the two
            // selector bytes.
            if (c == 0) Seed("fuzz_xml", "object", xml);
        }
    }
    // Written by hand to cover syntax in one short document: a declared encoding, a comment, a
    // named and a hexadecimal character reference, both kinds of quotes, an empty element and
    // CDATA. Attribute b reads as "&A", since &#x41; is the letter A.
    const char* doc = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- note -->\n<A b=\"&amp;&#x41;\">"
                      "<B/><C d='1'>Text <![CDATA[<x>]]></C></A>\n";
    Seed("fuzz_xml", "latin1", Bytes(doc, doc + std::strlen(doc)));
}

void Zips()
{
    // Lies directly in g_root, which exists because Pictures has already written seeds below it.
    // Skins uses the same name later, after this file has been removed.
    fs::path path = g_root / "seed.zip";
    {
        CZipArchive zip;
        zip.Open(path.c_str(), CZipArchive::zipCreate);
        const char* texts[] = {"albums.dat", "Ordner/Eintrag.xml", "leer"};
        // Levels 0, 9 and 6 give a stored entry, one at the highest compression and one at a
        // middle level. The middle one belongs to the empty entry.
        const int levels[] = {0, 9, 6};
        for (int i = 0; i < 3; ++i) {
            CZipMemFile mf;
            // The body is a long run of one letter followed by the entry name: 200 times 'a' and
            // "albums.dat", then 200 times 'b' and "Ordner/Eintrag.xml". The third entry has no
            // bytes at all.
            std::string body = i == 2 ? "" : std::string(200, 'a' + i) + texts[i];
            mf.Write(body.data(), body.size());
            // Writing leaves the position at the end, so it is rewound for the entry to be read
            // from its first byte.
            mf.SeekToBegin();
            zip.AddNewFile(mf, texts[i], levels[i]);
        }
        zip.Close();
    }
    std::ifstream f(path, std::ios::binary);
    Seed("fuzz_zip", "three", Bytes(std::istreambuf_iterator<char>(f), {}));
    fs::remove(path);
}

// A workbook of our own writer; the seeds folder adds those of openpyxl and xlwt.
void Workbooks()
{
    Workbook book;
    // The flag is true just where the text is a number, here 42 and on the second sheet 1.5.
    // Quotes, umlauts, backslashes and an empty cell make the writer escape and encode.
    book.sheets.push_back({"tabela1",
                           {{{"Template", false}, {"Text", false}},
                            {{"\\gruss\\tpl0", false}, {"Grüße \"Köln\"", false}},
                            {{"", false}, {"42", true}}}});
    book.sheets.push_back({"Andere", {{{"1.5", true}}}});
    fs::path path = g_root / "seed.xlsx";
    std::string error;
    // Without a file there is nothing to read back, so this seed is left out and the remaining
    // makers still run.
    if (!WriteXlsxFile(path.string(), book, error)) return;
    std::ifstream f(path, std::ios::binary);
    Seed("fuzz_workbook", "ours", Bytes(std::istreambuf_iterator<char>(f), {}));
    fs::remove(path);
}

// Packs a skin description and one picture into an archive, then reads the archive back as the
// seed.
void Skins()
{
    ToolkitBitmap b;
    Gradient(b, 24);
    HGLOBAL h = nullptr;
    size_t n = 0;
    ImgSaveMemory(&h, &b, IMG_FILE_BMP, 24, 0, 0, &n);
    Bytes bmp = FromBlock(h, n);
    // Bitmap "a" resolves to the entry a.bmp added below, while "b" names a base with no entry, so
    // the seed covers both a found and a missing picture. The main window's class has to match the
    // wndclass name.
    const std::string index = "<?xml version=\"1.0\"?>\n<skin><resources><bitmap id=\"a\" base=\"a\" ext=\"bmp\"/>"
                              "<bitmap id=\"b\" base=\"fehlt\" ext=\"bmp\"/></resources>"
                              "<wndclasses><wndclass name=\"mainwnd\"/></wndclasses>"
                              "<main class=\"mainwnd\" width=\"300\" height=\"200\"/></skin>\n";
    fs::path path = g_root / "seed.zip";
    {
        // The inner block ends the archive object's life before the file is opened for reading.
        CZipArchive zip;
        zip.Open(path.c_str(), CZipArchive::zipCreate);
        CZipMemFile xml, pic;
        xml.Write(index.data(), index.size());
        xml.SeekToBegin();
        zip.AddNewFile(xml, "index.xml", 6);
        pic.Write(bmp.data(), bmp.size());
        pic.SeekToBegin();
        zip.AddNewFile(pic, "a.bmp", 0);
        zip.Close();
    }
    std::ifstream f(path, std::ios::binary);
    Seed("fuzz_skin", "skin", Bytes(std::istreambuf_iterator<char>(f), {}));
    f.close();
    fs::remove(path);
}

// Makes a sample album tree and keeps two parts of it as seeds, told apart by the first byte: 0
// for the album list and 1 for an album archive. Both are held in strings, so the tree can go at
// the end.
void Albums()
{
    std::string albumsDat, archive;
    fs::path root = g_root / "album-sample";
    album_sample::Make(root, albumsDat, archive);
    Seed("fuzz_album_archive", "albums_dat", Bytes(albumsDat.begin(), albumsDat.end()), {0});
    Seed("fuzz_album_archive", "album_zip", Bytes(archive.begin(), archive.end()), {1});
    fs::remove_all(root);
}

// Copies the ready sample texts unchanged and without a selector byte.
void PrjTypes()
{
    using namespace prjtype_sample;
    Seed("fuzz_prjtype_index", "index", Bytes(kIndex.begin(), kIndex.end()));
    Seed("fuzz_category_file", "blanko_dat", Bytes(kCategories.begin(), kCategories.end()));
    Seed("fuzz_family_file", "family", Bytes(kFamily.begin(), kFamily.end()));
}

// Saves one sample project and uses it twice: as the whole archive and as the index.xml inside it.
// The order of the first steps is fixed: the root is chosen, the type archive is written below it,
// and MakeProjectFile then loads that type and looks up category 5 in it.
void Projects()
{
    fs::path root = g_root / "project-sample";
    album_sample::UseRoot(root);
    project_sample::WriteType(root);
    const std::string file = project_sample::MakeProjectFile(root / "sample.prj");
    // An odd first byte makes WriteFuzzedProject write the rest as the archive itself; an even one
    // makes it wrap the rest as index.xml. The template preview seed carries no such byte.
    Seed("fuzz_project_file", "project", Bytes(file.begin(), file.end()), {1});
    Seed("fuzz_project_render", "project", Bytes(file.begin(), file.end()), {1});
    Seed("fuzz_template_preview", "template", Bytes(file.begin(), file.end()));
    CZipArchive zip;
    zip.Open((root / "sample.prj").c_str(), CZipArchive::zipOpenReadOnly);
    CZipMemFile mf;
    // The index is taken out unpacked, so mutations of this seed reach the XML directly instead of
    // breaking the compressed data around it.
    zip.ExtractFile(zip.FindFile("index.xml"), mf);
    zip.Close(CZipArchive::afAfterException);
    Seed("fuzz_project_file", "index", Bytes(mf.GetData(), mf.GetData() + mf.GetLength()), {0});
    Seed("fuzz_project_render", "index", Bytes(mf.GetData(), mf.GetData() + mf.GetLength()), {0});
    RegCloseStore();
    fs::remove_all(root);
}

// The sender records as the user settings write them, and occasions with participants.
void UserFiles()
{
    CUserSettingsDlg users;
    users.GetRecords().AddTail(new CUser(TRUE));
    auto* own = new CUser;
    // Field 15 gets 300 characters, too long for a one-byte length, and the other fields are
    // empty.
    for (int n = 0; n < CUser::kFieldCount; ++n) own->SetFieldValue(n, n == 15 ? CString(std::string(300, 's')) : "");
    users.GetRecords().AddTail(own);
    Seed("fuzz_users", "two", Stored([&](CArchive& ar) { users.Serialize(ar); }));
    // No record is added here, which gives the counterpart with an empty list.
    CUserSettingsDlg none;
    Seed("fuzz_users", "none", Stored([&](CArchive& ar) { none.Serialize(ar); }));

    COVEventList events;
    auto* party = new COVEvent("Sommerfest");
    // Starts at 1 and so leaves field 0 as the constructor set it. Field 6 gets digits, the others
    // a letter.
    for (int n = 1; n < COVEvent::kFieldCount; ++n) party->SetField(n, n == 6 ? "12" : "x");
    for (int i = 0; i < 2; ++i) {
        auto* guest = new CParticipant;
        // Cleared first, as clearing after SetField would lose the name.
        guest->Clear();
        guest->SetField(1, i ? "Lea" : "Jonas");
        party->GetParticipantList().AddTail(guest);
    }
    events.AddTail(party);
    // An event without participants follows the one with two.
    events.AddTail(new COVEvent("Leer"));
    // Two integers, 0 and 1, stand before the event list, so a reader has to take them off first.
    Seed("fuzz_events", "two", Stored([&](CArchive& ar) {
             ar << 0 << 1;
             events.Serialize(ar);
         }));
}

void ProjectLists()
{
    // Holds a Unix path, a Windows path with two-byte UTF-8 letters, and an entry without the file
    // attribute.
    const std::string utf8 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<projects><Prj file=\"/home/anna/Karte.prj\"/>"
        "<Prj file=\"C:\\Projekte\\\xc3\xa9t\xc3\xa9.prj\"/><Prj/></projects>\n";
    // The single byte E9 is a letter in ISO-8859-2 but not valid UTF-8 at this place, so the
    // declared encoding has to be honoured. The root and element names also differ from the first
    // list.
    const std::string latin2 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<liste><x file=\"/p/\xe9.prj\"/></liste>\n";
    Seed("fuzz_prjmgr", "prjmgr_utf8", Bytes(utf8.begin(), utf8.end()));
    Seed("fuzz_prjmgr", "prjmgr_latin2", Bytes(latin2.begin(), latin2.end()));
}

// The editing view's clipboard blocks: shapes, a polygon, a text and a group of two.
void ClipboardBlocks()
{
    CDrawRect rect(CRect(10, 20, 300, 200));
    // Starts from an empty rectangle; the three points added next give the polygon its extent.
    CDrawPoly poly(CRect(0, 0, 0, 0));
    poly.AddPoint(CPoint(5, 5));
    poly.AddPoint(CPoint(50, 5));
    poly.AddPoint(CPoint(30, 40));
    CDrawText text(CRect(100, 100, 400, 160), "Hallo");
    CDrawObjList members;
    members.AddTail(new CDrawRect(CRect(0, 0, 40, 40)));
    members.AddTail(new CDrawRect(CRect(50, 0, 90, 40)));
    CDrawGroup group(members);
    CDrawObjList all;
    // The list refers to objects on the stack, which therefore have to outlive the call to Write.
    for (CDrawObj* o : std::initializer_list<CDrawObj*>{&rect, &poly, &text, &group}) all.AddTail(o);
    HGLOBAL block = ClipboardArchive::Write(all);
    if (!block) return;
    // FromBlock frees the block, so the variable is free to take the second one below.
    Seed("fuzz_clipboard", "four_objects", FromBlock(block, GlobalSize(block)));

    // Tables lay their cells out while they are read: a turned one with a cell background and a
    // month calendar.
    CDrawTable table(CRect(0, 0, 300, 200), 2, 3);
    table.SetAngle(300);
    table.GetTableModel()->GetCell(0, 0)->SetColumnSpan(2);
    // Cells are counted from zero, so (1, 2) is the last cell of a 2 by 3 table.
    table.GetTableModel()->GetCell(1, 2)->GetBackground()->SetColor(RGB(10, 20, 30));
    CDrawMonth month(CRect(0, 300, 700, 800), 1, 1);
    auto* info = new CMonthInfo;
    // February 2009 has 28 days and begins on a Sunday: four full weeks when weeks start on
    // Sunday, but five rows when they start on Monday.
    info->SetDate(COleDateTime(2009, 2, 1, 0, 0, 0));
    month.SetMonthInfo(info);
    CDrawObjList tables;
    tables.AddTail(&table);
    tables.AddTail(&month);
    block = ClipboardArchive::Write(tables);
    if (!block) return;
    Seed("fuzz_clipboard", "tables", FromBlock(block, GlobalSize(block)));
}

} // namespace

// A pasted table and the undo command's scratch record of the same model.
void Tables()
{
    CTableModel model(2, 3);
    // The cells are made before GetCell asks for them.
    model.Create();
    model.GetCell(0, 1)->SetText("Zelle");
    model.GetCell(1, 2)->SetColumnSpan(2);
    model.GetCell(1, 0)->GetBackground()->SetColor(RGB(10, 20, 30));
    Seed("fuzz_table_archive", "two_by_three", Stored([&](CArchive& ar) { model.Serialize(ar); }));
    CScratchFileManager scratch;
    if (!scratch.Init()) return;
    // SaveToScratch takes no manager argument, so the local one is put into the global pointer for
    // the length of the call.
    g_pScratchFileManager = &scratch;
    DWORD record = 0, offset = 0;
    // Both arguments are filled by the call. The offset began at 0 and afterwards equals the
    // number of bytes written, which makes it the size of the buffer to read back.
    if (model.SaveToScratch(record, offset)) {
        Bytes bytes(offset);
        scratch.Read(record, bytes.data(), offset, 0);
        Seed("fuzz_table_scratch", "two_by_three", bytes);
        scratch.Free(record);
    }
    // The manager is a local object, so the global pointer must not keep its address beyond this
    // function.
    g_pScratchFileManager = nullptr;

    // A plain table and a month calendar as project files hold them.
    auto xmlOf = [](CDrawObj& obj) {
        // The object writes its element into a document with a page root, and the saved text is
        // then cut from the first "<object" up to the last "</page>". From <page><object
        // a="1"/></page> remains <object a="1"/>, without the XML declaration. If either mark is
        // missing, the whole text is kept.
        XmlElementRef root;
        XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
        XmlElementRef e(obj.WriteXml(doc, nullptr));
        if (e) XmlAddChild(root, e, -1);
        DWORD size = 0;
        std::string text;
        HGLOBAL h = XmlSaveToMemory(doc, size);
        if (h) {
            text.assign(static_cast<const char*>(GlobalLock(h)), size);
            GlobalUnlock(h);
            GlobalFree(h);
        }
        // The object element alone becomes the document's root.
        const size_t at = text.find("<object");
        const size_t end = text.rfind("</page>");
        if (at != std::string::npos && end != std::string::npos) text = text.substr(at, end - at);
        return Bytes(text.begin(), text.end());
    };
    CDrawTable table(CRect(0, 0, 300, 200), 2, 3);
    table.GetTableModel()->GetCell(0, 0)->SetColumnSpan(2);
    // Two line breaks in a row put an empty line between the letters.
    table.GetTableModel()->GetCell(1, 1)->SetText("a\r\n\r\nb");
    Seed("fuzz_table_object_xml", "plain_table", xmlOf(table), {0});
    CDrawMonth month(CRect(0, 0, 700, 500), 1, 1);
    auto* info = new CMonthInfo;
    info->SetDate(COleDateTime(2009, 2, 1, 0, 0, 0));
    month.SetMonthInfo(info);
    month.SetHeaderMonth(2);
    month.SetHeaderWeekDays(1);
    Seed("fuzz_table_object_xml", "month", xmlOf(month), {1});
}

// A pasted counter with an integer item and one with a date item.
void Counters()
{
    CDrawCounter number(CRect(0, 0, 500, 200));
    number.SetText("Nr.  ");
    // The text has five characters, so position 4 lies between its two trailing spaces.
    number.SetCounterPos(4);
    number.SetCounterItem(new CIntCounter);
    Seed("fuzz_counter_archive", "number", Stored([&](CArchive& ar) { number.Serialize(ar); }));
    CDrawCounter dated(CRect(0, 0, 500, 200));
    dated.SetText("Datum: ");
    // Position 7 is the very end of the seven-character text, the upper edge case beside the inner
    // position above.
    dated.SetCounterPos(7);
    dated.SetCounterItem(new CDateCounter);
    Seed("fuzz_counter_archive", "date", Stored([&](CArchive& ar) { dated.Serialize(ar); }));
}

// A pasted crossword: a generated one and one without a model.
void Crosswords()
{
    CDrawCrosswords puzzle(CRect(0, 0, 400, 400));
    auto* model = new CCrosswordModel;
    model->SetRows(5);
    model->SetColumns(5);
    // The answers all contain letters outside ASCII and have at most three letters, so they fit
    // the 5 by 5 grid.
    model->AddItem("Öl", "Fett");
    model->AddItem("Maß", "Ein Liter Bier");
    model->AddItem("Süß", "Wie Zucker");
    int index = -1;
    // Generate hands back the grid's index through its argument. If it fails, the model is still
    // stored, but without a grid chosen here.
    if (model->Generate(index)) model->SetCurrentGridIndex(index);
    puzzle.SetModel(model, false);
    Seed("fuzz_crossword_archive", "generated", Stored([&](CArchive& ar) { puzzle.Serialize(ar); }));
    CDrawCrosswords empty(CRect(0, 0, 100, 100));
    Seed("fuzz_crossword_archive", "empty", Stored([&](CArchive& ar) { empty.Serialize(ar); }));
}

// A playlist of two tracks and a folder list of a small tree, pasted and in a page file; MP3
// frames behind an ID3v2 header and before an ID3v1 tag.
void Lists()
{
    CDrawPlayList playlist(CRect(0, 0, 800, 600), 1, 1);
    auto* rec = new CCdTitleObject;
    rec->SetTitle("Titel");
    for (const char* name : {"Eins", "Zwei"}) {
        auto* t = new CCdTrack;
        t->SetTitle(name);
        t->SetArtist("Band");
        t->SetLength("3:00");
        rec->AddTail(t);
    }
    playlist.SetCdTitle(rec);
    // The table is built after the title record is set, since its rows come from the tracks in
    // that record. The folder list below follows the same order.
    playlist.BuildTable();
    Seed("fuzz_list_archive", "playlist", Stored([&](CArchive& ar) { playlist.Serialize(ar); }), {0});
    CDrawFolderList folders(CRect(0, 0, 800, 600), 1, 1);
    auto* root = new CFolderObject;
    root->SetType(1);
    root->SetPath("Wurzel");
    auto* child = new CFolderObject;
    child->SetType(2);
    child->SetPath("datei.txt");
    root->AddChild(child);
    folders.SetRootFolder(root);
    folders.BuildTable();
    Seed("fuzz_list_archive", "folderlist", Stored([&](CArchive& ar) { folders.Serialize(ar); }), {1});
    auto xmlOf = [](CDrawObj& obj) {
        XmlElementRef page;
        XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", page.put()));
        XmlElementRef e(obj.WriteXml(doc, nullptr));
        XmlAddChild(page, e, -1);
        DWORD n = 0;
        HGLOBAL h = XmlSaveToMemory(doc, n);
        Bytes b = FromBlock(h, n);
        // The object element alone as the document's root.
        const std::string s(b.begin(), b.end());
        const size_t at = s.find("<object");
        const size_t end = s.rfind("</page>");
        // Falls back to the whole text when the marks are not found, so a seed is written either
        // way.
        const std::string inner = at == std::string::npos || end == std::string::npos ? s : s.substr(at, end - at);
        return Bytes(inner.begin(), inner.end());
    };
    Seed("fuzz_list_xml", "playlist", xmlOf(playlist));
    Seed("fuzz_list_xml", "folderlist", xmlOf(folders));
    // The explicit length 10 is needed because the header contains zero bytes, at which a plain
    // literal would end. Its last four bytes give the tag size, 10, matched by the ten zero bytes
    // that follow.
    std::string mp3 = std::string("ID3\x03\0\0\0\0\0\x0A", 10) + std::string(10, '\0');
    for (int i = 0; i < 4; ++i) {
        // These header bytes mean MPEG-1 Layer III at 128 kbit/s and 44.1 kHz without padding, so
        // a frame is 144 * 128000 / 44100 = 417 bytes, rounded down. With that length the next
        // header stands exactly where a parser looks for it.
        std::string frame(417, '\0');
        frame[0] = '\xFF';
        frame[1] = '\xFB';
        frame[2] = '\x90';
        mp3 += frame;
    }
    // An ID3v1 tag is exactly the last 128 bytes of a file, with "TAG" at 0 and the title from
    // offset 3, so it has to be appended last.
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, 5, "Titel");
    mp3 += tag;
    Seed("fuzz_mp3_info", "frames", Bytes(mp3.begin(), mp3.end()));
}

// JPEG files whose APP1 segment holds an EXIF block: a maker text, a rational and a short in
// both byte orders.
void CameraFields()
{
    auto exifJpeg = [](bool intel) {
        Bytes tiff;
        auto u16 = [&](unsigned v) {
            if (intel)
                tiff.insert(tiff.end(), {uint8_t(v), uint8_t(v >> 8)});
            else
                tiff.insert(tiff.end(), {uint8_t(v >> 8), uint8_t(v)});
        };
        auto u32 = [&](unsigned v) {
            if (intel)
                tiff.insert(tiff.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
            else
                tiff.insert(tiff.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
        };
        const Bytes order = intel ? Bytes{'I', 'I'} : Bytes{'M', 'M'};
        tiff.insert(tiff.end(), order.begin(), order.end());
        u16(42);
        // The first directory begins at offset 8, right behind the header of 2 + 2 + 4 bytes.
        u32(8);
        u16(3);                              // entries of IFD0
        u16(0x010F), u16(2), u32(4), u32(0); // Make, ASCII, 4 bytes inline
        // The value field was written as zero and is now overwritten byte by byte, because text
        // has the same order in both variants.
        tiff[tiff.size() - 4] = 'C', tiff[tiff.size() - 3] = 'a', tiff[tiff.size() - 2] = 'm',
                           tiff[tiff.size() - 1] = 0;
        // Offset 50 is the end of the directory: 8 for the header, 2 for the count, 3 * 12 for the
        // entries and 4 for the next-directory link. Adding an entry moves it by 12.
        u16(0x011A), u16(5), u32(1), u32(50); // XResolution, RATIONAL at offset 50
        u16(0x0112), u16(3), u32(1), u32(1);  // Orientation, SHORT inline
        u32(0);                               // no next IFD
        while (tiff.size() < 50) tiff.push_back(0);
        // The rational as numerator and denominator, 72 / 1.
        u32(72), u32(1);
        // This identifier stands before the TIFF header, and the offsets inside the block count
        // from behind it.
        Bytes app1 = {'E', 'x', 'i', 'f', 0, 0};
        app1.insert(app1.end(), tiff.begin(), tiff.end());
        // JPEG lengths are big-endian whatever the block's own order, and include their own two
        // bytes. Here 58 bytes of TIFF data and the 6 of the identifier make 64, so the stored
        // length is 66, or 00 42.
        Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE1, uint8_t((app1.size() + 2) >> 8), uint8_t(app1.size() + 2)};
        jpeg.insert(jpeg.end(), app1.begin(), app1.end());
        jpeg.insert(jpeg.end(), {0xFF, 0xD9});
        return jpeg;
    };
    Seed("fuzz_file_comment", "intel", exifJpeg(true));
    Seed("fuzz_file_comment", "motorola", exifJpeg(false));
}

// The picture editor's effect record and a turned layer object.
// Design-paper product lines: a full one, one cut after twelve fields, one of another picture.
void DesignPaperLines()
{
    // The lines hold 17, 16 and 4 fields, with empty ones in the first two. The first line ends in
    // CR LF and the others in LF, and the escaped bytes are typographic quotes in UTF-8.
    const std::string text = "Orvik;2026;DP-101;Karten;Rosen;grusskarten-101;Klappkarte;Klappkarte;148 x 210 mm;"
                             "Designpapier \xE2\x80\x9ERosen\xE2\x80\x9C;nein;ja;1;;;grusskarten_101;jpg\r\n"
                             "A;B;C;D;E;F;G;H;I;J;K;L;;karte;x;png\n"
                             "kurz;\\papier;rose;jpg\n";
    Seed("fuzz_design_paper_info", "lines", Bytes(text.begin(), text.end()));
}

// WIA band messages: a header for a memory BMP, two data bands and a status.
void WiaBands()
{
    Bytes b;
    // A message is a reason byte, a status byte, the offset as four bytes with the lowest first,
    // one length byte and the payload. The single length byte limits a payload to 255 bytes; the
    // largest here has 40.
    auto message = [&](uint8_t reason, uint8_t status, int32_t offset, const Bytes& payload) {
        b.push_back(reason);
        b.push_back(status);
        for (int k = 0; k < 4; ++k) b.push_back(uint8_t((uint32_t(offset) >> (8 * k)) & 0xFF));
        b.push_back(uint8_t(payload.size()));
        b.insert(b.end(), payload.begin(), payload.end());
    };
    message(1, 1, 54 + 12, {});
    // A bitmap info header with its own size 40, width 2, height 2, one plane and 24 bits. The
    // values are small enough that setting the low byte of each field suffices.
    Bytes header(40, 0);
    header[0] = 40;
    header[4] = 2;
    header[8] = 2;
    header[12] = 1;
    header[14] = 24;
    message(2, 0, 0, header);
    // The pixels follow the 40 header bytes. A row of two 24-bit pixels takes 6 bytes, padded to
    // 8, so two rows make the 16 bytes sent.
    message(2, 0, 40, Bytes(16, 0x80));
    message(3, 1, 0, {});
    Seed("fuzz_wia_bands", "memory_bmp", b);
}

// Stores an effect with its default values as XML and a layer object as an archive, marked by a
// first byte of 0 and 1.
void PictureEditorRecords()
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("root", root.put()));
    COVEffect effect;
    XmlElementRef e(effect.WriteXml(doc));
    XmlAddChild(root, e, -1);
    DWORD size = 0;
    if (HGLOBAL h = XmlSaveToMemory(doc, size)) {
        const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
        // The bytes are copied into the seed while the block is still locked; unlocking and
        // freeing follow.
        Seed("fuzz_effect_record", "defaults", Bytes(p, p + size), {0});
        GlobalUnlock(h);
        GlobalFree(h);
    }
    CEffObj layer(CRect(10, 20, 110, 70));
    layer.SetAngle(450);
    Seed("fuzz_effect_record", "layer", Stored([&](CArchive& ar) {
             // The scope object lives until the end of the lambda, so the format version applies
             // while the layer serializes.
             CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
             layer.Serialize(ar);
         }),
         {1});
}

// Takes the output folder as its one argument and returns 2 for any other number of arguments.
int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    g_root = argv[1];
    // Has to stay ahead of the makers that put temporary files straight into g_root, such as Zips
    // and Skins, because its first seed creates that folder.
    Pictures();
    Archives();
    AlbumObjects();
    Zips();
    Skins();
    Albums();
    PrjTypes();
    Projects();
    UserFiles();
    ProjectLists();
    Workbooks();
    Tables();
    Counters();
    Crosswords();
    Lists();
    ClipboardBlocks();
    CameraFields();
    PictureEditorRecords();
    DesignPaperLines();
    WiaBands();
    return 0;
}
