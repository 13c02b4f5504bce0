// A private profile and data folder below a temporary root, and a text album made in it by the
// data manager: the form "albums.dat" and an album archive have when the program writes them.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/base/Registry.h"
#include "platform/mfc/WinApp.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/OVText.h"
#include "resources/ResType.h"

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace album_sample {

namespace fs = std::filesystem;

constexpr ResTypeId kTextType = ResTypeId::Text;

inline fs::path TextFolder(const fs::path& root)
{
    return root / "data" / "Ostravel" / "Papyrel CD-Label" / "Daten" / "Texte";
}

inline std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The font type lists the system's fonts, which needs a GUI application.
inline void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "orvik-fuzz";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// Points the profile and the data folders below root; texts live in "Daten\Texte".
inline void UseRoot(const fs::path& root)
{
    EnsureGuiApplication();
    fs::create_directories(root / "config");
    fs::create_directories(root / "data");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    AfxSetAppName("Papyrel CD-Label");
    ProfileSetRoot(nullptr, nullptr);
    RegCloseStore();
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return DefaultMessageBoxAnswer(r.type); });
    ProfileWriteString("Settings", "DataPath", "\\Daten");
    ProfileWriteInt("Settings", "TextInstallType", 0);
    ProfileWriteString("Settings", "TextDataPath", "\\Texte");
}

// "albums.dat" and "album0.zip" of an album with two texts.
inline void Make(const fs::path& root, std::string& albumsDat, std::string& archive)
{
    UseRoot(root);
    {
        CDataManager manager;
        manager.LoadSettings();
        CResType* texts = manager.FindResType(kTextType);
        manager.CreateAlbum(texts, "Grüße");
        COVAlbum* album = texts->FindAlbumByTitle("Grüße");
        auto* a = new COVText;
        a->SetTitle("Kurz");
        a->SetText("Hallo");
        album->AddObject(a);
        auto* b = new COVText;
        b->SetTitle("Zeilen");
        b->SetText("Zwei  Zeilen\r\nText");
        album->AddObject(b);
    }
    albumsDat = Slurp(TextFolder(root) / "albums.dat");
    archive = Slurp(TextFolder(root) / "album0.zip");
    RegCloseStore();
}

} // namespace album_sample
