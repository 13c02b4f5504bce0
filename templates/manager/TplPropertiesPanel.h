// The details panel of one template: its descriptive texts, read from the template file into a
// project of the panel's own, and saved back into the file with a new preview.
#pragma once

#include "templates/manager/TplInfoPanelBase.h"

#include <memory>

class CXmlProject;

class CTplPropertiesPanel : public CTplInfoPanelBase
{
public:
    CTplPropertiesPanel();
    ~CTplPropertiesPanel() override;
    BOOL IsModified() override;
    BOOL ApplyChanges(BOOL bNotify) override;
    CXmlProject* GetProject() const { return m_pProject.get(); }

protected:
    BOOL HasObject() const override { return m_pProject != nullptr; }
    void Fill(LPARAM object) override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CString m_strName, m_strAuthor, m_strKeywords, m_strDescription;
    CString m_strVersion, m_strCategory, m_strCreated, m_strModified;
    CString m_strTemplatePath;
    std::unique_ptr<CXmlProject> m_pProject;
};
