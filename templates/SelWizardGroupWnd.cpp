/*
 * Drives the design generator: it owns the current design, remembers which element is to be
 * replaced and has the view generate proposals from the visible resources. A chosen proposal is
 * either applied to the design itself, which then becomes the new master, or to a copy that is
 * printed or mailed. View and group are linked both ways, since GetWizardView installs callbacks
 * that lead back to SelectTarget and MakeMaster. Work on the view is stopped before the design or
 * the selection is used.
 */
#include "templates/SelWizardGroupWnd.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Profile.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "templates/PreviewTpl.h"
#include "templates/ResourceAssignment.h"
#include "templates/SelFamilyGroupWnd.h"
#include "templates/SelectWizardView.h"
#include "templates/WizardShell.h"
#include "ui/XMLDibWnd.h"
#include "ui/XMLListCtrl.h"
#include "ui/XMLProgressCtrl.h"

IMPLEMENT_DYNAMIC(CSelWizardGroupWnd, CSelGroupBase)

// The group goes with the main window, after the windows of its members.
CSelWizardGroupWnd::~CSelWizardGroupWnd()
{
    // Done first because the notice hook was given the address of m_pNotice, which ends with this
    // object.
    removeNotice();
    delete m_pDesign;
}

void CSelWizardGroupWnd::removeNotice()
{
    if (!m_pNotice) return;
    CWizardShell& shell = CWizardShell::Get();
    if (shell.removeNotice) shell.removeNotice(&m_pNotice);
    // Cleared even when there is no hook to remove the notice.
    m_pNotice = nullptr;
}

std::function<void(std::vector<COVObj*>&)>& CSelWizardGroupWnd::VisibleObjects()
{
    // One function shared by all groups, created on the first call; it stays empty until assigned.
    static std::function<void(std::vector<COVObj*>&)> fn;
    return fn;
}

CSelectWizardView* CSelWizardGroupWnd::GetWizardView() const
{
    auto* view = dynamic_cast<CSelectWizardView*>(GetSelectionView());
    if (!view) return nullptr;
    view->SetProgressCtrl(GetProgressCtrl());
    // The callbacks call non-const methods from this const getter. They capture the raw group
    // pointer, so the view must not call them once the group is gone.
    auto* self = const_cast<CSelWizardGroupWnd*>(this);
    view->SetTargetPicker([self](CDrawObj* p) { return self->SelectTarget(p); });
    view->SetMakeMaster([self] { self->MakeMaster(); });
    return view;
}

void CSelWizardGroupWnd::SetDesignObject(CXmlProject* pDesign)
{
    // Setting the same design again must stop here, or the delete below would destroy the design
    // being set.
    if (pDesign == m_pDesign) return;
    if (CSelectWizardView* view = GetWizardView()) {
        view->StopHighlight();
        // The view lets go of the old design before it is deleted.
        view->ReleaseDesign();
    }
    delete m_pDesign;
    m_pDesign = pDesign;
    // The old target may be an object of the deleted design.
    m_pTarget = nullptr;
}

void CSelWizardGroupWnd::SetTarget(CObject* pTarget)
{
    m_pTarget = pTarget;
    if (CSelectWizardView* view = GetWizardView()) view->SetTarget(pTarget);
}

void CSelWizardGroupWnd::GenerateFromResources()
{
    CSelectWizardView* view = GetWizardView();
    if (!view || !m_pDesign) return;
    std::vector<COVObj*> resources;
    // Without the hook the list stays empty, and generation still runs with it.
    if (VisibleObjects()) VisibleObjects()(resources);
    view->Generate(m_pDesign, m_pTarget, resources);
}

// Finds the list row whose item data is the object's pointer and selects it; false when no row
// carries it.
bool CSelWizardGroupWnd::SelectTarget(CDrawObj* pObject)
{
    CXMLDibWnd* categ = GetCategWnd();
    if (!pObject || !categ || !categ->GetSafeHwnd()) return false;
    for (CWnd* child : categ->GetChildren()) {
        auto* list = dynamic_cast<CXMLListCtrl*>(child);
        if (!list || list->GetDlgCtrlID() != kElementList || !list->GetSafeHwnd()) continue;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemData(row) != DWORD_PTR(pObject)) continue;
            // The category window takes the element as target when the row becomes selected.
            list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            if (CSelectWizardView* view = GetWizardView(); view && view->GetSafeHwnd()) view->Invalidate();
            return true;
        }
    }
    return false;
}

void CSelWizardGroupWnd::MakeMaster()
{
    CSelectWizardView* view = GetWizardView();
    if (!view) return;
    view->StopLoading();
    view->StopHighlight();
    CResourceAssignment* assignment = view->GetSelectedObject();
    if (!assignment || !m_pDesign) {
        AfxMessageBox(IDS_SELECT_TEMPLATE_FIRST, MB_OK);
        return;
    }
    // Changes the owned design itself, and does so before the view releases the design along with
    // what it shows.
    assignment->ApplyTo(m_pDesign, 0);
    m_pDesign->RefreshUserDataObjects();
    m_pTarget = nullptr;
    view->ReleaseDesign();
    // Restarts from the changed design with no target and no resources.
    view->Generate(m_pDesign, nullptr, {});
}

CXmlProject* CSelWizardGroupWnd::selectionCopy()
{
    CSelectWizardView* view = GetWizardView();
    if (view) {
        view->StopLoading();
        view->StopHighlight();
    }
    CPreviewTpl* selected = view ? view->GetSelectedPreview() : nullptr;
    if (!selected || !m_pDesign) {
        AfxMessageBox(IDS_NO_DOCUMENT_SELECTED, MB_OK);
        return nullptr;
    }
    // The proposal goes onto a copy; the design stays as it is.
    CXmlProject* copy = CSelFamilyGroupWnd::CopyWithResources(m_pDesign);
    if (!copy) return nullptr;
    // The assignment's target lies in the design, so its twin in the copy is looked up first. A
    // selected preview that holds no assignment, or a target without a twin, leaves the copy as a
    // plain clone of the design.
    if (auto* assignment = dynamic_cast<CResourceAssignment*>(selected->GetObject()))
        if (CObject* target = CResourceAssignment::FindCounterpart(m_pDesign, copy, assignment->GetTarget()))
            assignment->ApplyTo(copy, 0, target);
    copy->RefreshUserDataObjects();
    return copy;
}

// A null copy is allowed: PrintCopy and MailCopy return at once on it.
void CSelWizardGroupWnd::PrintSelection() { CSelFamilyGroupWnd::PrintCopy(selectionCopy()); }

void CSelWizardGroupWnd::MailSelection() { CSelFamilyGroupWnd::MailCopy(selectionCopy()); }

void CSelWizardGroupWnd::ShowGroup(bool bShow)
{
    CSelGroupBase::ShowGroup(bShow);
    if (CXMLProgressCtrl* progress = GetProgressCtrl(); progress && progress->GetSafeHwnd())
        progress->ShowWindow(SW_HIDE);
    if (!bShow) {
        if (CSelectWizardView* view = GetWizardView()) view->StopHighlight();
        m_bNoticeWanted = false;
        removeNotice();
        return;
    }
    // The default of 0 means the notice is wanted until the setting holds 1.
    m_bNoticeWanted = ProfileGetInt("Settings", "wizard_warning", 0) != 1;
    CWizardShell& shell = CWizardShell::Get();
    CSelectWizardView* view = GetWizardView();
    // The address is passed so that the hook can fill in the notice, which removeNotice later
    // hands back.
    if (m_bNoticeWanted && shell.showNotice && view && view->GetSafeHwnd()) shell.showNotice(view, &m_pNotice);
}
