// A plain table's or a month calendar's "object" element from a project file: whatever the
// element holds reads into the object (first byte: 0 table, 1 month), which lays its cells out
// and writes itself again; the written element reads back to the same grid.
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "tables/DrawMonth.h"
#include "tables/DrawTable.h"
#include "tables/model/TableModel.h"

#include <cstring>
#include <memory>

namespace {

XmlDocumentRef Parse(const uint8_t* data, size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (size) std::memcpy(GlobalLock(h), data, size), GlobalUnlock(h);
    XmlDocumentRef doc(XmlLoadFromMemory(h, DWORD(size)));
    GlobalFree(h);
    return doc;
}

std::unique_ptr<CDrawTable> Make(bool month)
{
    if (month) return std::make_unique<CDrawMonth>();
    return std::make_unique<CDrawTable>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool month = data[0] & 1;
    XmlDocumentRef doc = Parse(data + 1, size - 1);
    if (!doc) return 0;
    XmlElementRef root(XmlGetRoot(doc));
    if (!root) return 0;
    auto first = Make(month);
    first->ReadXml(root);
    const CTableModel* m = first->GetTableModel();
    FUZZ_CHECK(m && int(m->GetRowList().size()) == m->GetRowCount());
    first->PrepareBackgrounds(true);
    XmlElementRef outRoot;
    XmlDocumentRef out(XmlCreateDocumentWithRoot("page", outRoot.put()));
    XmlElementRef e(first->WriteXml(out, nullptr));
    FUZZ_CHECK(e);
    auto second = Make(month);
    second->ReadXml(e);
    FUZZ_CHECK(second->GetTableModel()->GetRowCount() == m->GetRowCount());
    FUZZ_CHECK(second->GetTableModel()->GetColumnCount() == m->GetColumnCount());
    return 0;
}
