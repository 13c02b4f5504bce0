#include "print/PrnPageMemDC.h"

#include "drawing/DrawObj.h"
#include "plugins/common/PictureInfo.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CPrnPageMemDC, CObject)

namespace {
DWORD Stride(int width) { return (DWORD(width) * 3 + 3) & ~3u; }
} // namespace

CPrnPageMemDC::CPrnPageMemDC() = default;

CPrnPageMemDC::~CPrnPageMemDC()
{
    DeleteRects();
    DeletePictures();
    while (!m_directObjects.IsEmpty()) delete m_directObjects.RemoveHead();
}

void CPrnPageMemDC::DeleteRects()
{
    if (!m_pRects) return;
    while (!m_pRects->IsEmpty()) delete m_pRects->RemoveHead();
    delete m_pRects;
    m_pRects = nullptr;
}

void CPrnPageMemDC::DeletePictures()
{
    if (!m_pPictures) return;
    while (!m_pPictures->IsEmpty()) delete m_pPictures->RemoveHead();
    delete m_pPictures;
    m_pPictures = nullptr;
}

void CPrnPageMemDC::SetRects(CPrnRectList* pRects)
{
    if (pRects == m_pRects) return;
    DeleteRects();
    m_pRects = pRects;
}

CPictureInfo* CPrnPageMemDC::CutPicture(const BYTE* bits, const CRect& piece) const
{
    // Only what lies on the page is read; nothing at all for an empty piece.
    CRect rect;
    if (!bits || m_nWidth <= 0 || m_nHeight <= 0 || !rect.IntersectRect(&piece, CRect(0, 0, m_nWidth, m_nHeight)))
        return nullptr;
    const int w = rect.Width();
    const int h = rect.Height();
    const DWORD dw = Stride(w);
    const DWORD sw = Stride(m_nWidth);
    auto* picture = new CPictureInfo;
    BYTE* block = picture->Alloc(sizeof(BITMAPINFOHEADER) + dw * DWORD(h));
    if (!block) {
        delete picture;
        return nullptr;
    }
    std::memset(block, 0, sizeof(BITMAPINFOHEADER));
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(block);
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 24;
    hdr->biCompression = BI_RGB;
    hdr->biSizeImage = dw * DWORD(h);
    BYTE* dst = block + sizeof(BITMAPINFOHEADER);
    // The first row of the bits is the page's bottom row, so the piece's bottom row is the
    // source row m_nHeight - bottom.
    const BYTE* src = bits + size_t(m_nHeight - rect.bottom) * sw + size_t(rect.left) * 3;
    for (int y = 0; y < h; ++y, dst += dw, src += sw) {
        std::memcpy(dst, src, size_t(w) * 3);
        std::memset(dst + size_t(w) * 3, 0, dw - size_t(w) * 3); // the row's padding
    }
    return picture;
}

BOOL CPrnPageMemDC::CutPictures(const BYTE* bits)
{
    DeletePictures();
    m_pPictures = new CPrnPictureList;
    if (!m_pRects) return TRUE;
    for (POSITION pos = m_pRects->GetHeadPosition(); pos;) {
        const CRect* r = m_pRects->GetNext(pos);
        // A piece with nothing to cut keeps its place with no picture, so pieces and pictures
        // stay paired.
        m_pPictures->AddTail(CutPicture(bits, *r));
        if (r->Width() == m_nWidth && r->Height() == m_nHeight) break;
    }
    return TRUE;
}
