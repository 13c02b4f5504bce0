/*
 * Copies an object's outline, fill and effect settings into members, lets the user edit them and
 * leaves the answers there for the getters. DoDataExchange covers the no-fill box, the thickness
 * and the rotation, while the colours and the effect type are changed directly by the button
 * handlers. Effect type 0 stands for the plain fill colour, any other value for an effect. Lines
 * and CDrawPoly objects get their rotation controls disabled, and a line its fill controls as
 * well.
 */
#include "editor/ObjectPropertyPage.h"

#include "drawing/DrawObj.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/FillEffectDlg.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CObjectPropertyPage, CPropertyPage)
    ON_BN_CLICKED(IDC_OP_LINE_COLOR, OnLineColor)
    ON_BN_CLICKED(IDC_OP_FILL_COLOR, OnFillColor)
    ON_BN_CLICKED(IDC_OP_NOFILL, OnNoFill)
    ON_BN_CLICKED(IDC_OP_FILL_RADIO, OnFillRadio)
    ON_BN_CLICKED(IDC_OP_EFFECT_RADIO, OnEffectRadio)
    ON_BN_CLICKED(IDC_OP_CHOOSE_EFFECT, OnChooseEffect)
    ON_EN_CHANGE(IDC_OP_ROTATION, OnChangeRotation)
END_MESSAGE_MAP()

CObjectPropertyPage::CObjectPropertyPage(CDrawObj* pObject, CWnd* pParent)
    : CPropertyPage(IDD_OBJECT_PAGE), m_pObject(pObject)
{
    // The base constructor is given the template only, so the parent for the modal run is stored
    // by hand.
    m_pParentWnd = pParent;
    // Without an object the page starts from a default effect, zero colours and thickness, and
    // with the fill switched on.
    const CFillEffectInfo effect = pObject ? pObject->GetFillEffect() : CFillEffectInfo();
    m_nNoFill = pObject && !pObject->IsFilled() ? 1 : 0;
    m_nThickness = pObject ? pObject->GetBorderWidth() : 0;
    m_fillColor = pObject ? pObject->GetFillColor() : 0;
    m_lineColor = pObject ? pObject->GetLineColor() : 0;
    m_nEffectType = effect.m_nType;
    m_effectColor1 = effect.m_crColor1;
    m_effectColor2 = effect.m_crColor2;
    // A line is also a CDrawRect, so the cast alone does not tell it from a rectangle; IsLine
    // decides both flags.
    if (auto* rect = dynamic_cast<CDrawRect*>(pObject)) {
        m_bLine = rect->IsLine();
        m_bRotationLocked = rect->IsLine();
    } else if (dynamic_cast<CDrawPoly*>(pObject)) {
        m_bRotationLocked = true;
    }
}

void CObjectPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OP_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_OP_ROTATION, m_rotationEdit);
    DDX_Control(pDX, IDC_OP_CHOOSE_EFFECT, m_chooseButton);
    DDX_Control(pDX, IDC_OP_LINE_COLOR, m_lineSwatch);
    DDX_Control(pDX, IDC_OP_FILL_COLOR, m_fillSwatch);
    DDX_Control(pDX, IDC_OP_THICKNESS_SPIN, m_thicknessSpin);
    DDX_Control(pDX, IDC_OP_NOFILL, m_noFillBox);
    // The box is exchanged before the checked numbers: a thickness out of range stops the
    // exchange, but OnNoFill has the new state by then.
    DDX_Check(pDX, IDC_OP_NOFILL, m_nNoFill);
    DDX_Text(pDX, IDC_OP_THICKNESS, m_nThickness);
    DDV_MinMaxInt(pDX, m_nThickness, 0, 100);
    DDX_Text(pDX, IDC_OP_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
}

// Makes the fill controls follow the no-fill box. Switching the fill off disables all four of
// them; switching it on brings them back, except that a line keeps its two effect controls
// disabled.
void CObjectPropertyPage::EnableFill(bool bFill)
{
    if (!bFill) {
        for (int id : {IDC_OP_CHOOSE_EFFECT, IDC_OP_FILL_COLOR, IDC_OP_FILL_RADIO, IDC_OP_EFFECT_RADIO})
            GetDlgItem(id)->EnableWindow(FALSE);
        return;
    }
    m_fillSwatch.EnableWindow(TRUE);
    GetDlgItem(IDC_OP_FILL_RADIO)->EnableWindow(TRUE);
    m_chooseButton.EnableWindow(m_bLine ? FALSE : TRUE);
    GetDlgItem(IDC_OP_EFFECT_RADIO)->EnableWindow(m_bLine ? FALSE : TRUE);
}

BOOL CObjectPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_thicknessSpin.SetRange32(0, 100);
    m_thicknessSpin.SetBase(10);
    m_thicknessSpin.SetPos32(m_nThickness);
    m_lineSwatch.SetColor(m_lineColor);
    m_fillSwatch.SetColor(m_fillColor);
    for (int id : {IDC_OP_CHOOSE_EFFECT, IDC_OP_FILL_COLOR, IDC_OP_FILL_RADIO, IDC_OP_EFFECT_RADIO})
        GetDlgItem(id)->EnableWindow(m_nNoFill ? FALSE : TRUE);
    CheckDlgButton(IDC_OP_FILL_RADIO, m_nEffectType == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OP_EFFECT_RADIO, m_nEffectType == 0 ? BST_UNCHECKED : BST_CHECKED);
    m_rotationSpin.SetBuddy(&m_rotationEdit);
    m_rotationSpin.SetRange32(0, 3599);
    m_rotationSpin.EnableWindow(m_bRotationLocked ? FALSE : TRUE);
    m_rotationEdit.EnableWindow(m_bRotationLocked ? FALSE : TRUE);
    if (m_bLine) {
        m_chooseButton.EnableWindow(FALSE);
        GetDlgItem(IDC_OP_EFFECT_RADIO)->EnableWindow(FALSE);
        // A line has no fill at all.
        m_noFillBox.EnableWindow(FALSE);
        m_fillSwatch.EnableWindow(FALSE);
        GetDlgItem(IDC_OP_FILL_RADIO)->EnableWindow(FALSE);
    }
    // This write changes the rotation edit too, so m_bReady is set after it; otherwise
    // OnChangeRotation would read the page back while it is being filled.
    UpdateData(FALSE);
    m_bReady = true;
    return TRUE;
}

void CObjectPropertyPage::OnOK() { CDialog::OnOK(); }

void CObjectPropertyPage::OnCancel() { CDialog::OnCancel(); }

// The colour and its swatch change together and only after OK, so they cannot drift apart.
// UpdateWindow shows the new colour at once instead of waiting for the next paint message.
bool CObjectPropertyPage::PickColor(CColorSwatchButton& swatch, COLORREF& color)
{
    CColorDialog dlg(swatch.GetColor(), CC_RGBINIT, this);
    if (dlg.DoModal() != IDOK) return false;
    color = dlg.GetColor();
    swatch.SetColor(color);
    swatch.Invalidate(TRUE);
    swatch.UpdateWindow();
    return true;
}

void CObjectPropertyPage::OnLineColor() { PickColor(m_lineSwatch, m_lineColor); }

void CObjectPropertyPage::OnFillColor() { PickColor(m_fillSwatch, m_fillColor); }

void CObjectPropertyPage::OnNoFill()
{
    // EnableFill is driven by the member, so the member has to take over the box's new state
    // first.
    UpdateData(TRUE);
    EnableFill(m_nNoFill == 0);
}

void CObjectPropertyPage::OnFillRadio()
{
    m_nEffectType = 0;
    m_chooseButton.EnableWindow(FALSE);
    m_fillSwatch.EnableWindow(TRUE);
}

void CObjectPropertyPage::OnEffectRadio()
{
    // Type 0 becomes 1, while an effect chosen before, say type 3, survives another click on this
    // radio. OnFillRadio resets the type to 0, so going there and back ends at type 1.
    if (m_nEffectType < 2) m_nEffectType = 1;
    m_chooseButton.EnableWindow(TRUE);
    m_fillSwatch.EnableWindow(FALSE);
}

void CObjectPropertyPage::OnChooseEffect()
{
    // The dialog starts from the current type and colours; its three answers are taken over
    // together, or none of them on Cancel.
    CFillEffectDlg dlg(m_nEffectType, m_effectColor1, m_effectColor2, this);
    if (dlg.DoModal() != IDOK) return;
    m_nEffectType = dlg.GetType();
    m_effectColor1 = dlg.GetColor1();
    m_effectColor2 = dlg.GetColor2();
}

void CObjectPropertyPage::OnChangeRotation()
{
    if (m_bReady) UpdateData(TRUE);
}
