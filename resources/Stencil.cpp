/*
 * Keeps a stencil's mask picture and moves it between picture file, archive and scratch record.
 * The stencil owns the mask, and whenever one is put in place a new serial is drawn, so users of
 * the mask can notice the change. LoadPicture brings 1- and 4-bit files to 8 bits before storing
 * them. SaveToScratch drops the mask from memory once it is written, and LoadFromScratch brings it
 * back.
 */
#include "resources/Stencil.h"

#include "platform/mfc/WinApp.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Archive.h"
#include "res/resource.h"
#include "resources/PictureServices.h"
#include "resources/ScratchRecords.h"

#include <atomic>
#include <cstring>

IMPLEMENT_SERIAL(CStencil, COVObj, 0)

CStencil::~CStencil() { delete m_pMask; }

unsigned long long CStencil::NextSerial()
{
    // One counter serves every stencil, and being atomic it gives no number twice even across
    // threads. A pointer would not do as a mark, since a freed address can be used again.
    static std::atomic<unsigned long long> next{1};
    return next++;
}

void CStencil::SetPicture(CPictureInfo* p)
{
    // Without this test, setting the mask already held would delete it and keep a dangling
    // pointer. Otherwise the stencil takes ownership of p, which may be null.
    if (p == m_pMask) return;
    delete m_pMask;
    m_pMask = p;
    m_nSerial = NextSerial();
}

CPictureInfo* CStencil::WidenToEightBits(const CPictureInfo& source)
{
    const BITMAPINFOHEADER* h = source.GetHeader();
    if (!source.IsValid() || (h->biBitCount != 1 && h->biBitCount != 4)) return nullptr;
    // A negative height marks a top-down bitmap. Its absolute value counts the rows, while the
    // copied header keeps the sign, so the rows stay in their order.
    LONG w = h->biWidth, rows = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    // DIB rows are padded to four bytes: 10 pixels take 4 bytes at 1 bit, 8 at 4 bits and 12 at 8
    // bits.
    DWORD dstStride = DibRowBytes(w, 8), srcStride = DibRowBytes(w, h->biBitCount);
    DWORD size = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + dstStride * (DWORD)rows;
    auto* out = new CPictureInfo;
    BYTE* block = out->Alloc(size);
    if (!block) {
        delete out;
        return nullptr;
    }
    auto* nh = reinterpret_cast<BITMAPINFOHEADER*>(block);
    *nh = *h;
    // The source header may be longer than the 40 bytes copied, so the size is set anew; the
    // source's colour table is found through its own biSize.
    nh->biSize = sizeof(BITMAPINFOHEADER);
    nh->biBitCount = 8;
    nh->biCompression = BI_RGB;
    nh->biSizeImage = dstStride * (DWORD)rows;
    nh->biClrUsed = 0;
    nh->biClrImportant = 0;
    BYTE* table = block + sizeof(BITMAPINFOHEADER);
    std::memset(table, 255, 256 * sizeof(RGBQUAD));
    DWORD colours = h->biClrUsed ? h->biClrUsed : (1u << h->biBitCount);
    const BYTE* srcTable = source.GetData() + h->biSize;
    std::memcpy(table, srcTable, colours * sizeof(RGBQUAD));
    const BYTE* src = source.GetBits();
    BYTE* dst = table + 256 * sizeof(RGBQUAD);
    for (LONG y = 0; y < rows; ++y) {
        const BYTE* s = src + (size_t)y * srcStride;
        BYTE* d = dst + (size_t)y * dstStride;
        // At 1 bit, pixel 10 is in byte 1, shifted right by 5. At 4 bits, pixel 2 is the high half
        // of byte 1 and pixel 3 the low half. The source must be uncompressed for this.
        for (LONG x = 0; x < w; ++x)
            d[x] = h->biBitCount == 1 ? (BYTE)((s[x >> 3] >> (7 - (x & 7))) & 1)
                                      : (BYTE)((x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4));
    }
    return out;
}

BOOL CStencil::LoadPicture()
{
    // The old mask goes first, so after a failed load the stencil is empty.
    SetPicture(nullptr);
    CPictureInfo* p = LoadOwnPicture(24);
    if (!p) return FALSE;
    if (p->GetHeader()->biCompression != BI_RGB) {
        delete p;
        AfxMessageBox(IDS_COMPRESSED_BITMAP, MB_OK);
        return FALSE;
    }
    if (CPictureInfo* wide = WidenToEightBits(*p)) {
        delete p;
        p = wide;
    }
    m_pMask = p;
    m_nSerial = NextSerial();
    return TRUE;
}

void CStencil::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << m_strCategory << m_strTitle << ArchivedPathFlags();
    } else {
        DWORD relative = 0;
        ar >> m_strUrl >> m_strCategory >> m_strTitle >> relative;
        SetArchivedPathFlags(relative);
    }
}

void CStencil::SerializeFull(CArchive& ar, BOOL bWithPicture)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << m_strCategory << m_strTitle;
        if (bWithPicture) StorePictureRecord(ar, m_pMask, false);
    } else {
        ar >> m_strUrl >> m_strCategory >> m_strTitle;
        // The archive holds no mark for a left-out picture, so reading needs the same bWithPicture
        // as writing.
        if (!bWithPicture) return;
        SetPicture(nullptr);
        m_pMask = LoadPictureRecord(ar);
        m_nSerial = NextSerial();
    }
}

void CStencil::SerializeContent(CArchive& ar) { SerializeFlaggedContent(ar, m_strCategory, m_pMask != nullptr); }

COVObj* CStencil::Clone() const
{
    auto* copy = new CStencil;
    copy->m_strUrl = m_strUrl;
    copy->m_strTitle = m_strTitle;
    copy->m_strCategory = m_strCategory;
    copy->m_bRelativePath = m_bRelativePath;
    copy->m_bUnresolved = m_bUnresolved;
    // The copy gets its own mask, and keeps the serial drawn when it was constructed, so it
    // differs from the original's.
    copy->m_pMask = m_pMask ? m_pMask->Clone() : nullptr;
    copy->SetThumbnail(m_pThumbnail ? m_pThumbnail->Clone() : nullptr);
    return copy;
}

BOOL CStencil::SaveToScratch(DWORD& hRecord, DWORD& dwOffset)
{
    if (!m_pMask) return FALSE;
    if (!ScratchWriteRecord(hRecord, GetScratchSize(), dwOffset,
                            [&](DWORD& at) { return ScratchWritePicture(hRecord, *m_pMask, at); }))
        return FALSE;
    // Freed after a successful write; on failure the mask stays in memory. A 1000-byte picture
    // moves the offset by 1004.
    SetPicture(nullptr);
    return TRUE;
}

BOOL CStencil::LoadFromScratch(DWORD hRecord, DWORD& dwOffset)
{
    if (hRecord == 0 || ScratchRecordSize(hRecord) == 0) return FALSE;
    DWORD at = dwOffset, n = 0;
    if (!ScratchReadDword(hRecord, n, at) || n == 0) return FALSE;
    CPictureInfo* p = ScratchReadPicture(hRecord, n, at);
    if (!p) return FALSE;
    // Offset and mask change together, once the whole picture has been read.
    dwOffset = at;
    SetPicture(p);
    return TRUE;
}
