#include "editor/FontPropertiesDlg.h"

#include "drawing/DrawText.h"
#include "drawing/TextObject.h"
#include "editor/FontPanel.h"
#include "editor/TemplatesView.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "ui/ColorPopup.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNCREATE(CFontPropertiesDlg, CDialog)

BEGIN_MESSAGE_MAP(CFontPropertiesDlg, CDialog)
    ON_EN_CHANGE(IDC_FP_TEXT, OnChangeText)
    ON_BN_CLICKED(IDC_FP_STYLE_BOLD, OnBold)
    ON_BN_CLICKED(IDC_FP_STYLE_ITALIC, OnItalic)
    ON_BN_CLICKED(IDC_FP_STYLE_UNDERLINE, OnUnderline)
    ON_BN_CLICKED(IDC_FP_PREVIEW, OnPreview)
    ON_BN_CLICKED(IDC_FP_JUSTIFIED, OnJustified)
    ON_CBN_SELCHANGE(IDC_FP_FACE, OnSelchangeFace)
    ON_CBN_SELCHANGE(IDC_FP_SIZE, OnSelchangeSize)
    ON_CBN_EDITCHANGE(IDC_FP_SIZE, OnEditchangeSize)
    ON_CBN_SELCHANGE(IDC_FP_HALIGN, OnSelchangeHAlign)
    ON_CBN_SELCHANGE(IDC_FP_VALIGN, OnSelchangeVAlign)
    ON_EN_CHANGE(IDC_FP_ROTATION, OnChangeRotation)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FP_EFFECT_NONE, IDC_FP_STRIKE_DOUBLE, OnEffectButton)
END_MESSAGE_MAP()

CFontPropertiesDlg::CFontPropertiesDlg() : CDialog(IDD_FONT_PROPERTIES, nullptr) {}

CFontPropertiesDlg::CFontPropertiesDlg(CDrawObj* pObject, CTextObject* pText, CTemplatesView* pView)
    : CDialog(IDD_FONT_PROPERTIES, pView), m_pObject(pObject), m_pText(pText), m_pView(pView)
{
    if (CDrawText* text = Text()) m_nJustified = text->IsJustified() ? 1 : 0;
}

CFontPropertiesDlg::~CFontPropertiesDlg() = default;

CDrawText* CFontPropertiesDlg::Text() const
{
    return m_pObject && m_pObject->IsKindOf(RUNTIME_CLASS(CDrawText)) ? static_cast<CDrawText*>(m_pObject) : nullptr;
}

void CFontPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FP_ROTATION, m_rotationBox);
    DDX_Control(pDX, IDC_FP_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignBox);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignBox);
    DDX_Control(pDX, IDC_FP_COLOR, m_colorPicker);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeBox);
    DDX_Control(pDX, IDC_FP_FACE, m_faceBox);
    DDX_Text(pDX, IDC_FP_TEXT, m_strText);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
    DDX_Check(pDX, IDC_FP_PREVIEW, m_nPreview);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDV_MaxChars(pDX, m_strSize, 3);
    DDX_Text(pDX, IDC_FP_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
    DDX_Check(pDX, IDC_FP_JUSTIFIED, m_nJustified);
}

BOOL CFontPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CFontPanel::FillFaces(m_faceBox);
    CFontPanel::FillSizes(m_sizeBox);
    if (m_pText) {
        const LOGFONT& lf = *m_pText->GetLogFont();
        m_strSize = CString(std::to_string(CFontPanel::MeasurePoints(lf)));
        CFontPanel::SelectFace(m_faceBox, lf);
        m_strText = m_pText->GetText();
        CFontPanel::CheckEffects(this, m_pText->GetTextEffect());
        m_nBold = lf.lfWeight == 700 ? 1 : 0;
        m_nItalic = lf.lfItalic ? 1 : 0;
        m_nUnderline = lf.lfUnderline ? 1 : 0;
        m_colorPicker.SetColor(m_pText->GetFillColor());
        m_nVAlign = m_pText->GetVAlign();
        m_nHAlign = m_pText->GetHAlign();
        CFontPanel::FillAlignments(m_hAlignBox, m_nHAlign, m_vAlignBox, m_nVAlign);
        m_initialFont = lf;
        m_nRotation = lf.lfEscapement;
        m_rotationSpin.SendMessage(UDM_SETBUDDY, (WPARAM)m_rotationBox.m_hWnd);
        m_rotationSpin.SetRange32(0, 3599);
        if (m_pObject && !Text()) {
            m_rotationSpin.EnableWindow(FALSE);
            m_rotationBox.EnableWindow(FALSE);
        }
    }
    UpdateData(FALSE);
    if (m_pText) CFontPanel::ShowSizeText(m_sizeBox, m_strSize);
    m_bReady = true;
    return TRUE;
}

void CFontPropertiesDlg::OnOK()
{
    if (m_bColorDialogOpen) return;
    CDialog::OnOK();
}

void CFontPropertiesDlg::Redraw()
{
    if (m_nPreview && m_pView && m_pObject) m_pView->InvalidateObject(m_pObject);
}

void CFontPropertiesDlg::OnChangeText()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    if (m_pText) m_pText->SetText(m_strText);
    Redraw();
}

void CFontPropertiesDlg::OnEffectButton(UINT nId)
{
    if (!Ready() || !m_pText) return;
    const DWORD dw = m_pText->GetTextEffect();
    const DWORD changed = CFontPanel::ApplyEffectButton(dw, (int)nId);
    bool bEffect = false;
    for (const auto& b : CFontPanel::kEffectButtons) bEffect |= b.nId == (int)nId;
    if (!bEffect) return;
    m_pText->SetTextEffect(changed);
    Redraw();
}

void CFontPropertiesDlg::OnBold()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    if (m_pText) m_pText->GetLogFont()->lfWeight = m_nBold ? 700 : 400;
    Redraw();
}

void CFontPropertiesDlg::OnItalic()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    if (m_pText) m_pText->GetLogFont()->lfItalic = m_nItalic ? 1 : 0;
    Redraw();
}

void CFontPropertiesDlg::OnUnderline()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    if (m_pText) m_pText->GetLogFont()->lfUnderline = m_nUnderline ? 1 : 0;
    Redraw();
}

void CFontPropertiesDlg::OnSelchangeFace()
{
    if (!Ready() || !m_pText) return;
    const int sel = m_faceBox.GetCurSel();
    if (sel < 0) return;
    CString name;
    m_faceBox.GetLBText(sel, name);
    CTextInfo::SetFaceName(*m_pText->GetLogFont(), name);
    Redraw();
}

void CFontPropertiesDlg::ApplySizeText(const CString& strSize)
{
    LOGFONT* lf = m_pText->GetLogFont();
    lf->lfHeight = CFontPanel::HeightOfSizeText(strSize);
    lf->lfWidth = 0;
    Redraw();
}

void CFontPropertiesDlg::OnSelchangeSize()
{
    if (!Ready() || !m_pText) return;
    const int sel = m_sizeBox.GetCurSel();
    if (sel < 0) return;
    CString size;
    m_sizeBox.GetLBText(sel, size);
    ApplySizeText(size);
}

void CFontPropertiesDlg::OnEditchangeSize()
{
    if (!Ready() || !m_pText) return;
    CString size;
    m_sizeBox.GetWindowText(size);
    ApplySizeText(size);
}

void CFontPropertiesDlg::OnSelchangeHAlign()
{
    if (!Ready()) return;
    m_nHAlign = CFontPanel::SelectedHAlign(m_hAlignBox, m_nHAlign);
    if (!m_pText) return;
    UpdateData(TRUE);
    m_pText->SetHAlign(m_nHAlign);
    Redraw();
}

void CFontPropertiesDlg::OnSelchangeVAlign()
{
    if (!Ready()) return;
    m_nVAlign = CFontPanel::SelectedVAlign(m_vAlignBox, m_nVAlign);
    if (!m_pText) return;
    UpdateData(TRUE);
    m_pText->SetVAlign(m_nVAlign);
    Redraw();
}

LRESULT CFontPropertiesDlg::OnColorSelected(WPARAM, LPARAM)
{
    if (Ready() && m_pText) {
        m_pText->SetFillColor(m_colorPicker.GetColor());
        Redraw();
    }
    return 1;
}

void CFontPropertiesDlg::OnPreview()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    Redraw();
}

void CFontPropertiesDlg::OnChangeRotation()
{
    CDrawText* text = Text();
    if (!Ready() || !text) return;
    UpdateData(TRUE);
    // Rotation and "Angepasst" reach the object only while the preview shows them.
    if (!m_nPreview || !m_pView) return;
    m_pView->InvalidateObject(text);
    text->SetAngle(m_nRotation);
    m_pView->InvalidateObject(text);
}

void CFontPropertiesDlg::OnJustified()
{
    if (!Ready()) return;
    UpdateData(TRUE);
    CDrawText* text = Text();
    if (!m_pText || !text || !m_nPreview || !m_pView) return;
    m_pView->InvalidateObject(text);
    text->SetJustified(m_nJustified != 0);
    m_pView->InvalidateObject(text);
}
