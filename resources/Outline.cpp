/*
 * Turns an 8-bit mask picture into numbered areas that can be filled, drawn, hit by a point,
 * mirrored and stored. BuildAreas scales the picture, LabelMaskAreas finds connected areas as runs
 * of pixels, and BuildAreaRegions packs the runs into RGNDATA blocks. The blocks are the lasting
 * form: the GDI regions Draw uses are derived from them and must be made again when rectangles
 * change. Label 1 is the line, labels from 2 are areas, and the background has no blocks after a
 * build. SaveToScratch gives up picture and areas, so m_pAreas can be null until LoadFromScratch.
 */
#include "resources/Outline.h"

#include "platform/mfc/WinApp.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Archive.h"
#include "res/resource.h"
#include "resources/PictureServices.h"
#include "resources/ScratchRecords.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>

IMPLEMENT_SERIAL(COutline, COVObj, 0)

namespace {

constexpr DWORD kRectsPerBlock = 1000;

// A size of 0 still allocates one byte, because GlobalAlloc marks a movable block of no bytes as
// discarded. The caller owns the copy; null when memory runs out.
HGLOBAL CopyBlock(HGLOBAL h, DWORD n)
{
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (!copy) return nullptr;
    if (n) {
        std::memcpy(GlobalLock(copy), GlobalLock(h), n);
        GlobalUnlock(h);
        GlobalUnlock(copy);
    }
    return copy;
}

HRGN RegionFromBlock(const COutlineBlock& b, const XFORM* xf)
{
    if (!b.hData || b.nSize < sizeof(RGNDATAHEADER)) return nullptr;
    auto* data = static_cast<const RGNDATA*>(GlobalLock(b.hData));
    HRGN r = data ? ExtCreateRegion(xf, b.nSize, data) : nullptr;
    GlobalUnlock(b.hData);
    return r;
}

void FillMoved(HDC hDC, HRGN hRegion, POINT at, HBRUSH hBrush)
{
    // CombineRgn needs an existing region as its target, hence the empty one. Moving a copy keeps
    // the stored region at the picture's origin for the next drawing.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, hRegion, nullptr, RGN_COPY);
    OffsetRgn(copy, at.x, at.y);
    FillRgn(hDC, copy, hBrush);
    DeleteObject(copy);
}

template <class F> void ForEachRect(COutlineAreaList& area, F f)
{
    for (COutlineBlock* b = area.pHead; b; b = b->pNext) {
        if (!b->hData || b->nSize < sizeof(RGNDATAHEADER)) continue;
        auto* data = static_cast<RGNDATA*>(GlobalLock(b->hData));
        RECT* rects = reinterpret_cast<RECT*>(data->Buffer);
        // The header's count is capped by what the block can hold, as blocks may come from an
        // archive: 96 bytes hold at most (96 - 32) / 16 = 4 rectangles, whatever nCount says.
        DWORD n = std::min<DWORD>(data->rdh.nCount, (b->nSize - sizeof(RGNDATAHEADER)) / sizeof(RECT));
        for (DWORD i = 0; i < n; ++i) f(rects[i]);
        GlobalUnlock(b->hData);
    }
}

} // namespace

// Empties the list of blocks but keeps bFilled and crColor, which lets BuildAreaRegions carry an
// area's fill over to its new blocks.
void COutlineAreaList::RemoveAll()
{
    while (pHead) {
        COutlineBlock* next = pHead->pNext;
        if (pHead->hRegion) DeleteObject(pHead->hRegion);
        if (pHead->hData) GlobalFree(pHead->hData);
        delete pHead;
        pHead = next;
    }
    nCount = 0;
}

// Takes over hData without counting the block. Callers raise nCount themselves, and MakeAreaBlock
// writes that count ahead of the blocks, so the two must stay in step.
void COutlineAreaList::AddHead(HGLOBAL hData, DWORD nSize)
{
    auto* b = new COutlineBlock;
    b->hData = hData;
    b->nSize = nSize;
    b->pNext = pHead;
    pHead = b;
}

void COutlineAreaList::DeleteRegions()
{
    for (COutlineBlock* b = pHead; b; b = b->pNext)
        if (b->hRegion) {
            DeleteObject(b->hRegion);
            b->hRegion = nullptr;
        }
}

COutline::COutline() : m_pAreas(new COutlineAreaList[OUTLINE_AREA_COUNT]) {}

COutline::COutline(LPCTSTR lpszPath) : COutline()
{
    m_strUrl = lpszPath ? lpszPath : "";
    LoadPicture();
}

COutline::~COutline()
{
    delete m_pBitmap;
    delete[] m_pAreas;
}

void COutline::SetPicture(CPictureInfo* p)
{
    if (p == m_pBitmap) return;
    delete m_pBitmap;
    m_pBitmap = p;
}

const COutlineAreaList* COutline::GetArea(int nLabel) const
{
    return m_pAreas && nLabel >= 0 && nLabel < OUTLINE_AREA_COUNT ? &m_pAreas[nLabel] : nullptr;
}

BOOL COutline::LoadPicture()
{
    // Cleared first, so a failed load leaves null. Eight bits are asked for because LabelMaskAreas
    // reads one byte per pixel.
    SetPicture(nullptr);
    m_pBitmap = LoadOwnPicture(8);
    return m_pBitmap != nullptr;
}

int COutline::GetPictureWidth() { return IsLoaded() ? m_pBitmap->GetWidth() : -1; }
int COutline::GetPictureHeight() { return IsLoaded() ? std::abs((int)m_pBitmap->GetHeight()) : -1; }

// Works in two passes: the first labels pixels from their left and lower neighbours and notes
// which labels belong together, the second gathers each row's pixels of one final label into runs.
// False only when the labels run out; a picture that is invalid or not 8-bit gives true with empty
// runs and background -1.
bool COutline::LabelMaskAreas(const CPictureInfo& picture, COutlineRunLists& runs, int& nBackground)
{
    runs.assign(OUTLINE_AREA_COUNT, {});
    nBackground = -1;
    const BITMAPINFOHEADER* h = picture.GetHeader();
    if (!picture.IsValid() || h->biBitCount != 8) return true;
    const LONG W = h->biWidth, H = std::abs((int)h->biHeight);
    const DWORD stride = DibRowBytes(W, 8);
    const BYTE* bits = picture.GetBits();
    if (W <= 0 || H <= 0) return true;

    // The first value that differs from the first pixel is taken as the line colour: with 255 255
    // 0 255 the line is 0. In a picture of a single value line stays -1, which no byte equals, and
    // the whole picture becomes one area.
    int first = bits[0], line = -1;
    for (LONG r = 0; r < H && line < 0; ++r)
        for (LONG x = 0; x < W; ++x)
            if (bits[(size_t)r * stride + x] != first) {
                line = bits[(size_t)r * stride + x];
                break;
            }

    // Labels merge by pointing the label below at the left one.
    std::vector<int> parent(OUTLINE_AREA_COUNT);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int l) {
        while (parent[l] != l) l = parent[l] = parent[parent[l]];
        return l;
    };
    std::vector<int> labels((size_t)W * H);
    int next = 2;
    for (LONG r = 0; r < H; ++r) {
        const BYTE* row = bits + (size_t)r * stride;
        const BYTE* below = r > 0 ? row - stride : nullptr;
        int* lab = &labels[(size_t)r * W];
        const int* labBelow = r > 0 ? lab - W : nullptr;
        for (LONG x = 0; x < W; ++x) {
            int v = row[x];
            if (v == line) {
                lab[x] = 1;
                continue;
            }
            // Only side neighbours count, so pixels that touch at a corner alone stay in different
            // areas unless they are joined elsewhere.
            bool sameLeft = x > 0 && row[x - 1] == v;
            bool sameBelow = below && below[x] == v;
            if (sameLeft) {
                lab[x] = find(lab[x - 1]);
                if (sameBelow) {
                    // The arms of a U meet here: if the left arm has label 2 and the right one 3,
                    // then 3 now points at 2. The number 3 stays spent, so one area can use up
                    // several labels.
                    int b = find(labBelow[x]);
                    if (b != lab[x]) parent[b] = lab[x];
                }
            } else if (sameBelow) {
                lab[x] = find(labBelow[x]);
            } else {
                // Labels are not reused after merging; the table holds only so many.
                if (next >= OUTLINE_AREA_COUNT) return false;
                lab[x] = next++;
            }
        }
    }
    for (LONG r = 0; r < H; ++r) {
        const int* lab = &labels[(size_t)r * W];
        LONG x = 0;
        while (x < W) {
            int l = find(lab[x]);
            LONG end = x + 1;
            while (end < W && find(lab[end]) == l) ++end;
            // The right end is exclusive: pixels 3 to 6 give left 3 and right 7. The last value is
            // provisional, as BuildAreas sets the bottom from the row.
            runs[(size_t)l].push_back({x, r, end, r - 1});
            x = end;
        }
    }
    nBackground = find(labels[0]);
    return true;
}

void COutline::ReportTooManyAreas() const
{
    CString msg;
    msg.Format(IDS_OUTLINE_TOO_MANY_AREAS, m_strTitle.IsEmpty() ? m_strUrl.GetString() : m_strTitle.GetString(),
               OUTLINE_AREA_COUNT - 2);
    AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
}

// Without a filled area there is nothing to lose, so that answers false before any comparison.
// Otherwise the fills count as changed when the background has another label, or when a label that
// had no blocks now has runs. Must be asked while the old lists are still there.
bool COutline::AreasWouldChange(const COutlineRunLists& runs, int nNewBackground) const
{
    if (!m_bBuilt || !m_pAreas) return false;
    bool anyFilled = false;
    for (int i = 2; i < OUTLINE_AREA_COUNT && !anyFilled; ++i) anyFilled = m_pAreas[i].bFilled;
    if (!anyFilled) return false;
    if (m_nBackground != -1 && m_nBackground != nNewBackground) return true;
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i)
        if (i != nNewBackground && !runs[(size_t)i].empty() && m_pAreas[i].nCount == 0) return true;
    return false;
}

BOOL COutline::PrepareAreas(CSize size)
{
    if (!m_pBitmap && !LoadPicture()) return FALSE;
    return BuildAreas(size);
}

// FALSE only when there are too many areas, and then the earlier areas, grid and background are
// untouched. A missing picture or a failed scaling gives TRUE without a build.
BOOL COutline::BuildAreas(CSize size)
{
    if (!m_pBitmap || !m_pBitmap->IsValid() || !m_pAreas) return TRUE;
    CPictureInfo* resized = ScalePicture(*m_pBitmap, size.cx, size.cy);
    if (!resized) return TRUE;
    COutlineRunLists runs;
    int background = -1;
    bool labelled = LabelMaskAreas(*resized, runs, background);
    const LONG W = resized->GetWidth(), H = std::abs((int)resized->GetHeight());
    delete resized;
    if (!labelled) {
        ReportTooManyAreas();
        return FALSE;
    }
    m_sizeGrid = CSize(W, H);
    // Has to come before m_nBackground is overwritten and BuildAreaRegions empties the lists,
    // since it compares with both.
    bool changed = AreasWouldChange(runs, background);
    m_nBackground = background;
    for (auto& list : runs)
        for (COutlineRun& run : list) {
            LONG row = run.top;
            // Row 0 of the bitmap is taken as its lowest, so rows are turned to count from the
            // top: with H = 10, row 0 becomes 9 to 10. A flipped outline then turns this into 0 to
            // 1.
            run.top = H - 1 - row;
            run.bottom = H - row;
            if (m_bFlipped) {
                LONG t = run.top;
                run.top = H - run.bottom;
                run.bottom = H - t;
            }
            // With W = 20 a mirrored run from 3 to 7 becomes 13 to 17; the ends trade places so
            // that left stays the smaller one.
            if (m_bMirrored) {
                LONG l = run.left;
                run.left = W - run.right;
                run.right = W - l;
            }
        }
    BuildAreaRegions(runs, changed);
    CreateRegions();
    m_bBuilt = true;
    return TRUE;
}

void COutline::BuildAreaRegions(const COutlineRunLists& runs, bool bChanged)
{
    m_nAreaBound = -1;
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i) {
        COutlineAreaList& area = m_pAreas[i];
        area.RemoveAll();
        // After a change a label may stand for another area, so its fill is dropped; the colour
        // value stays.
        if (bChanged) area.bFilled = false;
        const auto& list = runs[(size_t)i];
        if (list.empty() || i == m_nBackground) continue;
        // 2500 runs make blocks of 1000, 1000 and 500 rectangles. AddHead puts the last one first,
        // which does not affect drawing, as all blocks of an area share one colour.
        for (size_t at = 0; at < list.size(); at += kRectsPerBlock) {
            DWORD n = (DWORD)std::min<size_t>(kRectsPerBlock, list.size() - at);
            DWORD bytes = sizeof(RGNDATAHEADER) + n * sizeof(RECT);
            HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes);
            if (!h) continue;
            auto* data = static_cast<RGNDATA*>(GlobalLock(h));
            // The bounds start inside out, so the first rectangle sets all four sides.
            data->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, n, 0, {INT_MAX, INT_MAX, 0, 0}};
            RECT* rects = reinterpret_cast<RECT*>(data->Buffer);
            for (DWORD k = 0; k < n; ++k) {
                const COutlineRun& r = list[at + k];
                rects[k] = {r.left, r.top, r.right, r.bottom};
                RECT& b = data->rdh.rcBound;
                b.left = std::min(b.left, r.left);
                b.top = std::min(b.top, r.top);
                b.right = std::max(b.right, r.right);
                b.bottom = std::max(b.bottom, r.bottom);
            }
            GlobalUnlock(h);
            area.AddHead(h, bytes);
            ++area.nCount;
        }
    }
}

// Only a filled area gets regions. For an unfilled one the old regions are deleted and left null,
// and FillAreaAt makes them when they are needed.
void COutline::CreateAreaRegions(COutlineAreaList& area)
{
    for (COutlineBlock* b = area.pHead; b; b = b->pNext) {
        if (!b->hData) continue;
        if (b->hRegion) DeleteObject(b->hRegion);
        b->hRegion = area.bFilled ? RegionFromBlock(*b, nullptr) : nullptr;
    }
}

void COutline::CreateRegions()
{
    if (!m_pAreas) return;
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i) {
        if (i == m_nBackground) continue;
        // The line is drawn without a fill by the user, so it is marked filled here to get its
        // regions.
        if (i == 1) m_pAreas[i].bFilled = true;
        CreateAreaRegions(m_pAreas[i]);
    }
}

BOOL COutline::AllRegionsCreated() const
{
    if (!m_pAreas) return FALSE;
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i) {
        if (i == m_nBackground) continue;
        for (COutlineBlock* b = m_pAreas[i].pHead; b; b = b->pNext)
            if (b->hData && !b->hRegion) return FALSE;
    }
    return TRUE;
}

// Draws at the size the areas were built for: regions are only moved to the target's corner, and
// the target's width and height play no part. Use DrawScaled for another size.
void COutline::Draw(HDC hDC, const CRect& rcTarget)
{
    if (!m_pAreas) return;
    POINT at = {rcTarget.left, rcTarget.top};
    auto fillArea = [&](COutlineAreaList& area, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        for (COutlineBlock* b = area.pHead; b; b = b->pNext)
            if (b->hRegion) FillMoved(hDC, b->hRegion, at, brush);
        DeleteObject(brush);
    };
    fillArea(m_pAreas[1], RGB(0, 0, 0));
    if (m_bContourOnly) return;
    for (int i = 2, n = AreaBound(); i < n; ++i)
        if (m_pAreas[i].bFilled && i != m_nBackground) fillArea(m_pAreas[i], m_pAreas[i].crColor);
}

// One past the highest label that has blocks, cached so that Draw need not walk the whole table:
// with 14 as the highest, the result is 15. Code that replaces the lists must set m_nAreaBound
// back to -1.
int COutline::AreaBound() const
{
    if (m_nAreaBound < 0) {
        m_nAreaBound = 0;
        if (m_pAreas)
            for (int i = OUTLINE_AREA_COUNT - 1; i >= 0; --i)
                if (m_pAreas[i].pHead) {
                    m_nAreaBound = i + 1;
                    break;
                }
    }
    return m_nAreaBound;
}

void COutline::DrawScaled(HDC hDC, const CRect& rcTarget)
{
    if (!m_pAreas || m_sizeGrid.cx <= 0 || m_sizeGrid.cy <= 0) return;
    // Regions are built from the block data at the new scale, so no stored region is needed. A
    // grid 200 wide drawn 400 wide gives the factor 2, and a run from 10 to 20 covers 20 to 40.
    XFORM xf = {(FLOAT)rcTarget.Width() / (FLOAT)m_sizeGrid.cx,  0, 0,
                (FLOAT)rcTarget.Height() / (FLOAT)m_sizeGrid.cy, 0, 0};
    auto fillArea = [&](COutlineAreaList& area, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        for (COutlineBlock* b = area.pHead; b; b = b->pNext) {
            HRGN r = RegionFromBlock(*b, &xf);
            if (!r) continue;
            OffsetRgn(r, rcTarget.left, rcTarget.top);
            FillRgn(hDC, r, brush);
            DeleteObject(r);
        }
        DeleteObject(brush);
    };
    fillArea(m_pAreas[1], RGB(0, 0, 0));
    if (m_bContourOnly) return;
    for (int i = 2; i < OUTLINE_AREA_COUNT; ++i)
        if (m_pAreas[i].bFilled && i != m_nBackground) fillArea(m_pAreas[i], m_pAreas[i].crColor);
}

void COutline::DrawOpaque(HDC hDC, const CRect& rcTarget)
{
    const CPictureInfo* p = m_pBitmap ? m_pBitmap : m_pThumbnail;
    if (!p || !p->IsValid()) return;
    int old = SetStretchBltMode(hDC, COLORONCOLOR);
    DrawPicture(hDC, rcTarget, *p, SRCCOPY);
    SetStretchBltMode(hDC, old);
}

// A trial of BuildAreas that stores nothing. TRUE lets the caller go on, also when there are too
// many areas, which BuildAreas itself reports; FALSE comes only from the user's No.
BOOL COutline::CheckResize(CSize size)
{
    if (!m_pBitmap || !m_pBitmap->IsValid()) return TRUE;
    CPictureInfo* resized = ScalePicture(*m_pBitmap, size.cx, size.cy);
    if (!resized) return TRUE;
    COutlineRunLists runs;
    int background = -1;
    bool labelled = LabelMaskAreas(*resized, runs, background);
    delete resized;
    if (!labelled || !AreasWouldChange(runs, background)) return TRUE;
    return AfxMessageBox(IDS_OUTLINE_FILLS_CHANGE, MB_YESNO | MB_ICONQUESTION) != IDNO;
}

// The built rectangles are one row high, so comparing top with pt.y is enough to find the row. The
// point is in grid coordinates, not those of a scaled drawing. The lowest label that matches wins;
// -1 when none does.
int COutline::FindArea(CPoint pt) const
{
    if (!m_pAreas) return -1;
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i) {
        bool found = false;
        ForEachRect(m_pAreas[i], [&](const RECT& r) {
            if (!found && r.top == pt.y && r.left <= pt.x && pt.x <= r.right) found = true;
        });
        if (found) return i;
    }
    return -1;
}

BOOL COutline::IsFillableAt(CPoint pt) const
{
    int a = FindArea(pt);
    return a >= 0 && a != 1 && a != m_nBackground;
}

BOOL COutline::FillAreaAt(CPoint pt, COLORREF crColor)
{
    int a = FindArea(pt);
    if (a < 0) return FALSE;
    COutlineAreaList& area = m_pAreas[a];
    area.crColor = crColor;
    area.bFilled = true;
    // An area that was unfilled at the last CreateRegions has blocks without regions; they are
    // made now, or Draw would show nothing. Looking at the head is enough, since an area's regions
    // are made together.
    if (area.pHead && !area.pHead->hRegion) CreateAreaRegions(area);
    return TRUE;
}

BOOL COutline::ClearAreaAt(CPoint pt)
{
    int a = FindArea(pt);
    if (a < 0) return FALSE;
    // The regions stay: Draw checks bFilled for the labels from 2, and a later fill can use them
    // again.
    m_pAreas[a].bFilled = false;
    return TRUE;
}

COutlineAreaState COutline::GetAreaStateAt(CPoint pt) const
{
    int a = FindArea(pt);
    if (a < 0) return {(COLORREF)-1, false};
    return {m_pAreas[a].crColor, m_pAreas[a].bFilled};
}

BOOL COutline::SetAreaStateAt(CPoint pt, const COutlineAreaState& state)
{
    int a = FindArea(pt);
    if (a < 0) return FALSE;
    COutlineAreaList& area = m_pAreas[a];
    area.crColor = state.crColor;
    area.bFilled = state.bFilled;
    if (area.bFilled && area.pHead && !area.pHead->hRegion) CreateAreaRegions(area);
    return TRUE;
}

// Labels 0 and 1 are refused. No regions are made here, so an area without them appears in Draw
// only after CreateRegions; DrawScaled does not need them.
BOOL COutline::SetAreaColor(int nLabel, COLORREF crColor, BOOL bFilled)
{
    if (!m_pAreas || nLabel < 2 || nLabel >= OUTLINE_AREA_COUNT) return FALSE;
    m_pAreas[nLabel].crColor = crColor;
    m_pAreas[nLabel].bFilled = bFilled != FALSE;
    return TRUE;
}

// Changes the rectangles in the blocks, so size.cx must be the width they were built for. The flag
// makes later builds mirror too, and the regions are made anew because they still show the old
// side.
void COutline::MirrorHorizontal(CSize size)
{
    m_bMirrored = !m_bMirrored;
    if (!m_pAreas) return;
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i)
        ForEachRect(m_pAreas[i], [&](RECT& r) {
            LONG l = r.left;
            r.left = size.cx - r.right;
            r.right = size.cx - l;
        });
    CreateRegions();
}

void COutline::FlipVertical(CSize size)
{
    m_bFlipped = !m_bFlipped;
    if (!m_pAreas) return;
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i)
        ForEachRect(m_pAreas[i], [&](RECT& r) {
            LONG t = r.top;
            r.top = size.cy - r.bottom;
            r.bottom = size.cy - t;
        });
    CreateRegions();
}

// Stores neither areas nor picture. The zero only holds a place in the format and is read into
// unused, so it must keep its position.
void COutline::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << m_strCategory << m_strTitle << (DWORD)0 << ArchivedPathFlags();
    } else {
        DWORD unused = 0, relative = 0;
        ar >> m_strUrl >> m_strCategory >> m_strTitle >> unused >> relative;
        SetArchivedPathFlags(relative);
    }
}

void COutline::SerializeContent(CArchive& ar) { SerializeNamedContent(ar, m_strCategory); }

// Must agree with MakeAreaBlock: 12 bytes for each area and 4 plus the data for each block, so an
// area with one block of 64 bytes takes 12 + 68 = 80. Needs a non-null m_pAreas.
DWORD COutline::AreaBlockSize() const
{
    DWORD size = 12 * OUTLINE_AREA_COUNT;
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i)
        for (COutlineBlock* b = m_pAreas[i].pHead; b; b = b->pNext) size += 4 + b->nSize;
    return size;
}

std::vector<BYTE> COutline::MakeAreaBlock() const
{
    std::vector<BYTE> out;
    out.reserve(AreaBlockSize());
    auto put = [&](const void* p, size_t n) { out.insert(out.end(), (const BYTE*)p, (const BYTE*)p + n); };
    auto putDword = [&](DWORD v) { put(&v, 4); };
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i) {
        const COutlineAreaList& a = m_pAreas[i];
        putDword(a.bFilled ? 1 : 0);
        putDword(a.crColor);
        putDword(a.nCount);
        for (COutlineBlock* b = a.pHead; b; b = b->pNext) {
            putDword(b->nSize);
            if (b->nSize) {
                put(GlobalLock(b->hData), b->nSize);
                GlobalUnlock(b->hData);
            }
        }
    }
    return out;
}

// The reader reports a lack of data by false or by throwing. After a false pAreas may be partly
// filled, so LoadAreasFromScratch reads into a new array and swaps it in only on success.
bool COutline::ReadAreaBlock(const std::function<bool(void*, DWORD)>& read, COutlineAreaList* pAreas)
{
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i) {
        COutlineAreaList& a = pAreas[i];
        DWORD filled = 0, colour = 0, count = 0;
        if (!read(&filled, 4) || !read(&colour, 4) || !read(&count, 4)) return false;
        a.RemoveAll();
        a.bFilled = filled == 1;
        a.crColor = colour;
        for (DWORD k = 0; k < count; ++k) {
            DWORD size = 0;
            if (!read(&size, 4)) return false;
            // Read in pieces, so a damaged size costs no more memory than the data there are, and
            // nothing is left behind when the reader throws.
            std::vector<BYTE> data;
            for (DWORD done = 0; done < size;) {
                DWORD n = std::min<DWORD>(size - done, 0x10000);
                data.resize((size_t)done + n);
                if (!read(data.data() + done, n)) return false;
                done += n;
            }
            HGLOBAL h = nullptr;
            if (size) {
                h = GlobalAlloc(GMEM_MOVEABLE, size);
                if (!h) return false;
                std::memcpy(GlobalLock(h), data.data(), size);
                GlobalUnlock(h);
            }
            a.AddHead(h, size);
            ++a.nCount;
        }
    }
    return true;
}

void COutline::SerializeFull(CArchive& ar, BOOL bWithPicture)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << m_strCategory << m_strTitle;
        ar << (DWORD)m_bRelativePath << (DWORD)m_bMirrored << (DWORD)m_bFlipped << (DWORD)m_bContourOnly;
        ar << (int)m_nBackground;
        if (m_pAreas) {
            ar << (DWORD)1;
            std::vector<BYTE> block = MakeAreaBlock();
            ar.Write(block.data(), (UINT)block.size());
        } else {
            ar << (DWORD)0;
        }
        if (bWithPicture) StorePictureRecord(ar, m_pBitmap, false);
        return;
    }
    DWORD relative, mirrored, flipped, contour, flag;
    ar >> m_strUrl >> m_strCategory >> m_strTitle >> relative >> mirrored >> flipped >> contour >> m_nBackground;
    m_bRelativePath = relative == 1;
    m_bMirrored = mirrored == 1;
    m_bFlipped = flipped == 1;
    m_bContourOnly = contour == 1;
    ar >> flag;
    if (flag == 1) {
        // The smart pointer owns the new array while it is read, so when the reader throws it is
        // freed and the old areas remain.
        std::unique_ptr<COutlineAreaList[]> areas(new COutlineAreaList[OUTLINE_AREA_COUNT]);
        ReadAreaBlock(
            [&ar](void* p, DWORD n) {
                ar.CheckAvailable(n);
                if (ar.Read(p, n) != n) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
                return true;
            },
            areas.get());
        delete[] m_pAreas;
        m_pAreas = areas.release();
        m_nAreaBound = -1;
    }
    if (bWithPicture) {
        // Dropped first: if reading the record throws, m_pBitmap is null and not a deleted
        // pointer.
        SetPicture(nullptr);
        m_pBitmap = LoadPictureRecord(ar);
    }
}

COVObj* COutline::Clone() const
{
    auto* copy = new COutline;
    copy->m_strTitle = m_strTitle;
    copy->m_strCategory = m_strCategory;
    copy->m_strUrl = m_strUrl;
    copy->m_bRelativePath = m_bRelativePath;
    copy->m_bUnresolved = m_bUnresolved;
    copy->m_bMirrored = m_bMirrored;
    copy->m_bFlipped = m_bFlipped;
    copy->m_bContourOnly = m_bContourOnly;
    copy->m_nBackground = m_nBackground;
    copy->m_sizeGrid = m_sizeGrid;
    copy->SetThumbnail(m_pThumbnail ? m_pThumbnail->Clone() : nullptr);
    copy->m_pBitmap = m_pBitmap ? m_pBitmap->Clone() : nullptr;
    if (m_pAreas) {
        for (int i = 0; i < OUTLINE_AREA_COUNT; ++i) {
            const COutlineAreaList& a = m_pAreas[i];
            COutlineAreaList& c = copy->m_pAreas[i];
            c.bFilled = a.bFilled;
            c.crColor = a.crColor;
            for (COutlineBlock* b = a.pHead; b; b = b->pNext) {
                c.AddHead(b->hData ? CopyBlock(b->hData, b->nSize) : nullptr, b->nSize);
                // Made from the copied data rather than shared, since each list deletes its own
                // regions.
                c.pHead->hRegion = RegionFromBlock(*c.pHead, nullptr);
                ++c.nCount;
            }
        }
    } else {
        delete[] copy->m_pAreas;
        copy->m_pAreas = nullptr;
    }
    return copy;
}

// 8 bytes for the two flags, then 4 plus the data for the picture and for the areas: 5000 and
// 20000 bytes give 8 + 5004 + 20004 = 25016. A picture without areas gives 0, on which
// SaveToScratch refuses.
DWORD COutline::GetScratchSize() const
{
    if (m_pBitmap && !m_pAreas) return 0;
    DWORD size = 8;
    if (m_pBitmap) size += 4 + m_pBitmap->GetSize();
    if (m_pAreas) size += 4 + AreaBlockSize();
    return size;
}

BOOL COutline::SaveAreasToScratch(DWORD& hRecord, DWORD& dwOffset)
{
    if (!m_pAreas) return FALSE;
    std::vector<BYTE> block = MakeAreaBlock();
    return ScratchWriteRecord(hRecord, 4 + (DWORD)block.size(), dwOffset, [&](DWORD& at) {
        return ScratchWriteDword(hRecord, (DWORD)block.size(), at) &&
               ScratchWriteBytes(hRecord, block.data(), (DWORD)block.size(), at);
    });
}

BOOL COutline::LoadAreasFromScratch(DWORD hRecord, DWORD& dwOffset)
{
    DWORD at = dwOffset, size = 0;
    if (!ScratchReadDword(hRecord, size, at)) return FALSE;
    if (size == 0) {
        dwOffset = at;
        return TRUE;
    }
    std::vector<BYTE> block(size);
    if (!ScratchReadBytes(hRecord, block.data(), size, at)) return FALSE;
    size_t pos = 0;
    auto* areas = new COutlineAreaList[OUTLINE_AREA_COUNT];
    bool ok = ReadAreaBlock(
        [&](void* p, DWORD n) {
            if (block.size() - pos < n) return false;
            std::memcpy(p, block.data() + pos, n);
            pos += n;
            return true;
        },
        areas);
    if (!ok) {
        delete[] areas;
        return FALSE;
    }
    delete[] m_pAreas;
    m_pAreas = areas;
    m_nAreaBound = -1;
    // The record holds no GDI regions, so they are made again, here for unfilled areas too.
    for (int i = 0; i < OUTLINE_AREA_COUNT; ++i)
        for (COutlineBlock* blk = m_pAreas[i].pHead; blk; blk = blk->pNext)
            if (blk->hData) blk->hRegion = RegionFromBlock(*blk, nullptr);
    dwOffset = at;
    return TRUE;
}

BOOL COutline::SaveToScratch(DWORD& hRecord, DWORD& dwOffset)
{
    DWORD size = GetScratchSize();
    if (size == 0) return FALSE;
    bool ok = ScratchWriteRecord(hRecord, size, dwOffset, [&](DWORD& at) {
        return ScratchWriteDword(hRecord, m_pBitmap ? 1 : 0, at) &&
               (!m_pBitmap || ScratchWritePicture(hRecord, *m_pBitmap, at)) &&
               ScratchWriteDword(hRecord, m_pAreas ? 1 : 0, at) && (!m_pAreas || SaveAreasToScratch(hRecord, at));
    });
    if (!ok) return FALSE;
    // Memory is given up only once everything is written, so a failed write leaves the object
    // complete.
    SetPicture(nullptr);
    delete[] m_pAreas;
    m_pAreas = nullptr;
    return TRUE;
}

// Reads in the order SaveToScratch wrote: picture flag, picture, area flag, areas. The offset
// moves on with the reads, so after a failure it may stand inside the record, and a picture read
// before the failure stays set.
BOOL COutline::LoadFromScratch(DWORD hRecord, DWORD& dwOffset)
{
    if (hRecord == 0 || ScratchRecordSize(hRecord) == 0) return FALSE;
    DWORD flag = 0;
    if (!ScratchReadDword(hRecord, flag, dwOffset)) return FALSE;
    if (flag == 1) {
        DWORD n = 0;
        if (!ScratchReadDword(hRecord, n, dwOffset)) return FALSE;
        CPictureInfo* p = ScratchReadPicture(hRecord, n, dwOffset);
        if (!p) return FALSE;
        SetPicture(p);
    }
    if (!ScratchReadDword(hRecord, flag, dwOffset)) return FALSE;
    if (flag == 0) return TRUE;
    if (!m_pAreas) m_pAreas = new COutlineAreaList[OUTLINE_AREA_COUNT];
    m_nAreaBound = -1;
    return LoadAreasFromScratch(hRecord, dwOffset);
}
