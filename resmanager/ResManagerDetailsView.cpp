/*
 * Shows one info panel at a time in a view that scrolls when the panel is larger than the pane.
 * ShowDetails leaves the old panel, makes the wanted one on first use, hands it the object and
 * lays it out. m_nKind and m_pCurrent change together and tell the size, save and modified queries
 * which panel is meant. A hidden panel keeps its window for the next time its kind is asked for.
 * Save is handled here, while the settings, sort and internet commands go to the frame as private
 * messages.
 */
#include "resmanager/ResManagerDetailsView.h"

#include "platform/user/CmdUI.h"
#include "platform/user/ControlBar.h"
#include "platform/user/FrameWnd.h"
#include "resources/AlbumObjectRef.h"
#include "resmanager/AlbumInfoPanel.h"
#include "resmanager/ResDetailsPanel.h"
#include "resmanager/ResManagerMessages.h"
#include "resources/OVAlbum.h"
#include "resources/PictureInfoPanel.h"
#include "resources/TextInfoPanel.h"
#include "res/resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CResManagerDetailsView, CView)

BEGIN_MESSAGE_MAP(CResManagerDetailsView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_DESTROY()
    ON_COMMAND(ID_RM_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_RM_SAVE, OnUpdateSave)
    ON_COMMAND(ID_RM_SETTINGS, OnSettings)
    ON_COMMAND(ID_RM_SORT_ASCENDING, OnSortAscending)
    ON_COMMAND(ID_RM_SORT_DESCENDING, OnSortDescending)
    ON_COMMAND(ID_RM_INTERNET, OnInternet)
END_MESSAGE_MAP()

CResManagerDetailsView::CResManagerDetailsView() = default;
// Defined here because the header only forward-declares the panel classes, and destroying the
// unique_ptr members needs their full definitions.
CResManagerDetailsView::~CResManagerDetailsView() = default;

BOOL CResManagerDetailsView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The two standard scroll bars must belong to the window, since layout and scroll set their
    // range and position. An empty range hides a bar.
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    return CView::PreCreateWindow(cs);
}

// The panel of nKind must already exist. The cast from void* is unchecked, so nKind has to match
// what pObject really points to: an album for kAlbum, a record for the other kinds.
void CResManagerDetailsView::setObject(int nKind, void* pObject, bool bDiscard)
{
    switch (nKind) {
    case kAlbum: m_pAlbumPanel->SetObject(static_cast<COVAlbum*>(pObject), bDiscard); break;
    case kDetails: m_pDetailsPanel->SetObject(static_cast<AlbumObjectRef*>(pObject), bDiscard); break;
    case kPicture: m_pPicturePanel->SetObject(static_cast<AlbumObjectRef*>(pObject), bDiscard); break;
    case kText: m_pTextPanel->SetObject(static_cast<AlbumObjectRef*>(pObject), bDiscard); break;
    default: break;
    }
}

LRESULT CResManagerDetailsView::ShowDetails(int nKind, void* pObject, bool bDiscard)
{
    const LRESULT result = showDetails(nKind, pObject, bDiscard);
    // "Speichern" follows the panel at once.
    if (CFrameWnd* frame = GetSafeHwnd() ? GetParentFrame() : nullptr)
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return result;
}

LRESULT CResManagerDetailsView::showDetails(int nKind, void* pObject, bool bDiscard)
{
    // A record (kinds 2 to 4) is this view's from now on: what no panel takes is deleted here.
    auto dropRecord = [&] {
        // An album (kind 1) is not owned by this view, so it is left alone. Deleting a null record
        // does nothing.
        if (nKind >= kDetails && nKind <= kText) delete static_cast<AlbumObjectRef*>(pObject);
    };
    // Same kind as before: the panel just gets the new object. There is no new layout, so the
    // scroll position stays where it was.
    if (nKind == m_nKind && m_pCurrent) {
        if (m_pCurrent->GetSafeHwnd())
            setObject(nKind, pObject, bDiscard);
        else
            dropRecord();
        return 0;
    }
    if (m_pCurrent && m_pCurrent->GetSafeHwnd()) {
        // A null object makes the old panel let go of its record and settle its pending edits
        // according to bDiscard. This has to come before m_nKind is reset, because that still
        // names the old panel.
        setObject(m_nKind, nullptr, bDiscard);
        m_pCurrent->ShowWindow(SW_HIDE);
    }
    // Cleared before the new panel is made, so that a failed Create leaves an empty view and not a
    // kind without a usable panel.
    m_pCurrent = nullptr;
    m_nKind = kNone;
    CWnd* panel = nullptr;
    bool made = true;
    switch (nKind) {
    case kAlbum:
        if (!m_pAlbumPanel) m_pAlbumPanel = std::make_unique<CAlbumInfoPanel>();
        // The object and its window are checked apart: the object may outlive its window, and then
        // only the window is made again.
        if (!m_pAlbumPanel->GetSafeHwnd()) made = m_pAlbumPanel->Create(IDD_RM_ALBUM_PANEL, this);
        panel = m_pAlbumPanel.get();
        break;
    case kDetails:
        if (!m_pDetailsPanel) m_pDetailsPanel = std::make_unique<CResDetailsPanel>();
        if (!m_pDetailsPanel->GetSafeHwnd()) made = m_pDetailsPanel->Create(IDD_RM_DETAILS_PANEL, this);
        panel = m_pDetailsPanel.get();
        break;
    case kPicture:
        if (!m_pPicturePanel) m_pPicturePanel = std::make_unique<CPictureInfoPanel>(this);
        if (!m_pPicturePanel->GetSafeHwnd()) made = m_pPicturePanel->Create();
        panel = m_pPicturePanel.get();
        break;
    case kText:
        if (!m_pTextPanel) m_pTextPanel = std::make_unique<CTextInfoPanel>(this);
        if (!m_pTextPanel->GetSafeHwnd()) made = m_pTextPanel->Create();
        panel = m_pTextPanel.get();
        break;
    default:
        // Nothing to show: a record handed over for no panel is not kept.
        layout();
        return 0;
    }
    if (!made) {
        dropRecord();
        layout();
        return -1;
    }
    // Scrolling moves the child window, so a reused panel may still sit at a negative offset; it
    // starts again at the origin.
    panel->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    panel->ShowWindow(SW_SHOW);
    setObject(nKind, pObject, bDiscard);
    // Set before layout, which reads both members to find the panel and its wanted size.
    m_pCurrent = panel;
    m_nKind = nKind;
    layout();
    return 0;
}

CSize CResManagerDetailsView::wantedSize() const
{
    // A kind other than kNone implies that its panel exists, so the pointers are not tested. With
    // no panel the size is 0 by 0 and both scroll ranges become empty.
    switch (m_nKind) {
    case kAlbum: return m_pAlbumPanel->GetInitialSize();
    case kDetails: return m_pDetailsPanel->GetInitialSize();
    case kPicture: return m_pPicturePanel->GetInitialSize();
    case kText: return m_pTextPanel->GetInitialSize();
    default: return CSize(0, 0);
    }
}

// Gives the panel the larger of its wanted size and the client area, and sets the scroll ranges to
// what does not fit. For a panel of 300 by 400 in a client area of 500 by 250, the panel becomes
// 500 by 400, the horizontal range 0 to 0 and the vertical range 0 to 150.
void CResManagerDetailsView::layout()
{
    CRect client;
    GetClientRect(&client);
    const CSize wanted = wantedSize();
    const CSize total(std::max<int>(wanted.cx, client.Width()), std::max<int>(wanted.cy, client.Height()));
    ::SetScrollRange(m_hWnd, SB_HORZ, 0, client.Width() < wanted.cx ? wanted.cx - client.Width() : 0, FALSE);
    ::SetScrollRange(m_hWnd, SB_VERT, 0, client.Height() < wanted.cy ? wanted.cy - client.Height() : 0, FALSE);
    ::SetScrollPos(m_hWnd, SB_HORZ, 0, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, 0, TRUE);
    // Both positions were just set to 0, so the panel must go back to the origin to agree with
    // them. Resizing the pane therefore scrolls back to the top left.
    if (m_pCurrent) m_pCurrent->SetWindowPos(nullptr, 0, 0, total.cx, total.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CResManagerDetailsView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    layout();
}

// Positions are pixels: a line is 1, a page 10. The panel's offset is the negative of the scroll
// position, which layout and this method keep in step.
void CResManagerDetailsView::scroll(int nBar, UINT nSBCode, UINT nPos)
{
    int lo = 0, hi = 0;
    ::GetScrollRange(m_hWnd, nBar, &lo, &hi);
    const int old = ::GetScrollPos(m_hWnd, nBar);
    int pos = old;
    switch (nSBCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= 10; break;
    case SB_PAGEDOWN: pos += 10; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = int(nPos); break;
    case SB_TOP: pos = lo; break;
    case SB_BOTTOM: pos = hi; break;
    default: break;
    }
    // With a range of 0 to 150, a page down from 145 gives 155, is held at 150, and the contents
    // move up by the 5 pixels left.
    pos = std::clamp(pos, lo, hi);
    if (pos == old) return;
    ::SetScrollPos(m_hWnd, nBar, pos, TRUE);
    if (nBar == SB_HORZ)
        ScrollWindow(old - pos, 0);
    else
        ScrollWindow(0, old - pos);
}

void CResManagerDetailsView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    scroll(SB_HORZ, nSBCode, nPos);
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CResManagerDetailsView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    scroll(SB_VERT, nSBCode, nPos);
    CView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CResManagerDetailsView::OnDestroy()
{
    // The panels apply what is pending as their windows go.
    if (m_pAlbumPanel && m_pAlbumPanel->GetSafeHwnd()) m_pAlbumPanel->DestroyWindow();
    if (m_pDetailsPanel && m_pDetailsPanel->GetSafeHwnd()) m_pDetailsPanel->DestroyWindow();
    // Reset before the base class runs, so that later queries find no panel and answer with false
    // or an empty size.
    m_pCurrent = nullptr;
    m_nKind = kNone;
    CView::OnDestroy();
}

bool CResManagerDetailsView::IsPanelModified()
{
    // With no panel shown the answer is false, which also disables the save command through
    // OnUpdateSave.
    switch (m_nKind) {
    case kAlbum: return m_pAlbumPanel->IsModified();
    case kDetails: return m_pDetailsPanel->IsModified();
    case kPicture: return m_pPicturePanel->IsModified() != FALSE;
    case kText: return m_pTextPanel->IsModified() != FALSE;
    default: return false;
    }
}

void CResManagerDetailsView::OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(IsPanelModified()); }

void CResManagerDetailsView::OnSave()
{
    switch (m_nKind) {
    // The argument asks the panel to notify of the change; the result is not used, so a failed
    // save is not reported from here.
    case kAlbum: m_pAlbumPanel->ApplyChanges(true); break;
    case kDetails: m_pDetailsPanel->ApplyChanges(true); break;
    case kPicture: m_pPicturePanel->ApplyChanges(TRUE); break;
    case kText: m_pTextPanel->ApplyChanges(TRUE); break;
    default: break;
    }
}

namespace {
void toFrame(CView* view, UINT message)
{
    // SendMessage returns after the frame has handled the request. Without a parent frame the
    // command is dropped.
    if (CFrameWnd* frame = view->GetParentFrame()) frame->SendMessage(message);
}
} // namespace

void CResManagerDetailsView::OnSettings() { toFrame(this, RMM_VIEW_SETTINGS); }
void CResManagerDetailsView::OnSortAscending() { toFrame(this, RMM_SORT_ASCENDING); }
void CResManagerDetailsView::OnSortDescending() { toFrame(this, RMM_SORT_DESCENDING); }
void CResManagerDetailsView::OnInternet() { toFrame(this, RMM_VIEW_INTERNET); }
