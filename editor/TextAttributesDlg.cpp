#include "editor/TextAttributesDlg.h"

#include "drawing/DrawObj.h"
#include "drawing/TextInfo.h"
#include "editor/FontPanel.h"
#include "editor/TemplatesView.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "ui/ColorPopup.h"

#include <string>

IMPLEMENT_DYNAMIC(CTextAttributesDlg, CDialog)

BEGIN_MESSAGE_MAP(CTextAttributesDlg, CDialog)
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

CTextAttributesDlg::CTextAttributesDlg(UINT nIDTemplate, CDrawObj* pObject, CTemplatesView* pView)
    : CDialog(nIDTemplate, pView), m_pObject(pObject), m_pView(pView)
{}

CTextAttributesDlg::~CTextAttributesDlg() = default;

DWORD CTextAttributesDlg::ClickedEffect(DWORD dwEffect, int nId) const
{
    return CFontPanel::ApplyEffectButton(dwEffect, nId);
}

void CTextAttributesDlg::ExchangePanelControls(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_FP_ROTATION, m_rotationBox);
    DDX_Control(pDX, IDC_FP_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignBox);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignBox);
    DDX_Control(pDX, IDC_FP_COLOR, m_colorPicker);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeBox);
    DDX_Control(pDX, IDC_FP_FACE, m_faceBox);
}

void CTextAttributesDlg::ExchangeStyles(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
}

void CTextAttributesDlg::ExchangeSize(CDataExchange* pDX)
{
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDV_MaxChars(pDX, m_strSize, 3);
}

void CTextAttributesDlg::ExchangeRotation(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_FP_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
}

void CTextAttributesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangePanelControls(pDX);
    ExchangeOwnFields(pDX);
    ExchangeStyles(pDX);
    DDX_Check(pDX, IDC_FP_PREVIEW, m_nPreview);
    ExchangeSize(pDX);
    ExchangeRotation(pDX);
    DDX_Check(pDX, IDC_FP_JUSTIFIED, m_nJustified);
}

BOOL CTextAttributesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CFontPanel::FillFaces(m_faceBox);
    CFontPanel::FillSizes(m_sizeBox);
    CTextInfo* info = Attributes();
    if (info) {
        const LOGFONT& lf = *info->GetLogFont();
        m_strSize = CString(std::to_string(CFontPanel::MeasurePoints(lf)));
        CFontPanel::SelectFace(m_faceBox, lf);
        CFontPanel::CheckEffects(this, ShownEffect(info->GetTextEffect()));
        m_nBold = lf.lfWeight == 700 ? 1 : 0;
        m_nItalic = lf.lfItalic ? 1 : 0;
        m_nUnderline = lf.lfUnderline ? 1 : 0;
        m_colorPicker.SetColor(info->GetFillColor());
        m_nVAlign = info->GetVAlign();
        m_nHAlign = info->GetHAlign();
        CFontPanel::FillAlignments(m_hAlignBox, m_nHAlign, m_vAlignBox, m_nVAlign);
        m_initialFont = lf;
        m_nRotation = lf.lfEscapement;
        m_rotationSpin.SetBuddy(&m_rotationBox);
        m_rotationSpin.SetRange32(0, 3599);
    }
    InitOwnControls();
    UpdateData(FALSE);
    if (info) CFontPanel::ShowSizeText(m_sizeBox, m_strSize);
    m_bReady = true;
    return TRUE;
}

void CTextAttributesDlg::OnOK()
{
    if (m_bColorDialogOpen) return;
    CDialog::OnOK();
}

bool CTextAttributesDlg::Active() const { return m_bReady && Attributes(); }

bool CTextAttributesDlg::Previewing() const { return m_nPreview && m_pView && m_pView->GetSafeHwnd(); }

void CTextAttributesDlg::Redraw()
{
    if (Previewing() && m_pObject) m_pView->InvalidateObject(m_pObject);
}

void CTextAttributesDlg::OnEffectButton(UINT nId)
{
    if (!Active()) return;
    bool bEffect = false;
    for (const auto& b : CFontPanel::kEffectButtons) bEffect |= b.nId == (int)nId;
    if (!bEffect) return;
    CTextInfo* info = Attributes();
    info->SetTextEffect(ClickedEffect(info->GetTextEffect(), (int)nId));
    Redraw();
}

template <class Set> void CTextAttributesDlg::ApplyStyle(Set set)
{
    if (!Active()) return;
    UpdateData(TRUE);
    set(*Attributes()->GetLogFont());
    Redraw();
}

void CTextAttributesDlg::OnBold()
{
    ApplyStyle([this](LOGFONT& lf) { lf.lfWeight = m_nBold ? 700 : 400; });
}

void CTextAttributesDlg::OnItalic()
{
    ApplyStyle([this](LOGFONT& lf) { lf.lfItalic = m_nItalic ? 1 : 0; });
}

void CTextAttributesDlg::OnUnderline()
{
    ApplyStyle([this](LOGFONT& lf) { lf.lfUnderline = m_nUnderline ? 1 : 0; });
}

void CTextAttributesDlg::OnSelchangeFace()
{
    if (!Active()) return;
    const int sel = m_faceBox.GetCurSel();
    if (sel < 0) return;
    CString name;
    m_faceBox.GetLBText(sel, name);
    CTextInfo::SetFaceName(*Attributes()->GetLogFont(), name);
    Redraw();
}

void CTextAttributesDlg::ApplySizeText(const CString& strSize)
{
    LOGFONT* lf = Attributes()->GetLogFont();
    lf->lfHeight = CFontPanel::HeightOfSizeText(strSize);
    lf->lfWidth = 0;
    Redraw();
}

void CTextAttributesDlg::OnSelchangeSize()
{
    if (!Active()) return;
    const int sel = m_sizeBox.GetCurSel();
    if (sel < 0) return;
    CString size;
    m_sizeBox.GetLBText(sel, size);
    ApplySizeText(size);
}

void CTextAttributesDlg::OnEditchangeSize()
{
    if (!Active()) return;
    CString size;
    m_sizeBox.GetWindowText(size);
    ApplySizeText(size);
}

void CTextAttributesDlg::OnSelchangeHAlign()
{
    if (!Active()) return;
    m_nHAlign = CFontPanel::SelectedHAlign(m_hAlignBox, m_nHAlign);
    UpdateData(TRUE);
    Attributes()->SetHAlign(m_nHAlign);
    Redraw();
}

void CTextAttributesDlg::OnSelchangeVAlign()
{
    if (!Active()) return;
    m_nVAlign = CFontPanel::SelectedVAlign(m_vAlignBox, m_nVAlign);
    UpdateData(TRUE);
    Attributes()->SetVAlign(m_nVAlign);
    Redraw();
}

LRESULT CTextAttributesDlg::OnColorSelected(WPARAM, LPARAM)
{
    if (Active()) {
        Attributes()->SetFillColor(m_colorPicker.GetColor());
        Redraw();
    }
    return 1;
}

void CTextAttributesDlg::OnPreview()
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    Redraw();
}

// Rotation and "Angepasst" reach the object only while the preview shows them.
void CTextAttributesDlg::OnChangeRotation()
{
    CDrawObj* turned = TurnedObject();
    if (!Active() || !turned) return;
    UpdateData(TRUE);
    if (!Previewing()) return;
    m_pView->InvalidateObject(turned);
    turned->SetAngle(m_nRotation);
    m_pView->InvalidateObject(turned);
}

void CTextAttributesDlg::OnJustified()
{
    CDrawObj* turned = TurnedObject();
    if (!Active() || !turned) return;
    UpdateData(TRUE);
    if (!Previewing()) return;
    m_pView->InvalidateObject(turned);
    SetJustified(m_nJustified != 0);
    m_pView->InvalidateObject(turned);
}
