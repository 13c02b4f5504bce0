/*
 * Fills the view with one thumbnail per template path of a family, a step at a time. LoadFamilies
 * copies the paths, resets the counters and starts the load; the base class's step handler then
 * calls LoadNext, which turns the next path into a project with its thumbnail, until it returns
 * false. The commands don't change templates themselves: they press a wizard button or call a
 * CWizardShell hook, which may be unset. A static object at the end registers the view with the UI
 * manager.
 */
#include "templates/SelectFamilyView.h"

#include "platform/gdi/Rgn.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/PreviewTpl.h"
#include "ui/XMLUIManager.h"
#include "templates/WizardShell.h"

IMPLEMENT_DYNCREATE(CSelectFamilyView, CSelectViewBase)

BEGIN_MESSAGE_MAP(CSelectFamilyView, CSelectViewBase)
    ON_WM_SIZE()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(ID_VARIANT_EDIT, OnEdit)
    ON_COMMAND(ID_VARIANT_DUPLICATE, OnDuplicate)
    ON_COMMAND(ID_VARIANT_DELETE, OnDelete)
    ON_COMMAND(ID_VARIANT_MAKE_MASTER, OnMakeMaster)
END_MESSAGE_MAP()

namespace {
bool extendedMode() { return g_pDataManager && g_pDataManager->IsExtendedMode(); }
} // namespace

// The state is shared by the instances of this class, so a load running in one makes LoadFamilies
// of another return false.
CSelectViewBase::LoadState& CSelectFamilyView::state()
{
    static LoadState s;
    return s;
}

bool CSelectFamilyView::LoadFamilies(CXmlTplFamily* pFamily, bool bBack)
{
    if (state().loading || !pFamily) return false;
    ClearPreviews();
    // The emptied view is painted at once, with the scroll area back at the window's size, so the
    // old thumbnails don't stay on screen until the first step.
    if (GetSafeHwnd()) {
        CRect rc;
        GetClientRect(&rc);
        SetScrollArea(rc.Width(), rc.Height());
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // The steps run from later messages, so they work on copied paths and don't go back to the
    // family's list.
    m_load.clear();
    const CStringList& paths = pFamily->GetTemplateList();
    for (POSITION pos = paths.GetHeadPosition(); pos;) m_load.push_back(paths.GetNext(pos));
    m_nNext = 0;
    m_bBack = bBack;
    m_pCategory = pFamily->GetAlbum() ? pFamily->GetAlbum()->GetCategory() : nullptr;
    m_nNextId = 1;
    BeginLoad();
    return true;
}

// Makes one thumbnail; true asks for another step. With 3 paths the calls return true, true and
// false, the last one after its thumbnail is placed.
bool CSelectFamilyView::LoadNext()
{
    if (m_nNext >= m_load.size()) return false;
    const CString path = m_load[m_nNext++];
    CWizardShell& shell = CWizardShell::Get();
    // The wizard's current project type goes first, the category's is the fallback. With neither,
    // the file name stays empty and Load is skipped.
    CPrjType* type = shell.currentPrjType ? shell.currentPrjType() : nullptr;
    if (!type && m_pCategory) type = m_pCategory->GetPrjType();
    const CString file = type && g_pDataManager ? g_pDataManager->FindPrjTypeFile(type, path) : CString();
    auto* project = new CXmlProject;
    project->SetCategory(m_pCategory);
    const CUser* user = g_pUserDataStore ? g_pUserDataStore->GetCurrentUser() : nullptr;
    project->SetUser(user ? user->Clone() : nullptr);
    project->SetTemplatePath(path);
    bool quiet = true;
    // A template that does not load still gets its thumbnail.
    if (!file.IsEmpty()) project->Load(file, FALSE, &quiet);
    project->RefreshUserDataObjects();

    auto* preview = new CPreviewTpl(project, m_nNextId++);
    AddPreview(preview);
    RenderThroughCache(preview, RGB(0, 0, 0), m_bBack, m_pCategory ? m_pCategory->GetPicture() : nullptr);
    // The first thumbnail is selected and its size sets the grid for the whole list. If no column
    // fits, the load ends here with this one thumbnail.
    if (m_nNext == 1) {
        SelectPreview(preview);
        if (!LayoutForFirst(preview, int(m_load.size()))) return false;
    }
    PlacePreview(preview);
    InvalidatePreview(preview);
    PaintSoon();
    return m_nNext < m_load.size();
}

CXmlProject* CSelectFamilyView::GetSelectedFamily() const
{
    CPreviewTpl* p = GetSelectedPreview();
    return p ? dynamic_cast<CXmlProject*>(p->GetObject()) : nullptr;
}

void CSelectFamilyView::OnSize(UINT nType, int cx, int cy)
{
    CSelectViewBase::OnSize(nType, cx, cy);
    Invalidate(TRUE);
}

int CSelectFamilyView::DoubleClickButton() const { return extendedMode() ? 1012 : 1011; }

// Goes straight to CXMLScrollView, because the handler of CSelectViewBase would press the button a
// second time.
void CSelectFamilyView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    StopLoading();
    CWizardShell::PressButton(DoubleClickButton(), true);
    CXMLScrollView::OnLButtonDblClk(nFlags, point);
}

UINT CSelectFamilyView::ContextMenuId() const { return extendedMode() ? IDR_VARIANT_MENU : 0; }

CString CSelectFamilyView::TipTextFor(CPreviewTpl* pPreview)
{
    auto* project = dynamic_cast<CXmlProject*>(pPreview->GetObject());
    CString format, text;
    if (!project || !format.LoadString(IDS_TIP_FAMILY_TEMPLATE)) return text;
    CCategory* category = project->GetCategory();
    CPrjType* type = category ? category->GetPrjType() : nullptr;
    const CString ext = type ? type->GetTplExt() : CString();
    // Format is variadic, hence the GetString calls; the arguments must match the placeholders of
    // IDS_TIP_FAMILY_TEMPLATE in order and type.
    text.Format(format, (project->GetTemplatePath() + "." + ext).GetString(), project->GetAuthor().GetString(),
                project->GetDescription().GetString(), project->GetKeywords().GetString());
    return text;
}

void CSelectFamilyView::OnEdit() { CWizardShell::PressButton(1012, true); }

void CSelectFamilyView::OnDuplicate()
{
    if (CWizardShell::Get().duplicateTemplate) CWizardShell::Get().duplicateTemplate();
}

void CSelectFamilyView::OnDelete()
{
    if (CWizardShell::Get().deleteTemplate) CWizardShell::Get().deleteTemplate();
}

void CSelectFamilyView::OnMakeMaster()
{
    if (CWizardShell::Get().makeMasterTemplate) CWizardShell::Get().makeMasterTemplate();
}

namespace {
// The UI manager makes the view by the skin's class name.
struct RegisterSelectFamilyView
{
    RegisterSelectFamilyView()
    {
        CXMLUIManager::RegisterView("selectfamily", []() -> CWnd* { return new CSelectFamilyView; });
    }
} g_registerSelectFamilyView;
} // namespace
