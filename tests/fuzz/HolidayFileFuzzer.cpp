// holiday.dat as the holiday manager reads it. What was read writes and reads again to the same
// regions and holidays.
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "tables/holidays/Holiday.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"

#include <cstring>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser runs on the first input only; the handler then answers message boxes
    // with IDOK for the rest of the process.
    static const bool quiet = [] {
        SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
        return true;
    }();
    (void)quiet;
    // Empty input still asks for one byte, while the parser below is given the true size of 0.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block) return 0;
    if (size) std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    XmlDocumentRef doc(XmlLoadFromMemory(block, (DWORD)size));
    GlobalFree(block);
    if (!doc) return 0;
    CHolidayManager first;
    if (!first.ReadDocument(doc)) return 0;
    // The process id keeps fuzzers running side by side out of each other's file. Within one
    // process each input reuses the name, and a failed check aborts before the unlink, leaving the
    // file behind.
    const std::string path = "/tmp/fuzz_holiday_" + std::to_string(::getpid()) + ".dat";
    first.SetFiles(path.c_str(), "");
    FUZZ_CHECK(first.Save());
    CHolidayManager second;
    second.SetFiles(path.c_str(), "");
    FUZZ_CHECK(second.Load());
    const CHolidayRegionList &a = first.GetLiveRegions(), &b = second.GetLiveRegions();
    // Equal counts are checked before the loop, and again per region, because the indexes run over
    // the first list and are used on both.
    FUZZ_CHECK(a.GetCount() == b.GetCount());
    for (int r = 0; r < a.GetCount(); ++r) {
        FUZZ_CHECK(a.GetAt(r)->GetId() == b.GetAt(r)->GetId() && a.GetAt(r)->GetCount() == b.GetAt(r)->GetCount());
        for (int h = 0; h < a.GetAt(r)->GetCount(); ++h)
            FUZZ_CHECK(a.GetAt(r)->GetAt(h)->GetDay() == b.GetAt(r)->GetAt(h)->GetDay() &&
                       a.GetAt(r)->GetAt(h)->GetMonth() == b.GetAt(r)->GetAt(h)->GetMonth());
    }
    ::unlink(path.c_str());
    return 0;
}
