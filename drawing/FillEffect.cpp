/*
 * Turns a two-colour description into a gradient bitmap in memory, and draws, copies and stores
 * it. Render fills a packed 24-bit DIB held by m_pPicture and ends with makeStrip, which cuts
 * m_pStrip, a single row or column, out of that picture. DrawPicture picks one of the two for the
 * target rectangle and fails while there is no picture. The XML methods deal with the description
 * alone, so it has to be read before Render, which keeps a picture it already has.
 */
#include "drawing/FillEffect.h"

#include "core/DibDrawInternal.h"
#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"

#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_DYNCREATE(CFillEffect, CObject)

CFillEffect::CFillEffect(const CFillEffectInfo& info, bool bRender) : m_nRefCount(1), m_info(info)
{
    if (bRender) Render();
}

CFillEffect::~CFillEffect()
{
    // Both pictures belong to this object, and the reference count is not consulted before they
    // go.
    delete m_pPicture;
    delete m_pStrip;
    m_nRefCount = 0;
}

void CFillEffect::Render()
{
    if (m_pPicture || (m_info.m_nType != 1 && m_info.m_nType != 2)) return;
    const int w = kSize, h = kSize;
    // DIB rows end on a 4-byte boundary. A row of 240 pixels takes 720 bytes and needs no padding;
    // the outer % 4 turns the 4 that a full row would gain into 0.
    const int stride = 3 * w + (4 - (3 * w) % 4) % 4;
    const DWORD size = DWORD(sizeof(BITMAPINFOHEADER) + stride * h);
    auto* holder = new CPictureInfo;
    BYTE* block = holder->Alloc(size);
    if (!block) {
        // m_pPicture is still null here, so a later Render can try again.
        delete holder;
        return;
    }
    std::memset(block, 0, size);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(block);
    bih->biSize = sizeof(BITMAPINFOHEADER);
    bih->biWidth = w;
    bih->biHeight = h;
    bih->biPlanes = 1;
    bih->biBitCount = 24;
    bih->biCompression = BI_RGB;
    bih->biSizeImage = DWORD(stride * h);

    // 236 steps from colour 2 (entry 0) to colour 1 (entry 235), blue, green, red.
    BYTE ramp[236][3];
    const COLORREF c1 = m_info.m_crColor1, c2 = m_info.m_crColor2;
    for (int i = 0; i < 236; ++i) {
        // The two weights add up to 235, so no channel passes 255 and both ends are exact. With
        // 255 in colour 1 and 0 in colour 2, entry 100 gets 25500 / 235 = 108.
        ramp[i][0] = BYTE((GetBValue(c1) * i + GetBValue(c2) * (235 - i)) / 235);
        ramp[i][1] = BYTE((GetGValue(c1) * i + GetGValue(c2) * (235 - i)) / 235);
        ramp[i][2] = BYTE((GetRValue(c1) * i + GetRValue(c2) * (235 - i)) / 235);
    }
    BYTE* bits = block + sizeof(BITMAPINFOHEADER);
    if (m_info.m_nType == 1) {
        BYTE* row0 = bits;
        // Spreads 240 columns over 236 entries: x = 0 takes entry 0, x = 120 takes 28200 / 239 =
        // 117 and x = 239 takes entry 235.
        for (int x = 0; x < w; ++x) std::memcpy(row0 + 3 * x, ramp[x * 235 / (w - 1)], 3);
        for (int y = 1; y < h; ++y) std::memcpy(bits + y * stride, row0, size_t(stride));
    } else {
        for (int y = 0; y < h; ++y) {
            // A positive biHeight means bottom-up rows, so y = 0 with colour 2 is the lowest row
            // and colour 1 ends at the top.
            const BYTE* e = ramp[y * 235 / (h - 1)];
            BYTE* row = bits + y * stride;
            for (int x = 0; x < w; ++x, row += 3) {
                row[0] = e[0];
                row[1] = e[1];
                row[2] = e[2];
            }
        }
    }
    m_pPicture = holder;
    makeStrip();
}

void CFillEffect::makeStrip()
{
    delete m_pStrip;
    m_pStrip = nullptr;
    if (!m_pPicture || (m_info.m_nType != 1 && m_info.m_nType != 2)) return;
    const BITMAPINFOHEADER* src = m_pPicture->GetHeader();
    // The copying below relies on exactly this layout. Otherwise no strip is made and DrawPicture
    // uses the full picture.
    if (!src || src->biBitCount != 24 || src->biWidth != kSize || src->biHeight != kSize) return;
    const bool row = m_info.m_nType == 1;
    const int w = row ? kSize : 1, h = row ? 1 : kSize;
    // A column strip has one pixel per row, 3 bytes padded to 4, while the source rows are 720
    // bytes apart.
    const int stride = (3 * w + 3) & ~3, srcStride = (3 * kSize + 3) & ~3;
    auto* strip = new CPictureInfo;
    BYTE* block = strip->Alloc(DWORD(sizeof(BITMAPINFOHEADER) + size_t(stride) * h));
    if (!block) {
        delete strip;
        return;
    }
    std::memset(block, 0, sizeof(BITMAPINFOHEADER) + size_t(stride) * h);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(block);
    *bih = *src;
    // The copied header still describes 240 x 240, so the fields that depend on the size are
    // replaced.
    bih->biWidth = w;
    bih->biHeight = h;
    bih->biSizeImage = DWORD(stride * h);
    const BYTE* bits = m_pPicture->GetBits();
    BYTE* out = block + sizeof(BITMAPINFOHEADER);
    if (row)
        std::memcpy(out, bits, size_t(3 * kSize));
    else
        for (int y = 0; y < kSize; ++y) std::memcpy(out + size_t(y) * stride, bits + size_t(y) * srcStride, 3);
    m_pStrip = strip;
}

BOOL CFillEffect::DrawPicture(CDC* pDC, const RECT& rect) const
{
    if (!m_pPicture || !pDC) return FALSE;
    // Under 600 units each way the picture is one nearest stretch (DrawDibTiled's largest tile),
    // and a stretch of the strip gives its pixels without reading 240 alike rows or columns.
    const bool oneStretch = std::abs(rect.right - rect.left) < 600 && std::abs(rect.bottom - rect.top) < 600;
    if (m_pStrip && oneStretch && ::GetStretchBltMode(pDC->GetSafeHdc()) != HALFTONE && !DibStretchReplaced())
        return m_pStrip->Draw(pDC, rect, SRCCOPY, FALSE);
    return m_pPicture->Draw(pDC, rect, SRCCOPY, FALSE);
}

CFillEffect* CFillEffect::Clone() const
{
    auto* copy = new CFillEffect;
    copy->m_info = m_info;
    if (m_pPicture) copy->m_pPicture = m_pPicture->Clone();
    // Cut anew from the copied picture; without a picture there is no strip either.
    copy->makeStrip();
    return copy;
}

IXMLElement* CFillEffect::WriteXml(IXMLDocument* pDoc, void*) const { return WriteElement(pDoc, m_info, "type"); }

IXMLElement* CFillEffect::WriteElement(IXMLDocument* pDoc, const CFillEffectInfo& info, const char* typeAttribute)
{
    IXMLElement* e = XmlCreateElement(pDoc, 0, "fill_effect");
    if (!e) return nullptr;
    XmlSetAttribute(e, typeAttribute, std::to_string(info.m_nType).c_str());
    // Signed, as read: a colour reference with its top bit set comes back as it went.
    XmlSetAttribute(e, "color1", std::to_string(int(info.m_crColor1)).c_str());
    // For example 0xFFFFFFFF goes out as -1, and COLORREF(-1) in ReadXml restores it.
    XmlSetAttribute(e, "color2", std::to_string(int(info.m_crColor2)).c_str());
    return e;
}

void CFillEffect::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    int v = 0;
    // "id" is looked up just when "type" yields no integer. The value is stored unchecked; Render
    // makes no picture for a type other than 1 or 2.
    if (XmlGetIntAttribute(pElement, "type", v) || XmlGetIntAttribute(pElement, "id", v)) m_info.m_nType = v;
    if (XmlGetIntAttribute(pElement, "color1", v)) m_info.m_crColor1 = COLORREF(v);
    if (XmlGetIntAttribute(pElement, "color2", v)) m_info.m_crColor2 = COLORREF(v);
}
