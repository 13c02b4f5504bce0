#include "editor/TextPropertyPage.h"

#include "drawing/DrawTextRendering.h"
#include "drawing/TextInfo.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "ui/ColorPopup.h"

#include <string>

namespace {

const DWORD kGroupMasks[3] = {0x0F, 0x30, 0xC0};

int GroupOf(DWORD dwMask)
{
    for (int i = 0; i < 3; ++i)
        if (kGroupMasks[i] == dwMask) return i;
    return -1;
}

// The value of the list entry: 0, 1, 2 map through the table; the empty entry or none is -1.
int EntryValue(CComboBox& box, const int (&values)[3])
{
    const int sel = box.GetCurSel();
    return sel >= 0 && sel < 3 ? values[sel] : -1;
}

} // namespace

IMPLEMENT_DYNCREATE(CTextPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CTextPropertyPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_FP_FACE, OnChangeFace)
    ON_CBN_EDITCHANGE(IDC_FP_FACE, OnChangeFace)
    ON_CBN_SELCHANGE(IDC_FP_SIZE, OnChangeSize)
    ON_CBN_EDITCHANGE(IDC_FP_SIZE, OnChangeSize)
    ON_CBN_SELCHANGE(IDC_FP_HALIGN, OnChangeHAlign)
    ON_CBN_SELCHANGE(IDC_FP_VALIGN, OnChangeVAlign)
    ON_BN_CLICKED(IDC_FP_STYLE_BOLD, OnBold)
    ON_BN_CLICKED(IDC_FP_STYLE_ITALIC, OnItalic)
    ON_BN_CLICKED(IDC_FP_STYLE_UNDERLINE, OnUnderline)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FP_EFFECT_NONE, IDC_FP_STRIKE_DOUBLE, OnEffectButton)
END_MESSAGE_MAP()

CTextPropertyPage::CTextPropertyPage() : CPropertyPage(IDD_TEXT_PAGE) {}

CTextPropertyPage::~CTextPropertyPage() = default;

void CTextPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FP_COLOR, m_colorPicker);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignBox);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignBox);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeBox);
    DDX_CBString(pDX, IDC_FP_FACE, m_strFace);
    DDX_Control(pDX, IDC_FP_FACE, m_faceBox);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
}

void CTextPropertyPage::InsertSize(const CString& strSize)
{
    if (strSize.IsEmpty() || m_sizeBox.FindStringExact(-1, strSize) >= 0) return;
    const UINT n = (UINT)TextRendering::LeadingInteger(strSize);
    for (int i = 0; i < m_sizeBox.GetCount(); ++i)
        if ((UINT)m_sizeBox.GetItemData(i) > n) {
            const int at = m_sizeBox.InsertString(i, strSize);
            if (at >= 0) m_sizeBox.SetItemData(at, n);
            return;
        }
}

BOOL CTextPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_pRecords || m_pRecords->empty()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CFontPanel::FillFaces(m_faceBox);
    CFontPanel::FillSizes(m_sizeBox);

    bool first = true;
    for (CTextInfo* rec : *m_pRecords) {
        if (!rec) continue;
        const LOGFONT& lf = *rec->GetLogFont();
        const CString face = CTextInfo::GetFaceName(lf);
        const CString size(std::to_string(CFontPanel::MeasurePoints(lf)));
        const int bold = lf.lfWeight == 700 ? 1 : 0, italic = lf.lfItalic ? 1 : 0, underline = lf.lfUnderline ? 1 : 0;
        const DWORD effect = rec->GetTextEffect();
        if (first) {
            m_strFace = face;
            m_strSize = size;
            m_color = rec->GetFillColor();
            m_nHAlign = rec->GetHAlign();
            m_nVAlign = rec->GetVAlign();
            m_nBold = bold;
            m_nItalic = italic;
            m_nUnderline = underline;
            for (int g = 0; g < 3; ++g) m_effects[g] = (long)(effect & kGroupMasks[g]);
            first = false;
            continue;
        }
        if (m_strFace.CompareNoCase(face) != 0) m_strFace.Empty();
        if (m_strSize != size) m_strSize.Empty();
        if (m_color != rec->GetFillColor()) m_color = kMixedColor;
        if (m_nHAlign != rec->GetHAlign()) m_nHAlign = kMixedAlign;
        if (m_nVAlign != rec->GetVAlign()) m_nVAlign = kMixedAlign;
        if (m_nBold != bold) m_nBold = kMixedCheck;
        if (m_nItalic != italic) m_nItalic = kMixedCheck;
        if (m_nUnderline != underline) m_nUnderline = kMixedCheck;
        for (int g = 0; g < 3; ++g)
            if (m_effects[g] != (long)(effect & kGroupMasks[g])) m_effects[g] = -1;
    }

    InsertSize(m_strSize);
    m_colorPicker.SetColor(m_color & 0x00FFFFFF);
    CFontPanel::FillAlignments(m_hAlignBox, m_nHAlign, m_vAlignBox, m_nVAlign);
    m_hAlignBox.AddString("");
    m_vAlignBox.AddString("");
    for (const auto& b : CFontPanel::kEffectButtons) {
        const int g = GroupOf(b.dwMask);
        ::CheckDlgButton(m_hWnd, b.nId, m_effects[g] == (long)b.dwValue ? BST_CHECKED : BST_UNCHECKED);
    }
    const struct
    {
        int id, value;
    } checks[] = {
        {IDC_FP_STYLE_BOLD, m_nBold}, {IDC_FP_STYLE_ITALIC, m_nItalic}, {IDC_FP_STYLE_UNDERLINE, m_nUnderline}};
    for (const auto& c : checks)
        if (c.value != kMixedCheck) ::SendDlgItemMessage(m_hWnd, c.id, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
    UpdateData(FALSE);
    if (m_strFace.IsEmpty()) m_faceBox.SetCurSel(-1);
    if (m_strSize.IsEmpty()) m_sizeBox.SetCurSel(-1);
    m_bReady = true;
    return TRUE;
}

void CTextPropertyPage::Touch(bool& bFlag)
{
    if (!m_bReady) return;
    bFlag = true;
    SetModified(TRUE);
}

void CTextPropertyPage::OnChangeFace() { Touch(m_bFaceTouched); }
void CTextPropertyPage::OnChangeSize() { Touch(m_bSizeTouched); }
void CTextPropertyPage::OnChangeHAlign() { Touch(m_bHAlignTouched); }
void CTextPropertyPage::OnChangeVAlign() { Touch(m_bVAlignTouched); }
void CTextPropertyPage::OnBold() { Touch(m_bBoldTouched); }
void CTextPropertyPage::OnItalic() { Touch(m_bItalicTouched); }
void CTextPropertyPage::OnUnderline() { Touch(m_bUnderlineTouched); }

void CTextPropertyPage::OnEffectButton(UINT nId)
{
    for (const auto& b : CFontPanel::kEffectButtons)
        if (b.nId == (int)nId) Touch(m_effectTouched[GroupOf(b.dwMask)]);
}

LRESULT CTextPropertyPage::OnColorSelected(WPARAM, LPARAM)
{
    if (m_bReady) {
        m_bColorChosen = 1;
        SetModified(TRUE);
    }
    return 1;
}

long CTextPropertyPage::CheckedEffect(DWORD dwMask)
{
    long value = -1;
    for (const auto& b : CFontPanel::kEffectButtons)
        if (b.dwMask == dwMask && ::IsDlgButtonChecked(m_hWnd, b.nId) == BST_CHECKED) value = (long)b.dwValue;
    return value;
}

BOOL CTextPropertyPage::OnApply()
{
    if (!m_pRecords || !m_hWnd) return CPropertyPage::OnApply();
    UpdateData(TRUE);
    static const int kH[3] = {0, 1, 2}, kV[3] = {0, 4, 8};
    const int hAlign = m_bHAlignTouched ? EntryValue(m_hAlignBox, kH) : -1;
    const int vAlign = m_bVAlignTouched ? EntryValue(m_vAlignBox, kV) : -1;
    long effects[3];
    for (int g = 0; g < 3; ++g) effects[g] = m_effectTouched[g] ? CheckedEffect(kGroupMasks[g]) : -1;
    const int points = m_bSizeTouched ? TextRendering::LeadingInteger(m_strSize) : 0;
    if (points != 0) {
        m_strSize = CString(std::to_string(points));
        InsertSize(m_strSize);
        CFontPanel::ShowSizeText(m_sizeBox, m_strSize);
    }

    for (CTextInfo* rec : *m_pRecords) {
        if (!rec) continue;
        LOGFONT& lf = *rec->GetLogFont();
        if (m_bFaceTouched && !m_strFace.IsEmpty()) CTextInfo::SetFaceName(lf, m_strFace);
        if (points != 0) {
            lf.lfHeight = TextRendering::PointsToHeight(points);
            lf.lfWidth = 0;
        }
        if (m_bColorChosen) rec->SetFillColor(m_colorPicker.GetColor());
        if (hAlign >= 0) rec->SetHAlign(hAlign);
        if (vAlign >= 0) rec->SetVAlign(vAlign);
        if (m_bBoldTouched && m_nBold != kMixedCheck) lf.lfWeight = m_nBold == 1 ? 700 : 400;
        if (m_bItalicTouched && m_nItalic != kMixedCheck) lf.lfItalic = m_nItalic == 1 ? 1 : 0;
        if (m_bUnderlineTouched && m_nUnderline != kMixedCheck) lf.lfUnderline = m_nUnderline == 1 ? 1 : 0;
        DWORD word = rec->GetTextEffect();
        for (int g = 0; g < 3; ++g)
            if (effects[g] >= 0) word = (word & ~kGroupMasks[g]) | (DWORD)effects[g];
        rec->SetTextEffect(word);
    }
    if (CWnd* sheet = GetParent()) sheet->SendMessage(kAppliedMessage, 0, 0);
    return CPropertyPage::OnApply();
}
