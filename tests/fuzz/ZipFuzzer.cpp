// Zip archives: every entry of an archive that opens reads back with the size and checksum its
// header gives, or is refused; extracting never writes outside the target folder; the entries
// read, written into a new archive, read back with the same names and bytes.
#include "FuzzSupport.h"

#include "platform/zip/ZipArchive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

void WriteFile(const fs::path& p, const uint8_t* data, size_t size)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc).write((const char*)data, (std::streamsize)size);
}

using Entries = std::vector<std::pair<std::string, Bytes>>;

// Entries that read back whole; false when the archive itself was refused.
bool ReadEntries(const fs::path& path, Entries& out, bool extractToFolder)
{
    CZipArchive zip;
    try {
        zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    for (ZIP_INDEX_TYPE i = 0; i < zip.GetCount(); ++i) {
        CZipFileHeader info;
        try {
            FUZZ_CHECK(zip.GetFileInfo(info, i));
            CZipMemFile mf;
            if (!zip.ExtractFile(i, mf)) continue;
            FUZZ_CHECK(mf.GetLength() == info.m_uUncomprSize);
            out.emplace_back(std::string(info.GetFileName()), Bytes(mf.GetData(), mf.GetData() + mf.GetLength()));
        } catch (CException* e) {
            e->Delete();
        }
        if (extractToFolder) {
            try {
                zip.ExtractFile(i, (g_dir / "out").c_str(), true);
            } catch (CException* e) {
                e->Delete();
            }
        }
    }
    zip.Close(CZipArchive::afAfterException);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-zip-XXXXXX";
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
    const fs::path in = g_dir / "in.zip", copy = g_dir / "copy.zip", out = g_dir / "out";
    WriteFile(in, data, size);
    fs::create_directories(out);
    Entries entries;
    bool opened = ReadEntries(in, entries, true);
    // Nothing but the two archives and the target folder beside it.
    for (const auto& e : fs::directory_iterator(g_dir))
        FUZZ_CHECK(e.path() == in || e.path() == out || e.path() == copy);
    fs::remove_all(out);
    if (!opened || entries.empty()) return 0;

    // Names the archive cannot take again (empty ones, repeated ones) are left out of the copy.
    Entries kept;
    {
        CZipArchive zip;
        zip.Open(copy.c_str(), CZipArchive::zipCreate);
        for (auto& [name, bytes] : entries) {
            CZipMemFile mf;
            mf.Write(bytes.data(), (UINT)bytes.size());
            mf.SeekToBegin();
            bool dup = false;
            for (auto& k : kept) dup = dup || k.first == name;
            if (!dup && zip.AddNewFile(mf, name.c_str(), 6)) kept.emplace_back(name, bytes);
        }
        zip.Close();
    }
    Entries back;
    FUZZ_CHECK(ReadEntries(copy, back, false));
    FUZZ_CHECK(back.size() == kept.size());
    for (size_t i = 0; i < kept.size(); ++i) FUZZ_CHECK(back[i] == kept[i]);
    fs::remove(copy);
    return 0;
}
