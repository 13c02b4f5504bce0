// One colour depth a save format offers: the name shown to the user and the bits per pixel.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CColorDepth : public CObject
{
    DECLARE_DYNAMIC(CColorDepth)
public:
    CColorDepth() = default;
    CColorDepth(const CString& strName, int nBitsPerPixel) : m_strName(strName), m_nBitsPerPixel(nBitsPerPixel) {}
    ~CColorDepth() override;

    const CString& GetName() const { return m_strName; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }

    CString m_strName;       // "1-bit", "8-bit(grayscale)", "24-bit", ...
    int m_nBitsPerPixel = 0; // 1, 4, 8, 16, 24 or 32
};
