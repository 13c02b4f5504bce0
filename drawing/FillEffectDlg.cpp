/*
 * Runs the dialog in which a gradient type and two colours are picked, with a preview held in an
 * 8-bit DIB section. The pixels are ramp indices that depend on the type, while the colours sit in
 * the DIB's colour table and in m_palette, both filled through BuildRamp. A new type therefore
 * rewrites the pixels in DrawPreview, and a new colour replaces the two tables in PickColor. Both
 * paths invalidate the window, and OnPaint copies the bitmap to the place of the hidden frame
 * control.
 */
#include "drawing/FillEffectDlg.h"

#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/DataExchange.h"
#include "platform/user/PaintDC.h"
#include "res/resource.h"

#include <cstring>
#include <vector>

BEGIN_MESSAGE_MAP(CFillEffectDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_FE_LIST, OnSelchangeList)
    ON_BN_CLICKED(IDC_FE_COLOR1, OnColor1)
    ON_BN_CLICKED(IDC_FE_COLOR2, OnColor2)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CFillEffectDlg::CFillEffectDlg(int nType, COLORREF color1, COLORREF color2, CWnd* pParent)
    : CDialog(IDD_FILL_EFFECT, pParent), m_nType(nType), m_color1(color1), m_color2(color2)
{}

CFillEffectDlg::~CFillEffectDlg()
{
    m_palette.DeleteObject();
    if (m_hMemDC) {
        // GDI does not delete a bitmap that is still selected into a device context, so the
        // previous one goes back in first.
        if (m_hOldBitmap) ::SelectObject(m_hMemDC, m_hOldBitmap);
        if (m_hDib) ::DeleteObject(m_hDib);
        ::DeleteDC(m_hMemDC);
    }
}

void CFillEffectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FE_LIST, m_list);
    DDX_Control(pDX, IDC_FE_COLOR1, m_swatch1);
    DDX_Control(pDX, IDC_FE_COLOR2, m_swatch2);
}

void CFillEffectDlg::BuildRamp(COLORREF color1, COLORREF color2, RGBQUAD ramp[256])
{
    for (int i = 0; i < 256; ++i) {
        // The weights add up to 255, which makes both ends exact: i = 0 gives colour 2 and i = 255
        // colour 1. With red 255 against 0, entry 100 gets 25500 / 255 = 100.
        ramp[i].rgbRed = BYTE((GetRValue(color1) * i + GetRValue(color2) * (255 - i)) / 255);
        ramp[i].rgbGreen = BYTE((GetGValue(color1) * i + GetGValue(color2) * (255 - i)) / 255);
        ramp[i].rgbBlue = BYTE((GetBValue(color1) * i + GetBValue(color2) * (255 - i)) / 255);
        ramp[i].rgbReserved = 0;
    }
}

void CFillEffectDlg::CreateRampPalette()
{
    RGBQUAD ramp[256];
    BuildRamp(m_color1, m_color2, ramp);
    // LOGPALETTE already contains one entry, so 255 more make 256.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    for (int i = 0; i < 256; ++i)
        lp->palPalEntry[i] = PALETTEENTRY{ramp[i].rgbRed, ramp[i].rgbGreen, ramp[i].rgbBlue, PC_RESERVED};
    // m_palette is reused on each colour change, so the previous GDI palette is released before
    // the next is created.
    m_palette.DeleteObject();
    m_palette.CreatePalette(lp);
}

BOOL CFillEffectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.ResetContent();
    m_list.AddString(CString(MAKEINTRESOURCE(IDS_FILL_EFFECT_HORIZONTAL)));
    m_list.AddString(CString(MAKEINTRESOURCE(IDS_FILL_EFFECT_VERTICAL)));
    // List position 0 stands for type 1 and position 1 for type 2, so the order of the strings
    // above matters. Another type leaves nothing selected.
    m_list.SetCurSel(m_nType == 1 || m_nType == 2 ? m_nType - 1 : -1);

    CClientDC dc(this);
    m_hMemDC = ::CreateCompatibleDC(dc.m_hDC);
    CRect preview;
    if (HWND frame = ::GetDlgItem(m_hWnd, IDC_FE_PREVIEW)) {
        ::GetClientRect(frame, &preview);
        // Only marks the place; the preview is painted by the dialog.
        ::ShowWindow(frame, SW_HIDE);
    }
    m_nWidth = preview.Width();
    m_nHeight = preview.Height();
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi->bmiHeader.biWidth = m_nWidth;
    bmi->bmiHeader.biHeight = m_nHeight;
    bmi->bmiHeader.biPlanes = 1;
    bmi->bmiHeader.biBitCount = 8;
    bmi->bmiHeader.biCompression = BI_RGB;
    bmi->bmiHeader.biClrUsed = 256;
    bmi->bmiHeader.biClrImportant = 256;
    BuildRamp(m_color1, m_color2, bmi->bmiColors);
    void* bits = nullptr;
    // Without a preview area no bitmap is made; m_pBits then stays null, DrawPreview writes no
    // pixels and PreviewIndexAt returns -1.
    if (m_hMemDC && m_nWidth > 0 && m_nHeight > 0)
        m_hDib = ::CreateDIBSection(m_hMemDC, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<BYTE*>(bits);
    if (m_hDib) m_hOldBitmap = ::SelectObject(m_hMemDC, m_hDib);
    CreateRampPalette();
    DrawPreview(m_nType);
    m_swatch1.SetColor(m_color1);
    m_swatch2.SetColor(m_color2);
    return TRUE;
}

int CFillEffectDlg::PreviewIndexAt(int x, int y) const
{
    if (!m_pBits || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return -1;
    // Rows of an 8-bit DIB are padded to 4 bytes, so a width of 90 gives a stride of 92.
    // DrawPreview has to use the same formula.
    const int stride = (m_nWidth + 3) & ~3;
    return m_pBits[size_t(y) * stride + x];
}

void CFillEffectDlg::DrawPreview(int nType)
{
    if (m_pBits) {
        const int stride = (m_nWidth + 3) & ~3;
        // A width or height of 1 is left out because the divisor would be 0. At width 101, pixel
        // 50 gets 50 * 255 / 100 = 127. For type 0 the pixels stay as they are.
        if (nType == 1 && m_nWidth > 1) {
            for (int y = 0; y < m_nHeight; ++y)
                for (int x = 0; x < m_nWidth; ++x) m_pBits[size_t(y) * stride + x] = BYTE(x * 255 / (m_nWidth - 1));
        } else if (nType == 2 && m_nHeight > 1) {
            for (int y = 0; y < m_nHeight; ++y)
                std::memset(m_pBits + size_t(y) * stride, y * 255 / (m_nHeight - 1), size_t(m_nWidth));
        }
    }
    Invalidate(TRUE);
}

void CFillEffectDlg::OnSelchangeList()
{
    // Reverses the mapping of OnInitDialog; with no selection GetCurSel returns -1 and the type
    // becomes 0.
    m_nType = m_list.GetCurSel() + 1;
    DrawPreview(m_nType);
}

bool CFillEffectDlg::PickColor(CColorSwatchButton& swatch, COLORREF& color)
{
    CColorDialog dlg(swatch.GetColor(), 0, nullptr);
    if (dlg.DoModal() != IDOK) return false;
    // color refers to m_color1 or m_color2, which CreateRampPalette and BuildRamp read below, so
    // it has to be stored before they run.
    color = dlg.GetColor();
    swatch.SetColor(color);
    swatch.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CreateRampPalette();
    if (m_hMemDC && m_hDib) {
        RGBQUAD ramp[256];
        // The pixels keep their indices; exchanging the colour table is enough to recolour the
        // bitmap.
        BuildRamp(m_color1, m_color2, ramp);
        ::SetDIBColorTable(m_hMemDC, 0, 256, ramp);
    }
    Invalidate(TRUE);
    return true;
}

void CFillEffectDlg::OnColor1() { PickColor(m_swatch1, m_color1); }

void CFillEffectDlg::OnColor2() { PickColor(m_swatch2, m_color2); }

void CFillEffectDlg::OnPaint()
{
    // Constructed ahead of the early return because it validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    HWND frame = ::GetDlgItem(m_hWnd, IDC_FE_PREVIEW);
    if (!frame || !m_hMemDC) return;
    CRect r;
    ::GetWindowRect(frame, &r);
    // The frame's rectangle is in screen coordinates, but the blit needs the dialog's client
    // coordinates. A hidden window still has its rectangle.
    ScreenToClient(&r);
    HPALETTE old = ::SelectPalette(dc.m_hDC, m_palette, FALSE);
    ::RealizePalette(dc.m_hDC);
    ::BitBlt(dc.m_hDC, r.left, r.top, r.Width(), r.Height(), m_hMemDC, 0, 0, SRCCOPY);
    ::SelectPalette(dc.m_hDC, old, FALSE);
}
