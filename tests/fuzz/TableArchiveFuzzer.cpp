// A table model as a pasted table brings it in an archive. What was read whole stores, reads
// again and stores to the same bytes; a refused archive leaves nothing allocated.
#include "FuzzSupport.h"

#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTableModel first;
    const bool whole = Loaded(data, size, [&](CArchive& ar) { first.Serialize(ar); });
    FUZZ_CHECK((int)first.GetRowList().size() == first.GetRowCount());
    if (!whole) return 0;
    const Bytes once = Stored([&](CArchive& ar) { first.Serialize(ar); });
    CTableModel second;
    FUZZ_CHECK(Loaded(once, [&](CArchive& ar) { second.Serialize(ar); }));
    FUZZ_CHECK(second.GetRowCount() == first.GetRowCount() && second.GetColumnCount() == first.GetColumnCount());
    FUZZ_CHECK(Stored([&](CArchive& ar) { second.Serialize(ar); }) == once);
    return 0;
}
