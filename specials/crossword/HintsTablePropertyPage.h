// The page "Formatierung Antworten" of the crossword sheet: the grid table's formatting, with a
// colour or a picture for the text cells and for the locked cells.
#pragma once

#include "specials/crossword/CrosswordTablePropertyPage.h"

class CTableBackground;

class CHintsTablePropertyPage : public CCrosswordTablePropertyPage
{
    DECLARE_DYNCREATE(CHintsTablePropertyPage)
public:
    enum { kPageNumber = 2 };

    CHintsTablePropertyPage();

    CColorPicker& GetLockedColor() { return m_lockedColor; }
    // The picture chooser of group 0 (text cells) or 1 (locked cells).
    void ChoosePicture(int nGroup);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void FillBackgrounds() override;
    void ApplyBackgrounds() override;

    afx_msg void OnTextColorRadio();
    afx_msg void OnTextPictureRadio();
    afx_msg void OnLockedColorRadio();
    afx_msg void OnLockedPictureRadio();
    afx_msg void OnTextBrowse() { ChoosePicture(0); }
    afx_msg void OnLockedBrowse() { ChoosePicture(1); }
    DECLARE_MESSAGE_MAP()

private:
    CTableBackground* Background(int nGroup) const;
    // Shows the group's colour or picture controls for the radio index.
    void EnableGroup(int nGroup);
    void ChooseRadio(int nGroup, int nRadio);

    CColorPicker m_lockedColor;
    CString m_strPath[2];
    // 0 colour, 1 picture; -1 while the background is of neither type.
    int m_nRadio[2] = {-1, -1};
};
