/*
 * Draws the layout of a paper format on a scaled picture of the printer's paper and shows it
 * centred in the window. UpdatePreview runs PrepareSheet, which finds the paper size, picks the
 * scale and creates a memory DC with its bitmap, and then DrawLayout, which fills that bitmap and
 * forces a repaint. OnPaint works from the stored picture and its size and asks neither printer
 * nor format again. The printer and format pointers are borrowed and must be valid whenever
 * UpdatePreview runs.
 */
#include "print/PaperPreviewWnd.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "platform/user/ClientDC.h"
#include "platform/user/MessageMap.h"
#include "platform/user/PaintDC.h"
#include "print/PaperFormat.h"
#include "print/PrinterQueries.h"
#include "res/resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPaperPreviewWnd, CWnd)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

void TellUnsupported() { AfxMessageBox(IDS_PRINT_PAPER_UNSUPPORTED, MB_OK); }

} // namespace

CPaperPreviewWnd::~CPaperPreviewWnd() { FreeSheet(); }

void CPaperPreviewWnd::FreeSheet()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the DC gets its first bitmap
    // back before both are released. A second call, as from OnDestroy and then the destructor,
    // finds nothing left to free.
    if (m_pSheetDC && m_pOldBitmap) m_pSheetDC->SelectObject(m_pOldBitmap);
    m_pOldBitmap = nullptr;
    m_pSheetDC.reset();
    m_pSheet.reset();
    m_sizeSheet = CSize(0, 0);
}

void CPaperPreviewWnd::OnDestroy()
{
    FreeSheet();
    CWnd::OnDestroy();
}

void CPaperPreviewWnd::UpdatePreview()
{
    if (PrepareSheet()) DrawLayout();
}

std::vector<CRect> CPaperPreviewWnd::PositionRects(const CPaperFormat& f)
{
    std::vector<CRect> rects;
    // A format whose lengths or positions lie beyond int has no layout: an empty sheet.
    CPaperFormat::Tenths t;
    if (!f.GetTenths(t)) return rects;
    // Counts come from a file or from typing; the window draws a sheet, not a million cells.
    const int rows = std::min(f.m_nRows, 1000), columns = std::min(f.m_nColumns, 1000);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // With left 100, width 500, gap 20 and a left fold of 30, column 2 starts at 100 + 2 *
            // 520 = 1140 and its rectangle runs from 1170 to 1640: the fold shortens the rectangle
            // without moving its right edge.
            const int x = t.left + c * (t.width + t.columnGap), y = t.top + r * (t.height + t.rowGap);
            rects.emplace_back(x + t.foldLeft, y + t.foldTop, x + t.width, y + t.height);
        }
    return rects;
}

bool CPaperPreviewWnd::PrepareSheet()
{
    if (!GetSafeHwnd() || !m_pPrinter || !m_pFormat) {
        TellUnsupported();
        return false;
    }
    CClientDC dc(this);
    FreeSheet();
    std::vector<BYTE> temp;
    DEVMODE* dm = PrinterDevMode(m_pPrinter, temp);
    const std::vector<POINT> sizes = dm ? PrinterCapability<POINT>(m_pPrinter, DC_PAPERSIZE, dm) : std::vector<POINT>();
    const int index = sizes.empty() ? -1 : MappedPaperIndex(m_pPrinter, m_pFormat->m_strPaperName, int(sizes.size()));
    if (index < 0) {
        TellUnsupported();
        return false;
    }
    long width = sizes[size_t(index)].x, height = sizes[size_t(index)].y;
    CString portrait;
    portrait.LoadString(IDS_PS_PORTRAIT);
    if (m_pFormat->m_strOrientation.CompareNoCase(portrait) != 0) std::swap(width, height);
    CRect client;
    GetClientRect(&client);
    if (width <= 0 || height <= 0) {
        TellUnsupported();
        return false;
    }
    const double scale = std::min(double(client.Width()) / double(width), double(client.Height()) / double(height));
    // The scale is cut down to whole hundredths, so the sheet does not outgrow the window. Paper
    // of 2100 x 2970 in a 300 x 400 client area gives 0.1347, s = 13 and a sheet of 273 x 386
    // pixels; a scale below 0.01 gives no pixels and is refused.
    const int s = int(scale * 100);
    const int sw = int(s / 100.0 * double(width) + 0.5), sh = int(s / 100.0 * double(height) + 0.5);
    if (sw <= 0 || sh <= 0) {
        TellUnsupported();
        return false;
    }
    // Held locally until both are created, so a failure leaves the members as FreeSheet set them.
    auto memDC = std::make_unique<CDC>();
    auto sheet = std::make_unique<CBitmap>();
    if (!memDC->CreateCompatibleDC(&dc) || !sheet->CreateCompatibleBitmap(&dc, sw, sh)) return false;
    m_pOldBitmap = memDC->SelectObject(sheet.get());
    m_pSheetDC = std::move(memDC);
    m_pSheet = std::move(sheet);
    m_sizeSheet = CSize(sw, sh);
    m_sizePaper = CSize(int(width), int(height));
    m_nScale = s;
    m_pSheetDC->SetMapMode(MM_ISOTROPIC);
    // One hundred logical units cover s pixels, so DrawLayout can draw in tenths of a millimetre.
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent.
    m_pSheetDC->SetWindowExt(100, 100);
    m_pSheetDC->SetViewportExt(s, s);
    m_pSheetDC->SetWindowOrg(0, 0);
    m_pSheetDC->SetViewportOrg(0, 0);
    return true;
}

void CPaperPreviewWnd::DrawLayout()
{
    if (m_pSheetDC && m_pFormat) {
        CDC& dc = *m_pSheetDC;
        const HGDIOBJ oldPen = dc.SelectObject(::GetStockObject(BLACK_PEN));
        const HGDIOBJ oldBrush = dc.SelectObject(::GetStockObject(LTGRAY_BRUSH));
        CRect clip;
        dc.GetClipBox(&clip);
        dc.FillSolidRect(&clip, RGB(255, 255, 255));
        for (const CRect& r : PositionRects(*m_pFormat)) dc.Rectangle(r);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        // Back to plain pixels, because OnPaint gives the source of its BitBlt in pixels. The
        // scaled mapping is then gone, so another DrawLayout needs PrepareSheet first.
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.SetWindowOrg(0, 0);
    }
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CPoint CPaperPreviewWnd::GetSheetOrigin() const
{
    CRect client;
    GetClientRect(&client);
    return CPoint(std::max(0, (client.Width() - m_sizeSheet.cx) / 2),
                  std::max(0, (client.Height() - m_sizeSheet.cy) / 2));
}

// OnPaint covers the whole client area itself; erasing first would make it flicker.
BOOL CPaperPreviewWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CPaperPreviewWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    const int cw = client.Width(), ch = client.Height();
    if (!m_pSheetDC) {
        paint.FillSolidRect(&client, RGB(255, 255, 255));
        paint.MoveTo(0, 0);
        paint.LineTo(cw, ch);
        paint.MoveTo(cw, 0);
        paint.LineTo(0, ch);
        return;
    }
    CDC back;
    CBitmap canvas;
    CDC* dc = &paint;
    CBitmap* oldCanvas = nullptr;
    if (back.CreateCompatibleDC(&paint) && canvas.CreateCompatibleBitmap(&paint, cw, ch)) {
        oldCanvas = back.SelectObject(&canvas);
        dc = &back;
    }
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    const int sw = m_sizeSheet.cx, sh = m_sizeSheet.cy;
    const int x = std::max(0, (cw - sw) / 2), y = std::max(0, (ch - sh) / 2);
    const int w = std::min(cw, sw), h = std::min(ch, sh);
    // If the window has shrunk since the sheet was made, the middle of the picture is shown: a
    // 273-pixel sheet in 200 pixels is copied from column 36.
    const int sx = std::max(0, (sw - cw) / 2), sy = std::max(0, (sh - ch) / 2);
    const CRect r(x, y, x + w, y + h);
    {
        CPen frame(PS_SOLID, 2, ::GetSysColor(COLOR_WINDOWFRAME));
        CPen* oldPen = dc->SelectObject(&frame);
        const HGDIOBJ oldBrush = dc->SelectObject(::GetStockObject(NULL_BRUSH));
        dc->Rectangle(r);
        CPen shadow(PS_SOLID, 3, ::GetSysColor(COLOR_BTNSHADOW));
        dc->SelectObject(&shadow);
        dc->MoveTo(r.right + 1, r.top + 3);
        dc->LineTo(r.right + 1, r.bottom + 1);
        dc->MoveTo(r.left + 3, r.bottom + 1);
        dc->LineTo(r.right + 1, r.bottom + 1);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    dc->FillSolidRect(r.left + 1, r.top + 1, r.Width() - 3, r.Height() - 3, RGB(255, 255, 255));
    dc->SetStretchBltMode(COLORONCOLOR);
    dc->BitBlt(x, y, w, h, m_pSheetDC.get(), sx, sy, SRCCOPY);
    // The canvas must leave the DC before its destructor deletes it.
    if (dc == &back) {
        paint.BitBlt(0, 0, cw, ch, &back, 0, 0, SRCCOPY);
        back.SelectObject(oldCanvas);
    }
}
