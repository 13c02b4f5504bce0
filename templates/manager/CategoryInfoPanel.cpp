/*
 * Shows a category in edit fields and writes the edited values back to it. Fill copies the object
 * into the members, IsModified compares the two, and ApplyChanges takes the members over and saves
 * the project type's category list. Templates carry a category of their own, so a new id, name,
 * side count or size may also need RewriteTemplates, which goes through the albums, families and
 * template files. If the list cannot be saved, the old values are put back into the category
 * object.
 */
#include "templates/manager/CategoryInfoPanel.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/DataExchange.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/manager/TplManagerMessages.h"

#include <memory>

CCategoryInfoPanel::CCategoryInfoPanel() : CTplInfoPanelBase(IDD_TPLMGR_CATEGORY_PANEL) {}

BOOL CCategoryInfoPanel::OnInitDialog()
{
    CTplInfoPanelBase::OnInitDialog();
    // Ties each spin control to its edit field, so that the arrows change the width and height
    // numbers.
    for (auto [spin, edit] :
         {std::pair{IDC_TM_CAT_CX_SPIN, IDC_TM_CAT_CX}, std::pair{IDC_TM_CAT_CY_SPIN, IDC_TM_CAT_CY}})
        if (HWND s = ::GetDlgItem(m_hWnd, spin)) ::SendMessage(s, UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, edit), 0);
    return TRUE;
}

void CCategoryInfoPanel::DoDataExchange(CDataExchange* pDX)
{
    CTplInfoPanelBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TM_CAT_ID, m_nId);
    DDX_Text(pDX, IDC_TM_CAT_VERSION, m_strVersion);
    DDX_Check(pDX, IDC_TM_CAT_VERSO, m_bVerso);
    DDX_Text(pDX, IDC_TM_CAT_NAME_EDIT, m_strName);
    DDX_Text(pDX, IDC_TM_CAT_PRINTFILE, m_strPrintFile);
    DDX_Text(pDX, IDC_TM_CAT_CONTOURFILE, m_strContourFile);
    DDX_Text(pDX, IDC_TM_CAT_SHAPEFILE, m_strShapeFile);
    DDX_Text(pDX, IDC_TM_CAT_CX, m_nCx);
    DDX_Text(pDX, IDC_TM_CAT_CY, m_nCy);
}

// A null object leaves the cleared values, so the panel shows zeros and empty texts instead of the
// previous category.
void CCategoryInfoPanel::Fill(LPARAM object)
{
    m_pCategory = (CCategory*)object;
    m_nId = m_nCx = m_nCy = m_bVerso = 0;
    m_strVersion.Empty();
    m_strName.Empty();
    m_strPrintFile.Empty();
    m_strContourFile.Empty();
    m_strShapeFile.Empty();
    if (CCategory* c = m_pCategory) {
        m_nId = c->GetId();
        m_strVersion = c->GetVersion();
        m_bVerso = c->IsVerso() ? 1 : 0;
        m_strName = c->GetName();
        m_strPrintFile = c->GetPrintFile();
        m_strContourFile = c->GetContourFile();
        m_strShapeFile = c->GetShapeFile();
        m_nCx = c->GetSize().cx;
        m_nCy = c->GetSize().cy;
    }
    UpdateData(FALSE);
}

BOOL CCategoryInfoPanel::IsModified()
{
    CCategory* c = m_pCategory;
    if (!c) return FALSE;
    // Input that cannot be read into the members, such as letters in a number field, counts as not
    // modified.
    if (!UpdateData(TRUE)) return FALSE;
    // File paths exactly (a change of letter case names another file here), names ignoring case.
    return (m_bVerso ? 2 : 1) != c->GetSides() || m_strContourFile != c->GetContourFile() ||
           m_strName.CompareNoCase(c->GetName()) != 0 || m_strPrintFile != c->GetPrintFile() ||
           m_strShapeFile != c->GetShapeFile() || m_nCx != c->GetSize().cx || m_nCy != c->GetSize().cy ||
           m_strVersion.CompareNoCase(c->GetVersion()) != 0 || m_nId != c->GetId();
}

// Reads the new id, name and sides from the members, not from the category, which ApplyChanges
// updates after this call. A family or template that cannot be loaded is skipped and the walk goes
// on.
void CCategoryInfoPanel::RewriteTemplates(BOOL bSizeChanged)
{
    CCategory* cat = m_pCategory;
    CPrjType* type = cat->GetPrjType();
    CString unwritten; // the first template that could not be written, told once
    for (POSITION pa = cat->GetAlbumList().GetHeadPosition(); pa;) {
        CTplAlbum* album = cat->GetAlbumList().GetNext(pa);
        for (POSITION pf = album->GetFamilyList().GetHeadPosition(); pf;) {
            CXmlTplFamily* family = album->GetFamilyList().GetNext(pf);
            if (!family->Load(FALSE)) continue;
            for (POSITION pt = family->GetTemplateList().GetHeadPosition(); pt;) {
                CString path = family->GetTemplateList().GetNext(pt);
                CString file = g_pDataManager ? g_pDataManager->FindPrjTypeFile(type, path) : CString();
                if (file.IsEmpty()) continue;
                CXmlProject project;
                bool quiet = true; // missing resources do not hinder the rewrite
                if (!project.Load(file, TRUE, &quiet)) continue;
                CCategory* own = project.GetCategory();
                if (!own) continue; // only this template is left as it is
                // The edits go into a clone, so the category object the project handed out stays
                // as it was.
                std::unique_ptr<CCategory> copy(own->Clone());
                copy->SetId(m_nId);
                copy->SetName(m_strName);
                // Pages are touched only when the template's own side setting differs from the
                // wanted one. Going to two sides adds pages until there are two; a template that
                // already has them gets none.
                if (m_bVerso && !copy->IsVerso()) {
                    copy->SetVerso(TRUE);
                    while (project.GetPageCount() < 2) project.AddPage(project.CreatePage());
                } else if (!m_bVerso && copy->IsVerso()) {
                    copy->SetVerso(FALSE);
                    // Going to one side removes pages from the end until the first is left; their
                    // content is gone once the template is saved. RemoveTail only unlinks the
                    // page, so it is deleted here.
                    while (project.GetPageCount() > 1) {
                        CXmlPage* last = project.GetPageList().RemoveTail();
                        delete last;
                    }
                }
                project.SetCategory(copy.get());
                if (!project.Save(FALSE, bSizeChanged) && unwritten.IsEmpty()) unwritten = file;
                // The clone is declared after the project and so destroyed before it; detaching it
                // keeps the project from holding a dead category.
                project.SetCategory(nullptr);
            }
        }
    }
    if (!unwritten.IsEmpty()) ReportSaveFailure(unwritten);
}

BOOL CCategoryInfoPanel::ApplyChanges(BOOL bNotify)
{
    CCategory* c = m_pCategory;
    if (!c) return FALSE;
    if (!UpdateData(TRUE)) return FALSE;
    CPrjType* type = c->GetPrjType();
    if (!type) return FALSE;
    int sides = m_bVerso ? 2 : 1;
    BOOL rewrite = FALSE;
    // Id, name and sides are also stored in the templates, so the user is asked. A name that
    // differs only in letter case does not count: "Karten" to "karten" asks nothing.
    if (m_nId != c->GetId() || m_strName.CompareNoCase(c->GetName()) != 0 || sides != c->GetSides())
        rewrite = AfxMessageBox(IDS_TM_UPDATE_CATEGORY_TEMPLATES, MB_YESNO) == IDYES;
    // what is put back when the category file cannot be written
    CString oldContour = c->GetContourFile(), oldPrint = c->GetPrintFile(), oldShape = c->GetShapeFile();
    CString oldVersion = c->GetVersion(), oldName = c->GetName();
    CSize oldSize = c->GetSize();
    int oldId = c->GetId(), oldSides = c->GetSides();
    c->SetContourFile(m_strContourFile);
    c->SetPrintFile(m_strPrintFile);
    c->SetShapeFile(m_strShapeFile);
    BOOL sizeChanged = FALSE;
    // A new size sets the rewrite without a question of its own, and the flag is passed on to each
    // template's Save.
    if (m_nCx != oldSize.cx || m_nCy != oldSize.cy) {
        c->SetSize(CSize(m_nCx, m_nCy));
        rewrite = TRUE;
        sizeChanged = TRUE;
    }
    c->SetVersion(m_strVersion);
    // Id, name and sides reach the category only together with the rewrite. After a No, with the
    // size unchanged, they keep their old values while files and version are still saved.
    if (rewrite) {
        RewriteTemplates(sizeChanged);
        c->SetId(m_nId);
        c->SetName(m_strName);
        c->SetVerso(m_bVerso);
    }
    BOOL blanko = type->IsBlankoCategory(c);
    // The category is saved with the list it belongs to. One found in neither list counts as a
    // failed save and is rolled back below.
    BOOL saved = blanko ? type->SaveBlankoCategories() : type->IsDpCategory(c) ? type->SaveDpCategories() : FALSE;
    if (!saved) {
        c->SetContourFile(oldContour);
        c->SetPrintFile(oldPrint);
        c->SetShapeFile(oldShape);
        c->SetVersion(oldVersion);
        c->SetName(oldName);
        c->SetSize(oldSize);
        c->SetId(oldId);
        // Turns the stored side count back into the flag: 2 gives true, 1 gives false.
        c->SetVerso(oldSides == 2);
        ReportSaveFailure(g_pDataManager ? g_pDataManager->GetPrjTypeSubFolder(type, blanko) : CString());
        return FALSE;
    }
    // Sent after the save succeeded, so tree and thumbnails are not told of a change that was
    // rolled back.
    if (bNotify) {
        SendToFrame(WM_TPLMGR_TREE_UPDATECHILD, 0, (LPARAM)c);
        SendToFrame(WM_TPLMGR_THUMBS_UPDATEITEM, 0, (LPARAM)c);
    }
    return TRUE;
}
