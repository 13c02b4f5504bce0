// The sheet inside the paper-format editor: the chosen printer's paper, scaled to fit the window,
// with every position of the shown paper format as a light grey rectangle. UpdatePreview renders
// the sheet once into a picture; painting only copies that picture.
#pragma once

#include "platform/mfc/String.h"
#include "platform/user/Wnd.h"

#include <memory>
#include <vector>

class CBitmap;
class CDC;
class CPaperFormat;
struct PRINTER_INFO_2;

class CPaperPreviewWnd : public CWnd
{
public:
    CPaperPreviewWnd() = default;
    ~CPaperPreviewWnd() override;

    void SetPrinter(PRINTER_INFO_2* pPrinter) { m_pPrinter = pPrinter; }
    // Does not redraw.
    void SetPaperFormat(CPaperFormat* pFormat) { m_pFormat = pFormat; }
    void UpdatePreview();

    // The positions of the format on its paper, in tenths of a millimetre from the paper's
    // top-left corner, folds taken off their left and top edges.
    static std::vector<CRect> PositionRects(const CPaperFormat& format);

    // The sheet picture (null before the first successful preparation), its size in pixels and
    // where painting places it in the client area.
    CDC* GetSheetDC() const { return m_pSheetDC.get(); }
    CSize GetSheetSize() const { return m_sizeSheet; }
    CPoint GetSheetOrigin() const;
    // The paper of the last successful preparation in tenths of a millimetre, oriented.
    CSize GetPaperSize() const { return m_sizePaper; }

protected:
    bool PrepareSheet();
    void DrawLayout();
    void FreeSheet();

    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    PRINTER_INFO_2* m_pPrinter = nullptr;
    CPaperFormat* m_pFormat = nullptr;
    std::unique_ptr<CDC> m_pSheetDC;
    std::unique_ptr<CBitmap> m_pSheet;
    CBitmap* m_pOldBitmap = nullptr;
    CSize m_sizeSheet{0, 0};
    CSize m_sizePaper{0, 0};
    int m_nScale = 0; // hundredths: pixels per tenth of a millimetre
};
