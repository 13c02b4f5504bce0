// The page "Format" of the folder-list sheet: background colour, font, text colour, effects,
// which of root row, icons and tree lines show, the column width per level and the rotation.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/PropertyPage.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorPicker.h"

class CDrawFolderList;

class CFolderTablePropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CFolderTablePropertyPage)
public:
    enum { kPageNumber = 1 };

    CFolderTablePropertyPage();
    ~CFolderTablePropertyPage() override = default;

    void SetObject(CDrawFolderList* pObject) { m_pObject = pObject; }
    CComboBox& GetSizeList() { return m_sizeList; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    bool LoadFromObject();

    afx_msg void OnChange();
    afx_msg void OnChangeRange(UINT nId);
    afx_msg void OnBold();
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    void NotifyModified();
    void ShowSize(int nPoints);

    CDrawFolderList* m_pObject = nullptr;
    CColorPicker m_backColor;
    CColorPicker m_textColor;
    CComboBox m_faceList;
    CComboBox m_sizeList;
    CSpinButtonCtrl m_rotationSpin;
    CSpinButtonCtrl m_widthSpin;
    CString m_strSize;
    CString m_strFace;
    int m_nRoot = 0, m_nIcons = 0, m_nLines = 0;
    int m_nBold = 0, m_nItalic = 0, m_nUnderline = 0;
    int m_nAngle = 0;
    int m_nWidth = 0;
    bool m_bReady = false;
    // What the user touched: only these reach the copy on apply.
    bool m_bBackChanged = false;
    bool m_bBoldChanged = false;
};
