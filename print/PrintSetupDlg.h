// "Drucken...": every print starts here. The user chooses printer, paper producer and paper
// format, the sides, copies, first position and number of positions, the options, and may
// collect several motifs into a print list. The result is the print-job record handed to
// CPrintManager::Print.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/ListBox.h"
#include "platform/user/SpinButtonCtrl.h"
#include "print/PrintInfo.h"

#include <set>
#include <string>
#include <vector>

class CPaperFormat;
class CPaperFormatCatalog;
class CPreviewWndFrame;
class CPrjType;
class CXmlProject;
struct PRINTER_INFO_2;

class CPrintSetupDlg : public CDialog
{
public:
    enum { IDD = 738 };
    explicit CPrintSetupDlg(CWnd* pParent = nullptr);
    ~CPrintSetupDlg() override;

    void ShowSideSelection(const bool& bTwoSided);
    void SetProject(CXmlProject* pProject);
    PrintInfo* GetPrintInfo() { return m_lpPrintInfo; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The print command's order: the project and its type go to the print manager, the dialog
    // runs with the sides shown for two or more pages, and OK prints. True when a job ran.
    static bool PrintProject(CXmlProject* pProject, CPrjType* pPrjType);

    // The paper-format file of a category's print-file path below the data folder; empty when
    // the path would leave that folder (a drive, a network path, "..").
    static CString PaperFormatPath(const CString& strDataFolder, const CString& strRelative);
    // The product-information key: the producer's first three characters and the article number,
    // letters and digits only.
    static CString PaperInfoKey(const CString& strProducer, const CString& strOrderNumber);
    // The address of the "Web" template with its one "%s" replaced by the URL-encoded key; empty
    // when the template is not an http:// or https:// address with exactly that placeholder.
    static CString PaperInfoAddress(const CString& strTemplate, const CString& strKey);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ExchangePrintInfo(const bool& bSave, const bool& bForce);
    int PositionsPerSheet() const;
    int LargestDocumentCount() const;
    bool ProjectHasCounter() const;
    void FillComboSides();
    bool FillComboPrinters();
    void ApplyPrintOffsets(const CString& strPrinter);
    bool CreatePrinterDC();
    // The paper index the page mapping gives for the format; -1 (told once per printer and
    // format) when there is none or the index is beyond the driver's list of nCount papers.
    int MappedPaperIndex(int nCount);
    void TellUnsupported();
    bool LoadPageTypes();
    bool FillComboProducers();
    bool FillListPaperFormats();
    // Selects the producer and the format of these names, else the first of each.
    void SelectChoice(const CString& strProducer, const CString& strFormat);
    // Selects the record equal to the format; false when the lists hold none.
    bool SelectFormat(const CPaperFormat& format);
    void SetPrintListButtons(bool bShow);
    void SetDeleteButtons();
    void EnableDocuments(bool bEnable);
    void SetDocumentRange(int nMin, int nMax);
    void RememberChoice();

    afx_msg void OnSelchangeComboPrinters();
    afx_msg void OnPrinterProperties();
    afx_msg void OnSelchangeComboProducers();
    afx_msg void OnSelchangeListPaperFormats();
    afx_msg void OnPaperInfo();
    afx_msg void OnPrintFormat();
    afx_msg void OnMixMotifs();
    afx_msg void OnAddMotif();
    afx_msg void OnRemoveMotif();
    afx_msg void OnNewMotif();
    afx_msg void OnRemoveAllMotifs();
    afx_msg void OnSelchangeComboSides();
    afx_msg void OnContour();
    afx_msg void OnMirror();
    afx_msg void OnRotate180();
    afx_msg void OnSerialPrint();
    afx_msg void OnSort();
    afx_msg void OnChangeCopies();
    afx_msg void OnChangeDocuments();
    afx_msg void OnChangeFirstPosition();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMapPages();
    afx_msg void OnAdjust();
    afx_msg void OnDestroy();

    // The embedded preview over the group box "Vorschau": its frame, view and document go with
    // the dialog's window.
    bool InitPreviewFrame();
    // The preview frame while it is a window, else null.
    CPreviewWndFrame* PreviewFrame() const;
    bool IsPreviewBestFit() const;
    void RefreshPreview(bool bForce);
    void FitPreviewAgain();
    void ShowPreviewSheet(int nSheet);
    afx_msg LRESULT OnPreviewFullscreen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    static BOOL CALLBACK ShowChildWindowProc(HWND hWnd, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CPreviewWndFrame* m_pPreviewFrame = nullptr;
    HWND m_hPreviewFrame = nullptr;

    CSpinButtonCtrl m_spinOverfill;
    CComboBox m_comboSides;
    int m_nCopies = 1;
    int m_nFirstPosition = 1;
    int m_nDocuments = 1;
    CSpinButtonCtrl m_spinFirstPosition;
    CSpinButtonCtrl m_spinDocuments;
    CSpinButtonCtrl m_spinCopies;
    CComboBox m_comboPrinters;
    CListBox m_listPaperFormats;
    CComboBox m_comboProducers;
    CString m_strCardGap;
    CString m_strMargins;
    CString m_strPrintArea;
    CString m_strOrientation;
    int m_bContour = 0;
    int m_bMirror = 0;
    int m_bRotate180 = 0;
    int m_bSerialPrint = 0;
    int m_nOverfill = 0;
    int m_bSort = 1;
    int m_bMixMotifs = 0;
    bool m_bTwoSided = false;
    DWORD m_dwReturned = 0;
    std::vector<BYTE> m_pPrnInfo; // the spooler's records and the strings they point to
    PRINTER_INFO_2* m_pSelPrinter = nullptr;
    PrintInfo* m_lpPrintInfo;
    CPaperFormatCatalog* m_pPageTypes = nullptr;

    std::vector<std::vector<BYTE>> m_devModes; // device modes made for records that had none
    std::set<std::string> m_told;              // printer and paper name already told 31369
    bool m_bToldNow = false;                   // 31369 shown since "Drucken" was pressed
    CString m_strRememberedProducer;
    CString m_strRememberedFormat;
    bool m_bListsFilled = false; // the producer and format lists were filled by the set-up
    bool m_bInHandler = false;   // set while a handler puts the fields into the controls
    bool m_bSettingUp = false;   // set while OnInitDialog runs
    int m_nDocumentsMin = 1;     // the range of the document count's spin
    int m_nDocumentsMax = 1;
};
