// "Papierformat %d von %d": pages through, edits, adds and deletes the paper formats of the
// printed project's category, previews each one on the chosen printer's paper, test-prints its
// outlines, and OK writes the whole list to the category's paper-format file. It works on a copy
// of the print dialog's list, which the print dialog adopts after OK.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/SpinButtonCtrl.h"

#include <set>

class CDC;
class CPaperFormat;
class CPaperFormatCatalog;
class CPaperPreviewWnd;
class CScrollBar;
struct PRINTER_INFO_2;

class CPaperFormatEditorDlg : public CDialog
{
public:
    enum { IDD = 729 };
    CPaperFormatEditorDlg(CPaperFormatCatalog* pList, CPaperFormat* pCurrent, PRINTER_INFO_2* pPrinter, CWnd* pParent);
    ~CPaperFormatEditorDlg() override;

    // The shown record: one of the list, or null once the list is empty.
    CPaperFormat* GetCurrentFormat() const { return m_pCurrent; }
    CPaperPreviewWnd* GetPreview() const { return m_pPreview; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Loading (bSave false) puts the record, or empty fields for none, into the controls; saving
    // copies the fields into the record.
    void ExchangeFormat(CPaperFormat* pFormat, bool bSave);
    // Reads every control into the fields. Quietly (while the user types) a field that does not
    // read keeps its previous value; otherwise it is told and reading stops there.
    bool ReadControls(bool bQuiet);
    void WriteControls();
    void SetSpinPositions();
    void UpdatePreview();
    void ShowRecord(CPaperFormat* pFormat);
    void SelectByPrefix(CComboBox& combo, CString& strField, const CString& strValue);
    void OnSelchange(CComboBox& combo, CString& strField);
    void OnChangeCentimetres(CSpinButtonCtrl& spin, const float& fValue);
    CDC* CreateTestPrintDC();

    afx_msg void OnChangeRowGap();
    afx_msg void OnChangeColumnGap();
    afx_msg void OnChangeTopMargin();
    afx_msg void OnChangeLeftMargin();
    afx_msg void OnChangeFoldLeft();
    afx_msg void OnChangeFoldTop();
    afx_msg void OnChangePrintWidth();
    afx_msg void OnChangePrintHeight();
    afx_msg void OnChangeRows();
    afx_msg void OnChangeColumns();
    afx_msg void OnKillfocusPaperName();
    afx_msg void OnSelchangeOrientation();
    afx_msg void OnSelchangeShape();
    afx_msg void OnSelchangeContour();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnFirst();
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnLast();
    afx_msg void OnNew();
    afx_msg void OnDelete();
    afx_msg void OnTestPrint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CPaperFormatCatalog* m_pList;
    CPaperFormat* m_pCurrent;
    PRINTER_INFO_2* m_pPrinter;
    CPaperPreviewWnd* m_pPreview = nullptr;
    bool m_bTestPrinting = false;
    bool m_bWriting = false; // set while the dialog writes its own controls
    bool m_bQuiet = false;   // set while a change handler reads the controls
    // Records of the file that could not be printed when the dialog opened: OK writes them back
    // as they are rather than asking for them to be mended.
    std::set<const CPaperFormat*> m_unusableAtOpening;

    CString m_strKind;
    CString m_strDescription;
    CString m_strPaperName;
    int m_nColumns = 1;
    float m_fRowGap = 0;
    float m_fColumnGap = 0;
    int m_nRows = 1;
    float m_fTopMargin = 0;
    float m_fLeftMargin = 0;
    CString m_strOrderNumber;
    CString m_strProducer;
    float m_fFoldLeft = 0;
    float m_fFoldTop = 0;
    float m_fPrintWidth = 0;
    float m_fPrintHeight = 0;
    CString m_strFormatType;
    CString m_strOrientation;
    CString m_strShape;
    CString m_strContour;
    CString m_strSource;

    CComboBox m_comboOrientation;
    CComboBox m_comboShape;
    CComboBox m_comboContour;
    CSpinButtonCtrl m_spinColumns;
    CSpinButtonCtrl m_spinRowGap;
    CSpinButtonCtrl m_spinColumnGap;
    CSpinButtonCtrl m_spinRows;
    CSpinButtonCtrl m_spinTopMargin;
    CSpinButtonCtrl m_spinLeftMargin;
    CSpinButtonCtrl m_spinFoldLeft;
    CSpinButtonCtrl m_spinFoldTop;
    CSpinButtonCtrl m_spinPrintWidth;
    CSpinButtonCtrl m_spinPrintHeight;
};
