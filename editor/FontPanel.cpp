/*
 * Fills and reads the font controls of the text dialogs, keeping no state of its own. Lists are
 * matched by position or item data: alignment entries stand in the order of their value tables,
 * and size entries carry their points. FillSizes therefore has to run before ShowPoints, which
 * searches those numbers for the place of a new size. The effect functions both work from
 * kEffectButtons, so a new button needs only a row there besides its control.
 */
#include "editor/FontPanel.h"

#include "drawing/DrawTextRendering.h"
#include "platform/user/ClientDC.h"
#include "platform/user/ComboBox.h"
#include "platform/user/DialogApi.h"
#include "platform/user/Wnd.h"
#include "res/resource.h"

#include <string>

namespace {

int CALLBACK AddTrueTypeFace(const LOGFONT* pFont, const TEXTMETRIC*, DWORD dwType, LPARAM lParam)
{
    if (pFont && (dwType & TRUETYPE_FONTTYPE)) reinterpret_cast<CComboBox*>(lParam)->AddString(pFont->lfFaceName);
    // A nonzero result keeps the enumeration going, also after a face that was skipped.
    return 1;
}

const int kHValues[3] = {0, 1, 2};
const int kVValues[3] = {0, 4, 8};

// The three strings must have consecutive resource ids in the order of the values, since Selected
// maps the entry's index back to a value. A value not in the table leaves nothing selected.
void FillList(CComboBox& box, UINT nFirstString, const int (&values)[3], int nValue)
{
    box.ResetContent();
    int sel = -1;
    for (int i = 0; i < 3; ++i) {
        CString s;
        s.LoadString(nFirstString + i);
        box.AddString(s);
        if (values[i] == nValue) sel = i;
    }
    box.SetCurSel(sel);
}

int Selected(CComboBox& box, const int (&values)[3], int nCurrent)
{
    const int sel = box.GetCurSel();
    return sel >= 0 && sel < 3 ? values[sel] : nCurrent;
}

} // namespace

// Each group starts with its button of value 0, which CheckEffects uses as the fallback.
const CFontPanel::EffectButton CFontPanel::kEffectButtons[11] = {
    {IDC_FP_EFFECT_NONE, 0x0F, 0},      {IDC_FP_EFFECT_SHADOW, 0x0F, 1},    {IDC_FP_EFFECT_OUTLINE, 0x0F, 2},
    {IDC_FP_EFFECT_RELIEF, 0x0F, 4},    {IDC_FP_EFFECT_ENGRAVED, 0x0F, 8},  {IDC_FP_SCRIPT_NONE, 0x30, 0},
    {IDC_FP_SCRIPT_SUPER, 0x30, 0x10},  {IDC_FP_SCRIPT_SUB, 0x30, 0x20},    {IDC_FP_STRIKE_NONE, 0xC0, 0},
    {IDC_FP_STRIKE_SINGLE, 0xC0, 0x40}, {IDC_FP_STRIKE_DOUBLE, 0xC0, 0x80},
};

void CFontPanel::FillFaces(CComboBox& box)
{
    // A null family name makes Windows report one font of each family, so a face is not listed
    // once per style.
    CClientDC screen(nullptr);
    ::EnumFontFamilies(screen.m_hDC, nullptr, &AddTrueTypeFace, reinterpret_cast<LPARAM>(&box));
}

void CFontPanel::FillSizes(CComboBox& box)
{
    box.ResetContent();
    for (const char* size :
         {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"}) {
        const int at = box.AddString(size);
        if (at >= 0) box.SetItemData(at, (DWORD_PTR)TextRendering::LeadingInteger(size));
    }
}

void CFontPanel::SelectFace(CComboBox& box, const LOGFONT& lf)
{
    // SelectString matches beginnings, not whole names; on a miss the old selection is cleared so
    // that it does not pass for the font's face.
    if (box.SelectString(-1, lf.lfFaceName) < 0) box.SetCurSel(-1);
}

int CFontPanel::MeasurePoints(const LOGFONT& lf)
{
    TextRendering::DesktopDC desk;
    const TEXTMETRIC tm = TextRendering::MeasureFont(desk, lf);
    // Heights count 254 units to the inch and a point is 1/72 inch; internal leading is not part
    // of the point size. A height of 50 with a leading of 8 gives 42 * 72 / 254 = 11.9, rounded to
    // 12.
    return int((tm.tmHeight - tm.tmInternalLeading) * 72.0 / 254.0 + 0.5);
}

int CFontPanel::HeightOfSizeText(const CString& strSize)
{
    return TextRendering::PointsToHeight(TextRendering::LeadingInteger(strSize));
}

void CFontPanel::ShowSizeText(CComboBox& box, const CString& strSize)
{
    const int exact = box.FindStringExact(-1, strSize);
    if (exact >= 0) {
        box.SetCurSel(exact);
        return;
    }
    // The selection is cleared first, then the text is written, so the field ends up with the
    // typed size.
    box.SetCurSel(-1);
    box.SetWindowText(strSize);
}

// Relies on ascending entries with their points as item data. 13 goes in before 14 and stays in
// the list; 80 finds no larger entry, so it appears in the edit field only.
CString CFontPanel::ShowPoints(CComboBox& box, int nPoints)
{
    const CString text(std::to_string(nPoints).c_str());
    if (box.FindStringExact(-1, text) < 0)
        for (int i = 0; i < box.GetCount(); ++i)
            if ((int)box.GetItemData(i) > nPoints) {
                const int at = box.InsertString(i, text);
                if (at >= 0) box.SetItemData(at, (DWORD_PTR)nPoints);
                break;
            }
    ShowSizeText(box, text);
    return text;
}

// Each group is decided by its own bits: 0x52 checks outline (0x02), superscript (0x10) and single
// strike (0x40).
void CFontPanel::CheckEffects(CWnd* pDlg, DWORD dwEffect)
{
    for (DWORD mask : {0x0Fu, 0x30u, 0xC0u}) {
        int first = 0, chosen = 0;
        for (const EffectButton& b : kEffectButtons) {
            if (b.dwMask != mask) continue;
            if (!first) first = b.nId;
            if (b.dwValue && (dwEffect & mask) == b.dwValue) chosen = b.nId;
        }
        if (!chosen) chosen = first;
        for (const EffectButton& b : kEffectButtons)
            if (b.dwMask == mask) ::CheckDlgButton(pDlg->m_hWnd, b.nId, b.nId == chosen ? BST_CHECKED : BST_UNCHECKED);
    }
}

DWORD CFontPanel::ApplyEffectButton(DWORD dwEffect, int nId)
{
    for (const EffectButton& b : kEffectButtons)
        if (b.nId == nId) return (dwEffect & ~b.dwMask) | b.dwValue;
    return dwEffect;
}

void CFontPanel::FillAlignments(CComboBox& hBox, int nHAlign, CComboBox& vBox, int nVAlign)
{
    FillList(hBox, IDS_ALIGN_LEFT, kHValues, nHAlign);
    FillList(vBox, IDS_ALIGN_TOP, kVValues, nVAlign);
}

int CFontPanel::SelectedHAlign(CComboBox& box, int nCurrent) { return Selected(box, kHValues, nCurrent); }
int CFontPanel::SelectedVAlign(CComboBox& box, int nCurrent) { return Selected(box, kVValues, nCurrent); }
