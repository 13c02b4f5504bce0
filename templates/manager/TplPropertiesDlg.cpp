/*
 * Fills the dialog from a project and, on OK, writes the editable texts back into that same
 * project object. OnInitDialog copies project values into the text members and pushes them to the
 * controls through DoDataExchange; OnOK runs the exchange the other way and then calls the
 * project's setters. The project is borrowed through a raw pointer, so it must outlive the dialog,
 * and nothing here saves it to a file.
 */
#include "templates/manager/TplPropertiesDlg.h"

#include "platform/user/DataExchange.h"
#include "project/Category.h"
#include "project/NameValueItem.h"
#include "project/TplAlbum.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "templates/manager/TplInfoPanelBase.h"

CTplPropertiesDlg::CTplPropertiesDlg(CWnd* pParent) : CDialog(IDD_TPL_PROPERTIES, pParent) {}

CTplPropertiesDlg::CTplPropertiesDlg(CXmlProject* pProject, CWnd* pParent)
    : CDialog(IDD_TPL_PROPERTIES, pParent), m_pProject(pProject)
{}

void CTplPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TP_SUBCATEGORY, m_subCategoryBox);
    DDX_Control(pDX, IDC_TP_CATEGORY, m_categoryEdit);
    DDX_Text(pDX, IDC_TP_AUTHOR, m_strAuthor);
    DDX_Text(pDX, IDC_TP_KEYWORDS, m_strKeywords);
    DDX_Text(pDX, IDC_TP_NAME, m_strName);
    DDX_Text(pDX, IDC_TP_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_TP_CATEGORY, m_strCategory);
    DDX_CBString(pDX, IDC_TP_SUBCATEGORY, m_strSubCategory);
    DDX_Text(pDX, IDC_TP_CREATED, m_strCreated);
    DDX_Text(pDX, IDC_TP_MODIFIED, m_strModified);
}

BOOL CTplPropertiesDlg::OnInitDialog()
{
    // The base call runs the first exchange, which attaches m_subCategoryBox to its control; the
    // list can be filled only after that.
    CDialog::OnInitDialog();
    if (!m_pProject) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CNameValueItem* info = m_pProject->GetInfoItem();
    m_strAuthor = m_pProject->GetAuthor();
    m_strName = info ? info->GetName() : CString();
    m_strKeywords = m_pProject->GetKeywords();
    m_strDescription = m_pProject->GetDescription();
    m_strSubCategory = info ? info->GetValue() : CString();
    m_strCreated = CTplInfoPanelBase::FormatTime(m_pProject->GetCreatedTime());
    m_strModified = CTplInfoPanelBase::FormatTime(m_pProject->GetModifiedTime());
    CCategory* cat = m_pProject->GetCategory();
    m_strCategory = cat ? cat->GetName() : CString();
    m_subCategoryBox.ResetContent();
    if (cat)
        for (POSITION pos = cat->GetAlbumList().GetHeadPosition(); pos;)
            m_subCategoryBox.AddString(cat->GetAlbumList().GetNext(pos)->GetName());
    CString wanted = m_strSubCategory;
    UpdateData(FALSE);
    m_subCategoryBox.SetCurSel(-1);
    // The selection was cleared first, so a project without a sub-category shows none selected.
    if (!wanted.IsEmpty()) m_subCategoryBox.SelectString(-1, wanted);
    return TRUE;
}

void CTplPropertiesDlg::OnOK()
{
    // A failed exchange leaves the dialog open and the project untouched.
    if (!UpdateData(TRUE)) return;
    int sel = m_subCategoryBox.GetCurSel();
    // The list selection decides the sub-category, replacing what the exchange just read: with
    // "Rund" as item 1, sel 1 stores "Rund", while sel -1 stores an empty text.
    m_strSubCategory.Empty();
    if (sel >= 0) m_subCategoryBox.GetLBText(sel, m_strSubCategory);
    m_pProject->SetAuthor(m_strAuthor);
    if (CNameValueItem* info = m_pProject->GetInfoItem()) {
        info->SetName(m_strName);
        info->SetValue(m_strSubCategory);
    }
    m_pProject->SetKeywords(m_strKeywords);
    m_pProject->SetDescription(m_strDescription);
    EndDialog(IDOK);
}
