/*
 * Edits the border lines of several cells through one set of side boxes and one line sample.
 * OnInitDialog condenses the cells' pens into a state per side and preselects a line; clicks then
 * change only the page's members and pickers. OnApply writes the pens back through the accessors
 * in m_target and notifies the sheet. The side numbers 1 to 4 tie together State(), the box array
 * and the cells' pens, so their order must agree.
 */
#include "editor/BorderPropertyPage.h"

#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "ui/ColorPopup.h"

IMPLEMENT_DYNCREATE(CBorderPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CBorderPropertyPage, CPropertyPage)
    ON_BN_CLICKED(IDC_BP_NONE, OnNone)
    ON_BN_CLICKED(IDC_BP_OUTLINE, OnOutline)
    ON_BN_CLICKED(IDC_BP_LEFT, OnSide)
    ON_BN_CLICKED(IDC_BP_TOP, OnSide)
    ON_BN_CLICKED(IDC_BP_RIGHT, OnSide)
    ON_BN_CLICKED(IDC_BP_BOTTOM, OnSide)
    ON_CONTROL(STN_CLICKED, IDC_BP_STYLE, OnStyleClicked)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CBorderPropertyPage::CBorderPropertyPage() : CPropertyPage(IDD_BORDER_PAGE) {}

const int* CBorderPropertyPage::State(int nSide) const
{
    // Any number other than the first three sides falls through to the bottom, so callers must
    // stay within 1 to 4.
    switch (nSide) {
    case kLeft: return &m_nLeft;
    case kTop: return &m_nTop;
    case kRight: return &m_nRight;
    default: return &m_nBottom;
    }
}

void CBorderPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BP_STYLE, m_lineStyle);
    DDX_Control(pDX, IDC_BP_COLOR, m_colorPicker);
    DDX_Control(pDX, IDC_BP_OUTLINE, m_outlineButton);
    DDX_Control(pDX, IDC_BP_NONE, m_noneButton);
    DDX_Control(pDX, IDC_BP_BOTTOM, m_bottomBox);
    DDX_Control(pDX, IDC_BP_RIGHT, m_rightBox);
    DDX_Control(pDX, IDC_BP_TOP, m_topBox);
    DDX_Control(pDX, IDC_BP_LEFT, m_leftBox);
    DDX_Check(pDX, IDC_BP_LEFT, m_nLeft);
    DDX_Check(pDX, IDC_BP_TOP, m_nTop);
    DDX_Check(pDX, IDC_BP_RIGHT, m_nRight);
    DDX_Check(pDX, IDC_BP_BOTTOM, m_nBottom);
}

void CBorderPropertyPage::LayOut()
{
    // GetWindowRect yields screen coordinates, whereas child windows are placed in the page's
    // client coordinates.
    auto rectOf = [this](int id) {
        CRect r;
        GetDlgItem(id)->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    auto place = [](CWnd& w, int x, int y, int cx, int cy) {
        w.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const CRect sides = rectOf(IDC_BP_SIDES_GROUP);
    // Centres a box of 24 by 29 in the group: with top 20 and height 109, midY is 20 + 80 / 2 =
    // 60.
    const int midY = sides.top + (sides.Height() - 29) / 2, midX = sides.left + (sides.Width() - 24) / 2;
    place(m_leftBox, sides.left + 10, midY, 24, 29);
    place(m_topBox, midX, sides.top + 16, 24, 29);
    // The 34 is the box width of 24 plus the same margin of 10 as on the left.
    place(m_rightBox, sides.right - 34, midY, 24, 29);
    place(m_bottomBox, midX, sides.bottom - 38, 24, 29);
    const CRect preset = rectOf(IDC_BP_PRESET_GROUP);
    const int presetY = preset.top + (preset.Height() - 37) / 2;
    place(m_noneButton, preset.left + 10, presetY, 37, 37);
    place(m_outlineButton, preset.right - 47, presetY, 37, 37);

    static const char* const names[6] = {"none_border", "outline_border", "left_border",
                                         "top_border",  "right_border",   "bottom_border"};
    // Must list the buttons in the order of the bitmap names above, as one index serves both.
    CButton* buttons[6] = {&m_noneButton, &m_outlineButton, &m_leftBox, &m_topBox, &m_rightBox, &m_bottomBox};
    // A bitmap already loaded is reused. The buttons receive just the handle, so the bitmaps are
    // members and stay alive with the page.
    for (int i = 0; i < 6; ++i)
        if (m_bitmaps[i].GetSafeHandle() || m_bitmaps[i].LoadBitmap(names[i]))
            buttons[i]->SetBitmap((HBITMAP)m_bitmaps[i].GetSafeHandle());
}

BOOL CBorderPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The base call has already attached the button members through DoDataExchange, which LayOut
    // needs to move them.
    LayOut();
    m_colorPicker.SetColor(RGB(0, 0, 0));
    for (int side = kLeft; side <= kBottom; ++side) {
        int* state = State(side);
        *state = kOff;
        if (m_target.empty()) continue;
        const UINT first = m_target.front().get(side).lopnStyle;
        *state = first != kNoPen ? kOn : kOff;
        // Only pen styles are compared. Cells whose lines differ just in width or colour still
        // count as on, while two different visible styles make the side mixed.
        for (size_t i = 1; i < m_target.size(); ++i)
            if (m_target[i].get(side).lopnStyle != first) *state = kMixed;
    }
    CButton* boxes[4] = {&m_leftBox, &m_topBox, &m_rightBox, &m_bottomBox};
    bool lineSet = false;
    for (int side = kLeft; side <= kBottom; ++side) {
        const int state = *State(side);
        CButton* box = boxes[side - 1];
        // Unmixed sides can only be switched on and off.
        if (state != kMixed) box->SetButtonStyle((box->GetButtonStyle() & ~BS_TYPEMASK) | BS_AUTOCHECKBOX, FALSE);
        // The first side that is on, in the order left, top, right, bottom, supplies the
        // preselected line, taken from the first cell. Mixed sides are passed over.
        if (state == kOn && !lineSet) {
            lineSet = true;
            const LOGPEN pen = m_target.front().get(side);
            m_lineStyle.SelectStyle(pen.lopnStyle, pen.lopnWidth.x);
            m_lineStyle.SetColor(pen.lopnColor);
            m_pChosen = m_lineStyle.GetSelectedCell();
            if (m_pChosen) m_colorPicker.SetColor(m_pChosen->pen.lopnColor);
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

void CBorderPropertyPage::SetAll(int nState)
{
    // Clicking a preset that already holds does not mark the page as modified.
    if (m_nLeft == nState && m_nTop == nState && m_nRight == nState && m_nBottom == nState) return;
    m_nLeft = m_nTop = m_nRight = m_nBottom = nState;
    UpdateData(FALSE);
    SetModified(TRUE);
}

void CBorderPropertyPage::OnNone() { SetAll(kOff); }

void CBorderPropertyPage::OnOutline() { SetAll(kOn); }

void CBorderPropertyPage::OnSide()
{
    // Reads the ticks at once, so that the comparison in SetAll works with the current states.
    UpdateData(TRUE);
    SetModified(TRUE);
}

void CBorderPropertyPage::OnStyleClicked()
{
    LineStyleCell* cell = m_lineStyle.GetSelectedCell();
    if (cell != m_pChosen) m_pChosen = cell;
    SetModified(TRUE);
}

LRESULT CBorderPropertyPage::OnColorSelected(WPARAM, LPARAM)
{
    // The colour goes into the line picker because OnApply takes the whole pen from the chosen
    // cell, not from the colour picker.
    m_lineStyle.SetColor(m_colorPicker.GetColor());
    SetModified(TRUE);
    return 1;
}

BOOL CBorderPropertyPage::OnApply()
{
    LOGPEN empty{};
    empty.lopnStyle = kNoPen;
    const LOGPEN line = m_pChosen ? m_pChosen->pen : empty;
    for (const Target& cell : m_target)
        for (int side = kLeft; side <= kBottom; ++side) {
            // A mixed side matches neither test, so each cell keeps its own pen there.
            const int state = *State(side);
            if (state == kOff) cell.set(side, empty);
            if (state == kOn) cell.set(side, line);
        }
    // Sent after all cells are written, since the sheet handles the message before this call
    // returns.
    if (CWnd* sheet = GetParent()) sheet->SendMessage(WM_USER + 1, 0, 0);
    return CPropertyPage::OnApply();
}
