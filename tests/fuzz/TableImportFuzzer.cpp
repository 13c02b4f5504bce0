// A text file imported into a table the user drew, as the table dialog's "Import" does. Byte 0
// chooses the separator and the qualifier, byte 1 the rows (low four bits) and columns (high four
// bits) of the drawn table, the rest is the file. The table is then drawn on screen and scaled,
// cloned, and written to its XML and read back: whatever the import made is within the size limit
// and reads back whole; a refused import leaves the drawn table as it was.
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiSurface.h"
#include "tables/DrawTable.h"
#include "tables/DrawTablePropertiesDlg.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableModel.h"

#include <QGuiApplication>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Texts(const CTableModel& m)
{
    std::vector<std::string> out;
    for (int r = 0; r < m.GetRowCount(); ++r)
        for (int c = 0; c < m.GetColumnCount(); ++c) out.push_back(m.GetCell(r, c)->GetText().str());
    return out;
}

void Draw(CDrawTable& table)
{
    std::vector<uint32_t> pixels(160 * 120, 0xFFFFFFFFu);
    GdiSurfaceDesc d;
    d.pixels = pixels.data();
    d.width = 160;
    d.height = 120;
    d.stride = 4 * 160;
    CDC dc;
    dc.Attach(CreateSurfaceDC(d));
    table.Draw(table.GetBoundingRect(), &dc);
    table.DrawScaled(&dc, 0.2f, 0.2f);
    ::DeleteDC(dc.Detach());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    static const char seps[4] = {';', ',', '\t', ' '};
    const char sep = seps[data[0] & 3];
    const char qualChar = (data[0] & 4) ? '\'' : '"';
    const char* qual = (data[0] & 8) ? &qualChar : nullptr;
    const int rows = 1 + (data[1] & 0x0F), columns = 1 + (data[1] >> 4);
    const std::string path = "/tmp/fuzz_table_import_" + std::to_string(::getpid());
    std::ofstream(path, std::ios::binary).write((const char*)data + 2, (std::streamsize)(size - 2));

    CDrawTable table(CRect(100, 100, 100 + 100 * columns, 100 + 50 * rows), rows, columns);
    const CRect drawn = table.GetPosition();
    const bool imported = CDrawTablePropertiesDlg::ImportText(&table, path.c_str(), sep, qual);
    ::unlink(path.c_str());
    const CTableModel* m = table.GetTableModel();
    FUZZ_CHECK(m && int(m->GetRowList().size()) == m->GetRowCount());
    if (!imported) {
        FUZZ_CHECK(m->GetRowCount() == rows && m->GetColumnCount() == columns && table.GetPosition() == drawn);
        return 0;
    }
    FUZZ_CHECK(TableLimits::Fits(m->GetRowCount(), m->GetColumnCount()));
    Draw(table);

    std::unique_ptr<CDrawObj> copy(table.Clone());
    auto* clone = dynamic_cast<CDrawTable*>(copy.get());
    FUZZ_CHECK(clone && Texts(*clone->GetTableModel()) == Texts(*m));

    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(table.WriteXml(doc, nullptr));
    FUZZ_CHECK(e);
    CDrawTable back;
    back.ReadXml(e);
    FUZZ_CHECK(back.GetTableModel()->GetRowCount() == m->GetRowCount());
    FUZZ_CHECK(back.GetTableModel()->GetColumnCount() == m->GetColumnCount());
    FUZZ_CHECK(Texts(*back.GetTableModel()) == Texts(*m));
    return 0;
}
