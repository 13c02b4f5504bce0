// Every template and family of the default data set, as a user gets them after the first start:
// each opens through the project classes with every picture it refers to, draws its pages without
// a message, keeps its objects on the page, has a stored preview that a fresh rendering matches
// and prints to the "PDF" printer as the print dialog does. Each project type offers designs in
// albums of its own. One test per project type, so that the types run side by side.
#include "app/FirstStart.h"
#include "core/PicturePluginManager.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawText.h"
#include "drawing/DrawTextRendering.h"
#include "drawing/DrawUserData.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/Profile.h"
#include "platform/print/Winspool.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "print/PaperFormat.h"
#include "print/PaperFormatCatalog.h"
#include "print/PrintInfo.h"
#include "print/PrintManager.h"
#include "print/PrnPageMemDC.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/TplPreviewer.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"
#include "specials/crossword/DrawCrosswords.h"
#include "support/PdfRaster.h"
#include "support/QtTestApplication.h"
#include "support/TempDir.h"
#include "tables/DrawMonth.h"
#include "tables/DrawTable.h"
#include "tables/calendar/DrawCalendar.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_dataset"));

// Mean difference of the colour channels of two 24-bit pictures of one size, 255 when the sizes
// differ.
double MeanDifference(const CPictureInfo& a, const CPictureInfo& b)
{
    if (!a.Is24Bit() || !b.Is24Bit() || a.GetWidth() != b.GetWidth() || std::abs(a.GetHeight()) != std::abs(b.GetHeight()))
        return 255;
    const int w = a.GetWidth(), h = std::abs(a.GetHeight()), stride = (w * 3 + 3) & ~3;
    const BYTE *pa = a.GetBits(), *pb = b.GetBits();
    // Either picture may be stored top-down.
    auto row = [h, stride](const CPictureInfo& p, const BYTE* bits, int y) {
        return bits + size_t(p.GetHeight() < 0 ? y : h - 1 - y) * stride;
    };
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        const BYTE *ra = row(a, pa, y), *rb = row(b, pb, y);
        for (int x = 0; x < w * 3; ++x) sum += std::abs(int(ra[x]) - int(rb[x]));
    }
    return sum / (double(w) * h * 3);
}

// The share of pixels that are not white on the first page of a PDF, read back by poppler at a
// low resolution; -1 when it cannot be read.
double InkOnFirstPage(const fs::path& pdf, const fs::path& work)
{
    const fs::path prefix = work / "page";
    const std::string cmd = "pdftoppm -r 20 -gray -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + prefix.string() + "'";
    if (std::system(cmd.c_str()) != 0) return -1;
    std::ifstream in(prefix.string() + ".pgm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (magic != "P5" || w <= 0 || h <= 0) return -1;
    std::vector<unsigned char> px(size_t(w) * h);
    in.read(reinterpret_cast<char*>(px.data()), std::streamsize(px.size()));
    int ink = 0;
    for (unsigned char v : px) ink += v < 235;
    return double(ink) / double(px.size());
}

struct TypeCase
{
    int id;
    const char* name;
};

class DataSetTemplates : public ::testing::TestWithParam<TypeCase>
{
protected:
    TempDir tmp{"orvik-templates"};
    CPicturePluginManager pictures;
    std::unique_ptr<CDataManager> dm;
    std::vector<std::string> messages;
    MessageBoxHandler previous;

    void SetUp() override
    {
        g_pPicturePluginManager = &pictures;
        pictures.LoadPlugins();
        setenv("HOME", tmp.Path().c_str(), 1);
        setenv("XDG_DATA_HOME", (fs::path(tmp.Path()) / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (fs::path(tmp.Path()) / "config").c_str(), 1);
        AfxSetAppName("Papyrel CD-Label");
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
        ProfileWriteInt("Settings", "FontInstallType", -1);
        CFirstStart start(fs::path(ORVIK_DATASET_DIR).parent_path().c_str());
        ASSERT_TRUE(start.Run()) << start.GetError();
        dm = std::make_unique<CDataManager>();
        dm->LoadSettings();
        ASSERT_TRUE(dm->LoadProjectTypes());
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            messages.push_back(r.text);
            return DefaultMessageBoxAnswer(r.type);
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previous);
        dm.reset();
        g_pPicturePluginManager = nullptr;
        RegCloseStore();
    }

    // Every template of the type, opened as the start wizard opens it, with the pages' pictures
    // and fonts or without them.
    void ForEachTemplate(int typeId, const std::function<void(CXmlProject&)>& check, bool pageResources = true)
    {
        CPrjType* type = dm->FindPrjTypeById(typeId);
        ASSERT_NE(type, nullptr);
        for (BOOL blanko : {TRUE, FALSE})
            for (POSITION cp = type->GetCategories(blanko).GetHeadPosition(); cp;) {
                CCategory* category = type->GetCategories(blanko).GetNext(cp);
                for (POSITION ap = category->GetAlbumList().GetHeadPosition(); ap;) {
                    CTplAlbum* album = category->GetAlbumList().GetNext(ap);
                    for (POSITION fp = album->GetFamilyList().GetHeadPosition(); fp;) {
                        CXmlTplFamily* family = album->GetFamilyList().GetNext(fp);
                        ASSERT_TRUE(family->Load(FALSE));
                        for (POSITION tp = family->GetTemplateList().GetHeadPosition(); tp;) {
                            const CString path = family->GetTemplateList().GetNext(tp);
                            SCOPED_TRACE(path.GetString());
                            CXmlProject project;
                            bool quiet = true;
                            ASSERT_TRUE(project.Load(dm->FindPrjTypeFile(type, path), TRUE, &quiet));
                            if (pageResources) {
                                ASSERT_TRUE(project.LoadPageResources(-1));
                            }
                            check(project);
                        }
                    }
                }
            }
    }

    // What a user would see of a page that misses a picture: an object without its resource.
    static void ExpectResourcesResolved(CXmlPage& page)
    {
        if (CDrawBackground* bg = page.GetBackground()) {
            EXPECT_TRUE(bg->GetBackground() && bg->GetBackground()->IsLoaded()) << "page background";
        }
        if (CBCFrame* frame = page.GetFrame()) {
            EXPECT_TRUE(frame->IsLoaded()) << "page frame";
        }
        for (POSITION p = page.GetObjectList().GetHeadPosition(); p;) {
            CDrawObj* obj = page.GetObjectList().GetNext(p);
            if (auto* picture = dynamic_cast<CDrawPicture*>(obj)) {
                ASSERT_TRUE(picture->GetPicture() && picture->GetPicture()->IsLoaded()) << "photo";
                EXPECT_TRUE(picture->HasDisplayDib());
                if (CStencil* stencil = picture->GetPicture()->GetStencil()) {
                    EXPECT_TRUE(stencil->IsLoaded()) << "stencil";
                }
            } else if (auto* clipart = dynamic_cast<CDrawClipart*>(obj)) {
                EXPECT_TRUE(clipart->GetClipart() && clipart->GetClipart()->IsLoaded()) << "clipart";
            } else if (auto* outline = dynamic_cast<CDrawOutline*>(obj)) {
                EXPECT_TRUE(outline->GetOutline() && outline->GetOutline()->IsLoaded()) << "outline";
            }
            if (CMat* mat = obj->GetFrame()) {
                EXPECT_TRUE(mat->IsLoaded()) << "frame";
            }
        }
    }

    // Prints one side (1 front, 2 back) of the first position of the category's first paper
    // format through the print manager onto the "PDF" printer.
    bool Print(CXmlProject& project, const fs::path& pdf, int side)
    {
        CCategory* category = project.GetCategory();
        CPaperFormatCatalog formats;
        CString file = dm->GetDataFolder() + category->GetPrintFile();
        file.Replace('\\', '/');
        if (!formats.ReadFile(file.GetString()) || formats.IsEmpty()) {
            ADD_FAILURE() << "no paper formats in " << file.GetString();
            return false;
        }
        CPaperFormat* format = nullptr;
        for (POSITION p = formats.GetHeadPosition(); p && !format;) {
            CPaperFormat* f = formats.GetNext(p);
            if (f->m_nRows > 0 && f->m_nColumns > 0 && f->m_fPrintWidth > 0 && f->m_fPrintHeight > 0) format = f;
        }
        if (!format) return false;
        char printer[] = "PDF";
        std::vector<BYTE> block(size_t(DocumentProperties(nullptr, nullptr, printer, nullptr, nullptr, 0)));
        auto* mode = reinterpret_cast<DEVMODE*>(block.data());
        DocumentProperties(nullptr, nullptr, printer, mode, nullptr, DM_OUT_BUFFER);
        const int n = DeviceCapabilities(printer, printer, DC_PAPERNAMES, nullptr, nullptr);
        std::vector<char> names(size_t(std::max(n, 0)) * 64);
        std::vector<WORD> ids(size_t(std::max(n, 0)));
        DeviceCapabilities(printer, printer, DC_PAPERNAMES, names.data(), nullptr);
        DeviceCapabilities(printer, printer, DC_PAPERS, reinterpret_cast<LPSTR>(ids.data()), nullptr);
        for (int i = 0; i < n; ++i)
            if (format->m_strPaperName.CompareNoCase(&names[size_t(i) * 64]) == 0) mode->dmPaperSize = short(ids[size_t(i)]);
        mode->dmOrientation = format->IsPortrait() ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
        mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        SpoolerSetPdfTarget(pdf.string());
        CPrintManager manager;
        manager.SetProject(&project);
        PrintInfo info{};
        info.pDC = new CDC;
        bool ok = info.pDC->CreateDC("WINSPOOL", printer, nullptr, mode);
        if (ok) {
            info.pPageType = format;
            info.pProject = &project;
            info.nFirstPosition = info.nLastPosition = 1;
            info.nSides = side;
            info.nCopies = 1;
            info.fScaleX = info.fScaleY = 1.0f;
            ok = manager.Print(&info);
            info.pPageType = nullptr; // the catalogue's
        }
        delete info.pPageDC;
        delete info.pDC;
        return ok;
    }

    // Opens, checks, draws and prints one template; true when it holds a design.
    bool CheckTemplate(CPrjType* type, CCategory* category, const CString& path)
    {
        SCOPED_TRACE(path.GetString());
        const CString file = dm->FindPrjTypeFile(type, path);
        EXPECT_FALSE(file.IsEmpty());
        if (file.IsEmpty()) return false;
        CXmlProject project;
        bool quiet = true;
        EXPECT_TRUE(project.Load(file, TRUE, &quiet));
        EXPECT_EQ(project.GetCategory(), category);
        EXPECT_EQ(project.GetPageCount(), category->IsVerso() ? 2 : 1);
        EXPECT_TRUE(project.LoadPageResources(-1));
        const CRect page(CPoint(0, 0), category->GetSize());
        bool designed = false;
        for (int i = 0; i < project.GetPageCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "page " << i);
            CXmlPage* p = project.GetPage(i);
            ExpectResourcesResolved(*p);
            designed = designed || !p->GetObjectList().IsEmpty() || p->HasBackground();
            for (POSITION pos = p->GetObjectList().GetHeadPosition(); pos;) {
                const CDrawObj* obj = p->GetObjectList().GetNext(pos);
                CRect r = obj->GetPosition();
                r.NormalizeRect();
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= page.right && r.bottom <= page.bottom)
                    << obj->GetRuntimeClass()->m_lpszClassName << " at " << r.left << "," << r.top << " - " << r.right
                    << "," << r.bottom << " on a page of " << page.right << " x " << page.bottom;
            }
        }
        // Every page drawn as the start wizard draws it; the first one against the stored preview.
        for (int i = 0; i < project.GetPageCount(); ++i) {
            CTplPreviewer previewer(&project);
            HDC screen = ::GetDC(nullptr);
            previewer.CreateBitmap(CDC::FromHandle(screen));
            ::ReleaseDC(nullptr, screen);
            previewer.RenderPage(i, RGB(255, 255, 255), true);
            if (i > 0) continue;
            std::unique_ptr<CPictureInfo> fresh(previewer.GetPicture());
            std::unique_ptr<CPictureInfo> stored(project.ReadPreviewPicture(0));
            EXPECT_TRUE(fresh && stored);
            if (fresh && stored) {
                EXPECT_LT(MeanDifference(*fresh, *stored), 8.0) << "the stored preview is not the first page";
            }
        }
        EXPECT_TRUE(messages.empty()) << messages.front();
        messages.clear();
        if (!designed) return false;
        // The back of a two-sided product as its own job, as a user prints it after turning the
        // sheets.
        for (int side = 1; side <= project.GetPageCount(); ++side) {
            if (project.GetPage(side - 1)->GetObjectList().IsEmpty() && !project.GetPage(side - 1)->HasBackground())
                continue;
            SCOPED_TRACE(testing::Message() << "printed side " << side);
            const fs::path pdf = fs::path(tmp.Path()) / "print.pdf";
            fs::remove(pdf);
            EXPECT_TRUE(Print(project, pdf, side));
            EXPECT_TRUE(messages.empty()) << messages.front();
            messages.clear();
            // Fields of a participant stay empty without a participant list.
            bool fixed = project.GetPage(side - 1)->HasBackground();
            for (POSITION pos = project.GetPage(side - 1)->GetObjectList().GetHeadPosition(); pos;)
                if (!dynamic_cast<CDrawUserData*>(project.GetPage(side - 1)->GetObjectList().GetNext(pos))) fixed = true;
            if (fixed) {
                EXPECT_GT(InkOnFirstPage(pdf, tmp.Path()), 0.0) << "the printed sheet is blank";
            } else {
                EXPECT_GE(InkOnFirstPage(pdf, tmp.Path()), 0.0) << "no printed sheet";
            }
        }
        return true;
    }
};

TEST_P(DataSetTemplates, EveryTemplateOpensDrawsAndPrints)
{
    CPrjType* type = dm->FindPrjTypeById(GetParam().id);
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->GetName(), GetParam().name);
    int designs = 0;
    std::set<std::string> albums;
    for (BOOL blanko : {TRUE, FALSE}) {
        CCategoryList& list = type->GetCategories(blanko);
        for (POSITION cp = list.GetHeadPosition(); cp;) {
            CCategory* category = list.GetNext(cp);
            SCOPED_TRACE(category->GetName().GetString());
            for (POSITION ap = category->GetAlbumList().GetHeadPosition(); ap;) {
                CTplAlbum* album = category->GetAlbumList().GetNext(ap);
                for (POSITION fp = album->GetFamilyList().GetHeadPosition(); fp;) {
                    CXmlTplFamily* family = album->GetFamilyList().GetNext(fp);
                    ASSERT_TRUE(family->Load(FALSE));
                    EXPECT_FALSE(family->GetName().IsEmpty());
                    EXPECT_GT(family->GetTemplateCount(), 0) << family->GetPath().GetString();
                    for (POSITION tp = family->GetTemplateList().GetHeadPosition(); tp;) {
                        if (!CheckTemplate(type, category, family->GetTemplateList().GetNext(tp))) continue;
                        ++designs;
                        albums.insert(album->GetName().GetString());
                    }
                }
            }
        }
    }
    std::printf("%s: %d designed templates in %zu albums\n", GetParam().name, designs, albums.size());
    EXPECT_GE(designs, 8);
    EXPECT_GE(albums.size(), 3u);
}

// The folded A5 card of the greeting cards prints on the category's first paper format, as the
// print dialog offers it: each side of the landscape A4 sheet carries one page where the fold in
// the sheet's middle makes the card of it. The front lies on the right half; the back pass
// mirrors the position, so the inside lies on the left half of the turned sheet, behind the
// front. Each printed panel shows what the screen shows of its page at the same scale.
class FoldedCard : public DataSetTemplates
{
};

TEST_F(FoldedCard, EachSidePrintsItsPageOnTheHalfThatFoldsIntoTheCard)
{
    CPrjType* cards = dm->FindPrjTypeById(0);
    ASSERT_NE(cards, nullptr);
    CCategory* a5 = cards->FindCategoryById(1);
    ASSERT_TRUE(a5 && a5->IsVerso());
    ASSERT_EQ(a5->GetSize(), CSize(1480, 2100));
    CTplAlbum* album = a5->FindAlbum("Geburtstag");
    ASSERT_NE(album, nullptr);
    CXmlTplFamily* family = album->GetFamilyList().GetHead();
    ASSERT_TRUE(family->Load(FALSE));
    CXmlProject project;
    bool quiet = true;
    ASSERT_TRUE(project.Load(dm->FindPrjTypeFile(cards, family->GetMasterPath()), TRUE, &quiet));
    ASSERT_TRUE(project.LoadPageResources(-1));
    ASSERT_EQ(project.GetPageCount(), 2);

    constexpr int dpi = 100;
    auto px = [](double mm) { return int(mm * dpi / 25.4 + 0.5); };
    const int panelW = px(148), panelH = px(210) - 1, half = px(148.5);
    for (int side = 1; side <= 2; ++side) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        const fs::path pdf = fs::path(tmp.Path()) / ("side" + std::to_string(side) + ".pdf");
        ASSERT_TRUE(Print(project, pdf, side));
        const PdfRaster sheet = ReadPdfRaster(pdf.string(), 1, dpi, (fs::path(tmp.Path()) / "sheet").string());
        ASSERT_NEAR(sheet.width, px(297), 1) << "a landscape A4 sheet";
        ASSERT_NEAR(sheet.height, px(210), 1);

        // The page as the start wizard shows it on the screen, at the printed panel's size.
        CTplPreviewer previewer(&project);
        previewer.SetTargetSize(panelW, panelH);
        HDC screen = ::GetDC(nullptr);
        previewer.CreateBitmap(CDC::FromHandle(screen));
        ::ReleaseDC(nullptr, screen);
        previewer.RenderPage(side - 1, RGB(255, 255, 255), false);
        std::unique_ptr<CPictureInfo> shown(previewer.GetPicture());
        ASSERT_TRUE(shown && shown->Is24Bit());
        ASSERT_EQ(shown->GetWidth(), panelW);
        const int stride = (panelW * 3 + 3) & ~3;
        auto shownAt = [&](int x, int y) {
            return shown->GetBits() + size_t(shown->GetHeight() < 0 ? y : panelH - 1 - y) * stride + x * 3;
        };
        // Of the pixels that carry ink on the shown page or on the sheet's panel with its left edge
        // at x, the share that differs clearly from every sheet pixel within one pixel of it (the
        // printer draws texts and edges at its own resolution, a pixel apart at most).
        auto inked = [](const unsigned char* p) { return std::min({p[0], p[1], p[2]}) < 200; };
        auto mismatch = [&](int left) {
            int inkedPixels = 0, differ = 0;
            for (int y = 0; y < panelH; ++y)
                for (int x = 0; x < panelW; ++x) {
                    const unsigned char* bgr = shownAt(x, y);
                    if (!inked(sheet.At(left + x, y)) && !inked(bgr)) continue;
                    ++inkedPixels;
                    int closest = 255;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int sx = left + x + dx, sy = y + dy;
                            if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
                            const unsigned char* printed = sheet.At(sx, sy);
                            int most = 0;
                            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(printed[c]) - int(bgr[2 - c])));
                            closest = std::min(closest, most);
                        }
                    differ += closest > 64;
                }
            return inkedPixels ? double(differ) / inkedPixels : 1.0;
        };
        auto blank = [&](int x0, int x1) {
            for (int y = 0; y < sheet.height; ++y)
                for (int x = x0; x < x1; ++x)
                    if (inked(sheet.At(x, y))) return false;
            return true;
        };
        const int panel = side == 1 ? half + (half - panelW) / 2 : (half - panelW) / 2;
        const int other = side == 1 ? 0 : half;
        const double here = mismatch(panel);
        // Hairlines come out fainter on paper than on the screen.
        EXPECT_LT(here, 0.15) << "the panel is not the page as shown";
        EXPECT_GT(mismatch(side == 1 ? 0 : px(297) - panelW), 0.3) << "the page lies on the other half";
        EXPECT_GT(mismatch(px(74.5)), 0.3) << "the page lies in the sheet's middle";
        EXPECT_TRUE(blank(other, std::min(other + half, sheet.width))) << "the other half of the sheet carries ink";
    }
}

// The business cards show the sample sender's address as the user data store gives it: a card
// with the town of an address shows its street, and no field shows the title alone where the
// company or its slogan belongs.
class BusinessCards : public DataSetTemplates
{
};

TEST_F(BusinessCards, ShowTheSendersStreetWithTheTownAndNoTitleLine)
{
    CUserDataStore store;
    store.BuildFieldTables();
    const CUser sample(TRUE);
    int cards = 0;
    ForEachTemplate(
        1,
        [&](CXmlProject& project) {
            for (int i = 0; i < project.GetPageCount(); ++i) {
                std::set<std::string> texts;
                for (POSITION p = project.GetPage(i)->GetObjectList().GetHeadPosition(); p;)
                    if (auto* f = dynamic_cast<CDrawUserData*>(project.GetPage(i)->GetObjectList().GetNext(p)))
                        texts.insert(store.GetFieldText(&sample, nullptr, nullptr, f->GetFieldId(), " ").str());
                if (texts.empty()) continue;
                ++cards;
                auto shows = [&](const char* part) {
                    for (const std::string& t : texts)
                        if (t.find(part) != std::string::npos) return true;
                    return false;
                };
                EXPECT_FALSE(texts.count(sample.GetFieldValue(16).str())) << "page " << i << " shows the title";
                if (shows(sample.GetFieldValue(19).GetString())) {
                    EXPECT_TRUE(texts.count(sample.GetFieldValue(17).str())) << "page " << i;
                }
                if (shows(sample.GetFieldValue(6).GetString())) {
                    EXPECT_TRUE(texts.count(sample.GetFieldValue(4).str())) << "page " << i;
                }
            }
        },
        false);
    EXPECT_GE(cards, 10);
}

// The designs as their objects draw them, read from the data set as a user gets it.
class TemplateDesigns : public DataSetTemplates
{
protected:
    template <class T> static std::vector<T*> ObjectsOf(CXmlPage& page)
    {
        std::vector<T*> out;
        for (POSITION p = page.GetObjectList().GetHeadPosition(); p;)
            if (auto* obj = dynamic_cast<T*>(page.GetObjectList().GetNext(p))) out.push_back(obj);
        return out;
    }

    // What measure reads off the device with the font selected (at its natural width), the
    // device's own font put back afterwards.
    template <class Measure> static auto WithFont(CDC& dc, LOGFONT lf, Measure measure)
    {
        lf.lfWidth = 0;
        HFONT font = ::CreateFontIndirect(&lf);
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
        auto result = measure();
        ::SelectObject(dc.GetSafeHdc(), old);
        ::DeleteObject(font);
        return result;
    }

    // The lines a cell's text takes in its own width, split as the table splits them with the
    // font it draws the cell with, on a device of zoom hundredths of a pixel per page unit, as the
    // editing view maps its page.
    static std::vector<CString> CellLines(CTableCellObject& cell, int width, int zoom)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(zoom, zoom);
        return WithFont(dc, *cell.GetLogFont(),
                        [&] { return CDrawTable::SplitCellLines(&dc, cell.GetText(), width, cell.GetNoWrap()); });
    }

    // The width of a text in a cell's font at the page's own size.
    static int TextWidth(CTableCellObject& cell, const char* text)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        return WithFont(dc, *cell.GetLogFont(), [&] {
            SIZE size{};
            ::GetTextExtentPoint32(dc.GetSafeHdc(), text, int(std::strlen(text)), &size);
            return size.cx;
        });
    }
};

// A month calendar's own heading names its month and follows it when the user picks another
// one; a text of the page that names a month would go on naming the old one.
TEST_F(TemplateDesigns, MonthPagesNameTheirMonthOnlyInTheCalendarsOwnHeading)
{
    static const char* const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    auto letter = [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) || (ch & 0x80); };
    auto namesMonth = [&](const std::string& text) -> const char* {
        for (const char* month : kMonths)
            for (size_t at = text.find(month); at != std::string::npos; at = text.find(month, at + 1)) {
                const size_t end = at + std::strlen(month);
                if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) return month;
            }
        return nullptr;
    };
    int months = 0;
    ForEachTemplate(6, [&](CXmlProject& project) {
        for (int i = 0; i < project.GetPageCount(); ++i) {
            const std::vector<CDrawMonth*> calendars = ObjectsOf<CDrawMonth>(*project.GetPage(i));
            if (calendars.empty()) continue;
            for (CDrawMonth* month : calendars) {
                ++months;
                EXPECT_NE(month->GetHeaderMonth(), 0) << "a month calendar without its heading on page " << i;
            }
            for (CDrawText* text : ObjectsOf<CDrawText>(*project.GetPage(i)))
                if (const char* month = namesMonth(text->GetText().str()))
                    ADD_FAILURE() << "page " << i << " names " << month << ": " << text->GetText().GetString();
        }
    });
    EXPECT_GE(months, 8 + 12);
}

// The cells wrap by characters where a text is wider than its cell: a week-day name or a day
// number in too narrow a cell breaks in the middle of the word. The month's heading does not
// wrap and stays within its row.
TEST_F(TemplateDesigns, CalendarCellsBreakOnlyBetweenWordsAtThePagesOwnSize)
{
    int headers = 0;
    for (int typeId = 0; typeId <= 12; ++typeId)
        ForEachTemplate(typeId, [&](CXmlProject& project) {
            for (int i = 0; i < project.GetPageCount(); ++i)
                for (CDrawCalendar* calendar : ObjectsOf<CDrawCalendar>(*project.GetPage(i))) {
                    CTableModel* model = calendar->GetTableModel();
                    ASSERT_NE(model, nullptr);
                    for (int r = 0; r < int(model->GetRowList().size()); ++r)
                        for (int c = 0; c < model->GetColumnCount(); ++c) {
                            CTableCellObject* cell = model->GetCell(r, c);
                            int width = 0;
                            if (!cell || cell->GetText().IsEmpty() || !model->GetCellSpanWidth(r, c, &width)) continue;
                            const std::string text = cell->GetText().str();
                            headers += !std::isdigit(static_cast<unsigned char>(text[0]));
                            if (cell->GetNoWrap()) {
                                EXPECT_LE(TextWidth(*cell, text.c_str()), width)
                                    << "page " << i << ": the heading \"" << text << "\" runs out of its cell";
                                continue;
                            }
                            const std::vector<CString> lines = CellLines(*cell, width, 100);
                            std::string joined;
                            for (size_t k = 0; k < lines.size(); ++k) {
                                const std::string line = lines[k].str();
                                if (k > 0 && !joined.empty() && joined.back() != ' ' && !line.empty() && line[0] != ' ')
                                    ADD_FAILURE() << "page " << i << ", cell " << r << "," << c << ": \"" << text
                                                  << "\" breaks after \"" << joined << "\" in " << width << " units";
                                joined += line;
                            }
                            EXPECT_EQ(joined, text) << "page " << i << ", cell " << r << "," << c << " in " << width
                                                    << " units";
                        }
                }
        });
    EXPECT_GT(headers, 100);
}

// The month band and the month column lay a month that begins mid-week out in two lines, which a
// line of week-day names could fit only the first of. Every month of 2027 and 2028, picked as the
// month's sheet picks it, is drawn with each of its days in a cell of its own inside the calendar,
// its number on one line within the cell and drawn there, and no line of week-day names.
TEST_F(TemplateDesigns, MonthBandAndColumnHoldEveryMonthOfTwoYears)
{
    // The line pitch of a cell's font at the page's own size.
    auto pitch = [](CTableCellObject& cell) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        return WithFont(dc, *cell.GetLogFont(), [&] {
            TEXTMETRIC tm{};
            ::GetTextMetrics(dc.GetSafeHdc(), &tm);
            return int(tm.tmHeight);
        });
    };
    std::map<int, int> variants; // templates by orientation
    ForEachTemplate(6, [&](CXmlProject& project) {
        const CRect page(CPoint(0, 0), project.GetCategory()->GetSize());
        for (CDrawMonth* month : ObjectsOf<CDrawMonth>(*project.GetPage(0))) {
            if (month->GetWeekSize() != 2) continue;
            const bool column = month->GetOrientation() == 1;
            ++variants[month->GetOrientation()];
            CRect frame = month->GetPosition();
            frame.NormalizeRect();
            CRect inside;
            ASSERT_TRUE(inside.IntersectRect(&frame, &page) && inside == frame);
            // The calendar as the editing view draws it at 100 %: one page unit, one pixel.
            BITMAPINFO bmi = TopDownBitmapInfo(frame.Width(), frame.Height());
            void* bits = nullptr;
            HBITMAP section = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_TRUE(section && bits);
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            HGDIOBJ oldBitmap = ::SelectObject(dc.GetSafeHdc(), section);
            dc.SetViewportOrg(-frame.left, -frame.top);
            auto pixel = [&](int x, int y) {
                return static_cast<const uint32_t*>(bits)[size_t(y - frame.top) * frame.Width() + (x - frame.left)];
            };
            for (int year : {2027, 2028})
                for (int m = 1; m <= 12; ++m) {
                    SCOPED_TRACE(testing::Message() << (column ? "column " : "band ") << m << "/" << year);
                    month->GetMonthInfo()->SetDate(COleDateTime(year, m, 1, 0, 0, 0));
                    month->BuildTable();
                    dc.FillSolidRect(frame, RGB(255, 255, 255));
                    month->DrawContent(&dc, frame, 0);
                    ::GdiFlush();
                    CTableModel* model = month->GetTableModel();
                    ASSERT_NE(model, nullptr);
                    const int rows = model->GetRowCount(), columns = model->GetColumnCount();
                    std::vector<int> xs{frame.left}, ys{frame.top};
                    for (int c = 0; c < columns; ++c) {
                        int w = 0;
                        model->GetColumnWidth(c, &w);
                        xs.push_back(xs.back() + w);
                    }
                    for (int r = 0; r < rows; ++r) {
                        int h = 0;
                        model->GetRowHeight(r, &h);
                        ys.push_back(ys.back() + h);
                    }
                    // Row 0 is the heading; the days fill the rest, line by line.
                    std::vector<std::pair<int, int>> order;
                    for (int a = 0; a < (column ? columns : rows - 1); ++a)
                        for (int b = 0; b < (column ? rows - 1 : columns); ++b)
                            order.emplace_back(column ? b + 1 : a + 1, column ? a : b);
                    const int lastDay = m == 2 ? (year % 4 == 0 ? 29 : 28) : m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31;
                    size_t first = order.size();
                    for (size_t k = 0; k < order.size(); ++k) {
                        CTableCellObject* cell = model->GetCell(order[k].first, order[k].second);
                        ASSERT_NE(cell, nullptr);
                        const std::string text = cell->GetText().str();
                        ASSERT_TRUE(!text.empty() && std::all_of(text.begin(), text.end(), [](char ch) {
                            return std::isdigit(static_cast<unsigned char>(ch));
                        })) << "cell " << order[k].first << "," << order[k].second << " reads \"" << text << "\"";
                        if (text == "1" && first == order.size()) first = k;
                    }
                    ASSERT_LE(first + size_t(lastDay), order.size()) << "the month runs out of its grid";
                    for (int day = 1; day <= lastDay; ++day) {
                        const auto [r, c] = order[first + size_t(day - 1)];
                        CTableCellObject* cell = model->GetCell(r, c);
                        ASSERT_EQ(cell->GetText().str(), std::to_string(day));
                        const CRect rect(xs[size_t(c)], ys[size_t(r)], xs[size_t(c) + 1], ys[size_t(r) + 1]);
                        EXPECT_TRUE(rect.left >= frame.left && rect.top >= frame.top && rect.right <= frame.right &&
                                    rect.bottom <= frame.bottom)
                            << day << " lies outside the calendar";
                        EXPECT_EQ(CellLines(*cell, rect.Width(), 100).size(), 1u) << day;
                        EXPECT_LE(pitch(*cell), rect.Height()) << day << " is higher than its cell";
                        // The number's pixels, in the cell's text colour, inside the cell's borders.
                        const COLORREF ink = cell->GetFillColor();
                        int drawn = 0;
                        for (int y = rect.top + 3; y < rect.bottom - 3; ++y)
                            for (int x = rect.left + 3; x < rect.right - 3; ++x) {
                                const uint32_t p = pixel(x, y);
                                drawn += std::abs(int((p >> 16) & 0xFF) - int(GetRValue(ink))) +
                                             std::abs(int((p >> 8) & 0xFF) - int(GetGValue(ink))) +
                                             std::abs(int(p & 0xFF) - int(GetBValue(ink))) <
                                         90;
                            }
                        EXPECT_GT(drawn, 20) << day << " is not drawn in its cell";
                    }
                }
            ::SelectObject(dc.GetSafeHdc(), oldBitmap);
            ::DeleteObject(section);
        }
    });
    EXPECT_GE(variants[0], 1) << "no month band";
    EXPECT_GE(variants[1], 1) << "no month column";
}

// The numbers of a crossword's rows and columns stand in cells of the grid's size, side by side:
// each two-digit number keeps a sixth of its cell clear, so that neighbours stay apart.
TEST_F(TemplateDesigns, CrosswordNumbersLeaveRoomBetweenNeighbours)
{
    int grids = 0;
    ForEachTemplate(8, [&](CXmlProject& project) {
        for (CDrawCrosswords* crosswords : ObjectsOf<CDrawCrosswords>(*project.GetPage(0))) {
            ++grids;
            CDrawCrosswordsTable* grid = crosswords->GetHintsTable();
            ASSERT_NE(grid, nullptr);
            CTableModel* model = grid->GetTableModel();
            CTableCellObject* cell = model->GetCell(0, 1);
            ASSERT_NE(cell, nullptr);
            int width = 0;
            ASSERT_TRUE(model->GetCellSpanWidth(0, 1, &width));
            int widest = 0;
            for (int n = 10; n <= 99; ++n) widest = std::max(widest, TextWidth(*cell, std::to_string(n).c_str()));
            EXPECT_LE(widest * 6, width * 5) << "numbers " << widest << " wide in cells of " << width;
        }
    });
    EXPECT_GE(grids, 8);
}

// The clue table is measured for its texts whenever a crossword is read; each clue then stands
// on one line of its cell at every zoom of the editing view and on paper, where the font comes
// in whole device pixels (and, printed, in whole points) and a text grows wider than it measures
// at the page's own size.
TEST_F(TemplateDesigns, CrosswordCluesStayOnOneLineAtEveryZoomAndOnPaper)
{
    // The font a printed cell is written with at the printer's resolution, as the table prints it.
    auto printFont = [](const LOGFONT& stored, int dpi) {
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        LOGFONT lf = stored;
        lf.lfWidth = 0;
        const TEXTMETRIC tm = WithFont(screen, lf, [&] {
            TEXTMETRIC m{};
            ::GetTextMetrics(screen.GetSafeHdc(), &m);
            return m;
        });
        lf.lfHeight = -MulDiv(MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, 254), dpi, 72);
        return lf;
    };
    auto printedLines = [&](CTableCellObject& cell, int width, int dpi) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        const int pixels = TextRendering::Rounded(width * dpi / 254.0);
        return WithFont(dc, printFont(*cell.GetLogFont(), dpi),
                        [&] { return CDrawTable::SplitCellLines(&dc, cell.GetText(), pixels, cell.GetNoWrap()); });
    };
    int tables = 0;
    ForEachTemplate(8, [&](CXmlProject& project) {
        for (CDrawCrosswords* crosswords : ObjectsOf<CDrawCrosswords>(*project.GetPage(0))) {
            ++tables;
            CDrawCrosswordsTable* clues = crosswords->GetDefsTable();
            ASSERT_NE(clues, nullptr);
            CTableModel* model = clues->GetTableModel();
            ASSERT_NE(model, nullptr);
            // The longest number and the longest clue of the table at the page's own size.
            for (int column : {0, 1}) {
                int width = 0;
                ASSERT_TRUE(model->GetCellSpanWidth(0, column, &width));
                CTableCellObject* longest = nullptr;
                int widest = 0;
                for (int r = 0; r < int(model->GetRowList().size()); ++r)
                    if (CTableCellObject* cell = model->GetCell(r, column); cell && !cell->GetText().IsEmpty()) {
                        const int w = TextWidth(*cell, cell->GetText().GetString());
                        if (w > widest) widest = w, longest = cell;
                    }
                ASSERT_NE(longest, nullptr);
                SCOPED_TRACE("\"" + longest->GetText().str() + "\", " + std::to_string(widest) + " units in " +
                             std::to_string(width));
                for (int zoom = 10; zoom <= 400; ++zoom)
                    EXPECT_EQ(CellLines(*longest, width, zoom).size(), 1u) << "at " << zoom << " %";
                for (int dpi : {150, 300, 600, 1200})
                    EXPECT_EQ(printedLines(*longest, width, dpi).size(), 1u) << "printed at " << dpi << " dpi";
            }
        }
    });
    EXPECT_GE(tables, 8);
}

const TypeCase kTypes[] = {{0, "Grußkarten"},       {1, "Visitenkarten"},
                           {2, "Etiketten"},        {3, "CD-Cover"},
                           {4, "CD-Booklets"},      {5, "CD-Etiketten"},
                           {6, "Kalender"},         {7, "Fotoseiten"},
                           {8, "Kreuzworträtsel"},  {9, "Playlisten"},
                           {10, "Ordnerlisten"},    {11, "DVD-Cover"},
                           {12, "Briefpapier und Urkunden"}};

INSTANTIATE_TEST_SUITE_P(Types, DataSetTemplates, ::testing::ValuesIn(kTypes),
                         [](const testing::TestParamInfo<TypeCase>& info) { return std::to_string(info.param.id); });

} // namespace
