// "users_2.dat" as the user data store reads it: a dialog object without window. What was read
// whole, stored and read again, stores to the same bytes; a refused file leaves nothing
// allocated (the leak checker watches).
#include "FuzzSupport.h"

#include "project/UserSettingsDlg.h"

namespace {

Bytes Store(CUserSettingsDlg& dlg)
{
    return Stored([&](CArchive& ar) { dlg.Serialize(ar); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CUserSettingsDlg first;
    if (!Loaded(data, size, [&](CArchive& ar) { first.Serialize(ar); })) return 0;
    const Bytes once = Store(first);
    CUserSettingsDlg second;
    FUZZ_CHECK(Loaded(once, [&](CArchive& ar) { second.Serialize(ar); }));
    FUZZ_CHECK(second.GetRecords().GetCount() == first.GetRecords().GetCount());
    FUZZ_CHECK(Store(second) == once);
    return 0;
}
