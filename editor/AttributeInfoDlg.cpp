#include "editor/AttributeInfoDlg.h"

#include "drawing/DrawUserData.h"
#include "editor/FontPanel.h"
#include "editor/TemplatesView.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "resources/UserData.h"
#include "ui/ColorPopup.h"

#include <string>

IMPLEMENT_DYNCREATE(CAttributeInfoDlg, CDialog)

BEGIN_MESSAGE_MAP(CAttributeInfoDlg, CDialog)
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
    ON_CBN_SELCHANGE(IDC_AI_SEPARATOR, OnSelchangeSeparator)
    ON_EN_CHANGE(IDC_FP_ROTATION, OnChangeRotation)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FP_EFFECT_NONE, IDC_FP_EFFECT_ENGRAVED, OnEffectButton)
END_MESSAGE_MAP()

CAttributeInfoDlg::CAttributeInfoDlg() : CDialog(IDD_ATTRIBUTE_INFO, nullptr) {}

CAttributeInfoDlg::CAttributeInfoDlg(CDrawObj* pObject, CTemplatesView* pView)
    : CDialog(IDD_ATTRIBUTE_INFO, pView), m_pView(pView), m_pObject(pObject)
{
    if (CDrawUserData* field = Field()) {
        m_nJustified = field->IsJustified() ? 1 : 0;
        m_strFieldName = field->GetFieldName();
    }
}

CAttributeInfoDlg::~CAttributeInfoDlg() = default;

CDrawUserData* CAttributeInfoDlg::Field() const { return DYNAMIC_DOWNCAST(CDrawUserData, m_pObject); }

void CAttributeInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FP_ROTATION, m_rotationBox);
    DDX_Control(pDX, IDC_FP_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_FP_COLOR, m_colorPicker);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignBox);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignBox);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeBox);
    DDX_Control(pDX, IDC_FP_FACE, m_faceBox);
    DDX_Control(pDX, IDC_AI_SEPARATOR, m_separatorBox);
    DDX_Text(pDX, IDC_FP_ROTATION, m_nRotation);
    DDV_MinMaxInt(pDX, m_nRotation, 0, 3599);
    DDX_Text(pDX, IDC_AI_NAME, m_strFieldName);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDV_MaxChars(pDX, m_strSize, 3);
    DDX_Check(pDX, IDC_FP_PREVIEW, m_nPreview);
    DDX_Check(pDX, IDC_FP_JUSTIFIED, m_nJustified);
}

void CAttributeInfoDlg::FillSeparators()
{
    static const struct
    {
        const char* text;
        char ch;
    } kSeparators[] = {{"<Space>", ' '}, {",", ','}, {";", ';'},   {"-", '-'}, {"_", '_'},
                       {"+", '+'},       {"=", '='}, {"\\", '\\'}, {"/", '/'}};
    CDrawUserData* field = Field();
    const CString sep = field ? field->GetSeparator() : CString(" ");
    const char current = sep.IsEmpty() ? '\0' : sep.str()[0];
    m_separatorBox.ResetContent();
    int sel = -1;
    for (int i = 0; i < 9; ++i) {
        const int at = m_separatorBox.InsertString(i, kSeparators[i].text);
        m_separatorBox.SetItemData(at, (DWORD_PTR)(unsigned char)kSeparators[i].ch);
        if (current && kSeparators[i].ch == current) sel = i;
    }
    m_separatorBox.SetCurSel(sel);
}

BOOL CAttributeInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CFontPanel::FillFaces(m_faceBox);
    CFontPanel::FillSizes(m_sizeBox);
    bool multi = false;
    if (CDrawUserData* field = Field()) {
        const LOGFONT& lf = *field->GetLogFont();
        m_strSize = CString(std::to_string(CFontPanel::MeasurePoints(lf)));
        CFontPanel::SelectFace(m_faceBox, lf);
        // Only the low group has buttons here; "Kontur" is not offered.
        const DWORD low = field->GetTextEffect() & 0x0F;
        CFontPanel::CheckEffects(this, low == 2 ? 0 : low);
        m_nBold = lf.lfWeight == 700 ? 1 : 0;
        m_nItalic = lf.lfItalic ? 1 : 0;
        m_nUnderline = lf.lfUnderline ? 1 : 0;
        m_colorPicker.SetColor(field->GetFillColor());
        m_nVAlign = field->GetVAlign();
        m_nHAlign = field->GetHAlign();
        CFontPanel::FillAlignments(m_hAlignBox, m_nHAlign, m_vAlignBox, m_nVAlign);
        m_initialFont = lf;
        m_nRotation = lf.lfEscapement;
        m_rotationSpin.SendMessage(UDM_SETBUDDY, (WPARAM)m_rotationBox.m_hWnd);
        m_rotationSpin.SetRange32(0, 3599);
        const CUserData* desc = field->GetFieldDescriptor();
        multi = desc && desc->IsMultiValue();
    }
    for (int id : {IDC_AI_SEPARATOR_LABEL, IDC_AI_SEPARATOR})
        if (HWND h = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(h, multi ? SW_SHOW : SW_HIDE);
    if (multi) FillSeparators();
    UpdateData(FALSE);
    if (Field()) CFontPanel::ShowSizeText(m_sizeBox, m_strSize);
    m_bReady = true;
    return TRUE;
}

void CAttributeInfoDlg::OnOK()
{
    if (m_bColorDialogOpen) return;
    CDialog::OnOK();
}

void CAttributeInfoDlg::Redraw()
{
    if (m_nPreview && m_pView && m_pObject) m_pView->InvalidateObject(m_pObject);
}

void CAttributeInfoDlg::OnEffectButton(UINT nId)
{
    if (!Active()) return;
    for (const auto& b : CFontPanel::kEffectButtons)
        if (b.nId == (int)nId) {
            Field()->SetTextEffect(b.dwValue);
            Redraw();
        }
}

void CAttributeInfoDlg::OnBold()
{
    if (!Active()) return;
    UpdateData(TRUE);
    Field()->SetBold(m_nBold != 0);
    Redraw();
}

void CAttributeInfoDlg::OnItalic()
{
    if (!Active()) return;
    UpdateData(TRUE);
    Field()->SetItalic(m_nItalic != 0);
    Redraw();
}

void CAttributeInfoDlg::OnUnderline()
{
    if (!Active()) return;
    UpdateData(TRUE);
    Field()->SetUnderline(m_nUnderline != 0);
    Redraw();
}

void CAttributeInfoDlg::OnSelchangeFace()
{
    if (!Active()) return;
    const int sel = m_faceBox.GetCurSel();
    if (sel < 0) return;
    CString name;
    m_faceBox.GetLBText(sel, name);
    Field()->SetFontFaceName(name);
    Redraw();
}

void CAttributeInfoDlg::ApplySizeText(const CString& strSize)
{
    Field()->SetFontHeight(CFontPanel::HeightOfSizeText(strSize));
    Field()->GetLogFont()->lfWidth = 0;
    Redraw();
}

void CAttributeInfoDlg::OnSelchangeSize()
{
    if (!Active()) return;
    const int sel = m_sizeBox.GetCurSel();
    if (sel < 0) return;
    CString size;
    m_sizeBox.GetLBText(sel, size);
    ApplySizeText(size);
}

void CAttributeInfoDlg::OnEditchangeSize()
{
    if (!Active()) return;
    CString size;
    m_sizeBox.GetWindowText(size);
    ApplySizeText(size);
}

void CAttributeInfoDlg::OnSelchangeHAlign()
{
    if (!Active()) return;
    m_nHAlign = CFontPanel::SelectedHAlign(m_hAlignBox, m_nHAlign);
    UpdateData(TRUE);
    Field()->SetHAlign(m_nHAlign);
    Redraw();
}

void CAttributeInfoDlg::OnSelchangeVAlign()
{
    if (!Active()) return;
    m_nVAlign = CFontPanel::SelectedVAlign(m_vAlignBox, m_nVAlign);
    UpdateData(TRUE);
    Field()->SetVAlign(m_nVAlign);
    Redraw();
}

void CAttributeInfoDlg::OnSelchangeSeparator()
{
    if (!Active()) return;
    const int sel = m_separatorBox.GetCurSel();
    if (sel < 0) return;
    const char ch[2] = {(char)m_separatorBox.GetItemData(sel), '\0'};
    Field()->SetSeparator(ch);
    Redraw();
}

LRESULT CAttributeInfoDlg::OnColorSelected(WPARAM, LPARAM)
{
    if (Active()) {
        m_pObject->SetFillColor(m_colorPicker.GetColor());
        Redraw();
    }
    return 1;
}

void CAttributeInfoDlg::OnPreview()
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    if (m_nPreview && m_pView && m_pObject) m_pView->InvalidateObject(m_pObject);
}

void CAttributeInfoDlg::OnChangeRotation()
{
    if (!Active()) return;
    UpdateData(TRUE);
    if (!m_nPreview || !m_pView) return;
    m_pView->InvalidateObject(m_pObject);
    m_pObject->SetAngle(m_nRotation);
    m_pView->InvalidateObject(m_pObject);
}

void CAttributeInfoDlg::OnJustified()
{
    if (!Active()) return;
    UpdateData(TRUE);
    if (!m_nPreview || !m_pView) return;
    m_pView->InvalidateObject(m_pObject);
    Field()->SetJustified(m_nJustified != 0);
    m_pView->InvalidateObject(m_pObject);
}
