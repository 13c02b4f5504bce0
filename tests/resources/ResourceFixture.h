// A temporary profile and data folder with a data manager built from it, and a record of the
// message boxes a user would see.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/base/Registry.h"
#include "platform/zip/ZipArchive.h"
#include "resources/AlbumZip.h"
#include "resources/DataManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Each test starts with empty folders and no data manager. Profile entries have to be written
// before Start(), because LoadSettings() runs there; until then manager is null and Texts() must
// not be called.
class ResourceFixture : public ::testing::Test
{
protected:
    fs::path root;
    std::vector<std::string> messages;
    std::unique_ptr<CDataManager> manager;
    // What SetMessageBoxHandler() gave back in SetUp(), kept so that TearDown() can put it in
    // place again.
    MessageBoxHandler oldHandler;

    void SetUp() override
    {
        // mkdtemp() writes the final name over the six X, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/orvik-res-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        fs::create_directories(root / "config");
        fs::create_directories(root / "data");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        AfxSetAppName("Papyrel CD-Label");
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
        // Recording the text and answering at once lets code under test pass a message box without
        // a user. The lambda holds this, so it must not stay installed after the fixture is gone.
        oldHandler = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            messages.push_back(r.text);
            return DefaultMessageBoxAnswer(r.type);
        });
    }

    void TearDown() override
    {
        // The manager goes first, while its folders still exist and its messages can still be
        // recorded.
        manager.reset();
        SetMessageBoxHandler(oldHandler);
        RegCloseStore();
        fs::remove_all(root);
    }

    void SetProfile(const char* entry, const char* value) { ProfileWriteString("Settings", entry, value); }
    void SetProfile(const char* entry, int value) { ProfileWriteInt("Settings", entry, value); }

    // Texts and cliparts below the user's data folder, as a first start leaves them.
    void UseTextAndClipartTypes()
    {
        SetProfile("DataPath", "\\Daten");
        SetProfile("TextInstallType", 0);
        SetProfile("TextDataPath", "\\Texte");
        SetProfile("ClipartInstallType", 0);
        SetProfile("ClipartDataPath", "\\Clipart");
    }

    // A new run of the program: a new data manager over the same profile and folders.
    void Start()
    {
        // Without this reset the new manager would be built while the old one still exists, since
        // make_unique runs before the assignment.
        manager.reset();
        RegCloseStore();
        manager = std::make_unique<CDataManager>();
        manager->LoadSettings();
    }

    // Ends in the application name from SetUp() and the "DataPath" entry from
    // UseTextAndClipartTypes(); a change to either must be made here too.
    fs::path DataFolder() const { return root / "data" / "Ostravel" / "Papyrel CD-Label" / "Daten"; }
    fs::path TextFolder() const { return DataFolder() / "Texte"; }

    CResType* Texts() const { return manager->FindResType(ResTypeId::Text); }

    static std::string Slurp(const fs::path& p)
    {
        // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty
        // string.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Returns the status of std::system(), 0 on success. The redirection is added at the end, so
    // in a command joined with semicolons it covers the last part alone.
    static int Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

    // The "path" attributes of "albums.dat", in order.
    std::vector<std::string> ListedAlbums(const fs::path& folder) const
    {
        std::vector<std::string> out;
        std::string text = Slurp(folder / "albums.dat");
        // A plain text search, not an XML parser: escaped characters stay escaped. The 6 is the
        // length of path=" so a match at 10 starts its value at 16.
        for (size_t at = text.find("path=\""); at != std::string::npos; at = text.find("path=\"", at + 1)) {
            size_t start = at + 6;
            out.push_back(text.substr(start, text.find('"', start) - start));
        }
        return out;
    }

    // Writes an archive with exactly these entries.
    static void WriteArchive(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        CZipArchive zip;
        zip.Open(path.c_str(), CZipArchive::zipCreate);
        for (const auto& [name, bytes] : entries) WriteAlbumEntry(zip, name.c_str(), bytes.data(), bytes.size());
        zip.Close();
    }

    static std::map<std::string, std::string> ReadArchive(const fs::path& path)
    {
        std::map<std::string, std::string> out;
        CZipArchive zip;
        zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly);
        for (int i = 0; i < zip.GetCount(); ++i) {
            CZipFileHeader h;
            zip.GetFileInfo(h, i);
            CZipMemFile mf;
            zip.ExtractFile(i, mf);
            // The length is passed along, so zero bytes in an entry survive. Of two entries with
            // one name the later wins.
            out[h.GetFileName().GetString()] = std::string((const char*)mf.GetData(), (size_t)mf.GetLength());
        }
        zip.Close(CZipArchive::afAfterException);
        return out;
    }

    bool AnyMessageContains(const std::string& part) const
    {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};
