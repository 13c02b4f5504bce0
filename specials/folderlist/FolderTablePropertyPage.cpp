#include "specials/folderlist/FolderTablePropertyPage.h"

#include "drawing/DrawTextRendering.h"
#include "drawing/TextInfo.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "platform/user/PropertySheet.h"
#include "res/resource.h"
#include "specials/folderlist/DrawFolderList.h"
#include "tables/PageMessages.h"
#include "ui/ColorPopup.h"

#include <string>

IMPLEMENT_DYNCREATE(CFolderTablePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFolderTablePropertyPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_FP_FACE, OnChange)
    ON_CBN_SELCHANGE(IDC_FP_SIZE, OnChange)
    ON_CBN_EDITCHANGE(IDC_FP_SIZE, OnChange)
    ON_BN_CLICKED(IDC_FP_STYLE_BOLD, OnBold)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FP_EFFECT_NONE, IDC_FP_STRIKE_DOUBLE, OnChangeRange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FL_SHOW_ROOT, IDC_FL_SHOW_LINES, OnChangeRange)
    ON_EN_CHANGE(IDC_FP_ROTATION, OnChange)
    ON_EN_CHANGE(IDC_FL_WIDTH, OnChange)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CFolderTablePropertyPage::CFolderTablePropertyPage() : CPropertyPage(IDD_FOLDERLIST_FORMAT_PAGE)
{
    m_backColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_NOFILL)));
    m_textColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

void CFolderTablePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FL_BACK_COLOR, m_backColor);
    DDX_Control(pDX, IDC_FL_TEXT_COLOR, m_textColor);
    DDX_Control(pDX, IDC_FP_FACE, m_faceList);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeList);
    DDX_Control(pDX, IDC_FP_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_FL_WIDTH_SPIN, m_widthSpin);
    DDX_Check(pDX, IDC_FL_SHOW_ROOT, m_nRoot);
    DDX_Check(pDX, IDC_FL_SHOW_ICONS, m_nIcons);
    DDX_Check(pDX, IDC_FL_SHOW_LINES, m_nLines);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
    DDX_Text(pDX, IDC_FP_ROTATION, m_nAngle);
    DDV_MinMaxInt(pDX, m_nAngle, 0, 3599);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDX_CBString(pDX, IDC_FP_FACE, m_strFace);
    DDX_Text(pDX, IDC_FL_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 0, 2970);
}

void CFolderTablePropertyPage::NotifyModified()
{
    if (!m_bReady) return;
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_CHANGED, (WPARAM)kPageNumber, 0);
    SetModified(TRUE);
}

void CFolderTablePropertyPage::ShowSize(int nPoints)
{
    const CString text(std::to_string(nPoints).c_str());
    if (m_sizeList.FindStringExact(-1, text) < 0)
        for (int i = 0; i < m_sizeList.GetCount(); ++i)
            if ((int)m_sizeList.GetItemData(i) > nPoints) {
                const int at = m_sizeList.InsertString(i, text);
                if (at >= 0) m_sizeList.SetItemData(at, (DWORD_PTR)nPoints);
                break;
            }
    m_strSize = text;
    CFontPanel::ShowSizeText(m_sizeList, text);
}

bool CFolderTablePropertyPage::LoadFromObject()
{
    if (!m_pObject || !m_pObject->GetRootFolder()) return false;
    // A picture background is shown as no fill and stays until the user picks a colour.
    const CTableBackground* bg = m_pObject->GetBackground();
    m_backColor.SetColor(bg->GetType() == 0 ? bg->GetColor() : (COLORREF)-1);
    CFontPanel::FillFaces(m_faceList);
    CFontPanel::FillSizes(m_sizeList);
    for (int i = 0; i < m_sizeList.GetCount(); ++i) {
        CString s;
        m_sizeList.GetLBText(i, s);
        m_sizeList.SetItemData(i, (DWORD_PTR)TextRendering::LeadingInteger(s));
    }
    const LOGFONT lf = m_pObject->GetLogFont();
    m_strFace = CTextInfo::GetFaceName(lf);
    m_textColor.SetColor(m_pObject->GetColor());
    m_nBold = lf.lfWeight == 700;
    m_nItalic = lf.lfItalic != 0;
    m_nUnderline = lf.lfUnderline != 0;
    for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
        ::CheckDlgButton(m_hWnd, b.nId, (m_pObject->GetEffect() & b.dwMask) == b.dwValue ? BST_CHECKED : BST_UNCHECKED);
    const DWORD style = m_pObject->GetStyle();
    m_nRoot = (style & CDrawFolderList::kShowRoot) != 0;
    m_nIcons = (style & CDrawFolderList::kShowIcons) != 0;
    m_nLines = (style & CDrawFolderList::kShowLines) != 0;
    m_nAngle = m_pObject->GetAngle();
    m_rotationSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_FP_ROTATION), 0);
    m_rotationSpin.SetRange32(0, 3599);
    m_nWidth = m_pObject->GetTabSize();
    m_widthSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_FL_WIDTH), 0);
    m_widthSpin.SetRange32(0, 2970);
    UpdateData(FALSE);
    ShowSize(CFontPanel::MeasurePoints(lf));
    if (m_faceList.FindStringExact(-1, m_strFace) < 0) m_faceList.SetCurSel(-1);
    return true;
}

BOOL CFolderTablePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!LoadFromObject()) {
        if (m_pSheet)
            m_pSheet->EndDialog(IDCANCEL);
        else
            EndDialog(IDCANCEL);
        return TRUE;
    }
    m_bReady = true;
    return TRUE;
}

void CFolderTablePropertyPage::OnChange() { NotifyModified(); }
void CFolderTablePropertyPage::OnChangeRange(UINT) { NotifyModified(); }

void CFolderTablePropertyPage::OnBold()
{
    m_bBoldChanged = true;
    NotifyModified();
}

LRESULT CFolderTablePropertyPage::OnColorSelected(WPARAM, LPARAM lParam)
{
    if (lParam == IDC_FL_BACK_COLOR) m_bBackChanged = true;
    NotifyModified();
    return 1;
}

BOOL CFolderTablePropertyPage::OnApply()
{
    if (m_pObject && UpdateData(TRUE)) {
        if (m_bBackChanged) {
            CTableBackground* bg = m_pObject->GetBackground();
            bg->SetType(0);
            bg->SetPicture(nullptr);
            bg->SetColor(m_backColor.GetColor());
        }
        LOGFONT lf = m_pObject->GetLogFont();
        if (!m_strFace.IsEmpty()) CTextInfo::SetFaceName(lf, m_strFace);
        const int points = TextRendering::LeadingInteger(m_strSize);
        if (!m_strSize.IsEmpty() && points != 0) {
            lf.lfHeight = -(int)(((long long)points * 254 + 36) / 72);
            lf.lfWidth = 0;
            ShowSize(points);
        }
        // A weight such as 600 stays unless "Fett" was clicked.
        if (m_bBoldChanged) lf.lfWeight = m_nBold ? 700 : 400;
        lf.lfItalic = m_nItalic ? 1 : 0;
        lf.lfUnderline = m_nUnderline ? 1 : 0;
        m_pObject->SetLogFont(lf);
        m_pObject->SetColor(m_textColor.GetColor());
        DWORD effect = m_pObject->GetEffect();
        for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
            if (::IsDlgButtonChecked(m_hWnd, b.nId) == BST_CHECKED) effect = (effect & ~b.dwMask) | b.dwValue;
        m_pObject->SetEffect(effect);
        m_pObject->SetStyle((m_nRoot ? 1u : 0u) | (m_nIcons ? 2u : 0u) | (m_nLines ? 4u : 0u));
        m_pObject->SetAngle(m_nAngle);
        m_pObject->SetTabSize(m_nWidth);
    }
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_APPLIED, (WPARAM)kPageNumber, 0);
    return CPropertyPage::OnApply();
}
