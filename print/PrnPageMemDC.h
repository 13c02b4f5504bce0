// The record of one printed page side: the page bitmap's size, the page colour, the objects the
// printer draws directly (owned copies), the page's raster rectangles (owned) and, once cut, one
// picture per rectangle (owned).
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/TypedPtr.h"

class CDrawObj;
class CPictureInfo;

typedef CTypedPtrList<CObList, CDrawObj*> CPrnObjList;
typedef CTypedPtrList<CPtrList, CRect*> CPrnRectList;
typedef CTypedPtrList<CPtrList, CPictureInfo*> CPrnPictureList;

class CPrnPageMemDC : public CObject
{
    DECLARE_DYNCREATE(CPrnPageMemDC)
public:
    CPrnPageMemDC();
    ~CPrnPageMemDC() override;
    CPrnPageMemDC(const CPrnPageMemDC&) = delete;
    CPrnPageMemDC& operator=(const CPrnPageMemDC&) = delete;

    // Rebuilds the pictures from the rectangles, cutting from the page's bottom-up 24-bit rows;
    // a rectangle covering the whole page is the last one cut.
    BOOL CutPictures(const BYTE* bits);
    // The pixels of the rectangle, cut to the page, as a new picture the caller owns; null when
    // no part of it lies on the page. The pictures list then holds null at that place.
    CPictureInfo* CutPicture(const BYTE* bits, const CRect& rect) const;
    // Takes over the rectangle list (deleting any earlier one).
    void SetRects(CPrnRectList* pRects);

    COLORREF m_crPage = RGB(255, 255, 255);
    CPrnObjList m_directObjects;
    CPrnRectList* m_pRects = nullptr;
    CPrnPictureList* m_pPictures = nullptr;
    int m_nHeight = 0;
    int m_nWidth = 0;
    DWORD m_nImageSize = 0;

private:
    void DeleteRects();
    void DeletePictures();
};
