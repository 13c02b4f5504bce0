// Print jobs on the "PDF" printer, read back at 300 dpi: the cells of a 2 x 5 card sheet at each
// position's edges, first and last positions over two sheets, mirror and print offsets.
#include "PrintTestKit.h"

#include "platform/gdi/DC.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PrintManager.h"
#include "print/PrnPageMemDC.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"

#include "support/WindowTestKit.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace printkit;

const char kCards[] = "Visitenkarten;Test;1;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Karten;";

class PrintJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        category.SetSize(CSize(850, 540));
        project = std::make_unique<CXmlProject>(nullptr, &category);
        ASSERT_GE(project->GetPageCount(), 1);
        project->GetPage(0)->SetColor(RGB(255, 0, 0));
        format.Parse(kCards);
        manager.SetProject(project.get());
    }
    void TearDown() override
    {
        delete info.pPageDC;
        delete info.pDC;
    }

    // Prints into a fresh file (through the printer, "PDF" unless named); false when the job said
    // so.
    bool PrintTo(const std::string& file, int first, int last, DWORD flags = 0, const char* printer = "PDF",
                 int sides = 1)
    {
        std::filesystem::remove(file);
        SpoolerSetPdfTarget(file);
        std::vector<BYTE> dm(
            size_t(DocumentProperties(nullptr, nullptr, const_cast<LPSTR>(printer), nullptr, nullptr, 0)));
        auto* mode = reinterpret_cast<DEVMODE*>(dm.data());
        DocumentProperties(nullptr, nullptr, const_cast<LPSTR>(printer), mode, nullptr, DM_OUT_BUFFER);
        // A4, wherever the printer lists it.
        const int n = DeviceCapabilities(printer, printer, DC_PAPERNAMES, nullptr, nullptr);
        std::vector<char> names(size_t(std::max(n, 0)) * 64);
        std::vector<WORD> ids(size_t(std::max(n, 0)));
        DeviceCapabilities(printer, printer, DC_PAPERNAMES, names.data(), nullptr);
        DeviceCapabilities(printer, printer, DC_PAPERS, reinterpret_cast<LPSTR>(ids.data()), nullptr);
        for (int i = 0; i < n; ++i)
            if (std::string(&names[size_t(i) * 64]) == "A4") mode->dmPaperSize = short(ids[size_t(i)]);
        mode->dmFields |= DM_PAPERSIZE;
        delete info.pDC;
        info.pDC = new CDC;
        if (!info.pDC->CreateDC("WINSPOOL", printer, nullptr, mode)) return false;
        info.pPageType = &format;
        info.pProject = project.get();
        info.nFirstPosition = first;
        info.nLastPosition = last;
        info.nSides = sides;
        info.nCopies = 1;
        info.dwFlags = flags;
        info.fScaleX = info.fScaleY = 1.0f;
        const bool ok = manager.Print(&info);
        info.pPageType = nullptr; // the format belongs to the test
        return ok;
    }

    // Whether the cell of position n (0..9) on the page is red inside and white around, within
    // 0.2 mm of its edges; dx, dy move the expected cell (millimetres).
    static void ExpectCell(const Raster& page, int n, bool filled, double dx = 0, double dy = 0, bool mirror = false,
                           bool turn = false)
    {
        const int r = n / 2, c = n % 2;
        double x = 15 + c * 100.0, y = 13.5 + r * 54.0;
        if (mirror != turn) x = 210 - x - 85;
        if (turn) y = 297 - y - 54;
        x += dx, y += dy;
        // Red, allowing for what a queue's filters do to colours at the edges of images.
        auto red = [&](double mx, double my) {
            const uint32_t v = page.at(page.px(mx), page.px(my));
            return v <= 0xFFFFFF && (v >> 16) > 0xC0 && ((v >> 8) & 0xFF) < 0x40 && (v & 0xFF) < 0x40;
        };
        SCOPED_TRACE(testing::Message() << "position " << n);
        const double e = 0.2;
        EXPECT_EQ(red(x + e, y + e), filled);
        EXPECT_EQ(red(x + 85 - e, y + 54 - e), filled);
        EXPECT_EQ(red(x + 42, y + 27), filled);
        // Outside the cell: the gap beside it and the margin above the first row.
        EXPECT_FALSE(red(x - e, y + 27));
        EXPECT_FALSE(red(x + 85 + e, y + 27));
        if (r == 0 && !turn) {
            EXPECT_FALSE(red(x + 42, y - e));
        }
    }

    CCategory category;
    std::unique_ptr<CXmlProject> project;
    CPaperFormat format;
    CPrintManager manager;
    PrintInfo info{};
};

TEST_F(PrintJobTest, EveryPositionOfTheSheetIsItsCell)
{
    const std::string file = WorkFolder() + "/cards.pdf";
    ASSERT_TRUE(PrintTo(file, 1, 10));
    ASSERT_EQ(PdfPageCount(file), 1);
    const Raster page = RasterPage(file, 1);
    ASSERT_TRUE(page.ok());
    for (int n = 0; n < 10; ++n) ExpectCell(page, n, true);
}

// Through a CUPS queue with unprintable margins: the cells stay where the sheet has them, each
// sheet one job.
TEST_F(PrintJobTest, ACupsQueuePrintsTheCellsInPlace)
{
    std::string why;
    if (!SchedulerRunning(&why)) GTEST_SKIP() << why;
    const std::string out = WorkFolder() + "/cups-cards.pdf";
    std::filesystem::remove(out);
    ASSERT_TRUE(AddQueue("Cards", out, GenericPdfPpd()));
    SpoolerRefresh();
    ASSERT_TRUE(PrintTo(WorkFolder() + "/unused.pdf", 1, 10, 0, "Cards"));
    ASSERT_TRUE(WaitForFile(out));
    const Raster page = RasterPage(out, 1);
    ASSERT_TRUE(page.ok());
    // The Generic PDF printer cannot print the outer 6.35 mm left and 12.7 mm at the top; the
    // first row and column lie inside that, so only their printable parts are probed.
    for (int n = 2; n < 10; n += 2) ExpectCell(page, n + 1, true);
}

TEST_F(PrintJobTest, FirstAndLastPositionsRunOverTwoSheets)
{
    EXPECT_EQ(CPrintManager::SheetCount(12, 4, 10), 2);
    EXPECT_EQ(CPrintManager::SheetCount(10, 1, 10), 1);
    EXPECT_EQ(CPrintManager::SheetCount(0, 1, 10), 0);
    EXPECT_EQ(CPrintManager::SheetCount(3, 9, 10), 2);
    EXPECT_EQ(CPrintManager::SheetCount(int64_t(1) << 40, 1, 10), (int64_t(1) << 40) / 10 + 1);
    const std::string file = WorkFolder() + "/twosheets.pdf";
    ASSERT_TRUE(PrintTo(file, 4, 15));
    ASSERT_EQ(PdfPageCount(file), 2);
    const Raster first = RasterPage(file, 1), second = RasterPage(file, 2);
    for (int n = 0; n < 10; ++n) ExpectCell(first, n, n >= 3);
    for (int n = 0; n < 10; ++n) ExpectCell(second, n, n < 5);
}

TEST_F(PrintJobTest, MirrorAndPrintOffsetsMoveTheCells)
{
    struct Case
    {
        int offsetX, offsetY;
        DWORD flags;
        double dx, dy;
        bool mirror, turn;
    } cases[] = {{0, 0, 0, 0, 0, false, false},                          // not set
                 {10, 10, 0, 0, 0, false, false},                        // measured where meant
                 {12, 8, 0, -2, 2, false, false},                        // the printer's shift taken back
                 {0, 0, PRINT_MIRROR, 0, 0, true, false},                // column 0 at the right edge
                 {0, 0, PRINT_ROTATE, 0, 0, false, true},                // turned with the sheet
                 {0, 0, PRINT_ROTATE | PRINT_MIRROR, 0, 0, true, true}}; // both apply
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offsetX << "/" << c.offsetY << " flags " << c.flags);
        manager.SetPrintOffsets(c.offsetX, c.offsetY);
        const std::string file = WorkFolder() + "/offsets.pdf";
        ASSERT_TRUE(PrintTo(file, 1, 1, c.flags));
        const Raster page = RasterPage(file, 1);
        ExpectCell(page, 0, true, c.dx, c.dy, c.mirror, c.turn);
        ExpectCell(page, 1, false, c.dx, c.dy, c.mirror, c.turn);
    }
}

TEST_F(PrintJobTest, UnusableFormatsAndPagesAreRefusedBeforeAnythingPrints)
{
    struct Case
    {
        const char* line;
        CSize page;
    } cases[] = {
        {"k;p;o;A4;Hoch;0;5;0;0;0;0;8.5;5.4;0;0;R;N;F;A4;d;", CSize(850, 540)}, // no positions
        {"k;p;o;A4;Hoch;2;5;0;0;0;0;0;5.4;0;0;R;N;F;A4;d;", CSize(850, 540)},   // no print width
        {kCards, CSize(0, 540)},                                                // no page size
        {kCards, CSize(850, 20000)},                                            // two metres high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        format.Parse(c.line);
        category.SetSize(c.page);
        const std::string file = WorkFolder() + "/refused.pdf";
        EXPECT_FALSE(PrintTo(file, 1, 10));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    PrintInfo empty{};
    EXPECT_FALSE(manager.Print(&empty));
}

TEST_F(PrintJobTest, PageImageOfACardPage)
{
    info.dwFlags = 0;
    std::unique_ptr<CPrnPageMemDC> dc(manager.CreatePageDC(project.get(), 1, &info, nullptr));
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->m_nWidth, 850);
    EXPECT_EQ(dc->m_nHeight, 540);
    EXPECT_EQ(dc->m_nImageSize, 2552u * 540);
    EXPECT_EQ(dc->m_crPage, RGB(255, 0, 0));
    ASSERT_NE(dc->m_pPictures, nullptr);
    EXPECT_EQ(dc->m_pPictures->GetCount(), 1);
    EXPECT_EQ(manager.m_bRenderingPage, 0);
    // Side 2 of a one-page project has no page.
    EXPECT_EQ(manager.CreatePageDC(project.get(), 2, &info, nullptr), nullptr);
}

// Answers the turn-over dialog with the button once it shows; counts how often it came.
struct VersoAnswer
{
    int answer;
    int shown = 0;
    void Arm()
    {
        QTimer::singleShot(20, [this] {
            HWND h = ::FindWindow(nullptr, "Drucken");
            if (!h) {
                Arm();
                return;
            }
            ++shown;
            ::PostMessage(h, WM_COMMAND, WPARAM(answer), 0);
        });
    }
};

TEST_F(PrintJobTest, TwoSidedJobsAskBeforeTheBackSidesAndMirrorThem)
{
    category.SetVerso(TRUE);
    project = std::make_unique<CXmlProject>(nullptr, &category);
    ASSERT_EQ(project->GetPageCount(), 2);
    project->GetPage(0)->SetColor(RGB(255, 0, 0));
    project->GetPage(1)->SetColor(RGB(255, 0, 0));
    manager.SetProject(project.get());
    struct Case
    {
        int sides;
        int answer;
        int pages, asked;
    } cases[] = {
        {3, IDOK, 2, 1},     // front, the question, back
        {3, IDCANCEL, 1, 1}, // Cancel skips the back sides
        {2, IDOK, 1, 0},     // only the back: no question
        {1, IDOK, 1, 0},     // only the front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sides " << c.sides << " answer " << c.answer);
        VersoAnswer answer{c.answer};
        answer.Arm();
        info.nSides = c.sides;
        const std::string file = WorkFolder() + "/verso.pdf";
        ASSERT_TRUE(PrintTo(file, 1, 1, 0, "PDF", c.sides));
        EXPECT_EQ(PdfPageCount(file), c.pages);
        EXPECT_EQ(answer.shown, c.asked);
        // The back of the first card lies mirrored, at the right edge.
        const Raster last = RasterPage(file, c.pages);
        ExpectCell(last, 0, true, 0, 0, c.sides == 2 || (c.sides == 3 && c.pages == 2));
        while (::FindWindow(nullptr, "Drucken") == nullptr && answer.shown < c.asked) PumpFor(10);
    }
}

TEST(PageTransform, TextOnALabelAt600Dpi)
{
    const CRect d = CPrintManager::PageToDevice(CRect(100, 50, 500, 150), 1.0, 1.0, 600, 600, CPoint(1000, 2000), 0);
    EXPECT_EQ(d, CRect(1236, 2118, 2181, 2354));
    const CRect grown = CPrintManager::PageToDevice(CRect(0, 0, 1000, 100), 1.0, 1.0, 254, 254, CPoint(0, 0), 4);
    EXPECT_EQ(grown.left, -20); // 1000 pixels wide grows by 20 on each side
    EXPECT_EQ(grown.right, 1020);
    // Turned with the sheet, relative to the printable rectangle.
    const CRect t = CPrintManager::TurnWithSheet(CRect(10, 20, 110, 70), 2480, 3508, CRect(75, 150, 2405, 3358), true);
    EXPECT_EQ(t, CRect(2480 - 110 - 150, 3508 - 70 - 300, 2480 - 10 - 150, 3508 - 20 - 300));
}

} // namespace

namespace {

// The preview's sheet: the page picture in every position of the sheet, at 1 pixel a millimetre.
TEST_F(PrintJobTest, PreviewSheetShowsThePageInItsPositions)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 210, -297, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), bitmap);
    mem.SetMapMode(MM_ANISOTROPIC);
    mem.SetWindowExt(2100, 2970);
    mem.SetViewportExt(210, 297);
    PrintInfo preview{};
    preview.pDC = &mem;
    preview.pPageType = &format;
    preview.pProject = project.get();
    preview.nFirstPosition = 4;
    preview.nLastPosition = 15;
    auto red = [&](double x, double y) {
        const uint32_t px = static_cast<const uint32_t*>(bits)[int(y) * 210 + int(x)];
        return (px & 0xFFFFFF) == 0xFF0000;
    };
    for (int sheet = 0; sheet < 2; ++sheet) {
        ASSERT_TRUE(manager.RenderPage(&preview, 0, sheet, 0.1));
        for (int n = 0; n < 10; ++n) {
            const double x = 15 + (n % 2) * 100.0 + 42, y = 13.5 + (n / 2) * 54.0 + 27;
            EXPECT_EQ(red(x, y), sheet == 0 ? n >= 3 : n < 5) << "sheet " << sheet << " position " << n;
        }
    }
    ::SelectObject(mem.GetSafeHdc(), old);
    ::DeleteObject(bitmap);
    mem.DeleteDC();
    preview.pDC = nullptr;
    PrintInfo empty{};
    EXPECT_FALSE(manager.RenderPage(&empty, 0, 0, 1.0));
}

} // namespace

#include "platform/base/MessageBox.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "project/OVEvent.h"
#include "project/Participant.h"
#include "project/UserDataStore.h"
#include "support/TempDir.h"

namespace {

// Serial printing: one label per participant of the current occasion, the first position of the
// job having no effect; the participant shown before is shown again afterwards.
TEST_F(PrintJobTest, SerialJobsPrintOneLabelPerParticipant)
{
    AfxSetAppName("Orvik Seriendruck");
    const std::string folder = WorkFolder() + "/data/Ostravel/Orvik Seriendruck";
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder + "/events_2.dat");
    CUserDataStore store;
    std::vector<std::string> boxes;
    auto old = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    format.Parse("k;p;o;A4;Hoch;2;2;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;d;");
    // No occasion: nothing printed, and the user is told why.
    const std::string file = WorkFolder() + "/serial.pdf";
    EXPECT_TRUE(PrintTo(file, 4, 4, PRINT_SERIAL));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Seriendruck"), std::string::npos);
    {
        COVEventList list;
        auto* e = new COVEvent("Sommerfest");
        for (int i = 0; i < 7; ++i) {
            auto* p = new CParticipant;
            p->Clear();
            p->SetField(2, ("Gast " + std::to_string(i + 1)).c_str());
            e->GetParticipantList().AddTail(p);
        }
        list.AddTail(e);
        CMemFile mf;
        {
            CArchive ar(&mf, CArchive::store);
            ar << 0 << 0;
            list.Serialize(ar);
        }
        WriteFileBytes(folder + "/events_2.dat",
                       std::string(reinterpret_cast<const char*>(mf.GetBufferPtr()), size_t(mf.GetLength())));
    }
    CParticipant before;
    before.Clear();
    before.SetField(2, "Vorher");
    store.SetParticipant(&before);
    ASSERT_TRUE(PrintTo(file, 4, 4, PRINT_SERIAL));
    SetMessageBoxHandler(old);
    EXPECT_EQ(boxes.size(), 1u);
    ASSERT_EQ(PdfPageCount(file), 2);
    const Raster first = RasterPage(file, 1), second = RasterPage(file, 2);
    for (int n = 0; n < 4; ++n) ExpectCell(first, n, true);
    for (int n = 0; n < 4; ++n) ExpectCell(second, n, n < 3);
    CParticipant after;
    store.GetParticipant(&after);
    EXPECT_EQ(after.GetField(2), "Vorher");
}

} // namespace
