// The state of the print dialog's preview: its own copy of the print-job record, the printer's
// paper size and printable area, and one side of one printed sheet rendered into a page bitmap
// of at most one pixel per tenth of a millimetre. Rendered bitmaps are kept per sheet, side and
// zoom until the record changes, so paging and zooming back show them without a new render.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "platform/user/Document.h"
#include "print/PrintInfo.h"

#include <cstdint>
#include <functional>
#include <vector>

struct PRINTER_INFO_2;
class CPreviewView;

class CPreviewDocument : public CDocument
{
    DECLARE_DYNCREATE(CPreviewDocument)
public:
    CPreviewDocument();
    ~CPreviewDocument() override;
    CPreviewDocument(const CPreviewDocument&) = delete;
    CPreviewDocument& operator=(const CPreviewDocument&) = delete;

    BOOL OnNewDocument() override;
    void DeleteContents() override;
    void Serialize(CArchive& ar) override;

    void SetPrinterSource(PRINTER_INFO_2** ppPrinterInfo) { m_ppPrinterInfo = ppPrinterInfo; }
    void SetPrintInfo(const PrintInfo* pSource);
    PrintInfo* GetPrintInfo() const { return m_pPrintInfo; }
    void UpdatePrintInfo(const PrintInfo* pSource, bool bForce);
    bool RenderPreview();
    void UpdatePreview();
    void ReleasePreview();

    void SetZoom(int nZoom) { m_nZoom = nZoom; }
    int GetZoom() const { return m_nZoom; }
    // The pages of the preview: the printed sheets, and when both sides of a two-sided card
    // print, their backs after them.
    void SetSheet(int nSheet);
    int GetSheet() const;
    int GetSheetCount() const;
    // The sheets the job prints, each side counted once.
    int GetPrintedSheetCount() const;
    // The side shown: 0 front, 1 back. The side chosen to print turns it.
    void SetPage(int nPage);
    int GetPage() const { return m_nPage; }
    CSize GetPaperSize() const { return m_sizePaper; }
    CSize GetBitmapSize() const { return m_sizeBitmap; }
    CRect GetPrintArea() const { return m_rectPrintArea; }
    CString GetLeftMargin() const { return m_strLeftMargin; }
    CString GetTopMargin() const { return m_strTopMargin; }
    CString GetRightMargin() const { return m_strRightMargin; }
    CString GetBottomMargin() const { return m_strBottomMargin; }
    void ShowRulers(bool b) { m_bShowRulers = b; }
    bool AreRulersShown() const { return m_bShowRulers; }
    void ShowPrintArea(bool b) { m_bShowPrintArea = b; }
    bool IsPrintAreaShown() const { return m_bShowPrintArea; }

    // The memory device context holding the page bitmap; null while nothing is rendered.
    CDC* GetMemDC() const { return m_pPrintInfo ? m_pPrintInfo->pDC : nullptr; }
    // How "paper not supported" (31369) is told; by default a message box each time. The print
    // dialog tells it once per printer and paper.
    void SetUnsupportedTeller(std::function<void()> fnTell) { m_fnTellUnsupported = std::move(fnTell); }
    // Renders done by CPrintManager::RenderPage since the document was made.
    int GetRenderCount() const { return m_nRenders; }
    // The sheets a job prints: nLabels labels from position nFirst (from 1) on sheets of nPerSheet
    // positions; 0 when nothing prints or a sheet has no positions.
    static int SheetsFor(int64_t nLabels, int64_t nFirst, int64_t nPerSheet);

protected:
    CPreviewView* FirstPreviewView() const;
    void TellUnsupported();
    void DropCache();
    // The project's category prints a back and the project has one.
    bool HasBack() const;
    bool ShowsBothSides() const;

    CString m_strLeftMargin;
    CString m_strTopMargin;
    CString m_strRightMargin;
    CString m_strBottomMargin;
    bool m_bShowRulers = false;
    bool m_bShowPrintArea = false;
    int m_nSheet = 0; // the printed sheet shown
    int m_nPage = 0;
    int m_nZoom = 100;
    CSize m_sizePaper{0, 0};
    PrintInfo* m_pPrintInfo = nullptr;
    PRINTER_INFO_2** m_ppPrinterInfo = nullptr;
    CRect m_rectPrintArea{0, 0, 0, 0};
    CSize m_sizeBitmap{0, 0};
    HBITMAP m_hOldBitmap = nullptr;

private:
    struct Rendered
    {
        int sheet, page;
        CSize bitmap, paper;
        DWORD flags;
        HBITMAP hBitmap;
    };
    std::vector<Rendered> m_cache; // the newest last
    std::function<void()> m_fnTellUnsupported;
    int m_nRenders = 0;
};
