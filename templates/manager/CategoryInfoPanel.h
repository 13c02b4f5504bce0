// The details panel of a category: id, version, sides, name, print, contour and shape files and
// page size; a change of id, name, sides or size can rewrite the category's templates.
#pragma once

#include "templates/manager/TplInfoPanelBase.h"

class CCategory;

class CCategoryInfoPanel : public CTplInfoPanelBase
{
public:
    CCategoryInfoPanel();
    BOOL IsModified() override;
    BOOL ApplyChanges(BOOL bNotify) override;

protected:
    BOOL HasObject() const override { return m_pCategory != nullptr; }
    void Fill(LPARAM object) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Each template of the category written again with the edited id, name and sides.
    void RewriteTemplates(BOOL bSizeChanged);

    int m_nId = 0;
    CString m_strVersion;
    int m_bVerso = 0;
    CString m_strName, m_strPrintFile, m_strContourFile, m_strShapeFile;
    int m_nCx = 0, m_nCy = 0;
    CCategory* m_pCategory = nullptr;
};
