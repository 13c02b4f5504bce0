// What the benches on the default data set share: the application started in a home of its own
// on a 1280 x 1024 screen, running the bench once it is up, and copies of one of the data set's
// greeting card templates to load.
#pragma once

#include "app/MainApp.h"
#include "core/ZipEntry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Profile.h"
#include "platform/user/AppMain.h"
#include "platform/user/WinUser.h"
#include "platform/zip/ZipArchive.h"
#include "project/PrjType.h"
#include "resources/DataManager.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The application on a 32-bit screen of 1280 x 1024; once started it runs the bench and quits.
struct DataSetApp : CMainApp
{
    void GetScreenMode(int& bits, int& width, int& height) override
    {
        bits = 32;
        width = 1280;
        height = 1024;
    }
    BOOL InitInstance() override
    {
        if (!CMainApp::InitInstance()) return FALSE;
        run();
        PostQuitMessage(0);
        return TRUE;
    }
    virtual void run() = 0;
};

// The application of type App started from the bench's folder with a home, data and configuration
// folders of its own below /tmp (named after the prefix), which go when it has run.
template <class App> int RunDataSetApp(const char* prefix, char** argv)
{
    std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(tmpl.data())) return 1;
    setenv("HOME", tmpl.c_str(), 1);
    setenv("XDG_DATA_HOME", (std::filesystem::path(tmpl) / "share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (std::filesystem::path(tmpl) / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ProfileSetRoot("Ostravel", "Papyrel CD-Label");
    ProfileWriteInt("Settings", "FontInstallType", -1);
    static App app;
    app.SetProgramFolder(std::filesystem::canonical("/proc/self/exe").parent_path().c_str());
    const int rc = AfxWinMain(1, argv);
    std::filesystem::remove_all(tmpl);
    return rc;
}

// The data set's greeting cards; null without them.
inline CPrjType* GreetingCards()
{
    CPrjType* type = nullptr;
    for (POSITION pos = g_pDataManager->GetPrjTypeList().GetHeadPosition(); pos;) {
        CPrjType* t = g_pDataManager->GetPrjTypeList().GetNext(pos);
        if (t->GetName() == "Grußkarten") type = t;
    }
    return type;
}

// The type's birthday template copied `count` times as tpl0.tgk, tpl1.tgk, ... into a folder
// "bench" beside its own folder, that is "\blanko1\bench"; false without the template.
inline bool CopyBirthdayTemplate(CPrjType* type, int count, std::filesystem::path& folder,
                                 std::vector<std::string>& files)
{
    const CString source = g_pDataManager->FindPrjTypeFile(type, "\\blanko1\\geburtstag\\tpl0");
    if (source.IsEmpty()) return false;
    std::string sourcePath = source.GetString();
    std::replace(sourcePath.begin(), sourcePath.end(), '\\', '/');
    folder = std::filesystem::path(sourcePath).parent_path().parent_path() / "bench";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path file = folder / ("tpl" + std::to_string(i) + ".tgk");
        std::filesystem::copy_file(sourcePath, file, std::filesystem::copy_options::overwrite_existing);
        files.push_back(file.string());
    }
    return true;
}

// A family file of the first `count` templates of the folder entry, the first the master.
inline std::string FamilyFile(const std::string& folderEntry, int count)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<tpl_family folder=\"" + folderEntry + "\" name=\"Bench\">\n";
    for (int i = 0; i < count; ++i)
        text += "<tpl path=\"" + folderEntry + "\\tpl" + std::to_string(i) + "\" master=\"" + (i ? "false" : "true") +
                "\"/>\n";
    return text + "</tpl_family>\n";
}

// The preview a template file stores (thumb.jpg); false when it has none.
inline bool StoredPreview(const std::string& file, QByteArray& bytes)
{
    CZipArchive zip;
    HGLOBAL block = nullptr;
    DWORD size = 0;
    if (!zip.Open(file.c_str(), CZipArchive::zipOpenReadOnly) || !ExtractZipEntry(zip, "thumb.jpg", block, size))
        return false;
    bytes = QByteArray(static_cast<const char*>(GlobalLock(block)), int(size));
    GlobalUnlock(block);
    GlobalFree(block);
    return true;
}

} // namespace bench
