// A counter object as a pasted counter brings it in an archive, with its item as a named class.
// What was read whole stores, reads again and stores to the same bytes.
#include "FuzzSupport.h"

#include "specials/counter/DrawCounter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDrawCounter first;
    const bool whole = Loaded(data, size, [&](CArchive& ar) { first.Serialize(ar); });
    FUZZ_CHECK(first.GetCounterPos() >= 0);
    (void)first.GetDisplayText();
    if (!whole) return 0;
    const Bytes once = Stored([&](CArchive& ar) { first.Serialize(ar); });
    CDrawCounter second;
    FUZZ_CHECK(Loaded(once, [&](CArchive& ar) { second.Serialize(ar); }));
    FUZZ_CHECK(second.GetDisplayText() == first.GetDisplayText());
    FUZZ_CHECK(Stored([&](CArchive& ar) { second.Serialize(ar); }) == once);
    return 0;
}
