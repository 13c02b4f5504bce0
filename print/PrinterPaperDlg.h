// "Drucker Papierformat": asks which of a printer's papers stands for a paper name the driver does
// not know. The page mapping opens it and remembers the answer; it closes only with a choice, or
// by itself when the printer offers no papers.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "print/PrinterPaperChooser.h"

#include <vector>

struct PRINTER_INFO_2;

class CPrinterPaperDlg : public CDialog
{
public:
    enum { IDD = 684 };
    CPrinterPaperDlg(const CString& strPaper, CWnd* pParent = nullptr);

    void SetPrinter(PRINTER_INFO_2* pPrinter) { m_pPrinter = pPrinter; }
    int GetPaperIndex() const { return m_nChosenPaper; }

    // Why the paper names of a printer could not be read.
    enum class PaperNamesFault { None, NoSize, NoBuffer, NoNames };
    // The printer's paper names in driver order, each at most 64 characters (not trimmed); with
    // the printer's own device mode, or a temporary one from the driver when it has none.
    static PaperNamesFault ReadPaperNames(const PRINTER_INFO_2* pPrinter, std::vector<CString>& names);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelchangePaper();
    DECLARE_MESSAGE_MAP()

    CComboBox m_comboPapers;
    CString m_strMessage;
    int m_nChosenPaper = -1;
    PRINTER_INFO_2* m_pPrinter = nullptr;
    CString m_strPaper;
};

// Answers the page mapping's question with the dialog above.
class CPrinterPaperDlgChooser : public IPrinterPaperChooser
{
public:
    bool ChoosePaper(const PRINTER_INFO_2* pPrinter, const CString& strPaperName, UINT& nPaperIndex) override;
};
