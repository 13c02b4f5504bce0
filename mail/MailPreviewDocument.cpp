/*
 * Builds pictures of the project's pages at the picture percentage and renders the current one, at
 * the zoom, into a memory DC from which the preview view paints. SetPercent rebuilds the list and
 * SetCurrentPage picks from it; both go through SetCurrentPicture, which renders and updates the
 * views once a preview view is attached. The project has to be set before SetPercent, or nothing
 * is built. m_currentPicture points into the owned list, so DeleteContents clears both together.
 */
#include "mail/MailPreviewDocument.h"

#include "mail/MailPictures.h"
#include "mail/MailPreviewView.h"
#include "mail/MailPreviewWndFrame.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/WaitCursor.h"
#include "plugins/common/PictureInfo.h"
#include "project/TplPreviewer.h"
#include "project/XmlProject.h"

IMPLEMENT_DYNCREATE(CMailPreviewDocument, CDocument)

CMailPreviewDocument::CMailPreviewDocument() = default;

CMailPreviewDocument::~CMailPreviewDocument() { DeleteContents(); }

void CMailPreviewDocument::Serialize(CArchive&) {}

int CMailPreviewDocument::GetPageCount() const { return m_project ? m_project->GetPageCount() : 0; }

void CMailPreviewDocument::SetPercent(const int& nPercent)
{
    const int percent = ClampMailPercent(nPercent);
    if (!m_project || percent == m_builtPercent) return;
    // Stored before the build because BuildPagePictures takes its percentage from m_builtPercent.
    m_builtPercent = percent;
    BuildPagePictures();
    // The build has emptied the list, but m_currentPage survives it, so the same page comes back
    // from the new pictures.
    if (POSITION pos = m_pictures.FindIndex(m_currentPage))
        SetCurrentPicture(static_cast<CPictureInfo*>(m_pictures.GetAt(pos)));
}

bool CMailPreviewDocument::BuildPagePictures()
{
    DeleteContents();
    CTplPreviewer previewer(m_project);
    // The preview shows the pages at the pixel size they are mailed at.
    const CSize size = MailPictureSize(m_project->GetPageSize(), m_builtPercent);
    previewer.SetTargetSize(size.cx, size.cy);
    if (size.cx <= 0 || size.cy <= 0) return false;
    HDC desktop = ::GetDC(nullptr);
    previewer.CreateBitmap(CDC::FromHandle(desktop));
    for (int i = 0; i < m_project->GetPageCount(); ++i) {
        previewer.RenderPage(i, RGB(255, 255, 255), false);
        if (CPictureInfo* picture = previewer.GetPicture()) m_pictures.AddTail(picture);
    }
    ::ReleaseDC(nullptr, desktop);
    return true;
}

CView* CMailPreviewDocument::FirstPreviewView() const
{
    POSITION pos = GetFirstViewPosition();
    CView* view = pos ? GetNextView(pos) : nullptr;
    return dynamic_cast<CMailPreviewView*>(view);
}

void CMailPreviewDocument::SetCurrentPicture(CPictureInfo* pPicture)
{
    m_currentPicture = pPicture;
    if (FirstPreviewView()) Refresh();
}

void CMailPreviewDocument::Refresh()
{
    if (RenderCurrentPicture()) UpdateAllViews(nullptr, 0);
}

void CMailPreviewDocument::FreeRendering()
{
    if (!m_memDC) return;
    // A bitmap still selected into a DC cannot be deleted, so the DC's first bitmap goes back in;
    // SelectObject then returns the rendered bitmap, whose handle is kept nowhere else.
    HGDIOBJ rendered = m_oldBitmap ? ::SelectObject(m_memDC->GetSafeHdc(), m_oldBitmap) : nullptr;
    if (rendered) ::DeleteObject(rendered);
    m_memDC->DeleteDC();
    delete m_memDC;
    m_memDC = nullptr;
    m_oldBitmap = nullptr;
}

bool CMailPreviewDocument::RenderCurrentPicture()
{
    CWaitCursor wait;
    CView* view = FirstPreviewView();
    if (!m_currentPicture || !view) return false;
    HDC viewDC = ::GetDC(view->GetSafeHwnd());
    if (!viewDC) return false;
    // The old rendering goes before the new one is made, so a failure below leaves m_memDC null
    // and the view paints plain background.
    FreeRendering();
    m_pictureSize = CSize(m_currentPicture->GetWidth(), std::abs(m_currentPicture->GetHeight()));
    // Zooms below 100 % are rendered small; larger ones at the picture's size, enlarged by the view.
    const int w = ::MulDiv(m_zoom, m_pictureSize.cx, 100), h = ::MulDiv(m_zoom, m_pictureSize.cy, 100);
    // At 50 % an 800 x 600 picture is rendered at 400 x 300; at 200 % the 1600 x 1200 is held to
    // 800 x 600.
    m_renderedSize = CSize(w < m_pictureSize.cx ? w : m_pictureSize.cx, h < m_pictureSize.cy ? h : m_pictureSize.cy);
    if (m_renderedSize.cx <= 0 || m_renderedSize.cy <= 0) {
        ::ReleaseDC(view->GetSafeHwnd(), viewDC);
        return false;
    }
    auto* mem = new CDC;
    if (!mem->Attach(::CreateCompatibleDC(viewDC))) {
        delete mem;
        ::ReleaseDC(view->GetSafeHwnd(), viewDC);
        return false;
    }
    // Compatible with the view's DC, not with mem: a new memory DC holds a monochrome bitmap and
    // would yield a monochrome one.
    HBITMAP bitmap = ::CreateCompatibleBitmap(viewDC, m_renderedSize.cx, m_renderedSize.cy);
    ::ReleaseDC(view->GetSafeHwnd(), viewDC);
    HGDIOBJ old = bitmap ? ::SelectObject(mem->GetSafeHdc(), bitmap) : nullptr;
    if (!old) {
        if (bitmap) ::DeleteObject(bitmap);
        mem->DeleteDC();
        delete mem;
        return false;
    }
    m_memDC = mem;
    m_oldBitmap = HBITMAP(old);

    // Drawing uses picture pixels and the mapping shrinks them: with q = 50, 100 logical units
    // cover 50 pixels, so x = 800 lands at 400. MM_ISOTROPIC needs the window extent set before
    // the viewport extent.
    const int q = m_zoom < 100 ? m_zoom : 100;
    const int mode = mem->SetMapMode(MM_ISOTROPIC);
    const SIZE windowExt = mem->SetWindowExt(100, 100);
    const SIZE viewportExt = mem->SetViewportExt(q, q);
    const POINT windowOrg = mem->SetWindowOrg(0, 0);
    const POINT viewportOrg = mem->SetViewportOrg(0, 0);
    m_currentPicture->Draw(mem, RECT{0, 0, m_pictureSize.cx, m_pictureSize.cy}, SRCCOPY, FALSE);
    mem->SetWindowOrg(windowOrg);
    mem->SetViewportOrg(viewportOrg);
    // The extents go back while MM_ISOTROPIC still holds, as GDI ignores extent calls in MM_TEXT.
    mem->SetWindowExt(windowExt);
    mem->SetViewportExt(viewportExt);
    mem->SetMapMode(mode);
    return true;
}

void CMailPreviewDocument::SetCurrentPage(const int& nIndex)
{
    const int count = GetPageCount();
    // Choosing the page that is already current sends no page information to the frame either.
    if (nIndex == m_currentPage || count == 0 || nIndex < 0 || nIndex >= count) return;
    m_currentPage = nIndex;
    POSITION pos = m_pictures.FindIndex(nIndex);
    // Taking the picture renders it when the document has its view.
    SetCurrentPicture(pos ? static_cast<CPictureInfo*>(m_pictures.GetAt(pos)) : nullptr);
    for (POSITION v = GetFirstViewPosition(); v;)
        if (auto* view = dynamic_cast<CMailPreviewView*>(GetNextView(v)))
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->SendMessage(MPM_PAGE_INFO, WPARAM(nIndex), LPARAM(count));
}

void CMailPreviewDocument::DeleteContents()
{
    FreeRendering();
    for (POSITION pos = m_pictures.GetHeadPosition(); pos;) delete static_cast<CPictureInfo*>(m_pictures.GetNext(pos));
    m_pictures.RemoveAll();
    m_currentPicture = nullptr;
}
