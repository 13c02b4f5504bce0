// "events_2.dat" as the occasion store reads it. What was read whole, stored and read again,
// stores to the same bytes; a refused file leaves nothing allocated (the leak checker watches).
#include "FuzzSupport.h"

#include "project/EventStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CEventStore first;
    if (!Loaded(data, size, [&](CArchive& ar) { first.Serialize(ar); })) return 0;
    const Bytes once = Stored([&](CArchive& ar) { first.Serialize(ar); });
    CEventStore second;
    FUZZ_CHECK(Loaded(once, [&](CArchive& ar) { second.Serialize(ar); }));
    FUZZ_CHECK(second.GetEventList().GetCount() == first.GetEventList().GetCount());
    FUZZ_CHECK(Stored([&](CArchive& ar) { second.Serialize(ar); }) == once);
    return 0;
}
