// CPictureInfo: one packed DIB (header, colour table and pixel rows in one block) and the block's
// size. It is the picture currency of the program and of the plug-ins.
//
// Allocation across the plug-in boundary: holders are created with new CPictureInfo and their
// blocks with CPictureInfo::AllocBlock (or the holder's Alloc); both allocators live in
// libplugincommon, which the program and every plug-in link, so a holder a plug-in returns is
// deleted by the program. A block handed to Attach must come from AllocBlock.
//
// A block that arrives from outside (file, archive, zip entry, scratch record, clipboard, plug-in)
// is checked where it enters (AttachOutside, CopyOutside, or the loading forms below); a block
// that fails the check is refused and never reaches the drawing code.
#pragma once

#include "plugins/common/DibHeader.h"
#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <cstddef>

class CArchive;
class CZipArchive;

class CPictureInfo {
public:
    CPictureInfo() = default;
    ~CPictureInfo();
    CPictureInfo(const CPictureInfo&) = delete;
    CPictureInfo& operator=(const CPictureInfo&) = delete;

    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;
    static BYTE* AllocBlock(DWORD nBytes);
    static void FreeBlock(BYTE* pBlock) noexcept;

    // Releases the block; a holder without one is left as it is.
    void Free();
    // Replaces the block by a new, uninitialised one of nBytes and answers it.
    BYTE* Alloc(DWORD nBytes);
    // Takes over a block from AllocBlock as it is (the program's own pictures).
    void Attach(BYTE* pBlock, DWORD dwSize);
    // Takes over a block from AllocBlock that came from outside: refused (and released) when it is
    // not a sound packed DIB, the holder then unchanged.
    BOOL AttachOutside(BYTE* pBlock, DWORD dwSize);
    // Copies a packed DIB from outside into a new block, refused as above.
    BOOL CopyOutside(const void* pBytes, SIZE_T nSize);
    // Hands the block over to the caller (release it with FreeBlock) and leaves the holder empty.
    BYTE* Detach();

    BYTE* GetData() const { return m_pData; }
    DWORD GetSize() const { return m_dwSize; }
    BITMAPINFOHEADER* GetHeader() const { return (BITMAPINFOHEADER*)m_pData; }
    BYTE* GetBits() const;
    LONG GetWidth() const;
    LONG GetHeight() const;  // negative for top-down pictures
    BOOL Is24Bit() const;
    BOOL IsValid() const { return m_pData != nullptr && m_dwSize != 0; }
    // Whether the held block passes the check for pictures from outside.
    BOOL IsSound() const;

    CPictureInfo* Clone() const;
    // Record: 32-bit byte count, then the block. A loaded block that is not a sound packed DIB is
    // skipped and leaves the holder empty; a count beyond the archive's end throws.
    void Serialize(CArchive& ar);

    // ---- rotation ----
    // The picture turned by nAngle tenths of a degree (counterclockwise), grown to hold the turned
    // picture, uncovered pixels in crBackground. A multiple of 3600 gives a copy. Null for
    // top-down or run-length pictures.
    CPictureInfo* Rotate(int nAngle, COLORREF crBackground) const;
    // As Rotate on white; *ppMask (deleted first) receives a 1-bit mask of the same size, white
    // where the picture covers and black in the corners.
    CPictureInfo* RotateWithMask(int nAngle, CPictureInfo** ppMask) const;

    // ---- transfer forms ----
    // Writes a BMP file; a file error is shown to the user and answers false.
    BOOL SaveBmpFile(LPCTSTR lpszPath) const;
    // The held block, or the block read from lpszPath when the holder has none (a file whose size
    // field is the holder's size field + 14).
    BYTE* LoadBmpFile(LPCTSTR lpszPath);
    // Reads a whole BMP file into the holder.
    BOOL ReadBmpFile(LPCTSTR lpszPath);
    // A new movable global block with the BMP file image; its size in dwSizeOut.
    HGLOBAL ToBmpFileHGlobal(DWORD& dwSizeOut) const;
    // Takes a copy of the packed DIB behind the 14-byte file header of a BMP file image; the block
    // stays the caller's.
    BOOL AttachBmpFile(const void* pBlock, DWORD dwSize);
    // A new holder with a copy of a global block holding a packed DIB; freed when bFreeAfter.
    static CPictureInfo* FromHGlobal(HGLOBAL hBlock, BOOL bFreeAfter);
    // A BMP entry of an open zip archive.
    BOOL LoadFromZipEntry(const CString& strName, CZipArchive& archive);

private:
    BYTE* m_pData = nullptr;
    DWORD m_dwSize = 0;
};
