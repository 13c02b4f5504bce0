// The product data of design papers in "DPB_Info.txt": one line per paper, thirteen fields each
// ended by ";", any text, then ";" and the picture file's folder, name and extension separated by
// ";". The file is outside input: lines are taken apart by their separators only, nothing is
// trusted to be there.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace DesignPaperInfo {

constexpr int kFieldCount = 13;

struct Entry
{
    std::array<std::string, kFieldCount> fields; // as read, untrimmed; empty when not read
    int fieldsRead = 0;
    std::string folder, name, extension;
    bool found = false; // a line named the picture
};

// The entry for the picture path (folder, "\", name, ".", extension; "/" counts as "\", case
// ignored). Lines are read in order: a line naming the path fills what it holds; the first one
// with all thirteen fields ends the search. Embedded NULs and CR line ends are taken as they come.
Entry Find(std::string_view text, std::string_view picturePath);

} // namespace DesignPaperInfo
