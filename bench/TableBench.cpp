// A 2,000 x 20 table: its delimited-text export and import beside writing the same text with
// QFile and splitting it back with QByteArray::split, and the undo command's scratch swap of the
// model beside one raw write and read of its bytes, in rounds that take turns. Prints the best times
// and their ratios; fails when the export and import take more than three times as long, or the
// swap more than twice.
#include "BenchProcess.h"
#include "core/ScratchFileManager.h"
#include "platform/base/MessageBox.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

const int kRows = 2000, kColumns = 20, kRounds = 11;

} // namespace

int main()
{
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
    CTableModel model(kRows, kColumns);
    model.Create();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            model.GetCell(r, c)->SetText(CString("Zeile " + std::to_string(r) + " Spalte " + std::to_string(c)));
    const std::string dir = "/tmp/bench_table_" + std::to_string(::getpid());
    const std::string path = dir + ".txt", plainPath = dir + ".plain";
    const char quote = '"';

    // The same text written and split with Qt.
    QByteArray text;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            text += '"';
            text += model.GetCell(r, c)->GetText().GetString();
            text += "\";";
        }
        text += "\r\n";
    }
    const auto [own, qt] = bench::BestOfTurns(
        [&] {
            CTableModel back;
            return model.ExportText(path.c_str(), ';', &quote) && back.ImportText(path.c_str(), ';', &quote) &&
                   back.GetRowCount() == kRows;
        },
        [&] {
            QFile out(QString::fromStdString(plainPath));
            if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) return false;
            out.close();
            QFile in(QString::fromStdString(plainPath));
            if (!in.open(QIODevice::ReadOnly)) return false;
            const QList<QByteArray> lines = in.readAll().split('\n');
            size_t fields = 0;
            for (const QByteArray& line : lines) fields += (size_t)line.split(';').size();
            return fields > (size_t)kRows;
        },
        kRounds);

    CScratchFileManager scratch;
    if (!scratch.Init()) return 2;
    g_pScratchFileManager = &scratch;
    const DWORD bytes = model.GetScratchSize();
    std::vector<BYTE> raw(bytes, 7);
    const auto [swap, plain] = bench::BestOfTurns(
        [&] {
            DWORD record = 0, offset = 0, read = 0;
            if (!model.SaveToScratch(record, offset) || !model.LoadFromScratch(record, read)) return false;
            scratch.Free(record);
            return model.GetRowCount() == kRows;
        },
        [&] {
            const int fd = ::open(plainPath.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
            if (fd < 0) return false;
            const bool ok = ::pwrite(fd, raw.data(), raw.size(), 0) == (ssize_t)raw.size();
            std::vector<BYTE> back(raw.size());
            const bool ok2 = ::pread(fd, back.data(), back.size(), 0) == (ssize_t)back.size();
            ::close(fd);
            return ok && ok2;
        },
        kRounds);
    g_pScratchFileManager = nullptr;
    ::unlink(path.c_str());
    ::unlink(plainPath.c_str());

    const double textRatio = own / qt, swapRatio = swap / plain;
    std::printf("export+import %d x %d: %.1f ms, QFile + split: %.1f ms, ratio %.2f (at most 3)\n", kRows, kColumns,
                own, qt, textRatio);
    std::printf("scratch swap of %u bytes: %.1f ms, raw write + read: %.1f ms, ratio %.2f (at most 2)\n", bytes, swap,
                plain, swapRatio);
    return own > 0 && swap > 0 && textRatio <= 3 && swapRatio <= 2 ? 0 : 1;
}
