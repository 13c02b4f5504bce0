/*
 * Holds a private copy of the print settings and renders the chosen sheet and page of the project
 * into a memory DC for the preview views. SetPrintInfo makes the copy, UpdatePrintInfo brings in
 * later changes, and SetSheet and SetPage move through the job; RenderPreview does the drawing for
 * them. Finished bitmaps stay in m_cache, oldest first, and the one shown is selected into
 * m_pPrintInfo->pDC while m_hOldBitmap keeps the DC's own. It has to be selected out before it is
 * deleted, which dictates the order of steps in ReleasePreview and RenderPreview.
 */
#include "print/PreviewDocument.h"

#include "core/Log.h"
#include "platform/mfc/WinApp.h"
#include "platform/gdi/DC.h"
#include "platform/print/Winspool.h"
#include "platform/user/WaitCursor.h"
#include "print/PaperFormat.h"
#include "print/PageMapping.h"
#include "print/PrintManager.h"
#include "print/PreviewView.h"
#include "print/PreviewWndFrame.h"
#include "project/Category.h"
#include "project/EventStore.h"
#include "project/OVEvent.h"
#include "project/XmlProject.h"
#include "res/resource.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNCREATE(CPreviewDocument, CDocument)

namespace {

// Rendered bitmaps kept at most: a few sheets and zooms, never more than this many bytes.
constexpr size_t kCacheEntries = 8;
// This is 100,663,296 bytes. A full-size 2100 x 2970 bitmap counts as 24,948,000, so four fit and
// a fifth pushes out the oldest.
constexpr int64_t kCacheBytes = int64_t(96) << 20;

// What of the record's flags the page bitmap depends on.
constexpr DWORD kRenderFlags = PRINT_CONTOUR | PRINT_MIRROR | PRINT_SERIAL;

bool IsPortrait(const CString& orientation)
{
    CString portrait;
    portrait.LoadString(IDS_PS_PORTRAIT);
    return orientation.CompareNoCase(portrait) == 0;
}

int64_t BitmapBytes(CSize s) { return int64_t(s.cx) * s.cy * 4; }

} // namespace

CPreviewDocument::CPreviewDocument() = default;

CPreviewDocument::~CPreviewDocument() { DeleteContents(); }

BOOL CPreviewDocument::OnNewDocument()
{
    if (!CDocument::OnNewDocument()) return FALSE;
    m_nSheet = 0;
    m_nPage = 0;
    return TRUE;
}

void CPreviewDocument::DeleteContents() { ReleasePreview(); }

void CPreviewDocument::Serialize(CArchive&) {}

CPreviewView* CPreviewDocument::FirstPreviewView() const
{
    // Just the first view is examined: if it is of another class, the result is null even when a
    // preview view follows.
    POSITION pos = GetFirstViewPosition();
    CView* view = pos ? GetNextView(pos) : nullptr;
    return view && view->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(view) : nullptr;
}

void CPreviewDocument::TellUnsupported()
{
    if (m_fnTellUnsupported)
        m_fnTellUnsupported();
    else
        AfxMessageBox(IDS_PRINT_PAPER_UNSUPPORTED, MB_OK);
}

void CPreviewDocument::SetPrintInfo(const PrintInfo* pSource)
{
    ReleasePreview();
    if (!pSource) return;
    // The page type is cloned and belongs to this record, while the project is shared and never
    // deleted here. The source's pDC is not copied: ReleasePreview deletes the DC it finds in the
    // record, which would destroy the caller's.
    m_pPrintInfo = new PrintInfo{};
    m_pPrintInfo->dwFlags = pSource->dwFlags;
    m_pPrintInfo->pProject = pSource->pProject;
    m_pPrintInfo->nFirstPosition = pSource->nFirstPosition;
    m_pPrintInfo->nLastPosition = pSource->nLastPosition;
    m_pPrintInfo->nSides = pSource->nSides;
    m_pPrintInfo->fScaleX = pSource->fScaleX;
    m_pPrintInfo->fScaleY = pSource->fScaleY;
    m_pPrintInfo->pPageType = pSource->pPageType ? pSource->pPageType->Clone() : nullptr;
    if (FirstPreviewView()) UpdatePreview();
}

void CPreviewDocument::DropCache()
{
    HBITMAP selected = nullptr;
    if (m_pPrintInfo && m_pPrintInfo->pDC)
        selected = static_cast<HBITMAP>(::GetCurrentObject(m_pPrintInfo->pDC->GetSafeHdc(), OBJ_BITMAP));
    // The bitmap in the DC is spared, since GDI does not delete a selected one. It goes back into
    // the list under sheet -1, which no look-up asks for, and RenderPreview deletes it once it has
    // left the DC.
    for (const Rendered& r : m_cache)
        if (r.hBitmap != selected) ::DeleteObject(r.hBitmap);
    m_cache.clear();
    // A bitmap still shown is no longer kept: it goes with the next release.
    if (selected && m_hOldBitmap && selected != m_hOldBitmap) m_cache.push_back({-1, -1, {}, {}, 0, selected});
}

// Frees what the record owns: the DC, the page type and pPageDC. The DC's own bitmap goes back
// first, then the DC is deleted and the kept bitmaps last, so none of them is still selected at
// that moment. Repeated calls find nothing more to free.
void CPreviewDocument::ReleasePreview()
{
    if (m_pPrintInfo) {
        if (CDC* dc = m_pPrintInfo->pDC) {
            if (m_hOldBitmap) {
                ::SelectObject(dc->GetSafeHdc(), m_hOldBitmap);
                m_hOldBitmap = nullptr;
            }
            dc->DeleteDC();
            delete dc;
            m_pPrintInfo->pDC = nullptr;
        }
        delete m_pPrintInfo->pPageType;
        delete m_pPrintInfo->pPageDC;
        delete m_pPrintInfo;
        m_pPrintInfo = nullptr;
    }
    for (const Rendered& r : m_cache) ::DeleteObject(r.hBitmap);
    m_cache.clear();
    m_rectPrintArea.SetRectEmpty();
}

// True means that pDC holds the picture of the current sheet and page at the current zoom. Once
// the previous DC has been removed, a failure leaves pDC null, so callers must not count on the
// old picture.
bool CPreviewDocument::RenderPreview()
{
    CWaitCursor wait;
    if (!m_pPrintInfo || !m_pPrintInfo->pPageType) return false;
    PRINTER_INFO_2* printer = m_ppPrinterInfo ? *m_ppPrinterInfo : nullptr;
    if (!printer || !printer->pPrinterName) {
        TellUnsupported();
        return false;
    }
    CPreviewView* view = FirstPreviewView();
    if (!view) return false;
    HDC viewDC = ::GetDC(view->GetSafeHwnd());
    if (!viewDC) {
        TellUnsupported();
        return false;
    }
    struct ViewDC
    {
        HWND w;
        HDC dc;
        ~ViewDC() { ::ReleaseDC(w, dc); }
    } releaseViewDC{view->GetSafeHwnd(), viewDC};

    // The previous render leaves the memory context; its bitmap stays among the kept ones.
    if (CDC* dc = m_pPrintInfo->pDC) {
        if (m_hOldBitmap) ::SelectObject(dc->GetSafeHdc(), m_hOldBitmap);
        m_hOldBitmap = nullptr;
        dc->DeleteDC();
        delete dc;
        m_pPrintInfo->pDC = nullptr;
    }
    m_cache.erase(std::remove_if(m_cache.begin(), m_cache.end(),
                                 [](const Rendered& r) {
                                     if (r.sheet >= 0) return false;
                                     ::DeleteObject(r.hBitmap);
                                     return true;
                                 }),
                  m_cache.end());

    const CPaperFormat& format = *m_pPrintInfo->pPageType;
    CPageMappingEntry* entry =
        g_pPrintManager ? g_pPrintManager->GetPageMapping()->Lookup(printer, format.m_strPaperName) : nullptr;
    if (!entry) {
        TellUnsupported();
        return false;
    }
    std::vector<BYTE> defaults;
    const DEVMODE* devMode = printer->pDevMode;
    // Without a DEVMODE in the printer record the driver supplies its defaults: first the size,
    // then the contents, then a pass in and out that lets the driver check them. devMode points
    // into defaults, which therefore has to live outside this block.
    if (!devMode) {
        HANDLE h = nullptr;
        LONG size = 0;
        if (OpenPrinter(printer->pPrinterName, &h, nullptr)) {
            size = DocumentProperties(nullptr, h, printer->pPrinterName, nullptr, nullptr, 0);
            if (size > 0) {
                defaults.assign(std::max(size_t(size), sizeof(DEVMODE)), 0);
                auto* dm = reinterpret_cast<DEVMODE*>(defaults.data());
                if (DocumentProperties(nullptr, h, printer->pPrinterName, dm, nullptr, DM_OUT_BUFFER) >= 0 &&
                    DocumentProperties(nullptr, h, printer->pPrinterName, dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER) >= 0)
                    devMode = dm;
            }
            ClosePrinter(h);
        }
        if (!devMode) {
            TellUnsupported();
            return false;
        }
    }
    // Asked first for the number of papers, then for their sizes. A failure returns -1, hence the
    // max with 0 for the vector.
    const int count = DeviceCapabilities(printer->pPrinterName, printer->pPortName, DC_PAPERSIZE, nullptr, devMode);
    std::vector<POINT> sizes(size_t(std::max(count, 0)));
    const int got = count > 0 ? DeviceCapabilities(printer->pPrinterName, printer->pPortName, DC_PAPERSIZE,
                                                   reinterpret_cast<LPSTR>(sizes.data()), devMode)
                              : 0;
    if (count <= 0 || got <= 0) {
        TellUnsupported();
        return false;
    }
    // A remembered index beyond the driver's list is dropped, so the next look-up asks again.
    if (entry->m_nPaperIndex >= UINT(std::min(count, got))) {
        g_pPrintManager->GetPageMapping()->RemoveEntry(entry);
        TellUnsupported();
        return false;
    }
    const POINT paper = sizes[entry->m_nPaperIndex];
    m_sizePaper = CSize(paper.x, paper.y);
    const bool portrait = IsPortrait(format.m_strOrientation);
    if (!portrait) std::swap(m_sizePaper.cx, m_sizePaper.cy);
    // At zoom 100 one pixel stands for a tenth of a millimetre. Paper of 2100 x 2970 gives 1050 x
    // 1485 at zoom 50, and zoom 200 still gives 2100 x 2970 because of the cap.
    m_sizeBitmap = CSize(std::min(MulDiv(m_nZoom, m_sizePaper.cx, 100), int(m_sizePaper.cx)),
                         std::min(MulDiv(m_nZoom, m_sizePaper.cy, 100), int(m_sizePaper.cy)));

    // The printable area, from the printer device context of the dialog's record.
    CPreviewWndFrame* frame = dynamic_cast<CPreviewWndFrame*>(view->GetParentFrame());
    const PrintInfo* host = frame ? frame->GetHostPrintInfo() : nullptr;
    if (!host || !host->pDC || !host->pDC->GetSafeHdc()) {
        m_rectPrintArea.SetRectEmpty();
    } else {
        CDC* p = host->pDC;
        const int dpiX = std::max(1, p->GetDeviceCaps(LOGPIXELSX)), dpiY = std::max(1, p->GetDeviceCaps(LOGPIXELSY));
        CRect r(p->GetDeviceCaps(PHYSICALOFFSETX), p->GetDeviceCaps(PHYSICALOFFSETY), 0, 0);
        r.right = r.left + p->GetDeviceCaps(HORZRES);
        r.bottom = r.top + p->GetDeviceCaps(VERTRES);
        const DEVMODE* dm = printer->pDevMode ? printer->pDevMode : devMode;
        const int orientation = dm ? dm->dmOrientation : DMORIENT_PORTRAIT;
        // The printer may be set the other way round from the format; then the axes are exchanged
        // so that the area matches m_sizePaper.
        if ((portrait && orientation != DMORIENT_PORTRAIT) || (!portrait && orientation != DMORIENT_LANDSCAPE)) {
            std::swap(r.left, r.top);
            std::swap(r.right, r.bottom);
        }
        const CSize pixels(MulDiv(m_sizePaper.cx, dpiX, 254), MulDiv(m_sizePaper.cy, dpiY, 254));
        // At 600 dpi an offset of 100 pixels is 100 * 25.4 / 600 = 4.23 mm. The right and bottom
        // margins are what remains between the printable edge and the paper edge.
        m_strLeftMargin.Format("%.2f", r.left * 25.4 / dpiX);
        m_strTopMargin.Format("%.2f", r.top * 25.4 / dpiY);
        m_strRightMargin.Format("%.2f", (pixels.cx - r.right) * 25.4 / dpiX);
        m_strBottomMargin.Format("%.2f", (pixels.cy - r.bottom) * 25.4 / dpiY);
        // From printer pixels to tenths of a millimetre, then to bitmap pixels: an offset of 100
        // at 600 dpi becomes 42, and 21 at zoom 50. The cap in scale matches that of m_sizeBitmap.
        r = CRect(MulDiv(r.left, 254, dpiX), MulDiv(r.top, 254, dpiY), MulDiv(r.right, 254, dpiX),
                  MulDiv(r.bottom, 254, dpiY));
        auto scale = [this](LONG& v) { v = std::min(MulDiv(m_nZoom, int(v), 100), int(v)); };
        scale(r.left);
        scale(r.top);
        scale(r.right);
        scale(r.bottom);
        m_rectPrintArea = r;
    }
    if (m_sizeBitmap.cx <= 0 || m_sizeBitmap.cy <= 0) {
        TellUnsupported();
        return false;
    }

    auto* mem = new CDC;
    if (!mem->CreateCompatibleDC(CDC::FromHandle(viewDC))) {
        delete mem;
        return false;
    }
    const DWORD flags = m_pPrintInfo->dwFlags & kRenderFlags;
    // Zoom counts through the bitmap size. Positions and the rest of the paper format are not
    // compared, so UpdatePrintInfo must empty the cache when they change.
    auto kept = std::find_if(m_cache.begin(), m_cache.end(), [&](const Rendered& r) {
        return r.sheet == m_nSheet && r.page == m_nPage && r.bitmap == m_sizeBitmap && r.paper == m_sizePaper &&
               r.flags == flags;
    });
    if (kept != m_cache.end()) {
        // Shown again as it was rendered; it becomes the newest.
        Rendered r = *kept;
        m_cache.erase(kept);
        m_cache.push_back(r);
        m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(mem->GetSafeHdc(), r.hBitmap));
        m_pPrintInfo->pDC = mem;
        return true;
    }
    // Made compatible with the view's DC, not with mem: a new memory DC holds a one-pixel
    // monochrome bitmap, and a bitmap matching it would be monochrome too.
    HBITMAP bitmap = ::CreateCompatibleBitmap(viewDC, m_sizeBitmap.cx, m_sizeBitmap.cy);
    HGDIOBJ old = bitmap ? ::SelectObject(mem->GetSafeHdc(), bitmap) : nullptr;
    if (!bitmap || !old) {
        if (bitmap) ::DeleteObject(bitmap);
        mem->DeleteDC();
        delete mem;
        return false;
    }
    // From here the record owns mem. Both members are set before RenderPage, which receives the
    // record and no DC of its own.
    m_hOldBitmap = static_cast<HBITMAP>(old);
    m_pPrintInfo->pDC = mem;

    const int oldMode = mem->SetMapMode(MM_ISOTROPIC);
    const CSize oldWindowExt = mem->SetWindowExt(100, 100);
    // Drawing is in tenths of a millimetre: at zoom 50, 1000 units cover 500 pixels. The cap at
    // 100 has to agree with that of m_sizeBitmap, or the page would run past the bitmap.
    const int z = std::min(m_nZoom, 100);
    const CSize oldViewportExt = mem->SetViewportExt(z, z);
    const CPoint oldWindowOrg = mem->SetWindowOrg(0, 0);
    const CPoint oldViewportOrg = mem->SetViewportOrg(0, 0);
    if (g_pPrintManager) g_pPrintManager->RenderPage(m_pPrintInfo, m_nPage, m_nSheet, m_nZoom / 100.0);
    ++m_nRenders;
    // The mapping is put back so that pDC counts in pixels, just as it does when a kept bitmap is
    // selected into a fresh DC.
    mem->SetMapMode(oldMode);
    mem->SetWindowExt(oldWindowExt);
    mem->SetViewportExt(oldViewportExt);
    mem->SetWindowOrg(oldWindowOrg);
    mem->SetViewportOrg(oldViewportOrg);

    m_cache.push_back({m_nSheet, m_nPage, m_sizeBitmap, m_sizePaper, flags, bitmap});
    int64_t bytes = 0;
    for (const Rendered& r : m_cache) bytes += BitmapBytes(r.bitmap);
    // The newest entry stays even if it exceeds the byte limit alone, because it is selected into
    // mem.
    while (m_cache.size() > 1 && (m_cache.size() > kCacheEntries || bytes > kCacheBytes)) {
        bytes -= BitmapBytes(m_cache.front().bitmap);
        ::DeleteObject(m_cache.front().hBitmap);
        m_cache.erase(m_cache.begin());
    }
    return true;
}

void CPreviewDocument::UpdatePreview()
{
    if (RenderPreview()) UpdateAllViews(nullptr);
}

void CPreviewDocument::UpdatePrintInfo(const PrintInfo* pSource, bool bForce)
{
    if (!pSource || !m_pPrintInfo) return;
    bool changed = bForce;
    if ((m_pPrintInfo->dwFlags & PRINT_SERIAL) != (pSource->dwFlags & PRINT_SERIAL)) changed = true;
    m_pPrintInfo->dwFlags = pSource->dwFlags;
    if (m_pPrintInfo->nFirstPosition != pSource->nFirstPosition) {
        m_pPrintInfo->nFirstPosition = pSource->nFirstPosition;
        changed = true;
    }
    if (m_pPrintInfo->nLastPosition != pSource->nLastPosition) {
        m_pPrintInfo->nLastPosition = pSource->nLastPosition;
        changed = true;
    }
    const CPaperFormat* now = pSource->pPageType;
    CPaperFormat*& mine = m_pPrintInfo->pPageType;
    // Compared by value, since the source may hold another object with the same content. A changed
    // format is cloned, so the source keeps its own.
    if ((now == nullptr) != (mine == nullptr) || (now && mine && *now != *mine)) {
        delete mine;
        mine = now ? now->Clone() : nullptr;
        changed = true;
    }
    // The side chosen to print is the side shown; with both, the one shown stays.
    bool turned = false;
    if (m_pPrintInfo->nSides != pSource->nSides) {
        m_pPrintInfo->nSides = pSource->nSides;
        // Value 1 is the front, 2 the back and 3 both. Going from 3 to 2 with the front shown
        // turns to page 1 if there is a back; going from 2 to 3 stays on the page shown.
        const int page = (pSource->nSides & 3) == 2 && HasBack() ? 1 : (pSource->nSides & 3) == 1 ? 0 : m_nPage;
        turned = page != m_nPage;
        m_nPage = page;
    }
    // Emptied before rendering, or the look-up could find the outdated bitmap. A mere turn keeps
    // the cache, because the page is part of the comparison.
    if (changed) DropCache();
    if (changed || turned) RenderPreview();
    UpdateAllViews(nullptr);
}

bool CPreviewDocument::HasBack() const
{
    const CXmlProject* project = m_pPrintInfo ? m_pPrintInfo->pProject : nullptr;
    const CCategory* category = project ? project->GetCategory() : nullptr;
    return category && category->IsVerso() && project->GetPageCount() >= 2;
}

// HasBack is false without a record, so it has to be tested before nSides is read.
bool CPreviewDocument::ShowsBothSides() const { return HasBack() && (m_pPrintInfo->nSides & 3) == 3; }

void CPreviewDocument::SetPage(int nPage)
{
    if (!m_pPrintInfo || !m_pPrintInfo->pProject) return;
    // Pages count from 0. m_nSheet stays as it is, so the same sheet's other side comes up.
    if (nPage < 0 || nPage >= m_pPrintInfo->pProject->GetPageCount() || nPage == m_nPage) return;
    m_nPage = nPage;
    RenderPreview();
    UpdateAllViews(nullptr);
}

int CPreviewDocument::GetSheet() const
{
    if (m_nPage == 1 && m_pPrintInfo && ShowsBothSides()) {
        // Backs are numbered after all fronts: with 3 printed sheets the back of sheet 1 is 3 + 1
        // = 4. SetSheet undoes this with 4 % 3 = 1 and page 1.
        const int64_t index = int64_t(GetPrintedSheetCount()) + m_nSheet;
        return int(std::min<int64_t>(index, INT_MAX));
    }
    return m_nSheet;
}

void CPreviewDocument::SetSheet(int nSheet)
{
    const int count = GetSheetCount();
    if (nSheet == GetSheet() || count == 0 || nSheet < 0 || nSheet >= count) return;
    // With both sides the backs follow the fronts, as the job prints them.
    const int printed = GetPrintedSheetCount();
    if (ShowsBothSides() && printed > 0) {
        m_nPage = nSheet >= printed ? 1 : 0;
        m_nSheet = nSheet % printed;
    } else {
        m_nSheet = nSheet;
    }
    UpdatePreview();
    // The frames of the preview views get the new index and the count, even if rendering failed.
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* view = GetNextView(pos);
        if (!view || !view->IsKindOf(RUNTIME_CLASS(CPreviewView))) continue;
        if (CFrameWnd* frame = view->GetParentFrame()) frame->SendMessage(WM_PREVIEW_SHEET, WPARAM(nSheet), count);
    }
}

int CPreviewDocument::SheetsFor(int64_t nLabels, int64_t nFirst, int64_t nPerSheet)
{
    return int(std::clamp<int64_t>(CPrintManager::SheetCount(nLabels, nFirst, nPerSheet), 0, INT_MAX));
}

int CPreviewDocument::GetSheetCount() const
{
    const int printed = GetPrintedSheetCount();
    if (!printed || !ShowsBothSides()) return printed;
    return int(std::min<int64_t>(int64_t(printed) * 2, INT_MAX));
}

// The sheets the job prints, by the job's own rule in every mode.
int CPreviewDocument::GetPrintedSheetCount() const
{
    if (!m_pPrintInfo || !m_pPrintInfo->pProject || !m_pPrintInfo->pPageType) return 0;
    const int64_t perSheet = m_pPrintInfo->pPageType->GetPositionCount();
    if (perSheet <= 0) return 0;
    // Serial printing makes one label per participant of the current event and counts from
    // position 1, whatever first position is set.
    if (m_pPrintInfo->dwFlags & PRINT_SERIAL) {
        CEventStore events;
        events.LoadEvents();
        const COVEvent* occasion = events.GetCurrentEvent();
        if (!occasion) return 0;
        return SheetsFor(occasion->GetParticipantList().GetCount(), 1, perSheet);
    }
    // Without a manager the mode is 1, so mode 2 implies that g_pPrintManager is not null below.
    const int mode = g_pPrintManager ? g_pPrintManager->GetPrintMode() : 1;
    // Both ends are included: positions 5 to 14 make 10 labels. Widening before the subtraction
    // avoids overflow.
    if (mode == 1)
        return SheetsFor(int64_t(m_pPrintInfo->nLastPosition) - m_pPrintInfo->nFirstPosition + 1,
                         m_pPrintInfo->nFirstPosition, perSheet);
    if (mode == 2) return SheetsFor(g_pPrintManager->GetPrintListTotal(), m_pPrintInfo->nFirstPosition, perSheet);
    return 0;
}
