// The font panel the text attribute dialogs share ("Text-Eigenschaften", "Attribut Info",
// "Zähler-Eigenschaften"): face, size, styles, effects, colour, alignments, rotation, "Angepasst"
// and "Vorschau". Every change reaches the text attributes at once; with "Vorschau" ticked the
// view repaints the object. Undo steps and putting the object back on Cancel are the opener's.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorDialogHost.h"
#include "ui/ColorPicker.h"

class CDrawObj;
class CTemplatesView;
class CTextInfo;

class CTextAttributesDlg : public CDialog, public CColorDialogHost
{
    DECLARE_DYNAMIC(CTextAttributesDlg)
public:
    ~CTextAttributesDlg() override;

    // Set by the colour button for the time its own colour dialog is open; OK waits meanwhile.
    void SetColorDialogOpen(BOOL bOpen) override { m_bColorDialogOpen = bOpen ? 1 : 0; }
    int GetRotation() const { return m_nRotation; }
    const LOGFONT& GetInitialLogFont() const { return m_initialFont; }

protected:
    CTextAttributesDlg(UINT nIDTemplate, CDrawObj* pObject, CTemplatesView* pView);

    // The attributes the panel edits; null when there are none (the handlers then do nothing).
    virtual CTextInfo* Attributes() const = 0;
    // The object that takes rotation and "Angepasst"; null when it takes neither.
    virtual CDrawObj* TurnedObject() const { return m_pObject; }
    virtual void SetJustified(bool bJustified) = 0;
    // The dialog's own controls, filled before the transfer to the controls.
    virtual void InitOwnControls() {}
    // The dialog's own controls and fields, exchanged before the styles.
    virtual void ExchangeOwnFields(CDataExchange*) {}
    // The effect word as the buttons show it, and after a click on an effect button.
    virtual DWORD ShownEffect(DWORD dwEffect) const { return dwEffect; }
    virtual DWORD ClickedEffect(DWORD dwEffect, int nId) const;

    // The panel's controls, the own fields, styles, preview, size, rotation, "Angepasst".
    void DoDataExchange(CDataExchange* pDX) override;
    void ExchangePanelControls(CDataExchange* pDX);
    void ExchangeStyles(CDataExchange* pDX);
    void ExchangeSize(CDataExchange* pDX);
    void ExchangeRotation(CDataExchange* pDX);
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
    LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    void OnPreview();
    void OnChangeRotation();
    void OnJustified();
    DECLARE_MESSAGE_MAP()

    void Redraw();
    // Ready and with attributes to edit.
    bool Active() const;
    // The view repaints while "Vorschau" is ticked.
    bool Previewing() const;
    void ApplySizeText(const CString& strSize);
    // A style box's field, taken from the controls, set on the font.
    template <class Set> void ApplyStyle(Set set);

    CDrawObj* m_pObject = nullptr;
    CTemplatesView* m_pView = nullptr;
    CEdit m_rotationBox;
    CSpinButtonCtrl m_rotationSpin;
    CComboBox m_vAlignBox;
    CComboBox m_hAlignBox;
    CColorPicker m_colorPicker;
    CComboBox m_sizeBox;
    CComboBox m_faceBox;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
    int m_nPreview = 1;
    CString m_strSize;
    int m_nRotation = 0;
    int m_nJustified = 0;
    LOGFONT m_initialFont{};
    int m_nVAlign = 0;
    int m_nHAlign = 0;
    // Handlers act once the controls hold the attributes' values (filling them notifies too).
    bool m_bReady = false;
    BYTE m_bColorDialogOpen = 0;
};
