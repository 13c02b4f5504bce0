// The colour-choosing button of dialogs: a swatch with a drop-down arrow that opens the colour
// popup and reports each step to its parent (wParam the colour, lParam the control id).
#pragma once

#include "ui/ColorPopup.h"

class CColorPicker : public CWnd
{
    DECLARE_DYNCREATE(CColorPicker)
public:
    CColorPicker();
    ~CColorPicker() override = default;

    COLORREF GetColor() const { return m_nSelectionMode == 1 ? m_crColorText : m_crColorBk; }
    void SetColor(COLORREF crColor) { m_nSelectionMode == 1 ? SetTextColor(crColor) : SetBkColor(crColor); }
    void SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return m_crColorBk; }
    void SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const { return m_crColorText; }
    void SetDefaultText(LPCTSTR szDefaultText) { m_strDefaultText = szDefaultText ? szDefaultText : ""; }
    void SetCustomText(LPCTSTR szCustomText) { m_strCustomText = szCustomText ? szCustomText : ""; }
    BOOL IsActive() const { return m_bActive; }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    void PreSubclassWindow() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AdjustSize();
    void Open();
    void Notify(UINT message, COLORREF crColor);
    DECLARE_MESSAGE_MAP()

    BOOL m_bActive = FALSE;
    BOOL m_bTrackSelection = FALSE;
    COLORREF m_crColorBk;
    COLORREF m_crColorText;
    UINT m_nSelectionMode = 2;
    CRect m_ArrowRect;
    CString m_strDefaultText;
    CString m_strCustomText;
};

// Loading sets the picker's colour, saving reads it.
void DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& crColor);
