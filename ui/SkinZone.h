// One zone of a skin element: a picture, a shared skin picture or a plain colour in a rectangle
// that a skin function maps to the owner's size.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CPictureInfo;

class CSkinZone : public CObject
{
public:
    enum Kind { kindPicture = 0, kindColor = 1, kindResource = 2 };

    CSkinZone() = default;
    ~CSkinZone() override;
    CSkinZone(const CSkinZone&) = delete;
    CSkinZone& operator=(const CSkinZone&) = delete;

    // Kind 0 owns its picture; kind 2 borrows it from the UI manager.
    void SetPicture(CPictureInfo* pPicture, bool bOwned);
    CPictureInfo* GetPicture() const { return m_pPicture; }

    // The current rectangle becomes the zone function's result; an unknown function keeps it.
    void Recalc(SIZE designSize, SIZE newSize);
    // ORs the zone's shape into the region (nothing for a zone without a picture).
    void AddToRegion(HRGN hRgn) const;

    RECT m_rcCurrent{0, 0, 0, 0};
    RECT m_rcDesign{0, 0, 0, 0};
    COLORREF m_crTransparent = 0; // 0: nothing is cut out
    COLORREF m_crColor = 0;
    int m_nKind = kindPicture;
    CString m_strZoneFn;
    CString m_strZoneDll;

private:
    CPictureInfo* m_pPicture = nullptr;
    bool m_bOwned = false;
};
