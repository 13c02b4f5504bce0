// The editing view's private clipboard block: whatever bytes a paste finds under its format read
// into draw objects or into nothing; what was read writes itself into a block that reads back to
// the same number of objects with the same positions. A refused block leaves nothing allocated.
#include "FuzzSupport.h"

#include "drawing/DrawObj.h"
#include "editor/ClipboardArchive.h"
#include "platform/base/GlobalMemory.h"

#include <QGuiApplication>

#include <cstring>
#include <vector>

namespace {

void FreeAll(CDrawObjList& objects)
{
    while (!objects.IsEmpty()) delete objects.RemoveHead();
}

std::vector<CRect> Positions(const CDrawObjList& objects)
{
    std::vector<CRect> v;
    for (POSITION pos = objects.GetHeadPosition(); pos;) v.push_back(objects.GetNext(pos)->GetPosition());
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Text objects measure themselves with the platform's fonts.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDrawObjList objects;
    if (!ClipboardArchive::Read(data, size, objects)) {
        FUZZ_CHECK(objects.IsEmpty());
        return 0;
    }
    FUZZ_CHECK(!objects.IsEmpty());
    HGLOBAL block = ClipboardArchive::Write(objects);
    FUZZ_CHECK(block != nullptr);
    std::vector<uint8_t> bytes(GlobalSize(block));
    std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
    GlobalUnlock(block);
    GlobalFree(block);
    CDrawObjList again;
    FUZZ_CHECK(ClipboardArchive::Read(bytes.data(), bytes.size(), again));
    FUZZ_CHECK(again.GetCount() == objects.GetCount());
    FUZZ_CHECK(Positions(again) == Positions(objects));
    FreeAll(again);
    FreeAll(objects);
    return 0;
}
