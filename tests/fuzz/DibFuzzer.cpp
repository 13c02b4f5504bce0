// Packed DIBs and bitmap files read by CDib. A packed DIB the check accepts converts to a bitmap
// and back to a packed DIB with the same pixels; a bitmap file CDib reads writes back to bytes
// that read again and write the same; a refused file leaves CDib empty.
#include "FuzzSupport.h"

#include "core/Dib.h"
#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImagingInternal.h"
#include "plugins/common/DibHeader.h"

namespace {

Bytes Pixels(const ToolkitBitmap& b)
{
    Bytes out((size_t)b.width * b.height * 4);
    for (LONG y = 0; y < b.height; ++y)
        imaging::ExpandRow(b, b.bottomUp ? b.height - 1 - y : y, &out[(size_t)y * b.width * 4]);
    return out;
}

Bytes Written(CDib& dib)
{
    CMemFile file;
    dib.Write(file);
    return Bytes(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
}

DWORD Read(CDib& dib, const Bytes& b)
{
    CMemFile file(const_cast<BYTE*>(b.data()), (UINT)b.size());
    return dib.Read(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool packed = data[0] & 1;
    Bytes in(data + 1, data + size);
    if (packed) {
        ToolkitBitmap pic;
        int rc = ImgFromPackedDib(&pic, in.data(), in.size());
        if (!DibCheckBlock(in.data(), in.size()) || rc != IMG_SUCCESS) {
            if (rc != IMG_SUCCESS) FUZZ_CHECK(!pic.IsAllocated());
            return 0;
        }
        HGLOBAL h = ImgToPackedDib(&pic);
        FUZZ_CHECK(h);
        const void* p = GlobalLock(h);
        FUZZ_CHECK(DibCheckBlock(p, GlobalSize(h)));
        ToolkitBitmap back;
        FUZZ_CHECK(ImgFromPackedDib(&back, p, GlobalSize(h)) == IMG_SUCCESS);
        GlobalUnlock(h);
        GlobalFree(h);
        FUZZ_CHECK(back.width == pic.width && back.height == pic.height && back.bitsPerPixel == pic.bitsPerPixel);
        FUZZ_CHECK(Pixels(back) == Pixels(pic));
        return 0;
    }
    CDib dib;
    if (!Read(dib, in)) {
        FUZZ_CHECK(dib.IsEmpty());
        return 0;
    }
    Bytes first = Written(dib);
    CDib back;
    FUZZ_CHECK(Read(back, first) == first.size());
    FUZZ_CHECK(Written(back) == first);
    return 0;
}
