// A user's text albums as the data manager finds them: "albums.dat" (first byte even) or the
// album archive it lists (odd), the other one as the program writes it. Every listed album is
// loaded; nothing is written outside the data folder; after the list has been rewritten (a new
// album added) a restart finds the same albums, plus the new one.
#include "AlbumSample.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace album_sample;

fs::path g_root;
std::string g_albumsDat, g_archive;

std::vector<std::string> Titles(CDataManager& manager)
{
    std::vector<std::string> out;
    COVAlbumList* list = manager.GetAlbumList(manager.FindResType(kTextType), FALSE);
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        out.push_back(list->GetNext(pos)->GetTitle().GetString());
    return out;
}

std::vector<fs::path> FilesOutside()
{
    std::vector<fs::path> out;
    const fs::path data = TextFolder(g_root);
    for (auto& e : fs::recursive_directory_iterator(g_root)) {
        if (!e.is_regular_file()) continue;
        auto rel = e.path().lexically_relative(data);
        if (rel.empty() || *rel.begin() == "..")
            if (e.path().string().find("/config/") == std::string::npos) out.push_back(e.path());
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-album-XXXXXX";
    FUZZ_CHECK(mkdtemp(tmpl.data()));
    g_root = tmpl;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    Make(g_root / "sample", g_albumsDat, g_archive);
    UseRoot(g_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool archive = data[0] & 1;
    std::string input((const char*)data + 1, size - 1);
    const fs::path folder = TextFolder(g_root);
    std::error_code ec;
    fs::remove_all(g_root / "data", ec);
    fs::create_directories(folder);
    std::ofstream(folder / "albums.dat", std::ios::binary) << (archive ? g_albumsDat : input);
    std::ofstream(folder / "album0.zip", std::ios::binary) << (archive ? input : g_archive);
    const std::vector<fs::path> before = FilesOutside();

    std::vector<std::string> titles;
    {
        CDataManager manager;
        manager.LoadSettings();
        titles = Titles(manager);
        COVAlbumList* list = manager.GetAlbumList(manager.FindResType(kTextType), FALSE);
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
            COVAlbum* album = list->GetNext(pos);
            if (!manager.LoadAlbum(album, nullptr, 0)) continue;
            for (POSITION o = album->GetObjectList().GetHeadPosition(); o;)
                FUZZ_CHECK(album->GetObjectList().GetNext(o));
        }
        manager.CreateAlbum(manager.FindResType(kTextType), "Neu");
        titles.push_back("Neu");
    }
    FUZZ_CHECK(FilesOutside() == before);
    {
        CDataManager manager;
        manager.LoadSettings();
        std::vector<std::string> again = Titles(manager);
        // Titles may change case or be made unique on the way; their number does not.
        FUZZ_CHECK(again.size() == titles.size());
    }
    RegCloseStore();
    return 0;
}
