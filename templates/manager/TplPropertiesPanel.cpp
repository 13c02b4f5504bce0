/*
 * Shows a template's texts in the details panel and saves edits to them. Fill loads the template
 * file into a project owned by the panel, and a null m_pProject means that nothing is shown, which
 * HasObject, IsModified and ApplyChanges rely on. The project holds the last loaded or saved texts
 * while the string members mirror the controls, so comparing the two tells whether there are
 * edits.
 */
#include "templates/manager/TplPropertiesPanel.h"

#include "platform/user/DataExchange.h"
#include "project/Category.h"
#include "project/TplAlbum.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "templates/manager/TplManagerMessages.h"

#include <ctime>

BEGIN_MESSAGE_MAP(CTplPropertiesPanel, CTplInfoPanelBase)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTplPropertiesPanel::CTplPropertiesPanel() : CTplInfoPanelBase(IDD_TPLMGR_TEMPLATE_PANEL) {}
CTplPropertiesPanel::~CTplPropertiesPanel() = default;

void CTplPropertiesPanel::DoDataExchange(CDataExchange* pDX)
{
    CTplInfoPanelBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TM_NAME, m_strName);
    DDX_Text(pDX, IDC_TM_AUTHOR, m_strAuthor);
    DDX_Text(pDX, IDC_TM_KEYWORDS, m_strKeywords);
    DDX_Text(pDX, IDC_TM_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_TM_VERSION, m_strVersion);
    DDX_Text(pDX, IDC_TM_CATEGORY, m_strCategory);
    DDX_Text(pDX, IDC_TM_CREATED, m_strCreated);
    DDX_Text(pDX, IDC_TM_MODIFIED, m_strModified);
}

void CTplPropertiesPanel::OnDestroy()
{
    // The project goes with the window, so a later IsModified or ApplyChanges returns FALSE before
    // it touches the controls.
    m_pProject.reset();
    CTplInfoPanelBase::OnDestroy();
}

void CTplPropertiesPanel::Fill(LPARAM object)
{
    // The old project and texts are dropped first, so that every path that loads nothing ends with
    // blank fields and no object.
    m_pProject.reset();
    m_strName.Empty();
    m_strAuthor.Empty();
    m_strKeywords.Empty();
    m_strDescription.Empty();
    m_strVersion.Empty();
    m_strCategory.Empty();
    m_strCreated.Empty();
    m_strModified.Empty();
    auto* record = (const TplRecord*)object;
    CXmlTplFamily* family = record ? record->pFamily : nullptr;
    CTplAlbum* album = family ? family->GetAlbum() : nullptr;
    // A null anywhere from record to family, album and category ends in a null cat, so the one
    // test below covers the whole chain.
    CCategory* cat = album ? album->GetCategory() : nullptr;
    if (cat && record->lpszPath && g_pDataManager) {
        CString file = g_pDataManager->FindPrjTypeFile(cat->GetPrjType(), record->lpszPath);
        if (!file.IsEmpty()) {
            auto project = std::make_unique<CXmlProject>();
            project->SetTemplatePath(record->lpszPath);
            bool quiet = true;
            // The project becomes the panel's only after a successful load; otherwise the local
            // pointer frees it and m_pProject stays null.
            if (project->Load(file, FALSE, &quiet)) {
                m_pProject = std::move(project);
                m_strName = m_pProject->GetName();
                m_strAuthor = m_pProject->GetAuthor();
                m_strKeywords = m_pProject->GetKeywords();
                m_strDescription = m_pProject->GetDescription();
                m_strVersion = m_pProject->GetVersion();
                if (CCategory* own = m_pProject->GetCategory()) m_strCategory = own->GetName();
                m_strCreated = FormatTime(m_pProject->GetCreatedTime());
                m_strModified = FormatTime(m_pProject->GetModifiedTime());
                // The path is copied because ApplyChanges needs it later and the panel keeps no
                // pointer to the record.
                m_strTemplatePath = record->lpszPath;
            }
        }
    }
    UpdateData(FALSE);
}

BOOL CTplPropertiesPanel::IsModified()
{
    if (!m_pProject) return FALSE;
    // Reads the controls into the members as a side effect. Only the four texts that ApplyChanges
    // writes are compared; version, category and times do not count as edits.
    UpdateData(TRUE);
    // Exactly: a change of letter case is a change that is saved.
    return m_strName != m_pProject->GetName() || m_strAuthor != m_pProject->GetAuthor() ||
           m_strKeywords != m_pProject->GetKeywords() || m_strDescription != m_pProject->GetDescription();
}

BOOL CTplPropertiesPanel::ApplyChanges(BOOL bNotify)
{
    if (!m_pProject) return FALSE;
    UpdateData(TRUE);
    // The old values are kept because Save writes from the project itself, which must therefore be
    // changed before it is known whether saving works.
    CString oldName = m_pProject->GetName(), oldAuthor = m_pProject->GetAuthor();
    CString oldKeywords = m_pProject->GetKeywords(), oldDescription = m_pProject->GetDescription();
    int64_t oldModified = m_pProject->GetModifiedTime();
    m_pProject->SetName(m_strName);
    m_pProject->SetAuthor(m_strAuthor);
    m_pProject->SetKeywords(m_strKeywords);
    m_pProject->SetDescription(m_strDescription);
    m_pProject->SetModifiedTime((int64_t)time(nullptr));
    // Resources of the page are needed for the new preview; missing ones are not asked about.
    m_pProject->LoadPageResources(-1);
    if (!m_pProject->Save(FALSE, TRUE)) {
        // Restoring the project keeps the edits pending. If "Strand" was changed to "Strand 2" and
        // the save fails, the project says "Strand" again while the control keeps "Strand 2", so
        // IsModified still returns TRUE and the save can be repeated.
        m_pProject->SetName(oldName);
        m_pProject->SetAuthor(oldAuthor);
        m_pProject->SetKeywords(oldKeywords);
        m_pProject->SetDescription(oldDescription);
        m_pProject->SetModifiedTime(oldModified);
        ReportSaveFailure(m_pProject->GetFilePath());
        return FALSE;
    }
    m_strModified = FormatTime(m_pProject->GetModifiedTime());
    if (CWnd* w = GetDlgItem(IDC_TM_MODIFIED)) w->SetWindowText(m_strModified);
    if (bNotify) SendToFrame(WM_TPLMGR_THUMBS_UPDATEITEM, 0, (LPARAM)m_strTemplatePath.GetString());
    return TRUE;
}
