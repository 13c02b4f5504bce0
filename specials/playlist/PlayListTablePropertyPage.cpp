/*
 * Carries the format of a playlist between its objects and the controls of one sheet page.
 * SetPlayList has to come before the page is initialized, since without a record OnInitDialog
 * closes the page as cancelled. OnInitDialog fills the controls, the handlers note changes, and
 * OnApply writes back. Border, alignment, font, colours and effects go to the CD title record, the
 * show flags and the angle to the drawing object.
 */
#include "specials/playlist/PlayListTablePropertyPage.h"

#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/DrawPlayList.h"
#include "ui/ColorPopup.h"

IMPLEMENT_DYNCREATE(CPlayListTablePropertyPage, CTableFormatPage)

namespace {

// The index is the bit number in the playlist's style. The message map takes these ids as one
// range, so they must stay consecutive.
const int kShowIds[4] = {IDC_PL_SHOW_TITLE, IDC_PL_SHOW_SUBTITLE, IDC_PL_SHOW_NUMBER, IDC_PL_SHOW_TIME};

} // namespace

BEGIN_MESSAGE_MAP(CPlayListTablePropertyPage, CTableFormatPage)
    ON_CBN_SELCHANGE(IDC_FP_HALIGN, OnChange)
    ON_CBN_SELCHANGE(IDC_FP_VALIGN, OnChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PL_SHOW_TITLE, IDC_PL_SHOW_TIME, OnChangeRange)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CPlayListTablePropertyPage::CPlayListTablePropertyPage()
    : CTableFormatPage(IDD_PLAYLIST_FORMAT_PAGE, kPageKey, IDC_PL_BACK_COLOR, IDC_PL_TEXT_COLOR, &m_lineStyle)
{}

void CPlayListTablePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CTableFormatPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PL_BORDER_COLOR, m_borderColor);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignList);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignList);
    for (int i = 0; i < 4; ++i) DDX_Check(pDX, kShowIds[i], m_nShow[i]);
}

BOOL CPlayListTablePropertyPage::OnInitDialog()
{
    CTableFormatPage::OnInitDialog();
    CCdTitleObject* rec = m_pPlayList ? m_pPlayList->GetCdTitle() : nullptr;
    if (!rec) {
        CloseAsCancelled();
        return TRUE;
    }
    m_lineStyle.SubclassDlgItem(IDC_PL_LINE_STYLE, this);
    ShowBorderPen(rec->GetBorder(), m_borderColor);
    const LOGFONT lf = rec->GetFont();
    // The angle shows, but it is not edited on this page.
    LoadFormat(rec->GetBackground(), lf, rec->GetTextColor(), (DWORD)rec->GetEffect(), m_pPlayList->GetAngle(), false);
    CFontPanel::FillAlignments(m_hAlignList, rec->GetHAlign(), m_vAlignList, rec->GetVAlign());
    // Style 5 (binary 0101) checks boxes 0 and 2. UpdateData(FALSE) then moves the array into the
    // controls.
    for (int i = 0; i < 4; ++i) m_nShow[i] = (m_pPlayList->GetStyle() >> i) & 1;
    UpdateData(FALSE);
    ShowFont(lf);
    m_bReady = true;
    return TRUE;
}

LRESULT CPlayListTablePropertyPage::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    if (lParam == IDC_PL_BORDER_COLOR) {
        m_lineStyle.SetColor((COLORREF)wParam);
        m_bPenChanged = true;
    }
    return CTableFormatPage::OnColorSelected(wParam, lParam);
}

void CPlayListTablePropertyPage::OnLineStyleClicked()
{
    // Clicking the cell that is already chosen must not mark the pen as changed, or OnApply would
    // replace the record's border.
    if (!LineStyleCellChanged()) return;
    m_bPenChanged = true;
    OnChange();
}

BOOL CPlayListTablePropertyPage::OnApply()
{
    CCdTitleObject* rec = m_pPlayList ? m_pPlayList->GetCdTitle() : nullptr;
    // When UpdateData fails, nothing is written to the record or the playlist, but the base
    // OnApply still runs.
    if (rec && UpdateData(TRUE)) {
        ApplyBackground(rec->GetBackground());
        if (m_bPenChanged) {
            // Without a selected cell the PS_NULL pen stands, which draws no border. Otherwise
            // style and width come from the cell and the colour from the border colour picker.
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
        rec->SetFont(ApplyFont(rec->GetFont()));
        rec->SetEffect((int)ApplyEffects((DWORD)rec->GetEffect()));
        // Built from zero, so an unchecked box clears its bit: boxes 0 and 3 give 1 + 8 = 9.
        DWORD style = 0;
        for (int i = 0; i < 4; ++i)
            if (m_nShow[i]) style |= 1u << i;
        m_pPlayList->SetStyle(style);
        m_pPlayList->SetAngle(m_nAngle);
    }
    return CTableFormatPage::OnApply();
}
