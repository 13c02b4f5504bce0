// A delimited text file imported into a table (first byte: separator and qualifier choice). What
// imports exports and imports again to the same texts.
#include "FuzzSupport.h"

#include "platform/base/MessageBox.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The process id keeps fuzzer processes running side by side off each other's files; within one
// process each input overwrites the last.
std::string TempPath(const char* name) { return "/tmp/fuzz_table_text_" + std::to_string(::getpid()) + name; }

std::vector<std::string> Texts(const CTableModel& m)
{
    std::vector<std::string> out;
    for (int r = 0; r < m.GetRowCount(); ++r)
        for (int c = 0; c < m.GetColumnCount(); ++c) out.push_back(m.GetCell(r, c)->GetText().str());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser runs on the first input only; from then on a message box request is
    // answered with IDYES instead of waiting for a user.
    static const bool quiet = [] {
        SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    static const char seps[4] = {';', ',', '\t', ' '};
    // Bits 0 and 1 pick the separator, bit 2 the qualifier character, bit 3 whether it is used:
    // 0x0D gives a comma and a single quote, 0x05 a comma and a null qualifier.
    const char sep = seps[data[0] & 3];
    const char qualChar = (data[0] & 4) ? '\'' : '"';
    const char* qual = (data[0] & 8) ? &qualChar : nullptr;
    const std::string in = TempPath("in"), out = TempPath("out");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ImportText opens it.
    std::ofstream(in, std::ios::binary).write((const char*)data + 1, (std::streamsize)(size - 1));
    CTableModel model;
    if (!model.ImportText(in.c_str(), sep, qual)) return 0;
    FUZZ_CHECK(model.GetColumnCount() > 0 && (int)model.GetRowList().size() == model.GetRowCount());
    // Texts without the qualifier read back as they were written.
    bool plain = true;
    for (const std::string& t : Texts(model))
        if (qual ? t.find(*qual) != std::string::npos
                 : (t.find(sep) != std::string::npos || t.find('\n') != std::string::npos ||
                    t.find('\r') != std::string::npos))
            plain = false;
    // With a qualifier, texts holding separators or line breaks still take the round trip; only a
    // text containing the qualifier itself ends it here.
    if (!qual || !plain) return 0;
    FUZZ_CHECK(model.ExportText(out.c_str(), sep, qual));
    CTableModel back;
    FUZZ_CHECK(back.ImportText(out.c_str(), sep, qual));
    if (model.GetColumnCount() > 0 && model.GetRowCount() > 0) FUZZ_CHECK(Texts(back) == Texts(model));
    return 0;
}
