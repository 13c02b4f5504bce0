/*
 * Lets the user set thumbnail size, spacing and colours, with two previews that follow the
 * sliders. Run copies a look into the dialog, shows it and writes the result back on OK, reporting
 * what changed as flags. Slider messages of either direction meet in SliderMoved, which reads the
 * values through UpdateData and moves the previews. Colours bypass that exchange and arrive
 * through OnColorChosen. Saving to the profile is a separate button and does not close the dialog.
 */
#include "pictures/ThumbnailSettingsDlg.h"

#include "platform/user/ListCtrl.h"

#include "platform/mfc/Profile.h"
#include "platform/user/DataExchange.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CThumbnailSettingsDlg, CDialog)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_CP_SELENDOK, OnColorChosen)
    ON_BN_CLICKED(IDC_TS_SAVE, OnSaveSettings)
END_MESSAGE_MAP()

CThumbnailSettingsDlg::CThumbnailSettingsDlg(CWnd* pParent)
    : CDialog(IDD_THUMBNAIL_SETTINGS, pParent), m_crBackground(GetSysColor(COLOR_WINDOW)),
      m_crText(GetSysColor(COLOR_WINDOWTEXT))
{}

void CThumbnailSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Control attaches the members to their windows on the first pass; the slider lines copy
    // positions on every UpdateData, in the direction asked for.
    DDX_Control(pDX, IDC_TS_TEXT_COLOR, m_btnTextColor);
    DDX_Control(pDX, IDC_TS_BK_COLOR, m_btnBkColor);
    DDX_Control(pDX, IDC_TS_SPACING_PREVIEW, m_spacingPreview);
    DDX_Control(pDX, IDC_TS_SIZE_PREVIEW, m_sizePreview);
    DDX_Control(pDX, IDC_TS_HEIGHT, m_sliderHeight);
    DDX_Control(pDX, IDC_TS_WIDTH, m_sliderWidth);
    DDX_Slider(pDX, IDC_TS_HEIGHT, m_nThumbHeight);
    DDX_Slider(pDX, IDC_TS_WIDTH, m_nThumbWidth);
    DDX_Control(pDX, IDC_TS_SPACING_HEIGHT, m_sliderSpacingHeight);
    DDX_Control(pDX, IDC_TS_SPACING_WIDTH, m_sliderSpacingWidth);
    DDX_Slider(pDX, IDC_TS_SPACING_HEIGHT, m_nSpacingHeight);
    DDX_Slider(pDX, IDC_TS_SPACING_WIDTH, m_nSpacingWidth);
}

BOOL CThumbnailSettingsDlg::OnInitDialog()
{
    // The sliders take their positions here, so the values are brought into range first.
    m_nThumbWidth = std::clamp(m_nThumbWidth, int(kMinThumb), int(kMaxThumb));
    m_nThumbHeight = std::clamp(m_nThumbHeight, int(kMinThumb), int(kMaxThumb));
    m_nSpacingWidth = std::clamp(m_nSpacingWidth, int(kMinSpacing), int(kMaxSpacing));
    m_nSpacingHeight = std::clamp(m_nSpacingHeight, int(kMinSpacing), int(kMaxSpacing));
    // The base call runs the first data exchange, which attaches the controls; the previews and
    // sliders cannot be used before it.
    CDialog::OnInitDialog();
    m_sizePreview.LoadSample();

    // The table holds references, so the loop works on the member controls themselves. nTicks is
    // the distance between marks, not their number.
    struct
    {
        CSliderCtrl& slider;
        int nMin, nMax, nTicks, nValue;
    } sliders[] = {
        {m_sliderWidth, kMinThumb, kMaxThumb, 17, m_nThumbWidth},
        {m_sliderHeight, kMinThumb, kMaxThumb, 17, m_nThumbHeight},
        {m_sliderSpacingWidth, kMinSpacing, kMaxSpacing, 3, m_nSpacingWidth},
        {m_sliderSpacingHeight, kMinSpacing, kMaxSpacing, 3, m_nSpacingHeight},
    };
    for (auto& s : sliders) {
        s.slider.SetRange(s.nMin, s.nMax, TRUE);
        s.slider.SetTicFreq(s.nTicks);
        // The position is set again after the range, because one given earlier was limited by the
        // slider's former range.
        s.slider.SetPos(s.nValue);
    }
    // The previews count from zero, so the minimum is taken off range and position alike: a width
    // of kMinThumb is position 0.
    m_sizePreview.SetRangeX(kMaxThumb - kMinThumb);
    m_sizePreview.SetPosX(m_nThumbWidth - kMinThumb);
    m_sizePreview.SetRangeY(kMaxThumb - kMinThumb);
    m_sizePreview.SetPosY(m_nThumbHeight - kMinThumb);
    m_spacingPreview.SetMode(2);
    m_spacingPreview.LoadSample();
    m_spacingPreview.SetRangeX(kMaxSpacing - kMinSpacing);
    m_spacingPreview.SetPosX(m_nSpacingWidth - kMinSpacing);
    m_spacingPreview.SetRangeY(kMaxSpacing - kMinSpacing);
    m_spacingPreview.SetPosY(m_nSpacingHeight - kMinSpacing);

    CString noFill;
    noFill.LoadString(IDS_COLOR_NOFILL);
    m_btnBkColor.SetDefaultText(noFill);
    m_btnBkColor.SetColor(m_crBackground);
    m_btnTextColor.SetColor(m_crText);
    return TRUE;
}

void CThumbnailSettingsDlg::SliderMoved(HWND hSlider)
{
    if (hSlider == m_sliderWidth.m_hWnd || hSlider == m_sliderHeight.m_hWnd) {
        // Both sliders are read first, then the moved one overrides the other, and the second
        // UpdateData shifts the other slider to match. Copying before the read would be undone by
        // it.
        UpdateData(TRUE);
        // The thumbnails stay square.
        if (hSlider == m_sliderWidth.m_hWnd)
            m_nThumbHeight = m_nThumbWidth;
        else
            m_nThumbWidth = m_nThumbHeight;
        UpdateData(FALSE);
        m_sizePreview.SetPosX(m_nThumbWidth - kMinThumb);
        m_sizePreview.SetPosY(m_nThumbHeight - kMinThumb);
        m_sizePreview.Invalidate();
        // UpdateWindow paints immediately, so the preview keeps up while the slider is dragged.
        m_sizePreview.UpdateWindow();
    } else if (hSlider == m_sliderSpacingWidth.m_hWnd || hSlider == m_sliderSpacingHeight.m_hWnd) {
        // Width and height of the spacing stay independent, so nothing is written back to the
        // sliders.
        UpdateData(TRUE);
        m_spacingPreview.SetPosX(m_nSpacingWidth - kMinSpacing);
        m_spacingPreview.SetPosY(m_nSpacingHeight - kMinSpacing);
        m_spacingPreview.Invalidate();
        m_spacingPreview.UpdateWindow();
    }
}

void CThumbnailSettingsDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Sliders report through scroll messages with themselves as the sender; the pointer is null
    // for a scroll bar of the dialog window itself.
    if (pScrollBar) SliderMoved(pScrollBar->m_hWnd);
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CThumbnailSettingsDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar) SliderMoved(pScrollBar->m_hWnd);
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CThumbnailSettingsDlg::OnColorChosen(WPARAM, LPARAM lParam)
{
    // lParam carries the id of the colour button. The members are updated only here, so Run and
    // OnSaveSettings see the last colour chosen.
    if (lParam == IDC_TS_BK_COLOR)
        m_crBackground = m_btnBkColor.GetColor();
    else if (lParam == IDC_TS_TEXT_COLOR)
        m_crText = m_btnTextColor.GetColor();
    return 1;
}

void CThumbnailSettingsDlg::OnSaveSettings()
{
    // Fetches the slider positions before writing. What is stored stays stored even if the dialog
    // is cancelled afterwards.
    UpdateData(TRUE);
    ProfileWriteInt(m_strSection, "thumbcx", m_nThumbWidth);
    ProfileWriteInt(m_strSection, "thumbcy", m_nThumbHeight);
    ProfileWriteInt(m_strSection, "spacingcx", m_nSpacingWidth);
    ProfileWriteInt(m_strSection, "spacingcy", m_nSpacingHeight);
    ProfileWriteInt(m_strSection, "bkcolor", int(m_crBackground));
    ProfileWriteInt(m_strSection, "textcolor", int(m_crText));
}

UINT CThumbnailSettingsDlg::Run(ThumbnailLook& look, const char* pszSection, CWnd* pParent)
{
    CThumbnailSettingsDlg dlg(pParent);
    dlg.m_strSection = pszSection;
    dlg.m_nThumbWidth = look.nWidth;
    dlg.m_nThumbHeight = look.nHeight;
    dlg.m_nSpacingWidth = look.nSpacingX;
    dlg.m_nSpacingHeight = look.nSpacingY;
    dlg.m_crBackground = look.crBack;
    dlg.m_crText = look.crText;
    // Cancel leaves look untouched and returns 0; OK without any difference returns 0 as well.
    if (dlg.DoModal() != IDOK) return 0;
    UINT changed = 0;
    // The comparisons need the old look, so they come before it is overwritten. OnInitDialog
    // limits the values to their ranges, so a size that was outside them sets kSize even if no
    // slider was moved.
    if (dlg.m_crBackground != look.crBack || dlg.m_crText != look.crText) changed |= kColours;
    if (dlg.m_nSpacingWidth != look.nSpacingX || dlg.m_nSpacingHeight != look.nSpacingY) changed |= kSpacing;
    if (dlg.m_nThumbWidth != look.nWidth || dlg.m_nThumbHeight != look.nHeight) changed |= kSize;
    // The values are assigned by position and must follow the order of the members in
    // ThumbnailLook.
    look = ThumbnailLook{dlg.m_nThumbWidth,    dlg.m_nThumbHeight, dlg.m_nSpacingWidth,
                         dlg.m_nSpacingHeight, dlg.m_crBackground, dlg.m_crText};
    return changed;
}

void CThumbnailSettingsDlg::ApplyColours(CListCtrl& list, const ThumbnailLook& look)
{
    list.SetBkColor(look.crBack);
    // List items paint their text on a background colour of its own; without this line the labels
    // would keep the old colour behind them.
    list.SetTextBkColor(look.crBack);
    list.SetTextColor(look.crText);
    // Setting the colours does not redraw the list by itself, so it is invalidated with its
    // background and painted at once.
    list.Invalidate(TRUE);
    list.UpdateWindow();
}
