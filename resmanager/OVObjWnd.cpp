/*
 * Paints one album object as a small skinned window and turns a click on it into a change of the
 * edited page. The object's class picks both the preview in OnPaint and the action in ApplyToView.
 * OnCreate reads the preview area from the skin's XML and settles the missing-file mark; painting
 * only reads these two, together with the hover and selected flags. A left click loads the object,
 * has the container select the window and, in UI mode 5, goes on to ApplyToView. Backgrounds,
 * frames and replaced pictures reach the page as clones, so the album keeps its own object.
 */
#include "resmanager/OVObjWnd.h"

#include "app/MainApp.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawClipart.h"
#include "specials/counter/DrawCounter.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawUserData.h"
#include "drawing/DrawBackground.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "platform/base/FileApi.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"
#include "platform/user/WaitCursor.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resmanager/OVObjContainerWnd.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/CounterType.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/OVColor.h"
#include "resources/OVFont.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"
#include "resources/UserData.h"
#include "ui/TrackMouseHelper.h"
#include "ui/XMLUIManager.h"
#include "undo/BCFrameCommand.h"
#include "undo/BackgroundImageCommand.h"
#include "undo/UndoManager.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

BEGIN_MESSAGE_MAP(COVObjWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

int uiMode()
{
    // Without a UI manager the mode is 0, so the tests for mode 5 fail and a click leaves the page
    // alone.
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    return ui ? ui->GetMode() : 0;
}

CXmlProject* currentProject()
{
    CMainApp* app = GetMainApp();
    return app ? app->GetCurrentProject() : nullptr;
}

// Arial of the character height, normal weight.
void makeArial(CFont& font, int height)
{
    LOGFONT lf{};
    // GDI takes a negative height as the character height and a positive one as the cell height:
    // drawCentred passes -10, the missing-file mark 12.
    lf.lfHeight = height;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
}

void drawCentred(CDC* pDC, const CString& text, CRect rc, COLORREF colour, UINT format = DT_CENTER | DT_WORDBREAK)
{
    // The rectangle came by value, so the caller's stays as it was. The font is local and must be
    // selected out before it is destroyed, since GDI does not delete a font that a device context
    // still holds.
    CFont font;
    makeArial(font, -10);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(colour);
    pDC->DrawText(text, &rc, format);
    pDC->SelectObject(old);
}

CString counterKindName(int kind)
{
    // The table's order is the numbering of the counter kinds: 0 gives the integer name, 3 the
    // letter name. A kind outside 0 to 3 gives an empty string instead of a read past the table.
    static const UINT ids[] = {IDS_COUNTER_INTEGER, IDS_COUNTER_DECIMAL, IDS_COUNTER_DATE, IDS_COUNTER_LETTER};
    CString s;
    if (kind >= 0 && kind < 4) s.LoadString(ids[kind]);
    return s;
}

bool oneSelected(CTemplatesView* view, const CRuntimeClass* cls)
{
    // ApplyToView uses this to choose between changing the one selected object and starting an
    // insertion.
    return view->GetSelectedCount() == 1 && view->IsFirstSelectedKindOf(cls);
}

} // namespace

void COVObjWnd::Register()
{
    // The factory makes the window without an object; until SetObject supplies one, painting shows
    // the skin alone and clicks do nothing.
    CXMLUIManager::RegisterCustomWindow("ovobjwnd", []() -> CXMLDibWnd* { return new COVObjWnd; });
}

void COVObjWnd::SetObject(COVObj* pObject)
{
    // The previous object is released only when another one or null takes its place. Setting the
    // same object again must not release it, as it stays in use.
    if (m_pObject && m_pObject != pObject && g_pDataManager) g_pDataManager->ReleaseObject(m_pObject);
    m_pObject = pObject;
}

void COVObjWnd::DrawSelectionFrame(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // The hollow brush leaves the inside untouched, so the frame can go over the finished preview.
    // The pen is centred on the rectangle's edge, so a part of its 3 pixels falls outside the
    // client area and is clipped.
    CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->Rectangle(&rc);
    pDC->SelectObject(oldPen);
    if (oldBrush) pDC->SelectObject(oldBrush);
}

bool COVObjWnd::IsObjectFileMissing()
{
    if (!m_pObject || !g_pDataManager) return false;
    // No file is expected for these four kinds; without this exit they would be looked up on disk
    // and could get the red mark.
    if (m_pObject->IsKindOf(RUNTIME_CLASS(CUserData)) || m_pObject->IsKindOf(RUNTIME_CLASS(CCounterType)) ||
        m_pObject->IsKindOf(RUNTIME_CLASS(COVColor)) || m_pObject->IsKindOf(RUNTIME_CLASS(COVFont)))
        return false;
    CString path = g_pDataManager->GetObjectFilePath(m_pObject);
    // Every failure to read the attributes counts as missing, an unreachable drive as well as a
    // deleted file.
    return GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES;
}

CRect COVObjWnd::FitThumbnail(const CRect& inner, int nThumbWidth, int nThumbHeight)
{
    const int iw = inner.Width(), ih = inner.Height();
    // A damaged album may hold a thumbnail with a side of 0: nothing to draw, nothing to divide.
    if (nThumbWidth <= 0 || nThumbHeight <= 0 || iw <= 0 || ih <= 0) return CRect(0, 0, 0, 0);
    const float a = float(nThumbWidth) / float(nThumbHeight);
    const float r = float(iw) / float(ih);
    CRect rc = inner;
    // The area is wider in proportion than the thumbnail, so the margins go left and right. A 60 x
    // 60 thumbnail in a 100 x 80 area has a = 1 and r = 1.25; d = (100 - 80) / 2 = 10 and the
    // result is 80 x 80. Small thumbnails are enlarged this way.
    if (r > a) {
        const int d = int(float(iw) - float(ih) * a) / 2;
        rc.left += d;
        rc.right -= d;
    } else {
        // Margins above and below: a 200 x 100 thumbnail in the same 100 x 80 area has a = 2, so d
        // = (80 - 50) / 2 = 15 and the result is 100 x 50.
        const int d = int(float(ih) - float(iw) / a) / 2;
        rc.top += d;
        rc.bottom -= d;
    }
    return rc;
}

CSize COVObjWnd::PictureInsertSize(CSize picture, CSize page)
{
    if (picture.cx < 1 || picture.cy < 1 || page.cx <= 0 || page.cy <= 0) return CSize(0, 0);
    // The smaller ratio belongs to the limiting side. A 400 x 200 picture on an 800 x 800 page has
    // the ratios 2 and 4, so s = 1 and the half size is 200 x 100: the object will be 400 wide,
    // half the page.
    const double s = std::min(double(page.cx) / picture.cx, double(page.cy) / picture.cy) / 2.0;
    return CSize(int(picture.cx * s / 2.0), int(picture.cy * s / 2.0));
}

int COVObjWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // The skin gives position and size, the member keeps edges: left 4 and width 60 make right 64.
    // Without an XML node the area stays empty and FitThumbnail then returns an empty rectangle.
    if (IXMLElement* e = GetXMLNode()) {
        int left = XmlIntAttribute(e, "innerleft"), top = XmlIntAttribute(e, "innertop");
        m_rcInner = CRect(left, top, left + XmlIntAttribute(e, "innerwidth"), top + XmlIntAttribute(e, "innerheight"));
    }
    // Looked up once here, so that painting never touches the disk.
    m_nMissingFile = IsObjectFileMissing() ? 1 : 0;
    return 0;
}

void COVObjWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT clip{0, 0, 0, 0};
    dc.GetClipBox(&clip);
    // State 1 is the skin's highlight and exists only when the skin has more than one state. With
    // a single state a hovered window skips Draw below, while its preview is still painted.
    if (m_bHover && GetStateCount() > 1)
        SetState(1);
    else
        SetState(0);
    if (!m_bHover || GetStateCount() > 1) Draw(&dc, clip);
    CRect inner = m_rcInner;
    // The newline put before a name here and in the counter branch starts the text one line lower
    // in the area.
    if (auto* user = dynamic_cast<CUserData*>(m_pObject)) {
        if (!user->IsMultiValue())
            user->DrawPreview(dc.GetSafeHdc(), inner);
        else
            drawCentred(&dc, "\n" + user->GetName(), inner, RGB(200, 0, 0));
    } else if (auto* font = dynamic_cast<COVFont*>(m_pObject)) {
        // The system font's record supplies the remaining fields; only face, height and width are
        // replaced. Width 0 lets GDI choose the width that suits the height.
        LOGFONT lf{};
        ::GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        CString face = font->GetTitle();
        // The copy stops one short of the buffer, and the cleared buffer supplies the terminating
        // zero, so a long title is cut and not left open.
        std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
        lf.lfHeight = -10;
        lf.lfWidth = 0;
        CFont f;
        f.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&f);
        dc.SetBkMode(TRANSPARENT);
        CString upper = "abc";
        upper.MakeUpper();
        CRect r1(inner.left + 2, inner.bottom / 4, inner.right - 2, inner.bottom);
        dc.DrawText(upper, &r1, DT_CENTER | DT_WORDBREAK);
        CRect r2(inner.left, inner.bottom / 2, inner.right, inner.bottom);
        dc.DrawText("abc", &r2, DT_CENTER | DT_WORDBREAK);
        dc.SelectObject(old);
    } else if (auto* colour = dynamic_cast<COVColor*>(m_pObject)) {
        CBrush brush(colour->GetColor());
        CBrush* old = dc.SelectObject(&brush);
        dc.Rectangle(&inner);
        dc.SelectObject(old);
    } else if (auto* counter = dynamic_cast<CCounterType*>(m_pObject)) {
        drawCentred(&dc, "\n" + counterKindName(counter->GetKind()), inner, RGB(0, 0, 0));
    }
    if (CPictureInfo* thumb = m_pObject ? m_pObject->GetThumbnail() : nullptr) {
        // The sign is dropped because a bitmap's height can be negative for rows stored from the
        // top; FitThumbnail would take a negative side for a damaged one.
        CRect rc = FitThumbnail(inner, thumb->GetWidth(), std::abs(thumb->GetHeight()));
        if (!rc.IsRectEmpty()) thumb->Draw(&dc, rc, SRCCOPY, FALSE);
    }
    // The mark is a red disc of 15 x 15 in the lower right corner. It comes after the thumbnail,
    // which would otherwise cover it.
    if (m_nMissingFile == 1) {
        CRect mark(inner.right - 15, inner.bottom - 15, inner.right, inner.bottom);
        CBrush red(RGB(255, 0, 0));
        CBrush* old = dc.SelectObject(&red);
        dc.Ellipse(&mark);
        dc.SelectObject(old);
        CFont font;
        makeArial(font, 12);
        CFont* oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.DrawText("!", &mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SelectObject(oldFont);
    }
    if (m_bSelected) DrawSelectionFrame(&dc);
}

void COVObjWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CTrackMouseHelper& tracker = CTrackMouseHelper::Instance();
    if (tracker.IsAvailable()) {
        // Windows sends WM_MOUSELEAVE once per request, so the request is made at the first move
        // and again only after OnMouseLeave has cleared the flag. Without tracking no leave would
        // ever arrive, so hover is not set at all then.
        if (!m_bTracking) {
            tracker.TrackLeave(m_hWnd);
            m_bTracking = true;
            Invalidate(TRUE);
        }
        m_bHover = true;
    }
    CXMLDibWnd::OnMouseMove(nFlags, point);
}

LRESULT COVObjWnd::OnMouseLeave(WPARAM, LPARAM)
{
    Invalidate(TRUE);
    m_bTracking = false;
    m_bHover = false;
    return 0;
}

bool COVObjWnd::ApplyBackground(CTemplatesView* pView)
{
    // Returns false with the page unchanged when the object is no background or when project,
    // page, undo manager or clone is missing. Both the single and the double click come through
    // here.
    auto* source = dynamic_cast<CBackground*>(m_pObject);
    CXmlProject* project = currentProject();
    CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
    if (!source || !page || !g_pUndoManager) return false;
    auto* clone = dynamic_cast<CBackground*>(source->Clone());
    if (!clone) return false;
    if (!clone->IsLoaded()) clone->Load();
    g_pUndoManager->AddCommand(new CBackgroundImageCommand(page, new CDrawBackground(clone)), false);
    pView->Invalidate();
    return true;
}

void COVObjWnd::ApplyToView(CTemplatesView* pView)
{
    // What the album applies or starts to drag comes after the gesture in progress.
    pView->EndGesture();
    // The object must not be null here; OnLButtonDown has checked it. The branches go by class,
    // and an object of no listed class does nothing.
    COVObj* obj = m_pObject;
    if (obj->IsKindOf(RUNTIME_CLASS(CBackground))) {
        ApplyBackground(pView);
    } else if (auto* frame = dynamic_cast<CBCFrame*>(obj)) {
        CXmlProject* project = currentProject();
        CXmlPage* page = project ? project->GetCurrentPage() : nullptr;
        if (!page || !g_pUndoManager) return;
        auto* clone = static_cast<CBCFrame*>(frame->Clone());
        if (!clone->IsLoaded()) clone->Load();
        g_pUndoManager->AddCommand(new CBCFrameCommand(page, clone), false);
        pView->Invalidate();
    } else if (auto* clipart = dynamic_cast<CClipart*>(obj)) {
        if (oneSelected(pView, RUNTIME_CLASS(CDrawClipart))) {
            auto* clone = static_cast<CClipart*>(clipart->Clone());
            // The view keeps the clone only when it returns true. On false it is still ours and is
            // deleted, as in the branches below.
            if (!pView->ChangeSelectedClipart(clone)) delete clone;
        } else {
            // The insertion takes half sizes: a clipart of 300 x 200 passes 150 and 100.
            pView->BeginInsertObject(3, clipart->GetPictureWidth() / 2, clipart->GetPictureHeight() / 2);
        }
    } else if (auto* stencil = dynamic_cast<CStencil*>(obj)) {
        if (!stencil->IsLoaded()) g_pDataManager->LoadObject(stencil);
        // A stencil needs one selected picture to act on, so without one the click only loads it.
        if (oneSelected(pView, RUNTIME_CLASS(CDrawPicture))) {
            auto* clone = static_cast<CStencil*>(stencil->Clone());
            if (!pView->ApplyStencilToSelection(clone)) delete clone;
        }
    } else if (auto* mat = dynamic_cast<CMat*>(obj)) {
        if (!mat->IsLoaded()) g_pDataManager->LoadObject(mat);
        // No class is asked for here: the view decides whether the one selected object can take
        // the frame, and refuses with false.
        if (pView->GetSelectedCount() == 1) {
            auto* clone = static_cast<CMat*>(mat->Clone());
            if (!pView->ApplyFrameToSelection(clone)) delete clone;
        }
    } else if (auto* picture = dynamic_cast<CPicture*>(obj)) {
        if (oneSelected(pView, RUNTIME_CLASS(CDrawPicture))) {
            auto* clone = static_cast<CPicture*>(picture->Clone());
            if (!pView->ChangeSelectedPicture(clone)) delete clone;
        } else if (CXmlProject* project = currentProject()) {
            // A damaged picture with a side of 0 is never inserted.
            CSize half = PictureInsertSize(CSize(picture->GetWidth(), picture->GetHeight()), project->GetPageSize());
            if (half.cx > 0 || half.cy > 0) pView->BeginInsertObject(4, half.cx, half.cy);
        }
    } else if (obj->IsKindOf(RUNTIME_CLASS(CUserData))) {
        if (oneSelected(pView, RUNTIME_CLASS(CDrawUserData)))
            pView->ApplyUserFieldToSelection();
        else
            pView->BeginInsertObject(1, 100, 30);
    } else if (obj->IsKindOf(RUNTIME_CLASS(CCounterType))) {
        if (oneSelected(pView, RUNTIME_CLASS(CDrawCounter)))
            pView->ApplyCounterTypeToSelection();
        else
            pView->BeginInsertObject(8, 130, 40);
    } else if (auto* outline = dynamic_cast<COutline*>(obj)) {
        if (oneSelected(pView, RUNTIME_CLASS(CDrawOutline))) {
            auto* clone = static_cast<COutline*>(outline->Clone());
            if (!pView->ChangeSelectedOutline(clone)) delete clone;
        } else {
            pView->BeginInsertObject(7, outline->GetPictureWidth() / 2, outline->GetPictureHeight() / 2);
        }
    }
}

void COVObjWnd::OnLButtonDown(UINT, CPoint)
{
    if (!m_pObject) return;
    // Loading comes before the selection and the action, because both may use the object's full
    // data. Pictures have their own loader.
    if (auto* picture = dynamic_cast<CPicture*>(m_pObject))
        picture->LoadPicture(FALSE);
    else if (!m_pObject->IsLoaded() && g_pDataManager)
        g_pDataManager->LoadObject(m_pObject);
    CWnd* parent = GetParent();
    if (!parent) return;
    if (auto* container = dynamic_cast<COVObjContainerWnd*>(parent)) container->SelectObjectWnd(this);
    // In other modes the click ends with the selection.
    if (uiMode() != 5) return;
    if (CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView()) ApplyToView(view);
}

void COVObjWnd::OnLButtonDblClk(UINT, CPoint)
{
    // Windows sends the second press of a double click here and not to OnLButtonDown. Only a
    // selected background in mode 5 is applied.
    if (!m_bSelected || !m_pObject || !m_pObject->IsKindOf(RUNTIME_CLASS(CBackground)) || uiMode() != 5) return;
    CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView();
    if (!view) return;
    CWaitCursor wait;
    ApplyBackground(view);
}

void COVObjWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The page view gets the key first, with repeat count and flags packed back into one message
    // parameter.
    if (CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView())
        view->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
