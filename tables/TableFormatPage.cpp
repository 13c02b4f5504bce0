/*
 * Moves a font, background, effects and rotation between an object's values and the page's
 * controls. LoadFormat fills members and controls, UpdateData(FALSE) and then ShowFont display
 * them, and after UpdateData(TRUE) the Apply methods write the fields back, while the angle just
 * stays in m_nAngle. User input runs through OnChange to Changed, and two flags note whether
 * background and bold were touched, so a picture or an unusual weight survives an apply.
 */
#include "tables/TableFormatPage.h"

#include "drawing/DrawTextRendering.h"
#include "drawing/TextInfo.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "tables/model/TableBackground.h"
#include "ui/ColorPopup.h"

IMPLEMENT_DYNAMIC(CTableFormatPage, CTablePropertyPage)

BEGIN_MESSAGE_MAP(CTableFormatPage, CTablePropertyPage)
    ON_CBN_SELCHANGE(IDC_FP_FACE, OnChange)
    ON_CBN_SELCHANGE(IDC_FP_SIZE, OnChange)
    ON_CBN_EDITCHANGE(IDC_FP_SIZE, OnChange)
    ON_BN_CLICKED(IDC_FP_STYLE_BOLD, OnBold)
    ON_BN_CLICKED(IDC_FP_STYLE_ITALIC, OnChange)
    ON_BN_CLICKED(IDC_FP_STYLE_UNDERLINE, OnChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FP_EFFECT_NONE, IDC_FP_STRIKE_DOUBLE, OnChangeRange)
    ON_EN_CHANGE(IDC_FP_ROTATION, OnChange)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CTableFormatPage::CTableFormatPage(UINT nIDTemplate, int nPageNumber, int nBackColorId, int nTextColorId,
                                   CLineStylePicker* pLineStyle)
    : CTablePropertyPage(nIDTemplate, nPageNumber, pLineStyle), m_nBackColorId(nBackColorId),
      m_nTextColorId(nTextColorId)
{
    m_backColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_NOFILL)));
    m_textColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

void CTableFormatPage::DoDataExchange(CDataExchange* pDX)
{
    CTablePropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, m_nBackColorId, m_backColor);
    DDX_Control(pDX, m_nTextColorId, m_textColor);
    DDX_Control(pDX, IDC_FP_FACE, m_faceList);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeList);
    DDX_Control(pDX, IDC_FP_ROTATION_SPIN, m_rotationSpin);
    DDX_CBString(pDX, IDC_FP_FACE, m_strFace);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
    DDX_Text(pDX, IDC_FP_ROTATION, m_nAngle);
}

void CTableFormatPage::LoadFormat(const CTableBackground* pBackground, const LOGFONT& lf, COLORREF textColor,
                                  DWORD dwEffect, int nAngle, bool bRotation)
{
    // A picture background stays as it is until the user picks a colour.
    m_backColor.SetColor(pBackground->GetType() == 0 ? pBackground->GetColor() : (COLORREF)-1);
    CFontPanel::FillFaces(m_faceList);
    CFontPanel::FillSizes(m_sizeList);
    m_strFace = CTextInfo::GetFaceName(lf);
    m_textColor.SetColor(textColor);
    m_nBold = lf.lfWeight == 700;
    m_nItalic = lf.lfItalic != 0;
    m_nUnderline = lf.lfUnderline != 0;
    // The effect buttons bypass DoDataExchange: each is ticked when the bits under its mask equal
    // its value, and ApplyEffects reads the ticks back from the window.
    for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
        ::CheckDlgButton(m_hWnd, b.nId, (dwEffect & b.dwMask) == b.dwValue ? BST_CHECKED : BST_UNCHECKED);
    m_nAngle = nAngle;
    // The spin button has a window only after DDX_Control has attached it, so this part needs an
    // earlier exchange.
    if (m_rotationSpin.m_hWnd) {
        m_rotationSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_FP_ROTATION), 0);
        m_rotationSpin.SetRange32(0, 3599);
        if (!bRotation) m_rotationSpin.EnableWindow(FALSE);
    }
    if (!bRotation) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FP_ROTATION), FALSE);
}

void CTableFormatPage::ShowFont(const LOGFONT& lf)
{
    m_strSize = CFontPanel::ShowPoints(m_sizeList, CFontPanel::MeasurePoints(lf));
    // DDX_CBString can select an entry that merely begins with the face name. With the selection
    // cleared, a face missing from the list comes back empty from UpdateData(TRUE), and ApplyFont
    // then keeps the font's own face.
    if (m_faceList.FindStringExact(-1, m_strFace) < 0) m_faceList.SetCurSel(-1);
}

void CTableFormatPage::ApplyBackground(CTableBackground* pBackground) const
{
    if (!m_bBackChanged) return;
    pBackground->SetType(0);
    pBackground->SetPicture(nullptr);
    pBackground->SetFilePath(CString());
    pBackground->SetColor(m_backColor.GetColor());
}

LOGFONT CTableFormatPage::ApplyFont(LOGFONT lf)
{
    if (!m_strFace.IsEmpty()) CTextInfo::SetFaceName(lf, m_strFace);
    const int points = TextRendering::LeadingInteger(m_strSize);
    if (!m_strSize.IsEmpty() && points != 0) {
        // Points become units of 1/254 inch, rounded by the added 36: 12 points give (3048 + 36) /
        // 72 = 42, stored as -42 because a negative lfHeight means character height.
        lf.lfHeight = -(int)(((long long)points * 254 + 36) / 72);
        lf.lfWidth = 0;
        m_strSize = CFontPanel::ShowPoints(m_sizeList, points);
    }
    // A weight such as 600 stays unless "Fett" was clicked.
    if (m_bBoldChanged) lf.lfWeight = m_nBold ? 700 : 400;
    lf.lfItalic = m_nItalic ? 1 : 0;
    lf.lfUnderline = m_nUnderline ? 1 : 0;
    return lf;
}

DWORD CTableFormatPage::ApplyEffects(DWORD dwEffect) const
{
    // Each ticked button replaces just the bits under its own mask; a group with no ticked button
    // keeps the bits passed in.
    for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
        if (::IsDlgButtonChecked(m_hWnd, b.nId) == BST_CHECKED) dwEffect = (dwEffect & ~b.dwMask) | b.dwValue;
    return dwEffect;
}

void CTableFormatPage::OnChange()
{
    // Filling the edit fields also raises change notifications, so nothing is reported until
    // m_bReady is set.
    if (m_bReady) Changed();
}

void CTableFormatPage::OnChangeRange(UINT) { OnChange(); }

void CTableFormatPage::OnBold()
{
    m_bBoldChanged = true;
    OnChange();
}

LRESULT CTableFormatPage::OnColorSelected(WPARAM, LPARAM lParam)
{
    // lParam holds the ID of the picker used; a new text colour is reported as a change but leaves
    // the background flag alone.
    if (lParam == m_nBackColorId) m_bBackChanged = true;
    OnChange();
    return 1;
}
