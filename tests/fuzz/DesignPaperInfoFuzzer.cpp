// DPB_Info.txt as the design-paper details read it: the first line's last three fields name the
// picture looked for, so that the fuzzer reaches matching lines as well as skipped ones.
#include "core/DesignPaperInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    std::string path;
    // folder;name;ext of the first line as a path
    const size_t s3 = first.rfind(';');
    if (s3 != std::string_view::npos && s3 > 0) {
        const size_t s2 = first.rfind(';', s3 - 1);
        if (s2 != std::string_view::npos && s2 > 0) {
            const size_t s1 = first.rfind(';', s2 - 1);
            if (s1 != std::string_view::npos)
                path = std::string(first.substr(s1 + 1, s2 - s1 - 1)) + "\\" +
                       std::string(first.substr(s2 + 1, s3 - s2 - 1)) + "." + std::string(first.substr(s3 + 1));
        }
    }
    const DesignPaperInfo::Entry entry = DesignPaperInfo::Find(text, path);
    if (entry.fieldsRead < 0 || entry.fieldsRead > DesignPaperInfo::kFieldCount) __builtin_trap();
    if (!entry.found && entry.fieldsRead != 0) __builtin_trap();
    return 0;
}
