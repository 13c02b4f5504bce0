// The one object through which the program prints: the project to print, the current printer and
// its offsets, the saved printing preferences of every printer, the print list of mixed motifs,
// the sides, the remembered paper-format choices and the page mapping. Print runs one job of a
// PrintInfo record: every project page is rendered once into a page image and printed at every
// chosen position of each sheet, each sheet a document of its own.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "platform/mfc/TypedPtr.h"
#include "print/PageMapping.h"
#include "print/PaperFormatList.h"
#include "print/PrintInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class CCategory;
class CParticipantList;
class CPrjType;
class CPrnPageMemDC;
class CWnd;
class CXmlPage;
class CXmlProject;
struct PRINTER_INFO_2;

typedef CTypedPtrList<CObList, CXmlProject*> CPrintProjectList;

class CPrintManager : public CObject
{
    DECLARE_DYNCREATE(CPrintManager)
public:
    CPrintManager();
    ~CPrintManager() override;
    CPrintManager(const CPrintManager&) = delete;
    CPrintManager& operator=(const CPrintManager&) = delete;

    // The page mapping reads its registry key, then the paper-format choices; "Win9xShape".
    bool LoadSettings();
    // Only after LoadSettings: what was never read is not overwritten.
    bool SaveSettings();

    // ---- the project to print ----
    void SetPrjType(CPrjType* pPrjType) { m_pPrjType = pPrjType; }
    void SetProject(CXmlProject* pProject) { m_pProject = pProject; }
    CXmlProject* GetProject() const { return m_pProject; }
    CPrjType* GetPrjType() const { return m_pPrjType; }
    bool CanMixMotifs() const;

    // ---- printers ----
    void SetCrtPrinter(const CString& strPrinter) { m_strCrtPrinter = strPrinter; }
    CString GetCrtPrinter();
    // The whole name of the default printer (before its first comma), "" when there is none.
    static CString GetDefaultPrinter();
    void SyncPrinters(PRINTER_INFO_2* lpPrinters, DWORD dwPrintersCount, BOOL bSaveInfo);
    void SetPrintOffsets(int x, int y);
    float GetPrintOffsetX() const { return m_fPrintOffsetX; }
    float GetPrintOffsetY() const { return m_fPrintOffsetY; }

    // ---- print mode and print list ----
    void SetPrintMode(const int& nMode) { m_nPrintMode = nMode; }
    int GetPrintMode() const { return m_nPrintMode; }
    bool IsFrontWanted() const { return m_dwSides & 1; }
    bool IsBackWanted() const { return m_dwSides & 2; }
    void SetFrontWanted(bool b) { m_dwSides = b ? (m_dwSides | 1) : (m_dwSides & ~1u); }
    void SetBackWanted(bool b) { m_dwSides = b ? (m_dwSides | 2) : (m_dwSides & ~2u); }
    CPrintProjectList* GetPrintList() const;
    CPrintProjectList* NewPrintList();
    bool ClearPrintList();
    int GetPrintListTotal() const;
    bool CheckPrintList();
    bool RememberCategory();
    bool IsSameSizeAsList() const;
    void ResetPrintList();
    void SetAddMotifOnOpen(const int& n) { m_nAddMotifOnOpen = n; }
    int GetAddMotifOnOpen() const { return m_nAddMotifOnOpen; }

    CPaperFormatList* GetPaperFormatList() { return &m_PaperFormatList; }
    CPageMapping* GetPageMapping() { return &m_PageMapping; }

    // ---- the job ----
    // True when the job ran to its end (also when it printed nothing); false when it was refused
    // or failed, which the user is told.
    bool Print(PrintInfo* pInfo);
    bool PrintSheet(PrintInfo* pInfo, int nSide, int nSheet, int* pnLabels);
    bool PrintMixedSheet(PrintInfo* pInfo, int nSide, int nSheet);
    bool PrintSerialSheet(PrintInfo* pInfo, int nSide, const CParticipantList* pParticipants, int nSheet);
    static BOOL AbortProc(HDC hdc, int nError);
    // Sheets for nLabels labels from position nFirst (from 1) on sheets of nPerSheet positions.
    static int64_t SheetCount(int64_t nLabels, int64_t nFirst, int64_t nPerSheet);

    // ---- page rendering ----
    // The page image of the project's side (1 front, 2 back); null for no such page, a page size
    // of 0 or below or above a metre a side, or a failed rendering. The caller owns it.
    CPrnPageMemDC* CreatePageDC(CXmlProject* pProject, int nSide, PrintInfo* pInfo, CWnd* pProgress);
    // One label at (x, y) (device pixels inside the printable rectangle rcPrint).
    void DrawPageObjects(PrintInfo* pInfo, CXmlPage* pPage, const CRect& rcPrint, CPoint pos, int nShapeMode,
                         CWnd* pProgress);
    // One sheet of the print preview on pInfo->pDC (logical units: tenths of a millimetre of the
    // sheet): the page (index from 0) rendered at its size times dScale and stretched into every
    // position of sheet nSheet, cut to the category's shape, with the contour on request.
    bool RenderPage(PrintInfo* pInfo, int nPage, int nSheet, double dScale);
    // The page transform: a page rectangle (tenths of a millimetre) to device pixels at origin.
    static CRect PageToDevice(const CRect& r, double dScaleX, double dScaleY, int dpiX, int dpiY, CPoint origin,
                              int nOverfill);
    // The rectangle turned with the sheet (180 degrees); normalised unless told otherwise.
    static CRect TurnWithSheet(const CRect& q, int nPhysicalWidth, int nPhysicalHeight, const CRect& rcPrint,
                               bool bNormalize);

    // When pDlg is a live print progress dialog ("CPrintDlg"), moves its bar one step (nDelta
    // below 0) or by nDelta and repaints it; true then, else false.
    static bool StepProgress(CWnd* pDlg, int nDelta);

    // 1 while a page is rendered into the page memory device context for printing, else 0.
    BYTE m_bRenderingPage = 0;
    // 1 while the page size of the job differs from the paper size.
    BYTE m_bSizeDiffers = 0;

    bool m_bCurrentInList = false;
    int m_nFirstPosition = 1;
    CArray<DWORD, DWORD> m_arrPrintCounts;

private:
    struct Sheet; // the sheet geometry of a document
    bool BeginSheet(PrintInfo* pInfo, Sheet& sheet);
    bool EndSheet(PrintInfo* pInfo);
    CPoint LabelPosition(const PrintInfo* pInfo, const Sheet& sheet, int row, int column) const;
    bool RenderInto(PrintInfo* pInfo, CXmlProject* pProject, int nSide);
    bool RunSingleJob(PrintInfo* pInfo);
    bool RunMixedJob(PrintInfo* pInfo);
    bool RunSerialJob(PrintInfo* pInfo);
    bool BackPassAllowed(const PrintInfo* pInfo) const;
    bool AskForBackSides() const;
    static bool IsPageEmpty(const CXmlPage* pPage);
    void DrawPreviewLabel(PrintInfo* pInfo, CCategory* pCategory, class CTplPreviewer& previewer, const CRect& rc);
    static int PageElements(const CXmlPage* pPage);

    float m_fPrintOffsetY = 0;
    float m_fPrintOffsetX = 0;
    int m_nAddMotifOnOpen = 0;
    CPaperFormatList m_PaperFormatList;
    int m_nWin9xShape = 2;
    CPageMapping m_PageMapping;
    CString m_strCrtPrinter;
    DWORD m_dwPrintersCount = 0;
    std::vector<BYTE> m_lpPrinters;
    std::vector<std::string> m_savedNames; // the printer of each saved record
    DWORD m_dwSides = 3;
    bool m_bBackSide = false;
    CPrjType* m_pPrjType = nullptr;
    CXmlProject* m_pProject = nullptr;
    CCategory* m_pListCategory = nullptr;
    int m_nListPrjTypeId = -1;
    CPrintProjectList* m_pPrintList = nullptr;
    int m_nPrintMode = 1;
    bool m_bSettingsLoaded = false;
};

// The single print manager, null while there is none.
extern CPrintManager* g_pPrintManager;

// The page-rendering flag of the print manager, 0 without one.
inline BYTE PrintManagerRenderingPage() { return g_pPrintManager ? g_pPrintManager->m_bRenderingPage : 0; }
// The size-differs flag of the print manager, 0 without one.
inline BYTE PrintManagerSizeDiffers() { return g_pPrintManager ? g_pPrintManager->m_bSizeDiffers : 0; }
