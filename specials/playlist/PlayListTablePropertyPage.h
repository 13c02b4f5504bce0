// The page "Format" of the playlist sheet: the cells' background colour, border line, font,
// colours, alignment and effects, and which of title row, subtitle row, number and play-time
// columns show.
#pragma once

#include "tables/TableFormatPage.h"
#include "ui/LineStylePicker.h"

class CDrawPlayList;

class CPlayListTablePropertyPage : public CTableFormatPage
{
    DECLARE_DYNCREATE(CPlayListTablePropertyPage)
public:
    enum { kPageKey = 1 };

    CPlayListTablePropertyPage();
    ~CPlayListTablePropertyPage() override = default;

    void SetPlayList(CDrawPlayList* pPlayList) { m_pPlayList = pPlayList; }
    CLineStylePicker& GetLineStyle() { return m_lineStyle; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    void OnLineStyleClicked() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    CDrawPlayList* m_pPlayList = nullptr;
    CColorPicker m_borderColor;
    CLineStylePicker m_lineStyle;
    CComboBox m_hAlignList;
    CComboBox m_vAlignList;
    int m_nShow[4] = {0, 0, 0, 0};
    // The border pen reaches the record on apply only when the user touched it.
    bool m_bPenChanged = false;
};
