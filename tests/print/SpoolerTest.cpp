// The spooler: printers, papers, printer DCs and documents on the built-in "PDF" printer and on
// queues of a private CUPS scheduler, read back at 300 dpi.
#include "PrintTestKit.h"

#include "platform/gdi/Gdi.h"
#include "platform/print/Winspool.h"

#include "support/WindowTestKit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace printkit;

// Asks twice: the call without a buffer has to fail and report the bytes needed, the second fills
// them in. The strings of the returned entries lie in store, so the caller has to keep it as long
// as the entries.
std::vector<PRINTER_INFO_2> Printers(std::vector<BYTE>& store)
{
    DWORD needed = 0, count = 0;
    EXPECT_FALSE(EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count));
    store.assign(needed, 0);
    EXPECT_TRUE(
        EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, store.data(), needed, &needed, &count));
    auto* p = reinterpret_cast<PRINTER_INFO_2*>(store.data());
    return std::vector<PRINTER_INFO_2>(p, p + count);
}

// Names come in cells of 64 characters, and one that fills its cell has no terminator, hence
// strnlen. An unknown printer answers -1, which gives an empty list.
std::vector<std::string> PaperNames(const char* printer)
{
    const int n = DeviceCapabilities(printer, printer, DC_PAPERNAMES, nullptr, nullptr);
    std::vector<char> cells(size_t(std::max(n, 0)) * 64);
    DeviceCapabilities(printer, printer, DC_PAPERNAMES, cells.data(), nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.emplace_back(&cells[size_t(i) * 64], strnlen(&cells[size_t(i) * 64], 64));
    return names;
}

// A DC for the printer at A4 portrait (its paper named nameA4) and the given resolution.
HDC A4DC(const char* printer, const std::string& nameA4, int dpi)
{
    std::vector<BYTE> dm(size_t(DocumentProperties(nullptr, nullptr, const_cast<LPSTR>(printer), nullptr, nullptr, 0)));
    auto* mode = reinterpret_cast<DEVMODE*>(dm.data());
    EXPECT_EQ(DocumentProperties(nullptr, nullptr, const_cast<LPSTR>(printer), mode, nullptr, DM_OUT_BUFFER), 1);
    const std::vector<std::string> names = PaperNames(printer);
    // Identifiers and names come in the same order, so the index of a name also finds its
    // identifier. If no name matches, the printer's default paper stays.
    std::vector<WORD> ids(names.size());
    DeviceCapabilities(printer, printer, DC_PAPERS, reinterpret_cast<LPSTR>(ids.data()), nullptr);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == nameA4) mode->dmPaperSize = short(ids[i]);
    // Only members flagged in dmFields count as set. Once dmYResolution is used, dmPrintQuality
    // holds the horizontal resolution, so both get the same value.
    mode->dmFields |= DM_PAPERSIZE | DM_YRESOLUTION;
    mode->dmYResolution = mode->dmPrintQuality = short(dpi);
    return CreateDC("WINSPOOL", printer, nullptr, mode);
}

// A page with a black 10 x 20 mm block whose top-left corner lies 30 mm from the paper's left and
// 40 mm from its top edge.
void DrawBlock(HDC dc)
{
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    auto px = [dpi](double mm) { return int(mm * dpi / 25.4 + 0.5); };
    // The DC's origin is the corner of the printable area, not of the paper, so the unprintable
    // margin is taken off. At 300 dpi 30 mm are 354 pixels; with an offset of 75 the block starts
    // at 279.
    const int ox = GetDeviceCaps(dc, PHYSICALOFFSETX), oy = GetDeviceCaps(dc, PHYSICALOFFSETY);
    RECT r = {px(30) - ox, px(40) - oy, px(40) - ox, px(60) - oy};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &r, black);
    DeleteObject(black); // the recording keeps what it needs
}

// A document of one page with the block, and the device context deleted.
void PrintBlockDocument(HDC dc)
{
    DOCINFO di{sizeof(DOCINFO), "Doc", nullptr, "BMP", 0};
    ASSERT_GT(StartDoc(dc, &di), 0);
    ASSERT_GT(StartPage(dc), 0);
    DrawBlock(dc);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
}

void ExpectBlock(const Raster& page)
{
    ASSERT_TRUE(page.ok());
    // Within 0.2 mm of each edge: inside dark, outside white.
    const double in = 0.2, out = 0.2;
    // Two opposite corners show that the block reaches its full size, and a point beyond each side
    // that it goes no further. 0.2 mm are about 2.4 pixels at 300 dpi, enough to absorb rounding.
    EXPECT_TRUE(page.dark(page.px(30 + in), page.px(40 + in)));
    EXPECT_TRUE(page.dark(page.px(40 - in), page.px(60 - in)));
    EXPECT_TRUE(page.white(page.px(30 - out), page.px(50)));
    EXPECT_TRUE(page.white(page.px(40 + out), page.px(50)));
    EXPECT_TRUE(page.white(page.px(35), page.px(40 - out)));
    EXPECT_TRUE(page.white(page.px(35), page.px(60 + out)));
}

// Shared by all tests in this process, so a test sets it to zero before counting.
int g_abortCalls = 0;
// Returning FALSE asks for the document to be cancelled.
BOOL StopAtOnce(HDC, int)
{
    ++g_abortCalls;
    return FALSE;
}

TEST(Spooler, PdfPrinterIsListedWithStandardPapersAndAnswersTheNtLine)
{
    std::vector<BYTE> store;
    const auto printers = Printers(store);
    ASSERT_FALSE(printers.empty());
    // The built-in printer is expected at the end of the list, after any queues.
    const PRINTER_INFO_2& pdf = printers.back();
    EXPECT_STREQ(pdf.pPrinterName, "PDF");
    EXPECT_STREQ(pdf.pPortName, "PDF");
    ASSERT_NE(pdf.pDevMode, nullptr);
    EXPECT_EQ(pdf.pDevMode->dmSize, sizeof(DEVMODE));
    // The printer's name follows directly behind the structure and is not counted in dmSize.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pdf.pDevMode) + sizeof(DEVMODE)), "PDF");
    const auto names = PaperNames("PDF");
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "A4");
    std::vector<POINT> sizes(names.size());
    DeviceCapabilities("PDF", "PDF", DC_PAPERSIZE, reinterpret_cast<LPSTR>(sizes.data()), nullptr);
    // Paper sizes are in tenths of a millimetre, and entry 0 belongs to the first name, A4.
    EXPECT_EQ(sizes[0].x, 2100);
    EXPECT_EQ(sizes[0].y, 2970);
    std::vector<WORD> ids(names.size());
    DeviceCapabilities("PDF", "PDF", DC_PAPERS, reinterpret_cast<LPSTR>(ids.data()), nullptr);
    EXPECT_EQ(ids[0], DMPAPER_A4);
    EXPECT_EQ(DeviceCapabilities("nobody", "nobody", DC_PAPERS, nullptr, nullptr), -1);
    OSVERSIONINFO v{};
    // The size has to be filled in before the call, since GetVersionEx uses it to tell which
    // structure it was given.
    v.dwOSVersionInfoSize = sizeof v;
    ASSERT_TRUE(GetVersionEx(&v));
    EXPECT_EQ(v.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
}

TEST(Spooler, PdfPrinterDcHasNoMarginsAtItsResolutions)
{
    for (int dpi : {300, 600, 1200}) {
        HDC dc = A4DC("PDF", "A4", dpi);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), dpi);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        // 2480, 4961 and 9921 pixels for the three resolutions.
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), int(210 / 25.4 * dpi + 0.5));
        // No margins: the printable width equals the paper's width.
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, PHYSICALWIDTH));
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 0);
        DeleteDC(dc);
    }
}

// One job, two documents: one file with two pages, each band-split page whole, images at 300 ppi.
TEST(Spooler, PdfJobPutsItsDocumentsIntoOneFileRenamedAtTheEnd)
{
    const std::string target = WorkFolder() + "/job.pdf";
    std::filesystem::remove(target);
    SpoolerSetPdfTarget(target);
    // A row of 2480 pixels at four bytes takes 9920 bytes, so 1 MiB holds 105 rows, and the 236
    // rows of the block need at least three bands.
    SpoolerSetBandLimit(size_t(1) << 20); // bands of about 100 rows: the block crosses several
    SpoolerBeginJob();
    for (int doc = 0; doc < 2; ++doc) {
        // Each document has a DC of its own; what joins them into one file is the job around the
        // loop.
        HDC dc = A4DC("PDF", "A4", 300);
        ASSERT_NE(dc, nullptr);
        ASSERT_NO_FATAL_FAILURE(PrintBlockDocument(dc));
        EXPECT_FALSE(std::filesystem::exists(target)) << "the file appears only at the job's end";
    }
    ASSERT_TRUE(SpoolerEndJob(TRUE));
    SpoolerSetBandLimit(0);
    ASSERT_TRUE(std::filesystem::exists(target));
    // The file under the working name has to be gone once the job has ended.
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    EXPECT_EQ(PdfPageCount(target), 2);
    ExpectBlock(RasterPage(target, 1));
    ExpectBlock(RasterPage(target, 2));
    std::string list;
    printkit::Run("pdfimages -list '" + target + "'", &list);
    // The blanks keep the match to whole columns, the horizontal and vertical resolution in the
    // listing.
    EXPECT_NE(list.find(" 300   300 "), std::string::npos) << list;
}

// With no file named beforehand the "PDF" printer asks for one; a name typed without ".pdf"
// gets it.
TEST(Spooler, PdfFileNameTypedWithoutItsExtensionGetsIt)
{
    struct Case
    {
        // A dot alone does not make an extension: "Stand 01.06" still gets ".pdf", whereas
        // "Karten.PDF" keeps its capitals and gets nothing added.
        const char* typed;
        const char* written;
    } cases[] = {{"Bericht", "Bericht.pdf"}, {"Stand 01.06", "Stand 01.06.pdf"}, {"Karten.PDF", "Karten.PDF"}};
    const std::string folder = WorkFolder() + "/typed";
    std::filesystem::create_directories(folder);
    SpoolerSetPdfTarget("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The dialog is modal and blocks the printing call further down, so its operator is queued
        // beforehand and runs once events are processed. The references it captures are still
        // alive then.
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            PumpUntil([&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); });
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(folder));
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_TRUE(name && buttons);
            name->setFocus();
            TypeInto(name, QString::fromUtf8(c.typed));
            Click(buttons->button(QDialogButtonBox::Save));
        });
        HDC dc = A4DC("PDF", "A4", 300);
        ASSERT_NE(dc, nullptr);
        ASSERT_NO_FATAL_FAILURE(PrintBlockDocument(dc));
        const std::string written = folder + "/" + c.written;
        EXPECT_EQ(PdfPageCount(written), 1);
        // When the name was extended, nothing may appear under the name as typed.
        if (std::string(c.written) != c.typed) {
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + c.typed));
        }
    }
}

TEST(Spooler, AbortProcStopsThePageAndAFailedJobLeavesTheTargetAlone)
{
    const std::string target = WorkFolder() + "/kept.pdf";
    {
        // The old content serves as a marker: it has to survive the failed job.
        std::ofstream(target) << "old";
    }
    SpoolerSetPdfTarget(target);
    SpoolerBeginJob();
    HDC dc = A4DC("PDF", "A4", 300);
    ASSERT_NE(dc, nullptr);
    g_abortCalls = 0;
    EXPECT_GT(SetAbortProc(dc, &StopAtOnce), 0);
    DOCINFO di{sizeof(DOCINFO), "Doc", nullptr, "BMP", 0};
    ASSERT_GT(StartDoc(dc, &di), 0);
    ASSERT_GT(StartPage(dc), 0);
    DrawBlock(dc);
    // The abort procedure is asked once for this page, and its FALSE turns into an error from
    // EndPage.
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(g_abortCalls, 1);
    EXPECT_GT(AbortDoc(dc), 0);
    DeleteDC(dc);
    // The job is ended as if it had succeeded, but the aborted document makes it fail, so the
    // target is not replaced.
    EXPECT_FALSE(SpoolerEndJob(TRUE));
    std::string text;
    std::getline(std::ifstream(target), text);
    EXPECT_EQ(text, "old");
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    // Calls out of order fail the Windows way.
    HDC idle = A4DC("PDF", "A4", 300);
    // A page needs a started document, and so does ending one.
    EXPECT_EQ(StartPage(idle), SP_ERROR);
    EXPECT_EQ(EndDoc(idle), SP_ERROR);
    DeleteDC(idle);
    EXPECT_EQ(StartDoc(nullptr, &di), SP_ERROR);
}

class CupsSpooler : public ::testing::Test
{
protected:
    // Skipping here keeps the body of the test from running on machines where no scheduler can be
    // started.
    void SetUp() override
    {
        std::string why;
        if (!SchedulerRunning(&why)) GTEST_SKIP() << why;
    }
};

TEST_F(CupsSpooler, QueuesAreListedWithTheirDriverPapersAndDefault)
{
    const std::string out = WorkFolder() + "/out";
    ASSERT_TRUE(AddQueue("Generic", out + "-generic.pdf", GenericPdfPpd()));
    ASSERT_TRUE(AddQueue("PwgOnly", out + "-pwg.pdf", PwgNamedPpd()));
    ASSERT_TRUE(SetDefaultQueue("PwgOnly"));
    // The queues were added behind the spooler's back, so it has to read the list again before it
    // is asked.
    SpoolerRefresh();
    std::vector<BYTE> store;
    const auto printers = Printers(store);
    std::vector<std::string> names;
    for (const auto& p : printers) names.emplace_back(p.pPrinterName);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.back(), "PDF");
    EXPECT_NE(std::find(names.begin(), names.end(), "Generic"), names.end());
    for (const auto& p : printers)
        if (std::string(p.pPrinterName) == "Generic") {
            EXPECT_STREQ(p.pPortName, "Generic");
            EXPECT_NE(std::string(p.pDriverName).find("PDF"), std::string::npos) << p.pDriverName;
        }
    const auto generic = PaperNames("Generic");
    EXPECT_NE(std::find(generic.begin(), generic.end(), "A4"), generic.end());
    const auto pwg = PaperNames("PwgOnly");
    EXPECT_NE(std::find(pwg.begin(), pwg.end(), "iso_a4_210x297mm"), pwg.end());
    // The name is passed on as the queue's driver gives it; it is not translated to "A4".
    EXPECT_EQ(std::find(pwg.begin(), pwg.end(), "A4"), pwg.end());
    // Identifiers are unique within a list.
    std::vector<WORD> ids(pwg.size());
    DeviceCapabilities("PwgOnly", "PwgOnly", DC_PAPERS, reinterpret_cast<LPSTR>(ids.data()), nullptr);
    // Sorting brings equal identifiers next to each other, which is all adjacent_find looks at.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    char device[256];
    ASSERT_GT(GetProfileString("windows", "device", "", device, sizeof device), 0u);
    // Name, driver and port, separated by commas; for a queue the port is the queue's name again.
    EXPECT_STREQ(device, "PwgOnly,winspool,PwgOnly");
}

TEST_F(CupsSpooler, APageReachesTheQueueAtItsPlaceBesideTheImageableArea)
{
    const std::string out = WorkFolder() + "/page-generic.pdf";
    // With an old file in place the wait below would end before this job's output has arrived.
    std::filesystem::remove(out);
    ASSERT_TRUE(AddQueue("Page", out, GenericPdfPpd()));
    SpoolerRefresh();
    HDC dc = A4DC("Page", "A4", 300);
    ASSERT_NE(dc, nullptr);
    // The Generic PDF printer keeps 18 pt left and 36 pt at the top unprintable.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 75);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 150);
    ASSERT_NO_FATAL_FAILURE(PrintBlockDocument(dc));
    ASSERT_TRUE(WaitForFile(out)) << "no output from the queue";
    const Raster page = RasterPage(out, 1);
    ASSERT_TRUE(page.ok());
    EXPECT_NEAR(page.width, 2480, 2);
    // The block is expected at its place on the paper, so the offsets taken off while drawing have
    // to be made up for in the output.
    ExpectBlock(page);
}

} // namespace

namespace {

// Returns the number behind a field of the process status, which the kernel gives in kB, or -1 if
// no line starts with it. The field name includes its colon; atol skips the blanks and stops at
// the unit.
long StatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// An A4 page at 1200 dpi is 9921 x 14031 pixels, 557 MB as one 32-bit image; in bands it needs a
// small part of that.
TEST(Spooler, AnA4PageAt1200DpiGoesOutInBandsOfBoundedMemory)
{
    const std::string target = WorkFolder() + "/a4-1200.pdf";
    std::filesystem::remove(target);
    SpoolerSetPdfTarget(target);
    HDC dc = A4DC("PDF", "A4", 1200);
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(GetDeviceCaps(dc, HORZRES), 9921);
    // Writing 5 resets the peak of resident memory to the present value. The temporary stream is
    // closed at the end of the statement, so this takes effect before the next reading.
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    const long before = StatusKb("VmRSS:");
    DOCINFO di{sizeof(DOCINFO), "Doc", nullptr, "BMP", 0};
    ASSERT_GT(StartDoc(dc, &di), 0);
    ASSERT_GT(StartPage(dc), 0);
    // Filling the whole page leaves no band empty, so none could be skipped to save memory.
    RECT all = {0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    HBRUSH blue = CreateSolidBrush(RGB(20, 60, 200));
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    DrawBlock(dc);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    // The high-water mark keeps the maximum, so it can be read after the DC has been deleted.
    const long peak = StatusKb("VmHWM:");
    const long grown = peak - before;
    std::printf("A4 at 1200 dpi: peak resident memory grew by %ld MiB (from %ld MiB)\n", grown / 1024, before / 1024);
    RecordProperty("PeakGrowthMiB", int(grown / 1024));
    // Both values are in kB, so the limit is 128 MiB, less than a quarter of the full image.
    EXPECT_LT(grown, 128 * 1024);
    std::string list;
    printkit::Run("pdfimages -list '" + target + "'", &list);
    EXPECT_NE(list.find(" 1200  1200 "), std::string::npos) << list;
}

} // namespace
