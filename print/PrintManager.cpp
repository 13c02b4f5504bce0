/*
 * Prints projects onto sheets of label positions and draws the same sheets for the preview. Print
 * checks the job, shows the progress window and hands over to the serial, single or mixed runner,
 * which loops over sheets, copies and sides. Each sheet printer opens a document with BeginSheet,
 * places labels with LabelPosition and DrawPageObjects, and closes it with EndSheet. The page
 * image travels between these steps in pInfo->pPageDC, which RenderInto replaces, and m_bBackSide
 * tells LabelPosition to mirror the columns. RenderPage follows the same position numbers but
 * draws with a CTplPreviewer.
 */
#include "print/PrintManager.h"

#include "core/DibDraw.h"
#include "core/Log.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "platform/user/CommonControls.h"
#include "platform/user/WaitCursor.h"
#include "platform/user/Wnd.h"
#include "plugins/common/PictureInfo.h"
#include "print/PaperFormat.h"
#include "print/PrintDlg.h"
#include "print/PrintVersoDlg.h"
#include "print/PrnPageMemDC.h"
#include "project/Category.h"
#include "project/EventStore.h"
#include "project/OVEvent.h"
#include "project/Participant.h"
#include "project/UserDataStore.h"
#include "project/PrjType.h"
#include "project/ShapeMetafile.h"
#include "project/TplPreviewer.h"
#include "project/XmlPage.h"
#include "specials/counter/DrawCounter.h"
#include "project/XmlProject.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

IMPLEMENT_DYNCREATE(CPrintManager, CObject)

CPrintManager* g_pPrintManager = nullptr;

namespace {

// Must equal the progress bar's id in print/PrintDlg.cpp, because StepProgress looks the bar up by
// this number.
constexpr int IdcPrintProgress = 1335;
// Bytes set aside in the saved buffer for a printer without a DEVMODE, and the least that must be
// left in that buffer for another record to be read.
constexpr int kDevModeBase = 156;
// A page image of more than a metre a side is no page of this program.
constexpr int kMaxPageUnits = 10000;

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Publisher and application key names of the profile.
void ProfileKeys(CString& publisher, CString& application)
{
    CWinApp* app = AfxGetApp();
    publisher = app && app->m_pszRegistryKey ? app->m_pszRegistryKey : "Ostravel";
    application = app && app->m_pszProfileName ? app->m_pszProfileName : AfxGetAppName();
}

// The size of a record with the driver's private data that follows the public part. A null or
// zero-filled record counts as kDevModeBase bytes, the same room SyncPrinters reserves for it, so
// a walk over the saved buffer steps across it correctly.
DWORD DevModeSize(const DEVMODE* dm)
{
    if (!dm || dm->dmSize == 0) return kDevModeBase;
    return DWORD(dm->dmSize) + dm->dmDriverExtra;
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. Coordinates left of or
// above the origin are thus rounded like those on the other side.
int RoundHalfAway(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

CWnd* MainWindow() { return AfxGetMainWnd(); }

void ShowFailure(UINT id)
{
    const CString text = LoadText(id);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// The geometry a sheet printer works with, all in device pixels unless said otherwise.
struct CPrintManager::Sheet
{
    int dpiX = 0, dpiY = 0, physicalWidth = 0, physicalHeight = 0;
    CRect print;      // the printable rectangle, shifted by the print offsets
    int w = 0, h = 0; // position size, tenths of a millimetre
    // Margins and gaps, also in tenths of a millimetre; LabelPosition turns them into pixels
    // together with the position size.
    int left = 0, top = 0, colGap = 0, rowGap = 0;
    int W = 0, H = 0; // position size in device pixels
    int rows = 0, columns = 0;
    // Positions on one sheet. A position's number in the job is sheet * perSheet + row * columns +
    // column, counted from 0.
    int64_t perSheet = 0;
    // DrawPageObjects clips a label to its shape unless this is 2.
    int shapeMode = 1;
};

CPrintManager::CPrintManager() { g_pPrintManager = this; }

// Settings are written while the mapping and the format list still exist. The global pointer is
// cleared only if it still names this object, since a manager constructed later will have replaced
// it.
CPrintManager::~CPrintManager()
{
    SaveSettings();
    m_lpPrinters.clear();
    m_dwPrintersCount = 0;
    ClearPrintList();
    if (g_pPrintManager == this) g_pPrintManager = nullptr;
}

bool CPrintManager::LoadSettings()
{
    CString publisher, application;
    ProfileKeys(publisher, application);
    // Both loads run before the results are joined, so a failure of the first does not keep the
    // second from loading.
    const BOOL mapping = m_PageMapping.Load(publisher, application);
    const BOOL choices = m_PaperFormatList.Load(publisher, application);
    CWinApp* app = AfxGetApp();
    m_nWin9xShape = app ? int(app->GetProfileInt("Settings", "Win9xShape", 2)) : 2;
    // Set even when a load failed: from here on SaveSettings may write.
    m_bSettingsLoaded = true;
    return mapping && choices;
}

bool CPrintManager::SaveSettings()
{
    // Without a load the members hold no values from the profile, and saving them would overwrite
    // what is stored there.
    if (!m_bSettingsLoaded) return false;
    CString publisher, application;
    ProfileKeys(publisher, application);
    const BOOL mapping = m_PageMapping.Save(publisher, application);
    const BOOL choices = m_PaperFormatList.Save(publisher, application);
    return mapping && choices;
}

// A project without a type can be mixed. Type 12 cannot, and CheckPrintList turns mode 2 back to 1
// for the same id, so the two tests have to change together.
bool CPrintManager::CanMixMotifs() const { return m_pProject && !(m_pPrjType && m_pPrjType->GetId() == 12); }

// ---- printers ----

CString CPrintManager::GetCrtPrinter()
{
    // The default printer is looked up while no name is held. If none is found the string stays
    // empty and the next call asks again.
    if (m_strCrtPrinter.IsEmpty()) m_strCrtPrinter = GetDefaultPrinter();
    return m_strCrtPrinter;
}

CString CPrintManager::GetDefaultPrinter()
{
    WriteLog("CPrintManager::GetDefaultPrinter started\n");
    CString name;
    OSVERSIONINFO version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionEx(&version);
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        WriteLog("OSVERSION = VER_PLATFORM_WIN32_NT\n");
        // A buffer for the whole entry; no entry gives no printer.
        char device[1024];
        // The entry has the form name,driver,port. "Office,winspool,LPT1:" gives "Office".
        if (GetProfileString("windows", "device", "", device, sizeof device) > 0) {
            WriteLog("GetProfileString returned %s as the default printer\n", device);
            name = device;
            const int comma = name.Find(',');
            if (comma > 0) name = name.Left(comma);
        }
    }
    WriteLog("CPrintManager::GetDefaultPrinter ended\n");
    return name;
}

// Works in two stages. Without bSaveInfo, preferences saved earlier are first copied into the
// caller's matching DEVMODEs. Then, in either case, the saved copy is rebuilt from the caller's
// records, so what was just restored is kept for the next call. The records lie end to end in
// m_lpPrinters, in the order of m_savedNames.
void CPrintManager::SyncPrinters(PRINTER_INFO_2* lpPrinters, DWORD dwPrintersCount, BOOL bSaveInfo)
{
    WriteLog("SyncPrinters parameters: lpPrinters = %p, dwPrintersCount = %u, bSaveInfo = %d\n",
             static_cast<void*>(lpPrinters), dwPrintersCount, bSaveInfo);
    WriteLog("SyncPrinters m_lpPrinters = %p, m_dwPrintersCount = %u\n", static_cast<void*>(m_lpPrinters.data()),
             m_dwPrintersCount);
    // A null array counts as no printers; the saved records are then dropped.
    if (!lpPrinters) dwPrintersCount = 0;
    if (!bSaveInfo && !m_lpPrinters.empty()) {
        for (DWORD i = 0; i < dwPrintersCount; ++i) {
            DEVMODE* dm = lpPrinters[i].pDevMode;
            if (!dm) continue;
            size_t at = 0;
            // Records differ in length, so the index n and the byte offset must advance together:
            // n selects the saved name and at the record belonging to it.
            for (DWORD n = 0; n < m_dwPrintersCount && at + kDevModeBase <= m_lpPrinters.size(); ++n) {
                const auto* saved = reinterpret_cast<const DEVMODE*>(&m_lpPrinters[at]);
                const DWORD size = DevModeSize(saved);
                WriteLog("SyncPrinters lpCrtSavedDevMode = %p, dwBufferSize = %u\n", static_cast<const void*>(saved),
                         size);
                WriteLog("SyncPrinters pCrtPrinter->pDevMode = %p\n", static_cast<void*>(dm));
                // Whole printer names: a DEVMODE's device name keeps only the first 32 bytes.
                const char* name = lpPrinters[i].pPrinterName;
                if (n < m_savedNames.size() && name && m_savedNames[n] == name &&
                    std::strncmp(saved->dmDeviceName, dm->dmDeviceName, CCHDEVICENAME) == 0) {
                    WriteLog("SyncPrinters Printer %s was syncronized\n", lpPrinters[i].pPrinterName);
                    // Never more than the smaller of the two records, and the printer's record
                    // keeps the sizes of its own buffer.
                    const WORD ownSize = dm->dmSize, ownExtra = dm->dmDriverExtra;
                    // A saved record of 656 bytes goes into a printer's record of 256 bytes as its
                    // first 256. The last term keeps the read inside the saved buffer.
                    const size_t copy = std::min<size_t>({size, DevModeSize(dm), m_lpPrinters.size() - at});
                    std::memcpy(dm, saved, copy);
                    dm->dmSize = ownSize;
                    dm->dmDriverExtra = ownExtra;
                    break;
                }
                at += size;
            }
        }
    }
    // The old records may go only now, after the restoring loop has read them. The new buffer is
    // measured first and filled in a second loop; both must use the same size for a printer, or
    // the copy would run past the end.
    m_lpPrinters.clear();
    m_savedNames.clear();
    m_dwPrintersCount = 0;
    size_t total = 0;
    for (DWORD i = 0; i < dwPrintersCount; ++i) {
        const DWORD size = lpPrinters[i].pDevMode ? DevModeSize(lpPrinters[i].pDevMode) : kDevModeBase;
        WriteLog("SyncPrinters Printing preferences buffer size for %s printer = %u\n", lpPrinters[i].pPrinterName,
                 size);
        total += size;
    }
    WriteLog("SyncPrinters Total printing preferences buffer size = %zu\n", total);
    // The zero fill matters for printers without a DEVMODE: their record reads as size 0 with an
    // empty device name, so the search above steps over it by kDevModeBase and does not match it
    // to a named device.
    m_lpPrinters.assign(total, 0);
    size_t at = 0;
    for (DWORD i = 0; i < dwPrintersCount; ++i) {
        const DEVMODE* dm = lpPrinters[i].pDevMode;
        // A printer without a name gets an empty entry, so that names and records keep the same
        // index.
        m_savedNames.emplace_back(lpPrinters[i].pPrinterName ? lpPrinters[i].pPrinterName : "");
        if (dm) {
            WriteLog("SyncPrinters save printing preferences for %s printer.\n", lpPrinters[i].pPrinterName);
            std::memcpy(&m_lpPrinters[at], dm, DevModeSize(dm));
            at += DevModeSize(dm);
        } else {
            WriteLog("SyncPrinters unavailable printing preferences for %s printer.\n", lpPrinters[i].pPrinterName);
            at += kDevModeBase;
        }
    }
    m_dwPrintersCount = dwPrintersCount;
}

// The values are millimetres with 10 as the neutral point, and 0 turns the shift off; BeginSheet
// does the conversion.
void CPrintManager::SetPrintOffsets(int x, int y)
{
    m_fPrintOffsetX = float(x);
    m_fPrintOffsetY = float(y);
}

// ---- print list ----

CPrintProjectList* CPrintManager::GetPrintList() const
{
    // An empty list is reported as null too, so a caller that gets a pointer can take the head
    // without another test.
    return m_pPrintList && !m_pPrintList->IsEmpty() ? m_pPrintList : nullptr;
}

// The manager owns the new list and the projects put into it. The previous list is freed first,
// and pointers into it are no longer valid.
CPrintProjectList* CPrintManager::NewPrintList()
{
    ClearPrintList();
    m_pPrintList = new CPrintProjectList;
    return m_pPrintList;
}

bool CPrintManager::ClearPrintList()
{
    // The projects are deleted one by one before the list, which holds plain pointers to them.
    // Clearing twice does no harm, as the member is null afterwards.
    if (m_pPrintList) {
        while (!m_pPrintList->IsEmpty()) delete m_pPrintList->RemoveHead();
        delete m_pPrintList;
        m_pPrintList = nullptr;
    }
    return true;
}

int CPrintManager::GetPrintListTotal() const
{
    // Summed in 64 bits and capped: two counts of 1500000000 give 2147483647 instead of a negative
    // number.
    int64_t total = 0;
    for (INT_PTR i = 0; i < m_arrPrintCounts.GetSize(); ++i) total += m_arrPrintCounts[i];
    return int(std::min<int64_t>(total, INT32_MAX));
}

bool CPrintManager::RememberCategory()
{
    if (!m_pProject) return false;
    // This is the project's own category object and not a copy, so it has to exist for as long as
    // IsSameSizeAsList may compare with it.
    m_pListCategory = m_pProject->GetCategory();
    return true;
}

bool CPrintManager::IsSameSizeAsList() const
{
    // A missing project or category on either side counts as a different size.
    return m_pProject && m_pListCategory && m_pProject->GetCategory() &&
           m_pProject->GetCategory()->GetSize() == m_pListCategory->GetSize();
}

void CPrintManager::ResetPrintList()
{
    // -1 stands for no type; CheckPrintList takes it as not yet fixed and adopts the type of the
    // current project.
    m_nListPrjTypeId = m_pPrjType ? m_pPrjType->GetId() : -1;
    ClearPrintList();
    m_arrPrintCounts.RemoveAll();
    m_bCurrentInList = false;
    RememberCategory();
}

// Makes sure the current project fits the mixed list. False tells Print to stop: the mode has then
// been set back to 1, or no category could be remembered.
bool CPrintManager::CheckPrintList()
{
    if (!m_pProject) return true;
    const int typeId = m_pPrjType ? m_pPrjType->GetId() : -1;
    if (m_nPrintMode == 2 && typeId == 12) {
        m_nPrintMode = 1;
        return false;
    }
    // Nothing has fixed the list's type or category yet, so the current project sets the measure
    // that later projects are compared with.
    if ((m_pPrjType && m_nListPrjTypeId == -1) || !m_pListCategory) {
        m_nListPrjTypeId = typeId;
        if (!RememberCategory()) return false;
    }
    // Mixed labels share one sheet layout, so type and category size must agree with the list. Yes
    // drops the list and its counts and makes the current project the new measure; any other
    // answer keeps the list and leaves mixed mode.
    if (m_nPrintMode == 2 && (typeId != m_nListPrjTypeId || !IsSameSizeAsList())) {
        if (AfxMessageBox(LoadText(IDS_PRINT_MIX_FORMATS), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            m_nListPrjTypeId = typeId;
            ClearPrintList();
            m_arrPrintCounts.RemoveAll();
            m_bCurrentInList = false;
            return RememberCategory();
        }
        m_nPrintMode = 1;
        return false;
    }
    return true;
}

// ---- progress ----

bool CPrintManager::StepProgress(CWnd* pDlg, int nDelta)
{
    if (!pDlg || !pDlg->GetSafeHwnd() || !pDlg->IsWindow()) return false;
    // The class is looked up by name and compared, so another kind of window passed as progress is
    // left alone and gives false.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CPrintDlg");
    if (!cls || !pDlg->IsKindOf(cls)) return false;
    CWnd* bar = pDlg->GetDlgItem(IdcPrintProgress);
    if (!bar) return false;
    // A negative delta moves the bar by the step set with SetStep; 0 or more moves it by that
    // amount.
    if (nDelta < 0)
        bar->SendMessage(PBM_STEPIT, 0, 0);
    else
        bar->SendMessage(PBM_DELTAPOS, WPARAM(nDelta), 0);
    // Painted at once, because the caller is busy drawing and may not return to a message loop for
    // a while.
    bar->Invalidate();
    bar->UpdateWindow();
    return true;
}

// Print registers this with GDI, which calls it during the job and cancels the printing when it
// returns FALSE.
BOOL CPrintManager::AbortProc(HDC, int)
{
    CPrintDlg& dlg = ThePrintDlg();
    MSG msg;
    // Messages go on while the job runs, so the window answers (and Esc can cancel).
    while (dlg.GetSafeHwnd() && !dlg.IsCancelled() && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return dlg.IsCancelled() ? FALSE : TRUE;
}

int64_t CPrintManager::SheetCount(int64_t nLabels, int64_t nFirst, int64_t nPerSheet)
{
    if (nPerSheet <= 0 || nLabels <= 0) return 0;
    auto up = [](int64_t a, int64_t b) { return (a + b - 1) / b; };
    // The first sheet has only the positions from nFirst on. With 10 labels from position 3 on
    // sheets of 4, it takes 2 and the other 8 need 2 more sheets, 3 in all. A start beyond the
    // first sheet puts nothing on it, yet that sheet is still counted.
    if (nFirst > 1) {
        const int64_t onFirst = std::min(nPerSheet - nFirst + 1, nLabels);
        return 1 + up(nLabels - std::max<int64_t>(onFirst, 0), nPerSheet);
    }
    return up(nLabels, nPerSheet);
}

// ---- the job ----

bool CPrintManager::IsPageEmpty(const CXmlPage* pPage) { return !pPage || const_cast<CXmlPage*>(pPage)->IsEmpty(); }

// Gives the number of progress steps for rendering a page: one for each object, one for a
// background or a colour other than white (both together are still one), and one for a frame.
int CPrintManager::PageElements(const CXmlPage* pPage)
{
    if (!pPage) return 0;
    auto* page = const_cast<CXmlPage*>(pPage);
    int n = int(page->GetObjects().GetCount());
    if (page->HasBackground() || page->GetColor() != RGB(255, 255, 255)) ++n;
    if (page->GetFrame()) ++n;
    return n;
}

bool CPrintManager::BackPassAllowed(const PrintInfo* pInfo) const
{
    // Wanting the back is not enough: the category must have a reverse side as well. No category
    // means no back pass.
    CCategory* category = pInfo->pProject->GetCategory();
    return category && category->IsVerso() && IsBackWanted();
}

bool CPrintManager::AskForBackSides() const
{
    // With backs alone there are no printed fronts to turn over, so nothing is asked. Otherwise an
    // answer other than OK skips the backs.
    if (!IsFrontWanted()) return true;
    CPrintVersoDlg dlg(nullptr);
    return dlg.DoModal() == IDOK;
}

// Replaces the page image in pInfo->pPageDC with one of the given side, counted from 1. The old
// image is freed before the new one is made. On failure the pointer stays null, and drawing code
// must expect that.
bool CPrintManager::RenderInto(PrintInfo* pInfo, CXmlProject* pProject, int nSide)
{
    CPrintDlg& dlg = ThePrintDlg();
    delete pInfo->pPageDC;
    pInfo->pPageDC = nullptr;
    dlg.SetStatusText(LoadText(IDS_PRINT_RENDERING));
    if (dlg.GetSafeHwnd()) {
        dlg.GetProgress().SetPos(0);
        // At least 1, so that an empty page does not give the bar a range of zero.
        dlg.GetProgress().SetRange32(0, std::max(1, PageElements(pProject->GetPage(nSide - 1))));
        dlg.GetProgress().SetStep(1);
    }
    pInfo->pPageDC = CreatePageDC(pProject, nSide, pInfo, &dlg);
    dlg.SetStatusText(LoadText(IDS_PRINT_PRINTING));
    return pInfo->pPageDC != nullptr;
}

// Measures the printer, opens a document with one page and fills in the sheet's geometry. After a
// true result the document is open, and EndSheet has to close it.
bool CPrintManager::BeginSheet(PrintInfo* pInfo, Sheet& s)
{
    if (!pInfo || !pInfo->pDC || !pInfo->pPageType || !pInfo->pPageType->IsPrintable()) return false;
    CDC* dc = pInfo->pDC;
    s.dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    s.dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    s.physicalWidth = dc->GetDeviceCaps(PHYSICALWIDTH);
    s.physicalHeight = dc->GetDeviceCaps(PHYSICALHEIGHT);
    if (s.dpiX <= 0 || s.dpiY <= 0) return false;
    // The printable area starts at this distance from the paper's edge, while the format's margins
    // count from the edge itself.
    int offX = dc->GetDeviceCaps(PHYSICALOFFSETX), offY = dc->GetDeviceCaps(PHYSICALOFFSETY);
    // An offset of 12 at 600 dpi adds (12 - 10) * 600 / 25.4 = 47 pixels. LabelPosition subtracts
    // this origin, so a larger offset moves the labels left.
    if (m_fPrintOffsetX != 0) offX += int(std::floor((m_fPrintOffsetX - 10) * s.dpiX / 25.4 + 0.5));
    if (m_fPrintOffsetY != 0) offY += int(std::floor((m_fPrintOffsetY - 10) * s.dpiY / 25.4 + 0.5));
    s.print = CRect(offX, offY, offX + dc->GetDeviceCaps(HORZRES), offY + dc->GetDeviceCaps(VERTRES));
    // Every call starts a document of its own: 3 sheets in 2 copies, front only, make 6 documents.
    DOCINFO di{20, "Doc", nullptr, "BMP", 0};
    if (::StartDoc(dc->GetSafeHdc(), &di) <= 0) return false;
    if (::StartPage(dc->GetSafeHdc()) <= 0) return false;
    const CPaperFormat& f = *pInfo->pPageType;
    // The format holds centimetres; times 100 gives tenths of a millimetre, the unit of the page.
    // A width of 8.5 becomes 850.
    s.w = int(f.m_fPrintWidth * 100);
    s.h = int(f.m_fPrintHeight * 100);
    s.left = int(f.m_fLeftMargin * 100);
    s.top = int(f.m_fTopMargin * 100);
    s.colGap = int(f.m_fColumnGap * 100);
    s.rowGap = int(f.m_fRowGap * 100);
    // An inch has 254 tenths of a millimetre. A width of 850 at 600 dpi gives 2008 pixels.
    s.W = MulDiv(s.w, s.dpiX, 254);
    s.H = MulDiv(s.h, s.dpiY, 254);
    s.rows = f.m_nRows;
    s.columns = f.m_nColumns;
    s.perSheet = f.GetPositionCount();
    OSVERSIONINFO version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionEx(&version);
    // The profile's shape setting applies to the Windows 95 family; on other platforms the shape
    // clip stays on.
    s.shapeMode = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? m_nWin9xShape : 1;
    return true;
}

bool CPrintManager::EndSheet(PrintInfo* pInfo)
{
    HDC hdc = pInfo->pDC->GetSafeHdc();
    if (::EndPage(hdc) < 0) {
        ::AbortDoc(hdc);
        return false;
    }
    // Esc may have come while the sheet was drawn. The open document is then dropped instead of
    // ended; documents closed by earlier sheets are not touched by this.
    if (ThePrintDlg().IsCancelled()) {
        ::AbortDoc(hdc);
        return false;
    }
    return ::EndDoc(hdc) >= 0;
}

CPoint CPrintManager::LabelPosition(const PrintInfo* pInfo, const Sheet& s, int row, int column) const
{
    // The distance is summed in tenths of a millimetre and rounded once, so rounding errors do not
    // grow from column to column. With margin 100, width 850 and gap 50, column 1 starts at 1000,
    // which is pixel 2362 at 600 dpi.
    const int64_t x = s.left + int64_t(column) * (s.w + s.colGap);
    const int64_t y = s.top + int64_t(row) * (s.h + s.rowGap);
    // A back or mirrored label is measured from the other edge of the paper, so it lies behind its
    // front once the sheet is turned. With 4960 pixels of paper and a label of 2008, the start
    // 2362 becomes 590. The printable area's origin is taken off in both cases.
    int X = RoundHalfAway(double(x) * s.dpiX / 254);
    int Y = RoundHalfAway(double(y) * s.dpiY / 254);
    if (m_bBackSide || (pInfo->dwFlags & PRINT_MIRROR))
        X = s.physicalWidth - X - s.W - s.print.left;
    else
        X -= s.print.left;
    Y -= s.print.top;
    return CPoint(X, Y);
}

bool CPrintManager::PrintSheet(PrintInfo* pInfo, int nSide, int nSheet, int* pnLabels)
{
    Sheet s;
    if (!BeginSheet(pInfo, s)) return false;
    CXmlPage* page = pInfo->pProject->GetPage(nSide - 1);
    if (!page) return false;
    CPrintDlg& dlg = ThePrintDlg();
    // A page with counters looks different on each label and is rendered again for every position.
    // For other pages the caller must have filled pPageDC beforehand.
    const bool counter = page->HasCounter();
    if (!counter && dlg.GetSafeHwnd() && pInfo->pPageDC) {
        const CPrnPageMemDC* pdc = pInfo->pPageDC;
        // One step for each piece of the image and each object drawn directly, times the job's
        // last position.
        const int64_t items = (pdc->m_pRects ? pdc->m_pRects->GetCount() : 0) + pdc->m_directObjects.GetCount();
        dlg.GetProgress().SetRange32(0, int(std::min<int64_t>(items * pInfo->nLastPosition, INT32_MAX)));
        dlg.GetProgress().SetStep(1);
    }
    // Positions count from 1 in the record and from 0 here, with last just past the end. Positions
    // 3 to 10 on sheets of 4 are numbers 2 and 3 on the first sheet, 4 to 7 on the second, 8 and 9
    // on the third.
    const int64_t first = int64_t(pInfo->nFirstPosition) - 1, last = pInfo->nLastPosition;
    for (int r = 0; r < s.rows && int64_t(nSheet) * s.perSheet + int64_t(r) * s.columns < last; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            const int64_t number = int64_t(nSheet) * s.perSheet + int64_t(r) * s.columns + c;
            if (number < first) continue;
            if (number >= last) break;
            if (counter) {
                if (!RenderInto(pInfo, pInfo->pProject, nSide)) break;
                page->StepCounters(1);
                // RunSingleJob uses this count to wind the counters back before it prints another
                // copy of the sheet.
                if (pnLabels) ++*pnLabels;
            }
            if (!pInfo->pPageDC) continue;
            DrawPageObjects(pInfo, page, s.print, LabelPosition(pInfo, s, r, c), s.shapeMode, &dlg);
            // This image carries the numbers of one label and must not be used for the next.
            if (counter) {
                delete pInfo->pPageDC;
                pInfo->pPageDC = nullptr;
            }
        }
    }
    return EndSheet(pInfo);
}

// Prints one sheet of the mixed list. Nothing is carried over from the sheet before: the list is
// walked from its head up to this sheet's first label, which is why copies and sides can be
// printed in any order.
bool CPrintManager::PrintMixedSheet(PrintInfo* pInfo, int nSide, int nSheet)
{
    if (m_arrPrintCounts.GetSize() == 0 || !GetPrintList()) return false;
    Sheet s;
    if (!BeginSheet(pInfo, s)) return false;
    CPrintDlg& dlg = ThePrintDlg();
    POSITION pos = m_pPrintList->GetHeadPosition();
    INT_PTR motif = 0;
    CXmlProject* project = m_pPrintList->GetNext(pos);
    int64_t left = m_arrPrintCounts[0];
    project->ResetCounters();
    CXmlPage* page = project->GetPage(nSide - 1);
    if (!page) return false;
    // Moves to the next project with its count, leaving the counters of the old one reset. False
    // means the list or the counts have ended. The new page can be null when that project lacks
    // this side.
    auto nextMotif = [&]() -> bool {
        project->ResetCounters();
        if (!pos || motif + 1 >= m_arrPrintCounts.GetSize()) return false;
        project = m_pPrintList->GetNext(pos);
        left = m_arrPrintCounts[++motif];
        project->ResetCounters();
        page = project->GetPage(nSide - 1);
        return true;
    };
    // Labels of the sheets before this one.
    for (int64_t used = std::max<int64_t>(0, int64_t(nSheet) * s.perSheet - pInfo->nFirstPosition + 1); used > 0;
         --used) {
        // With start position 3 and 4 positions a sheet, the second sheet has 2 labels before it.
        // The loop also passes motifs with a count of 0: for counts 1, 0 and 5 those 2 labels
        // leave 4 of the third motif.
        while (left <= 0)
            if (!nextMotif()) break;
        if (left <= 0) break;
        // Labels already printed still move the counters, so the numbers continue on this sheet.
        if (page) page->StepCounters(1);
        --left;
    }
    if (page && !RenderInto(pInfo, project, nSide)) return false;
    const int64_t first = int64_t(pInfo->nFirstPosition) - 1, last = pInfo->nLastPosition;
    bool done = false;
    for (int r = 0; r < s.rows && !done && int64_t(nSheet) * s.perSheet + int64_t(r) * s.columns < last; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            const int64_t number = int64_t(nSheet) * s.perSheet + int64_t(r) * s.columns + c;
            if (number < first) continue;
            if (number >= last) break;
            if (left <= 0) {
                // The motif is used up, and its image must not appear under the next one.
                delete pInfo->pPageDC;
                pInfo->pPageDC = nullptr;
                if (!nextMotif()) {
                    done = true;
                    break;
                }
                if (!page || !RenderInto(pInfo, project, nSide)) {
                    // A motif without this side still occupies its positions. They stay blank, so
                    // that fronts and backs keep matching.
                    if (!page) {
                        --left;
                        continue;
                    }
                    break;
                }
            } else if (page && page->HasCounter() && !RenderInto(pInfo, project, nSide)) {
                break;
            }
            --left;
            if (!pInfo->pPageDC || !page) continue;
            page->StepCounters(1);
            DrawPageObjects(pInfo, page, s.print, LabelPosition(pInfo, s, r, c), s.shapeMode, &dlg);
        }
    }
    // The image belongs to whichever motif came last; the next sheet starts again from the head of
    // the list and renders its own.
    delete pInfo->pPageDC;
    pInfo->pPageDC = nullptr;
    project->ResetCounters();
    return EndSheet(pInfo);
}

// Fills one sheet with participants, one per position, starting at nSheet * perSheet in the list.
// The record's first and last position play no part here.
bool CPrintManager::PrintSerialSheet(PrintInfo* pInfo, int nSide, const CParticipantList* pParticipants, int nSheet)
{
    if (!pParticipants || !pInfo || !pInfo->pProject || !g_pUserDataStore) return false;
    Sheet s;
    if (!BeginSheet(pInfo, s)) return false;
    CXmlPage* page = pInfo->pProject->GetPage(nSide - 1);
    CPrintDlg& dlg = ThePrintDlg();
    // No position is found beyond the end of the list, and the loops then draw nothing.
    POSITION pos = pParticipants->FindIndex(INT_PTR(std::min<int64_t>(int64_t(nSheet) * s.perSheet, INT32_MAX)));
    for (int r = 0; r < s.rows && pos && page; ++r)
        for (int c = 0; c < s.columns && pos; ++c) {
            // Must come before the rendering, so that the image is made with this participant in
            // the store.
            g_pUserDataStore->SetParticipant(pParticipants->GetNext(pos));
            if (!RenderInto(pInfo, pInfo->pProject, nSide)) {
                ::EndPage(pInfo->pDC->GetSafeHdc());
                ::EndDoc(pInfo->pDC->GetSafeHdc());
                return false;
            }
            DrawPageObjects(pInfo, page, s.print, LabelPosition(pInfo, s, r, c), s.shapeMode, &dlg);
            if (page->HasCounter()) pInfo->pProject->StepCounters(1);
        }
    return EndSheet(pInfo);
}

bool CPrintManager::RunSerialJob(PrintInfo* pInfo)
{
    // The occasion and its participant list are reached through this object, so it has to live
    // until the job ends.
    CEventStore events;
    events.LoadEvents();
    const COVEvent* occasion = events.GetCurrentEvent();
    const CParticipantList* list = occasion ? &occasion->GetParticipantList() : nullptr;
    if (!list || list->IsEmpty() || !g_pUserDataStore) {
        ShowFailure(IDS_PRINT_NO_PARTICIPANTS);
        return true; // nothing to print
    }
    // The participant shown before the job is shown again after it.
    CParticipant kept;
    g_pUserDataStore->GetParticipant(&kept);
    const int64_t perSheet = pInfo->pPageType->GetPositionCount();
    // Rounded up: 9 participants on sheets of 4 need 3 sheets. Print has already refused formats
    // that are not printable, before this division.
    const int64_t sheets = (int64_t(list->GetCount()) + perSheet - 1) / perSheet;
    const int copies = std::max(1, pInfo->nCopies);
    const bool backSide = m_bBackSide;
    bool ok = true;
    // LabelPosition reads m_bBackSide, so it is raised for the back sheet and put back whether or
    // not the sheet succeeded.
    auto back = [&](int64_t sheet) {
        m_bBackSide = true;
        const bool done = PrintSerialSheet(pInfo, 2, list, int(sheet));
        m_bBackSide = backSide;
        return done;
    };
    // Collated copies run through the whole list before the next copy begins. Otherwise all copies
    // of one sheet's front are printed, then the question is asked, then all copies of its back.
    if (pInfo->dwFlags & PRINT_COLLATE) {
        for (int copy = 0; copy < copies && ok; ++copy)
            for (int64_t sheet = 0; sheet < sheets && ok; ++sheet) {
                if (IsFrontWanted()) ok = PrintSerialSheet(pInfo, 1, list, int(sheet));
                if (ok && BackPassAllowed(pInfo) && AskForBackSides()) ok = back(sheet);
            }
    } else {
        for (int64_t sheet = 0; sheet < sheets && ok; ++sheet) {
            if (IsFrontWanted())
                for (int copy = 0; copy < copies && ok; ++copy) ok = PrintSerialSheet(pInfo, 1, list, int(sheet));
            if (ok && BackPassAllowed(pInfo) && AskForBackSides())
                for (int copy = 0; copy < copies && ok; ++copy) ok = back(sheet);
        }
    }
    // Failures end the loops instead of returning, so that this line is reached in those cases
    // too.
    g_pUserDataStore->SetParticipant(&kept);
    return ok;
}

bool CPrintManager::RunSingleJob(PrintInfo* pInfo)
{
    CXmlProject* project = pInfo->pProject;
    // A last position just before the first gives 0 labels and therefore no sheets.
    const int64_t labels = int64_t(pInfo->nLastPosition) - pInfo->nFirstPosition + 1;
    const int64_t sheets = SheetCount(labels, pInfo->nFirstPosition, pInfo->pPageType->GetPositionCount());
    CXmlPage* front = project->GetPage(0);
    CXmlPage* back = project->GetPage(1);
    const int copies = std::max(1, pInfo->nCopies);
    const bool backSide = m_bBackSide;
    // Leaves counters and side as a finished job would, whichever step failed.
    auto fail = [&]() {
        project->ResetCounters();
        m_bBackSide = backSide;
        return false;
    };
    // One pass: every sheet, each copy with the numbers of the first.
    auto pass = [&](int side, CXmlPage* page) {
        // Without counters one image serves every sheet and copy of the pass.
        if (!page->HasCounter() && !RenderInto(pInfo, project, side)) return false;
        for (int64_t sheet = 0; sheet < sheets; ++sheet) {
            int printed = 0;
            for (int copy = 0; copy < copies; ++copy) {
                // Takes back what the copy before has counted. If a sheet carries 1 to 4, the
                // counters go back by 4 and the second copy carries 1 to 4 again; after the last
                // copy they stay, and the next sheet starts at 5.
                page->StepCounters(-printed);
                printed = 0;
                if (ThePrintDlg().GetSafeHwnd()) ThePrintDlg().GetProgress().SetPos(0);
                if (!PrintSheet(pInfo, side, int(sheet), &printed)) return false;
            }
        }
        return true;
    };
    // Uncollated, all fronts are printed first, so the question about the backs comes once for the
    // whole stack.
    if (!(pInfo->dwFlags & PRINT_COLLATE)) {
        project->ResetCounters();
        if (IsFrontWanted() && !IsPageEmpty(front) && !pass(1, front)) return fail();
        if (BackPassAllowed(pInfo) && !IsPageEmpty(back) && AskForBackSides()) {
            m_bBackSide = true;
            if (!pass(2, back)) return fail();
            m_bBackSide = backSide;
        }
        project->ResetCounters();
        return true;
    }
    for (int copy = 0; copy < copies; ++copy) {
        // Each collated set starts with the same numbers; within a set the counters run on from
        // sheet to sheet.
        project->ResetCounters();
        for (int64_t sheet = 0; sheet < sheets; ++sheet) {
            if (IsFrontWanted() && !IsPageEmpty(front)) {
                // Front and back share pPageDC, so the image has to be made again whenever the
                // side may have changed.
                if (!front->HasCounter() && !RenderInto(pInfo, project, 1)) return fail();
                if (!PrintSheet(pInfo, 1, int(sheet), nullptr)) return fail();
            }
            if (BackPassAllowed(pInfo)) {
                if (!AskForBackSides()) {
                    project->StepCounters(1);
                    continue;
                }
                if (!IsPageEmpty(back)) {
                    m_bBackSide = true;
                    if (!back->HasCounter() && !RenderInto(pInfo, project, 2)) return fail();
                    if (!PrintSheet(pInfo, 2, int(sheet), nullptr)) return fail();
                    m_bBackSide = backSide;
                }
            }
        }
    }
    project->ResetCounters();
    return true;
}

bool CPrintManager::RunMixedJob(PrintInfo* pInfo)
{
    // The counts of the list decide the number of sheets: a total of 10 from position 3 on sheets
    // of 4 gives 3.
    const int64_t sheets = SheetCount(GetPrintListTotal(), pInfo->nFirstPosition, pInfo->pPageType->GetPositionCount());
    const int copies = std::max(1, pInfo->nCopies);
    const bool backSide = m_bBackSide;
    auto back = [&](int64_t sheet) {
        m_bBackSide = true;
        const bool ok = PrintMixedSheet(pInfo, 2, int(sheet));
        m_bBackSide = backSide;
        return ok;
    };
    // Copies need no winding back of counters here, since PrintMixedSheet works out its starting
    // point by itself.
    if (pInfo->dwFlags & PRINT_COLLATE) {
        for (int copy = 0; copy < copies; ++copy)
            for (int64_t sheet = 0; sheet < sheets; ++sheet) {
                if (IsFrontWanted() && !PrintMixedSheet(pInfo, 1, int(sheet))) return false;
                if (BackPassAllowed(pInfo) && AskForBackSides() && !back(sheet)) return false;
            }
        return true;
    }
    if (IsFrontWanted())
        for (int64_t sheet = 0; sheet < sheets; ++sheet)
            for (int copy = 0; copy < copies; ++copy)
                if (!PrintMixedSheet(pInfo, 1, int(sheet))) return false;
    if (BackPassAllowed(pInfo) && AskForBackSides())
        for (int64_t sheet = 0; sheet < sheets; ++sheet)
            for (int copy = 0; copy < copies; ++copy)
                if (!back(sheet)) return false;
    pInfo->pProject->ResetCounters();
    return true;
}

bool CPrintManager::Print(PrintInfo* pInfo)
{
    if (!pInfo || !pInfo->pDC || !pInfo->pPageType || !pInfo->pProject) return false;
    // Refused before anything divides: no positions, no print size, no page size.
    const CSize pageSize = pInfo->pProject->GetPageSize();
    if (!pInfo->pPageType->IsPrintable() || pageSize.cx <= 0 || pageSize.cy <= 0 || pageSize.cx > kMaxPageUnits ||
        pageSize.cy > kMaxPageUnits) {
        ShowFailure(IDS_PRINT_FORMAT_UNUSABLE);
        return false;
    }
    m_bSizeDiffers = 0;
    // The check may ask the user and may change the mode, so it runs before the progress window
    // opens and the main window is disabled.
    if (m_nPrintMode == 2 && !CheckPrintList()) return false;
    // nSides is read as two bits: 1 wants the front, 2 the back, 3 both.
    SetFrontWanted(pInfo->nSides & 1);
    SetBackWanted((pInfo->nSides & 2) == 2);

    CWaitCursor wait;
    ::SetAbortProc(pInfo->pDC->GetSafeHdc(), &CPrintManager::AbortProc);
    pInfo->pDC->SetStretchBltMode(COLORONCOLOR);
    CPrintDlg& dlg = ThePrintDlg();
    CWnd* main = MainWindow();
    // Creating the window also clears the cancel flag in OnInitDialog, so the window has to be a
    // new one for each job.
    if (!dlg.GetSafeHwnd()) dlg.Create(CPrintDlg::IDD, main);
    dlg.SetStatusText("");
    if (dlg.GetSafeHwnd()) {
        dlg.GetProgress().SetPos(0);
        dlg.GetProgress().SetRange32(0, 0);
    }
    // AbortProc dispatches messages during the job; with the main window disabled, the user cannot
    // start another command there meanwhile.
    if (main) main->EnableWindow(FALSE);
    if (dlg.GetSafeHwnd()) {
        dlg.CenterWindow();
        dlg.ShowWindow(SW_SHOW);
        dlg.UpdateWindow();
    }
    const CPaperFormat& f = *pInfo->pPageType;
    // Compared in tenths of a millimetre. The flag holds for this job and is cleared at its end.
    if (pageSize.cx != int(f.m_fPrintWidth * 100) || pageSize.cy != int(f.m_fPrintHeight * 100)) m_bSizeDiffers = 1;

    SpoolerBeginJob();
    bool ok = true;
    // The serial flag goes before the print mode. A mode other than 1 or 2 prints nothing and
    // counts as success.
    if (pInfo->dwFlags & PRINT_SERIAL)
        ok = RunSerialJob(pInfo);
    else if (m_nPrintMode == 1)
        ok = RunSingleJob(pInfo);
    else if (m_nPrintMode == 2)
        ok = RunMixedJob(pInfo);
    const bool cancelled = dlg.IsCancelled();
    // Reached after a failed or cancelled job as well, so the begin call above has its
    // counterpart, which is told the outcome.
    if (!SpoolerEndJob(ok && !cancelled)) ok = false;

    // Enabled before the progress window goes: Windows would otherwise find no enabled owner to
    // activate and could bring another program to the front.
    if (main) main->EnableWindow(TRUE);
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    m_bSizeDiffers = 0;
    // A job stopped by the user also returns false, but without the failure message.
    if (!ok && !cancelled) ShowFailure(IDS_PRINT_FAILED);
    return ok && !cancelled;
}

// ---- page rendering ----

CPrnPageMemDC* CPrintManager::CreatePageDC(CXmlProject* pProject, int nSide, PrintInfo* pInfo, CWnd* pProgress)
{
    if (!pProject || !pInfo) return nullptr;
    const CSize size = pProject->GetPageSize();
    if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxPageUnits || size.cy > kMaxPageUnits) return nullptr;
    if (!pProject->GetPage(nSide - 1)) return nullptr;
    CDC mem;
    if (!mem.CreateCompatibleDC(nullptr)) return nullptr;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // One pixel of the image is one page unit, a tenth of a millimetre. The positive height makes
    // the rows run from bottom to top.
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    // DIB rows end on a multiple of 4 bytes: 850 pixels need 2550 bytes and take 2552. With the
    // limit of 10000 units a side, the whole image stays at 300000000 bytes or less and fits a
    // DWORD.
    const DWORD stride = (DWORD(size.cx) * 3 + 3) & ~3u;
    bmi.bmiHeader.biSizeImage = stride * DWORD(size.cy);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(mem.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) ::DeleteObject(bitmap);
        return nullptr;
    }
    // The old bitmap is kept to be selected again at the end, because GDI does not delete a bitmap
    // that is still selected into a DC.
    HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), bitmap);
    const int oldMode = mem.SetStretchBltMode(COLORONCOLOR);
    auto* record = new CPrnPageMemDC;
    record->m_nHeight = size.cy;
    record->m_nWidth = size.cx;
    record->m_nImageSize = stride * DWORD(size.cy);
    // Raised around this one call only, and lowered whether or not the rendering succeeds.
    m_bRenderingPage = 1;
    const bool rendered = pProject->RenderPrintPage(&mem, record, nSide, pInfo->dwFlags & PRINT_MIRROR,
                                                    pInfo->dwFlags & PRINT_ROTATE, pProgress);
    m_bRenderingPage = 0;
    if (rendered) {
        if (!record->m_pRects) record->SetRects(new CPrnRectList);
        // Reads the pixels straight from the DIB's memory, so it must run before the bitmap is
        // deleted below.
        record->CutPictures(static_cast<const BYTE*>(bits));
    } else {
        // A half-filled record is not handed out. The code goes on to the common clean-up and
        // returns null.
        delete record;
        record = nullptr;
    }
    ::SelectObject(mem.GetSafeHdc(), old);
    ::DeleteObject(bitmap);
    mem.SetStretchBltMode(oldMode);
    mem.DeleteDC();
    return record;
}

// Draws one finished picture into rc, given in the DC's logical units. The clip region for the
// shape needs device pixels, hence the conversions.
void CPrintManager::DrawPreviewLabel(PrintInfo* pInfo, CCategory* pCategory, CTplPreviewer& previewer, const CRect& rc)
{
    CDC* dc = pInfo->pDC;
    HDC hdc = dc->GetSafeHdc();
    HRGN shape = nullptr;
    POINT origin = {rc.left, rc.top};
    if (pCategory && pCategory->GetShape()) {
        SIZE vp{}, win{};
        ::GetViewportExtEx(hdc, &vp);
        ::GetWindowExtEx(hdc, &win);
        // With a window extent of 2100 and a viewport extent of 420, a label 850 units wide is 170
        // pixels wide. An extent of 0 gives size 0 and no clip.
        const SIZE size = {win.cx ? int(int64_t(rc.Width()) * vp.cx / win.cx) : 0,
                           win.cy ? int(int64_t(rc.Height()) * vp.cy / win.cy) : 0};
        if (size.cx > 0 && size.cy > 0) {
            // A region is made for a size not met before and then looked up by that size.
            if (!pCategory->HasShapeBitmap(size)) pCategory->RenderShape(size, RGB(255, 255, 255));
            shape = pCategory->GetShape()->GetBitmap(size);
            if (shape) {
                ::LPtoDP(hdc, &origin, 1);
                ::OffsetRgn(shape, origin.x, origin.y);
                ::SelectClipRgn(hdc, shape);
            }
        }
    }
    const int old = dc->SetStretchBltMode(COLORONCOLOR);
    const CSize picture = previewer.GetSize();
    if (previewer.GetMemDC())
        dc->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), previewer.GetMemDC(), 0, 0, picture.cx, picture.cy,
                       SRCCOPY);
    dc->SetStretchBltMode(old);
    // The shape keeps this region for later labels, so the shift must be undone. The DC clips with
    // a copy of its own and is not affected by the move.
    if (shape) ::OffsetRgn(shape, -origin.x, -origin.y);
    ::SelectClipRgn(hdc, nullptr);
    if ((pInfo->dwFlags & PRINT_CONTOUR) && pCategory) {
        RECT r = rc;
        // Exchanged edges make the contour come out mirrored.
        if (pInfo->dwFlags & PRINT_MIRROR) std::swap(r.left, r.right);
        pCategory->DrawContour(dc, r);
    }
}

// Draws one sheet of the preview in tenths of a millimetre. nPage counts from 0, unlike the sides
// of the sheet printers; dScale gives the bitmap pixels per page unit. A sheet with nothing to
// show still returns true.
bool CPrintManager::RenderPage(PrintInfo* pInfo, int nPage, int nSheet, double dScale)
{
    if (!pInfo || !pInfo->pDC || !pInfo->pPageType || !pInfo->pProject) return false;
    const CPaperFormat& f = *pInfo->pPageType;
    if (!f.IsPrintable() || nSheet < 0 || !(dScale > 0)) return false;
    CDC* dc = pInfo->pDC;
    CRect clip;
    dc->GetClipBox(&clip);
    HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    ::FillRect(dc->GetSafeHdc(), &clip, white);
    ::DeleteObject(white);
    const int w = RoundHalfAway(f.m_fPrintWidth * 100), h = RoundHalfAway(f.m_fPrintHeight * 100);
    const int left = RoundHalfAway(f.m_fLeftMargin * 100), top = RoundHalfAway(f.m_fTopMargin * 100);
    const int colGap = RoundHalfAway(f.m_fColumnGap * 100), rowGap = RoundHalfAway(f.m_fRowGap * 100);
    const int64_t perSheet = f.GetPositionCount();
    const int64_t first = int64_t(pInfo->nFirstPosition) - 1, last = pInfo->nLastPosition;
    auto cell = [&](int r, int c) {
        return CRect(left + c * (w + colGap), top + r * (h + rowGap), left + c * (w + colGap) + w,
                     top + r * (h + rowGap) + h);
    };
    auto makePreviewer = [&](CXmlProject* project, std::unique_ptr<CTplPreviewer>& previewer, bool render = true) {
        const CSize size = project->GetPageSize();
        previewer = std::make_unique<CTplPreviewer>(project);
        // At scale 0.2 a page of 850 by 550 gets a bitmap of 170 by 110. A very small scale still
        // leaves one pixel a side.
        previewer->SetTargetSize(std::max(1, RoundHalfAway(size.cx * dScale)),
                                 std::max(1, RoundHalfAway(size.cy * dScale)));
        // A bitmap like the screen's (a DC-less one would be monochrome).
        HDC screen = ::GetDC(nullptr);
        previewer->CreateBitmap(CDC::FromHandle(screen));
        ::ReleaseDC(nullptr, screen);
        // The serial preview passes false, because it has to set a participant before the first
        // rendering.
        if (render) previewer->RenderPage(nPage, RGB(255, 255, 255), false);
    };
    // Positions of the sheet, as the sheet printers walk them.
    auto walk = [&](const std::function<bool(int, int)>& at) {
        for (int r = 0; r < f.m_nRows && int64_t(nSheet) * perSheet + int64_t(r) * f.m_nColumns < last; ++r)
            for (int c = 0; c < f.m_nColumns; ++c) {
                const int64_t number = int64_t(nSheet) * perSheet + int64_t(r) * f.m_nColumns + c;
                if (number < first) continue;
                // Either condition ends the row only. A callback that has answered false can be
                // asked again in the next row and must give the same answer.
                if (number >= last || !at(r, c)) break;
            }
    };
    if (pInfo->dwFlags & PRINT_SERIAL) {
        // One participant of the current occasion per position, from the sheet's first on; the
        // participant shown before is shown again afterwards.
        CEventStore events;
        events.LoadEvents();
        const COVEvent* occasion = events.GetCurrentEvent();
        const CParticipantList* list = occasion ? &occasion->GetParticipantList() : nullptr;
        if (!list || list->IsEmpty() || !g_pUserDataStore) return true;
        CXmlProject* project = pInfo->pProject;
        CParticipant kept;
        g_pUserDataStore->GetParticipant(&kept);
        std::unique_ptr<CTplPreviewer> previewer;
        makePreviewer(project, previewer, false);
        const int64_t start = int64_t(nSheet) * perSheet;
        // A sheet beyond the last participant stays white.
        POSITION pos = start < list->GetCount() ? list->FindIndex(INT_PTR(start)) : nullptr;
        project->ResetCounters();
        if (CXmlPage* page = project->GetPage(nPage)) {
            page->StepCounters(int(std::min<int64_t>(start, INT32_MAX)));
            for (int r = 0; r < f.m_nRows && pos; ++r)
                for (int c = 0; c < f.m_nColumns && pos; ++c) {
                    g_pUserDataStore->SetParticipant(list->GetNext(pos));
                    previewer->RenderPage(nPage, RGB(255, 255, 255), false);
                    DrawPreviewLabel(pInfo, project->GetCategory(), *previewer, cell(r, c));
                    if (page->HasCounter()) page->StepCounters(1);
                }
        }
        project->ResetCounters();
        previewer.reset();
        g_pUserDataStore->SetParticipant(&kept);
        return true;
    }
    if (m_nPrintMode == 1) {
        CXmlProject* project = pInfo->pProject;
        project->ResetCounters();
        CXmlPage* page = project->GetPage(nPage);
        if (!page) return true;
        // Labels on the sheets before: for the third sheet with 4 positions and a start at 3, that
        // is 8 - 3 + 1 = 6. The counters are moved on by this number.
        const int64_t used = nSheet > 0 ? int64_t(nSheet) * perSheet - pInfo->nFirstPosition + 1 : 0;
        page->StepCounters(int(std::clamp<int64_t>(used, INT32_MIN, INT32_MAX)));
        std::unique_ptr<CTplPreviewer> previewer;
        makePreviewer(project, previewer);
        walk([&](int r, int c) {
            DrawPreviewLabel(pInfo, project->GetCategory(), *previewer, cell(r, c));
            // The picture is prepared one label ahead: drawn first, then stepped and rendered for
            // the next position. Without counters one picture serves the whole sheet.
            if (page->HasCounter()) {
                page->StepCounters(1);
                previewer->RenderPage(nPage, RGB(255, 255, 255), false);
            }
            return true;
        });
        page->StepCounters(-int(std::clamp<int64_t>(used, INT32_MIN, INT32_MAX)));
        project->ResetCounters();
    } else if (m_nPrintMode == 2 && GetPrintList() && m_arrPrintCounts.GetSize() > 0) {
        POSITION pos = m_pPrintList->GetHeadPosition();
        INT_PTR motif = 0;
        CXmlProject* project = m_pPrintList->GetNext(pos);
        int64_t remaining = m_arrPrintCounts[0];
        project->ResetCounters();
        CXmlPage* page = project->GetPage(nPage);
        if (!page) return true;
        auto next = [&]() {
            project->ResetCounters();
            if (!pos || motif + 1 >= m_arrPrintCounts.GetSize()) return false;
            project = m_pPrintList->GetNext(pos);
            remaining = m_arrPrintCounts[++motif];
            project->ResetCounters();
            page = project->GetPage(nPage);
            return true;
        };
        for (int64_t used = std::max<int64_t>(0, int64_t(nSheet) * perSheet - pInfo->nFirstPosition + 1); used > 0;
             --used) {
            if (remaining <= 0 && !next()) break;
            if (page) page->StepCounters(1);
            --remaining;
        }
        std::unique_ptr<CTplPreviewer> previewer;
        // When the sheet before ended exactly with a motif, nothing remains of it here, and the
        // first position below moves on and builds the picture itself.
        if (remaining > 0 && page) makePreviewer(project, previewer);
        walk([&](int r, int c) {
            if (remaining <= 0) {
                if (!next()) return false;
                // A previewer belongs to one project. It is dropped before the change and stays
                // null for a motif without this page, whose positions are then left blank.
                previewer.reset();
                if (page) makePreviewer(project, previewer);
            }
            if (page && previewer) {
                DrawPreviewLabel(pInfo, project->GetCategory(), *previewer, cell(r, c));
                if (page->HasCounter()) {
                    page->StepCounters(1);
                    previewer->RenderPage(nPage, RGB(255, 255, 255), false);
                }
            }
            --remaining;
            return true;
        });
    }
    return true;
}

namespace {
// An optional hook for objects this code does not draw itself. It returns true when it has drawn
// the object, and null means there is no hook.
CPrintManager::TablePrinter g_tablePrinter = nullptr;
}

void CPrintManager::SetTablePrinter(TablePrinter fn) { g_tablePrinter = fn; }

CRect CPrintManager::PageToDevice(const CRect& r, double dScaleX, double dScaleY, int dpiX, int dpiY, CPoint origin,
                                  int nOverfill)
{
    // Both edges are rounded from unrounded sums, so neighbouring pieces that share an edge meet
    // without a gap. At 600 dpi, scale 1 and origin 50, the units 100 to 300 become pixels 286 to
    // 759.
    const double xl = r.left * dScaleX * dpiX / 254 + origin.x;
    const double yt = r.top * dScaleY * dpiY / 254 + origin.y;
    const double xw = r.Width() * dScaleX * dpiX / 254;
    const double yh = r.Height() * dScaleY * dpiY / 254;
    CRect d(RoundHalfAway(xl), RoundHalfAway(yt), RoundHalfAway(xl + xw), RoundHalfAway(yt + yh));
    if (nOverfill != 0) {
        // The overfill is a percentage of the whole width, half of it on each side. A width of 473
        // with 4 percent grows by 9 pixels left and right; with -4 it shrinks by 8, as the cast
        // cuts towards zero.
        const int gx = int(d.Width() * nOverfill / 200.0 + 0.5);
        const int gy = int(d.Height() * nOverfill / 200.0 + 0.5);
        d.InflateRect(gx, gy);
    }
    return d;
}

CRect CPrintManager::TurnWithSheet(const CRect& q, int nPhysicalWidth, int nPhysicalHeight, const CRect& rcPrint,
                                   bool bNormalize)
{
    // Turns a rectangle by 180 degrees about the middle of the paper. Coordinates count from the
    // printable area, so its origin comes off twice, on the way to the paper's edge and back. With
    // 4960 pixels of paper and an origin of 100, 300 to 800 becomes 4460 to 3960, and normalizing
    // swaps these.
    CRect t(nPhysicalWidth - q.left - 2 * rcPrint.left, nPhysicalHeight - q.top - 2 * rcPrint.top,
            nPhysicalWidth - q.right - 2 * rcPrint.left, nPhysicalHeight - q.bottom - 2 * rcPrint.top);
    if (bNormalize) t.NormalizeRect();
    return t;
}

void CPrintManager::DrawPageObjects(PrintInfo* pInfo, CXmlPage*, const CRect& rcPrint, CPoint pos, int nShapeMode,
                                    CWnd* pProgress)
{
    if (!pInfo || !pInfo->pDC || !pInfo->pPageDC || !pInfo->pPageType || !pInfo->pProject) return;
    CDC* dc = pInfo->pDC;
    CPrnPageMemDC* page = pInfo->pPageDC;
    const int physW = dc->GetDeviceCaps(PHYSICALWIDTH), physH = dc->GetDeviceCaps(PHYSICALHEIGHT);
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const int W = MulDiv(int(pInfo->pPageType->m_fPrintWidth * 100), dpiX, 254);
    const int H = MulDiv(int(pInfo->pPageType->m_fPrintHeight * 100), dpiY, 254);
    // The printable area in the coordinates used for drawing, which start at its corner.
    const CRect r0(0, 0, rcPrint.Width(), rcPrint.Height());
    const bool mirror = pInfo->dwFlags & PRINT_MIRROR, turn = pInfo->dwFlags & PRINT_ROTATE;
    const int overfill = pInfo->nOverfill;
    CCategory* category = pInfo->pProject->GetCategory();

    // 1. The label's shape as the clip region.
    HRGN shape = nullptr;
    CPoint shapeOrigin;
    if (nShapeMode != 2 && category && category->GetShape()) {
        CRect box(pos.x, pos.y, pos.x + W, pos.y + H);
        if (overfill) {
            // The clip grows with the pieces, or it would cut off the overfill. A label of 2008
            // pixels with 4 percent starts 40 pixels earlier and is 80 wider.
            const int gx = int(overfill / 200.0 * W + 0.5), gy = int(overfill / 200.0 * H + 0.5);
            box = CRect(pos.x - gx, pos.y - gy, pos.x - gx + W + int(2 * overfill / 200.0 * W + 0.5),
                        pos.y - gy + H + int(2 * overfill / 200.0 * H + 0.5));
        }
        // Normalized, because the region is made for a positive width and height.
        if (turn) box = TurnWithSheet(box, physW, physH, rcPrint, true);
        const SIZE size = {box.Width(), box.Height()};
        if (size.cx > 0 && size.cy > 0) {
            if (!category->HasShapeBitmap(size)) category->RenderShape(size, RGB(255, 255, 255));
            shape = category->GetShape()->GetBitmap(size);
            if (shape) {
                shapeOrigin = box.TopLeft();
                ::OffsetRgn(shape, shapeOrigin.x, shapeOrigin.y);
                ::SelectClipRgn(dc->GetSafeHdc(), shape);
            }
        }
    }

    // 2. The objects drawn again at printer resolution.
    const CRect label(pos.x, pos.y, pos.x + W, pos.y + H);
    for (POSITION p = page->m_directObjects.GetHeadPosition(); p;) {
        CDrawObj* obj = page->m_directObjects.GetNext(p);
        if (obj) {
            CRect r = obj->GetPosition();
            r.NormalizeRect();
            const CRect d = PageToDevice(r, pInfo->fScaleX, pInfo->fScaleY, dpiX, dpiY, pos, overfill);
            // The first match wins, and dynamic_cast also accepts derived classes, so a derived
            // class has to be tested before its base. The table hook is asked before the plain
            // rectangle. An object that matches nothing is not drawn.
            if (auto* text = dynamic_cast<CDrawText*>(obj))
                text->DrawForPrint(dc, &d, pos.x, pos.y, pInfo->fScaleX, pInfo->fScaleY, label, overfill);
            else if (auto* user = dynamic_cast<CDrawUserData*>(obj))
                user->DrawForPrint(dc, &d, pos.x, pos.y, pInfo->fScaleX, pInfo->fScaleY, label, overfill);
            else if (g_tablePrinter &&
                     g_tablePrinter(obj, dc, &d, pos.x, pos.y, pInfo->fScaleX, pInfo->fScaleY, label, overfill)) {
            } else if (auto* rect = dynamic_cast<CDrawRect*>(obj))
                rect->DrawForPrint(dc, &d);
            else if (auto* counter = dynamic_cast<CDrawCounter*>(obj))
                counter->DrawForPrint(dc, &d, pos.x, pos.y, pInfo->fScaleX, pInfo->fScaleY, label, overfill);
            else if (auto* poly = dynamic_cast<CDrawPoly*>(obj))
                poly->DrawForPrint(dc, &d, pos.x, pos.y, int(d.Width() * overfill / 200.0 + 0.5),
                                   int(d.Height() * overfill / 200.0 + 0.5));
        }
        // An empty entry takes a step too, since the range was set from the length of the list.
        StepProgress(pProgress, -1);
    }

    // 3. The raster pieces, stretched from the page image.
    if (page->m_pRects) {
        POSITION pic = page->m_pPictures ? page->m_pPictures->GetHeadPosition() : nullptr;
        for (POSITION p = page->m_pRects->GetHeadPosition(); p;) {
            CRect r = *page->m_pRects->GetNext(p);
            // The picture list runs beside the rectangles, entry by entry. Its position moves on
            // before any piece is skipped, or later pieces would get the wrong picture.
            const CPictureInfo* picture = pic ? page->m_pPictures->GetNext(pic) : nullptr;
            r.NormalizeRect();
            if (!picture || r.Width() == 0 || r.Height() == 0) {
                StepProgress(pProgress, -1);
                continue;
            }
            CRect d = PageToDevice(r, pInfo->fScaleX, pInfo->fScaleY, dpiX, dpiY, pos, overfill);
            CRect visible;
            // A piece wholly outside the printable area is not drawn but still counts as a step.
            if (!visible.IntersectRect(&d, &r0)) {
                StepProgress(pProgress, -1);
                continue;
            }
            // These own the changed copies until the piece is drawn. The turned one is made from
            // the mirrored one when both apply, so both must live that long.
            std::unique_ptr<CPictureInfo> mirrored, turned;
            if (mirror) {
                mirrored.reset(picture->Mirror(1));
                if (mirrored) picture = mirrored.get();
            }
            if (turn) {
                d = TurnWithSheet(d, physW, physH, rcPrint, true);
                // The turn moves the piece to the other end of the sheet, so its visible part has
                // to be worked out again.
                if (!visible.IntersectRect(&d, &r0)) {
                    StepProgress(pProgress, -1);
                    continue;
                }
                turned.reset(picture->Mirror(2));
                if (turned) picture = turned.get();
            }
            DrawDibForOutput(picture, dc, d, visible, 2, TRUE);
            StepProgress(pProgress, -1);
        }
    }

    // 4. Shape clip off, the contour on top.
    if (shape) {
        ::OffsetRgn(shape, -shapeOrigin.x, -shapeOrigin.y);
        ::SelectClipRgn(dc->GetSafeHdc(), nullptr);
    }
    if (category && !category->GetContourPath().IsEmpty()) category->LoadContour();
    if (category && category->GetContour() && category->GetContour()->IsLoaded() && (pInfo->dwFlags & PRINT_CONTOUR)) {
        CRect rect = label;
        if (overfill) {
            const int gx = int(rect.Width() * overfill / 200.0 + 0.5), gy = int(rect.Height() * overfill / 200.0 + 0.5);
            rect.InflateRect(gx, gy);
        }
        if (mirror) std::swap(rect.left, rect.right);
        // Left unnormalized on purpose of the flip: the exchanged edges make Play draw the contour
        // turned. Mirroring has already exchanged left and right, and both changes add up.
        if (turn) rect = TurnWithSheet(rect, physW, physH, rcPrint, false);
        category->GetContour()->Play(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
}
