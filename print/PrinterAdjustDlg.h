// "Drucker Justieren": calibrates one printer. "Test" prints two lines meant to lie 10 mm from
// the left and the top paper edge; the user types where they landed, in millimetres, and OK keeps
// the distances in the printer's profile section and hands them to the print manager.
#pragma once

#include "platform/user/Dialog.h"

class CDC;

class CPrinterAdjustDlg : public CDialog
{
public:
    enum { IDD = 415 };
    CPrinterAdjustDlg(CDC* pDC, const CString& strPrinter, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTest();
    // Prints the test page on the DC; false when the document or page could not be started.
    static bool PrintTestPage(CDC* pDC, float fNormalX, float fNormalY);

    float m_fOffsetX = 0;
    float m_fOffsetY = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

    CDC* m_pDC;
    CString m_strNormalX;
    CString m_strNormalY;
    CString m_strPrinter;
    float m_fNormalY = 0;
    float m_fNormalX = 0;
    BYTE m_bPrinting = 0;
};
