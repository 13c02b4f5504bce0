/*
 * Walks a text line by line and takes the last three parts of each line as a picture path, which
 * it compares with the wanted one. Only for a matching line are the product fields cut out, from
 * the left of what remains.
 */
#include "core/DesignPaperInfo.h"

#include "platform/base/Utf8.h"

#include <algorithm>

namespace DesignPaperInfo {

namespace {

std::string slashed(std::string_view s)
{
    std::string out(s);
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

} // namespace

Entry Find(std::string_view text, std::string_view picturePath)
{
    Entry entry;
    const std::string wanted = slashed(picturePath);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // From the right: extension, name, folder.
        const size_t s3 = line.rfind(';');
        // A separator at position 0 is refused as well: s3 - 1 would wrap to npos and make rfind
        // search the whole line again.
        if (s3 == std::string_view::npos || s3 == 0) continue;
        const size_t s2 = line.rfind(';', s3 - 1);
        if (s2 == std::string_view::npos || s2 == 0) continue;
        const size_t s1 = line.rfind(';', s2 - 1);
        if (s1 == std::string_view::npos) continue;
        const std::string_view folder = line.substr(s1 + 1, s2 - s1 - 1);
        const std::string_view name = line.substr(s2 + 1, s3 - s2 - 1);
        const std::string_view extension = line.substr(s3 + 1);
        std::string named = std::string(folder) + "\\" + std::string(name) + "." + std::string(extension);
        if (Utf8CompareNoCase(slashed(named), wanted) != 0) continue;
        entry.found = true;
        entry.folder = folder;
        entry.name = name;
        entry.extension = extension;
        // The product fields from the left of what comes before the folder.
        const std::string_view rest = line.substr(0, s1);
        size_t at = 0;
        int read = 0;
        while (read < kFieldCount) {
            const size_t sep = rest.find(';', at);
            // A field counts only with its closing ";": with "a;b" before the folder, "a" is
            // stored and "b" is not.
            if (sep == std::string_view::npos) break;
            entry.fields[size_t(read)] = std::string(rest.substr(at, sep - at));
            ++read;
            at = sep + 1;
        }
        // A later, shorter match overwrites just the first fields, so the highest count still
        // covers what an earlier line filled.
        entry.fieldsRead = std::max(entry.fieldsRead, read);
        if (read == kFieldCount) break;
    }
    return entry;
}

} // namespace DesignPaperInfo
