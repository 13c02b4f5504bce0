// "Eigenschaften" of the simple shapes: outline colour and thickness, no fill, a fill colour or a
// two-colour fill effect, and the rotation. A page that runs on its own as a modal dialog; it only
// reads the object, the opener turns the answers into undo commands.
#pragma once

#include "platform/user/Button.h"
#include "platform/user/Edit.h"
#include "platform/user/PropertyPage.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorSwatchButton.h"

class CDrawObj;

class CObjectPropertyPage : public CPropertyPage
{
public:
    CObjectPropertyPage(CDrawObj* pObject, CWnd* pParent);
    ~CObjectPropertyPage() override = default;

    bool IsNoFill() const { return m_nNoFill != 0; }
    int GetThickness() const { return m_nThickness; }
    COLORREF GetLineColor() const { return m_lineColor; }
    COLORREF GetFillColor() const { return m_fillColor; }
    int GetEffectType() const { return m_nEffectType; }
    COLORREF GetEffectColor1() const { return m_effectColor1; }
    COLORREF GetEffectColor2() const { return m_effectColor2; }
    int GetRotation() const { return m_nRotation; }

    // Tenths of a degree; the caller sets it between construction and showing the page.
    int m_nRotation = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Without a sheet the page closes as a plain dialog does.
    void OnOK() override;
    void OnCancel() override;
    void OnLineColor();
    void OnFillColor();
    void OnNoFill();
    void OnFillRadio();
    void OnEffectRadio();
    void OnChooseEffect();
    void OnChangeRotation();
    DECLARE_MESSAGE_MAP()

private:
    void EnableFill(bool bFill);
    // The system colour dialog from the swatch's colour; false on Cancel.
    bool PickColor(CColorSwatchButton& swatch, COLORREF& color);

    COLORREF m_lineColor;
    COLORREF m_fillColor;
    COLORREF m_effectColor1;
    COLORREF m_effectColor2;
    CDrawObj* m_pObject;
    CSpinButtonCtrl m_rotationSpin;
    CEdit m_rotationEdit;
    CButton m_chooseButton;
    CColorSwatchButton m_lineSwatch;
    CColorSwatchButton m_fillSwatch;
    CSpinButtonCtrl m_thicknessSpin;
    int m_nNoFill = 0;
    int m_nThickness = 0;
    bool m_bRotationLocked = false;
    bool m_bLine = false;
    int m_nEffectType = 0;
    CButton m_noFillBox;
    // Set once the controls hold the values (setting up the spins changes the edit's text).
    bool m_bReady = false;
};
