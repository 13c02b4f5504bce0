#include "specials/playlist/PlayListTablePropertyPage.h"

#include "drawing/DrawTextRendering.h"
#include "drawing/TextInfo.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "platform/user/PropertySheet.h"
#include "platform/user/SpinButtonCtrl.h"
#include "res/resource.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/DrawPlayList.h"
#include "tables/PageMessages.h"
#include "ui/ColorPopup.h"

#include <string>

IMPLEMENT_DYNCREATE(CPlayListTablePropertyPage, CPropertyPage)

namespace {

const UINT WM_LINESTYLE_CLICKED = WM_USER + 1100;
const int kShowIds[4] = {IDC_PL_SHOW_TITLE, IDC_PL_SHOW_SUBTITLE, IDC_PL_SHOW_NUMBER, IDC_PL_SHOW_TIME};

} // namespace

BEGIN_MESSAGE_MAP(CPlayListTablePropertyPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_FP_FACE, OnChange)
    ON_CBN_SELCHANGE(IDC_FP_SIZE, OnChange)
    ON_CBN_EDITCHANGE(IDC_FP_SIZE, OnChange)
    ON_CBN_SELCHANGE(IDC_FP_HALIGN, OnChange)
    ON_CBN_SELCHANGE(IDC_FP_VALIGN, OnChange)
    ON_BN_CLICKED(IDC_FP_STYLE_BOLD, OnBold)
    ON_BN_CLICKED(IDC_FP_STYLE_ITALIC, OnChange)
    ON_BN_CLICKED(IDC_FP_STYLE_UNDERLINE, OnChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FP_EFFECT_NONE, IDC_FP_STRIKE_DOUBLE, OnChangeRange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PL_SHOW_TITLE, IDC_PL_SHOW_TIME, OnChangeRange)
    ON_EN_CHANGE(IDC_FP_ROTATION, OnChange)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CPlayListTablePropertyPage::CPlayListTablePropertyPage() : CPropertyPage(IDD_PLAYLIST_FORMAT_PAGE)
{
    m_backColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_NOFILL)));
    m_textColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

void CPlayListTablePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PL_BACK_COLOR, m_backColor);
    DDX_Control(pDX, IDC_PL_BORDER_COLOR, m_borderColor);
    DDX_Control(pDX, IDC_PL_TEXT_COLOR, m_textColor);
    DDX_Control(pDX, IDC_FP_FACE, m_faceList);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeList);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignList);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignList);
    DDX_Control(pDX, IDC_FP_ROTATION_SPIN, m_rotationSpin);
    DDX_CBString(pDX, IDC_FP_FACE, m_strFace);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
    for (int i = 0; i < 4; ++i) DDX_Check(pDX, kShowIds[i], m_nShow[i]);
    DDX_Text(pDX, IDC_FP_ROTATION, m_nAngle);
}

void CPlayListTablePropertyPage::NotifyModified()
{
    if (!m_bReady) return;
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_CHANGED, (WPARAM)kPageKey, 0);
    SetModified(TRUE);
}

void CPlayListTablePropertyPage::ShowSize(int nPoints)
{
    const CString text(std::to_string(nPoints).c_str());
    if (m_sizeList.FindStringExact(-1, text) < 0) {
        for (int i = 0; i < m_sizeList.GetCount(); ++i)
            if ((int)m_sizeList.GetItemData(i) > nPoints) {
                const int at = m_sizeList.InsertString(i, text);
                if (at >= 0) m_sizeList.SetItemData(at, (DWORD_PTR)nPoints);
                break;
            }
    }
    m_strSize = text;
    CFontPanel::ShowSizeText(m_sizeList, text);
}

BOOL CPlayListTablePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CCdTitleObject* rec = m_pPlayList ? m_pPlayList->GetCdTitle() : nullptr;
    if (!rec) {
        if (m_pSheet)
            m_pSheet->EndDialog(IDCANCEL);
        else
            EndDialog(IDCANCEL);
        return TRUE;
    }
    // A picture background stays as it is until the user picks a colour.
    if (rec->GetBackground()->GetType() == 0) m_backColor.SetColor(rec->GetBackground()->GetColor());
    m_lineStyle.SubclassDlgItem(IDC_PL_LINE_STYLE, this);
    const LOGPEN pen = rec->GetBorder();
    m_lineStyle.SelectStyle(pen.lopnStyle, pen.lopnWidth.x);
    m_lineStyle.SetColor(pen.lopnColor);
    m_borderColor.SetColor(pen.lopnColor);
    if (const LineStyleCell* cell = m_lineStyle.GetSelectedCell()) m_nAppliedCell = (int)(cell - &m_lineStyle.Cell(0));
    CFontPanel::FillFaces(m_faceList);
    CFontPanel::FillSizes(m_sizeList);
    for (int i = 0; i < m_sizeList.GetCount(); ++i) {
        CString s;
        m_sizeList.GetLBText(i, s);
        m_sizeList.SetItemData(i, (DWORD_PTR)TextRendering::LeadingInteger(s));
    }
    const LOGFONT lf = rec->GetFont();
    m_strFace = CTextInfo::GetFaceName(lf);
    m_textColor.SetColor(rec->GetTextColor());
    CFontPanel::FillAlignments(m_hAlignList, rec->GetHAlign(), m_vAlignList, rec->GetVAlign());
    m_nBold = lf.lfWeight == 700;
    m_nItalic = lf.lfItalic != 0;
    m_nUnderline = lf.lfUnderline != 0;
    for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
        ::CheckDlgButton(m_hWnd, b.nId,
                         ((DWORD)rec->GetEffect() & b.dwMask) == b.dwValue ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 4; ++i) m_nShow[i] = (m_pPlayList->GetStyle() >> i) & 1;
    m_nAngle = m_pPlayList->GetAngle();
    if (m_rotationSpin.m_hWnd) {
        m_rotationSpin.SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, IDC_FP_ROTATION), 0);
        m_rotationSpin.SetRange32(0, 3599);
        m_rotationSpin.EnableWindow(FALSE);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FP_ROTATION), FALSE);
    UpdateData(FALSE);
    ShowSize(CFontPanel::MeasurePoints(lf));
    if (m_faceList.FindStringExact(-1, m_strFace) < 0) m_faceList.SetCurSel(-1);
    m_bReady = true;
    return TRUE;
}

void CPlayListTablePropertyPage::OnChange() { NotifyModified(); }

void CPlayListTablePropertyPage::OnChangeRange(UINT) { NotifyModified(); }

void CPlayListTablePropertyPage::OnBold()
{
    m_bBoldChanged = true;
    NotifyModified();
}

LRESULT CPlayListTablePropertyPage::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    if (lParam == IDC_PL_BORDER_COLOR) {
        COLORREF color = (COLORREF)wParam;
        m_lineStyle.SetColor(color);
        m_bPenChanged = true;
    }
    if (lParam == IDC_PL_BACK_COLOR) m_bBackChanged = true;
    NotifyModified();
    return 1;
}

void CPlayListTablePropertyPage::OnLineStyleClicked()
{
    const LineStyleCell* cell = m_lineStyle.GetSelectedCell();
    const int index = cell ? (int)(cell - &m_lineStyle.Cell(0)) : -1;
    if (index == m_nAppliedCell) return;
    m_nAppliedCell = index;
    m_bPenChanged = true;
    NotifyModified();
}

BOOL CPlayListTablePropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The picker keeps its clicks to itself; the page looks at its choice once it has made it.
    if (pMsg->message == WM_LBUTTONDOWN && m_lineStyle.m_hWnd && pMsg->hwnd == m_lineStyle.m_hWnd)
        PostMessage(WM_LINESTYLE_CLICKED, 0, 0);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

LRESULT CPlayListTablePropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LINESTYLE_CLICKED) {
        OnLineStyleClicked();
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

BOOL CPlayListTablePropertyPage::OnApply()
{
    CCdTitleObject* rec = m_pPlayList ? m_pPlayList->GetCdTitle() : nullptr;
    if (rec && UpdateData(TRUE)) {
        if (m_bBackChanged) {
            CTableBackground* bg = rec->GetBackground();
            bg->SetType(0);
            bg->SetPicture(nullptr);
            bg->SetFilePath(CString());
            bg->SetColor(m_backColor.GetColor());
        }
        if (m_bPenChanged) {
            LOGPEN pen{PS_NULL, {0, 0}, 0};
            if (const LineStyleCell* cell = m_lineStyle.GetSelectedCell()) {
                pen = cell->pen;
                pen.lopnColor = m_borderColor.GetColor();
            }
            rec->SetBorder(pen);
        }
        rec->SetHAlign(CFontPanel::SelectedHAlign(m_hAlignList, rec->GetHAlign()));
        rec->SetVAlign(CFontPanel::SelectedVAlign(m_vAlignList, rec->GetVAlign()));
        rec->SetTextColor(m_textColor.GetColor());
        LOGFONT lf = rec->GetFont();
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
        rec->SetFont(lf);
        DWORD effect = (DWORD)rec->GetEffect();
        for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
            if (::IsDlgButtonChecked(m_hWnd, b.nId) == BST_CHECKED) effect = (effect & ~b.dwMask) | b.dwValue;
        rec->SetEffect((int)effect);
        DWORD style = 0;
        for (int i = 0; i < 4; ++i)
            if (m_nShow[i]) style |= 1u << i;
        m_pPlayList->SetStyle(style);
        m_pPlayList->SetAngle(m_nAngle);
    }
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_PAGE_APPLIED, (WPARAM)kPageKey, 0);
    return CPropertyPage::OnApply();
}
