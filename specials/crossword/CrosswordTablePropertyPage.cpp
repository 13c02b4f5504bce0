/*
 * Carries the formatting of one side of the crossword model into the dialog controls and back.
 * FillPage loads the controls and OnApply writes them to the model, with m_bHints choosing the
 * side in both. In between, the change handlers only mark the page as modified, and m_bReady
 * silences them while the controls are being filled. Derived pages add their backgrounds and font
 * size through the Fill and Apply hooks that these two methods call. SetModel has to come before
 * the dialog is initialised, because a page without a model closes the sheet.
 */
#include "specials/crossword/CrosswordTablePropertyPage.h"

#include "drawing/TextInfo.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "ui/ColorPopup.h"

// The class has pure virtual members and cannot be created by name, so it gets run-time type
// information only.
IMPLEMENT_DYNAMIC(CCrosswordTablePropertyPage, CTablePropertyPage)

BEGIN_MESSAGE_MAP(CCrosswordTablePropertyPage, CTablePropertyPage)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorChanged)
    ON_CBN_SELCHANGE(IDC_FP_FACE, OnChanged)
    ON_CBN_SELCHANGE(IDC_FP_HALIGN, OnChanged)
    ON_CBN_SELCHANGE(IDC_FP_VALIGN, OnChanged)
    ON_BN_CLICKED(IDC_FP_STYLE_BOLD, OnChanged)
    ON_BN_CLICKED(IDC_FP_STYLE_ITALIC, OnChanged)
    ON_BN_CLICKED(IDC_FP_STYLE_UNDERLINE, OnChanged)
    ON_BN_CLICKED(IDC_FP_EFFECT_NONE, OnChanged)
    ON_BN_CLICKED(IDC_FP_EFFECT_SHADOW, OnChanged)
    ON_BN_CLICKED(IDC_FP_EFFECT_OUTLINE, OnChanged)
    ON_BN_CLICKED(IDC_FP_EFFECT_RELIEF, OnChanged)
    ON_BN_CLICKED(IDC_FP_EFFECT_ENGRAVED, OnChanged)
    ON_BN_CLICKED(IDC_FP_SCRIPT_NONE, OnChanged)
    ON_BN_CLICKED(IDC_FP_SCRIPT_SUPER, OnChanged)
    ON_BN_CLICKED(IDC_FP_SCRIPT_SUB, OnChanged)
    ON_BN_CLICKED(IDC_FP_STRIKE_NONE, OnChanged)
    ON_BN_CLICKED(IDC_FP_STRIKE_SINGLE, OnChanged)
    ON_BN_CLICKED(IDC_FP_STRIKE_DOUBLE, OnChanged)
    ON_EN_CHANGE(IDC_FP_ROTATION, OnChanged)
END_MESSAGE_MAP()

CCrosswordTablePropertyPage::CCrosswordTablePropertyPage(UINT nIDTemplate, int nPageNumber, bool bHints)
    : CTablePropertyPage(nIDTemplate, nPageNumber, &m_lineStyle), m_bHints(bHints)
{
    // With this flag cleared, the page does not ask the sheet for an active Help button.
    m_psp.dwFlags &= ~PSP_HASHELP;
    m_backColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_NOFILL)));
    m_borderColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_NOFILL)));
    m_textColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

// Returns a reference into the model, so that OnApply changes the font in place. m_pModel must be
// set.
LOGFONT& CCrosswordTablePropertyPage::Font() const
{
    return m_bHints ? m_pModel->GetHintsFont() : m_pModel->GetDefsFont();
}

// Like Font, this gives access to the model's own pen; OnApply assigns through it.
LOGPEN& CCrosswordTablePropertyPage::Pen() const
{
    return m_bHints ? m_pModel->GetHintsBorderPen() : m_pModel->GetDefsBorderPen();
}

void CCrosswordTablePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CTablePropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CW_CELL_COLOR, m_backColor);
    DDX_Control(pDX, IDC_CW_BORDER_COLOR, m_borderColor);
    DDX_Control(pDX, IDC_CW_TEXT_COLOR, m_textColor);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignList);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignList);
    DDX_Control(pDX, IDC_FP_FACE, m_faceList);
    DDX_Control(pDX, IDC_FP_ROTATION_SPIN, m_angleSpin);
    DDX_CBString(pDX, IDC_FP_FACE, m_strFace);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
    DDX_Text(pDX, IDC_FP_ROTATION, m_nAngle);
    // Has to follow the DDX_Text of the angle directly, because a failed check puts the focus on
    // the control exchanged last. The spin control has the same range.
    DDV_MinMaxInt(pDX, m_nAngle, 0, 3599);
}

BOOL CCrosswordTablePropertyPage::OnInitDialog()
{
    // The base class goes first: dialog initialisation runs DoDataExchange, which attaches the
    // controls that FillPage fills.
    CTablePropertyPage::OnInitDialog();
    if (!FillPage()) {
        // The sheet goes as if cancelled.
        CloseAsCancelled();
        return TRUE;
    }
    m_bReady = true;
    return TRUE;
}

// Turns m_bReady off and leaves it to the caller to turn it on again, as OnInitDialog does.
bool CCrosswordTablePropertyPage::FillPage()
{
    if (!m_pModel) return false;
    m_bReady = false;
    // FillPage can run more than once, but a control may be subclassed only once.
    if (!m_lineStyle.m_hWnd) m_lineStyle.SubclassDlgItem(IDC_CW_LINE_STYLE, this);
    FillBackgrounds();

    ShowBorderPen(Pen(), m_borderColor);
    m_bPenTouched = false;

    const LOGFONT& font = Font();
    m_faceList.ResetContent();
    CFontPanel::FillFaces(m_faceList);
    m_strFace = CTextInfo::GetFaceName(font);
    FillSize();

    m_textColor.SetColor(m_bHints ? m_pModel->GetHintsTextColor() : m_pModel->GetDefsTextColor());
    // The box is checked for a weight of exactly 700; 800 shows as unchecked. m_nBoldShown
    // remembers what was shown, so that OnApply can tell a change by the user from such a weight.
    m_nBold = font.lfWeight == 700 ? 1 : 0;
    m_nBoldShown = m_nBold;
    m_nItalic = font.lfItalic ? 1 : 0;
    m_nUnderline = font.lfUnderline ? 1 : 0;
    CFontPanel::FillAlignments(m_hAlignList, m_bHints ? m_pModel->GetHintsHAlign() : m_pModel->GetDefsHAlign(),
                               m_vAlignList, m_bHints ? m_pModel->GetHintsVAlign() : m_pModel->GetDefsVAlign());
    // One radio per group whose value the model holds exactly; none for another value.
    const DWORD effect = DWORD(m_bHints ? m_pModel->GetHintsEffect() : m_pModel->GetDefsEffect());
    for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
        ::CheckDlgButton(m_hWnd, b.nId, (effect & b.dwMask) == b.dwValue ? BST_CHECKED : BST_UNCHECKED);

    m_nAngle = m_bHints ? m_pModel->GetHintsAngle() : m_pModel->GetDefsAngle();
    m_angleSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_FP_ROTATION), 0);
    m_angleSpin.SetRange32(0, 3599);
    // Setting the angle text can raise EN_CHANGE; OnChanged ignores it because m_bReady is still
    // false.
    UpdateData(FALSE);
    // DDX_CBString selects the first entry that begins with the text, so a missing "Arial" could
    // select "Arial Black". Without an exact match the selection is cleared.
    if (m_faceList.FindStringExact(-1, m_strFace) < 0) m_faceList.SetCurSel(-1);
    return true;
}

void CCrosswordTablePropertyPage::OnChanged()
{
    if (m_bReady) NotifyModified();
}

// A failed exchange, such as an angle of 4000, returns before anything is written, so the model
// stays whole.
BOOL CCrosswordTablePropertyPage::OnApply()
{
    if (!m_pModel) return CPropertyPage::OnApply();
    if (m_hWnd && !UpdateData(TRUE)) return FALSE;
    ApplyBackgrounds();

    // The pen goes in only when the user chose it: a pen the picker has no cell for stays.
    if (m_bPenTouched) {
        const LineStyleCell* cell = m_lineStyle.GetSelectedCell();
        // No selected cell means no border, which is stored as a null pen.
        Pen() = cell ? cell->pen : LOGPEN{PS_NULL, {0, 0}, 0};
    }
    const int h =
        CFontPanel::SelectedHAlign(m_hAlignList, m_bHints ? m_pModel->GetHintsHAlign() : m_pModel->GetDefsHAlign());
    const int v =
        CFontPanel::SelectedVAlign(m_vAlignList, m_bHints ? m_pModel->GetHintsVAlign() : m_pModel->GetDefsVAlign());
    DWORD effect = DWORD(m_bHints ? m_pModel->GetHintsEffect() : m_pModel->GetDefsEffect());
    // A checked button replaces only the bits of its own group, and a group with nothing checked
    // keeps its bits. With mask 6 and value 2, an effect of 5 becomes 3.
    for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
        if (::IsDlgButtonChecked(m_hWnd, b.nId) == BST_CHECKED) effect = (effect & ~b.dwMask) | b.dwValue;
    if (m_bHints) {
        m_pModel->SetHintsHAlign(h);
        m_pModel->SetHintsVAlign(v);
        m_pModel->SetHintsTextColor(m_textColor.GetColor());
        m_pModel->SetHintsEffect(int(effect));
        m_pModel->SetHintsAngle(m_nAngle);
    } else {
        m_pModel->SetDefsHAlign(h);
        m_pModel->SetDefsVAlign(v);
        m_pModel->SetDefsTextColor(m_textColor.GetColor());
        m_pModel->SetDefsEffect(int(effect));
        m_pModel->SetDefsAngle(m_nAngle);
    }
    LOGFONT& font = Font();
    // The name is empty when no face is selected; the model then keeps its face.
    if (!m_strFace.IsEmpty()) CTextInfo::SetFaceName(font, m_strFace);
    ApplySize();
    // A weight the box cannot show (600) stays unless the box was changed.
    if (m_nBold != m_nBoldShown) {
        font.lfWeight = m_nBold ? 700 : 400;
        // The applied state becomes the shown one, so that a second Apply without a new click
        // leaves the weight alone.
        m_nBoldShown = m_nBold;
    }
    font.lfItalic = BYTE(m_nItalic ? 1 : 0);
    font.lfUnderline = BYTE(m_nUnderline ? 1 : 0);
    m_bPenTouched = false;
    return CTablePropertyPage::OnApply();
}

// A click counts as a choice only with a cell selected and when LineStyleCellChanged reports a
// change.
void CCrosswordTablePropertyPage::OnLineStyleClicked()
{
    if (!m_bReady) return;
    if (!m_lineStyle.GetSelectedCell() || !LineStyleCellChanged()) return;
    m_bPenTouched = true;
    NotifyModified();
}

// wParam carries the chosen colour and lParam the id of the picker it came from.
LRESULT CCrosswordTablePropertyPage::OnColorChanged(WPARAM wParam, LPARAM lParam)
{
    if (!m_bReady) return 1;
    if (lParam == IDC_CW_BORDER_COLOR) {
        // OnApply takes the whole pen from the selected line-style cell and does not read
        // m_borderColor, so the colour has to go into that picker here.
        m_lineStyle.SetColor((COLORREF)wParam);
        m_lineStyle.Invalidate();
        m_bPenTouched = true;
    }
    OnPickerChosen(int(lParam));
    NotifyModified();
    return 1;
}
