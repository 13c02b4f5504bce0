// The print dialog's preview of the 10-up business-card sheet: one render of the sheet
// (RenderPreview) and one paint of the view, at best fit in a 640 x 900 frame and at 200 %,
// beside pdftoppm rasterising the PDF of the same sheet (printed by bench_print) to the same
// pixel size as a whole process. Medians of the runs; fails when ours takes longer.
//   bench_preview [runs]
#include "BenchProcess.h"
#include "CardSheet.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PreviewDocument.h"
#include "print/PreviewView.h"
#include "print/PreviewWndFrame.h"
#include "print/PrintManager.h"
#include "project/Category.h"
#include "project/XmlProject.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The record returned lies inside buffer, so the caller must keep the vector alive and unchanged
// while using it. Gives nullptr when the listing fails or no name matches exactly, including case.
PRINTER_INFO_2* FindPrinter(std::vector<BYTE>& buffer, const char* name)
{
    DWORD needed = 0, count = 0;
    // The first call passes no buffer and serves only to learn the size in needed, so its result
    // is ignored.
    EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    // At least one byte, so that data() is a real address even when no printer is listed.
    buffer.assign(std::max<DWORD>(needed, 1), 0);
    if (!EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count)) return nullptr;
    auto* records = reinterpret_cast<PRINTER_INFO_2*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (records[i].pPrinterName && std::strcmp(records[i].pPrinterName, name) == 0) return &records[i];
    return nullptr;
}

// One paint of the whole view, as WM_PAINT does it.
void Paint(CPreviewView* view)
{
    CRect client;
    view->GetClientRect(&client);
    HDC screen = ::GetDC(view->GetSafeHwnd());
    CDC dc;
    dc.CreateCompatibleDC(CDC::FromHandle(screen));
    CBitmap bitmap;
    // Made compatible with the screen DC, not with dc: a new memory DC holds a 1 x 1 monochrome
    // bitmap, and a bitmap matched to it would be monochrome too.
    bitmap.CreateCompatibleBitmap(CDC::FromHandle(screen), client.Width(), client.Height());
    CBitmap* old = dc.SelectObject(&bitmap);
    // OnPrepareDC has to come before OnDraw, the order MFC keeps when painting, because it is
    // where a view adjusts the DC it will draw on.
    view->OnPrepareDC(&dc);
    view->OnDraw(&dc);
    // Puts the first bitmap back, since a bitmap still selected into a DC can't be deleted.
    dc.SelectObject(old);
    bitmap.DeleteObject();
    dc.DeleteDC();
    ::ReleaseDC(view->GetSafeHwnd(), screen);
}

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value, which main
// ensures with runs >= 1. An even count gives the upper of the two middle values: index 2 of 4.
double MedianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // atoi yields 0 for text that isn't a number, which becomes one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const fs::path dir = fs::temp_directory_path() / "orvik-preview-bench";
    fs::create_directories(dir);
    const std::string pdf = (dir / "sheet.pdf").string();
    // bench_print is expected in the same folder as this executable, whatever the working
    // directory.
    const fs::path printBench = fs::canonical("/proc/self/exe").parent_path() / "bench_print";
    if (bench::RunProcess("env QT_QPA_PLATFORM=offscreen '" + printBench.string() + "' --print '" + pdf + "'").ms < 0 ||
        !fs::exists(pdf)) {
        std::fprintf(stderr, "no PDF of the sheet from %s\n", printBench.c_str());
        return 2;
    }

    // The final 0 keeps a platform already set in the environment. This has to precede
    // QApplication, which picks its platform plugin when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    CWinApp app("Orvik Vorschau-Bench");
    CCategory card;
    // Tenths of a millimetre: 850 x 540 is the 85 x 54 mm card.
    card.SetSize(CSize(850, 540));
    CXmlProject project(nullptr, &card);
    bench::AddCardObjects(project.GetPage(0));
    CPaperFormat format;
    format.Parse(bench::kCardSheet);
    CPrintManager manager;
    manager.SetProject(&project);
    std::vector<BYTE> printers;
    PRINTER_INFO_2* printer = FindPrinter(printers, "PDF");
    if (!printer) {
        std::fprintf(stderr, "no printer \"PDF\"\n");
        return 2;
    }

    PrintInfo info{};
    info.pPageType = &format;
    info.pProject = &project;
    // Positions count from 1, and 1 to 10 fills the whole sheet.
    info.nFirstPosition = 1;
    info.nLastPosition = 10;
    PrintInfo* host = &info;
    auto* doc = static_cast<CPreviewDocument*>(RUNTIME_CLASS(CPreviewDocument)->CreateObject());
    auto* frame = static_cast<CPreviewWndFrame*>(RUNTIME_CLASS(CPreviewWndFrame)->CreateObject());
    CCreateContext context;
    // The context has to be filled before Create, as it names the view class and the document for
    // the view made along with the frame.
    context.m_pNewViewClass = RUNTIME_CLASS(CPreviewView);
    context.m_pCurrentDoc = doc;
    context.m_pCurrentFrame = frame;
    if (!frame->Create(nullptr, "Vorschau", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 900), nullptr, nullptr, 0,
                       &context)) {
        std::fprintf(stderr, "no preview frame\n");
        return 2;
    }
    // This source and the printer source below are passed as addresses of local pointers, so host
    // and printer must stay in scope as long as the preview is used.
    frame->SetPrintInfoSource(&host);
    doc->OnNewDocument();
    doc->SetPrinterSource(&printer);
    doc->SetPrintInfo(&info);
    CPreviewView* view = frame->GetPreviewView();

    std::printf("10-up card sheet: one preview render and paint against pdftoppm, median of %d\n", runs);
    bool met = true;
    for (int choice : {kPreviewBestFit, 200}) {
        frame->SendMessage(WM_PREVIEW_ZOOM, 0, choice);
        // Read after the zoom message, because pdftoppm is told to produce exactly this many
        // pixels in each direction.
        const CSize size = doc->GetBitmapSize();
        std::vector<double> ours;
        for (int i = 0; i < runs; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            doc->UpdatePrintInfo(&info, true); // drops the kept bitmaps and renders
            Paint(view);
            ours.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        const bench::Sample theirs =
            bench::Median("pdftoppm -png -singlefile -scale-to-x " + std::to_string(size.cx) + " -scale-to-y " +
                              std::to_string(size.cy) + " '" + pdf + "' '" + (dir / "pdftoppm").string() + "'",
                          runs);
        const double a = MedianOf(ours);
        // Without this check a preview that drew nothing would be very quick and count as a pass.
        if (doc->GetRenderCount() == 0 || !doc->GetMemDC()) {
            std::fprintf(stderr, "the preview rendered nothing\n");
            return 2;
        }
        // The card's bar in the first position, drawn in the rendered page.
        const COLORREF bar = ::GetPixel(doc->GetMemDC()->GetSafeHdc(), MulDiv(doc->GetZoom(), 135 + 400, 100),
                                        MulDiv(doc->GetZoom(), 150 + 30, 100));
        // With a zoom of 200 the pixel sampled is 200 * 535 / 100 = 1070 across and 360 down. Its
        // colour is printed for the reader and decides nothing; a COLORREF in hex reads blue,
        // green, red.
        std::printf("  renders %d, bar pixel %06lx\n", doc->GetRenderCount(), static_cast<unsigned long>(bar));
        std::printf("  %-9s zoom %3d, %4ld x %4ld px: preview %7.1f ms, pdftoppm %7.1f ms, ratio %.2f (target <= 1)\n",
                    choice == kPreviewBestFit ? "best fit" : "200 %", doc->GetZoom(), long(size.cx), long(size.cy), a,
                    theirs.ms, a / theirs.ms);
        // One slower zoom is enough to fail, but the loop goes on so that both lines are printed.
        met = met && a <= theirs.ms;
    }
    frame->DestroyWindow();
    // 0 means on target at both zooms and 1 means slower; the earlier returns of 2 mean that no
    // comparison could be made.
    return met ? 0 : 1;
}
