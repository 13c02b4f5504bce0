// A skin archive installed as the current skin and its description read, as at start-up. The
// description either loads or is refused; every skin picture it names is empty or a sound packed
// DIB; reading an entry twice gives the same bytes.
#include "FuzzSupport.h"

#include "platform/base/MessageBox.h"
#include "plugins/common/DibHeader.h"
#include "plugins/common/PictureInfo.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"

#include <QApplication>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

Bytes Entry(CSkin& skin, const char* name)
{
    DWORD n = 0;
    HGLOBAL h = skin.GetFile(name, n);
    if (!h) return {};
    const auto* p = (const uint8_t*)GlobalLock(h);
    Bytes b(p, p + n);
    GlobalUnlock(h);
    GlobalFree(h);
    return b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv);
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return DefaultMessageBoxAnswer(r.type); });
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-skin-XXXXXX";
    FUZZ_CHECK(mkdtemp(tmpl.data()));
    g_dir = tmpl;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream(g_dir / "fuzz.zip", std::ios::binary | std::ios::trunc)
        .write((const char*)data, (std::streamsize)size);
    CSkinManager skins;
    skins.SetProgramFolder(g_dir.c_str());
    FUZZ_CHECK(skins.LoadSkins() && skins.GetSkinCount() == 1);
    skins.SelectSkin(0);
    CSkin* skin = skins.GetCurrentSkin();
    FUZZ_CHECK(skin);
    if (!skin->Open()) return 0;
    FUZZ_CHECK(Entry(*skin, "index.xml") == Entry(*skin, "index.xml"));
    CXMLUIManager ui;
    ui.SetSplashTime(0);
    if (!ui.LoadSkinDescription()) return 0;
    for (const char* id : {"logo", "background", "splash", "bitmap", "a", "b"}) {
        CPictureInfo* p = ui.FindBitmap(id);
        if (p && p->GetData()) FUZZ_CHECK(DibCheckBlock(p->GetData(), p->GetSize()));
    }
    return 0;
}
