/*
 * Keeps the background of a cell or table and turns its source picture into what is drawn.
 * SetPicture or LoadPicture supplies m_pPicture, ComposeArea stretches or tiles it to an area, and
 * Render rotates that area into m_pPrepared, which goes stale when the source changes. Both
 * pictures are owned through raw pointers, so code that replaces one must delete the old one.
 * SaveToScratch writes the fields and both pictures to a scratch record and then frees the
 * pictures; LoadFromScratch reads them back in the same order.
 */
#include "tables/model/TableBackground.h"

#include "core/PicturePluginManager.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "platform/mfc/Archive.h"
#include "tables/model/CellPool.h"
#include "plugins/common/PictureInfo.h"
#include "tables/model/TableScratch.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CTableBackground, CObject, 0)

namespace {

CCellPool& Pool()
{
    static CCellPool& pool = *new CCellPool(sizeof(CTableBackground)); // never destroyed: blocks may be freed at exit
    return pool;
}

} // namespace

// A derived class of another size goes on to the global allocator, and the virtual destructor
// passes that same size to operator delete, so both ends agree.
void* CTableBackground::operator new(size_t nSize) { return Pool().Allocate(nSize); }

void CTableBackground::operator delete(void* p, size_t nSize) { Pool().Free(p, nSize); }

namespace {

// A 24-bit bottom-up packed DIB of the size, rows zero-filled.
CPictureInfo* NewTrueColor(int nWidth, int nHeight)
{
    // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (15 +
    // 3) & ~3 = 16.
    const DWORD stride = DWORD((nWidth * 3 + 3) & ~3);
    const DWORD bytes = 40 + stride * DWORD(nHeight);
    auto* p = new CPictureInfo;
    BYTE* block = p->Alloc(bytes);
    if (!block) {
        delete p;
        return nullptr;
    }
    std::memset(block, 0, bytes);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(block);
    h->biSize = 40;
    h->biWidth = nWidth;
    h->biHeight = nHeight;
    h->biPlanes = 1;
    h->biBitCount = 24;
    h->biCompression = 0;
    h->biSizeImage = stride * DWORD(nHeight);
    return p;
}

// Copies the source's top-left srcW x srcH pixels, stretched (nearest pixel), onto the
// destination rectangle x, y, w, h (top row 0). Both pictures are 24-bit bottom-up.
void StretchPart(const CPictureInfo& src, int srcW, int srcH, CPictureInfo& dst, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) return;
    const int sw = src.GetWidth(), sh = src.GetHeight();
    const int dw = dst.GetWidth(), dh = dst.GetHeight();
    const size_t sStride = size_t((sw * 3 + 3) & ~3), dStride = size_t((dw * 3 + 3) & ~3);
    const BYTE* sBits = src.GetBits();
    BYTE* dBits = dst.GetBits();
    std::vector<int> xs((size_t)w);
    // Source byte offsets per destination column, worked out once for all rows. Stretching 2
    // pixels to 4 picks columns 0, 0, 1, 1, so the offsets are 0, 0, 3, 3. The product is taken in
    // 64 bits so that large sizes do not overflow.
    for (int i = 0; i < w; ++i) xs[size_t(i)] = int((long long)i * srcW / w) * 3;
    for (int j = 0; j < h; ++j) {
        const int sy = int((long long)j * srcH / h);
        // Rows count from the top here but are stored bottom-up, so row 0 is stored row sh - 1.
        const BYTE* sRow = sBits + size_t(sh - 1 - sy) * sStride;
        BYTE* dRow = dBits + size_t(dh - 1 - (y + j)) * dStride + size_t(x) * 3;
        for (int i = 0; i < w; ++i) {
            const BYTE* s = sRow + xs[size_t(i)];
            dRow[0] = s[0];
            dRow[1] = s[1];
            dRow[2] = s[2];
            dRow += 3;
        }
    }
}

bool WriteString(DWORD h, const CString& s, DWORD& at)
{
    const DWORD n = DWORD(s.GetLength());
    return TableScratch::Write(h, &n, 4, at) && TableScratch::Write(h, s.GetString(), n, at);
}

// A null picture is stored as size 0, which ReadPicture gives back as null with success.
bool WritePicture(DWORD h, const CPictureInfo* p, DWORD& at)
{
    const DWORD n = p ? p->GetSize() : 0;
    return TableScratch::Write(h, &n, 4, at) && (n == 0 || TableScratch::Write(h, p->GetData(), n, at));
}

bool ReadString(DWORD h, CString& s, DWORD& at)
{
    DWORD n = 0;
    if (!TableScratch::Read(h, &n, 4, at)) return false;
    if (n == 0) return true;
    // The length comes from the record, so it is held against what is left there before a buffer
    // of that size is allocated.
    if (n > TableScratch::Remaining(h, at)) return false;
    std::string buffer(n, '\0');
    if (!TableScratch::Read(h, buffer.data(), n, at)) return false;
    buffer.resize(std::strlen(buffer.c_str()));
    s = CString(std::move(buffer));
    return true;
}

// A picture read from the record, or null with bOk telling whether the read worked.
std::unique_ptr<CPictureInfo> ReadPicture(DWORD h, DWORD& at, bool& bOk)
{
    // Only a stored size of 0 or a completely copied picture sets this to true, which lets callers
    // tell "no picture" from a failed read.
    bOk = false;
    DWORD n = 0;
    if (!TableScratch::Read(h, &n, 4, at)) return nullptr;
    if (n == 0) {
        bOk = true;
        return nullptr;
    }
    if (n > TableScratch::Remaining(h, at)) return nullptr;
    std::vector<BYTE> bytes(n);
    if (!TableScratch::Read(h, bytes.data(), n, at)) return nullptr;
    auto p = std::make_unique<CPictureInfo>();
    if (!p->CopyOutside(bytes.data(), n)) return nullptr;
    bOk = true;
    return p;
}

} // namespace

CTableBackground::~CTableBackground()
{
    delete m_pPicture;
    delete m_pPrepared;
}

void CTableBackground::SetPicture(CPictureInfo* pPicture)
{
    if (pPicture != m_pPicture) delete m_pPicture;
    // The prepared picture was made from the earlier source, so it goes even when the same pointer
    // is passed in again.
    if (m_pPrepared) {
        delete m_pPrepared;
        m_pPrepared = nullptr;
        m_bDirty = true;
    }
    m_pPicture = pPicture;
}

bool CTableBackground::LoadPicture()
{
    if (m_pPicture && m_pPicture->IsValid()) return true;
    if (!g_pPicturePluginManager || m_strFilePath.IsEmpty()) return false;
    const std::string path = ResolvePath(ToNativeSeparators(m_strFilePath.str()));
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    CPictureInfo* pAlpha = nullptr;
    CPictureInfo* p = g_pPicturePluginManager->LoadFile(CString(path), pAlpha, 24);
    delete pAlpha;
    if (!p) return false;
    // The old picture goes only now that the load has succeeded, so a failed load leaves the
    // background as it was.
    delete m_pPicture;
    m_pPicture = p;
    if (m_pPrepared) {
        delete m_pPrepared;
        m_pPrepared = nullptr;
        m_bDirty = true;
    }
    return true;
}

CPictureInfo* CTableBackground::ComposeArea(int nWidth, int nHeight) const
{
    if (!m_pPicture || !m_pPicture->IsValid() || nWidth <= 0 || nHeight <= 0) return nullptr;
    std::unique_ptr<CPictureInfo> source(m_pPicture->ToTrueColor());
    if (!source) return nullptr;
    const int pw = source->GetWidth(), ph = source->GetHeight() < 0 ? -source->GetHeight() : source->GetHeight();
    if (pw <= 0 || ph <= 0) return nullptr;
    if (source->GetHeight() < 0) return nullptr; // ToTrueColor gives bottom-up rows
    std::unique_ptr<CPictureInfo> area(NewTrueColor(nWidth, nHeight));
    if (!area) return nullptr;
    if (!m_bTileHorizontal && !m_bTileVertical) {
        StretchPart(*source, pw, ph, *area, 0, 0, nWidth, nHeight);
        return area.release();
    }
    // One tile more than fits whole covers the remainder: width 250 with a 100-pixel picture gives
    // 3 columns, the last 50 wide. At exactly 200 the third column has width 0 and StretchPart
    // skips it.
    const int columns = m_bTileHorizontal ? nWidth / pw + 1 : 1;
    const int rows = m_bTileVertical ? nHeight / ph + 1 : 1;
    const int tileW = m_bTileHorizontal ? pw : nWidth;
    const int tileH = m_bTileVertical ? ph : nHeight;
    for (int r = 0; r < rows; ++r) {
        const int y = r * tileH;
        const int h = std::min(tileH, nHeight - y);
        // The source rows for this tile, in proportion: a last tile cut to half of 100 rows takes
        // 50 of them. In a direction that is not tiled, h equals tileH and the full picture is
        // taken.
        const int srcH = int(double(ph) * h / tileH + 0.5);
        for (int c = 0; c < columns; ++c) {
            const int x = c * tileW;
            const int w = std::min(tileW, nWidth - x);
            const int srcW = int(double(pw) * w / tileW + 0.5);
            StretchPart(*source, srcW, srcH, *area, x, y, w, h);
        }
    }
    return area.release();
}

bool CTableBackground::Render(const RECT& rect, int nAngle)
{
    delete m_pPrepared;
    m_pPrepared = nullptr;
    // Angles are tenths of a degree, so whole turns such as 0, 3600 and -3600 need no prepared
    // picture, and this succeeds even without a source.
    if (nAngle % 3600 == 0) {
        m_bDirty = false;
        return true;
    }
    if (!m_pPicture) return false;
    std::unique_ptr<CPictureInfo> area(ComposeArea(rect.right - rect.left, rect.bottom - rect.top));
    if (!area) return false;
    m_pPrepared = area->Rotate(nAngle, 0xFFFFFF);
    if (!m_pPrepared) return false;
    m_bDirty = false;
    return true;
}

void CTableBackground::CopyFrom(const CTableBackground* pSource)
{
    if (!pSource || pSource == this) return;
    m_nType = pSource->m_nType;
    m_color = pSource->m_color;
    m_strFilePath = pSource->m_strFilePath;
    m_strAltFilePath = pSource->m_strAltFilePath;
    // The self-check above matters here: with pSource equal to this, the picture would be deleted
    // before it is cloned.
    delete m_pPicture;
    m_pPicture = pSource->m_pPicture ? pSource->m_pPicture->Clone() : nullptr;
    m_bTileHorizontal = pSource->m_bTileHorizontal;
    m_bTileVertical = pSource->m_bTileVertical;
}

CTableBackground* CTableBackground::Clone() const
{
    auto* p = new CTableBackground;
    p->m_nType = m_nType;
    p->m_color = m_color;
    p->m_strFilePath = m_strFilePath;
    if (m_pPicture) p->SetPicture(m_pPicture->Clone());
    p->m_bTileHorizontal = m_bTileHorizontal;
    p->m_bTileVertical = m_bTileVertical;
    return p;
}

void CTableBackground::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nType << (DWORD)m_color << m_strFilePath << m_bTileHorizontal << m_bTileVertical;
        return;
    }
    DWORD color = 0;
    ar >> m_nType >> color >> m_strFilePath >> m_bTileHorizontal >> m_bTileVertical;
    m_color = color;
    if (m_nType == 1 && !m_strFilePath.IsEmpty()) {
        // LoadPicture keeps a valid picture it finds, so the old one must go first. Its result is
        // ignored: a missing file leaves the background without a picture but does not fail the
        // load.
        delete m_pPicture;
        m_pPicture = nullptr;
        LoadPicture();
    }
}

DWORD CTableBackground::GetScratchSize() const
{
    // Must match WriteScratch byte for byte: 10 head bytes, then four parts with a length in front
    // (two paths, two pictures). With all four empty that is 10 + 4 * 4 = 26.
    return 1 + 1 + 4 + 4 + 4 + DWORD(m_strFilePath.GetLength()) + 4 + DWORD(m_strAltFilePath.GetLength()) + 4 +
           (m_pPicture ? m_pPicture->GetSize() : 0) + 4 + (m_pPrepared ? m_pPrepared->GetSize() : 0);
}

bool CTableBackground::WriteScratch(DWORD dwRecord, DWORD& dwOffset) const
{
    // The two tiling flags, the colour at offset 2 and the type at offset 6; ReadScratch uses the
    // same offsets.
    BYTE head[10] = {BYTE(m_bTileHorizontal ? 1 : 0), BYTE(m_bTileVertical ? 1 : 0)};
    const DWORD color = m_color;
    std::memcpy(head + 2, &color, 4);
    std::memcpy(head + 6, &m_nType, 4);
    return TableScratch::Write(dwRecord, head, sizeof head, dwOffset) &&
           WriteString(dwRecord, m_strFilePath, dwOffset) && WriteString(dwRecord, m_strAltFilePath, dwOffset) &&
           WritePicture(dwRecord, m_pPicture, dwOffset) && WritePicture(dwRecord, m_pPrepared, dwOffset);
}

bool CTableBackground::SaveToScratch(DWORD& dwRecord, DWORD& dwOffset)
{
    bool bAllocated = false;
    const DWORD size = GetScratchSize();
    if (!TableScratch::Begin(dwRecord, size, dwOffset, bAllocated)) return false;
    TableScratch::WriteBatch batch(dwRecord, dwOffset);
    if (!WriteScratch(dwRecord, dwOffset) || !batch.Commit()) {
        TableScratch::Abandon(dwRecord, bAllocated);
        return false;
    }
    // Only after a committed write, since the record then has to stand in for the pictures freed
    // here.
    ReleasePictures();
    return true;
}

void CTableBackground::ReleasePictures()
{
    delete m_pPicture;
    m_pPicture = nullptr;
    delete m_pPrepared;
    m_pPrepared = nullptr;
}

bool CTableBackground::LoadFromScratch(DWORD dwRecord, DWORD& dwOffset)
{
    if (!TableScratch::IsReadable(dwRecord)) return false;
    TableScratch::ReadBatch batch(dwRecord, dwOffset);
    return ReadScratch(dwRecord, dwOffset);
}

bool CTableBackground::ReadScratch(DWORD dwRecord, DWORD& dwOffset)
{
    BYTE head[10];
    // Fields are overwritten as they are read, so a failure part-way leaves the object partly
    // filled.
    if (!TableScratch::Read(dwRecord, head, sizeof head, dwOffset)) return false;
    m_bTileHorizontal = head[0] != 0;
    m_bTileVertical = head[1] != 0;
    DWORD color = 0;
    std::memcpy(&color, head + 2, 4);
    m_color = color;
    std::memcpy(&m_nType, head + 6, 4);
    if (!ReadString(dwRecord, m_strFilePath, dwOffset) || !ReadString(dwRecord, m_strAltFilePath, dwOffset))
        return false;
    bool ok = false;
    std::unique_ptr<CPictureInfo> picture = ReadPicture(dwRecord, dwOffset, ok);
    if (!ok) return false;
    // The source is set before the prepared picture is stored, since SetPicture drops a prepared
    // picture and would discard the one just restored.
    if (picture) SetPicture(picture.release());
    std::unique_ptr<CPictureInfo> prepared = ReadPicture(dwRecord, dwOffset, ok);
    if (!ok) return false;
    if (prepared) {
        delete m_pPrepared;
        m_pPrepared = prepared.release();
    }
    return true;
}
