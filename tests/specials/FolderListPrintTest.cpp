// A folder list printed on the "PDF" printer and read back at 300 dpi against the same list drawn
// as on screen at 300 dpi: the tree lines and the folder and file icons are on paper too.
#include "../drawing/DrawTestSupport.h"
#include "../print/PrintTestKit.h"

#include "core/PicturePluginManager.h"

#include "platform/gdi/DC.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PrintManager.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/FolderObject.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace printkit;

constexpr int kDpi = 300;

CFolderObject* Entry(int type, const char* path)
{
    auto* e = new CFolderObject;
    e->SetType(type);
    e->SetPath(path);
    return e;
}

// A black list of a music folder with a folder of two songs and a note, not built yet; null when
// its resources do not load.
CDrawFolderList* MusicList()
{
    auto list = std::make_unique<CDrawFolderList>(CRect(50, 50, 950, 650), 1, 1);
    if (!list->LoadResources()) return nullptr;
    CFolderObject* root = Entry(1, "Musik");
    CFolderObject* a = Entry(1, "Alben");
    a->AddChild(Entry(2, "lied.mp3"));
    a->AddChild(Entry(2, "zwei.mp3"));
    root->AddChild(a);
    root->AddChild(Entry(2, "notiz.txt"));
    list->SetRootFolder(root);
    list->SetColor(RGB(0, 0, 0));
    return list.release();
}

// Each cell of the built list with its place on the page, row by row.
void ForEachCell(CDrawFolderList& list, const std::function<void(const CRect&, CTableCellObject&)>& check)
{
    CTableModel* model = list.GetTableModel();
    int rows = 0, columns = 0, rowHeight = 0;
    list.GetRowCount(&rows);
    list.GetColumnCount(&columns);
    list.GetRowHeight(0, &rowHeight);
    const CRect at = list.GetPosition();
    for (int r = 0; r < rows; ++r) {
        int left = at.left;
        for (int c = 0; c < columns; ++c) {
            int width = 0;
            list.GetColumnWidth(c, &width);
            const CRect cell(left, at.top + r * rowHeight, left + width, at.top + (r + 1) * rowHeight);
            left += width;
            SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
            check(cell, *model->GetCell(r, c));
        }
    }
}

// Page units (tenths of a millimetre) as pixels at 300 dpi.
int Px(double units) { return int(units * kDpi / 254.0 + 0.5); }

struct Picture
{
    std::function<uint32_t(int, int)> at; // 0xRRGGBB
    bool Dark(int x, int y) const
    {
        const uint32_t v = at(x, y);
        return ((v >> 16) & 0xFF) < 0x80 && ((v >> 8) & 0xFF) < 0x80 && (v & 0xFF) < 0x80;
    }
    // A line through the point, one or two pixels either side.
    bool LineNear(int x, int y, bool vertical) const
    {
        for (int d = -2; d <= 2; ++d)
            if (Dark(vertical ? x + d : x, vertical ? y : y + d)) return true;
        return false;
    }
    // The share of pixels of the square that are neither white nor dark, and their mean colour.
    double Coloured(const CRect& r, uint32_t* mean = nullptr) const
    {
        long n = 0, hit = 0, sr = 0, sg = 0, sb = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x, ++n) {
                const uint32_t v = at(x, y);
                sr += (v >> 16) & 0xFF, sg += (v >> 8) & 0xFF, sb += v & 0xFF;
                if ((v & 0xFFFFFF) != 0xFFFFFF && !Dark(x, y)) ++hit;
            }
        if (mean && n) *mean = uint32_t(((sr / n) << 16) | ((sg / n) << 8) | (sb / n));
        return n ? double(hit) / n : 0;
    }
    // The tree lines the tag puts into a cell (page units) are there, the others not: bit 1 up
    // from the middle, bit 2 to the right, bit 4 down.
    void ExpectTreeLines(const CRect& cell, int tag) const
    {
        const int cx = Px(cell.left + cell.Width() / 2), cy = Px(cell.top + cell.Height() / 2);
        const int up = Px(cell.top + cell.Height() / 4), down = Px(cell.bottom - cell.Height() / 4);
        const int right = Px(cell.right - cell.Width() / 4);
        EXPECT_EQ(LineNear(cx, up, true), (tag & 1) != 0);
        EXPECT_EQ(LineNear(right, cy, false), (tag & 2) != 0);
        EXPECT_EQ(LineNear(cx, down, true), (tag & 4) != 0);
    }
};

TEST(FolderListPrint, TreeLinesAndIconsReachThePaper)
{
    // A 100 x 80 mm page printed as it is at the top-left corner of an A4 sheet.
    CCategory category;
    category.SetSize(CSize(1000, 800));
    CXmlProject project(nullptr, &category);
    CDrawFolderList* list = MusicList();
    ASSERT_NE(list, nullptr);
    list->BuildTable();
    project.GetPage(0)->AddObject(list);

    CPaperFormat format;
    format.Parse("Test;Test;1;A4;Hoch;1;1;0;0;0;0;10;8;0;0;Rechteck;Nein;File;A4;Seite;");
    CPrintManager manager;
    manager.SetProject(&project);
    const std::string pdf = WorkFolder() + "/folderlist.pdf";
    std::filesystem::remove(pdf);
    SpoolerSetPdfTarget(pdf);
    std::vector<BYTE> dm(size_t(DocumentProperties(nullptr, nullptr, const_cast<LPSTR>("PDF"), nullptr, nullptr, 0)));
    auto* mode = reinterpret_cast<DEVMODE*>(dm.data());
    DocumentProperties(nullptr, nullptr, const_cast<LPSTR>("PDF"), mode, nullptr, DM_OUT_BUFFER);
    mode->dmFields |= DM_YRESOLUTION;
    mode->dmYResolution = mode->dmPrintQuality = short(kDpi);
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("WINSPOOL", "PDF", nullptr, mode));
    ASSERT_EQ(printer.GetDeviceCaps(LOGPIXELSX), kDpi);
    PrintInfo info{};
    info.pDC = &printer;
    info.pPageType = &format;
    info.pProject = &project;
    info.nFirstPosition = info.nLastPosition = 1;
    info.nSides = 1;
    info.nCopies = 1;
    info.fScaleX = info.fScaleY = 1.0f;
    ASSERT_TRUE(manager.Print(&info));
    delete info.pPageDC;
    SpoolerSetPdfTarget("");
    const Raster page = RasterPage(pdf, 1, kDpi);
    ASSERT_TRUE(page.ok());

    // The screen's drawing of the page's list, at the same scale.
    TestSurface surface(Px(1000), Px(800));
    surface.dc.SetMapMode(MM_ANISOTROPIC);
    surface.dc.SetWindowExt(254, 254);
    surface.dc.SetViewportExt(kDpi, kDpi);
    list->DrawContent(&surface.dc, CRect(0, 0, 1000, 800), 0);
    surface.dc.SetMapMode(MM_TEXT);
    const Picture screen{[&](int x, int y) { return uint32_t(surface.Pixels()[size_t(y) * surface.Width() + x]); }};
    const Picture paper{[&](int x, int y) { return page.at(x, y) & 0xFFFFFF; }};
    if (const char* out = std::getenv("ORVIK_SCREENSHOT_FOLDERS_PRINT")) {
        QImage shot(reinterpret_cast<const uchar*>(surface.Pixels().data()), surface.Width(), surface.Height(),
                    surface.Width() * 4, QImage::Format_RGB32);
        EXPECT_TRUE(shot.save(QString::fromUtf8(out) + "-screen.png", "PNG"));
        printkit::Run("pdftoppm -r 300 -png -singlefile '" + pdf + "' '" + out + "-paper'");
    }

    // Cell by cell: where the tags put tree lines, both show them; where an icon stands, both
    // show it in the same colours.
    int rows = 0;
    list->GetRowCount(&rows);
    ASSERT_EQ(rows, 5);
    TEXTMETRIC tm{};
    {
        TestSurface probe(10, 10);
        const LOGFONT lf = list->GetLogFont();
        HFONT font = ::CreateFontIndirect(&lf);
        HGDIOBJ old = ::SelectObject(probe.dc.GetSafeHdc(), font);
        ::GetTextMetrics(probe.dc.GetSafeHdc(), &tm);
        ::SelectObject(probe.dc.GetSafeHdc(), old);
        ::DeleteObject(font);
    }
    const int textHeight = tm.tmHeight;
    ASSERT_GT(textHeight, 0);
    int lines = 0, icons = 0;
    ForEachCell(*list, [&](const CRect& cell, CTableCellObject& object) {
        const int tag = object.GetTag();
        // An entry's cell holds its text where the probes look.
        if (object.GetText().IsEmpty())
            for (const Picture* p : {&screen, &paper}) {
                SCOPED_TRACE(p == &screen ? "screen" : "paper");
                p->ExpectTreeLines(cell, tag);
            }
        lines += tag != 0;
        if (!object.GetIcon()) return;
        ++icons;
        // The inner part of the icon's square at the cell's left edge, as high as the text.
        const int side = std::min(cell.Height(), textHeight), top = cell.top + (cell.Height() - side) / 2;
        const CRect square(Px(cell.left + side * 0.15), Px(top + side * 0.15), Px(cell.left + side * 0.85),
                           Px(top + side * 0.85));
        uint32_t onScreen = 0, onPaper = 0;
        EXPECT_GT(screen.Coloured(square, &onScreen), 0.2);
        EXPECT_GT(paper.Coloured(square, &onPaper), 0.2);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int((onScreen >> shift) & 0xFF), int((onPaper >> shift) & 0xFF), 24)
                << std::hex << onScreen << " " << onPaper;
    });
    EXPECT_GE(lines, 4);
    EXPECT_EQ(icons, 5);
}

// A folder list with a background exported as a page picture: the background fills the cells and
// the tree lines stay on top of it where the tags put them, as in mail pictures.
TEST(FolderListPrint, ExportedPageKeepsTheTreeLinesOverTheBackground)
{
    CPicturePluginManager plugins;
    plugins.LoadPlugins();
    CCategory category;
    category.SetSize(CSize(1000, 800));
    CXmlProject project(nullptr, &category);
    CDrawFolderList* list = MusicList();
    ASSERT_NE(list, nullptr);
    const COLORREF paper = RGB(255, 230, 120);
    list->GetBackground()->SetColor(paper);
    list->BuildTable();
    project.GetPage(0)->AddObject(list);

    const std::string target = WorkFolder() + "/ordner.bmp", page = WorkFolder() + "/ordner_1.bmp";
    std::filesystem::remove(page);
    ASSERT_TRUE(project.ExportPages(target.c_str(), kDpi));
    QImage image(QString::fromStdString(page));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), 1000 * kDpi / 254);
    if (const char* out = std::getenv("ORVIK_SCREENSHOT_FOLDERS_EXPORT")) {
        EXPECT_TRUE(image.save(out, "PNG"));
    }
    const Picture exported{[&](int x, int y) { return uint32_t(image.pixel(x, y) & 0xFFFFFF); }};

    int lines = 0, backgrounds = 0;
    ForEachCell(*list, [&](const CRect& cell, CTableCellObject& object) {
        if (!object.GetText().IsEmpty()) return;
        const int tag = object.GetTag();
        exported.ExpectTreeLines(cell, tag);
        lines += tag != 0;
        // The cell's background beside the lines.
        const int x = Px(cell.left + cell.Width() / 8), y = Px(cell.top + cell.Height() / 8);
        EXPECT_EQ(exported.at(x, y), uint32_t((GetRValue(paper) << 16) | (GetGValue(paper) << 8) | GetBValue(paper)));
        ++backgrounds;
    });
    EXPECT_GE(lines, 4);
    EXPECT_GE(backgrounds, 4);
}

} // namespace
