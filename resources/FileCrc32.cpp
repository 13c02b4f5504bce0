/*
 * Computes a file's CRC by reading it in 4096-byte blocks and chaining each block through
 * Crc32Update, whose lookup table is built at compile time.
 */
#include "resources/FileCrc32.h"

#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

constexpr std::array<DWORD, 256> MakeTable()
{
    std::array<DWORD, 256> t{};
    for (DWORD n = 0; n < 256; ++n) {
        DWORD c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

constexpr std::array<DWORD, 256> kTable = MakeTable();

} // namespace

DWORD Crc32Update(DWORD crc, const void* data, size_t size)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    // Inverting on entry and exit lets calls chain: the result for "1234" passed on with "56789"
    // gives 0xCBF43926, the same as one call over "123456789".
    DWORD c = ~crc;
    for (size_t i = 0; i < size; ++i) c = kTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

DWORD FileCrc32(LPCTSTR lpszPath, DWORD& crc)
{
    crc = 0;
    std::string path = ResolvePath(lpszPath ? lpszPath : "");
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Win32ErrorFromErrno(errno);
    BYTE buffer[4096];
    DWORD c = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so nothing is lost by trying
            // again.
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            DWORD err = Win32ErrorFromErrno(errno);
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        c = Crc32Update(c, buffer, (size_t)n);
    }
    ::close(fd);
    crc = c;
    return 0;
}
