// The editing view's mouse and keyboard: drawing tools, inserting objects, hand tool.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

namespace {

CPoint g_ptOutline(-1000, -1000);

// ---- mouse and keys --------------------------------------------------------------------------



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

namespace {

// ---- tools -----------------------------------------------------------------------------------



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
