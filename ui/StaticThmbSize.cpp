#include "ui/StaticThmbSize.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/PaintDC.h"
#include "res/resource.h"

#include <vector>

IMPLEMENT_DYNAMIC(CStaticThmbSize, CStatic)

BEGIN_MESSAGE_MAP(CStaticThmbSize, CStatic)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CStaticThmbSize::CStaticThmbSize() = default;

CStaticThmbSize::~CStaticThmbSize() { FreeSample(); }

BOOL CStaticThmbSize::LoadSample()
{
    FreeSample();
    CClientDC dc(this);
    auto memDC = std::make_unique<CDC>();
    auto sample = std::make_unique<CBitmap>();
    if (!memDC->CreateCompatibleDC(&dc) || !sample->LoadBitmap(IDB_THUMB_SAMPLE)) return FALSE;
    m_pOldBitmap = memDC->SelectObject(sample.get());
    m_pSampleDC = std::move(memDC);
    m_pSample = std::move(sample);
    return TRUE;
}

void CStaticThmbSize::FreeSample()
{
    if (!m_pSampleDC) return;
    m_pSampleDC->SelectObject(m_pOldBitmap);
    m_pSampleDC.reset();
    m_pSample.reset();
    m_pOldBitmap = nullptr;
}

void CStaticThmbSize::OnDestroy()
{
    FreeSample();
    CStatic::OnDestroy();
}

void CStaticThmbSize::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    if (W <= 0 || H <= 0) return;

    CDC mem;
    CBitmap canvas;
    if (!mem.CreateCompatibleDC(&dc) || !canvas.CreateCompatibleBitmap(&dc, W, H)) return;
    CBitmap* oldCanvas = mem.SelectObject(&canvas);
    mem.FillSolidRect(0, 0, W, H, RGB(255, 255, 255));

    std::vector<CRect> thumbs;
    if ((m_nMode == 1 || m_nMode == 2) && m_nRangeX > 0 && m_nRangeY > 0) {
        const double fx = double(m_nPosX) / m_nRangeX, fy = double(m_nPosY) / m_nRangeY;
        if (m_nMode == 1) {
            const int w = int((W - 32) * fx + 0.5) + 32, h = int((H - 32) * fy + 0.5) + 32;
            const int left = (W - w) / 2, top = (H - h) / 2;
            thumbs.emplace_back(left, top, left + w, top + h);
        } else {
            const int gx = int((W - 84) * fx + 0.5), gy = int((H - 84) * fy + 0.5);
            const int x0 = (W - gx - 64) / 2, y0 = (H - gy - 64) / 2;
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 2; ++col) {
                    const int x = x0 + col * (32 + gx), y = y0 + row * (32 + gy);
                    thumbs.emplace_back(x, y, x + 32, y + 32);
                }
        }
    }

    BITMAP bm{};
    if (m_pSample) m_pSample->GetBitmap(&bm);
    mem.SetStretchBltMode(COLORONCOLOR);
    for (const CRect& r : thumbs) {
        if (m_pSampleDC && bm.bmWidth > 0 && bm.bmHeight > 0)
            mem.StretchBlt(r.left, r.top, r.Width(), r.Height(), m_pSampleDC.get(), 0, 0, bm.bmWidth, bm.bmHeight,
                           SRCCOPY);
        else
            mem.FillSolidRect(&r, RGB(0, 0, 0));
    }

    dc.BitBlt(0, 0, W, H, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldCanvas);
}
