// A picture drawn transparently: an image (white where transparent) and a mask of the same size
// (white where the picture covers, black where it is transparent), drawn as the SRCPAINT/SRCAND
// pair.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

class CArchive;
class CDC;
class CPictureInfo;

class CMaskedPicture
{
public:
    CMaskedPicture() = default;
    ~CMaskedPicture();
    CMaskedPicture(const CMaskedPicture&) = delete;
    CMaskedPicture& operator=(const CMaskedPicture&) = delete;

    void Clear();
    BOOL IsValid() const { return m_pImage && m_pMask; }
    CPictureInfo* GetImage() const { return m_pImage; }
    CPictureInfo* GetMask() const { return m_pMask; }
    // Takes over the parts (either may be null); the old ones are deleted.
    void SetParts(CPictureInfo* pImage, CPictureInfo* pMask);

    // The part of the pair that falls into rcPart when the whole is placed into rcFull. Nothing
    // for an invalid picture.
    BOOL Draw(CDC* pDC, const RECT& rcFull, const RECT& rcPart, BOOL bResizeFirst) const;
    // Reads a picture file through the picture plug-ins at its own depth: the picture becomes the
    // image and its alpha plane (when it has one) the mask (see SplitAlpha). False when no
    // plug-in reads it.
    BOOL LoadFile(const CString& strPath);
    void Copy(const CMaskedPicture& other);
    // Makes a picture and its alpha plane (8-bit grey, or any depth read by its green channel)
    // into the pair: the picture at 24 bits, white where the alpha is below one half, and a
    // 1-bit mask, white where it is not. Both are replaced (the old holders deleted); false,
    // both unchanged, when they differ in size or cannot be converted.
    static BOOL SplitAlpha(CPictureInfo*& pImage, CPictureInfo*& pAlpha);
    CMaskedPicture* Clone() const;
    // This picture becomes source resized to size and turned by nAngle tenths of a degree
    // (counterclockwise), the added corners transparent. False when source lacks a part; a
    // failing step leaves that part null.
    BOOL Rotate(const CMaskedPicture& source, SIZE size, int nAngle);
    // Record: a 32-bit presence flag and the holder record for the image, then for the mask.
    virtual void Serialize(CArchive& ar);

private:
    CPictureInfo* m_pImage = nullptr;
    CPictureInfo* m_pMask = nullptr;
};
