// CPictureInfo: one packed DIB (header, colour table and pixel rows in one block) and the block's
// size. It is the picture currency of the program and of the plug-ins.
//
// Allocation across the plug-in boundary: holders are created with new CPictureInfo and their
// blocks with CPictureInfo::AllocBlock (or the holder's Alloc); both allocators live in
// libplugincommon, which the program and every plug-in link, so a holder a plug-in returns is
// deleted by the program. A block handed to Attach must come from AllocBlock, which takes it from
// std::malloc: the imaging toolkit's packed DIBs (ImgDetachPackedDib) are such blocks too.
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
class CBitmap;
class CDC;
class CZipArchive;
struct MaskRun;

class CPictureInfo
{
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
    LONG GetHeight() const; // negative for top-down pictures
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

    // ---- the members below are the program's own (core/); plug-ins do not call them ----

    // ---- drawing ----
    // The whole picture stretched into rect (nearest pixels, in tiles); with bResample the
    // picture is first resampled to the rectangle's size when the resampler is loaded. False
    // when nothing could be drawn.
    BOOL Draw(CDC* pDC, const RECT& rect, DWORD dwRop, BOOL bResample) const;
    // The part of the picture that falls into rcPart when the whole is placed into rcFull;
    // bResizeFirst resizes the whole picture to rcFull's size (bicubic) before cutting.
    BOOL DrawPart(CDC* pDC, const RECT& rcFull, const RECT& rcPart, DWORD dwRop, BOOL bResizeFirst) const;
    // The picture rectangle rcSource (top row 0) into rcDest.
    BOOL DrawSection(CDC* pDC, const RECT& rcDest, const RECT& rcSource, DWORD dwRop) const;
    // A new device-dependent bitmap (compatible with the screen) holding the picture; the caller
    // deletes it. Null for an empty holder.
    CBitmap* CreateBitmap() const;

    // ---- new 24-bit pictures ----
    // The picture at 24 bits, same size, bottom-up.
    CPictureInfo* ToTrueColor() const;
    // The whole picture stretched to nWidth x nHeight (nearest), through tiles when bTiled.
    CPictureInfo* StretchTo(LONG nWidth, LONG nHeight, BOOL bTiled) const;
    // The picture at size: a clone for its own size; otherwise resampled when bResample or the
    // resampler is loaded, else stretched (nearest). Null when the resampler was asked for and
    // is missing or fails.
    CPictureInfo* Scale(SIZE size, BOOL bResample) const;
    // The pixels of rect (top row 0), which must lie inside the picture; other depths are taken
    // to 24 bits first.
    CPictureInfo* Crop(const RECT& rect) const;
    // nMode 1 mirrors left to right, any other turns by 180 degrees.
    CPictureInfo* Mirror(int nMode) const;
    // Fills this holder with a size picture in crBackground and pSource (when given) fitted in
    // the middle with its proportions kept.
    BOOL CreateThumbnail(SIZE size, COLORREF crBackground, const CPictureInfo* pSource);
    // Fills this holder with a picture in crOutside with the inscribed ellipse in crInside.
    BOOL CreateEllipseMask(LONG nWidth, LONG nHeight, COLORREF crOutside, COLORREF crInside);

    // ---- through the imaging toolkit (nBitsPerPixel 0 keeps the depth) ----
    // Resized to |cx| x |cy|; a negative cx also mirrors, a negative cy flips.
    CPictureInfo* ResizeLead(SIZE size, int nBitsPerPixel, DWORD dwResizeFlags) const;
    // Resized as above, then cut to rect (top row 0 of the resized picture).
    CPictureInfo* ResizeTrimLead(SIZE size, const RECT& rect, int nBitsPerPixel, DWORD dwResizeFlags) const;
    CPictureInfo* TrimLead(const RECT& rect, int nBitsPerPixel) const;
    // Turned counterclockwise by nAngle tenths of a degree, the corners in crFill.
    CPictureInfo* RotateLead(int nAngle, COLORREF crFill, int nBitsPerPixel, DWORD dwRotateFlags) const;
    // A new picture of size and depth in one colour; this holder is not read.
    CPictureInfo* CreateFilledLead(SIZE size, COLORREF cr, int nBitsPerPixel) const;
    // pOther combined onto this picture at (0, 0) over this picture's size; a clone for null.
    CPictureInfo* CombineLead(const CPictureInfo* pOther, DWORD dwFlags) const;

    // ---- pixels (24-bit pictures; other depths are left alone) ----
    // The colour at point (top row 0); 0 outside or for other depths.
    COLORREF GetPixel(POINT point) const;
    // The 10 x 10 brush around point takes the pixels at offset of pSource, blended by nPercent.
    void CloneStamp(const CPictureInfo* pSource, SIZE offset, POINT point, int nPercent);
    // The brush around point takes pSource's pixels blended with cr (nPercent of the source).
    void ColorBrush(const CPictureInfo* pSource, POINT point, COLORREF cr, int nPercent);
    // Adds nAmount to every colour byte, clamped to 0..255.
    void AddBrightness(int nAmount);
    // Splits an 8-bit mask into connected areas of equal pixels: table[label] receives the runs
    // of each label (the caller zeroes the table and deletes the runs). Pixels of the picture's
    // second value get nBackgroundLabel, others labels from 2 up; nFirstLabel receives the label
    // of the lowest-left pixel. False, with the table emptied again, when the picture is not an
    // 8-bit mask or nTableSize entries cannot hold the labels.
    BOOL LabelMaskAreas(MaskRun** table, int nTableSize, int nBackgroundLabel, int& nFirstLabel) const;
    // A new region of the pixels whose colour lies outside crBase .. crBase + crTolerance in some
    // channel; the caller deletes it. Null when it cannot be made.
    HRGN CreateRegion(COLORREF crBase, COLORREF crTolerance) const;

    // A bitmap resource (RT_BITMAP) of the module; false when there is none or it is damaged.
    BOOL LoadFromResource(LPCTSTR lpszName, HMODULE hModule);

private:
    BYTE* m_pData = nullptr;
    DWORD m_dwSize = 0;
};
