// A thumbnail as one packed DIB (header, colour table, pixel bits) in bytes of its own, with the
// conversions to and from a BMP file image. Pictures from an album archive are checked when they
// come in: a block that is no complete DIB is refused.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/Win32Types.h"

#include <cstddef>
#include <vector>

class CThumbnail {
public:
    CThumbnail() = default;

    bool IsValid() const { return !m_bytes.empty(); }
    const BYTE* GetData() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    DWORD GetSize() const { return (DWORD)m_bytes.size(); }
    LONG GetWidth() const;
    LONG GetHeight() const;
    WORD GetBitsPerPixel() const;

    // Takes a copy of a packed DIB; false, holder emptied, when it is no complete DIB.
    bool SetPackedDib(const void* pDib, size_t nSize);
    // Fills the holder from a BMP file image (the 14-byte file header skipped). False for a
    // block that is no BMP file; an empty block leaves the holder empty and gives true.
    bool AttachBmpFile(HGLOBAL hMem, DWORD nSize);
    // A new movable block with the picture as a BMP file image; null when empty.
    HGLOBAL ToBmpFileHGlobal(DWORD& nSize) const;
    CThumbnail* Clone() const { return new CThumbnail(*this); }
    void Clear() { m_bytes.clear(); }

    // Size in bytes of the header, colour table and pixels the DIB's header asks for; 0 when the
    // header makes no sense or the block is too short for it.
    static size_t CheckedDibSize(const BYTE* pDib, size_t nSize);

private:
    std::vector<BYTE> m_bytes;
};
