/*
 * Routes commands and window messages for the editing view and gives the drawing tools their
 * current project, page and undo manager. OnCmdMsg tries its own command table first, then the
 * range of format alignments, and leaves the rest to the base class and the message map. OnWndMsg
 * watches for the loss of the mouse, so that a drag does not stay open, and passes the message on
 * afterwards. Project and page are looked up again at each call and may be null.
 */
#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

// Lets the framework create the view from its runtime class, which needs the default constructor.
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
// Cut and copy have a second ID each for the context menu. The map sends both IDs to one handler,
// but only the edit pair has an update handler there.
constexpr UINT kCmdContextCut = 32817;
constexpr UINT kCmdContextCopy = 32818;
constexpr UINT kCmdDuplicate = 32822;
constexpr UINT kCmdFlipHorizontal = 32869;
constexpr UINT kCmdFlipVertical = 32870;
constexpr UINT kCmdContourOnly = 32871;
constexpr UINT kCmdFixPosition = 786;
constexpr UINT kCmdResetEffects = 32943;
// Lies in the range from WM_USER (0x400) up that Windows leaves to a window class's own messages;
// senders must use the same number.
constexpr UINT kZoomMessage = 0x542;

// Every change of the drawing tool (buttons, keys, the end of a gesture) shows on the main
// window's draw-tool palette.
struct ShowToolInPalette
{
    // The constructor of the global object below installs the hook during program start. The main
    // window is looked up at each tool change, so a change made while there is none is simply not
    // shown.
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
    // The shell holds a replaceable function for the project; while none is set, there is no
    // project and therefore no page either.
    auto& fn = CEditTplProjGroupWnd::GetShell().currentProject;
    return fn ? fn() : nullptr;
}

CXmlPage* CTemplatesView::GetPage() const
{
    CXmlProject* project = GetProject();
    return project ? project->GetCurrentPage() : nullptr;
}

// The manager is one global object and not the view's own, so callers have to test for null before
// they open a group.
CUndoManager* CTemplatesView::GetUndoManager() const { return g_pUndoManager; }

void CTemplatesView::SetModified()
{
    // Without a current page there is nothing to mark, and the call does nothing.
    if (CXmlPage* page = GetPage()) page->SetModified(true);
}

// ---- window ----------------------------------------------------------------------------------

BOOL CTemplatesView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the view's own painting out of the areas its child windows cover.
    cs.style |= WS_CLIPCHILDREN;
    return CXMLScrollView::PreCreateWindow(cs);
}

int CTemplatesView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 makes the window creation fail, so the tool cursors are loaded only once the
    // base class has succeeded.
    if (CXMLScrollView::OnCreate(lpCreateStruct) == -1) return -1;
    CDrawTool::LoadAllCursors();
    return 0;
}

// ---- files -----------------------------------------------------------------------------------

void CTemplatesView::SetPublishMode(bool bPublish) { g_bPublishMode = bPublish; }

bool CTemplatesView::IsPublishMode() { return g_bPublishMode; }

// ---- routing ---------------------------------------------------------------------------------

BOOL CTemplatesView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    using Handler = void (CTemplatesView::*)();
    // Several IDs may share one handler, as ID_ALIGN_LEFT and ID_ALIGNWND_LEFT do. The two sets of
    // centring commands look alike but keep separate handlers, because they differ in which
    // objects they record.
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
        {ID_FORMAT_BOLD, &CTemplatesView::OnFormatBold},
        {ID_FORMAT_ITALIC, &CTemplatesView::OnFormatItalic},
        {ID_FORMAT_UNDERLINE, &CTemplatesView::OnFormatUnderline},
        {ID_FORMAT_FACE, &CTemplatesView::OnFormatFace},
        {ID_FORMAT_SIZE, &CTemplatesView::OnFormatSize},
        {ID_FORMAT_COLOR, &CTemplatesView::OnFormatColor},
    };
    if (nCode == CN_COMMAND) {
        // Whatever the command does, the gesture in progress is over first (a query for a
        // handler runs nothing).
        if (!pHandlerInfo) EndGesture();
        // The first match ends the routing, so an entry here takes precedence over a message map
        // entry with the same ID.
        for (const auto& c : commands)
            if (c.id == nID) {
                (this->*c.fn)();
                return TRUE;
            }
        // One handler serves the whole range and receives the ID. The alignment IDs must stay
        // consecutive: any other command numbered between the first and the last would end up here
        // too.
        if (nID >= ID_FORMAT_ALIGN_LEFT && nID <= ID_FORMAT_ALIGN_BOTTOM) {
            OnFormatAlign(nID);
            return TRUE;
        }
    } else if (nCode == (int)CN_UPDATE_COMMAND_UI && nID == ID_OBJECT_PROPERTIES && pExtra) {
        // CN_UPDATE_COMMAND_UI is an unsigned constant, hence the cast for the comparison with the
        // signed nCode. Update requests for the other IDs go on to the base class.
        OnUpdateObjectProperties(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    return CXMLScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTemplatesView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The capture taken away or a mode cancelled ends the gesture, as the loss of the mouse ends
    // a drag; a capture the tools give up themselves ends nothing more.
    if ((message == WM_CAPTURECHANGED || message == WM_CANCELMODE) && m_nToolCalls == 0 && !m_bEndingGesture) {
        // For WM_CAPTURECHANGED, lParam is the window that gains the capture. A cancelled mode or
        // a capture taken by another window ends the whole gesture. A capture merely released
        // (null) ends only the pressed button's part, so a polygon being drawn goes on. If this
        // view itself is the new owner, nothing ends. The flag m_bEndingGesture keeps a capture
        // released during the ending from starting it again.
        const HWND to = message == WM_CAPTURECHANGED ? (HWND)lParam : nullptr;
        if (message == WM_CANCELMODE || (to && to != m_hWnd))
            EndGesture();
        else if (to != m_hWnd)
            endButtonGesture();
    }
    if (message == WM_CONTEXTMENU) {
        // The macros keep the sign of the coordinates, which matters on screens left of or above
        // the main one and for the keyboard: an lParam of -1 arrives as (-1,-1), where LOWORD
        // would give 65535.
        OnContextMenu(CWnd::FromHandle((HWND)wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (pResult) *pResult = 0;
        return TRUE;
    }
    // Capture and cancel messages also get here, so the base class still sees them after the
    // gesture has ended.
    return CXMLScrollView::OnWndMsg(message, wParam, lParam, pResult);
}
