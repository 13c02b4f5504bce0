// The camera fields of a picture file, read from its bytes: every field type into a buffer of
// the detail-info dialog's size and into a small one; no read goes past either.
#include "FuzzSupport.h"

#include "platform/imaging/FileComment.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int types[] = {IMG_CMNT_DESCRIPTION,
                         IMG_CMNT_MAKE,
                         IMG_CMNT_MODEL,
                         IMG_CMNT_EXIFVERSION,
                         IMG_CMNT_DATETIME,
                         IMG_CMNT_EXPOSURETIME,
                         IMG_CMNT_FLASH,
                         IMG_CMNT_FOCALLENGTH,
                         IMG_CMNT_XRESOLUTION,
                         IMG_CMNT_YRESOLUTION,
                         99};
    for (size_t bufferSize : {size_t(1024), size_t(3)}) {
        auto buffer = std::make_unique<BYTE[]>(bufferSize);
        for (int type : types) {
            int n = ImgReadMemoryComment(data, size, type, buffer.get(), bufferSize);
            FUZZ_CHECK(n <= (int)bufferSize);
            if (type == 99) FUZZ_CHECK(n <= 0);
        }
    }
    return 0;
}
