// A pasted playlist (first byte 0) or folder list (else) in an archive. What was read whole
// stores, reads again and stores to the same bytes.
#include "FuzzSupport.h"

#include "specials/folderlist/DrawFolderList.h"
#include "specials/playlist/DrawPlayList.h"

#include <QGuiApplication>

#include <cstdlib>

template <class T> void RoundTrip(const uint8_t* data, size_t size)
{
    T first;
    const bool whole = Loaded(data, size, [&](CArchive& ar) { first.Serialize(ar); });
    if (!whole) return;
    const Bytes once = Stored([&](CArchive& ar) { first.Serialize(ar); });
    T second;
    FUZZ_CHECK(Loaded(once, [&](CArchive& ar) { second.Serialize(ar); }));
    FUZZ_CHECK(Stored([&](CArchive& ar) { second.Serialize(ar); }) == once);
}

// The playlist measures its columns with the platform's fonts.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    if (data[0] == 0)
        RoundTrip<CDrawPlayList>(data + 1, size - 1);
    else
        RoundTrip<CDrawFolderList>(data + 1, size - 1);
    return 0;
}
