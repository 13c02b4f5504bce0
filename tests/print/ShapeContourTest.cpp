// A CD label on "PDF", read back at 300 dpi: the category's shape clips the label to its ring,
// so the hole and the corners stay blank, and "Kontur drucken" lays the category's contour on top.
#include "PrintTestKit.h"

#include "platform/gdi/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PrintManager.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

using namespace printkit;

// An enhanced metafile of size x size device units (tenths of a millimetre) with the records.
struct Emf
{
    explicit Emf(int size) : n(size) {}
    // Appends one record: type, length in bytes, parameters. The length includes the 8 bytes of
    // type and length themselves, so four parameters give 24.
    void Rec(DWORD type, std::initializer_list<DWORD> params)
    {
        Put(body, type);
        Put(body, DWORD(8 + 4 * params.size()));
        for (DWORD p : params) Put(body, p);
        ++records;
    }
    // Writes the low byte first, whatever the machine's byte order: 0x01020304 becomes 04 03 02
    // 01.
    static void Put(std::string& s, DWORD v)
    {
        for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    }
    // Finishes the metafile and returns it with its header in front. It appends the closing record
    // to body, so it is to be called once, after the last Rec.
    std::string Bytes()
    {
        // The last parameter repeats this record's own length, 8 + 3 * 4 = 20.
        Rec(14, {0, 16, 20}); // EOF
        std::string h;
        Put(h, 1);
        Put(h, 88);
        // The bounds include their last unit, hence n - 1: 1169 for a side of 1170.
        for (DWORD v : {0u, 0u, DWORD(n - 1), DWORD(n - 1)}) Put(h, v);
        // The frame is in hundredths of a millimetre: 1170 tenths become 11700.
        for (DWORD v : {0u, 0u, DWORD(n * 10), DWORD(n * 10)}) Put(h, v);
        Put(h, 0x464D4520);
        Put(h, 0x00010000);
        // The total length and the record count are right only now that the closing record is in
        // body. The header counts as a record as well.
        Put(h, DWORD(88 + body.size()));
        Put(h, DWORD(records + 1));
        Put(h, 4);
        Put(h, 0);
        Put(h, 0);
        Put(h, 0);
        // The reference device has n units over n / 10 millimetres, which makes one unit a tenth
        // of a millimetre. The side should therefore be a multiple of 10.
        for (DWORD v : {DWORD(n), DWORD(n), DWORD(n / 10), DWORD(n / 10)}) Put(h, v);
        return h + body;
    }
    int n;
    std::string body;
    DWORD records = 0;
};

constexpr int kSide = 1170;           // 117 mm
constexpr int kHole = 410;            // 41 mm
constexpr DWORD kStock = 0x80000000u; // stock object in a select record
constexpr DWORD kNullBrush = 5, kNullPen = 8;

TEST(ShapeAndContour, CdLabelKeepsItsHoleBlankAndGetsItsContour)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string oldXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", (WorkFolder() + "/data-cd").c_str(), 1);
    {
        // The application and the data manager live in this inner block, so they are gone before
        // the environment is restored. The data folder is asked for only after the variable has
        // been changed.
        CWinApp app("Orvik CD-Etiketten");
        CDataManager data;
        data.LoadSettings();
        const std::string folder = data.GetDataFolder().GetString();
        std::filesystem::create_directories(folder);
        // The shape: a black disc with a white hole; the contour: a 1 mm black circle.
        Emf shape(kSide);
        // With no pen the figures have no outline, and their edges are those of the filled areas.
        shape.Rec(37, {kStock | kNullPen});
        shape.Rec(37, {kStock | 4}); // black brush
        shape.Rec(42, {0, 0, kSide, kSide});
        shape.Rec(37, {kStock | 0}); // white brush
        // Centres the hole: (1170 - 410) / 2 = 380, so it spans 380 to 790.
        const int h0 = (kSide - kHole) / 2;
        shape.Rec(42, {DWORD(h0), DWORD(h0), DWORD(h0 + kHole), DWORD(h0 + kHole)});
        WriteFileBytes(folder + "/cd.emf", shape.Bytes());
        Emf contour(kSide);
        contour.Rec(38, {1, 0 /* PS_SOLID */, 10, 0, RGB(0, 0, 0)}); // CreatePen, handle 1
        contour.Rec(37, {1});
        contour.Rec(37, {kStock | kNullBrush});
        // The pen is 10 units wide and drawn half to each side of its line. Inset by 5, it covers
        // exactly the outermost millimetre of the disc.
        contour.Rec(42, {5, 5, kSide - 5, kSide - 5});
        WriteFileBytes(folder + "/kontur.emf", contour.Bytes());

        CPrjType type("");
        CCategory category;
        category.SetSize(CSize(kSide, kSide));
        category.SetPrjType(&type);
        category.SetShapeFile("/cd.emf");
        category.SetContourFile("/kontur.emf");
        category.ResolvePaths();
        ASSERT_TRUE(category.LoadShape());
        CXmlProject project(nullptr, &category);
        // Red can be told from both the white paper and the black contour.
        project.GetPage(0)->SetColor(RGB(255, 0, 0));
        CPaperFormat format;
        // Two labels of 117 mm, one below the other, 46.5 mm from the left and 20 / 160 mm down.
        format.Parse("CD;p;o;A4;Hoch;1;2;2;4.65;0;2.3;11.7;11.7;0;0;Ellipse;Ja;File;A4;CD;");
        CPrintManager manager;
        manager.SetProject(&project);

        // The same sheet is printed twice, and only the flag decides whether the contour is
        // expected.
        struct Case
        {
            DWORD flags;
            bool contour;
        } cases[] = {{0, false}, {PRINT_CONTOUR, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.flags);
            const std::string file = WorkFolder() + "/cd.pdf";
            // Otherwise the second run could read the first run's pages.
            std::filesystem::remove(file);
            SpoolerSetPdfTarget(file);
            // Called without a buffer, DocumentProperties returns the size needed. Driver data may
            // follow the DEVMODE, so a plain struct could be too small.
            std::vector<BYTE> dm(
                size_t(DocumentProperties(nullptr, nullptr, const_cast<LPSTR>("PDF"), nullptr, nullptr, 0)));
            auto* mode = reinterpret_cast<DEVMODE*>(dm.data());
            DocumentProperties(nullptr, nullptr, const_cast<LPSTR>("PDF"), mode, nullptr, DM_OUT_BUFFER);
            PrintInfo info{};
            info.pDC = new CDC;
            ASSERT_TRUE(info.pDC->CreateDC("WINSPOOL", "PDF", nullptr, mode));
            info.pPageType = &format;
            info.pProject = &project;
            info.nFirstPosition = 1;
            info.nLastPosition = 2;
            info.nSides = 1;
            info.nCopies = 1;
            info.dwFlags = c.flags;
            info.fScaleX = info.fScaleY = 1.0f;
            ASSERT_TRUE(manager.Print(&info));
            info.pPageType = nullptr;
            SpoolerSetPdfTarget("");
            const Raster page = RasterPage(file, 1);
            ASSERT_TRUE(page.ok());
            auto red = [&](double mx, double my) {
                // The limits leave room for rounding in the colours; a value above 0xFFFFFF never
                // counts as red.
                const uint32_t v = page.at(page.px(mx), page.px(my));
                return v <= 0xFFFFFF && (v >> 16) > 0xC0 && ((v >> 8) & 0xFF) < 0x40 && (v & 0xFF) < 0x40;
            };
            auto dark = [&](double mx, double my) {
                // Looks at 5 x 5 pixels around the point, about 0.17 mm to each side at 300 dpi,
                // so a slight shift of the 1 mm line does no harm.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (page.dark(page.px(mx) + dx, page.px(my) + dy)) return true;
                return false;
            };
            // The second label starts below the first and a 23 mm gap: 20 + 117 + 23 = 160.
            for (double top : {20.0, 160.0}) {
                SCOPED_TRACE(top);
                const double cx = 46.5 + 58.5, cy = top + 58.5;
                EXPECT_TRUE(page.white(page.px(cx), page.px(cy)));      // the hole
                // The hole's radius is 20.5 mm, so 18 lies inside it, while 25 and 50 lie in the
                // ring, which ends at 58.5.
                EXPECT_TRUE(page.white(page.px(cx + 18), page.px(cy))); // just inside the hole's edge
                EXPECT_TRUE(red(cx + 25, cy));                          // the ring
                EXPECT_TRUE(red(cx, cy - 50));
                // This point is 55.5 * 1.414 = 78.5 mm from the centre, well outside the radius of
                // 58.5.
                EXPECT_TRUE(page.white(page.px(46.5 + 3), page.px(top + 3))); // the corner beyond the disc
                // 0.75 mm from the edge falls within the line, which covers 0 to 1 mm.
                EXPECT_EQ(dark(cx, top + 0.75), c.contour);                   // the contour at the top
                EXPECT_EQ(dark(46.5 + 0.75, cy), c.contour);                  // and at the left
            }
            // The test deletes both device contexts itself in each round.
            delete info.pPageDC;
            delete info.pDC;
        }
    }
    if (xdg)
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
