// The template properties dialog: the project's name and sub-category (its name/value item), its
// author, keywords and description, with its category and times shown.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"

class CXmlProject;

class CTplPropertiesDlg : public CDialog
{
public:
    explicit CTplPropertiesDlg(CWnd* pParent = nullptr);
    CTplPropertiesDlg(CXmlProject* pProject, CWnd* pParent);

    CString GetAuthor() const { return m_strAuthor; }
    CString GetName() const { return m_strName; }
    CString GetKeywords() const { return m_strKeywords; }
    CString GetDescription() const { return m_strDescription; }
    CString GetCategory() const { return m_strCategory; }
    CString GetSubCategory() const { return m_strSubCategory; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Without a project the dialog ends as cancelled at once.
    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox m_subCategoryBox;
    CEdit m_categoryEdit;
    CString m_strAuthor, m_strKeywords, m_strName, m_strDescription, m_strCategory, m_strSubCategory;
    CString m_strCreated, m_strModified;
    CXmlProject* m_pProject = nullptr;
};
