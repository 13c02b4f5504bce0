#include "app/FirstStart.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Profile.h"
#include "platform/zip/ZipArchive.h"
#include "resources/AlbumZip.h"
#include "resources/FileCrc32.h"
#include "resources/ResourcePaths.h"
#include "project/PrjType.h"
#include "resources/ResTypeTable.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

const char* const CFirstStart::kListName = "dataset.lst";

namespace {

const char* const kSettings = "Settings";
// Marks a value the profile does not hold.
const char* const kMissing = "\x01";

// The data set's folder of each resource type that keeps its data in one.
struct ResTypeFolder
{
    ResTypeId id;
    const char* dataPath;
};

const ResTypeFolder kResTypeFolders[] = {
    {ResTypeId::Photo, "\\Fotos"},
    {ResTypeId::Stencil, "\\Passepartouts"},
    {ResTypeId::Mat, "\\Fotorahmen"},
    {ResTypeId::Clipart, "\\Clipart"},
    {ResTypeId::Background, "\\Hintergruende"},
    {ResTypeId::BCFrame, "\\Umrandungen"},
    {ResTypeId::Outline, "\\Umrisse"},
    {ResTypeId::UserData, "\\Feldnamen"},
    {ResTypeId::DPBackground, "\\Designpapier"},
    {ResTypeId::Text, "\\Textbausteine"},
};

const char* DataFolderOf(ResTypeId id)
{
    for (const ResTypeFolder& f : kResTypeFolders)
        if (f.id == id) return f.dataPath;
    return nullptr;
}

bool HasValue(const char* entry) { return ProfileGetString(kSettings, entry, kMissing) != kMissing; }

void WriteStringIfMissing(const char* entry, const char* value)
{
    if (!HasValue(entry)) ProfileWriteString(kSettings, entry, value);
}

void WriteIntIfMissing(const char* entry, int value)
{
    // A number stored as text counts as present as well.
    bool present = int(ProfileGetInt(kSettings, entry, -2)) != -2 || int(ProfileGetInt(kSettings, entry, -3)) != -3;
    if (!present) ProfileWriteInt(kSettings, entry, value);
}

std::string ToPosix(CString s)
{
    s.Replace('\\', '/');
    return s.str();
}

// relative path -> CRC-32 of the installed file
using FileList = std::map<std::string, DWORD>;

bool ReadList(const fs::path& path, FileList& list)
{
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string rel, crc;
        if (!std::getline(fields, rel, '\t') || !std::getline(fields, crc, '\t')) continue;
        // Outside input: a line that would leave the data folder is ignored.
        fs::path p(rel);
        if (rel.empty() || p.is_absolute() || rel.find("..") != std::string::npos) continue;
        list[rel] = DWORD(std::strtoul(crc.c_str(), nullptr, 16));
    }
    return true;
}

bool Crc(const fs::path& path, DWORD& crc) { return FileCrc32(path.string().c_str(), crc) == 0; }

void MakeUserWritable(const fs::path& p)
{
    std::error_code ec;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

// Copies one file into place through a temporary file beside it, so that the target is either
// the old file or the whole new one.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& error)
{
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::path tmp = to;
    tmp += ".part";
    fs::remove(tmp, ec);
    if (!fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec)) {
        error = "Kopieren fehlgeschlagen: " + from.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    MakeUserWritable(tmp);
    fs::rename(tmp, to, ec);
    if (ec) {
        error = "Umbenennen fehlgeschlagen: " + to.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// Adds to the user's album list the installed albums it does not list yet, when their archives
// are in the user's folder; the user's own order and albums stay.
void MergeAlbumList(const fs::path& installed, const fs::path& user)
{
    XmlDocumentRef src(XmlLoadFile(installed.string().c_str()));
    XmlDocumentRef dst(XmlLoadFile(user.string().c_str()));
    XmlElementRef srcRoot(src ? XmlGetRoot(src) : nullptr);
    XmlElementRef dstRoot(dst ? XmlGetRoot(dst) : nullptr);
    if (srcRoot && dstRoot) {
        std::set<std::string> listed;
        XmlForEachChild(dstRoot, [&](IXMLElement* e) {
            CString path;
            XmlGetStringAttribute(e, "path", path);
            listed.insert(ToPosix(path));
        });
        bool changed = false;
        XmlForEachChild(srcRoot, [&](IXMLElement* e) {
            CString path;
            XmlGetStringAttribute(e, "path", path);
            std::string rel = ToPosix(path);
            if (rel.empty() || listed.count(rel) || !fs::exists(user.parent_path() / rel.substr(1))) return;
            if (XmlElementRef added{XmlCreateElement(dst, XMLELEMTYPE_ELEMENT, "ALBUM")}) {
                XmlSetAttribute(added, "path", path);
                XmlAddChild(dstRoot, added, -1);
                changed = true;
            }
        });
        if (changed) XmlSaveFile(dst, user.string().c_str());
    }
}

} // namespace

CFirstStart::CFirstStart(const CString& strProgramFolder) : m_strProgramFolder(strProgramFolder) {}

CString CFirstStart::GetInstalledDataFolder() const
{
    return m_strProgramFolder + ProfileGetString(kSettings, "DataPath", "");
}

CString CFirstStart::GetUserDataFolder() const
{
    return ::GetUserDataFolder() + ProfileGetString(kSettings, "DataPath", "");
}

bool CFirstStart::Run()
{
    WriteProfileDefaults();
    bool ok = SyncDataSet();
    WriteProjectTypeInstallKeys();
    return ok;
}

void CFirstStart::WriteProfileDefaults()
{
    WriteStringIfMissing("CurrentSkin", "Standard");
    // Below the program folder.
    WriteStringIfMissing("SkinDataPath", "\\skins");
    WriteStringIfMissing("DataPath", "\\Data");
    WriteStringIfMissing("TypesPath", "\\Types");
    WriteStringIfMissing("InstallPath", "");
    // The user's guide, for Help and for the mail settings.
    WriteStringIfMissing("HelpFile", "\\doc\\Handbuch.pdf");
    WriteStringIfMissing("EmailHelpFile", "\\doc\\Handbuch.pdf");
    // The insert-picture dialog's thumbnails.
    for (const char* entry : {"thumbcx", "thumbcy"})
        if (int(ProfileGetInt("Settings\\Thumbnails\\Browse", entry, -2)) == -2)
            ProfileWriteInt("Settings\\Thumbnails\\Browse", entry, 90);
    for (const ResTypeRow& t : ResTypeRows()) {
        // Install type 0: everything lies below the program folder, no medium is asked for.
        WriteIntIfMissing(t.installValue, 0);
        WriteStringIfMissing(t.nameValue, CString(MAKEINTRESOURCE(t.defaultName)));
        const char* folder = DataFolderOf(t.id);
        if (t.dataPathValue && folder) WriteStringIfMissing(t.dataPathValue, folder);
    }
}

void CFirstStart::WriteProjectTypeInstallKeys()
{
    CString typesPath = ProfileGetString(kSettings, "TypesPath", "");
    if (typesPath.IsEmpty()) typesPath = "\\Types";
    fs::path folder = ToPosix(GetInstalledDataFolder() + typesPath);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".zip" || !it->is_regular_file()) continue;
        // A damaged archive gives no key and is skipped; the other types still get their values.
        CPrjType type(it->path().string().c_str());
        CString key = type.GetInstallKey();
        if (!key.IsEmpty()) WriteIntIfMissing(key, 0);
    }
}

bool CFirstStart::SyncDataSet()
{
    m_error.clear();
    std::string from = ToPosix(GetInstalledDataFolder());
    std::string to = ToPosix(GetUserDataFolder());
    if (!fs::exists(fs::path(from) / kListName)) {
        m_error = "Kein installierter Datenbestand in " + from;
        return false;
    }
    if (!fs::exists(to)) return CopyFresh(from, to);
    return Update(from, to);
}

bool CFirstStart::CopyFresh(const std::string& from, const std::string& to)
{
    fs::path target(to);
    fs::path tmp = target;
    tmp += ".neu";
    std::error_code ec;
    fs::remove_all(tmp, ec); // left over from an interrupted first start
    fs::create_directories(tmp, ec);
    bool ok = !ec;
    if (!ok) m_error = "Ordner nicht anlegbar: " + tmp.string() + ": " + ec.message();
    for (fs::recursive_directory_iterator it(from, ec), end; ok && !ec && it != end; it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), from, ec);
        if (ec) break;
        fs::path dest = tmp / rel;
        if (it->is_directory()) {
            fs::create_directories(dest, ec);
            MakeUserWritable(dest);
        } else if (it->is_regular_file()) {
            fs::copy_file(it->path(), dest, fs::copy_options::overwrite_existing, ec);
            if (ec) m_error = "Kopieren fehlgeschlagen: " + it->path().string() + ": " + ec.message();
            MakeUserWritable(dest);
        }
        if (ec) ok = false;
    }
    if (ok && ec) {
        m_error = "Lesen fehlgeschlagen: " + from + ": " + ec.message();
        ok = false;
    }
    // Complete only when every listed file arrived.
    FileList listed;
    if (ok && !ReadList(tmp / CFirstStart::kListName, listed)) {
        m_error = "Liste des Datenbestands nicht lesbar";
        ok = false;
    }
    for (auto it = listed.begin(); ok && it != listed.end(); ++it)
        if (!fs::is_regular_file(tmp / it->first)) {
            m_error = "Datei des Datenbestands fehlt: " + (fs::path(from) / it->first).string();
            ok = false;
        }
    if (ok) {
        fs::rename(tmp, target, ec);
        if (ec) {
            m_error = "Umbenennen fehlgeschlagen: " + target.string() + ": " + ec.message();
            ok = false;
        }
    }
    if (!ok) fs::remove_all(tmp, ec);
    return ok;
}

bool CFirstStart::Update(const std::string& from, const std::string& to)
{
    fs::path src(from), dst(to);
    FileList installed, copied;
    if (!ReadList(src / kListName, installed)) {
        m_error = "Liste des Datenbestands nicht lesbar: " + (src / kListName).string();
        return false;
    }
    ReadList(dst / kListName, copied);
    if (installed == copied) return true;

    bool ok = true;
    std::vector<std::string> albumLists;
    for (const auto& [rel, crc] : installed) {
        fs::path user = dst / rel;
        auto before = copied.find(rel);
        bool known = before != copied.end();
        std::error_code ec;
        if (!fs::exists(user, ec)) {
            // Deleted by the user after an earlier copy: stays deleted.
            if (known) continue;
            ok = CopyWhole(src / rel, user, m_error) && ok;
            continue;
        }
        DWORD now = 0;
        bool unchanged = known && Crc(user, now) && now == before->second;
        if (unchanged && before->second != crc)
            ok = CopyWhole(src / rel, user, m_error) && ok;
        else if (!unchanged && user.filename() == "albums.dat")
            albumLists.push_back(rel);
    }
    // After the archives, so that only albums whose archive arrived are listed.
    for (const std::string& rel : albumLists) MergeAlbumList(src / rel, dst / rel);
    // The record is written last: a failed file is tried again at the next start.
    if (ok) ok = CopyWhole(src / kListName, dst / kListName, m_error);
    return ok;
}
