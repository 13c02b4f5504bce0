/*
 * Runs a full-screen picture show over an album's objects. The creator sets the album first and
 * then, if wanted, the start object, both before the window is created, since OnCreate falls back
 * to the first object and loads its picture. A step frees the old picture, goes through Show,
 * which sets object, number and a freshly loaded copy, and repaints at once. The viewer owns that
 * copy and the font; album and objects are borrowed and must outlive the window. It must live on
 * the heap, as PostNcDestroy deletes it.
 */
#include "app/DiaShowViewer.h"

#include "platform/base/PathResolver.h"

#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/OVObj.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CDiaShowViewer, CWnd)

BEGIN_MESSAGE_MAP(CDiaShowViewer, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDiaShowViewer::CDiaShowViewer() = default;

CDiaShowViewer::~CDiaShowViewer()
{
    delete m_pPicture;
    if (m_hFont) ::DeleteObject(m_hFont);
}

void CDiaShowViewer::SetCurrentObject(COVObj* pObj)
{
    m_pCurrentObject = pObj;
    // The album must be set already, otherwise the number stays as it was; index 0 becomes number
    // 1.
    if (m_pAlbum) m_nNumber = m_pAlbum->GetObjectIndex(pObj) + 1;
}

int CDiaShowViewer::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // The keys are the show's while it runs; the window that had them gets them back after it.
    m_hPrevFocus = ::GetFocus();
    LOGFONT lf{};
    lf.lfHeight = 14;
    std::strcpy(lf.lfFaceName, "Arial");
    m_hFont = ::CreateFontIndirect(&lf);

    // The desktop's rectangle: the whole screen.
    const CRect desktop(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(&desktop, TRUE);
    const CRect client(0, 0, desktop.Width(), desktop.Height());
    m_rcPicture = CRect(client.left, 10, client.right, client.bottom - 30);
    // The bottom band: the title on the left, the path in the middle, the count on the right.
    const int band = client.bottom - 30, quarter = client.Width() / 4;
    // On a 1920 by 1080 screen the band starts at 1050 and a quarter is 480: title 10 to 480, path
    // 480 to 1440, count 1440 to 1910.
    m_rcTitle = CRect(client.left + 10, band, client.left + quarter, client.bottom);
    m_rcPath = CRect(client.left + quarter, band, client.right - quarter, client.bottom);
    m_rcCount = CRect(client.right - quarter, band, client.right - 10, client.bottom);

    if (m_pAlbum && !m_pCurrentObject) {
        m_pCurrentObject = m_pAlbum->GetFirstObject();
        m_nNumber = 1;
    }
    if (m_pCurrentObject) LoadPicture();
    return 0;
}

void CDiaShowViewer::LoadPicture()
{
    // The old picture is this viewer's own copy, so it is freed here; without an object the
    // pointer becomes null and OnPaint shows its message instead.
    delete m_pPicture;
    m_pPicture = m_pCurrentObject ? m_pCurrentObject->LoadPictureCopy() : nullptr;
}

CRect CDiaShowViewer::FitRect(CSize picture, const CRect& area)
{
    if (picture.cx <= 0 || picture.cy <= 0 || area.IsRectEmpty()) return CRect();
    // The smaller ratio lets both sides fit: 800 by 600 in an area of 400 by 450 gives 0.5 and
    // 0.75, so 400 by 300, placed 75 below the area's top. The cap of 1.0 keeps small pictures at
    // their own size.
    double scale = std::min(area.Width() / (double)picture.cx, area.Height() / (double)picture.cy);
    scale = std::min(scale, 1.0);
    const int w = (int)(picture.cx * scale), h = (int)(picture.cy * scale);
    const int left = area.left + (area.Width() - w) / 2, top = area.top + (area.Height() - h) / 2;
    return CRect(left, top, left + w, top + h);
}

CRect CDiaShowViewer::GetDrawnRect() const
{
    if (!m_pPicture) return CRect();
    // A bitmap's height can be negative for top-down rows; without abs FitRect would return an
    // empty rectangle.
    return FitRect(CSize((int)m_pPicture->GetWidth(), std::abs((int)m_pPicture->GetHeight())), m_rcPicture);
}

void CDiaShowViewer::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(33, 97, 189));
    if (m_pPicture) m_pPicture->Draw(&dc, GetDrawnRect(), SRCCOPY, FALSE);
    // The old font goes back at the end, because the viewer's font must not be deleted while a
    // device context holds it.
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, m_hFont);
    const COLORREF oldColor = dc.SetTextColor(m_crText);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (m_pCurrentObject) {
        CRect r = m_rcTitle;
        dc.DrawText(m_pCurrentObject->GetTitle(), &r, centred);
        r = m_rcPath;
        const CString path = g_pDataManager ? g_pDataManager->GetObjectFilePath(m_pCurrentObject) : CString();
        dc.DrawText(ToNativeSeparators(path.str()).c_str(), &r, centred);
    }
    if (m_pAlbum) {
        CString count;
        count.Format("Bild %d von %d", m_nNumber, m_pAlbum->GetObjectCount());
        CRect r = m_rcCount;
        dc.DrawText(count, &r, centred);
    }
    if (!m_pPicture) {
        CRect r = client;
        dc.DrawText("Dieses Bild kann nicht geladen werden.", &r, centred);
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    ::SelectObject(dc.m_hDC, oldFont);
}

void CDiaShowViewer::Show(COVObj* pObj, int nNumber)
{
    m_pCurrentObject = pObj;
    m_nNumber = nNumber;
    LoadPicture();
}

void CDiaShowViewer::Next()
{
    if (!m_pAlbum) return;
    // Freed and nulled before Show, because LoadPicture deletes m_pPicture again; a pointer left
    // set would be freed twice.
    delete m_pPicture;
    m_pPicture = nullptr;
    // There is no wrap-around: after the last object the show stays on it, with the count as its
    // number.
    if (COVObj* next = m_pAlbum->GetObjectAfter(m_pCurrentObject))
        Show(next, m_nNumber + 1);
    else
        Show(m_pAlbum->GetLastObject(), m_pAlbum->GetObjectCount());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDiaShowViewer::Previous()
{
    if (!m_pAlbum) return;
    delete m_pPicture;
    m_pPicture = nullptr;
    if (COVObj* before = m_pAlbum->GetObjectBefore(m_pCurrentObject))
        Show(before, m_nNumber - 1);
    else
        Show(m_pAlbum->GetFirstObject(), 1);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDiaShowViewer::First()
{
    if (!m_pAlbum) return;
    delete m_pPicture;
    m_pPicture = nullptr;
    if (COVObj* first = m_pAlbum->GetFirstObject()) Show(first, 1);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDiaShowViewer::Last()
{
    if (!m_pAlbum) return;
    delete m_pPicture;
    m_pPicture = nullptr;
    if (COVObj* last = m_pAlbum->GetLastObject()) Show(last, m_pAlbum->GetObjectCount());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDiaShowViewer::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    // Closing is posted, not done here: it deletes this object, and the base call below still
    // needs it.
    case VK_ESCAPE: PostMessage(WM_CLOSE); break;
    case VK_LEFT: Previous(); break;
    case VK_RIGHT: Next(); break;
    case VK_UP: First(); break;
    case VK_DOWN: Last(); break;
    default: break;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDiaShowViewer::OnLButtonDown(UINT nFlags, CPoint point)
{
    PostMessage(WM_CLOSE);
    CWnd::OnLButtonDown(nFlags, point);
}

void CDiaShowViewer::TakeKeyboard()
{
    // OnCreate has noted the previous focus before this point, so OnDestroy can return it.
    if (!GetSafeHwnd()) return;
    ::SetActiveWindow(m_hWnd);
    ::SetFocus(m_hWnd);
}

void CDiaShowViewer::OnDestroy()
{
    // The focus goes back only if nobody else has taken it: the earlier window must still exist,
    // and the focus must be nowhere or on the show itself.
    const HWND focus = ::GetFocus();
    if (m_hPrevFocus && ::IsWindow(m_hPrevFocus) && (!focus || focus == m_hWnd)) {
        ::SetActiveWindow(m_hPrevFocus);
        ::SetFocus(m_hPrevFocus);
    }
    CWnd::OnDestroy();
}

void CDiaShowViewer::PostNcDestroy() { delete this; }
