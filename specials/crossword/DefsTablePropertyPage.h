// The page "Format Fragen" of the crossword sheet: the clue table's formatting, with a colour
// for its cells and the font size.
#pragma once

#include "specials/crossword/CrosswordTablePropertyPage.h"

class CDefsTablePropertyPage : public CCrosswordTablePropertyPage
{
    DECLARE_DYNCREATE(CDefsTablePropertyPage)
public:
    enum { kPageNumber = 3 };

    CDefsTablePropertyPage();

    CComboBox& GetSizeList() { return m_sizeList; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPickerChosen(int nId) override;
    void FillBackgrounds() override;
    void ApplyBackgrounds() override;
    void FillSize() override;
    void ApplySize() override;

    afx_msg void OnSizeChanged();
    DECLARE_MESSAGE_MAP()

private:
    // Inserts the size before the first larger entry (not past the last) and selects it.
    void ShowSize(int nPoints);

    CString m_strSize;
    CString m_strSizeShown;
    CComboBox m_sizeList;
    // Whether the user chose a cell colour: only then does it replace a picture background.
    bool m_bColorChosen = false;
};
