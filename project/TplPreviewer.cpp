/*
 * Renders a project page into a bitmap held by a memory context, then copies it to a window or
 * turns it into a picture. The size must be set before CreateBitmap, which gives the context and
 * the bitmap their handles; RenderPage then fills them, and without a context it does nothing.
 * Both picture routes go through Capture, which takes the bitmap out of the context for the time
 * it is read.
 */
#include "project/TplPreviewer.h"

#include "core/PicturePluginManager.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/WinApp.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlProject.h"
#include "res/resource.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CTplPreviewer, CObject)

CTplPreviewer::CTplPreviewer() : m_pMemDC(new CDC), m_pBitmap(new CBitmap) {}

CTplPreviewer::CTplPreviewer(CXmlProject* pProject) : CTplPreviewer()
{
    m_pProject = pProject;
    if (!pProject) return;
    m_nWidth = pProject->GetPreviewSize().cx;
    // The height keeps the page's proportions, rounded to the nearest pixel: a width of 200 and a
    // page of 2100 by 2970 give 282.86, and adding 0.5 before truncation makes 283.
    CSize page = pProject->GetPageSize();
    // A page without width gives no preview rather than a division by zero.
    m_nHeight = page.cx > 0 ? int(double(m_nWidth * page.cy) / double(page.cx) + 0.5) : 0;
    if (m_nHeight < 0) m_nHeight = 0;
}

CTplPreviewer::~CTplPreviewer()
{
    // GDI does not delete a bitmap that is still selected, so the context gets its first bitmap
    // back before either object goes.
    if (m_pMemDC->GetSafeHdc() && m_hOldBitmap) ::SelectObject(m_pMemDC->GetSafeHdc(), m_hOldBitmap);
    m_pMemDC->DeleteDC();
    delete m_pMemDC;
    delete m_pBitmap;
}

void CTplPreviewer::CreateBitmap(CDC* pRefDC)
{
    if (!m_pMemDC) m_pMemDC = new CDC;
    if (!m_pMemDC->GetSafeHdc()) m_pMemDC->CreateCompatibleDC(pRefDC);
    if (!m_pBitmap) m_pBitmap = new CBitmap;
    if (!m_pBitmap->GetSafeHandle()) m_pBitmap->CreateCompatibleBitmap(pRefDC, m_nWidth, m_nHeight);
    m_hOldBitmap = HBITMAP(::SelectObject(m_pMemDC->GetSafeHdc(), HBITMAP(*m_pBitmap)));
}

void CTplPreviewer::RenderPage(int nPageIndex, COLORREF crBackground, bool bWithoutUserData)
{
    if (!m_pMemDC->GetSafeHdc()) return;
    CRect rect(0, 0, m_nWidth, m_nHeight);
    CBrush brush(crBackground);
    m_pMemDC->FillRect(rect, &brush);
    if (m_pProject) m_pProject->DrawPage(nPageIndex, rect, m_pMemDC, bWithoutUserData);
}

void CTplPreviewer::Draw(CDC* pDC)
{
    if (!pDC) return;
    pDC->BitBlt(m_nX, m_nY, m_nWidth, m_nHeight, m_pMemDC, 0, 0, SRCCOPY);
    if (!m_bSelected) return;
    // An inside-frame pen keeps all three units within the rectangle, so the frame covers the
    // preview's edge instead of spilling over its neighbours. The hollow brush leaves the image
    // visible.
    CPen pen(PS_INSIDEFRAME, 3, RGB(255, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->Rectangle(m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight);
    // The local pen must leave the context before its destructor runs.
    pDC->SelectObject(oldPen);
    if (oldBrush) ::SelectObject(pDC->GetSafeHdc(), oldBrush->m_hObject);
}

CPictureInfo* CTplPreviewer::Capture()
{
    if (!m_pMemDC->GetSafeHdc() || !m_pBitmap->GetSafeHandle() || m_nWidth <= 0 || m_nHeight <= 0) return nullptr;
    // The bitmap is read while no context holds it.
    ::SelectObject(m_pMemDC->GetSafeHdc(), m_hOldBitmap);
    // Rows of a DIB end on a four-byte boundary: 50 pixels take 150 bytes, and (150 + 3) & ~3
    // gives 152.
    const DWORD row = (DWORD(m_nWidth) * 3 + 3) & ~3u;
    const DWORD image = row * DWORD(m_nHeight);
    auto* picture = new CPictureInfo;
    BYTE* block = picture->Alloc(sizeof(BITMAPINFOHEADER) + image);
    if (block) {
        std::memset(block, 0, sizeof(BITMAPINFOHEADER) + image); // padding and unread rows too
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(block);
        h->biSize = sizeof(BITMAPINFOHEADER);
        h->biWidth = m_nWidth;
        h->biHeight = m_nHeight;
        h->biPlanes = 1;
        h->biBitCount = 24;
        h->biCompression = BI_RGB;
        h->biSizeImage = image;
        // GetDIBits may write to the header it is given, so it gets a copy and the block keeps the
        // values set above.
        BITMAPINFOHEADER query = *h;
        ::GetDIBits(m_pMemDC->GetSafeHdc(), HBITMAP(*m_pBitmap), 0, UINT(m_nHeight), block + sizeof(BITMAPINFOHEADER),
                    reinterpret_cast<BITMAPINFO*>(&query), DIB_RGB_COLORS);
    }
    ::SelectObject(m_pMemDC->GetSafeHdc(), HBITMAP(*m_pBitmap));
    if (!block) {
        delete picture;
        return nullptr;
    }
    return picture;
}

CPictureInfo* CTplPreviewer::GetPicture() { return Capture(); }

bool CTplPreviewer::SaveToMemory(const CString& strExtension, HGLOBAL& hBlock, DWORD& dwSize)
{
    CPictureInfo* picture = Capture();
    // A failed capture or an absent plug-in manager counts as result 0, so it ends in the same
    // message as a failed encoding; only 1 is success.
    int result = picture && g_pPicturePluginManager
                     ? g_pPicturePluginManager->SaveFileInMemory(picture, strExtension, 0, 2, hBlock, dwSize)
                     : 0;
    delete picture;
    if (result != 1) {
        AfxMessageBox(IDS_PREVIEW_WRITE_FAILED, MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}
