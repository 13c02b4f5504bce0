/*
 * Edits the cell formats of a calendar one list entry at a time. Selecting an entry copies its
 * format into the controls; a control's message travels the other way through Edit, which fetches
 * the format, changes one part, stores it and reports the change. m_bReady guards the traffic: it
 * stays false until OnInitDialog has filled the lists, and drops again while code rather than the
 * user sets the controls. The calendar has to be set before the dialog opens, since a null one
 * closes the page.
 */
#include "tables/calendar/CalendarCellsPropertyPage.h"

#include "drawing/DrawTextRendering.h"
#include "drawing/TextInfo.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "tables/calendar/DrawCalendar.h"
#include "ui/ColorPopup.h"

#include <string>

IMPLEMENT_DYNAMIC(CCalendarCellsPropertyPage, CTablePropertyPage)

BEGIN_MESSAGE_MAP(CCalendarCellsPropertyPage, CTablePropertyPage)
    ON_LBN_SELCHANGE(IDC_CAL_FORMAT_LIST, OnSelectFormat)
    ON_CBN_SELCHANGE(IDC_FP_FACE, OnSelectFace)
    ON_CBN_SELCHANGE(IDC_FP_SIZE, OnSelectSize)
    ON_CBN_EDITCHANGE(IDC_FP_SIZE, OnEditSize)
    ON_CBN_SELCHANGE(IDC_FP_HALIGN, OnHAlign)
    ON_CBN_SELCHANGE(IDC_FP_VALIGN, OnVAlign)
    ON_BN_CLICKED(IDC_FP_STYLE_BOLD, OnBold)
    ON_BN_CLICKED(IDC_FP_STYLE_ITALIC, OnItalic)
    ON_BN_CLICKED(IDC_FP_STYLE_UNDERLINE, OnUnderline)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FP_EFFECT_NONE, IDC_FP_STRIKE_DOUBLE, OnEffect)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
END_MESSAGE_MAP()

CCalendarCellsPropertyPage::CCalendarCellsPropertyPage(UINT nIDTemplate, int nPageNumber)
    : CTablePropertyPage(nIDTemplate, nPageNumber)
{
    m_backColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_NOFILL)));
    m_textColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_AUTOMATIC)));
}

void CCalendarCellsPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CTablePropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAL_TEXT_COLOR, m_textColor);
    DDX_Control(pDX, IDC_CAL_BACK_COLOR, m_backColor);
    DDX_Control(pDX, IDC_FP_VALIGN, m_vAlignList);
    DDX_Control(pDX, IDC_FP_HALIGN, m_hAlignList);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeList);
    DDX_Control(pDX, IDC_FP_FACE, m_faceList);
    DDX_Control(pDX, IDC_CAL_FORMAT_LIST, m_formatList);
    DDX_CBString(pDX, IDC_FP_FACE, m_strFace);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
    DDX_Check(pDX, IDC_FP_STYLE_BOLD, m_nBold);
    DDX_Check(pDX, IDC_FP_STYLE_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_FP_STYLE_UNDERLINE, m_nUnderline);
}

BOOL CCalendarCellsPropertyPage::OnInitDialog()
{
    CTablePropertyPage::OnInitDialog();
    if (!m_pCalendar) {
        CloseAsCancelled();
        return TRUE;
    }
    CFontPanel::FillFaces(m_faceList);
    CFontPanel::FillSizes(m_sizeList);
    CFontPanel::FillAlignments(m_hAlignList, 1, m_vAlignList, 4);
    // The row number doubles as the format index in ShowFormat and Edit, so the list box must keep
    // insertion order; a sorting one would pair names with the wrong formats.
    for (int i = 0; i < m_pCalendar->GetTextFormatCount(); ++i) m_formatList.AddString(CString(MAKEINTRESOURCE(GetSlotNameId(i))));
    m_formatList.SetCurSel(0);
    // SetCurSel sends no selection message, so the first format has to be shown by hand.
    ShowFormat();
    m_bReady = true;
    return TRUE;
}

void CCalendarCellsPropertyPage::ShowSize(int nPoints) { m_strSize = CFontPanel::ShowPoints(m_sizeList, nPoints); }

void CCalendarCellsPropertyPage::ShowFormat()
{
    const int slot = m_formatList.GetCurSel();
    if (slot < 0) return;
    const CTextFormat f = m_pCalendar->GetTextFormat(slot);
    // The old value is restored at the end instead of true, because OnInitDialog calls this while
    // the page is not ready yet.
    const bool wasReady = m_bReady;
    // A handler that runs while the controls are being filled now returns at once, so a
    // half-filled page is not written back into the format.
    m_bReady = false;
    m_backColor.SetColor(f.backColor);
    ShowSize(CFontPanel::MeasurePoints(f.font));
    m_strFace = CTextInfo::GetFaceName(f.font);
    m_textColor.SetColor(f.textColor);
    // Only a weight of exactly 700 checks the box. A font of weight 600 shows as not bold and
    // keeps its weight until the box is clicked.
    m_nBold = f.font.lfWeight == 700 ? 1 : 0;
    m_nItalic = f.font.lfItalic ? 1 : 0;
    m_nUnderline = f.font.lfUnderline ? 1 : 0;
    if (f.nHAlign >= 0 && f.nHAlign <= 2) m_hAlignList.SetCurSel(f.nHAlign);
    // Vertical alignment is stored as 0, 4 or 8 while the rows are 0, 1 and 2: a stored 8 selects
    // row 2, and OnVAlign multiplies back.
    if (f.nVAlign == 0 || f.nVAlign == 4 || f.nVAlign == 8) m_vAlignList.SetCurSel(f.nVAlign / 4);
    // A button is checked when the effect bits under its mask equal its value, so one with the
    // value 0 is checked when all the bits of its mask are clear.
    for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
        ::CheckDlgButton(m_hWnd, b.nId, (f.dwEffect & b.dwMask) == b.dwValue ? BST_CHECKED : BST_UNCHECKED);
    // Moves the strings and check values set above to the controls; called any earlier it would
    // show those of the previous format.
    UpdateData(FALSE);
    // The face list shows the face only when it holds it.
    if (m_faceList.FindStringExact(-1, m_strFace) < 0) m_faceList.SetCurSel(-1);
    m_bReady = wasReady;
}

// The change works on a copy, so returning false leaves both calendar and sheet untouched. With
// bReadBack the controls are first read into the members, which the check box handlers depend on;
// callers that already hold the new value can pass false.
template <class Change> void CCalendarCellsPropertyPage::Edit(bool bReadBack, Change change)
{
    if (!m_bReady) return;
    const int slot = m_formatList.GetCurSel();
    if (slot < 0) return;
    if (bReadBack && !UpdateData(TRUE)) return;
    CTextFormat f = m_pCalendar->GetTextFormat(slot);
    if (!change(f)) return;
    m_pCalendar->SetTextFormat(slot, f);
    Changed();
}

void CCalendarCellsPropertyPage::OnSelectFormat()
{
    // The format being left needs no saving, since Edit stored each accepted change when it was
    // made.
    if (m_bReady) ShowFormat();
}

void CCalendarCellsPropertyPage::OnSelectFace()
{
    Edit(true, [this](CTextFormat& f) {
        const int sel = m_faceList.GetCurSel();
        if (sel < 0) return false;
        CString face;
        // On CBN_SELCHANGE an edit field may still hold the previous text, so the choice is read
        // from the list and not from m_strFace.
        m_faceList.GetLBText(sel, face);
        CTextInfo::SetFaceName(f.font, face);
        return true;
    });
}

// Converts points to a font height: 12 points give (12 * 254 + 36) / 72 = 3084 / 72 = 42, stored
// as -42. The minus sign asks GDI for character height instead of cell height.
void CCalendarCellsPropertyPage::ApplySize(int nPoints)
{
    Edit(false, [nPoints](CTextFormat& f) {
        if (nPoints == 0) return false;
        // Points in tenths of a millimetre, rounded as MulDiv(n, 254, 72) rounds.
        f.font.lfHeight = -(int)(((long long)nPoints * 254 + 36) / 72);
        // A zero width lets GDI pick the width that suits the new height; the old one would
        // distort the letters.
        f.font.lfWidth = 0;
        return true;
    });
}

void CCalendarCellsPropertyPage::OnSelectSize()
{
    if (!m_bReady) return;
    const int sel = m_sizeList.GetCurSel();
    if (sel < 0) return;
    CString text;
    m_sizeList.GetLBText(sel, text);
    ApplySize(TextRendering::LeadingInteger(text));
}

void CCalendarCellsPropertyPage::OnEditSize()
{
    if (!m_bReady || !UpdateData(TRUE)) return;
    const int n = TextRendering::LeadingInteger(m_strSize);
    // Text that yields 0 is ignored, so the user can empty the field and type on while the format
    // keeps its last size.
    if (n == 0) return;
    ApplySize(n);
    // ShowSize can insert and select a list entry, which must not come back here as another edit.
    // Setting true afterwards is right because the first test let only a ready page through.
    m_bReady = false;
    ShowSize(n);
    m_bReady = true;
}

void CCalendarCellsPropertyPage::OnHAlign()
{
    Edit(true, [this](CTextFormat& f) {
        const int sel = m_hAlignList.GetCurSel();
        if (sel < 0 || sel > 2) return false;
        f.nHAlign = sel;
        return true;
    });
}

void CCalendarCellsPropertyPage::OnVAlign()
{
    Edit(true, [this](CTextFormat& f) {
        const int sel = m_vAlignList.GetCurSel();
        if (sel < 0 || sel > 2) return false;
        f.nVAlign = sel * 4;
        return true;
    });
}

// Edit has refreshed m_nBold from the check box by the time the lambda runs; italic and underline
// work the same way.
void CCalendarCellsPropertyPage::OnBold()
{
    Edit(true, [this](CTextFormat& f) {
        f.font.lfWeight = m_nBold ? 700 : 400;
        return true;
    });
}

void CCalendarCellsPropertyPage::OnItalic()
{
    Edit(true, [this](CTextFormat& f) {
        f.font.lfItalic = m_nItalic ? 1 : 0;
        return true;
    });
}

void CCalendarCellsPropertyPage::OnUnderline()
{
    Edit(true, [this](CTextFormat& f) {
        f.font.lfUnderline = m_nUnderline ? 1 : 0;
        return true;
    });
}

void CCalendarCellsPropertyPage::OnEffect(UINT nId)
{
    Edit(true, [nId](CTextFormat& f) {
        for (const CFontPanel::EffectButton& b : CFontPanel::kEffectButtons)
            if (b.nId == (int)nId) {
                // Clearing the whole mask first drops the other choices of the group and keeps the
                // bits outside it. With mask 0x0F, value 0x02 and an old effect of 0x31 the result
                // is 0x32.
                f.dwEffect = (f.dwEffect & ~b.dwMask) | b.dwValue;
                return true;
            }
        return false;
    });
}

// wParam carries the colour and lParam the id of the picker that sent it, which tells background
// from text.
LRESULT CCalendarCellsPropertyPage::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    const COLORREF color = (COLORREF)wParam;
    if (lParam == IDC_CAL_BACK_COLOR)
        Edit(false, [color](CTextFormat& f) {
            f.backColor = color;
            return true;
        });
    else if (lParam == IDC_CAL_TEXT_COLOR)
        Edit(true, [color](CTextFormat& f) {
            f.textColor = color;
            return true;
        });
    return 1;
}
