// "Rand" of the table cell property sheet: which sides of the selected cells carry a border line,
// and the line's style, width and colour. Sides in which the cells differ show as mixed and stay
// as they are unless the user sets them; the cells change only when the sheet applies its pages.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/user/Button.h"
#include "platform/user/PropertyPage.h"
#include "ui/ColorPicker.h"
#include "ui/LineStylePicker.h"

#include <functional>
#include <vector>

class CBorderPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CBorderPropertyPage)
public:
    // Sides of a cell's border pens.
    enum { kLeft = 1, kTop = 2, kRight = 3, kBottom = 4 };
    // The pen style that draws nothing.
    static constexpr UINT kNoPen = 5;
    // Side states.
    enum { kOff = 0, kOn = 1, kMixed = 2 };

    CBorderPropertyPage();
    ~CBorderPropertyPage() override = default;

    // The cells the page edits (not owned), given before the page is created; a cell has
    // GetBorderPen(side) and SetBorderPen(side, pen).
    template <class Cell> void SetTarget(const std::vector<Cell*>& cells)
    {
        m_target.clear();
        for (Cell* c : cells)
            m_target.push_back({[c](int side) { return c->GetBorderPen(side); },
                                [c](int side, const LOGPEN& pen) { c->SetBorderPen(side, pen); }});
    }
    // A side's state, 1 to 4.
    int GetSideState(int nSide) const { return *State(nSide); }
    // Writes the sides into the cells and tells the sheet (WM_USER + 1).
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnNone();
    void OnOutline();
    void OnSide();
    void OnStyleClicked();
    LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Target
    {
        std::function<LOGPEN(int)> get;
        std::function<void(int, const LOGPEN&)> set;
    };
    const int* State(int nSide) const;
    int* State(int nSide) { return const_cast<int*>(static_cast<const CBorderPropertyPage*>(this)->State(nSide)); }
    void LayOut();
    void SetAll(int nState);

    CLineStylePicker m_lineStyle;
    CColorPicker m_colorPicker;
    CButton m_outlineButton;
    CButton m_noneButton;
    CButton m_bottomBox;
    CButton m_rightBox;
    CButton m_topBox;
    CButton m_leftBox;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    std::vector<Target> m_target;
    LineStyleCell* m_pChosen = nullptr;
    CBitmap m_bitmaps[6];
};
