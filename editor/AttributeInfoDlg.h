// "Attribut Info": the font, size, styles, effect, colour, alignments, rotation, "Angepasst" flag
// and, for fields of several parts, the separator of a user-data field. Changes reach the object
// at once; with "Vorschau" ticked the view repaints it. Putting it back on Cancel is the opener's.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorDialogHost.h"
#include "ui/ColorPicker.h"

class CDrawObj;
class CDrawUserData;
class CTemplatesView;

class CAttributeInfoDlg : public CDialog, public CColorDialogHost
{
    DECLARE_DYNCREATE(CAttributeInfoDlg)
public:
    CAttributeInfoDlg();
    CAttributeInfoDlg(CDrawObj* pObject, CTemplatesView* pView);
    ~CAttributeInfoDlg() override;

    void SetColorDialogOpen(BOOL bOpen) override { m_bColorDialogOpen = bOpen ? 1 : 0; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnEffectButton(UINT nId);
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void OnSelchangeFace();
    void OnSelchangeSize();
    void OnEditchangeSize();
    void OnSelchangeHAlign();
    void OnSelchangeVAlign();
    void OnSelchangeSeparator();
    LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    void OnPreview();
    void OnChangeRotation();
    void OnJustified();
    DECLARE_MESSAGE_MAP()

private:
    CDrawUserData* Field() const;
    bool Active() const { return m_bReady && Field(); }
    void Redraw();
    void ApplySizeText(const CString& strSize);
    void FillSeparators();

    CEdit m_rotationBox;
    CSpinButtonCtrl m_rotationSpin;
    CColorPicker m_colorPicker;
    CComboBox m_vAlignBox;
    CComboBox m_hAlignBox;
    int m_nRotation = 0;
    CString m_strFieldName;
    CComboBox m_sizeBox;
    CComboBox m_faceBox;
    CComboBox m_separatorBox;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
    CString m_strSize;
    int m_nPreview = 1;
    int m_nJustified = 0;
    BYTE m_bColorDialogOpen = 0;
    LOGFONT m_initialFont{};
    int m_nVAlign = 0;
    int m_nHAlign = 0;
    CTemplatesView* m_pView = nullptr;
    CDrawObj* m_pObject = nullptr;
    bool m_bReady = false;
};
