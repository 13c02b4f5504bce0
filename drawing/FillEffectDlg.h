// Lets the user choose a fill effect: the gradient's direction and its two colours, with a live
// preview of the gradient drawn through an 8-bit picture whose colour table is the ramp between
// the colours. On "Abbrechen" the caller keeps its old values.
#pragma once

#include "platform/gdi/Palette.h"
#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "ui/ColorSwatchButton.h"

class CFillEffectDlg : public CDialog
{
public:
    CFillEffectDlg(int nType, COLORREF color1, COLORREF color2, CWnd* pParent = nullptr);
    ~CFillEffectDlg() override;

    int GetType() const { return m_nType; }
    COLORREF GetColor1() const { return m_color1; }
    COLORREF GetColor2() const { return m_color2; }

    // The preview's colour index at a pixel (x, stored row y), for tests; -1 outside.
    int PreviewIndexAt(int x, int y) const;
    // The ramp between the colours: entry 0 is colour 2, entry 255 colour 1.
    static void BuildRamp(COLORREF color1, COLORREF color2, RGBQUAD ramp[256]);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSelchangeList();
    void OnColor1();
    void OnColor2();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void DrawPreview(int nType);
    void CreateRampPalette();
    // Runs the colour dialog for a swatch; true and the new colour stored when chosen.
    bool PickColor(CColorSwatchButton& swatch, COLORREF& color);

    int m_nType;
    COLORREF m_color1;
    COLORREF m_color2;
    CComboBox m_list;
    CColorSwatchButton m_swatch1;
    CColorSwatchButton m_swatch2;
    HDC m_hMemDC = nullptr;
    HBITMAP m_hDib = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    BYTE* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CPalette m_palette;
};
