// Builds the default data set from the staged sources (see stage.py): the album archives of
// every resource type through the program's own album classes, the project-type archives with
// their category files, template families and blank templates, and the list of installed files
// that the first start copies from. Usage: orvik_datapack STAGE_DIR TYPES_XML OUTPUT_DATA_DIR
#include "app/FirstStart.h"
#include "core/PicturePluginManager.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/Profile.h"
#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipMemFile.h"
#include "resources/AlbumZip.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/FileCrc32.h"
#include "resources/OVText.h"
#include "resources/ResourcePaths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int g_failures = 0;

void Fail(const std::string& what)
{
    std::fprintf(stderr, "orvik_datapack: %s\n", what.c_str());
    ++g_failures;
}

CString Attr(IXMLElement* e, const char* name, const char* def = "")
{
    CString v = def;
    XmlGetStringAttribute(e, name, v);
    return v;
}

std::vector<XmlElementRef> Children(IXMLElement* e)
{
    std::vector<XmlElementRef> out;
    XmlForEachChild(e, [&](IXMLElement* c) { out.push_back(XmlElementRef::Share(c)); });
    return out;
}

XmlElementRef AddElement(IXMLDocument* doc, IXMLElement* parent, const char* tag, int index = -1)
{
    XmlElementRef e(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, tag));
    if (e) XmlAddChild(parent, e, index);
    return e;
}

std::string SaveToString(IXMLDocument* doc)
{
    DWORD size = 0;
    HGLOBAL block = XmlSaveToMemory(doc, size);
    std::string out;
    if (block) {
        out.assign(static_cast<const char*>(GlobalLock(block)), size);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return out;
}

std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    fs::create_directories(path.parent_path());
    CZipArchive zip;
    try {
        if (!zip.Open(path.string().c_str(), CZipArchive::zipCreate)) return false;
        for (const auto& [name, bytes] : entries) WriteAlbumEntry(zip, name.c_str(), bytes.data(), bytes.size());
        zip.Close();
    } catch (CException* e) {
        e->Delete();
        zip.Close(CZipArchive::afAfterException);
        return false;
    }
    return true;
}

std::string ToPosix(CString s)
{
    s.Replace('\\', '/');
    return s.str();
}

// --- Albums --------------------------------------------------------------------------------

void PackAlbums(CDataManager& dm, const fs::path& manifest)
{
    XmlDocumentRef doc(XmlLoadFile(manifest.string().c_str()));
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    if (!root) {
        Fail("no album list " + manifest.string());
        return;
    }
    std::vector<XmlElementRef> albums = Children(root);
    for (IXMLElement* a : albums) {
        int typeId = -1;
        XmlGetIntAttribute(a, "type", typeId);
        CResType* type = dm.FindResType(ResTypeId(typeId));
        CString title = Attr(a, "title");
        if (!type || !dm.CreateAlbum(type, title)) {
            Fail(std::string("album not created: ") + title.str());
            continue;
        }
        COVAlbum* album = dm.GetAlbumList(type, FALSE)->GetTail();
        dm.LoadAlbum(album, nullptr, 0);
        album->SetProducer(Attr(a, "producer"));
        album->SetDescription(Attr(a, "description"));
        std::vector<XmlElementRef> objects = Children(a);
        for (IXMLElement* o : objects) {
            bool isText = XmlGetTagName(o) == "text";
            CString file = Attr(o, "file");
            COVObj* obj = dm.CreateObjectFromFile(type, TRUE, !isText, isText ? "" : file.GetString());
            if (!obj) {
                Fail(std::string("no object for ") + file.str());
                continue;
            }
            obj->SetTitle(Attr(o, "title"));
            if (isText) {
                static_cast<COVText*>(obj)->SetText(Attr(o, "text"));
                obj->SetEntryName(obj->GetTitle() + ".xml");
            } else {
                dm.ReadPictureFileInfo(obj, TRUE);
                if (!obj->GetThumbnail() || obj->GetCrc32() == 0)
                    Fail(std::string("no thumbnail or CRC: ") + file.str());
            }
            if (auto* dp = dynamic_cast<CDPBackground*>(obj)) dp->SetFormat(title);
            if (!album->AddObject(obj)) {
                Fail(std::string("object not stored: ") + file.str());
                delete obj;
            }
        }
        album->ExchangeProperties(FALSE);
        if (!album->SaveIndex()) Fail(std::string("index not saved: ") + title.str());
        album->Unload();
    }
}

// --- Shapes of round products ------------------------------------------------------------------

// A placeable Windows metafile of a disc with a centre hole, in tenths of a millimetre: filled
// black on white for the printable shape, or drawn as two black circles for the contour.
std::string RingMetafile(int size, int hole, bool filled)
{
    std::vector<WORD> records;
    auto record = [&](WORD function, std::initializer_list<WORD> params) {
        DWORD words = DWORD(3 + params.size());
        records.push_back(WORD(words & 0xFFFF));
        records.push_back(WORD(words >> 16));
        records.push_back(function);
        records.insert(records.end(), params);
    };
    auto colour = [](COLORREF c) { return std::pair<WORD, WORD>(WORD(c & 0xFFFF), WORD(c >> 16)); };
    const WORD kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kCreatePen = 0x02FA, kCreateBrush = 0x02FC,
               kSelectObject = 0x012D, kEllipse = 0x0418, kEof = 0x0000;
    record(kSetWindowOrg, {0, 0});
    record(kSetWindowExt, {WORD(size), WORD(size)});
    auto black = colour(RGB(0, 0, 0)), white = colour(RGB(255, 255, 255));
    // Objects 0 to 2: the pen, the outer brush, the hole's brush.
    if (filled) {
        record(kCreatePen, {5 /* PS_NULL */, 0, 0, black.first, black.second});
        record(kCreateBrush, {0 /* BS_SOLID */, black.first, black.second, 0});
        record(kCreateBrush, {0, white.first, white.second, 0});
    } else {
        record(kCreatePen, {0 /* PS_SOLID */, 0, 0, black.first, black.second});
        record(kCreateBrush, {1 /* BS_NULL */, 0, 0, 0});
        record(kCreateBrush, {1, 0, 0, 0});
    }
    int a = (size - hole) / 2, b = a + hole;
    record(kSelectObject, {0});
    record(kSelectObject, {1});
    record(kEllipse, {WORD(size), WORD(size), 0, 0}); // bottom, right, top, left
    if (hole > 0) {
        record(kSelectObject, {2});
        record(kEllipse, {WORD(b), WORD(b), WORD(a), WORD(a)});
    }
    record(kEof, {});

    WORD maxRecord = 0;
    for (size_t i = 0; i < records.size();) {
        WORD words = records[i];
        maxRecord = std::max(maxRecord, words);
        i += words;
    }
    DWORD total = DWORD(9 + records.size());
    std::vector<WORD> header = {1, 9, 0x0300, WORD(total & 0xFFFF), WORD(total >> 16), 3, maxRecord, 0, 0};
    // Placeable header: key, handle, bounding box, units per inch (254: tenths of a millimetre),
    // reserved, checksum of the words before it.
    std::vector<WORD> placeable = {0xCDD7, 0x9AC6, 0, 0, 0, WORD(size), WORD(size), 254, 0, 0};
    WORD sum = 0;
    for (WORD w : placeable) sum ^= w;
    placeable.push_back(sum);
    std::string out;
    for (const auto* part : {&placeable, &header, &records})
        for (WORD w : *part) {
            out.push_back(char(w & 0xFF));
            out.push_back(char(w >> 8));
        }
    return out;
}

void WriteBytes(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// --- Project types ---------------------------------------------------------------------------

struct Category
{
    CString id, name, w, h, verso;
};

// A blank template: one empty white page, two for two-sided products, and its preview.
std::string TemplateIndex(IXMLElement* type, const Category& c, const CString& name)
{
    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("XMLProject", &root));
    XmlElementRef rootRef(root);
    XmlSetAttribute(root, "version", "1.0");
    XmlSetAttribute(root, "author", "Ostravel");
    XmlSetAttribute(root, "preview_filename", "thumb.jpg");
    XmlSetAttribute(root, "description", "");
    XmlSetAttribute(root, "keywords", "");
    XmlSetAttribute(root, "name", name);
    XmlElementRef pages = AddElement(doc, root, "pages");
    int count = c.verso == "true" ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        XmlElementRef page = AddElement(doc, pages, "page");
        XmlElementRef objects = AddElement(doc, page, "objects");
        XmlElementRef background = AddElement(doc, page, "background");
        XmlSetAttribute(background, "color", "16777215");
    }
    XmlElementRef pt = AddElement(doc, root, "project_type");
    XmlSetAttribute(pt, "id", Attr(type, "id"));
    XmlSetAttribute(pt, "name", Attr(type, "name"));
    XmlElementRef cat = AddElement(doc, root, "category");
    XmlSetAttribute(cat, "id", c.id);
    XmlSetAttribute(cat, "name", c.name);
    return SaveToString(doc);
}

void PackType(IXMLElement* type, const fs::path& data, const fs::path& previews)
{
    CString key = Attr(type, "key");
    CString dataPath = "\\Templates\\" + key;
    fs::path folder = data / "Templates" / key.str();
    CString tplExt = Attr(type, "tpl"), familyExt = Attr(type, "family");

    std::vector<XmlElementRef> kinds = Children(type);
    for (IXMLElement* kind : kinds) {
        CString kindName = XmlGetTagName(kind);
        IXMLElement* root = nullptr;
        XmlDocumentRef doc(XmlCreateDocumentWithRoot("categories", &root));
        XmlElementRef rootRef(root);
        std::vector<XmlElementRef> cats = Children(kind);
        for (IXMLElement* ce : cats) {
            Category c{Attr(ce, "id"), Attr(ce, "name"), Attr(ce, "w"), Attr(ce, "h"), Attr(ce, "verso", "false")};
            XmlElementRef e = AddElement(doc, root, "category");
            XmlSetAttribute(e, "id", c.id);
            XmlSetAttribute(e, "name", c.name);
            XmlSetAttribute(e, "version", "2.0");
            CString sub;
            sub.Format("\\%s%s", kindName.GetString(), c.id.GetString());
            fs::path subFolder = folder / (ToPosix(sub).substr(1));
            CString contour, shape;
            if (Attr(ce, "round") == "true") {
                int size = std::atoi(c.w.GetString()), hole = std::atoi(Attr(ce, "hole", "0").GetString());
                contour = sub + "\\contour.wmf";
                shape = sub + "\\shape.wmf";
                WriteBytes(subFolder / "contour.wmf", RingMetafile(size, hole, false));
                WriteBytes(subFolder / "shape.wmf", RingMetafile(size, hole, true));
            }
            XmlSetAttribute(e, "ContourFilePath", contour);
            XmlSetAttribute(e, "ShapeFilePath", shape);
            XmlSetAttribute(e, "PrintFilePath", "");
            XmlSetAttribute(e, "size_x", c.w);
            XmlSetAttribute(e, "size_y", c.h);
            XmlSetAttribute(e, "tpl_preview_ext", "jpg");
            XmlSetAttribute(e, "verso", c.verso);
            // One album "Leer" with one family of one blank template, and the same template as
            // a single-template entry.
            XmlElementRef album = AddElement(doc, e, "album");
            XmlSetAttribute(album, "name", "Leer");
            XmlElementRef fam = AddElement(doc, album, "family");
            XmlSetAttribute(fam, "path", sub + "\\leer");
            XmlSetAttribute(fam, "tpl", "false");
            XmlElementRef single = AddElement(doc, album, "family");
            XmlSetAttribute(single, "path", sub + "\\tpl0");
            XmlSetAttribute(single, "tpl", "true");

            IXMLElement* froot = nullptr;
            XmlDocumentRef fdoc(XmlCreateDocumentWithRoot("tpl_family", &froot));
            XmlElementRef frootRef(froot);
            XmlSetAttribute(froot, "folder", sub);
            XmlSetAttribute(froot, "name", "Leer");
            XmlElementRef t = AddElement(fdoc, froot, "tpl");
            XmlSetAttribute(t, "path", sub + "\\tpl0");
            XmlSetAttribute(t, "master", "true");
            fs::path famFile = folder / (ToPosix(sub).substr(1) + "/leer." + familyExt.str());
            fs::create_directories(famFile.parent_path());
            if (!XmlSaveFile(fdoc, famFile.string().c_str())) Fail("family not written: " + famFile.string());

            fs::path preview = previews / key.str() / (std::string(kindName.str()) + "-" + c.id.str() + ".jpg");
            std::string thumb = ReadBytes(preview);
            if (thumb.empty()) Fail("no preview " + preview.string());
            fs::path tplFile = folder / (ToPosix(sub).substr(1) + "/tpl0." + tplExt.str());
            if (!WriteZip(tplFile, {{"index.xml", TemplateIndex(type, c, c.name)}, {"thumb.jpg", thumb}}))
                Fail("template not written: " + tplFile.string());
        }
        fs::path file = folder / (kindName == "blanko" ? "blanko.dat" : "dp.dat");
        fs::create_directories(folder);
        if (!XmlSaveFile(doc, file.string().c_str())) Fail("category file not written: " + file.string());
    }

    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("prj_type", &root));
    XmlElementRef rootRef(root);
    XmlSetAttribute(root, "version", "1.0");
    XmlSetAttribute(root, "id", Attr(type, "id"));
    XmlSetAttribute(root, "name", Attr(type, "name"));
    XmlSetAttribute(root, "tpl_ext", tplExt);
    XmlSetAttribute(root, "prj_ext", Attr(type, "prj"));
    XmlSetAttribute(root, "tpl_family_ext", familyExt);
    XmlSetAttribute(root, "preview_file", "preview.bmp");
    XmlSetAttribute(root, "data_path", dataPath);
    XmlSetAttribute(root, "blanko_dat_file", "\\blanko.dat");
    XmlSetAttribute(root, "dp_dat_file", "\\dp.dat");
    XmlSetAttribute(root, "reg_install_key", Attr(type, "install"));
    std::string preview = ReadBytes(previews / (key.str() + std::string(".bmp")));
    if (preview.empty()) Fail("no type preview for " + std::string(key.str()));
    fs::path archive = data / "Types" / (key.str() + std::string(".zip"));
    if (!WriteZip(archive, {{"index.xml", SaveToString(doc)}, {"preview.bmp", preview}}))
        Fail("type archive not written: " + archive.string());
}

void PackTypes(const fs::path& typesXml, const fs::path& data, const fs::path& previews)
{
    XmlDocumentRef doc(XmlLoadFile(typesXml.string().c_str()));
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    if (!root) {
        Fail("no type list " + typesXml.string());
        return;
    }
    std::vector<XmlElementRef> types = Children(root);
    for (IXMLElement* t : types) PackType(t, data, previews);
}

// --- The list of installed files -------------------------------------------------------------

void WriteFileList(const fs::path& data)
{
    std::vector<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = fs::relative(entry.path(), data).generic_string();
        if (rel == CFirstStart::kListName) continue;
        DWORD crc = 0;
        if (FileCrc32(entry.path().string().c_str(), crc) != 0) Fail("unreadable " + rel);
        char buf[64];
        std::snprintf(buf, sizeof buf, "\t%08x\t%llu", unsigned(crc), (unsigned long long)entry.file_size());
        lines.push_back(rel + buf);
    }
    std::sort(lines.begin(), lines.end());
    std::ofstream out(data / CFirstStart::kListName, std::ios::binary);
    for (const std::string& l : lines) out << l << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: orvik_datapack STAGE_DIR TYPES_XML OUTPUT_DATA_DIR\n");
        return 2;
    }
    fs::path stage = fs::absolute(argv[1]), out = fs::absolute(argv[3]);
    // The albums are made in the stage's own user folder and profile, never the builder's.
    setenv("XDG_DATA_HOME", stage.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (stage / "config").c_str(), 1);
    setenv("HOME", stage.c_str(), 1);

    // The packer makes no font or colour album; those come from the system at run time.
    ProfileWriteInt("Settings", "FontInstallType", -1);
    CFirstStart defaults("");
    defaults.WriteProfileDefaults();
    fs::path data = ToPosix(defaults.GetUserDataFolder());
    {
        // Thumbnails come from the picture plug-ins beside the packer, as in the program.
        CPicturePluginManager pictures;
        g_pPicturePluginManager = &pictures;
        pictures.LoadPlugins();
        CDataManager dm;
        dm.LoadSettings();
        PackAlbums(dm, stage / "albums.xml");
    }
    PackTypes(argv[2], data, stage / "previews");
    WriteFileList(data);
    if (g_failures) return 1;
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out.parent_path(), ec);
    fs::rename(data, out, ec);
    if (ec) {
        std::fprintf(stderr, "orvik_datapack: cannot move the data set to %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
