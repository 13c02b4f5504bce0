// The page "Format" of the playlist sheet: the cells' background colour, border line, font,
// colours, alignment and effects, and which of title row, subtitle row, number and play-time
// columns show.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/PropertyPage.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorPicker.h"
#include "ui/LineStylePicker.h"

class CDrawPlayList;

class CPlayListTablePropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CPlayListTablePropertyPage)
public:
    enum { kPageKey = 1 };

    CPlayListTablePropertyPage();
    ~CPlayListTablePropertyPage() override = default;

    void SetPlayList(CDrawPlayList* pPlayList) { m_pPlayList = pPlayList; }
    CComboBox& GetSizeList() { return m_sizeList; }
    CColorPicker& GetBackColor() { return m_backColor; }
    CLineStylePicker& GetLineStyle() { return m_lineStyle; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnChange();
    afx_msg void OnBold();
    afx_msg void OnChangeRange(UINT nId);
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    void OnLineStyleClicked();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void NotifyModified();
    // Inserts the size before the first larger entry (not past the last) and selects it.
    void ShowSize(int nPoints);

    CDrawPlayList* m_pPlayList = nullptr;
    CColorPicker m_backColor;
    CColorPicker m_borderColor;
    CColorPicker m_textColor;
    CLineStylePicker m_lineStyle;
    CSpinButtonCtrl m_rotationSpin;
    CComboBox m_faceList;
    CComboBox m_sizeList;
    CComboBox m_hAlignList;
    CComboBox m_vAlignList;
    CString m_strSize;
    CString m_strFace;
    int m_nBold = 0, m_nItalic = 0, m_nUnderline = 0;
    int m_nShow[4] = {0, 0, 0, 0};
    int m_nAngle = 0;
    int m_nAppliedCell = -1;
    bool m_bReady = false;
    // What the user touched: only these reach the record on apply.
    bool m_bBackChanged = false;
    bool m_bPenChanged = false;
    bool m_bBoldChanged = false;
};
