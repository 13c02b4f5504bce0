// The page "Format" of the folder-list sheet: background colour, font, text colour, effects,
// which of root row, icons and tree lines show, the column width per level and the rotation.
#pragma once

#include "tables/TableFormatPage.h"

class CDrawFolderList;

class CFolderTablePropertyPage : public CTableFormatPage
{
    DECLARE_DYNCREATE(CFolderTablePropertyPage)
public:
    enum { kPageNumber = 1 };

    CFolderTablePropertyPage();
    ~CFolderTablePropertyPage() override = default;

    void SetObject(CDrawFolderList* pObject) { m_pObject = pObject; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    bool LoadFromObject();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    CDrawFolderList* m_pObject = nullptr;
    CSpinButtonCtrl m_widthSpin;
    int m_nRoot = 0, m_nIcons = 0, m_nLines = 0;
    int m_nWidth = 0;
};
