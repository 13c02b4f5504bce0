// The details panel of a template family: its name (not for a single template), its file, its
// folder and its master template.
#pragma once

#include "templates/manager/TplInfoPanelBase.h"

class CXmlTplFamily;

class CTplInfoPanel : public CTplInfoPanelBase
{
public:
    CTplInfoPanel();
    BOOL IsModified() override;
    BOOL ApplyChanges(BOOL bNotify) override;

protected:
    BOOL HasObject() const override { return m_pFamily != nullptr; }
    void Fill(LPARAM object) override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strName;
    CString m_strPath;
    CString m_strFolder;
    CString m_strMaster;
    CXmlTplFamily* m_pFamily = nullptr;
};
