// The font controls the text attribute dialogs share: the TrueType face list, the sixteen sizes,
// sizes in points against LOGFONT heights, the three effect groups and the alignment lists.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

class CComboBox;
class CWnd;

class CFontPanel
{
public:
    // The TrueType families of the screen.
    static void FillFaces(CComboBox& box);
    // The sixteen sizes, each entry carrying its number of points.
    static void FillSizes(CComboBox& box);
    // Selects the first face that begins with the LOGFONT's face name; none when no face does.
    static void SelectFace(CComboBox& box, const LOGFONT& lf);
    // The font's size in points, measured on the desktop.
    static int MeasurePoints(const LOGFONT& lf);
    // The largest size in points a typed size may have: the three digits the text dialog's size
    // field holds, well inside the heights a saved text is read back with.
    static constexpr int kMaxPoints = 999;
    // The height of the leading number of the text in points; 0 when there is none.
    static int HeightOfSizeText(const CString& strSize);
    // After the size text went into the box: writes it into the edit field when no list entry is
    // exactly that text, so that 13 is not shown as the first entry beginning with it.
    static void ShowSizeText(CComboBox& box, const CString& strSize);
    // Shows the size, put into the list before the first larger entry (not past the last) when the
    // list lacks it; the text shown.
    static CString ShowPoints(CComboBox& box, int nPoints);

    // The three groups of the effect word: mask and, per button, its value.
    struct EffectButton
    {
        int nId;
        DWORD dwMask;
        DWORD dwValue;
    };
    static const EffectButton kEffectButtons[11];
    // Checks one button of each group from the word; a value no button has checks the group's
    // "kein Effekt".
    static void CheckEffects(CWnd* pDlg, DWORD dwEffect);
    // The word with the group of the clicked button set to its value; the word as it was when the
    // id is no effect button.
    static DWORD ApplyEffectButton(DWORD dwEffect, int nId);

    // Horizontal 0, 1, 2 (left, centred, right) and vertical 0, 4, 8 (top, centred, bottom).
    static void FillAlignments(CComboBox& hBox, int nHAlign, CComboBox& vBox, int nVAlign);
    // The alignment of the selected entry, or nCurrent with none selected.
    static int SelectedHAlign(CComboBox& box, int nCurrent);
    static int SelectedVAlign(CComboBox& box, int nCurrent);
};
