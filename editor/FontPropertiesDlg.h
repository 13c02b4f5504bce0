// "Text-Eigenschaften": the text of a text object with its font, size, styles, effects, colour,
// alignments, rotation and "Angepasst" flag. Every change reaches the text attributes at once;
// with "Vorschau" ticked the view repaints the object. Undo steps and putting the object back
// on Cancel are the opener's business.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorDialogHost.h"
#include "ui/ColorPicker.h"

class CDrawObj;
class CTemplatesView;
class CTextObject;

class CFontPropertiesDlg : public CDialog, public CColorDialogHost
{
    DECLARE_DYNCREATE(CFontPropertiesDlg)
public:
    CFontPropertiesDlg();
    CFontPropertiesDlg(CDrawObj* pObject, CTextObject* pText, CTemplatesView* pView);
    ~CFontPropertiesDlg() override;

    // Set by the colour button for the time its own colour dialog is open; OK waits meanwhile.
    void SetColorDialogOpen(BOOL bOpen) override { m_bColorDialogOpen = bOpen ? 1 : 0; }
    int GetRotation() const { return m_nRotation; }
    const LOGFONT& GetInitialLogFont() const { return m_initialFont; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnChangeText();
    void OnEffectButton(UINT nId);
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void OnSelchangeFace();
    void OnSelchangeSize();
    void OnEditchangeSize();
    void OnSelchangeHAlign();
    void OnSelchangeVAlign();
    LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    void OnPreview();
    void OnChangeRotation();
    void OnJustified();
    DECLARE_MESSAGE_MAP()

private:
    void Redraw();
    // The object when it is a plain text, else null.
    class CDrawText* Text() const;
    // Handlers act once the controls hold the attributes' values (filling them notifies too).
    bool Ready() const { return m_bReady; }
    void ApplySizeText(const CString& strSize);

    CEdit m_rotationBox;
    CSpinButtonCtrl m_rotationSpin;
    CComboBox m_vAlignBox;
    CComboBox m_hAlignBox;
    CColorPicker m_colorPicker;
    CComboBox m_sizeBox;
    CComboBox m_faceBox;
    CString m_strText;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
    int m_nPreview = 1;
    CString m_strSize;
    int m_nRotation = 0;
    int m_nJustified = 0;
    CDrawObj* m_pObject = nullptr;
    CTextObject* m_pText = nullptr;
    BYTE m_bColorDialogOpen = 0;
    CTemplatesView* m_pView = nullptr;
    LOGFONT m_initialFont{};
    int m_nVAlign = 0;
    int m_nHAlign = 0;
    bool m_bReady = false;
};
