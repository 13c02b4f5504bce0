// What the crossword sheet's two table format pages share: the cell background colour, the
// border style and colour, the font name, text colour, alignments, style, effects and angle of
// one side of the model (the grid or the clues). A page writes only what the user touched where
// its controls cannot show the model's value (a pen or a weight of their own survives).
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/SpinButtonCtrl.h"
#include "tables/TablePropertyPage.h"
#include "ui/ColorPicker.h"
#include "ui/LineStylePicker.h"

class CCrosswordModel;

class CCrosswordTablePropertyPage : public CTablePropertyPage
{
    DECLARE_DYNAMIC(CCrosswordTablePropertyPage)
public:
    CCrosswordTablePropertyPage(UINT nIDTemplate, int nPageNumber, bool bHints);

    // The model being edited; not owned.
    void SetModel(CCrosswordModel* pModel) { m_pModel = pModel; }
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // Fills the controls from the model; false without a model.
    bool FillPage();
    void NotifyModified() { Changed(); }

    CLineStylePicker& GetLineStyle() { return m_lineStyle; }
    CColorPicker& GetBackColor() { return m_backColor; }
    CColorPicker& GetBorderColor() { return m_borderColor; }
    CComboBox& GetFaceList() { return m_faceList; }
    CComboBox& GetHAlignList() { return m_hAlignList; }
    CComboBox& GetVAlignList() { return m_vAlignList; }
    // As a click in the line-style picker does.
    void OnLineStyleClicked() override;
    afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The side's backgrounds and font size, which the two pages show differently.
    virtual void FillBackgrounds() = 0;
    virtual void ApplyBackgrounds() = 0;
    virtual void FillSize() {}
    virtual void ApplySize() {}
    // A colour picker's choice, after the page has taken it.
    virtual void OnPickerChosen(int) {}

    afx_msg void OnChanged();
    DECLARE_MESSAGE_MAP()

    CCrosswordModel* m_pModel = nullptr;
    CColorPicker m_backColor;

private:
    LOGFONT& Font() const;
    LOGPEN& Pen() const;

    bool m_bHints;
    CSpinButtonCtrl m_angleSpin;
    CLineStylePicker m_lineStyle;
    CColorPicker m_borderColor;
    CColorPicker m_textColor;
    CComboBox m_vAlignList;
    CComboBox m_hAlignList;
    CString m_strFace;
    CComboBox m_faceList;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
    int m_nAngle = 0;
    // Whether the user chose a border cell or colour, and the bold state shown at the start.
    bool m_bPenTouched = false;
    int m_nBoldShown = 0;
};
