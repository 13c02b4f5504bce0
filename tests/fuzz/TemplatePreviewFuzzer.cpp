// A template file as the start wizard's workers and the template manager read it for a thumbnail:
// its "index.xml" searched for the preview's name and the sender's fields, then that entry taken
// out. The input is the whole archive. No picture plug-ins are loaded here; their decoders have
// targets of their own.
#include "FuzzSupport.h"

#include "plugins/common/PictureInfo.h"
#include "templates/ThumbnailLoader.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {
namespace fs = std::filesystem;
fs::path g_file;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-tplpreview-XXXXXX";
    FUZZ_CHECK(mkdtemp(tmpl.data()));
    g_file = fs::path(tmpl) / "template.tgk";
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_file.parent_path(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    bool fields = false;
    std::unique_ptr<CPictureInfo> picture(CThumbnailLoader::ReadScaled(g_file.c_str(), 0, SIZE{40, 30}, &fields));
    // Without a plug-in nothing can be decoded.
    FUZZ_CHECK(!picture);
    // The template manager's route: the preview decoded as a thumbnail.
    picture.reset(CThumbnailLoader::ReadStoredThumbnail(g_file.c_str(), SIZE{40, 30}, RGB(255, 0, 255)));
    FUZZ_CHECK(!picture);
    return 0;
}
