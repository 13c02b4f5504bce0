/*
 * Shows the families of one album as thumbnails, made one per load step. LoadAlbum copies the
 * family pointers, decides whether a blank thumbnail goes first and starts the load; the base
 * class's step handler then calls LoadNext until it returns false. Pictures go through the shared
 * thumbnail cache except for the blank one, which is drawn directly. The families stay the album's
 * objects, so the album must outlive the load and the thumbnails that point to them.
 */
#include "templates/SelectTplView.h"

#include "platform/gdi/Rgn.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/UserDataStore.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/PreviewTpl.h"
#include "templates/ThumbnailCache.h"
#include "templates/WizardShell.h"
#include "ui/XMLUIManager.h"

IMPLEMENT_DYNCREATE(CSelectTplView, CSelectViewBase)

BEGIN_MESSAGE_MAP(CSelectTplView, CSelectViewBase)
    ON_COMMAND(ID_TEMPLATE_EDIT, OnEdit)
    ON_COMMAND(ID_VARIANT_DUPLICATE, OnDuplicate)
    ON_COMMAND(ID_TEMPLATE_DELETE, OnDelete)
    ON_COMMAND(ID_VARIANT_DELETE, OnDelete)
    ON_COMMAND(ID_VARIANT_MAKE_MASTER, OnMakeMaster)
END_MESSAGE_MAP()

namespace {
bool extendedMode() { return g_pDataManager && g_pDataManager->IsExtendedMode(); }
} // namespace

// One state serves the instances of this class: while one of them loads, LoadAlbum of another
// returns false.
CSelectViewBase::LoadState& CSelectTplView::state()
{
    static LoadState s;
    return s;
}

bool CSelectTplView::LoadAlbum(CTplAlbum* pAlbum, bool bBack)
{
    if (state().loading || !pAlbum || !pAlbum->GetCategory()) return false;
    m_pCategory = pAlbum->GetCategory();
    m_pAlbum = pAlbum;
    ClearPreviews();
    if (GetSafeHwnd()) {
        CRect rc;
        GetClientRect(&rc);
        SetScrollArea(rc.Width(), rc.Height());
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_load.clear();
    CXmlTplFamilyList& families = pAlbum->GetFamilyList();
    for (POSITION pos = families.GetHeadPosition(); pos;) m_load.push_back(families.GetNext(pos));
    m_nNext = 0;
    m_bBack = bBack;
    // Outside the extended mode the blank thumbnail counts as done from the start, so LoadNext
    // goes straight to the families.
    m_bBlankDone = !extendedMode();
    m_bLaidOut = false;
    // The grid is laid out for the final number before the thumbnails exist: 7 families give 8
    // places in the extended mode, otherwise 7.
    m_nCount = int(m_load.size()) + (m_bBlankDone ? 0 : 1);
    ShowProgress(true, int(m_load.size()) - 1);
    m_nNextId = 1;
    BeginLoad();
    return true;
}

// Makes the blank thumbnail or that of the next family. An album without families ends at the
// first call, in the extended mode after the blank one is made.
bool CSelectTplView::LoadNext()
{
    const CPictureInfo* overlay = m_pCategory ? m_pCategory->GetPicture() : nullptr;
    CPreviewTpl* preview = nullptr;
    if (!m_bBlankDone) {
        m_bBlankDone = true;
        // A family without path in the album gives the blank thumbnail its size.
        CXmlTplFamily blank(CString(), m_pAlbum, FALSE);
        preview = new CPreviewTpl(&blank, m_nNextId++);
        AddPreview(preview);
        preview->Render(RGB(255, 255, 255), m_bBack, overlay);
        // The blank family lives on the stack and goes at the end of this block, so the thumbnail
        // must let go of it once drawn. GetSelectedFamily then gives null for it.
        preview->SetObject(nullptr);
        SetProgress(1);
    } else {
        if (m_nNext >= m_load.size()) return false;
        CXmlTplFamily* family = m_load[m_nNext++];
        family->Load(FALSE);
        preview = new CPreviewTpl(family, m_nNextId++);
        AddPreview(preview);
        RenderThroughCache(preview, kFamilyBackground, m_bBack, overlay);
        SetProgress(int(m_nNext));
        // m_nNext counts families and not the blank thumbnail, so the first real family gets the
        // selection.
        if (m_nNext == 1) SelectPreview(preview);
    }
    // The first thumbnail made, blank or not, sets the cell size; later ones only take their
    // places in that grid.
    if (!m_bLaidOut) {
        m_bLaidOut = true;
        if (!LayoutForFirst(preview, m_nCount)) return false;
    }
    PlacePreview(preview);
    InvalidatePreview(preview);
    PaintSoon();
    return m_nNext < m_load.size() || !m_bBlankDone;
}

CXmlTplFamily* CSelectTplView::GetSelectedFamily() const
{
    CPreviewTpl* p = GetSelectedPreview();
    return p ? dynamic_cast<CXmlTplFamily*>(p->GetObject()) : nullptr;
}

void CSelectTplView::RerenderPreviews(bool bBack)
{
    // Cache keys are built from file, side, size and background, not from the sender, so pictures
    // drawn for the previous sender would still be found.
    CThumbnailCache::Shared().Clear();
    const CUser* user = g_pUserDataStore ? g_pUserDataStore->GetCurrentUser() : nullptr;
    for (CPreviewTpl* p : m_previews) {
        p->RenderForUser(user, bBack);
        InvalidatePreview(p);
    }
}

// Unlike the base class, a click beside the thumbnails clears the selection, as SelectPreview
// deselects everything for null. The main window's control kEnableAfterHit is disabled with it.
void CSelectTplView::OnClick(CPreviewTpl* pHit, CPoint)
{
    SelectPreview(pHit);
    CWizardShell& shell = CWizardShell::Get();
    CWnd* main = shell.mainWnd ? shell.mainWnd() : nullptr;
    if (CWnd* child = main && main->GetSafeHwnd() ? main->GetDlgItem(kEnableAfterHit) : nullptr)
        child->EnableWindow(pHit != nullptr);
}

// Modes 2 and 3 have a menu only in the extended mode, mode 4 in either; 0 means that no menu
// opens.
UINT CSelectTplView::ContextMenuId() const
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    const int mode = ui ? ui->GetMode() : 0;
    if (mode == 2 && extendedMode()) return IDR_TEMPLATE_MENU;
    if (mode == 3 && extendedMode()) return IDR_VARIANT_MENU;
    if (mode == 4) return IDR_MASTER_TEMPLATE_MENU;
    return 0;
}

CString CSelectTplView::TipTextFor(CPreviewTpl* pPreview)
{
    auto* family = dynamic_cast<CXmlTplFamily*>(pPreview->GetObject());
    CString format, text;
    // The blank thumbnail has no family and so gets an empty tip.
    if (!family || !format.LoadString(IDS_TIP_TPL_FAMILY)) return text;
    CCategory* category = family->GetAlbum() ? family->GetAlbum()->GetCategory() : nullptr;
    CPrjType* type = category ? category->GetPrjType() : nullptr;
    const CString famExt = type ? type->GetTplFamilyExt() : CString(), tplExt = type ? type->GetTplExt() : CString();
    text.Format(format, family->GetName().GetString(), (family->GetPath() + "." + famExt).GetString(),
                family->GetFolder().GetString(), (family->GetMasterPath() + "." + tplExt).GetString(),
                family->GetTemplateCount());
    return text;
}

void CSelectTplView::OnEdit() { CWizardShell::PressButton(1012, true); }

void CSelectTplView::OnDuplicate()
{
    if (CWizardShell::Get().duplicateTemplate) CWizardShell::Get().duplicateTemplate();
}

void CSelectTplView::OnDelete()
{
    if (CWizardShell::Get().deleteTemplate) CWizardShell::Get().deleteTemplate();
}

void CSelectTplView::OnMakeMaster()
{
    if (CWizardShell::Get().makeMasterTemplate) CWizardShell::Get().makeMasterTemplate();
}

namespace {
// The UI manager makes the view by the skin's class name.
struct RegisterSelectTplView
{
    RegisterSelectTplView()
    {
        CXMLUIManager::RegisterView("selecttpl", []() -> CWnd* { return new CSelectTplView; });
    }
} g_registerSelectTplView;
} // namespace
