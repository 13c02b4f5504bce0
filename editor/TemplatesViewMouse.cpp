// The editing view's mouse and keyboard: drawing tools, inserting objects, hand tool.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

namespace {

// Passes the view's mouse and key messages to the current drawing tool and handles the mode in
// which an album object waits for its place. A press stores its tool in m_pGestureTool, and the
// release goes to that tool even if another has become current since. In insert mode, which
// BeginInsertObject starts, moves drag an outline and the release places the object as an undoable
// command. Tool changes end an open gesture before they switch. The point here is the logical
// position of the outline last drawn.
CPoint g_ptOutline(-1000, -1000);

// ---- mouse and keys --------------------------------------------------------------------------



CDrawTool* currentTool() { return CDrawTool::FindTool(CDrawTool::GetCurrentToolId()); }

// Counts a call into the tools while it runs.
struct ToolCall
{
    // Raises the counter for the life of the guard. Nested calls add up, 1, then 2, then back to 1
    // and 0, and the destructor also lowers it on an early return or an exception.
    explicit ToolCall(int& depth) : m_depth(depth) { ++m_depth; }
    ~ToolCall() { --m_depth; }
    // Refers to the view's own counter, so the view has to outlive the guard.
    int& m_depth;
};

} // namespace

bool CTemplatesView::IsGestureInProgress() const
{
    if (m_pGestureTool || m_nInsertKind != 0) return true;
    // OnLButtonUp clears m_pGestureTool before the tool sees the release, so a tool that stays
    // open after it is found only by asking. Ids in the range without a tool are passed over.
    for (int id = CDrawTool::kSelectTool; id <= CDrawTool::kWeekTool; ++id)
        if (CDrawTool* tool = CDrawTool::FindTool(id); tool && tool->IsGestureOpen()) return true;
    return false;
}

// Ends a pending insertion and the gesture of the pressed tool, but not one that a tool keeps open
// between clicks. A press and a double click call this and not EndGesture, so such a gesture can
// go on with the next click.
void CTemplatesView::endButtonGesture()
{
    if (m_nInsertKind != 0) {
        // The album object waiting for its place is not placed; its outline goes.
        EndInsertObject();
        // The outline was drawn straight onto the screen, so a repaint is what removes it.
        Invalidate(FALSE);
    }
    CDrawTool* tool = m_pGestureTool;
    if (!tool) return;
    // Cleared before the tool is called, so that a call back into this method finds nothing left
    // to end.
    m_pGestureTool = nullptr;
    ToolCall call(m_nToolCalls);
    tool->EndGesture(this);
    m_bRotating = false;
}

void CTemplatesView::EndGesture()
{
    // A tool ending its gesture can lead back here; the flag turns that inner call into a no-op.
    // It stays set through ReleaseCapture, which sends WM_CAPTURECHANGED before it returns.
    if (m_bEndingGesture) return;
    m_bEndingGesture = true;
    endButtonGesture();
    for (int id = CDrawTool::kSelectTool; id <= CDrawTool::kWeekTool; ++id)
        if (CDrawTool* tool = CDrawTool::FindTool(id); tool && tool->IsGestureOpen()) {
            ToolCall call(m_nToolCalls);
            tool->EndGesture(this);
        }
    // The capture is given up only if this window holds it, so that another window of the thread
    // does not lose its own.
    if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
    m_bEndingGesture = false;
}

void CTemplatesView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press without the release of the one before (the release went elsewhere) ends that one.
    endButtonGesture();
    ResetDragStart();
    SetFocus();
    // Converts the point in place: the tool works in logical coordinates.
    ClientToLogical(point);
    if (CDrawTool* tool = currentTool()) {
        // Stored before the tool runs, so that IsGestureInProgress is already true during the call
        // and an EndGesture made from inside it can clear it.
        m_pGestureTool = tool;
        ToolCall call(m_nToolCalls);
        tool->OnLButtonDown(this, nFlags, point);
    }
}

void CTemplatesView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // No gesture tool is stored for a double click, so the button release that follows it is not
    // passed to a tool.
    endButtonGesture();
    if (!GetProject()) return;
    if (CDrawTool* tool = currentTool()) {
        ToolCall call(m_nToolCalls);
        tool->OnLButtonDblClk(this, nFlags, point);
    }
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
    // The outline follows the mouse only while this window holds the capture that
    // BeginInsertObject took. The tools get no moves during that time.
    if (captured && (k == kInsertUserData || k == kInsertClipart || k == kInsertPicture || k == kInsertOutline ||
                     k == kInsertCounter || k == kInsertText)) {
        CPoint q = point;
        ClientToLogical(q);
        // XOR drawing: repeating the outline at its old place restores the pixels there, then it
        // is drawn at the new one. The two calls must use the same size, so m_insertSize may not
        // change between moves.
        drawInsertOutline(g_ptOutline);
        drawInsertOutline(q);
        g_ptOutline = q;
        return;
    }
    CPoint q = point;
    ClientToLogical(q);
    // With the gesture ended, the button still held drags nothing.
    if (!m_pGestureTool) nFlags &= ~UINT(MK_LBUTTON);
    // Moves without a press still reach the tool, but with the button flag taken out: 0x0005, left
    // button and Shift, arrives as 0x0004. The tool can thus tell hovering from dragging.
    if (CDrawTool* tool = currentTool()) {
        ToolCall call(m_nToolCalls);
        tool->OnMouseMove(this, nFlags, q);
    } else if (!captured)
        CXMLScrollView::OnMouseMove(nFlags, point);
}

void CTemplatesView::drawInsertOutline(CPoint q)
{
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    // Sets up the origin and mapping for the scroll position; without it the logical coordinates
    // below would land in the wrong place.
    OnPrepareDC(&dc);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    // Without a hollow brush Rectangle would fill the inside and cover the page.
    CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    // These are half sizes, so the mouse is at the centre. With q at (300, 200) and halves of 50
    // and 20, the rectangle runs from (250, 180) to (350, 220).
    const int w = m_insertSize.cx, h = m_insertSize.cy;
    dc.Rectangle(q.x - w, q.y - h, q.x + w, q.y + h);
    // The pen has to leave the device context before its destructor runs, because a selected pen
    // must not be deleted.
    dc.SelectObject(oldPen);
    if (oldBrush) dc.SelectObject(oldBrush);
    dc.SetROP2(oldRop);
}

void CTemplatesView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Read first, because EndInsertObject sets the kind back to 0.
    const int kind = m_nInsertKind;
    // Only the tool whose press began the gesture takes its release; a gesture already ended has
    // none.
    CDrawTool* tool = m_pGestureTool;
    m_pGestureTool = nullptr;
    if (kind == 0) {
        // With the kind already 0, this call serves to release the capture, which is therefore
        // gone before the tool handles the release.
        EndInsertObject();
        CPoint q = point;
        ClientToLogical(q);
        if (tool) {
            ToolCall call(m_nToolCalls);
            tool->OnLButtonUp(this, nFlags, q);
        }
        m_bRotating = false;
    } else {
        m_bRotating = false;
        EndInsertObject();
        // Takes the client point, since the test for a drop outside the window needs it. The half
        // sizes are still there, as EndInsertObject does not clear them.
        placeInsertObject(kind, point);
    }
    g_ptOutline = CPoint(-1000, -1000);
}

BOOL CTemplatesView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (CDrawTool* tool = currentTool()) {
        ::SetCursor(tool->GetCursor());
        // TRUE stops further handling; the default handling would put the window class's cursor
        // back.
        return TRUE;
    }
    return CXMLScrollView::OnSetCursor(pWnd, nHitTest, message);
}

namespace {

// Keys that change how a drag goes on, not what is done.
bool isModifierKey(UINT nChar)
{
    // Key messages carry the general codes for Shift, Ctrl and Alt on either side; the left and
    // right codes are listed so that they get the same answer.
    return nChar == VK_SHIFT || nChar == VK_CONTROL || nChar == VK_MENU || nChar == VK_CAPITAL || nChar == VK_LSHIFT ||
           nChar == VK_RSHIFT || nChar == VK_LCONTROL || nChar == VK_RCONTROL || nChar == VK_LMENU || nChar == VK_RMENU;
}

} // namespace

void CTemplatesView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!GetProject()) return;
    // A key's command is never held back behind a gesture: the gesture ends first. Space held
    // for the hand tool repeats without ending the hand's drag.
    const bool handRepeat = nChar == VK_SPACE && CDrawTool::GetCurrentToolId() == CDrawTool::kHandTool;
    if (!isModifierKey(nChar) && !handRepeat) EndGesture();
    // Looked up after the gesture has ended, so that a change of tool made while ending it is
    // taken into account.
    if (CDrawTool* tool = currentTool()) {
        ToolCall call(m_nToolCalls);
        tool->OnKeyDown(this, nChar, nRepCnt, nFlags);
    }
    CXMLScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTemplatesView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!GetProject()) return;
    // Space and the arrows act on their release.
    if (nChar == VK_SPACE || nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN) EndGesture();
    if (CDrawTool* tool = currentTool()) {
        ToolCall call(m_nToolCalls);
        tool->OnKeyUp(this, nChar, nRepCnt, nFlags);
    }
    CXMLScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CTemplatesView::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // This message can also arrive without Alt, for instance when no window has the focus, so the
    // key's state is checked. The bit 0x8000 means that it is down.
    if (nChar == VK_RETURN &&
        ((::GetKeyState(VK_LMENU) & 0x8000) || (::GetKeyState(VK_RMENU) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000)))
        RunObjectProperties();
    CXMLScrollView::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

// ---- placing an album object -----------------------------------------------------------------


void CTemplatesView::BeginInsertObject(int nKind, int nHalfWidth, int nHalfHeight)
{
    // Has to come first: it resets the insert kind and releases the capture, and would undo the
    // lines below if it ran after them.
    EndGesture();
    // With the capture held, a release outside the window still arrives here and can cancel the
    // insertion.
    if (GetSafeHwnd()) SetCapture();
    m_nInsertKind = nKind;
    m_insertSize = CSize(nHalfWidth, nHalfHeight);
}

void CTemplatesView::EndInsertObject()
{
    // Reset before the capture goes, because ReleaseCapture notifies the window at once and a
    // handler should then find no insertion pending.
    m_nInsertKind = 0;
    if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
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
    // Compared in client coordinates. PtInRect leaves out the right and bottom edges: in a client
    // area 800 wide, x = 799 is inside and 800 is not.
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
    // Objects are measured from the corner of the margins. With margins of 20 and 10, a corner at
    // (250, 180) becomes (230, 170).
    R.OffsetRect(-m_margins.left, -m_margins.top);
    // Takes over the object: it goes into the undo command, or is deleted when false is returned.
    // Callers must not touch it after false.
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
        // Fits the frame to the text once the object is added, without a command of its own, so
        // the insertion stays one undo step.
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
        // Points at the object's own font, so the default size and weight are set before the
        // object is added and need no font command.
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
        // The drawing gets a copy, so the album keeps its own object.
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
        // No drawing object took the copy, because its class does not match the kind or the
        // picture is empty, so it is deleted here. Otherwise it stays with the drawing object.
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
    // Searched in both directions, so a command and a tool should each appear once; the first
    // match wins. The hand tool has no entry.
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
    // 0 stands for no tool, which SelectToolByCommand relies on.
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
    const int tool = ToolOfCommand(nCommand);
    if (!tool) return;
    // Ended while the old tool is still the current one. An unknown command has returned by now
    // and disturbs no gesture.
    EndGesture();
    CDrawTool::SetCurrentToolId(tool);
}

void CTemplatesView::SelectSelectTool()
{
    EndGesture();
    CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
}

void CTemplatesView::BeginHandTool(UINT nRepeat)
{
    (void)nRepeat;
    auto* hand = dynamic_cast<CHandTool*>(CDrawTool::FindTool(CDrawTool::kHandTool));
    // Without the test for the hand, a repeated call would store the hand as its own previous
    // tool.
    if (!hand || CDrawTool::GetCurrentToolId() == CDrawTool::kHandTool) return;
    EndGesture();
    hand->SetPreviousTool(CDrawTool::GetCurrentToolId());
    CDrawTool::SetCurrentToolId(CDrawTool::kHandTool);
    hand->ApplyCursor();
}

void CTemplatesView::EndHandTool()
{
    auto* hand = dynamic_cast<CHandTool*>(CDrawTool::FindTool(CDrawTool::kHandTool));
    if (!hand) return;
    EndGesture();
    hand->SetDragging(false);
    // Without a remembered tool the select tool takes over.
    int previous = hand->GetPreviousTool();
    // Going back to the hand itself would leave the view stuck in it.
    if (!CDrawTool::FindTool(previous) || previous == CDrawTool::kHandTool) previous = CDrawTool::kSelectTool;
    // The remembered tool is used once, so a later call cannot bring back an old choice.
    hand->SetPreviousTool(CDrawTool::kSelectTool);
    CDrawTool::SetCurrentToolId(previous);
    if (CDrawTool* tool = CDrawTool::FindTool(previous)) tool->ApplyCursor();
}
