// The colour picker's drop-down: a borderless pop-up with 40 named colours in 8 columns, an
// optional default entry above them and an optional custom entry below. It reports the hot
// cell and its end to the picker and deletes itself when its window is destroyed.
#pragma once

#include "core/ColorTable.h"
#include "platform/mfc/Rect.h"
#include "platform/user/ToolTipCtrl.h"
#include "platform/user/Wnd.h"

#define WM_CP_SELCHANGE (WM_USER + 1001)
#define WM_CP_DROPDOWN (WM_USER + 1002)
#define WM_CP_CLOSEUP (WM_USER + 1003)
#define WM_CP_SELENDOK (WM_USER + 1004)
#define WM_CP_SELENDCANCEL (WM_USER + 1005)
#define WM_CP_COLORPICKED (WM_USER + 1006)

#define CELL_DEFAULT (-3)
#define CELL_DIALOG (-2)
#define CELL_NONE (-1)

class CColorPopup : public CWnd
{
public:
    CColorPopup(CPoint p, COLORREF crColor, CWnd* pParentWnd, LPCTSTR szDefaultText = nullptr,
                LPCTSTR szCustomText = nullptr);
    ~CColorPopup() override = default;

    static const ColorTableEntry* const ColorTable; // the program's colour table
    static const int ColorCount;

    virtual BOOL CreatePopup(CPoint p);
    virtual void AdjustSize();

    int CellRow(int nIndex) const;
    int CellColumn(int nIndex) const;
    int CellIndex(int nRow, int nCol) const;
    BOOL GetCellRect(int nIndex, LPRECT rect) const;
    int GetHotCell() const { return m_nCurrentSel; }
    int GetChosenCell() const { return m_nChosenColorSel; }
    COLORREF GetCurrentColor() const { return m_crColor; }
    const CRect& GetWindowRectOnScreen() const { return m_WindowRect; }
    int GetCellSize() const { return m_nBoxSize; }
    int GetMargin() const { return m_nMargin; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AddToolTips();
    void PostNcDestroy() override;

    void FindChosenCell(COLORREF crColor);
    void SelectCell(int nIndex);
    void FinishSelection(UINT nMessage);
    void DrawCell(CDC* pDC, int nIndex);
    void Paint();
    void OnMouseMoveAt(CPoint point);
    void OnKey(UINT nChar);

    bool HasDefault() const { return !m_strDefaultText.IsEmpty(); }
    bool HasCustom() const { return !m_strCustomText.IsEmpty(); }

    int m_nNumColors = 40;
    int m_nNumColumns = 8;
    int m_nNumRows = 5;
    int m_nBoxSize = 18;
    int m_nMargin = 2;
    int m_nCurrentSel = CELL_NONE;
    int m_nChosenColorSel = CELL_NONE;
    CString m_strDefaultText;
    CString m_strCustomText;
    CRect m_CustomTextRect;
    CRect m_DefaultTextRect;
    CRect m_WindowRect;
    HFONT m_hFont = nullptr;
    COLORREF m_crInitialColor;
    COLORREF m_crColor;
    CWnd* m_pParent;
    CToolTipCtrl m_toolTip; // the colour names over the cells
    bool m_bFinishing = false;
};
