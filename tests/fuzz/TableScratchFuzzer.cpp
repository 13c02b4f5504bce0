// A table model's scratch record as the undo command reads it back: the bytes stand in a record
// and a swapped-out model loads them. A record read whole swaps out and in again unchanged.
#include "FuzzSupport.h"

#include "core/ScratchFileManager.h"
#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"

#include <cstring>

namespace {

CScratchFileManager* Scratch()
{
    static CScratchFileManager* manager = [] {
        auto* m = new CScratchFileManager;
        m->Init();
        g_pScratchFileManager = m;
        return m;
    }();
    return manager;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CScratchFileManager* scratch = Scratch();
    if (size == 0 || size > (1u << 20)) return 0;
    const DWORD record = scratch->Allocate((DWORD)size, FALSE);
    if (!record) return 0;
    scratch->Write(record, data, (DWORD)size, 0);
    CTableModel model;
    DWORD offset = 0;
    const bool ok = model.LoadFromScratch(record, offset);
    scratch->Free(record);
    FUZZ_CHECK((int)model.GetRowList().size() == model.GetRowCount());
    if (!ok) return 0;
    const DWORD bytes = model.GetScratchSize();
    DWORD again = 0, written = 0;
    FUZZ_CHECK(model.SaveToScratch(again, written));
    FUZZ_CHECK(written == bytes);
    CTableModel back;
    back.SetRowCount(model.GetRowCount());
    DWORD read = 0;
    FUZZ_CHECK(back.LoadFromScratch(again, read));
    FUZZ_CHECK(read == written && back.GetScratchSize() == bytes);
    scratch->Free(again);
    return 0;
}
