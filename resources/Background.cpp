/*
 * Holds one picture with its url and tile flag, moves it between file, archive, XML and scratch
 * record, and draws it. Load, LoadFromScratch and SerializeFull fill m_pPicture; Unload, a
 * successful SaveToScratch and the destructor free it. Draw needs a loaded picture and then
 * chooses between tiles, the output drawing used while a page is rendered, and plain stretching.
 * The archive methods each have their own field order, so a record must be read by the method that
 * wrote it.
 */
#include "resources/Background.h"

#include "core/DibDraw.h"
#include "core/XmlHelpers.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"
#include "resources/ArchiveVersion.h"
#include "resources/PictureServices.h"
#include "resources/ScratchRecords.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(CBackground, COVObj, 0)

CBackground::CBackground(LPCTSTR lpszPath)
{
    m_strUrl = lpszPath ? lpszPath : "";
    // A failed load is not reported here; the url is kept and IsLoaded tells the result.
    Load();
}

CBackground::~CBackground() { delete m_pPicture; }

BOOL CBackground::IsLoaded()
{
    return m_pPicture && m_pPicture->IsValid() && m_pPicture->GetWidth() != 0 && m_pPicture->GetHeight() != 0;
}

BOOL CBackground::Load()
{
    if (IsLoaded()) return TRUE;
    CPictureInfo* p = LoadOwnPicture(24);
    if (!p) return FALSE;
    // The old holder goes only once the new picture is there, so a failed load leaves the object
    // as it was.
    delete m_pPicture;
    m_pPicture = p;
    return TRUE;
}

void CBackground::Unload()
{
    delete m_pPicture;
    m_pPicture = nullptr;
}

void CBackground::Serialize(CArchive& ar)
{
    // The tile flag came with format 1.1; the archive's own version decides.
    bool withTile = ArchiveVersionAtLeast(ar, "1.1");
    if (ar.IsStoring()) {
        // Without a picture only a zero is written, so the url and tile flag are lost. Reading
        // that zero returns early and leaves the object's fields unchanged.
        if (!m_pPicture) {
            ar << (DWORD)0;
            return;
        }
        ar << (DWORD)1 << m_strUrl;
        if (withTile) ar << (DWORD)(m_bTile ? 1 : 0);
    } else {
        DWORD flag = 0;
        ar >> flag;
        if (!flag) return;
        ar >> m_strUrl;
        if (withTile) {
            DWORD tile = 0;
            ar >> tile;
            m_bTile = tile > 0;
        }
    }
}

void CBackground::SerializeFull(CArchive& ar, BOOL bWithPicture)
{
    if (ar.IsStoring()) {
        // The flag is 1 even without a picture, unlike in Serialize, so the url and tile flag are
        // kept. The tile flag does not depend on the archive version here.
        ar << (DWORD)1 << m_strUrl << (DWORD)(m_bTile ? 1 : 0);
        if (bWithPicture) StorePictureRecord(ar, m_pPicture, false);
    } else {
        DWORD flag = 0, tile = 0;
        ar >> flag;
        if (!flag) return;
        ar >> m_strUrl >> tile;
        m_bTile = tile > 0;
        if (!bWithPicture) return;
        Unload();
        m_pPicture = LoadPictureRecord(ar);
    }
}

void CBackground::SerializeContent(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_pPicture)
            ar << (DWORD)1 << m_strUrl << (DWORD)(m_bTile ? 1 : 0);
        else
            ar << (DWORD)0;
        // Thumbnail, category and title follow whether or not the flag was zero, so the reading
        // side must go on to them after a zero flag as well.
        StoreThumbnailRecord(ar, false);
        ar << m_strCategory << m_strTitle;
    } else {
        DWORD flag = 0;
        ar >> flag;
        if (flag) {
            DWORD tile = 0;
            ar >> m_strUrl >> tile;
            m_bTile = tile > 0;
        }
        LoadThumbnailRecord(ar, false);
        ar >> m_strCategory >> m_strTitle;
    }
}

// Expects a freshly made copy: its picture pointer is overwritten without being freed. Picture and
// thumbnail are cloned, so that each object deletes its own. The tile flag is left to the caller.
void CBackground::CopyBackgroundInto(CBackground* pCopy) const
{
    pCopy->m_strUrl = m_strUrl;
    pCopy->m_strCategory = m_strCategory;
    pCopy->m_strTitle = m_strTitle;
    pCopy->m_bRelativePath = m_bRelativePath;
    pCopy->m_bUnresolved = m_bUnresolved;
    pCopy->m_pPicture = m_pPicture ? m_pPicture->Clone() : nullptr;
    pCopy->SetThumbnail(m_pThumbnail ? m_pThumbnail->Clone() : nullptr);
}

COVObj* CBackground::Clone() const
{
    // A design-paper background overrides Clone; this is reached for plain backgrounds.
    auto* copy = new CBackground;
    CopyBackgroundInto(copy);
    copy->m_bTile = m_bTile;
    return copy;
}

void CBackground::ExchangeXml(BOOL bRead)
{
    XmlElementRef props = FindProperties();
    if (!props) return;
    ExchangeBaseProperties(props, bRead);
    if (bRead) {
        // Starts from false, not from the current flag. ReadXmlAttributes differs: it keeps the
        // current value when the attribute cannot be read.
        bool tile = false;
        XmlGetBoolAttribute(props, "tile", tile);
        m_bTile = tile;
    } else {
        XmlSetBoolAttribute(props, "tile", m_bTile);
    }
}

void CBackground::WriteXmlAttributes(IXMLElement* pElem)
{
    if (!pElem) return;
    XmlSetAttribute(pElem, "path", m_strUrl);
    XmlSetBoolAttribute(pElem, "relpath", m_bRelativePath);
    XmlSetBoolAttribute(pElem, "tile", m_bTile);
}

void CBackground::ReadXmlAttributes(IXMLElement* pElem)
{
    if (!pElem) return;
    XmlGetStringAttribute(pElem, "path", m_strUrl);
    bool b = m_bRelativePath;
    if (XmlGetBoolAttribute(pElem, "relpath", b)) m_bRelativePath = b;
    b = m_bTile;
    if (XmlGetBoolAttribute(pElem, "tile", b)) m_bTile = b;
}

BOOL CBackground::SaveToScratch(DWORD& hRecord, DWORD& dwOffset)
{
    if (!m_pPicture) return FALSE;
    // The offset stays where it is: the picture is the record's last part.
    DWORD at = dwOffset;
    if (!ScratchWriteRecord(hRecord, m_pPicture->GetSize(), at, [&](DWORD& pos) {
            return ScratchWriteBytes(hRecord, m_pPicture->GetData(), m_pPicture->GetSize(), pos);
        }))
        return FALSE;
    // The picture leaves memory only after the whole record was written; a failed write keeps it
    // loaded.
    Unload();
    return TRUE;
}

BOOL CBackground::LoadFromScratch(DWORD hRecord, DWORD& dwOffset)
{
    DWORD size = ScratchRecordSize(hRecord);
    if (hRecord == 0 || size == 0 || dwOffset >= size) return FALSE;
    DWORD at = dwOffset;
    // The picture takes up the rest of the record: with 1000 bytes and an offset of 40, 960 are
    // read. The caller's offset is not moved.
    CPictureInfo* p = ScratchReadPicture(hRecord, size - dwOffset, at);
    if (!p) return FALSE;
    // SetPicture does not free the previous holder, so it must be deleted first.
    delete m_pPicture;
    SetPicture(p);
    return TRUE;
}

BOOL CBackground::s_bRenderingPage = FALSE;

BOOL CBackground::Draw(HDC hDC, const CRect& rcDest, const CRect& rcVisible)
{
    if (!IsLoaded()) return FALSE;
    // Nothing is drawn straight onto a raster printer; FALSE tells the caller so.
    if (GetDeviceCaps(hDC, TECHNOLOGY) == DT_RASPRINTER) return FALSE;
    int oldMode = SetStretchBltMode(hDC, COLORONCOLOR);
    if (m_bTile) {
        DrawTiled(hDC, rcVisible);
    } else if (s_bRenderingPage) {
        CRect part;
        if (part.IntersectRect(&rcDest, &rcVisible))
            DrawDibForOutput(m_pPicture, CDC::FromHandle(hDC), rcDest, part, 2, FALSE);
    } else {
        DrawStretched(hDC, rcDest);
    }
    SetStretchBltMode(hDC, oldMode);
    return TRUE;
}

void CBackground::DrawTiled(HDC hDC, const CRect& vis)
{
    const BYTE* bits = m_pPicture->GetBits();
    auto* bmi = (const BITMAPINFO*)m_pPicture->GetData();
    int W = m_pPicture->GetWidth(), H = std::abs((int)m_pPicture->GetHeight());
    int sx = vis.Width() > 0 ? 1 : -1, sy = vis.Height() > 0 ? 1 : -1;
    // The pattern is anchored at coordinate 0, not at the visible part, so that partial repaints
    // line up. With W 100 and a visible part from 250 to 370, offX is 50 and r.left becomes 200.
    // That gives rw 170 and two columns: the first draws 50 pixels from source column 50, the
    // second 70 from column 0.
    int offX = vis.left % W, offY = vis.top % H;
    CRect r = vis;
    r.left -= sx * offX;
    r.top -= sy * offY;
    int rw = sx * r.Width(), rh = sy * r.Height();
    int rows = rh / H + (r.Height() % H != 0 ? 1 : 0);
    int cols = rw / W + (r.Width() % W != 0 ? 1 : 0);
    int y = vis.top;
    for (int i = 0; i < rows; ++i) {
        int h = std::min(rh - H * i, H);
        int th = h - sy * offY;
        int x = vis.left, ox = offX;
        for (int j = 0; j < cols; ++j) {
            int w = std::min(rw - W * j, W);
            int tw = w - sx * ox;
            // StretchDIBits counts source rows from the bottom of a bottom-up bitmap, so the row
            // offset from the top is turned round with H. An empty piece is skipped.
            if (tw > 0 && th > 0)
                StretchDIBits(hDC, x, y, sx * tw, sy * th, sx * ox, H - (th + sy * offY), tw, th, bits, bmi,
                              DIB_RGB_COLORS, SRCCOPY);
            x += sx * tw;
            // Only the first column starts inside a tile; the later ones begin at the tile's edge.
            // offY is reset in the same way after the first row.
            ox = 0;
        }
        y += sy * th;
        offY = 0;
    }
}

void CBackground::DrawStretched(HDC hDC, const CRect& rcDest)
{
    const BYTE* bits = m_pPicture->GetBits();
    auto* bmi = (const BITMAPINFO*)m_pPicture->GetData();
    double W = m_pPicture->GetWidth(), H = std::abs((int)m_pPicture->GetHeight());
    int Wd = rcDest.Width(), Hd = rcDest.Height();
    // The target is cut into pieces of at most 600 units a side: a width of 1500 gives three
    // columns of 500.
    int nx = std::abs(Wd / 600 + (Wd % 600 != 0 ? 1 : 0));
    int ny = std::abs(Hd / 600 + (Hd % 600 != 0 ? 1 : 0));
    auto nearest = [](double v) { return (int)(v + 0.5); };
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            // Both edges come from the same formula, so one piece's right edge is the next one's
            // left edge and rounding leaves no gap or overlap.
            int dl = rcDest.left + nearest((double)Wd * i / nx), dr = rcDest.left + nearest((double)Wd * (i + 1) / nx);
            int dt = rcDest.top + nearest((double)Hd * j / ny), db = rcDest.top + nearest((double)Hd * (j + 1) / ny);
            int sl = nearest(i * W / nx), sr = nearest((i + 1) * W / nx);
            // Rows rounded like the columns, so that the picture's top row is drawn too.
            int lower = nearest(H - (j + 1) * H / ny), upper = nearest(H - j * H / ny);
            StretchDIBits(hDC, dl, dt, dr - dl, db - dt, sl, lower, sr - sl, upper - lower, bits, bmi, DIB_RGB_COLORS,
                          SRCCOPY);
        }
    }
}

void CBackground::DrawThumbnail(HDC hDC, const CRect& rcTarget)
{
    if (!m_pThumbnail || !m_pThumbnail->IsValid()) return;
    int oldMode = SetStretchBltMode(hDC, COLORONCOLOR);
    LONG w = std::min<LONG>(m_pThumbnail->GetWidth(), rcTarget.Width());
    // The height of a top-down bitmap is negative, hence the absolute value.
    LONG fullH = std::abs((int)m_pThumbnail->GetHeight());
    LONG h = std::min<LONG>(fullH, rcTarget.Height());
    // Draws unscaled and crops to the upper left part. Source rows count from the bottom: with 100
    // rows and a target of 80, the start row 20 leaves out the lowest 20.
    SetDIBitsToDevice(hDC, rcTarget.left, rcTarget.top, (DWORD)w, (DWORD)h, 0, fullH - h, 0, (UINT)fullH,
                      m_pThumbnail->GetBits(), (const BITMAPINFO*)m_pThumbnail->GetData(), DIB_RGB_COLORS);
    SetStretchBltMode(hDC, oldMode);
}
