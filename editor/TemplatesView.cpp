#include "editor/TemplatesView.h"

#include "app/AlignToolWnd.h"
#include "app/MainApp.h"
#include "app/AppGlobals.h"
#include "app/MainWnd.h"
#include "core/RectFunctions.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "drawing/DrawRoundText.h"
#include "plugins/common/PictureInfo.h"
#include "resources/Clipart.h"
#include "resources/CounterType.h"
#include "resources/OVText.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/UserData.h"
#include "editor/ClipboardArchive.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/GridSpacingDlg.h"
#include "editor/HandTool.h"
#include "editor/ViewGeometry.h"
#include "editor/RemoveFramedObjectDlg.h"
#include "editor/RemovePageItemsDlg.h"
#include "editor/RemovePictureDlg.h"
#include "editor/RemoveTableDlg.h"
#include "editor/RemoveTextDlg.h"
#include "editor/RemoveUserFieldDlg.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/user/ClientDC.h"
#include "platform/user/Clipboard.h"
#include "platform/user/CmdUI.h"
#include "platform/user/FileDialog.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/ShapeMetafile.h"
#include "project/PrjType.h"
#include "project/ProjectList.h"
#include "project/SaveProjectDlg.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "specials/counter/DrawCounter.h"
#include "specials/crossword/DrawCrosswords.h"
#include "specials/crossword/DrawCrosswordsPropertySheet.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/DrawFolderListPropertySheet.h"
#include "specials/playlist/DrawPlayList.h"
#include "specials/playlist/DrawPlayListPropertySheet.h"
#include "tables/DrawMonth.h"
#include "tables/DrawMonthPropertySheet.h"
#include "tables/DrawTable.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "tables/DrawTablePropertiesDlg.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/DrawWeekPropertySheet.h"
#include "ui/XMLScrollViewFrame.h"
#include "ui/XMLUIManager.h"
#include "undo/AddObjectCommand.h"
#include "undo/BCFrameCommand.h"
#include "undo/CounterPropertiesEdit.h"
#include "undo/ObjectPropertiesEdit.h"
#include "undo/BackgroundImageCommand.h"
#include "undo/ChangePageCommand.h"
#include "undo/ChangePositionCommand.h"
#include "undo/DeleteObjectCommand.h"
#include "undo/EffectsCommand.h"
#include "undo/FrameCommand.h"
#include "undo/StencilCommand.h"
#include "undo/FlipOutlineCommand.h"
#include "undo/GroupObjectsCommand.h"
#include "undo/OutlineDrawOnlyCommand.h"
#include "undo/SelectCommand.h"
#include "undo/TextPropertiesEdit.h"
#include "undo/UndoManager.h"
#include "undo/UngroupObjectsCommand.h"
#include "undo/UnselectCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

IMPLEMENT_DYNCREATE(CTemplatesView, CXMLScrollView)

namespace {

// Commands of the view's own message map.
constexpr UINT kCmdToggleGrid = 32771;
constexpr UINT kCmdOpen = 57601;
constexpr UINT kCmdSave = 57603;
constexpr UINT kCmdSaveAs = 57604;
constexpr UINT kCmdCopy = 57634;
constexpr UINT kCmdCut = 57635;
constexpr UINT kCmdPaste = 57637;
constexpr UINT kCmdUndo = 57643;
constexpr UINT kCmdRedo = 57644;
constexpr UINT kCmdContextCut = 32817;
constexpr UINT kCmdContextCopy = 32818;
constexpr UINT kCmdDuplicate = 32822;
constexpr UINT kCmdFlipHorizontal = 32869;
constexpr UINT kCmdFlipVertical = 32870;
constexpr UINT kCmdContourOnly = 32871;
constexpr UINT kCmdFixPosition = 786;
constexpr UINT kCmdResetEffects = 32943;
constexpr UINT kCmdPhotoEffects = 2031;
constexpr UINT kCmdResetBackgroundEffects = 32823;
constexpr UINT kCmdObjectProperties = 32793;
constexpr UINT kZoomMessage = 0x542;

constexpr COLORREF kDeskColor = RGB(197, 196, 195);
constexpr COLORREF kGridColor = RGB(132, 130, 132);
constexpr COLORREF kMarkerColor = RGB(100, 0, 200);

// Program-wide state of the editing view.
bool g_bPublishMode = false;
bool g_bRulersDrawn = false;
bool g_bHScrolled = false;
bool g_bVScrolled = false;
CPoint g_ptRulerMouse(-1000, -1000);
CPoint g_ptMarkerScroll(0, 0);
CPoint g_ptOutline(-1000, -1000);

CMainWnd* mainWindow() { return dynamic_cast<CMainWnd*>(AfxGetMainWnd()); }

// Every change of the drawing tool (buttons, keys, the end of a gesture) shows on the main
// window's draw-tool palette.
struct ShowToolInPalette
{
    ShowToolInPalette()
    {
        CDrawTool::SetToolChangedHook([] {
            if (CMainWnd* main = mainWindow()) main->UpdateDrawToolButtons();
        });
    }
} g_showToolInPalette;

} // namespace

BEGIN_MESSAGE_MAP(CTemplatesView, CXMLScrollView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SIZE()
    ON_MESSAGE(kZoomMessage, OnZoomMsg)
    ON_COMMAND(kCmdToggleGrid, OnToggleGrid)
    ON_UPDATE_COMMAND_UI(kCmdToggleGrid, OnUpdateToggleGrid)
    ON_COMMAND(kCmdOpen, Open)
    ON_COMMAND(kCmdSave, Save)
    ON_UPDATE_COMMAND_UI(kCmdSave, OnUpdateSave)
    ON_COMMAND(kCmdSaveAs, SaveAs)
    ON_UPDATE_COMMAND_UI(kCmdSaveAs, OnUpdateSaveAs)
    ON_COMMAND(kCmdCopy, OnEditCopy)
    ON_COMMAND(kCmdContextCopy, OnEditCopy)
    ON_UPDATE_COMMAND_UI(kCmdCopy, OnUpdateCopyCut)
    ON_COMMAND(kCmdCut, OnEditCut)
    ON_COMMAND(kCmdContextCut, OnEditCut)
    ON_UPDATE_COMMAND_UI(kCmdCut, OnUpdateCopyCut)
    ON_COMMAND(kCmdPaste, OnEditPaste)
    ON_UPDATE_COMMAND_UI(kCmdPaste, OnUpdatePaste)
    ON_COMMAND(kCmdUndo, Undo)
    ON_COMMAND(kCmdRedo, Redo)
    ON_COMMAND(kCmdDuplicate, OnDuplicate)
    ON_COMMAND(kCmdFlipHorizontal, OnFlipHorizontal)
    ON_COMMAND(kCmdFlipVertical, OnFlipVertical)
    ON_COMMAND(kCmdContourOnly, OnContourOnly)
    ON_UPDATE_COMMAND_UI(kCmdContourOnly, OnUpdateContourOnly)
    ON_COMMAND(kCmdFixPosition, OnFixPosition)
    ON_COMMAND(kCmdResetEffects, OnResetEffects)
    ON_COMMAND(kCmdPhotoEffects, OnPhotoEffects)
    ON_COMMAND(kCmdResetBackgroundEffects, OnResetBackgroundEffects)
END_MESSAGE_MAP()

CTemplatesView::CTemplatesView() = default;

CTemplatesView::~CTemplatesView() { m_selection.RemoveAll(); }

// ---- what the view works on ------------------------------------------------------------------

CXmlProject* CTemplatesView::GetProject() const
{
    auto& fn = CEditTplProjGroupWnd::GetShell().currentProject;
    return fn ? fn() : nullptr;
}

CXmlPage* CTemplatesView::GetPage() const
{
    CXmlProject* project = GetProject();
    return project ? project->GetCurrentPage() : nullptr;
}

CUndoManager* CTemplatesView::GetUndoManager() const { return g_pUndoManager; }

void CTemplatesView::SetModified()
{
    if (CXmlPage* page = GetPage()) page->SetModified(true);
}

void CTemplatesView::SetZoom(int nZoom)
{
    m_nZoom = nZoom > 0 ? nZoom : 100;
    CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup();
    if (group && group->GetTemplatesView() == this) group->SyncZoomCombo();
}

// ---- selection -------------------------------------------------------------------------------

bool CTemplatesView::IsSelected(const CDrawObj* pObj) const
{
    return pObj && m_selection.Find(const_cast<CDrawObj*>(pObj)) != nullptr;
}

bool CTemplatesView::IsFirstSelectedKindOf(const CRuntimeClass* pClass) const
{
    return !m_selection.IsEmpty() && m_selection.GetHead()->IsKindOf(pClass);
}

void CTemplatesView::Select(CDrawObj* pObj, bool bAdd)
{
    OnUpdate(nullptr, kHintSelectionArea, nullptr);
    if (!bAdd) {
        OnUpdate(nullptr, kHintObjects, nullptr);
        SelectNone(false);
    }
    if (pObj && !IsSelected(pObj)) {
        m_selection.AddTail(pObj);
        InvalidateObject(pObj);
        OnUpdate(nullptr, kHintSelectionArea, nullptr);
    }
    if (CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup())
        if (auto* align = dynamic_cast<CAlignToolWnd*>(group->GetAlignToolWnd())) align->UpdateButtons();
}

void CTemplatesView::Deselect(CDrawObj* pObj)
{
    POSITION pos = pObj ? m_selection.Find(pObj) : nullptr;
    if (!pos) return;
    // The handles' area goes while the object still counts as selected.
    InvalidateObject(pObj);
    m_selection.RemoveAt(pos);
}

void CTemplatesView::SelectNone(bool bExecuteNow)
{
    CUndoManager* undo = GetUndoManager();
    // Replaying history, or without a history: the selection just empties.
    if (!undo || m_bReplaying) {
        while (!m_selection.IsEmpty()) Deselect(m_selection.GetHead());
        return;
    }
    const bool opened = undo->BeginGroup();
    // Commands executed at once take objects out of the list being walked: walk a copy.
    CDrawObjList objects;
    objects.AddTail(&m_selection);
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        undo->AddCommand(new CUnselectCommand(objects.GetNext(pos), true), bExecuteNow);
    if (opened) undo->EndGroup();
}

bool CTemplatesView::IsTextOnlySelection() const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_selection.GetNext(pos);
        if (!obj->IsKindOf(RUNTIME_CLASS(CDrawText)) && !obj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) return false;
    }
    return true;
}

void CTemplatesView::SelectInRect(const CRect& rcClient, bool bAdd)
{
    CUndoManager* undo = GetUndoManager();
    CXmlPage* page = GetPage();
    if (!undo) return;
    const bool opened = undo->BeginGroup();
    if (!bAdd) SelectNone(false);
    CRect r = rcClient;
    ClientToLogical(r);
    r.OffsetRect(-m_margins.left, -m_margins.top);
    if (page) {
        CDrawObjList& objects = page->GetObjectList();
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = objects.GetNext(pos);
            if (obj->Intersects(r)) undo->AddCommand(new CSelectCommand(obj, true));
        }
    }
    if (opened) undo->EndGroup();
}

// ---- invalidation ----------------------------------------------------------------------------

void CTemplatesView::InvalidateObject(CDrawObj* pObj)
{
    if (!pObj || !GetSafeHwnd()) return;
    CRect b = pObj->GetRotatedPositionRect();
    b.NormalizeRect();
    b.OffsetRect(m_margins.left, m_margins.top);
    const int m = int(std::trunc(pObj->GetBorderWidth() / 2.0 + 0.5)) + 2;
    b.InflateRect(m, m);
    LogicalToClient(b);

    if (IsSelected(pObj)) {
        auto invalidateAround = [&](CPoint p, int l, int t, int r, int bo) {
            CRect h(p.x - l, p.y - t, p.x + r, p.y + bo);
            h.OffsetRect(m_margins.left, m_margins.top);
            LogicalToClient(h);
            InvalidateRect(&h, FALSE);
        };
        const int count = pObj->GetHandleCount();
        for (int n = 1; n < count; ++n) invalidateAround(pObj->GetHandle(n), 3, 3, 7, 7);
        auto* rect = dynamic_cast<CDrawRect*>(pObj);
        if (rect && rect->IsRoundRectangle()) invalidateAround(pObj->GetHandle(10), 20, 20, 20, 20);
        if (!pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) invalidateAround(pObj->GetHandle(9), 20, 20, 20, 20);
    }

    int textMargin = 0;
    if (auto* text = dynamic_cast<CDrawText*>(pObj))
        textMargin = std::abs(text->GetFontPointSize() / 2);
    else if (auto* field = dynamic_cast<CDrawUserData*>(pObj))
        textMargin = std::abs(field->GetFontPointSize() / 2);
    b.InflateRect(textMargin, textMargin);

    ViewGeometry::SnapToPeriod(b, m_nZoom);
    InvalidateRect(&b, FALSE);
}

void CTemplatesView::InvalidateSelection() { OnUpdate(nullptr, kHintObjects, nullptr); }

void CTemplatesView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    if (!GetSafeHwnd()) return;
    CDrawObjList* list = pHint ? dynamic_cast<CDrawObjList*>(pHint) : nullptr;
    CDrawObjList& objects = list ? *list : m_selection;
    switch (lHint) {
    case kHintAll: Invalidate(FALSE); break;
    case kHintObjects:
        for (POSITION pos = objects.GetHeadPosition(); pos;) InvalidateObject(objects.GetNext(pos));
        break;
    case kHintSelectionArea: {
        CRect area(0, 0, 0, 0);
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = objects.GetNext(pos);
            if (!IsSelected(obj)) continue;
            CRect r = obj->GetPosition();
            r.NormalizeRect();
            if (area.IsRectEmpty())
                area = r;
            else
                area.UnionRect(&area, &r);
        }
        if (area.IsRectEmpty()) break;
        area.OffsetRect(m_margins.left, m_margins.top);
        LogicalToClient(area);
        InvalidateRect(&area, TRUE);
        break;
    }
    default: break;
    }
}

// ---- coordinates -----------------------------------------------------------------------------

void CTemplatesView::LogicalToClient(CPoint& pt)
{
    const CPoint scroll = GetScrollPosition();
    pt.x = ViewGeometry::ViewToPixel(pt.x, m_nZoom) - scroll.x;
    pt.y = ViewGeometry::ViewToPixel(pt.y, m_nZoom) - scroll.y;
}

void CTemplatesView::LogicalToClient(CRect& rc)
{
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    LogicalToClient(a);
    LogicalToClient(b);
    rc = CRect(a, b);
    rc.NormalizeRect();
}

void CTemplatesView::ClientToLogical(CPoint& pt)
{
    const CPoint scroll = GetScrollPosition();
    pt.x = ViewGeometry::PixelToView(pt.x + scroll.x, m_nZoom);
    pt.y = ViewGeometry::PixelToView(pt.y + scroll.y, m_nZoom);
}

void CTemplatesView::ClientToLogical(CRect& rc)
{
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    ClientToLogical(a);
    ClientToLogical(b);
    rc = CRect(a, b);
}

void CTemplatesView::OnPrepareDC(CDC* pDC, void*)
{
    if (!pDC) return;
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(100, 100);
    pDC->SetViewportExt(m_nZoom, m_nZoom);
    POINT scroll = GetScrollPosition();
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
}

// ---- window ----------------------------------------------------------------------------------

BOOL CTemplatesView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CXMLScrollView::PreCreateWindow(cs);
}

int CTemplatesView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLScrollView::OnCreate(lpCreateStruct) == -1) return -1;
    CDrawTool::LoadAllCursors();
    return 0;
}

BOOL CTemplatesView::OnEraseBkgnd(CDC*) { return TRUE; }

void CTemplatesView::OnSize(UINT nType, int cx, int cy)
{
    CXMLScrollView::OnSize(nType, cx, cy);
    ShowScrollBar(SB_BOTH, FALSE);
    UpdateFrameScrollBars();
}

void CTemplatesView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    g_bHScrolled = true;
    CXMLScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTemplatesView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    g_bVScrolled = true;
    CXMLScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---- painting --------------------------------------------------------------------------------

void CTemplatesView::OnDraw(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    clip.InflateRect(3, 3);
    clip.left = std::max(0, int(clip.left));
    clip.top = std::max(0, int(clip.top));
    DrawPage(pDC, clip);
}

void CTemplatesView::DrawPage(CDC* pDC, const CRect& rcView, bool bBuffered)
{
    if (!pDC) return;
    CRect R = rcView;
    CRect pixels = rcView;
    LogicalToClient(pixels);
    CDC mem;
    CBitmap bitmap;
    CBitmap* oldBitmap = nullptr;
    CDC* dc = pDC;
    if (bBuffered && pixels.Width() > 0 && pixels.Height() > 0 && mem.CreateCompatibleDC(pDC) &&
        bitmap.CreateCompatibleBitmap(pDC, pixels.Width(), pixels.Height())) {
        OnPrepareDC(&mem);
        oldBitmap = mem.SelectObject(&bitmap);
        CPoint org = mem.GetViewportOrg();
        mem.SetViewportOrg(org.x - pixels.left, org.y - pixels.top);
        mem.SetBrushOrg(pixels.left % 8, pixels.top % 8);
        mem.IntersectClipRect(&R);
        dc = &mem;
    }

    dc->FillSolidRect(&R, kDeskColor);
    const bool wait = R.Width() > 200 || R.Height() > 200;
    HCURSOR oldCursor = wait ? ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)) : nullptr;

    const CPoint oldWindowOrg = dc->SetWindowOrg(-m_margins.left, -m_margins.top);
    R.OffsetRect(-m_margins.left, -m_margins.top);

    if (CXmlProject* project = GetProject()) {
        const CSize size = project->GetPageSize();
        CRect paper(0, 0, size.cx, size.cy);
        CXMLUIManager* ui = CXMLUIManager::GetInstance();
        dc->FillSolidRect(&paper, ui ? ui->GetBackgroundColor() : RGB(255, 255, 255));

        CPen black(PS_SOLID, 2, RGB(0, 0, 0)), shadow(PS_SOLID, 2, RGB(0x88, 0x88, 0x88));
        CPen* oldPen = dc->SelectObject(&black);
        dc->MoveTo(-1, -2);
        dc->LineTo(-1, size.cy + 1);
        dc->LineTo(size.cx + 1, size.cy + 1);
        dc->LineTo(size.cx + 1, -3);
        dc->LineTo(-3, -2);
        dc->SelectObject(&shadow);
        dc->MoveTo(1, size.cy + 3);
        dc->LineTo(size.cx + 3, size.cy + 3);
        dc->LineTo(size.cx + 3, 1);
        dc->SelectObject(oldPen);

        CCategory* category = project->GetCategory();
        HRGN shape = nullptr;
        CPoint shift(0, 0);
        if (category && category->GetShape()) {
            const CSize vpExt = dc->GetViewportExt(), winExt = dc->GetWindowExt();
            const SIZE px{winExt.cx ? size.cx * vpExt.cx / winExt.cx : 0,
                          winExt.cy ? size.cy * vpExt.cy / winExt.cy : 0};
            if (!category->HasShapeBitmap(px)) category->RenderShape(px, RGB(255, 255, 255));
            shape = category->GetShape()->GetBitmap(px);
            if (shape) {
                const CPoint vpOrg = dc->GetViewportOrg(), winOrg = dc->GetWindowOrg();
                shift = CPoint(vpOrg.x - (winExt.cx ? winOrg.x * vpExt.cx / winExt.cx : 0),
                               vpOrg.y - (winExt.cy ? winOrg.y * vpExt.cy / winExt.cy : 0));
                ::OffsetRgn(shape, shift.x, shift.y);
                dc->SelectClipRgn(CRgn::FromHandle(shape));
            }
        }
        if (CXmlPage* page = project->GetCurrentPage()) page->DrawClipped(dc, R);
        if (shape) {
            ::OffsetRgn(shape, -shift.x, -shift.y);
            dc->SelectClipRgn(nullptr);
            if (dc == &mem) mem.IntersectClipRect(CRect(R.left, R.top, R.right, R.bottom));
        }
        for (POSITION pos = m_selection.GetHeadPosition(); pos;) m_selection.GetNext(pos)->DrawTracker(dc, 1);
        if (category && !category->GetContourPath().IsEmpty()) {
            const CSize c = category->GetSize();
            category->DrawContour(dc, CRect(0, 0, c.cx, c.cy));
        }
    }
    if (wait) ::SetCursor(oldCursor);
    dc->SetWindowOrg(oldWindowOrg.x, oldWindowOrg.y);

    if (m_bShowGrid) DrawGrid(dc);
    if (m_bShowRulers) {
        DrawRulers(dc);
        g_bRulersDrawn = true;
    }

    if (dc == &mem) {
        pDC->SetViewportOrg(0, 0);
        pDC->SetMapMode(MM_TEXT);
        mem.SetViewportOrg(0, 0);
        mem.SetWindowOrg(0, 0);
        mem.SetMapMode(MM_TEXT);
        mem.SelectClipRgn(nullptr);
        pDC->BitBlt(pixels.left, pixels.top, pixels.Width(), pixels.Height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(oldBitmap);
        // The caller's mapping is the view's again.
        OnPrepareDC(pDC);
    }
}

void CTemplatesView::DrawGrid(CDC* pDC)
{
    CXmlProject* project = GetProject();
    if (!project) return;
    const CSize size = project->GetPageSize();
    const CRect P(m_margins.left, m_margins.top, m_margins.left + size.cx, m_margins.top + size.cy);
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    const int s = ui ? ui->GetGridSpacing() : 100;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CPen dotted(PS_DOT, 1, kGridColor), solid(PS_SOLID, 1, kGridColor);
    CPen* oldPen = pDC->SelectObject(&dotted);
    // A spacing below one unit draws the frame only.
    if (s >= 1) {
        for (int x = P.left; x < P.right; x += s) {
            pDC->MoveTo(x, P.top);
            pDC->LineTo(x, P.bottom);
        }
        for (int y = P.top; y < P.bottom; y += s) {
            pDC->MoveTo(P.left, y);
            pDC->LineTo(P.right, y);
        }
    }
    pDC->SelectObject(&solid);
    pDC->MoveTo(P.left, P.top);
    pDC->LineTo(P.right, P.top);
    pDC->LineTo(P.right, P.bottom);
    pDC->LineTo(P.left, P.bottom);
    pDC->LineTo(P.left, P.top);
    pDC->SelectObject(oldPen);
    pDC->SetBkMode(oldMode);
}

void CTemplatesView::DrawRulers(CDC* pDC)
{
    // Pixels of the content; the viewport origin keeps the scrolling (and a buffer's offset).
    const int oldMap = pDC->SetMapMode(MM_TEXT);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    const int oldBk = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    const CPoint scroll = GetScrollPosition();
    const int sx = scroll.x, sy = scroll.y;
    const CSize total = GetTotalSize();
    const int maxX = int(total.cx * 100LL / m_nZoom), maxY = int(total.cy * 100LL / m_nZoom);
    const int t = ViewGeometry::RulerStep(m_nZoom);
    auto tickLength = [](int i) { return i % 4 == 0 ? 15 : i % 2 == 0 ? 10 : 5; };
    auto label = [&](int px, int py, int value) {
        CString text;
        text.Format("%d", value);
        pDC->TextOut(px, py, text);
    };
    auto horizontal = [&](int x, int i) {
        const int px = int(x * (long long)m_nZoom / 100);
        pDC->MoveTo(px, sy);
        pDC->LineTo(px, sy + tickLength(i));
        if (i % 4 == 0) label(px - 7, sy + 17, i * t / 10);
    };
    auto vertical = [&](int y, int i) {
        const int py = int(y * (long long)m_nZoom / 100);
        pDC->MoveTo(sx, py);
        pDC->LineTo(sx + tickLength(i), py);
        if (i % 4 == 0) label(sx + 17, py - 7, i * t / 10);
    };
    for (int i = 0, x = m_margins.left; x <= maxX; ++i, x += t) horizontal(x, i);
    for (int i = 1, x = m_margins.left - t; x >= 100; ++i, x -= t) horizontal(x, i);
    for (int i = 0, y = m_margins.top; y <= maxY; ++i, y += t) vertical(y, i);
    for (int i = 1, y = m_margins.top - t; y >= 100; ++i, y -= t) vertical(y, i);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldBk);
    pDC->SelectObject(oldPen);
    pDC->SetMapMode(oldMap);
    if (oldMap == MM_ISOTROPIC) {
        pDC->SetWindowExt(100, 100);
        pDC->SetViewportExt(m_nZoom, m_nZoom);
    }
}

void CTemplatesView::OnToggleGrid()
{
    m_bShowGrid = !m_bShowGrid;
    Invalidate(TRUE);
}

void CTemplatesView::OnUpdateToggleGrid(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetProject() != nullptr);
    pCmdUI->SetCheck(m_bShowGrid ? 1 : 0);
}

void CTemplatesView::OnToggleRulers()
{
    m_bShowRulers = !m_bShowRulers;
    Invalidate(TRUE);
}

void CTemplatesView::UpdateRulerMarkers(CPoint ptClient)
{
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    const int oldBk = dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_DOT, 2, kMarkerColor);
    CPen* oldPen = dc.SelectObject(&pen);
    const CPoint S = GetScrollPosition();
    CPoint P = ptClient, Q = g_ptRulerMouse;
    ClientToLogical(P);
    ClientToLogical(Q);
    auto markers = [&](CPoint at, int times) {
        for (int n = 0; n < times; ++n) {
            dc.MoveTo(at.x, int(S.y * 100LL / m_nZoom));
            dc.LineTo(at.x, int((S.y + 20) * 100LL / m_nZoom));
            dc.MoveTo(int(S.x * 100LL / m_nZoom), at.y);
            dc.LineTo(int((S.x + 20) * 100LL / m_nZoom), at.y);
        }
    };
    if (S != g_ptMarkerScroll) {
        CRect r;
        GetClientRect(&r);
        if (g_bVScrolled) r.right = std::min(int(r.right), 21);
        if (g_bHScrolled) r.bottom = std::min(int(r.bottom), 21);
        g_bHScrolled = g_bVScrolled = false;
        InvalidateRect(&r, FALSE);
    } else {
        int times = 1;
        if (g_bRulersDrawn) times += ::GetFocus() == GetSafeHwnd() ? 2 : 1;
        markers(Q, times);
    }
    markers(P, 1);
    g_bRulersDrawn = false;
    g_ptMarkerScroll = S;
    dc.SelectObject(oldPen);
    dc.SetBkMode(oldBk);
    dc.SetROP2(oldRop);
}

// ---- mouse and keys --------------------------------------------------------------------------

namespace {

CDrawTool* currentTool() { return CDrawTool::FindTool(CDrawTool::GetCurrentToolId()); }

} // namespace

void CTemplatesView::OnLButtonDown(UINT nFlags, CPoint point)
{
    ResetDragStart();
    SetFocus();
    ClientToLogical(point);
    if (CDrawTool* tool = currentTool()) tool->OnLButtonDown(this, nFlags, point);
}

void CTemplatesView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!GetProject()) return;
    if (CDrawTool* tool = currentTool()) tool->OnLButtonDblClk(this, nFlags, point);
}

void CTemplatesView::OnMouseMove(UINT nFlags, CPoint point)
{
    CXMLScrollView::OnMouseMove(nFlags, point);
    if (m_bShowRulers) {
        UpdateRulerMarkers(point);
        g_ptRulerMouse = point;
    }
    const bool captured = GetSafeHwnd() && ::GetCapture() == GetSafeHwnd();
    const int k = m_nInsertKind;
    if (captured && (k == kInsertUserData || k == kInsertClipart || k == kInsertPicture || k == kInsertOutline ||
                     k == kInsertCounter || k == kInsertText)) {
        CPoint q = point;
        ClientToLogical(q);
        drawInsertOutline(g_ptOutline);
        drawInsertOutline(q);
        g_ptOutline = q;
        return;
    }
    CPoint q = point;
    ClientToLogical(q);
    if (CDrawTool* tool = currentTool())
        tool->OnMouseMove(this, nFlags, q);
    else if (!captured)
        CXMLScrollView::OnMouseMove(nFlags, point);
}

void CTemplatesView::drawInsertOutline(CPoint q)
{
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    const int w = m_insertSize.cx, h = m_insertSize.cy;
    dc.Rectangle(q.x - w, q.y - h, q.x + w, q.y + h);
    dc.SelectObject(oldPen);
    if (oldBrush) dc.SelectObject(oldBrush);
    dc.SetROP2(oldRop);
}

void CTemplatesView::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int kind = m_nInsertKind;
    if (kind == 0) {
        EndInsertObject();
        CPoint q = point;
        ClientToLogical(q);
        if (CDrawTool* tool = currentTool()) tool->OnLButtonUp(this, nFlags, q);
        m_bRotating = false;
    } else {
        m_bRotating = false;
        EndInsertObject();
        placeInsertObject(kind, point);
    }
    g_ptOutline = CPoint(-1000, -1000);
}

BOOL CTemplatesView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (CDrawTool* tool = currentTool()) {
        ::SetCursor(tool->GetCursor());
        return TRUE;
    }
    return CXMLScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CTemplatesView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!GetProject()) return;
    if (CDrawTool* tool = currentTool()) tool->OnKeyDown(this, nChar, nRepCnt, nFlags);
    CXMLScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTemplatesView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!GetProject()) return;
    if (CDrawTool* tool = currentTool()) tool->OnKeyUp(this, nChar, nRepCnt, nFlags);
    CXMLScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CTemplatesView::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN &&
        ((::GetKeyState(VK_LMENU) & 0x8000) || (::GetKeyState(VK_RMENU) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000)))
        RunObjectProperties();
    CXMLScrollView::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

// ---- placing an album object -----------------------------------------------------------------

namespace {

COVObj* (*g_albumSelection)() = nullptr;

} // namespace

void CTemplatesView::BeginInsertObject(int nKind, int nHalfWidth, int nHalfHeight)
{
    if (GetSafeHwnd()) SetCapture();
    m_nInsertKind = nKind;
    m_insertSize = CSize(nHalfWidth, nHalfHeight);
}

void CTemplatesView::EndInsertObject()
{
    ::ReleaseCapture();
    m_nInsertKind = 0;
}

void CTemplatesView::SetAlbumSelectionLookup(COVObj* (*fn)()) { g_albumSelection = fn; }

void CTemplatesView::placeInsertObject(int nKind, CPoint ptClient)
{
    CPoint q = ptClient;
    ClientToLogical(q);
    const int w = m_insertSize.cx, h = m_insertSize.cy;
    CRect R(q.x - w, q.y - h, q.x + w, q.y + h);
    CRect client;
    GetClientRect(&client);
    const bool outside = !client.PtInRect(ptClient);
    auto eraseOutline = [&] {
        CRect r = R;
        LogicalToClient(r);
        r.InflateRect(1, 1);
        InvalidateRect(&r, FALSE);
    };
    // The album window's selected object; no album window counts as no selection.
    COVObj* album = g_albumSelection ? g_albumSelection() : nullptr;
    CXmlProject* project = GetProject();
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    R.OffsetRect(-m_margins.left, -m_margins.top);
    auto add = [&](CDrawObj* obj) {
        if (!page || !undo) {
            delete obj;
            return false;
        }
        undo->AddCommand(new CAddObjectCommand(page, obj));
        InvalidateObject(obj);
        return true;
    };
    if (outside) {
        eraseOutline();
        return;
    }
    if (!page) {
        eraseOutline();
        return;
    }
    switch (nKind) {
    case kInsertUserData: {
        auto* field = dynamic_cast<CUserData*>(album);
        if (!project || !project->GetUser() || !field) {
            AfxMessageBox(IDS_USER_NOT_FOUND, MB_OK | MB_ICONSTOP);
            Invalidate(TRUE);
            return;
        }
        auto* obj = new CDrawUserData(R, field->GetFieldId());
        if (add(obj)) obj->SetPosition(obj->CalcTextRect());
        break;
    }
    case kInsertText: {
        auto* text = dynamic_cast<COVText*>(album);
        if (!text) {
            Invalidate(TRUE);
            return;
        }
        auto* obj = new CDrawText(R, text->GetText());
        LOGFONT* lf = obj->GetLogFont();
        lf->lfHeight = 36;
        lf->lfWeight = 0;
        add(obj);
        break;
    }
    case kInsertCounter: {
        auto* type = dynamic_cast<CCounterType*>(album);
        if (!type) {
            eraseOutline();
            return;
        }
        auto* obj = new CDrawCounter(R, type);
        add(obj);
        break;
    }
    case kInsertClipart:
    case kInsertOutline:
    case kInsertPicture: {
        if (!project || !album) return;
        COVObj* copy = album->Clone();
        if (!copy) return;
        if (!copy->IsLoaded()) copy->Load();
        CDrawObj* obj = nullptr;
        if (nKind == kInsertClipart) {
            if (auto* clipart = dynamic_cast<CClipart*>(copy)) obj = new CDrawClipart(R, clipart);
        } else if (nKind == kInsertOutline) {
            if (auto* outline = dynamic_cast<COutline*>(copy)) obj = new CDrawOutline(R, outline);
        } else if (auto* picture = dynamic_cast<CPicture*>(copy);
                   picture && picture->GetWidth() >= 1 && picture->GetHeight() >= 1) {
            if (!picture->HasPicture()) picture->LoadPicture(FALSE);
            auto* drawPicture = new CDrawPicture(R, picture);
            drawPicture->RefreshDisplayDib(false);
            obj = drawPicture;
        }
        if (!obj) {
            delete copy;
            return;
        }
        if (nKind == kInsertOutline) obj->LoadResources();
        add(obj);
        break;
    }
    default: break;
    }
}

// ---- zoom and scrolling ----------------------------------------------------------------------

LRESULT CTemplatesView::OnZoomMsg(WPARAM wParam, LPARAM lParam) { return OnZoomMessage(wParam, lParam); }

LRESULT CTemplatesView::OnZoomMessage(WPARAM wParam, LPARAM lParam)
{
    CXmlProject* project = GetProject();
    if (!project) return 0;
    int z = 0;
    if (wParam != 0) {
        z = ViewGeometry::ZoomListEntry(int(wParam));
        if (z == 0) return 0; // no such entry
    } else {
        z = ViewGeometry::ClampZoom(int(lParam));
    }
    if (z == ViewGeometry::kWholePage) {
        CRect window;
        GetWindowRect(&window);
        z = ViewGeometry::WholePageZoom(project->GetPageSize(), window.Size());
    }
    ApplyZoom(z);
    return 0;
}

void CTemplatesView::ZoomIn()
{
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ApplyZoom(ViewGeometry::ZoomIn(m_nZoom));
    ::SetCursor(old);
}

void CTemplatesView::ZoomOut()
{
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    ApplyZoom(ViewGeometry::ZoomOut(m_nZoom));
    ::SetCursor(old);
}

void CTemplatesView::ApplyZoom(int nZoom)
{
    CXmlProject* project = GetProject();
    if (!project) return;
    if (GetSafeHwnd()) SetScrollSizes(MM_TEXT, project->GetPageSize());
    SetZoom(ViewGeometry::ClampZoom(nZoom));
    UpdateScrollSizes();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTemplatesView::UpdateScrollSizes()
{
    CXmlProject* project = GetProject();
    if (!project || m_nZoom <= 0) return;
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    const int wv = int(client.Width() * 100.0 / m_nZoom), hv = int(client.Height() * 100.0 / m_nZoom);
    const CSize page = project->GetPageSize();
    int left = 100, right = 100, top = 100, bottom = 100;
    ViewGeometry::AxisMargins(page.cx, wv, left, right);
    ViewGeometry::AxisMargins(page.cy, hv, top, bottom);
    m_margins = CRect(left, top, right, bottom);
    const int cx = page.cx + left + right, cy = page.cy + top + bottom;
    if (auto* frame = GetSafeHwnd() ? dynamic_cast<CXMLScrollViewFrame*>(GetParent()) : nullptr) {
        frame->SetRulerOrigin(left * m_nZoom / 100, top * m_nZoom / 100);
        frame->SetRulerZoom(m_nZoom / 100.0, m_nZoom / 100.0);
        const int length = ViewGeometry::RulerStep(m_nZoom);
        frame->SetRulerLengths(length, length);
    }
    SetContentSize(cx, cy);
}

void CTemplatesView::SetContentSize(int cx, int cy)
{
    if (!GetSafeHwnd()) return;
    SetVirtualSize(int(cx * (long long)m_nZoom / 100), int(cy * (long long)m_nZoom / 100));
}

// ---- tools -----------------------------------------------------------------------------------

namespace {

const struct
{
    UINT command;
    int tool;
} kToolCommands[] = {
    {2501, CDrawTool::kSelectTool},    {2508, CDrawTool::kLineTool},     {2502, CDrawTool::kRectTool},
    {2504, CDrawTool::kRoundRectTool}, {2503, CDrawTool::kEllipseTool},  {2505, CDrawTool::kPolyTool},
    {2506, CDrawTool::kTextTool},      {2507, CDrawTool::kTableTool},    {2513, CDrawTool::kRoundTextTool},
    {2511, CDrawTool::kFillColorTool}, {2509, CDrawTool::kEraserTool},   {2510, CDrawTool::kPipetteTool},
    {2512, CDrawTool::kZoomTool},      {2515, CDrawTool::kPlayListTool}, {2516, CDrawTool::kFolderListTool},
    {2517, CDrawTool::kWeekTool}};

} // namespace

int CTemplatesView::ToolOfCommand(UINT nCommand)
{
    for (const auto& t : kToolCommands)
        if (t.command == nCommand) return t.tool;
    return 0;
}

UINT CTemplatesView::CommandOfTool(int nTool)
{
    for (const auto& t : kToolCommands)
        if (t.tool == nTool) return t.command;
    return 0;
}

void CTemplatesView::SelectToolByCommand(UINT nCommand)
{
    if (const int tool = ToolOfCommand(nCommand)) CDrawTool::SetCurrentToolId(tool);
}

void CTemplatesView::SelectSelectTool() { CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool); }

void CTemplatesView::BeginHandTool(UINT nRepeat)
{
    (void)nRepeat;
    auto* hand = dynamic_cast<CHandTool*>(CDrawTool::FindTool(CDrawTool::kHandTool));
    if (!hand || CDrawTool::GetCurrentToolId() == CDrawTool::kHandTool) return;
    hand->SetPreviousTool(CDrawTool::GetCurrentToolId());
    CDrawTool::SetCurrentToolId(CDrawTool::kHandTool);
    hand->ApplyCursor();
}

void CTemplatesView::EndHandTool()
{
    auto* hand = dynamic_cast<CHandTool*>(CDrawTool::FindTool(CDrawTool::kHandTool));
    if (!hand) return;
    hand->SetDragging(false);
    // Without a remembered tool the select tool takes over.
    int previous = hand->GetPreviousTool();
    if (!CDrawTool::FindTool(previous) || previous == CDrawTool::kHandTool) previous = CDrawTool::kSelectTool;
    hand->SetPreviousTool(CDrawTool::kSelectTool);
    CDrawTool::SetCurrentToolId(previous);
    if (CDrawTool* tool = CDrawTool::FindTool(previous)) tool->ApplyCursor();
}

void CTemplatesView::RunObjectProperties()
{
    if (OnCmdMsg(kCmdObjectProperties, CN_COMMAND, nullptr, nullptr)) return;
    // Without the properties command, a text still gets its text dialog.
    CDrawObj* first = GetFirstSelected();
    auto* text = dynamic_cast<CDrawText*>(first);
    if (text && !first->IsKindOf(RUNTIME_CLASS(CDrawRoundText)) && GetUndoManager())
        EditTextProperties(this, text, *GetUndoManager());
}

// ---- clipboard -------------------------------------------------------------------------------

namespace {

HGLOBAL blockOfBytes(const void* pData, size_t nSize)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, nSize + 1);
    if (!h) return nullptr;
    auto* p = static_cast<char*>(GlobalLock(h));
    if (nSize) std::memcpy(p, pData, nSize);
    p[nSize] = 0;
    GlobalUnlock(h);
    return h;
}

// The selection's texts, one a line.
HGLOBAL textBlockOf(const CDrawObjList& selection)
{
    CStringList texts;
    for (POSITION pos = selection.GetHeadPosition(); pos;) selection.GetNext(pos)->CollectTexts(texts);
    if (texts.IsEmpty()) return nullptr;
    CString all;
    for (POSITION pos = texts.GetHeadPosition(); pos;) {
        if (!all.IsEmpty()) all += "\r\n";
        all += texts.GetNext(pos);
    }
    return blockOfBytes(all.GetString(), size_t(all.GetLength()));
}

// A picture of the selection at 100 % (one pixel per page unit) as a packed 32-bit DIB.
HGLOBAL pictureBlockOf(CXmlPage* pPage, const CDrawObjList& selection, CTemplatesView* pView)
{
    CRect bounds(0, 0, 0, 0);
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CRect r = NormalizedRect(selection.GetNext(pos)->GetBoundingRect());
        if (bounds.IsRectEmpty())
            bounds = r;
        else
            bounds.UnionRect(&bounds, &r);
    }
    const int w = bounds.Width(), h = bounds.Height();
    if (w <= 0 || h <= 0 || (long long)w * h > 16LL * 1024 * 1024) return nullptr;
    BITMAPINFO bmi = TopDownBitmapInfo(w, h);
    CClientDC screen(pView);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(screen.m_hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) {
        if (dib) ::DeleteObject(dib);
        return nullptr;
    }
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    HGDIOBJ old = ::SelectObject(mem.m_hDC, dib);
    CRect all(0, 0, w, h);
    mem.FillSolidRect(&all, RGB(255, 255, 255));
    mem.SetWindowOrg(bounds.left, bounds.top);
    // In drawing order, as the page shows them.
    CDrawObjList& objects = pPage->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (selection.Find(obj)) obj->Draw(bounds, &mem);
    }
    ::GdiFlush();
    const size_t stride = size_t(w) * 4, size = sizeof(BITMAPINFOHEADER) + stride * size_t(h);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (block) {
        auto* p = static_cast<BYTE*>(GlobalLock(block));
        std::memcpy(p, &bmi.bmiHeader, sizeof(BITMAPINFOHEADER));
        std::memcpy(p + sizeof(BITMAPINFOHEADER), bits, stride * size_t(h));
        GlobalUnlock(block);
    }
    ::SelectObject(mem.m_hDC, old);
    ::DeleteObject(dib);
    return block;
}

} // namespace

void CTemplatesView::OnEditCopy()
{
    if (m_selection.IsEmpty()) return;
    // A crossword travels as its object, which builds its tables again when pasted.
    CDrawObjList copied;
    copied.AddTail(&m_selection);
    CDrawCrosswords::ReduceToUnits(copied);
    HGLOBAL block = ClipboardArchive::Write(copied);
    if (!block) return;
    if (!::OpenClipboard(GetSafeHwnd())) {
        GlobalFree(block);
        return;
    }
    // What was there before belongs to another copy.
    ::EmptyClipboard();
    ::SetClipboardData(ClipboardArchive::Format(), block);
    if (HGLOBAL text = textBlockOf(m_selection)) ::SetClipboardData(CF_UNICODETEXT, text);
    if (CXmlPage* page = GetPage())
        if (HGLOBAL picture = pictureBlockOf(page, m_selection, this)) ::SetClipboardData(CF_DIB, picture);
    ::CloseClipboard();
}

void CTemplatesView::OnEditCut()
{
    if (m_selection.IsEmpty()) return;
    OnEditCopy();
    DeleteSelectionForCut();
}

void CTemplatesView::DeleteSelectionForCut()
{
    CUndoManager* undo = GetUndoManager();
    CXmlPage* page = GetPage();
    if (!undo || !page) return;
    OnUpdate(nullptr, kHintObjects, nullptr);
    const bool opened = undo->BeginGroup();
    CDrawObjList objects;
    objects.AddTail(&m_selection);
    // A crossword goes with both its tables.
    CDrawCrosswords::AddUnitMembers(objects);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (m_selection.Find(obj)) undo->AddCommand(new CUnselectCommand(obj, true));
        // What another page holds is not this page's to delete.
        if (page->IndexOfObject(obj) >= 0) undo->AddCommand(new CDeleteObjectCommand(page, obj));
    }
    if (opened) undo->EndGroup();
}

void CTemplatesView::OnEditPaste()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    CUndoManager* undo = GetUndoManager();
    CXmlPage* page = GetPage();
    if (!ui || ui->GetMode() != 5 || !undo || !page) return;
    OnUpdate(nullptr, kHintObjects, nullptr);
    const int selectedBefore = GetSelectedCount();
    if (!undo->BeginGroup()) return;
    SelectNone(false);
    if (!::OpenClipboard(GetSafeHwnd())) {
        undo->CancelGroup();
        return;
    }
    HANDLE data = ::GetClipboardData(ClipboardArchive::Format());
    CDrawObjList objects;
    const bool read = data && ClipboardArchive::Read(GlobalLock(data), GlobalSize(data), objects);
    if (data) GlobalUnlock(data);
    if (!read) {
        ::CloseClipboard();
        undo->CancelGroup();
        return;
    }
    const bool several = objects.GetCount() > 1;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        undo->AddCommand(new CAddObjectCommand(page, obj));
        if (selectedBefore > 0) {
            CRect r = obj->GetPosition();
            r.OffsetRect(20, 20);
            undo->AddCommand(new CChangePositionCommand(obj, r.left, r.top, r.right, r.bottom));
        }
        undo->AddCommand(new CSelectCommand(obj, several));
        obj->LoadResources();
        // A pasted crossword puts the tables it built on the page.
        CDrawObjList tables;
        CDrawCrosswords::TablesToPlace(obj, tables);
        for (POSITION t = tables.GetHeadPosition(); t;) {
            CDrawObj* table = tables.GetNext(t);
            undo->AddCommand(new CAddObjectCommand(page, table));
            if (selectedBefore > 0) {
                CRect r = table->GetPosition();
                r.OffsetRect(20, 20);
                undo->AddCommand(new CChangePositionCommand(table, r.left, r.top, r.right, r.bottom));
            }
        }
        if (!tables.IsEmpty()) static_cast<CDrawCrosswords*>(obj)->SetTablesOnPage(true);
    }
    objects.RemoveAll();
    undo->EndGroup();
    Invalidate(TRUE);
    ::CloseClipboard();
}

void CTemplatesView::OnUpdateCopyCut(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_selection.IsEmpty()); }

void CTemplatesView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(ClipboardArchive::Format()) && GetPage() != nullptr);
}

void CTemplatesView::OnDuplicate()
{
    OnEditCopy();
    OnEditPaste();
}

// ---- delete ----------------------------------------------------------------------------------

void CTemplatesView::OnEditDelete()
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (!page || !undo) {
        MessageBeep(0xFFFF);
        return;
    }
    const int n = GetSelectedCount();
    if (n == 0) {
        if (!page->HasBackground() && !page->HasFrame()) return;
        RemoveRequest request{kRemovePage, page->HasBackground(), page->HasFrame()};
        RemoveChoices choice;
        if (!askRemoveChoices(request, choice)) return;
        const bool opened = undo->BeginGroup();
        if (choice.first > 0) undo->AddCommand(new CBackgroundImageCommand(page, nullptr));
        if (choice.second > 0) undo->AddCommand(new CBCFrameCommand(page, nullptr));
        if (opened) undo->EndGroup();
        if (choice.first > 0 || choice.second > 0) Invalidate(TRUE);
        return;
    }
    if (n >= 2) {
        if (AfxMessageBox(IDS_DELETE_OBJECTS, MB_YESNO | MB_ICONQUESTION) == IDYES) DeleteSelectionForCut();
        return;
    }
    CDrawObj* obj = GetFirstSelected();
    if (obj->IsKindOf(RUNTIME_CLASS(CDrawRect)) || obj->IsKindOf(RUNTIME_CLASS(CDrawGroup)) ||
        obj->IsKindOf(RUNTIME_CLASS(CDrawPoly)) || obj->IsKindOf(RUNTIME_CLASS(CDrawCounter))) {
        if (AfxMessageBox(IDS_DELETE_OBJECT, MB_YESNO | MB_ICONQUESTION) == IDYES) DeleteSelectionForCut();
        return;
    }
    RemoveObjectWithDialog(obj);
}

namespace {

CTemplatesView::RemoveChoiceHandler g_removeChoices = nullptr;

} // namespace

void CTemplatesView::SetRemoveChoiceHandler(RemoveChoiceHandler fn) { g_removeChoices = fn; }

bool CTemplatesView::askRemoveChoices(const RemoveRequest& request, RemoveChoices& choice)
{
    if (g_removeChoices) return g_removeChoices(request, choice, this);
    choice = RemoveChoices{};
    auto run = [&](CRemoveChoiceDlg&& dlg) {
        if (dlg.DoModal() != IDOK) return false;
        if (request.kind == kRemovePage) {
            choice.first = dlg.IsRemoveBackground() ? 1 : 0;
            choice.second = dlg.IsRemoveCardBorder() ? 1 : 0;
        } else {
            choice.first = dlg.GetRemoveStencil();
            choice.second = dlg.GetRemoveFrame();
            choice.object = dlg.IsRemoveObject() ? 1 : 0;
        }
        return true;
    };
    switch (request.kind) {
    case kRemovePage: return run(CRemovePageItemsDlg(request.first, request.second, this));
    case kRemovePicture: return run(CRemovePictureDlg(request.first, request.second, this));
    case kRemoveClipart:
    case kRemoveOutline: return run(CRemoveFramedObjectDlg(request.second, this));
    case kRemoveText: return run(CRemoveTextDlg(request.second, this));
    case kRemoveTable: return run(CRemoveTableDlg(request.second, this));
    case kRemoveUserData: return run(CRemoveUserFieldDlg(request.second, this));
    default: return false;
    }
}

void CTemplatesView::RemoveObjectWithDialog(CDrawObj* pObj)
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (!page || !undo || !pObj) return;
    RemoveRequest request{};
    if (auto* picture = dynamic_cast<CDrawPicture*>(pObj)) {
        request = {kRemovePicture, picture->HasPictureStencil(), picture->HasPictureFrame()};
    } else if (auto* clipart = dynamic_cast<CDrawClipart*>(pObj)) {
        request = {kRemoveClipart, false, clipart->HasClipartFrame()};
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawOutline))) {
        request = {kRemoveOutline, false, pObj->HasFrame()};
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawText))) {
        request = {kRemoveText, false, pObj->HasFrame()};
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawTable))) {
        request = {kRemoveTable, false, pObj->HasFrame()};
    } else if (pObj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) {
        request = {kRemoveUserData, false, pObj->HasFrame()};
    } else {
        return;
    }
    RemoveChoices choice;
    if (!askRemoveChoices(request, choice)) return;
    auto removeObject = [&] {
        undo->AddCommand(new CUnselectCommand(pObj, true));
        InvalidateObject(pObj);
        undo->AddCommand(new CDeleteObjectCommand(page, pObj));
    };
    auto removeFrame = [&](bool bInvalidate) {
        undo->AddCommand(new CFrameCommand(pObj, nullptr));
        if (bInvalidate) InvalidateObject(pObj);
    };
    switch (request.kind) {
    case kRemovePicture: {
        const bool opened = undo->BeginGroup();
        if (choice.object > 0) {
            removeObject();
        } else {
            if (choice.second > 0 && request.second) removeFrame(false);
            if (choice.first > 0 && request.first) undo->AddCommand(new CStencilCommand(pObj, nullptr));
        }
        if (opened) undo->EndGroup();
        if (choice.object <= 0) InvalidateObject(pObj);
        break;
    }
    case kRemoveClipart:
        if (choice.object > 0) {
            const bool opened = undo->BeginGroup();
            removeObject();
            if (opened) undo->EndGroup();
        } else if (choice.second > 0) {
            removeFrame(true);
        }
        break;
    case kRemoveOutline:
    case kRemoveText: {
        const bool opened = undo->BeginGroup();
        if (choice.object > 0)
            removeObject();
        else if (choice.second > 0)
            removeFrame(true);
        if (opened) undo->EndGroup();
        break;
    }
    default: {
        // Tables and user fields are deselected also when only their frame goes.
        const bool opened = undo->BeginGroup();
        undo->AddCommand(new CUnselectCommand(pObj, true));
        if (choice.object > 0) {
            // A crossword table goes with its crossword and the other table.
            CDrawObjList unit;
            unit.AddTail(pObj);
            CDrawCrosswords::AddUnitMembers(unit);
            for (POSITION u = unit.GetHeadPosition(); u;) {
                CDrawObj* member = unit.GetNext(u);
                InvalidateObject(member);
                undo->AddCommand(new CDeleteObjectCommand(page, member));
            }
        } else if (choice.second > 0) {
            removeFrame(true);
        }
        if (opened) undo->EndGroup();
        break;
    }
    }
}

// ---- undo, redo and object commands ----------------------------------------------------------

void CTemplatesView::Undo()
{
    CUndoManager* undo = GetUndoManager();
    if (!undo || !undo->CanUndo()) return;
    m_bReplaying = true;
    undo->Undo(1);
    m_bReplaying = false;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTemplatesView::Redo()
{
    CUndoManager* undo = GetUndoManager();
    if (!undo || !undo->CanRedo()) return;
    m_bReplaying = true;
    undo->Redo(1);
    m_bReplaying = false;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

namespace {

CDrawOutline* firstOutlineOrBeep(CTemplatesView* pView)
{
    CDrawObj* first = pView->GetFirstSelected();
    if (!first) return nullptr;
    auto* outline = dynamic_cast<CDrawOutline*>(first);
    if (!outline) MessageBeep(0xFFFFFFFF);
    return outline;
}

} // namespace

void CTemplatesView::OnFlipHorizontal()
{
    CDrawOutline* outline = firstOutlineOrBeep(this);
    CUndoManager* undo = GetUndoManager();
    if (!outline || !undo) return;
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    undo->AddCommand(new CFlipOutlineCommand(outline, 0));
    InvalidateObject(outline);
    ::SetCursor(old);
}

void CTemplatesView::OnFlipVertical()
{
    CDrawOutline* outline = firstOutlineOrBeep(this);
    CUndoManager* undo = GetUndoManager();
    if (!outline || !undo) return;
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    undo->AddCommand(new CFlipOutlineCommand(outline, 1));
    InvalidateObject(outline);
    ::SetCursor(old);
}

void CTemplatesView::OnContourOnly()
{
    CDrawOutline* outline = firstOutlineOrBeep(this);
    CUndoManager* undo = GetUndoManager();
    if (!outline || !undo) return;
    HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    undo->AddCommand(new COutlineDrawOnlyCommand(outline, !outline->IsContourOnly()));
    InvalidateObject(outline);
    ::SetCursor(old);
}

void CTemplatesView::OnUpdateContourOnly(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSelectedCount() == 1);
    auto* outline = GetSelectedCount() == 1 ? dynamic_cast<CDrawOutline*>(GetFirstSelected()) : nullptr;
    pCmdUI->SetCheck(outline && outline->IsContourOnly() ? 1 : 0);
}

void CTemplatesView::OnFixPosition()
{
    CDrawObj* last = GetLastSelected();
    if (!last) return;
    last->SetLocked(!last->IsLocked());
    // No undo step, but the project has changed.
    SetModified();
    InvalidateObject(last);
}

void CTemplatesView::OnResetEffects()
{
    CDrawObj* first = GetFirstSelected();
    CUndoManager* undo = GetUndoManager();
    if (!first || !undo) return;
    auto* picture = dynamic_cast<CDrawPicture*>(first);
    if (!picture) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    if (picture->GetEffects().GetSize() == 0) return;
    CPicture* source = picture->GetPicture();
    CPictureInfo* info = source && source->GetPictureInfo() ? source->GetPictureInfo()->Clone() : nullptr;
    undo->AddCommand(new CEffectsCommand(picture, CEffectArray(), info));
    InvalidateObject(picture);
}

void CTemplatesView::OnPhotoEffects()
{
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kCmdPhotoEffects, 0);
}

void CTemplatesView::OnResetBackgroundEffects()
{
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kCmdResetBackgroundEffects, 0);
}

void CTemplatesView::GroupSelection()
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (GetSelectedCount() < 2 || !page || !undo) {
        MessageBeep(0xFFFF);
        return;
    }
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (m_selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
            AfxMessageBox(IDS_GROUP_NO_POLYGONS, MB_OK | MB_ICONSTOP);
            return;
        }
    CDrawObjList members;
    CDrawObjList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (IsSelected(obj)) members.AddTail(obj);
    }
    auto* group = new CDrawGroup(members);
    if (!group->IsTrackSizeValid()) {
        group->RemoveAllObjects();
        delete group;
        return;
    }
    const bool opened = undo->BeginGroup();
    SelectNone(false);
    undo->AddCommand(new CGroupObjectsCommand(page, group, members));
    undo->AddCommand(new CSelectCommand(group, false));
    if (opened) undo->EndGroup();
    InvalidateObject(group);
}

void CTemplatesView::UngroupSelection()
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    auto* group = GetSelectedCount() == 1 ? dynamic_cast<CDrawGroup*>(GetFirstSelected()) : nullptr;
    if (!group || !page || !undo) {
        MessageBeep(0xFFFF);
        return;
    }
    const bool opened = undo->BeginGroup();
    SelectNone(false);
    undo->AddCommand(new CUngroupObjectsCommand(page, group));
    if (opened) undo->EndGroup();
    Invalidate(TRUE);
}

void CTemplatesView::SelectAll()
{
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (!page || !undo) return;
    const bool opened = undo->BeginGroup();
    SelectNone(false);
    CDrawObjList& objects = page->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        undo->AddCommand(new CSelectCommand(obj, true));
        InvalidateObject(obj);
    }
    if (opened) undo->EndGroup();
}

// ---- same size, pages, grid spacing ----------------------------------------------------------

namespace {

enum { kSameHeight = 1, kSameWidth = 2 };

void makeSame(CTemplatesView* pView, int nWhat)
{
    CDrawObjList& selection = pView->GetSelection();
    CUndoManager* undo = pView->GetUndoManager();
    if (selection.GetCount() < 2 || !undo) {
        MessageBeep(0xFFFF);
        return;
    }
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
            AfxMessageBox(IDS_SAME_SIZE_NO_POLYGONS, MB_OK);
            return;
        }
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawGroup))) {
            AfxMessageBox(IDS_SAME_SIZE_NO_GROUPS, MB_OK);
            return;
        }
    const CRect ref = NormalizedRect(selection.GetTail()->GetPosition());
    const int W = ref.Width(), H = ref.Height();
    const bool opened = undo->BeginGroup();
    POSITION pos = selection.GetTailPosition();
    selection.GetPrev(pos);
    while (pos) {
        CDrawObj* obj = selection.GetPrev(pos);
        pView->InvalidateObject(obj);
        CRect r = obj->GetPosition();
        if (nWhat & kSameHeight) r.bottom = r.bottom > r.top ? r.top + H : r.top - H;
        if (nWhat & kSameWidth) r.right = r.right > r.left ? r.left + W : r.left - W;
        undo->AddCommand(new CChangePositionCommand(obj, r.left, r.top, r.right, r.bottom));
    }
    if (opened) undo->EndGroup();
    for (POSITION p = selection.GetHeadPosition(); p;) {
        CDrawObj* obj = selection.GetNext(p);
        if (auto* picture = dynamic_cast<CDrawPicture*>(obj))
            picture->RefreshDisplayDib(true);
        else if (auto* clipart = dynamic_cast<CDrawClipart*>(obj))
            clipart->UpdateFrameLayout();
        pView->InvalidateObject(obj);
    }
}

} // namespace

void CTemplatesView::MakeSameHeight() { makeSame(this, kSameHeight); }
void CTemplatesView::MakeSameWidth() { makeSame(this, kSameWidth); }
void CTemplatesView::MakeSameSize() { makeSame(this, kSameHeight | kSameWidth); }

namespace {

void showPage(CTemplatesView* pView, int nIndex)
{
    CXmlProject* project = pView->GetProject();
    CUndoManager* undo = pView->GetUndoManager();
    if (!project || !undo || project->GetCurrentPageIndex() == nIndex || !project->GetPage(nIndex)) return;
    const bool opened = undo->BeginGroup();
    pView->SelectNone(false);
    undo->AddCommand(new CChangePageCommand(project, nIndex));
    if (opened) undo->EndGroup();
    if (pView->GetSafeHwnd()) pView->Invalidate(TRUE);
}

} // namespace

void CTemplatesView::ShowFrontPage() { showPage(this, 0); }
void CTemplatesView::ShowBackPage() { showPage(this, 1); }

void CTemplatesView::OnGridSpacing()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (!ui) return;
    CGridSpacingDlg dlg(ui->GetGridSpacing(), this);
    if (dlg.DoModal() != IDOK) return;
    ui->SetGridSpacing(dlg.GetSpacing());
    if (m_bShowGrid) Invalidate(TRUE);
}

// ---- files -----------------------------------------------------------------------------------

void CTemplatesView::SetPublishMode(bool bPublish) { g_bPublishMode = bPublish; }

bool CTemplatesView::IsPublishMode() { return g_bPublishMode; }

namespace {

bool extendedMode() { return g_pDataManager && g_pDataManager->IsExtendedMode(); }

CPrjType* typeOfProject(CXmlProject* pProject)
{
    CCategory* category = pProject ? pProject->GetCategory() : nullptr;
    return category ? category->GetPrjType() : nullptr;
}

CPrjType* selectedType()
{
    CMainWnd* main = mainWindow();
    return main ? main->GetCurrentPrjType() : nullptr;
}

CString typeFilter(CPrjType* pType, LPCTSTR lpszWord, const CString& strExt)
{
    CString filter;
    filter.Format("%s %s (*.%s)|*.%s|", pType ? pType->GetName().GetString() : "", lpszWord, strExt.GetString(),
                  strExt.GetString());
    return filter;
}

void stampModified(CXmlProject* pProject) { pProject->SetModifiedTime(int64_t(std::time(nullptr))); }

} // namespace

void CTemplatesView::OnUpdateSave(CCmdUI* pCmdUI)
{
    CXmlProject* project = GetProject();
    pCmdUI->Enable(project && project->IsModified());
}

void CTemplatesView::OnUpdateSaveAs(CCmdUI* pCmdUI) { pCmdUI->Enable(GetProject() != nullptr); }

void CTemplatesView::Save()
{
    CXmlProject* project = GetProject();
    if (!project) return;
    const bool extended = extendedMode();
    if ((extended ? project->GetTemplatePath() : project->GetProjectPath()).IsEmpty()) {
        SaveAs();
        return;
    }
    // Only a file that was written gets the time of the save.
    if (!project->Save(extended ? FALSE : TRUE, TRUE)) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    project->SetModified(FALSE);
    stampModified(project);
}

void CTemplatesView::SaveAs()
{
    CXmlProject* project = GetProject();
    if (!project) return;
    CPrjType* type = typeOfProject(project);
    if (!type) type = selectedType();
    const CString ext = type ? type->GetPrjExt() : CString();
    const CString tplExt = type ? type->GetTplExt() : CString();
    const bool extended = extendedMode();
    CString filter;
    if (g_bPublishMode) {
        filter = "HTML format (*.htm)|*.htm||";
    } else {
        filter = typeFilter(type, g_ProjectFilesWord, ext);
        if (extended) filter += typeFilter(type, g_TemplateFilesWord, tplExt);
        filter += "BMP format (*.bmp)|*.bmp|JPEG format (*.jpg)|*.jpg|HTML format (*.htm)|*.htm||";
    }
    CSaveProjectDlg dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    CMainApp* app = GetMainApp();
    const CString folder = app ? app->GetSaveProjectPath() : CString();
    dlg.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
    dlg.SetPageSize(project->GetPageSize());
    if (dlg.DoModal() != IDOK) return;
    const CString path = dlg.GetPathName();
    const CString name = dlg.GetFileName();
    const int dot = name.ReverseFind('.');
    if (dot < 0) {
        AfxMessageBox(IDS_EXPORT_WRONG_TYPE, MB_OK | MB_ICONSTOP);
        return;
    }
    const CString e = name.Mid(dot + 1);
    const bool asProject = !ext.IsEmpty() && e.CompareNoCase(ext) == 0;
    // In the extended mode the template extension saves a template.
    const bool asTemplate = !asProject && extended && !tplExt.IsEmpty() && e.CompareNoCase(tplExt) == 0;
    if (asProject || asTemplate) {
        project->SetEmbedObjects(dlg.GetOption() != 0);
        const BOOL ok = asProject ? project->SaveAs(path, TRUE, TRUE) : project->SaveAs(path, FALSE, TRUE);
        if (asTemplate && ok) project->SetTemplatePath(path);
        if (!ok) {
            AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
            return;
        }
        project->SetModified(FALSE);
        // Only a file that was written is listed.
        if (asProject && dlg.GetTitleDatabase() && g_pProjectList) g_pProjectList->AddProject(path, TRUE);
        return;
    }
    if (e.CompareNoCase("bmp") == 0 || e.CompareNoCase("jpg") == 0 || e.CompareNoCase("htm") == 0) {
        if (!project->ExportPages(path, dlg.GetDpi())) AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    // Neither a project nor a picture format the export writes.
    AfxMessageBox(IDS_EXPORT_WRONG_TYPE, MB_OK | MB_ICONSTOP);
}

CString CTemplatesView::projectFilter() const
{
    CPrjType* type = selectedType();
    return typeFilter(type, g_ProjectFilesWord, type ? type->GetPrjExt() : CString()) + "|";
}

bool CTemplatesView::askSaveFirst(UINT nQuestion)
{
    CXmlProject* project = GetProject();
    const int answer = AfxMessageBox(nQuestion, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer != IDYES) return true;
    CPrjType* type = selectedType();
    const CString ext = type ? type->GetPrjExt() : CString();
    CFileDialog dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    projectFilter(), nullptr);
    if (dlg.DoModal() != IDOK) return false;
    // A save that fails stops the command: the changes are not lost unasked.
    if (!project->SaveAs(dlg.GetPathName(), TRUE, FALSE)) {
        AfxMessageBox(IDS_SAVE_FAILED, MB_OK | MB_ICONSTOP);
        return false;
    }
    project->SetModified(FALSE);
    return true;
}

void CTemplatesView::Open()
{
    CPrjType* type = selectedType();
    if (!type) return;
    CXmlProject* current = GetProject();
    if (current && current->IsModified() && !askSaveFirst(IDS_OPEN_SAVE_FIRST)) return;
    const CString ext = type->GetPrjExt();
    CFileDialog dlg(TRUE, ext.IsEmpty() ? nullptr : ext.GetString(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    projectFilter(), this);
    if (dlg.DoModal() != IDOK) return;
    if (type->GetId() < 0 || type->GetId() > 12) return;
    const CString path = dlg.GetPathName();
    auto* project = new CXmlProject;
    if (!project->Load(path, TRUE, nullptr)) {
        // The current project stays as it was.
        project->TellLoadFailure();
        delete project;
        Invalidate(TRUE);
        return;
    }
    // History and selection belong to the project that goes.
    if (CUndoManager* undo = GetUndoManager()) undo->Clear();
    m_selection.RemoveAll();
    project->SetProjectPath(path);
    if (CMainApp* app = GetMainApp()) app->SetCurrentProject(project);
    Invalidate(TRUE);
}

void CTemplatesView::NewProject()
{
    CPrjType* type = selectedType();
    if (!type) return;
    if (GetProject() && !askSaveFirst(IDS_NEW_SAVE_FIRST)) return;
    CMainWnd* main = mainWindow();
    CCategory* category = main ? main->GetCurrentCategory() : nullptr;
    CMainApp* app = GetMainApp();
    if (!category || !app) return;
    CXmlProject* project = category->CreateProject();
    if (!project) return;
    if (g_pUserDataStore && g_pUserDataStore->GetCurrentUser())
        project->SetUserCopy(g_pUserDataStore->GetCurrentUser());
    if (CUndoManager* undo = GetUndoManager()) undo->Clear();
    m_selection.RemoveAll();
    app->SetCurrentProject(project);
    OnZoomMessage(0, ViewGeometry::kWholePage);
    UpdateScrollSizes();
    Invalidate(TRUE);
}

// ---- selection commands

#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawRoundText.h"
#include "drawing/FFTextPropertiesDlg.h"
#include "editor/AlignGeometry.h"
#include "editor/AttributeInfoDlg.h"
#include "editor/DrawTool.h"
#include "editor/ObjectPositionDlg.h"
#include "editor/PhotoInfoDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/user/CmdUI.h"
#include "platform/user/Menu.h"
#include "core/FontUtils.h"
#include "res/resource.h"
#include "resources/Clipart.h"
#include "resources/CounterType.h"
#include "resources/Mat.h"
#include "resources/Outline.h"
#include "resources/OutlineInfoDlg.h"
#include "resources/OVText.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"
#include "resources/UserData.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/CounterItem.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/DrawCounter.h"
#include "specials/counter/IntCounter.h"
#include "undo/ChangeAlignmentCommand.h"
#include "undo/ChangeAttributeCommand.h"
#include "undo/ChangeClipartCommand.h"
#include "undo/ChangeFontCommand.h"
#include "undo/ChangeJustifyCommand.h"
#include "undo/ChangeSeparatorCommand.h"
#include "undo/ChangeOutlineCommand.h"
#include "undo/ChangePictureCommand.h"
#include "undo/ChangePositionCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/ChangeTextCommand.h"
#include "undo/ChangeZOrderCommand.h"
#include "undo/ContourThicknessCommand.h"
#include "undo/CounterFormatCommand.h"
#include "undo/CounterStartValueCommand.h"
#include "undo/CounterStepCommand.h"
#include "undo/CounterTextCommand.h"
#include "undo/CounterTypeCommand.h"
#include "undo/DateCounterStartValueCommand.h"
#include "undo/DoubleCounterStepCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/FillEffectCommand.h"
#include "undo/FontEffectsCommand.h"
#include "undo/FrameCommand.h"
#include "undo/LineColorCommand.h"
#include "undo/RoundTextOrientationCommand.h"
#include "undo/SetFillCommand.h"
#include "undo/StencilCommand.h"
#include "undo/TextPropertiesEdit.h"

namespace {

// The table-like classes are named, so that they count wherever their folders put them.
bool IsKindOfNamed(const CDrawObj* pObj, const char* lpszClass)
{
    const CRuntimeClass* rc = CRuntimeClass::FromName(lpszClass);
    return pObj && rc && pObj->IsKindOf(rc);
}

// The beep of a command the selection does not allow.
void RefuseBeep() { MessageBeep(0xFFFF); }

CRect Normalized(CRect r)
{
    r.NormalizeRect();
    return r;
}

// The font a text-bearing object carries; false for other objects.
bool FontOf(CDrawObj* pObj, LOGFONT& lf)
{
    if (auto* text = dynamic_cast<CDrawText*>(pObj)) {
        if (!text->GetTextObject()) return false;
        lf = *text->GetLogFont();
    } else if (auto* field = dynamic_cast<CDrawUserData*>(pObj)) {
        lf = *field->GetLogFont();
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(pObj)) {
        lf = counter->GetLogFont();
    } else {
        return false;
    }
    return true;
}

bool SetFontOf(CDrawObj* pObj, const LOGFONT& lf)
{
    if (auto* text = dynamic_cast<CDrawText*>(pObj)) {
        if (!text->GetTextObject()) return false;
        text->SetLogFont(&lf);
    } else if (auto* field = dynamic_cast<CDrawUserData*>(pObj)) {
        field->GetTextInfo().SetLogFont(&lf);
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(pObj)) {
        counter->SetLogFont(lf);
    } else {
        return false;
    }
    return true;
}

// The size in pixels of the picture an object keeps the aspect ratio of; false when it has none.
bool AspectPictureOf(CDrawObj* pObj, int& w, int& h)
{
    if (auto* photo = dynamic_cast<CDrawPicture*>(pObj)) {
        CPicture* picture = photo->GetPicture();
        if (!picture) return false;
        w = picture->GetWidth();
        h = picture->GetHeight();
        return true;
    }
    const CPictureInfo* info = nullptr;
    if (auto* clip = dynamic_cast<CDrawClipart*>(pObj))
        info = clip->GetClipart() ? clip->GetClipart()->GetPicture() : nullptr;
    else if (auto* outline = dynamic_cast<CDrawOutline*>(pObj))
        info = outline->GetOutline() ? outline->GetOutline()->GetPicture() : nullptr;
    if (!info) return false;
    w = info->GetWidth();
    h = std::abs(info->GetHeight()); // top-down pictures count their rows negative
    return true;
}

// The copy operation of each text-bearing kind: the object takes the state of the copy.
void CopyTextState(CDrawObj* pTo, CDrawObj* pFrom)
{
    if (auto* round = dynamic_cast<CDrawRoundText*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawRoundText*>(pFrom)) round->CopyFrom(from);
    } else if (auto* text = dynamic_cast<CDrawText*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawText*>(pFrom)) text->CopyFrom(from);
    } else if (auto* field = dynamic_cast<CDrawUserData*>(pTo)) {
        if (auto* from = dynamic_cast<CDrawUserData*>(pFrom)) field->CopyFrom(from);
    }
}

} // namespace

// ---- alignment and size ----------------------------------------------------------------------

void CTemplatesView::AlignLeft() { AlignEdges(int(AlignEdge::left)); }
void CTemplatesView::AlignRight() { AlignEdges(int(AlignEdge::right)); }
void CTemplatesView::AlignTop() { AlignEdges(int(AlignEdge::top)); }
void CTemplatesView::AlignBottom() { AlignEdges(int(AlignEdge::bottom)); }

void CTemplatesView::AlignEdges(int nEdge)
{
    CUndoManager* undo = GetUndoManager();
    if (GetSelectedCount() < 2 || !undo) {
        RefuseBeep();
        return;
    }
    const bool opened = undo->BeginGroup();
    const CRect reference = Normalized(GetLastSelected()->GetBoundingRect());
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        InvalidateObject(obj);
        const CRect p =
            AlignedToEdge(obj->GetPosition(), Normalized(obj->GetBoundingRect()), reference, AlignEdge(nEdge));
        undo->AddCommand(new CChangePositionCommand(obj, p.left, p.top, p.right, p.bottom));
    }
    if (opened) undo->EndGroup();
    InvalidateSelection();
}

void CTemplatesView::CenterOnPageHorz() { CentreOnPage(true, false, true); }
void CTemplatesView::CenterOnPageVert() { CentreOnPage(false, true, true); }
void CTemplatesView::OnCenterHorizontally() { CentreOnPage(true, false, false); }
void CTemplatesView::OnCenterVertically() { CentreOnPage(false, true, false); }
void CTemplatesView::OnCenterBoth() { CentreOnPage(true, true, false); }

void CTemplatesView::CentreOnPage(bool bHorizontal, bool bVertical, bool bRecordUnchanged)
{
    CXmlProject* project = GetProject();
    CUndoManager* undo = GetUndoManager();
    if (!project || !undo) return;
    const CPoint target = PageCentre(project->GetPageSize());
    const bool opened = undo->BeginGroup();
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        if (obj->IsLocked()) continue;
        const CRect p = CentredOn(obj->GetPosition(), target, bHorizontal, bVertical);
        if (!bRecordUnchanged && p == obj->GetPosition()) continue;
        InvalidateObject(obj);
        undo->AddCommand(new CChangePositionCommand(obj, p.left, p.top, p.right, p.bottom));
    }
    if (opened) undo->EndGroup();
    InvalidateSelection();
}

void CTemplatesView::OnSameFontSize()
{
    LOGFONT reference;
    if (GetSelectedCount() < 2 || !FontOf(GetLastSelected(), reference)) {
        RefuseBeep();
        return;
    }
    bool changed = false;
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        LOGFONT lf = reference;
        // Each object keeps its own turn, which its font carries as the escapement.
        const int angle = obj->GetAngle();
        lf.lfEscapement = ((angle % 3600) + 3600) % 3600;
        InvalidateObject(obj);
        if (!SetFontOf(obj, lf)) continue;
        obj->SetAngle(angle);
        InvalidateObject(obj);
        changed = true;
    }
    // No undo step, but the page has changed.
    if (changed) SetModified();
}

void CTemplatesView::OnKeepWidth() { KeepAspect(true); }
void CTemplatesView::OnKeepHeight() { KeepAspect(false); }

void CTemplatesView::KeepAspect(bool bKeepWidth)
{
    CUndoManager* undo = GetUndoManager();
    if (!GetProject() || !undo) return;
    const bool opened = undo->BeginGroup();
    bool changed = false;
    for (POSITION pos = m_selection.GetTailPosition(); pos;) {
        CDrawObj* obj = m_selection.GetPrev(pos);
        int w = 0, h = 0;
        CRect p;
        if (!AspectPictureOf(obj, w, h) || !KeptAspect(obj->GetPosition(), w, h, bKeepWidth, p)) continue;
        if (p == obj->GetPosition()) continue;
        if (obj->IsKindOf(RUNTIME_CLASS(CDrawOutline)))
            Invalidate(TRUE);
        else
            InvalidateObject(obj);
        undo->AddCommand(new CChangePositionCommand(obj, p.left, p.top, p.right, p.bottom));
        changed = true;
    }
    if (opened) undo->EndGroup();
    if (changed) InvalidateSelection();
}

// ---- position --------------------------------------------------------------------------------

void CTemplatesView::OnObjectPosition()
{
    CDrawObj* obj = GetLastSelected();
    CUndoManager* undo = GetUndoManager();
    if (!obj || !undo) return;
    const CRect oldPosition = obj->GetPosition();
    const int oldAngle = obj->GetAngle();
    CObjectPositionDlg dlg(obj, this);
    if (dlg.DoModal() != IDOK) return;
    const CRect r = TypedPosition(dlg.m_nLeft, dlg.m_nTop, dlg.m_nWidth, dlg.m_nHeight, oldPosition);
    const int angle = dlg.m_nRotation;
    const bool isGroup = obj->IsKindOf(RUNTIME_CLASS(CDrawGroup));
    if (isGroup) {
        // Tried on a copy first: no member may fall below its minimum size.
        CDrawObj* copy = obj->Clone();
        copy->SetAngle(angle);
        copy->SetTrackRect(r);
        copy->CommitTrackRect();
        const bool valid = static_cast<CDrawGroup*>(copy)->IsTrackSizeValid();
        delete copy;
        if (!valid) {
            RefuseBeep();
            return;
        }
    }
    const bool opened = undo->BeginGroup();
    bool changed = false;
    if (angle != oldAngle) {
        InvalidateObject(obj);
        undo->AddCommand(new CChangeRotationCommand(obj, angle));
        changed = true;
    }
    if (r != oldPosition) {
        InvalidateObject(obj);
        undo->AddCommand(new CChangePositionCommand(obj, r.left, r.top, r.right, r.bottom));
        changed = true;
    }
    if (opened) undo->EndGroup();
    if (isGroup) {
        InvalidateObject(obj);
        return;
    }
    if (!changed) return;
    if (auto* photo = dynamic_cast<CDrawPicture*>(obj)) {
        photo->UpdateRendering(false);
    } else if (auto* field = dynamic_cast<CDrawUserData*>(obj)) {
        field->SetAngle(obj->GetAngle());
        field->UpdateFrameLayout();
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawText))) {
        obj->SetAngle(obj->GetAngle()); // lays the frame out again
    }
    InvalidateObject(obj);
}

// ---- object properties -----------------------------------------------------------------------

void CTemplatesView::OnUpdateObjectProperties(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedCount() == 1); }

void CTemplatesView::ApplyDialogRotation(CDrawObj* pObj, int nAngle)
{
    InvalidateObject(pObj);
    if (nAngle != pObj->GetAngle())
        if (CUndoManager* undo = GetUndoManager()) undo->AddCommand(new CChangeRotationCommand(pObj, nAngle));
    SetModified();
    InvalidateObject(pObj);
}

void CTemplatesView::EditWithPreview(CDrawObj* pObj, CDialog& dlg)
{
    CUndoManager* undo = GetUndoManager();
    CDrawObj* before = pObj->Clone();
    const INT_PTR result = dlg.DoModal();
    if (result != IDOK) {
        InvalidateObject(pObj);
        CopyTextState(pObj, before);
        InvalidateObject(pObj);
    } else {
        CDrawObj* after = pObj->Clone();
        CopyTextState(pObj, before);
        auto* text = dynamic_cast<CDrawText*>(pObj);
        auto* afterText = dynamic_cast<CDrawText*>(after);
        const bool textMissing = text && (!text->GetTextObject() || !afterText || !afterText->GetTextObject());
        if (!textMissing && undo) {
            const bool opened = undo->BeginGroup();
            const int added = AddTextChanges(pObj, after);
            InvalidateObject(pObj);
            if (opened) undo->EndGroup();
            if (!pObj->IsKindOf(RUNTIME_CLASS(CDrawRoundText)) || added > 0) InvalidateObject(pObj);
            if (pObj->IsKindOf(RUNTIME_CLASS(CDrawCounter))) SetModified();
        }
        delete after;
    }
    delete before;
}

int CTemplatesView::AddTextChanges(CDrawObj* pObj, CDrawObj* pAfter)
{
    CUndoManager* undo = GetUndoManager();
    if (!undo || !pObj || !pAfter) return 0;
    int added = 0;
    auto add = [&](CCommand* c) {
        undo->AddCommand(c);
        ++added;
    };
    // The attributes every text-bearing kind shares, in the order they are compared.
    auto common = [&](COLORREF c0, COLORREF c1, DWORD e0, DWORD e1, int h0, int h1, int v0, int v1, const LOGFONT& f0,
                      const LOGFONT& f1) {
        if (c0 != c1) add(new CFillColorCommand(pObj, c1));
        if (e0 != e1) add(new CFontEffectsCommand(pObj, e1));
        if (h0 != h1) add(new CChangeAlignmentCommand(pObj, h1, 0));
        if (v0 != v1) add(new CChangeAlignmentCommand(pObj, v1, 1));
        if (LogFontDiffers(f0, f1)) add(new CChangeFontCommand(pObj, f1));
    };
    if (auto* field = dynamic_cast<CDrawUserData*>(pObj)) {
        auto* a = dynamic_cast<CDrawUserData*>(pAfter);
        if (!a) return 0;
        common(field->GetFillColor(), a->GetFillColor(), field->GetTextEffect(), a->GetTextEffect(), field->GetHAlign(),
               a->GetHAlign(), field->GetVAlign(), a->GetVAlign(), *field->GetLogFont(), *a->GetLogFont());
        if (field->GetAngle() != a->GetAngle()) add(new CChangeRotationCommand(pObj, a->GetAngle()));
        if (field->IsJustified() != a->IsJustified()) add(new CChangeJustifyCommand(pObj, a->IsJustified()));
        if (field->GetSeparator() != a->GetSeparator()) add(new CChangeSeparatorCommand(pObj, a->GetSeparator()));
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(pObj)) {
        auto* a = dynamic_cast<CDrawCounter*>(pAfter);
        if (!a) return 0;
        return RecordCounterPropertyChanges(*undo, this, counter, a);
    } else if (auto* round = dynamic_cast<CDrawRoundText*>(pObj)) {
        auto* a = dynamic_cast<CDrawRoundText*>(pAfter);
        if (!a || !round->GetTextObject() || !a->GetTextObject()) return 0;
        if (round->GetText() != a->GetText()) add(new CChangeTextCommand(pObj, a->GetText()));
        if (round->GetFillColor() != a->GetFillColor()) add(new CFillColorCommand(pObj, a->GetFillColor()));
        if (LogFontDiffers(*round->GetLogFont(), *a->GetLogFont())) add(new CChangeFontCommand(pObj, *a->GetLogFont()));
        if (round->GetAngle() != a->GetAngle()) add(new CChangeRotationCommand(pObj, a->GetAngle()));
        if (round->GetOrientation() != a->GetOrientation())
            add(new CRoundTextOrientationCommand(pObj, BYTE(a->GetOrientation() ? 1 : 0)));
    }
    return added;
}

void CTemplatesView::ApplyShapeProperties(CDrawObj* pObj, const ShapeProperties& props)
{
    if (CUndoManager* undo = GetUndoManager()) RecordShapeChanges(*undo, this, pObj, props);
}

int CTemplatesView::CrosswordStartPage(int nTotalItems, int nTable, const CString* pFirstHint, const CString* pFirstDef)
{
    const int byTable = nTable == 1 ? 2 : nTable == 2 ? 3 : 0;
    if (nTotalItems > 1) return byTable;
    // A puzzle without items opens on its first page.
    if (!pFirstHint || !pFirstDef) return 0;
    CString answer, question;
    answer.LoadString(IDS_CROSSWORD_SAMPLE_HINT);
    question.LoadString(IDS_CROSSWORD_SAMPLE_DEFINITION);
    const bool sample = pFirstHint->CompareNoCase(answer) == 0 && pFirstDef->CompareNoCase(question) == 0;
    return sample ? 0 : byTable;
}

void CTemplatesView::OnObjectProperties()
{
    CDrawObj* obj = GetFirstSelected();
    if (!obj) return;
    // Derived classes are tested before their bases.
    if (auto* clip = dynamic_cast<CDrawClipart*>(obj)) {
        if (!clip->GetClipart()) return;
        if (CUndoManager* undo = GetUndoManager()) EditClipartProperties(this, clip, *undo);
    } else if (auto* outline = dynamic_cast<CDrawOutline*>(obj)) {
        if (!outline->GetOutline()) return;
        COutlineInfoDlg dlg(outline->GetOutline(), this);
        dlg.DoModal();
    } else if (auto* photo = dynamic_cast<CDrawPicture*>(obj)) {
        if (!photo->GetPicture()) return;
        CPhotoInfoDlg dlg(photo->GetPicture(), obj->GetAngle(), obj->IsLocked(), this);
        if (dlg.DoModal() == IDOK) ApplyDialogRotation(obj, dlg.GetAngle());
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) {
        CAttributeInfoDlg dlg(obj, this);
        EditWithPreview(obj, dlg);
    } else if (auto* counter = dynamic_cast<CDrawCounter*>(obj)) {
        if (CUndoManager* undo = GetUndoManager(); undo && EditCounterProperties(this, counter, *undo)) SetModified();
    } else if (obj->IsKindOf(RUNTIME_CLASS(CDrawRect)) || obj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) {
        if (CUndoManager* undo = GetUndoManager()) EditShapeProperties(this, obj, *undo);
    } else if (auto* round = dynamic_cast<CDrawRoundText*>(obj)) {
        CFFTextPropertiesDlg dlg(round, this);
        EditWithPreview(obj, dlg);
    } else if (auto* text = dynamic_cast<CDrawText*>(obj)) {
        if (CUndoManager* undo = GetUndoManager()) EditTextProperties(this, text, *undo);
    } else if (auto* week = dynamic_cast<CDrawWeek*>(obj)) {
        CDrawWeekPropertySheet::Open(week, this, this);
    } else if (auto* month = dynamic_cast<CDrawMonth*>(obj)) {
        CDrawMonthPropertySheet::Open(month, this);
    } else if (obj->GetRuntimeClass() == RUNTIME_CLASS(CDrawTable)) {
        CDrawTablePropertiesDlg::Edit(static_cast<CDrawTable*>(obj), this);
    } else if (auto* playlist = dynamic_cast<CDrawPlayList*>(obj)) {
        CDrawPlayListPropertySheet::Open(playlist, this);
    } else if (auto* folders = dynamic_cast<CDrawFolderList*>(obj)) {
        CDrawFolderListPropertySheet::Open(folders, this);
    } else if (auto* crosswordTable = dynamic_cast<CDrawCrosswordsTable*>(obj)) {
        CDrawCrosswordsPropertySheet::Open(crosswordTable, this);
    } else if (IsKindOfNamed(obj, "CDrawTable")) {
        // The crossword tables' sheet (start page from CrosswordStartPage) and the table
        // properties dialog plug in here.
    }
}

// ---- stacking order --------------------------------------------------------------------------

void CTemplatesView::OnBackOneLevel() { MoveInStack(int(StackMove::backOne)); }
void CTemplatesView::OnForwardOneLevel() { MoveInStack(int(StackMove::forwardOne)); }
void CTemplatesView::OnSendToBack() { MoveInStack(int(StackMove::toBack)); }
void CTemplatesView::OnBringToFront() { MoveInStack(int(StackMove::toFront)); }

void CTemplatesView::MoveInStack(int nMove)
{
    if (GetSelectedCount() != 1) {
        RefuseBeep();
        return;
    }
    CDrawObj* obj = GetFirstSelected();
    CXmlPage* page = GetPage();
    CUndoManager* undo = GetUndoManager();
    if (!page || !undo) return;
    const int target =
        StackingTarget(StackMove(nMove), page->IndexOfObject(obj), int(page->GetObjectList().GetCount()));
    if (target < 0) return;
    undo->AddCommand(new CChangeZOrderCommand(page, obj, target));
    InvalidateObject(obj);
}

// ---- context menu ----------------------------------------------------------------------------

int CTemplatesView::ContextMenuFor(CDrawObj* pObj)
{
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawPicture))) return IDR_CONTEXT_PICTURE;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawRoundText))) return IDR_CONTEXT_ROUNDTEXT;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawOutline))) return IDR_CONTEXT_OUTLINE;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawClipart))) return IDR_CONTEXT_CLIPART;
    return IDR_CONTEXT_OBJECT;
}

void CTemplatesView::OnContextMenu(CWnd*, CPoint point)
{
    if (!GetProject()) return;
    if (CDrawTool::GetCurrentToolId() == 10) return; // the fill colour tool takes the right button
    CUndoManager* undo = GetUndoManager();
    int menuId = 0;
    CDrawObj* hit = nullptr;
    if (GetSelectedCount() > 1) {
        menuId = IsTextOnlySelection() ? IDR_CONTEXT_TEXTS : IDR_CONTEXT_SEVERAL;
    } else {
        CPoint p = point;
        ScreenToClient(&p);
        ClientToLogical(p);
        p.Offset(-m_margins.left, -m_margins.top);
        CXmlPage* page = GetPage();
        hit = page ? page->HitTest(p) : nullptr;
        if (hit) {
            if (!IsSelected(hit) && undo) {
                const bool opened = undo->BeginGroup();
                SelectNone(false);
                undo->AddCommand(new CSelectCommand(hit, false));
                if (opened) undo->EndGroup();
            }
            UpdateWindow();
            menuId = ContextMenuFor(hit);
        } else {
            SelectNone(false);
            menuId = IDR_CONTEXT_PAGE;
        }
    }
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (hit && hit->IsLocked()) popup->CheckMenuItem(ID_OBJECT_FIX_POSITION, MF_CHECKED);
    if (auto* outline = dynamic_cast<CDrawOutline*>(hit); outline && outline->IsContourOnly())
        popup->CheckMenuItem(ID_CONTOUR_ONLY, MF_CHECKED);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CTemplatesView::OnContextCut() { OnEditCut(); }
void CTemplatesView::OnContextCopy() { OnEditCopy(); }
void CTemplatesView::OnContextDelete() { OnEditDelete(); }

void CTemplatesView::OnBackgroundEffects()
{
    if (CWnd* main = AfxGetMainWnd(); main && main != this) main->SendMessage(WM_COMMAND, ID_BACKGROUND_EFFECTS);
}

// ---- changes from the album windows ----------------------------------------------------------

bool CTemplatesView::IsSinglePictureSelected() const
{
    return GetSelectedCount() == 1 && GetFirstSelected()->IsKindOf(RUNTIME_CLASS(CDrawPicture));
}

bool CTemplatesView::SelectionHasPolygon() const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (m_selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawPoly))) return true;
    return false;
}

bool CTemplatesView::SelectionHasGroup() const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (m_selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CDrawGroup))) return true;
    return false;
}

bool CTemplatesView::RecordSelectionChange(CCommand* pCommand, CDrawObj* pObj)
{
    CUndoManager* undo = GetUndoManager();
    if (!undo) {
        delete pCommand;
        return false;
    }
    undo->AddCommand(pCommand);
    InvalidateObject(pObj);
    return true;
}

bool CTemplatesView::ChangeSelectedPicture(CPicture* pPicture)
{
    auto* obj = dynamic_cast<CDrawPicture*>(GetFirstSelected());
    if (!obj || !pPicture) {
        delete pPicture; // nobody else takes it
        return true;
    }
    CPicture* old = obj->GetPicture();
    pPicture->LoadPicture(FALSE);
    if (old) {
        // The new photo keeps the frame and passe-partout of the old one, as copies.
        pPicture->SetFrame(old->GetFrame() ? static_cast<CMat*>(old->GetFrame()->Clone()) : nullptr);
        pPicture->SetStencil(old->GetStencil() ? static_cast<CStencil*>(old->GetStencil()->Clone()) : nullptr);
    }
    if (!RecordSelectionChange(new CChangePictureCommand(obj, pPicture), obj)) return true;
    obj->RefreshDisplayDib(old != nullptr);
    obj->UpdateRendering(false);
    InvalidateObject(obj);
    return true;
}

bool CTemplatesView::ApplyFrameToSelection(CMat* pFrame)
{
    CDrawObj* obj = GetFirstSelected();
    if (!obj) {
        delete pFrame;
        return false;
    }
    const bool framed = obj->IsKindOf(RUNTIME_CLASS(CDrawPicture)) || obj->IsKindOf(RUNTIME_CLASS(CDrawClipart)) ||
                        obj->IsKindOf(RUNTIME_CLASS(CDrawText)) || obj->IsKindOf(RUNTIME_CLASS(CDrawUserData)) ||
                        IsKindOfNamed(obj, "CDrawTable");
    if (!framed) {
        delete pFrame;
        return true;
    }
    RecordSelectionChange(new CFrameCommand(obj, pFrame), obj);
    return true;
}

bool CTemplatesView::ApplyStencilToSelection(CStencil* pStencil)
{
    CDrawObj* obj = GetFirstSelected();
    if (!obj) {
        delete pStencil;
        return false;
    }
    if (!obj->IsKindOf(RUNTIME_CLASS(CDrawPicture))) {
        delete pStencil;
        return true;
    }
    RecordSelectionChange(new CStencilCommand(obj, pStencil), obj);
    return true;
}

bool CTemplatesView::ChangeSelectedClipart(CClipart* pClipart)
{
    auto* obj = dynamic_cast<CDrawClipart*>(GetFirstSelected());
    if (!obj || !pClipart) {
        delete pClipart;
        return true;
    }
    if (!pClipart->IsLoaded()) pClipart->Load();
    RecordSelectionChange(new CChangeClipartCommand(obj, pClipart), obj);
    return true;
}

bool CTemplatesView::ChangeSelectedOutline(COutline* pOutline)
{
    auto* obj = dynamic_cast<CDrawOutline*>(GetFirstSelected());
    if (!obj) {
        delete pOutline;
        return true;
    }
    if (pOutline) {
        const CRect r = Normalized(obj->GetPosition());
        pOutline->PrepareAreas(CSize(r.Width(), r.Height()));
    }
    RecordSelectionChange(new CChangeOutlineCommand(obj, pOutline), obj);
    return true;
}

bool CTemplatesView::ApplyCounterTypeToSelection()
{
    COVObj* album = g_albumSelection ? g_albumSelection() : nullptr;
    if (!album) return false;
    auto* obj = dynamic_cast<CDrawCounter*>(GetFirstSelected());
    auto* type = dynamic_cast<CCounterType*>(album);
    if (!obj || !type) return true;
    CObject* made = type->CreateCounter();
    auto* item = dynamic_cast<CCounterItem*>(made);
    if (!item) {
        delete made;
        return true;
    }
    RecordSelectionChange(new CCounterTypeCommand(obj, item), obj);
    return true;
}

bool CTemplatesView::ApplyUserFieldToSelection()
{
    COVObj* album = g_albumSelection ? g_albumSelection() : nullptr;
    if (!album) return false;
    CDrawObj* obj = GetFirstSelected();
    auto* field = dynamic_cast<CUserData*>(album);
    if (obj && field && obj->IsKindOf(RUNTIME_CLASS(CDrawUserData)))
        RecordSelectionChange(new CChangeAttributeCommand(obj, field->GetFieldId()), obj);
    return true;
}

bool CTemplatesView::ChangeSelectedText(COVText* pText)
{
    CDrawObj* obj = GetFirstSelected();
    if (obj && pText && obj->IsKindOf(RUNTIME_CLASS(CDrawText)))
        RecordSelectionChange(new CChangeTextCommand(obj, pText->GetText()), obj);
    delete pText;
    return true;
}

// ---- routing ---------------------------------------------------------------------------------

BOOL CTemplatesView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    using Handler = void (CTemplatesView::*)();
    static const struct
    {
        UINT id;
        Handler fn;
    } commands[] = {
        {ID_ALIGN_LEFT, &CTemplatesView::AlignLeft},
        {ID_ALIGN_RIGHT, &CTemplatesView::AlignRight},
        {ID_ALIGN_TOP, &CTemplatesView::AlignTop},
        {ID_ALIGN_BOTTOM, &CTemplatesView::AlignBottom},
        {ID_ALIGNWND_LEFT, &CTemplatesView::AlignLeft},
        {ID_ALIGNWND_RIGHT, &CTemplatesView::AlignRight},
        {ID_ALIGNWND_TOP, &CTemplatesView::AlignTop},
        {ID_ALIGNWND_BOTTOM, &CTemplatesView::AlignBottom},
        {ID_ALIGNWND_CENTER_HORZ, &CTemplatesView::CenterOnPageHorz},
        {ID_ALIGNWND_CENTER_VERT, &CTemplatesView::CenterOnPageVert},
        {ID_ALIGNWND_TO_BACK, &CTemplatesView::OnSendToBack},
        {ID_ALIGNWND_BACK_ONE, &CTemplatesView::OnBackOneLevel},
        {ID_ALIGNWND_FORWARD_ONE, &CTemplatesView::OnForwardOneLevel},
        {ID_ALIGNWND_TO_FRONT, &CTemplatesView::OnBringToFront},
        {ID_CENTER_HORIZONTALLY, &CTemplatesView::OnCenterHorizontally},
        {ID_CENTER_VERTICALLY, &CTemplatesView::OnCenterVertically},
        {ID_CENTER_BOTH, &CTemplatesView::OnCenterBoth},
        {ID_SAME_FONT_SIZE, &CTemplatesView::OnSameFontSize},
        {ID_KEEP_WIDTH, &CTemplatesView::OnKeepWidth},
        {ID_KEEP_HEIGHT, &CTemplatesView::OnKeepHeight},
        {ID_OBJECT_POSITION, &CTemplatesView::OnObjectPosition},
        {ID_OBJECT_PROPERTIES, &CTemplatesView::OnObjectProperties},
        {ID_OBJECT_BACK_ONE_LEVEL, &CTemplatesView::OnBackOneLevel},
        {ID_OBJECT_FORWARD_ONE_LEVEL, &CTemplatesView::OnForwardOneLevel},
        {ID_OBJECT_SEND_TO_BACK, &CTemplatesView::OnSendToBack},
        {ID_OBJECT_BRING_TO_FRONT, &CTemplatesView::OnBringToFront},
        {ID_CONTEXT_CUT, &CTemplatesView::OnContextCut},
        {ID_CONTEXT_COPY, &CTemplatesView::OnContextCopy},
        {ID_CONTEXT_DELETE, &CTemplatesView::OnContextDelete},
        {ID_BACKGROUND_EFFECTS, &CTemplatesView::OnBackgroundEffects},
    };
    if (nCode == CN_COMMAND) {
        for (const auto& c : commands)
            if (c.id == nID) {
                (this->*c.fn)();
                return TRUE;
            }
    } else if (nCode == (int)CN_UPDATE_COMMAND_UI && nID == ID_OBJECT_PROPERTIES && pExtra) {
        OnUpdateObjectProperties(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    return CXMLScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTemplatesView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CONTEXTMENU) {
        OnContextMenu(CWnd::FromHandle((HWND)wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CXMLScrollView::OnWndMsg(message, wParam, lParam, pResult);
}
