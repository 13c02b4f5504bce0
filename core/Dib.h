// CDib: a device-independent bitmap kept in two global memory blocks (header with colour table,
// and the pixel bits) that reads and writes Windows bitmap files.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/mfc/Object.h"

class CDib : public CObject
{
    DECLARE_SERIAL(CDib)
public:
    CDib() = default;
    ~CDib() override;

    // Reads a bitmap file from the file's position (up to its size field, else to the end);
    // bytes read, or 0 (the picture then empty) for a file that is not a sound bitmap.
    DWORD Read(CFile& file);
    // Writes the bitmap file; bytes written, or 0 when empty.
    DWORD Write(CFile& file);
    // The picture as a bitmap file in a new global block (the caller frees it).
    HGLOBAL CopyToHandle();
    // Reads a bitmap file from a global block; the block stays the caller's.
    DWORD ReadFromHandle(HGLOBAL hHandle);
    void Serialize(CArchive& ar) override;

    void Free();
    BOOL IsEmpty() const { return m_pBMI == nullptr; }
    DWORD GetColorCount() const;
    DWORD GetColorTableSize() const { return GetColorCount() * sizeof(RGBQUAD); }
    DWORD GetMaskSize() const;
    LONG GetWidth() const { return m_pBMI ? m_pBMI->bmiHeader.biWidth : 0; }
    LONG GetHeight() const { return m_pBMI ? m_pBMI->bmiHeader.biHeight : 0; }
    const BITMAPINFO* GetInfo() const { return m_pBMI; }
    const BYTE* GetBits() const { return m_pBits; }

private:
    BYTE* m_pBits = nullptr;      // locked global block
    BITMAPINFO* m_pBMI = nullptr; // locked global block: header and colour table
    DWORD m_dwBitsBytes = 0;
};
