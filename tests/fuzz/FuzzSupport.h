// Shared by the fuzz targets: archives over memory, and a stop that libFuzzer reports as a crash
// with the input that caused it.
#pragma once

#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A property that must hold after a read does not.
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                              \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// What a storing archive writes.
inline Bytes Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return Bytes(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
}

// Reads the bytes through a loading archive; false when the archive refused them (threw).
inline bool Loaded(const uint8_t* data, size_t size, const std::function<void(CArchive&)>& read)
{
    CMemFile file(const_cast<BYTE*>(data), (UINT)size);
    try {
        CArchive ar(&file, CArchive::load);
        read(ar);
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}
inline bool Loaded(const Bytes& b, const std::function<void(CArchive&)>& read)
{
    return Loaded(b.data(), b.size(), read);
}
