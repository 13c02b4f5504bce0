/*
 * Runs the project-editing group: it builds and shows the editing view, creates or toggles the
 * tool windows around it, and keeps the toolbar buttons in step with the project. ShowGroup does
 * the one-time setup and the showing and hiding, while OnIdleUpdate polls the current state again,
 * so buttons need no notification when a page or the undo history changes. Project, undo and
 * scanner questions go through the callbacks in Shell, which have to be filled in before they have
 * any effect. Scanning runs separately, from the scanner session through a saved bitmap file to
 * the page background.
 */
#include "editor/EditTplProjGroupWnd.h"

#include "core/TwainAcquire.h"
#include "editor/TemplatesView.h"
#include "platform/user/WinUser.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "ui/XMLBitmapButton.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLProgressCtrl.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLScrollViewFrame.h"
#include "ui/XMLToolbar.h"
#include "ui/XMLUIManager.h"
#include "ui/ZoomComboBox.h"
#include "undo/HistoryWnd.h"

IMPLEMENT_DYNAMIC(CEditTplProjGroupWnd, CXMLGroupWnd)

namespace {

CEditTplProjGroupWnd::MainGroupLookup g_mainGroupLookup = nullptr;

constexpr int kZoomCombo = 1003, kSideToolbar = 1047;

// Returns the first member that is a T, in member order, so with several toolbars the earlier one
// wins.
template <class T> T* firstMember(const std::vector<CObject*>& members)
{
    for (CObject* m : members)
        if (auto* t = dynamic_cast<T*>(m)) return t;
    return nullptr;
}

CWnd* historyWindow(CHistoryWnd* p) { return p; }

// An unset callback counts as no, which lets the button updates run before the shell has been
// filled in.
bool ask(const std::function<bool()>& fn) { return fn && fn(); }

CXmlProject* currentProject()
{
    auto& fn = CEditTplProjGroupWnd::GetShell().currentProject;
    return fn ? fn() : nullptr;
}

CString loadString(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Checks a radio button unless it is checked already.
void selectRadio(CWnd* w)
{
    // A button already checked is left alone because this runs on every idle pass and would
    // otherwise repaint it each time.
    if (auto* radio = dynamic_cast<CXMLRadioButton*>(w); radio && !radio->GetCheck()) {
        radio->Select();
        radio->Invalidate(FALSE);
    }
}

} // namespace

CEditTplProjGroupWnd::Shell& CEditTplProjGroupWnd::GetShell()
{
    // Being local to the function, the object is constructed on the first call, so callers can
    // fill it in whatever the initialization order of other static objects.
    static Shell shell;
    return shell;
}

CTemplatesView* CEditTplProjGroupWnd::GetTemplatesView() const
{
    // The view may be a member itself or sit inside a scroll-view frame; both are tested for each
    // member, and the first match ends the search.
    for (CObject* member : m_members) {
        if (auto* view = dynamic_cast<CTemplatesView*>(member)) return view;
        if (auto* frame = dynamic_cast<CXMLScrollViewFrame*>(member))
            if (auto* view = dynamic_cast<CTemplatesView*>(frame->GetView())) return view;
    }
    return nullptr;
}

CXMLToolbar* CEditTplProjGroupWnd::GetToolbar() const { return firstMember<CXMLToolbar>(m_members); }

CXMLDibWnd* CEditTplProjGroupWnd::GetCategWnd() const
{
    // The category window is the skin's "categwnd" member; its class comes with the resource
    // browsers, until then it is a plain skinned window found by its class name.
    for (CObject* m : m_members)
        if (auto* w = dynamic_cast<CXMLDibWnd*>(m))
            if (IXMLElement* e = w->GetXMLNode()) {
                CString cls;
                XmlGetStringAttribute(e, "class", cls);
                if (cls.CompareNoCase("categwnd") == 0) return w;
            }
    return nullptr;
}

CXMLProgressCtrl* CEditTplProjGroupWnd::FindProgressCtrl() const
{
    // Direct members are tried first, then the immediate child windows of skinned members; deeper
    // descendants are not searched. The handle test keeps GetWindow from being called on a member
    // without a window.
    if (auto* p = firstMember<CXMLProgressCtrl>(m_members)) return p;
    for (CObject* m : m_members)
        if (auto* w = dynamic_cast<CXMLDibWnd*>(m))
            if (w->GetSafeHwnd())
                for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
                    if (auto* p = dynamic_cast<CXMLProgressCtrl*>(c)) return p;
    return nullptr;
}

void CEditTplProjGroupWnd::SetMainGroupLookup(MainGroupLookup fn) { g_mainGroupLookup = fn; }

CEditTplProjGroupWnd* CEditTplProjGroupWnd::GetMainGroup() { return g_mainGroupLookup ? g_mainGroupLookup() : nullptr; }

CTemplatesView* CEditTplProjGroupWnd::GetMainTemplatesView()
{
    CEditTplProjGroupWnd* group = GetMainGroup();
    return group ? group->GetTemplatesView() : nullptr;
}

void CEditTplProjGroupWnd::SetButtonPressed(CWnd* pButton, bool bPressed)
{
    // Null and controls of another class are ignored, so callers can pass GetDlgItem results
    // straight in. The state goes both to the window by message and to the button object that
    // draws it, followed by a repaint.
    auto* b = dynamic_cast<CXMLBitmapButton*>(pButton);
    if (!b || !b->GetSafeHwnd()) return;
    ::SendMessage(b->m_hWnd, BM_SETSTATE, bPressed ? TRUE : FALSE, 0);
    b->SetState(bPressed ? CXMLBitmapButton::statePressed : CXMLBitmapButton::stateNormal);
    b->Invalidate(FALSE);
}

void CEditTplProjGroupWnd::FillZoomCombo(CZoomComboBox* pCombo, int nCount, CWnd* pTarget)
{
    static const char* const kEntries[] = {
        "Beste Ansicht", "10 %",  "20 %",  "30 %",  "40 %",  "50 %",  "60 %",  "70 %",  "80 %",  "90 %",  "100 %",
        "110 %",         "120 %", "130 %", "140 %", "150 %", "175 %", "200 %", "225 %", "250 %", "300 %", "400 %"};
    if (!pCombo || !pCombo->GetSafeHwnd()) return;
    // The count is capped by the table, so a larger nCount is harmless. With 16, the box gets
    // "Beste Ansicht" and the presets from 10 % to 150 %.
    for (int i = 0; i < nCount && i < int(std::size(kEntries)); ++i) {
        int at = int(pCombo->SendMessage(CB_ADDSTRING, 0, (LPARAM)kEntries[i]));
        // The item data holds the preset's index in the table rather than its position in the
        // list, so the two may differ. CB_ADDSTRING reports failure with a negative value, and
        // such an entry gets no data.
        if (at >= 0) pCombo->SendMessage(CB_SETITEMDATA, WPARAM(at), LPARAM(i));
    }
    pCombo->SetTargetView(pTarget);
}

CXMLDibWnd* CEditTplProjGroupWnd::ToggleToolWindow(CWnd* pExisting, const char* lpszClass, CPoint pos, CWnd* pOwner)
{
    // An existing window is only shown or hidden, and null is returned. Null also stands for a
    // failed creation, so callers store the result only when it is not null and otherwise keep the
    // pointer they have.
    if (pExisting) {
        if (pExisting->GetSafeHwnd()) pExisting->ShowWindow(pExisting->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        return nullptr;
    }
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    CXMLDibWnd* made = ui ? ui->CreateCustomWindow(lpszClass, pOwner) : nullptr;
    if (!made) return nullptr;
    const SIZE size = made->GetDesignSize();
    if (!made->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, pos.x,
                        pos.y, size.cx, size.cy, pOwner ? pOwner->m_hWnd : nullptr, nullptr)) {
        // A window object whose window never came to be is freed here.
        if (CXMLDibWnd::IsAlive(made) && !made->GetSafeHwnd()) delete made;
        return nullptr;
    }
    made->ShowWindow(SW_SHOW);
    return made;
}

void CEditTplProjGroupWnd::ToggleDrawToolWnd()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (CXMLDibWnd* made =
            ToggleToolWindow(m_pDrawToolWnd, "drawtoolwnd", ui ? ui->GetDrawToolPos() : CPoint(), m_pOwner))
        m_pDrawToolWnd = made;
    // Refreshed after either outcome, since button 2008 follows the palette's visibility and not
    // the click.
    UpdateToolbarStates();
}

void CEditTplProjGroupWnd::ToggleAlignToolWnd()
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    if (CXMLDibWnd* made =
            ToggleToolWindow(m_pAlignToolWnd, "aligntoolwnd", ui ? ui->GetAlignToolPos() : CPoint(), m_pOwner))
        m_pAlignToolWnd = made;
    UpdateToolbarStates();
}

void CEditTplProjGroupWnd::ShowGroup(bool bShow)
{
    auto hide = [](CWnd* w) {
        if (w && w->GetSafeHwnd()) w->ShowWindow(SW_HIDE);
    };
    if (!bShow) {
        hide(m_pAlignToolWnd);
        hide(m_pDrawToolWnd);
        hide(historyWindow(m_pHistoryWnd));
        UpdateToolbarStates();
    }
    // Read before the base call, which is where the group can get built; comparing both values
    // afterwards identifies the one call that built it.
    const bool wasBuilt = IsBuilt();
    CXMLGroupWnd::ShowGroup(bShow);
    if (CXMLProgressCtrl* progress = FindProgressCtrl(); progress && progress->GetSafeHwnd())
        progress->ShowWindow(SW_HIDE);
    // The side toolbar is told apart from the main one by its control id and then cached, so the
    // search stops once it has succeeded.
    if (!m_pSideToolbar)
        for (CObject* m : m_members)
            if (auto* bar = dynamic_cast<CXMLToolbar*>(m); bar && bar->GetDlgCtrlID() == kSideToolbar) {
                m_pSideToolbar = bar;
                break;
            }
    // Filling the box only on the building call keeps a later ShowGroup from appending the same
    // entries again.
    if (!wasBuilt && IsBuilt())
        if (CXMLToolbar* bar = GetToolbar()) {
            FillZoomCombo(dynamic_cast<CZoomComboBox*>(bar->GetDlgItem(kZoomCombo)), 16, GetTemplatesView());
            // The view may have its zoom from before the box existed.
            SyncZoomCombo();
        }
    if (bShow) {
        // The project may have changed while the group was hidden: the page's margins follow it.
        if (CTemplatesView* view = GetTemplatesView(); view && view->GetSafeHwnd()) {
            view->UpdateScrollSizes();
            view->Invalidate(TRUE);
        }
        // Tool windows hidden when the group was left come back through the toggle, and ones not
        // made yet are created. The history window is only shown if it already exists.
        ToggleAlignToolWnd();
        ToggleDrawToolWnd();
        if (CWnd* history = historyWindow(m_pHistoryWnd); history && history->GetSafeHwnd())
            history->ShowWindow(SW_SHOW);
    }
}

void CEditTplProjGroupWnd::OnIdleUpdate()
{
    UpdateToolbarStates();
    UpdateSideButtons();
    CXMLDibWnd* categ = GetCategWnd();
    if (!categ) return;
    CWnd* front = categ->GetDlgItem(2501);
    CWnd* back = categ->GetDlgItem(2502);
    if (!front || !back) return;
    CXmlProject* project = currentProject();
    // With a single page there is nothing to switch between, so both buttons disappear. Without a
    // project both stay visible and the first is selected.
    if (project && project->GetPageCount() == 1) {
        front->ShowWindow(SW_HIDE);
        back->ShowWindow(SW_HIDE);
        return;
    }
    front->ShowWindow(SW_SHOW);
    back->ShowWindow(SW_SHOW);
    // Page index 0 selects 2501 and any other index selects 2502.
    selectRadio(project && project->GetCurrentPageIndex() != 0 ? back : front);
}

void CEditTplProjGroupWnd::UpdateToolbarStates()
{
    CXMLToolbar* bar = GetToolbar();
    if (!bar || !bar->GetSafeHwnd()) return;
    auto visible = [](CWnd* w) { return w && w->GetSafeHwnd() && w->IsWindowVisible(); };
    SetButtonPressed(bar->GetDlgItem(2008), visible(m_pDrawToolWnd));
    SetButtonPressed(bar->GetDlgItem(2009), visible(m_pAlignToolWnd));
    // This branch only disables the four buttons; nothing in this method enables them again.
    if (g_pDataManager && g_pDataManager->IsExtendedMode())
        for (int id : {3001, 3003, 3007, 3006})
            if (CWnd* w = bar->GetDlgItem(id)) w->EnableWindow(FALSE);
    if (CTemplatesView* view = GetTemplatesView()) {
        SetButtonPressed(bar->GetDlgItem(782), view->IsGridShown());
        // The rulers belong to the frame, so button 783 is left untouched when the view's parent
        // is not a scroll-view frame.
        if (auto* frame = dynamic_cast<CXMLScrollViewFrame*>(view->GetParent()))
            SetButtonPressed(bar->GetDlgItem(783), frame->AreRulersVisible());
    }
    UpdateUndoButtons();
}

void CEditTplProjGroupWnd::UpdateUndoButtons()
{
    CXMLToolbar* bar = GetToolbar();
    if (!bar || !bar->GetSafeHwnd()) return;
    if (CWnd* undo = bar->GetDlgItem(3004)) {
        undo->EnableWindow(ask(GetShell().canUndo));
        undo->Invalidate(FALSE);
    }
    if (CWnd* redo = bar->GetDlgItem(3005)) {
        redo->EnableWindow(ask(GetShell().canRedo));
        redo->Invalidate(FALSE);
    }
}

void CEditTplProjGroupWnd::UpdateSideButtons()
{
    if (!m_pSideToolbar || !m_pSideToolbar->GetSafeHwnd()) return;
    CWnd* first = m_pSideToolbar->GetDlgItem(3009);
    CWnd* second = m_pSideToolbar->GetDlgItem(3010);
    CXmlProject* project = currentProject();
    if (first && second) {
        // No project counts as several pages, so the second button stays enabled then.
        // EnableWindow is called only when the state differs, which avoids needless work at idle.
        const bool several = !project || project->GetPageCount() != 1;
        if ((second->IsWindowEnabled() != FALSE) != several) second->EnableWindow(several);
        selectRadio(project && project->GetCurrentPageIndex() != 0 ? second : first);
    }
    if (CWnd* info = m_pSideToolbar->GetDlgItem(1250)) {
        if (ask(GetShell().blankPaperFirst)) {
            info->ShowWindow(SW_HIDE);
        } else {
            info->ShowWindow(SW_SHOW);
            // Without a project the button is shown but its enabled state stays as it was.
            if (project) {
                CXmlPage* page = project->GetCurrentPage();
                info->EnableWindow(page && page->HasDPBackground());
            }
        }
    }
}

void CEditTplProjGroupWnd::SyncZoomCombo()
{
    CXMLToolbar* bar = GetToolbar();
    CTemplatesView* view = GetTemplatesView();
    if (!bar || !view) return;
    // Copies the zoom from the view to the box, not the other way; does nothing until both exist.
    if (auto* combo = dynamic_cast<CZoomComboBox*>(bar->GetDlgItem(kZoomCombo))) combo->SetZoom(view->GetZoom());
}

void CEditTplProjGroupWnd::ScanBackground()
{
    CTwainAcquire* twain = g_pTwainAcquire;
    // A scanner that does not answer within the wait is told so, as in the main window's import.
    if (!twain || !twain->IsSessionReady()) {
        // TellIfSilent returning true means the user already has a message, so the missing-driver
        // text is skipped to avoid a second one.
        if (twain && twain->TellIfSilent()) return;
        AfxMessageBox(loadString(IDS_NO_TWAIN_DRIVER), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!twain->EnumerateSources()) {
        twain->TellIfSilent();
        return;
    }
    // Without a chosen source the user picks one on the settings sheet first.
    if (twain->GetSourceName().IsEmpty() && !ask(GetShell().chooseScanner)) return;
    if (!twain->SelectStoredSource() && twain->TellIfSilent()) return;
    CPictureInfo* picture = twain->Acquire(3);
    if (!picture) {
        twain->TellIfSilent();
        return;
    }
    // The acquired picture belongs to this method, so each path from here on has to delete it,
    // including this one for an empty picture.
    if (picture->GetWidth() == 0 || picture->GetHeight() == 0) {
        delete picture;
        return;
    }
    CResType* type = g_pDataManager ? g_pDataManager->FindResType(ResTypeId(6)) : nullptr;
    // The path stays empty without a data manager or resource type, and the test below then skips
    // the write.
    CString path = g_pDataManager && type ? g_pDataManager->MakeNewImagePath(type, "bmp") : CString();
    // A file that cannot be written is reported by the writer with the class library's file
    // error; then nothing is announced and nothing placed.
    const bool written = !path.IsEmpty() && picture->SaveBmpFile(path);
    delete picture;
    if (!written) return;
    CString text;
    text.Format(loadString(IDS_SCAN_SAVED_AS), path.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    CXmlProject* project = currentProject();
    auto& place = GetShell().setPageBackground;
    // When placing is refused the view is not repainted, but the bitmap written above stays on
    // disk.
    if (!project || !place || !place(project, path)) return;
    if (CTemplatesView* view = GetTemplatesView()) view->Invalidate(TRUE);
}
