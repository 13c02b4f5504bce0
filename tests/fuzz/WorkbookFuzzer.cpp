// Workbook files (".xlsx" and ".xls", told apart by their content): a file is read whole or
// refused, within the limits of rows, columns and cells; what was read is written as ".xlsx" and
// reads back with the same sheets and values.
#include "FuzzSupport.h"

#include "platform/sheet/WorkbookFile.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

bool HasControlCharacters(const Workbook& book)
{
    for (const auto& s : book.sheets)
        for (const auto& r : s.rows)
            for (const auto& c : r)
                for (unsigned char ch : c.text)
                    if (ch < 0x20 && ch != '\t' && ch != '\n') return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-workbook-XXXXXX";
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
    const fs::path in = g_dir / "in", out = g_dir / "out.xlsx";
    std::ofstream(in, std::ios::binary | std::ios::trunc).write((const char*)data, (std::streamsize)size);
    Workbook book;
    std::string error;
    if (!ReadWorkbookFile(in.string(), book, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    size_t cells = 0;
    for (const auto& s : book.sheets) {
        FUZZ_CHECK(s.rows.size() <= kWorkbookMaxRows);
        for (const auto& r : s.rows) {
            FUZZ_CHECK(r.size() <= kWorkbookMaxColumns);
            cells += r.size();
        }
    }
    FUZZ_CHECK(cells <= kWorkbookMaxCells + kWorkbookMaxRows);
    // Sheet names and texts that the writer refuses (too long, forbidden characters) end here.
    if (!WriteXlsxFile(out.string(), book, error)) return 0;
    Workbook back;
    FUZZ_CHECK(ReadWorkbookFile(out.string(), back, error));
    FUZZ_CHECK(back.sheets.size() == std::max<size_t>(book.sheets.size(), 1));
    if (HasControlCharacters(book)) return 0;
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        auto trimmed = book.sheets[i].rows;
        while (!trimmed.empty() && trimmed.back().empty()) trimmed.pop_back();
        auto got = back.sheets[i].rows;
        FUZZ_CHECK(got.size() == trimmed.size());
        for (size_t r = 0; r < got.size(); ++r) {
            auto row = trimmed[r];
            while (!row.empty() && row.back().text.empty()) row.pop_back();
            FUZZ_CHECK(got[r].size() == row.size());
            for (size_t c = 0; c < row.size(); ++c) FUZZ_CHECK(got[r][c].text == row[c].text);
        }
    }
    return 0;
}
