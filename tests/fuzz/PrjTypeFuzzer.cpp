// A project type read from its data: the archive's "index.xml", the category file or the family
// file is the input (FUZZ_INPUT 0, 1, 2), the others are as the program writes them. Every
// family is loaded, the lists are sorted, moved and saved; nothing is read or written outside
// the data folder, and a saved category file reads back to the same categories.
#include "FuzzSupport.h"
#include "PrjTypeSample.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/WinApp.h"
#include "platform/zip/ZipArchive.h"
#include "project/Category.h"
#include "project/CategoryList.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "resources/AlbumZip.h"
#include "resources/DataManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace prjtype_sample;

fs::path g_root;

// This path has to agree with what LLVMFuzzerInitialize sets up: XDG_DATA_HOME is "data" below the
// root, the application name is a folder in it, and the "DataPath" setting is "\Daten".
fs::path DataFolder() { return g_root / "data" / "Ostravel" / "Papyrel CD-Label" / "Daten"; }

void WriteFile(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and complete when the function returns.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Everything below the root but outside the data folder (the profile aside).
std::vector<fs::path> FilesOutside()
{
    std::vector<fs::path> out;
    for (auto& e : fs::recursive_directory_iterator(g_root)) {
        // The relative path is worked out from the names alone. A file "x" directly in the root
        // gives "../../../../x" and counts as outside, while "Types/karten.zip" in the data folder
        // does not start with ".." and is left out.
        auto rel = e.path().lexically_relative(DataFolder());
        if ((rel.empty() || *rel.begin() == "..") && e.path().string().find("/config/") == std::string::npos &&
            e.path() != g_root / "data" && e.path() != g_root / "config")
            out.push_back(e.path());
    }
    return out;
}

int Count(CPrjType* type)
{
    return int(type->GetBlankoCategories().GetCount() + type->GetDpCategories().GetCount());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every input rewrites the whole data tree, so the memory-backed folder is preferred where
    // there is one.
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-prjtype-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and the string then holds the real folder name.
    FUZZ_CHECK(mkdtemp(tmpl.data()));
    g_root = tmpl;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    fs::create_directories(g_root / "config");
    // Both variables are set before the profile is first written, so that settings and data belong
    // to the temporary root.
    setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_root / "data").c_str(), 1);
    AfxSetAppName("Papyrel CD-Label");
    ProfileSetRoot(nullptr, nullptr);
    RegCloseStore();
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return DefaultMessageBoxAnswer(r.type); });
    ProfileWriteString("Settings", "DataPath", "\\Daten");
    // The value has the name that kIndex gives as "reg_install_key".
    ProfileWriteInt("Settings", "KartenInstall", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input((const char*)data, size);
    std::error_code ec;
    // The tree of the previous input is removed, so files it saved cannot affect this one. The
    // "config" folder stays.
    fs::remove_all(g_root / "data", ec);
    const fs::path types = DataFolder() / "Types", folder = DataFolder() / "Karten";
    fs::create_directories(types);
    {
        CZipArchive zip;
        zip.Open((types / "karten.zip").c_str(), CZipArchive::zipCreate);
        const std::string& index = FUZZ_INPUT == 0 ? input : kIndex;
        WriteAlbumEntry(zip, "index.xml", index.data(), index.size());
        zip.Close();
    }
    // The names follow kIndex: "data_path" is "\Karten" and "blanko_dat_file" is "\blanko.dat".
    // The family "\k1\rosen" of kCategories with the extension "tfm" becomes "k1/rosen.tfm".
    WriteFile(folder / "blanko.dat", FUZZ_INPUT == 1 ? input : kCategories);
    WriteFile(folder / "k1" / "rosen.tfm", FUZZ_INPUT == 2 ? input : kFamily);
    const std::vector<fs::path> before = FilesOutside();

    // -1 stands for not saved, since a saved list may have 0 categories.
    int saved = -1;
    {
        // The block ends the manager's life before the folders are compared, so files left by its
        // destructor are noticed too, and before a second manager reads the saved file.
        CDataManager manager;
        manager.LoadProjectTypes();
        // One archive must give one type, even with a damaged index; GetHead on the next line
        // relies on it.
        FUZZ_CHECK(manager.GetPrjTypeCount() == 1);
        CPrjType* type = manager.GetPrjTypeList().GetHead();
        CCategoryList& list = type->GetBlankoCategories();
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            CCategory* c = list.GetNext(pos);
            c->GetPreviewSize();
            for (POSITION ap = c->GetAlbumList().GetHeadPosition(); ap;) {
                CTplAlbum* album = c->GetAlbumList().GetNext(ap);
                for (POSITION fp = album->GetFamilyList().GetHeadPosition(); fp;) {
                    CXmlTplFamily* f = album->GetFamilyList().GetNext(fp);
                    f->Load(FALSE);
                    f->CountTemplates();
                    f->MakeNewTemplatePath();
                    // The name is copied first because the call reorders the very list that
                    // GetHead refers into.
                    if (!f->GetTemplateList().IsEmpty())
                        f->MoveTemplateToBottom(CString(f->GetTemplateList().GetHead()));
                    f->SortTemplates(1, TRUE);
                }
                // Each list is sorted only after the loop over it has ended, so no POSITION is in
                // use while its order changes.
                album->SortFamilies(1, FALSE);
            }
            c->SortAlbums(1, TRUE);
        }
        type->CountTemplates(TRUE);
        if (!list.IsEmpty()) list.MoveCategoryToBottom(list.GetHead());
        list.SortCategories(2, TRUE);
        if (type->SaveBlankoCategories()) saved = int(list.GetCount());
    }
    FUZZ_CHECK(FilesOutside() == before);
    if (saved >= 0 && FUZZ_INPUT != 0) { // an index may name any file of the folder as its list
        CDataManager manager;
        manager.LoadProjectTypes();
        FUZZ_CHECK(int(manager.GetPrjTypeList().GetHead()->GetBlankoCategories().GetCount()) == saved);
    }
    RegCloseStore();
    return 0;
}
