// Builds the default data set from the staged sources (see stage.py): the album archives of
// every resource type through the program's own album classes, the project-type archives with
// the template data that the template packer wrote for them, and the list of installed files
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

// Fills a user data folder inside the stage, then moves it to the output path as a finished data
// set. The album step drives the program's data manager, the type step copies template data and
// zips an index with a preview, and the list step checksums whatever those two left, so it has to
// run last. Content problems are printed and counted in g_failures while the work goes on, so one
// run can report several. main tests the count before it touches the output folder, so a set with
// counted failures is never moved.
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

std::string SaveToString(IXMLDocument* doc)
{
    DWORD size = 0;
    HGLOBAL block = XmlSaveToMemory(doc, size);
    std::string out;
    if (block) {
        // The length comes from size, not from the block, because a global memory block may be
        // larger than what was asked for.
        out.assign(static_cast<const char*>(GlobalLock(block)), size);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return out;
}

// A missing file and an empty one both come back as an empty string; PackType relies on that to
// notice a lacking preview.
std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the name and content pairs in the given order. False covers both a refused open and an
// MFC exception from the zip code, which has to be deleted by whoever catches it.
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
        // CreateAlbum only reports success, so the new album is fetched as the last in its type's
        // list; this holds as long as new albums are appended.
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
                // The entry name is built from the title, so the title must be set first:
                // "Greeting" becomes Greeting.xml.
                obj->SetEntryName(obj->GetTitle() + ".xml");
            } else {
                dm.ReadPictureFileInfo(obj, TRUE);
                // A CRC of 0 counts as not computed. The object is still added, but the counted
                // failure stops the data set from being moved.
                if (!obj->GetThumbnail() || obj->GetCrc32() == 0)
                    Fail(std::string("no thumbnail or CRC: ") + file.str());
            }
            // For these backgrounds the album title doubles as the format, so renaming such an
            // album in the list changes the format too.
            if (auto* dp = dynamic_cast<CDPBackground*>(obj)) dp->SetFormat(title);
            if (!album->AddObject(obj)) {
                Fail(std::string("object not stored: ") + file.str());
                // The album takes over an object only when the add succeeds; a refused one still
                // belongs to this loop.
                delete obj;
            }
        }
        album->ExchangeProperties(FALSE);
        if (!album->SaveIndex()) Fail(std::string("index not saved: ") + title.str());
        album->Unload();
    }
}

// --- Project types ---------------------------------------------------------------------------

// The type's archive; its data folder comes as the template packer wrote it.
void PackType(IXMLElement* type, const fs::path& data, const fs::path& stage)
{
    // The key names everything that belongs to the type. With the key card, template data goes
    // from typedata/Templates/card in the stage to Templates/card, the archive is Types/card.zip,
    // and the index stores \Templates\card with backslashes.
    CString key = Attr(type, "key");
    CString dataPath = "\\Templates\\" + key;
    CString tplExt = Attr(type, "tpl"), familyExt = Attr(type, "family");
    fs::path previews = stage / "previews";
    std::error_code ec;
    fs::create_directories(data / "Templates", ec);
    fs::copy(stage / "typedata" / "Templates" / key.str(), data / "Templates" / key.str(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) Fail("no template data for " + std::string(key.str()) + ": " + ec.message());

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

void PackTypes(const fs::path& typesXml, const fs::path& data, const fs::path& stage)
{
    XmlDocumentRef doc(XmlLoadFile(typesXml.string().c_str()));
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    if (!root) {
        Fail("no type list " + typesXml.string());
        return;
    }
    std::vector<XmlElementRef> types = Children(root);
    for (IXMLElement* t : types) PackType(t, data, stage);
}

// --- The list of installed files -------------------------------------------------------------

void WriteFileList(const fs::path& data)
{
    std::vector<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = fs::relative(entry.path(), data).generic_string();
        // The list can't hold its own checksum, and one left by an earlier run must not be listed
        // as data.
        if (rel == CFirstStart::kListName) continue;
        DWORD crc = 0;
        if (FileCrc32(entry.path().string().c_str(), crc) != 0) Fail("unreadable " + rel);
        char buf[64];
        // Each line is path, tab, eight hex digits, tab, decimal size: a CRC of 0xBEEF and 1200
        // bytes end it with 0000beef and 1200. This tail needs at most 1 + 8 + 1 + 20 characters
        // plus the terminator, 31 in all, so 64 is enough; the path is joined outside the buffer.
        std::snprintf(buf, sizeof buf, "\t%08x\t%llu", unsigned(crc), (unsigned long long)entry.file_size());
        lines.push_back(rel + buf);
    }
    // Directory iteration has no fixed order; sorting makes the same files give the same list.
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
        // Declared after pictures and so destroyed before it, which keeps the plug-in manager
        // alive for as long as the data manager exists.
        CDataManager dm;
        dm.LoadSettings();
        PackAlbums(dm, stage / "albums.xml");
    }
    PackTypes(argv[2], data, stage);
    WriteFileList(data);
    if (g_failures) return 1;
    std::error_code ec;
    // The old set goes first because a rename can't replace a folder that has files in it. The
    // rename below overwrites ec, so its result alone decides.
    fs::remove_all(out, ec);
    fs::create_directories(out.parent_path(), ec);
    // A rename works only within one file system, so the stage and the output have to share one.
    fs::rename(data, out, ec);
    if (ec) {
        std::fprintf(stderr, "orvik_datapack: cannot move the data set to %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
