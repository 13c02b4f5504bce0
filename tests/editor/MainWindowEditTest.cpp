// A scripted edit in the real main window on the default skin, driven only by window messages:
// a rectangle and a text placed with the draw-tool commands (the text typed into its dialog), a
// move, resizes with and without Shift, a turn by the rotation handle, arrow keys, Ctrl+C and
// Ctrl+V, the zoom message, Ctrl+plus and the zoom tool, and a move at the new zoom. After each
// step the page's XML is what the step must give; undoing everything gives the first page,
// redoing everything the last, and saving and reopening gives the same page again.
#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawGroup.h"
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"
#include "platform/user/FileDialog.h"
#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipMemFile.h"
#include "project/PrjType.h"
#include "undo/AddObjectCommand.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "plugins/common/PictureInfo.h"
#include "resources/Picture.h"
#include "editor/DrawTool.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/PolyTool.h"
#include "editor/TemplatesView.h"
#include "platform/base/GlobalMemory.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowTestKit.h"
#include "PageXmlText.h"
#include "ui/SkinManager.h"
#include "ui/XMLUIManager.h"
#include "undo/UndoManager.h"
#include "drawing/DrawUserData.h"
#include "editor/ViewGeometry.h"
#include "platform/user/ComboBox.h"
#include "project/UserDataStore.h"
#include "ui/XMLToolbar.h"
#include "ui/ZoomComboBox.h"
#include <functional>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QPixmap>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// The objects of a page as class, position and angle: what the steps are checked by.
std::string Shapes(CXmlPage* page)
{
    std::string s;
    for (POSITION pos = page->GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* o = page->GetObjectList().GetNext(pos);
        const CRect r = o->GetPosition();
        s += std::string(o->GetRuntimeClass()->m_lpszClassName) + "(" + std::to_string(r.left) + "," +
             std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")@" +
             std::to_string(o->GetAngle());
        if (auto* t = dynamic_cast<CDrawText*>(o)) s += "'" + std::string(t->GetText().GetString()) + "'";
        s += ";";
    }
    return s;
}

struct MainWindowEdit : StandardSkinFixture
{
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadStandardSkin("Papyrel Edit"));
        undo = std::make_unique<CUndoManager>();
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(true));
        main->MoveWindow(0, 0, 1280, 1000);
        category.SetSize(CSize(1200, 800));
        app.SetCurrentProject(category.CreateProject());
        view = EnterPageEditing();
        ASSERT_NE(view, nullptr);
        view->SendMessage(0x542, 0, 100);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
    }
    void TearDown() override
    {
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);
        undo.reset();
        LeavePageEditing();
    }
    // A page point in the view's window pixels.
    LPARAM At(CPoint page)
    {
        CPoint p = page + view->GetPageOffset();
        view->LogicalToClient(p);
        return MAKELPARAM(p.x, p.y);
    }
    void Drag(CPoint from, CPoint to, UINT flags = 0)
    {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, At(from));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON | flags, At(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON | flags, At(to));
        view->SendMessage(WM_LBUTTONUP, flags, At(to));
    }
    void Command(UINT id) { main->SendMessage(WM_COMMAND, id, 0); }

    CCategory category;
    std::unique_ptr<CUndoManager> undo;
    CTemplatesView* view = nullptr;
};

// Types the text into dialog 418 once it shows, however slowly it comes up, so that its modal
// loop always ends.
void TypeIntoTextDialog(int nTries)
{
    HWND dlg = ::FindWindow(nullptr, "Text-Eigenschaften");
    if (!dlg || !::IsWindowVisible(dlg)) {
        if (nTries > 0)
            QTimer::singleShot(50, [nTries] { TypeIntoTextDialog(nTries - 1); });
        else
            ADD_FAILURE() << "the text dialog never showed";
        return;
    }
    ::SetWindowText(::GetDlgItem(dlg, IDC_FP_TEXT), "Grüße");
    ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
}

TEST_F(MainWindowEdit, EveryStepGivesItsPageAndTheHistoryRunsBothWays)
{
    std::vector<std::string> pages{PageXml(Page())};
    auto step = [&](const std::string& expected) {
        EXPECT_EQ(Shapes(Page()), expected);
        pages.push_back(PageXml(Page()));
    };

    Command(2502);
    Drag(CPoint(100, 100), CPoint(300, 200));
    step("CDrawRect(100,100,300,200)@0;");

    // The text tool opens the text dialog 418; the text is typed there and confirmed.
    Command(2506);
    QTimer::singleShot(50, [] { TypeIntoTextDialog(200); });
    Drag(CPoint(400, 300), CPoint(700, 400));
    step("CDrawRect(100,100,300,200)@0;CDrawText(400,300,700,400)@0'Grüße';");

    Drag(CPoint(500, 350), CPoint(550, 370)); // move the text
    step("CDrawRect(100,100,300,200)@0;CDrawText(450,320,750,420)@0'Grüße';");
    Drag(CPoint(750, 420), CPoint(800, 460)); // resize by handle 5
    step("CDrawRect(100,100,300,200)@0;CDrawText(450,320,800,460)@0'Grüße';");
    Drag(CPoint(800, 460), CPoint(850, 470), MK_SHIFT); // resize keeping the proportions
    const std::string shifted = Shapes(Page());
    EXPECT_NE(shifted, "CDrawRect(100,100,300,200)@0;CDrawText(450,320,850,470)@0'Grüße';");
    pages.push_back(PageXml(Page()));

    // Turn the rectangle by its rotation handle.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(150, 150)));
    view->SendMessage(WM_LBUTTONUP, 0, At(CPoint(150, 150)));
    CDrawObj* rect = Page()->GetObjectList().GetHead();
    const CPoint h9 = rect->GetHandle(9);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(h9));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(h9.x + 1, h9.y)));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(300, 150)));
    view->SendMessage(WM_LBUTTONUP, 0, At(CPoint(300, 150)));
    EXPECT_NE(rect->GetAngle(), 0);
    pages.push_back(PageXml(Page()));

    // Arrow keys: Shift+Right moves by 5, Down by 1.
    const CRect before = rect->GetPosition();
    PressKey(view->GetSafeHwnd(), Qt::Key_Right, Qt::ShiftModifier);
    PressKey(view->GetSafeHwnd(), Qt::Key_Down);
    EXPECT_EQ(rect->GetPosition(), CRect(before.left + 5, before.top + 1, before.right + 5, before.bottom + 1));
    pages.push_back(PageXml(Page()));

    // Ctrl+C, Ctrl+V: the copy lies 2 mm further and is the only selected object.
    PressKey(view->GetSafeHwnd(), Qt::Key_C, Qt::ControlModifier);
    PressKey(view->GetSafeHwnd(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 3);
    CDrawObj* copy = Page()->GetObjectList().GetTail();
    EXPECT_EQ(copy->GetPosition(), CRect(before.left + 25, before.top + 21, before.right + 25, before.bottom + 21));
    EXPECT_EQ(copy->GetAngle(), rect->GetAngle());
    EXPECT_EQ(view->GetFirstSelected(), copy);
    pages.push_back(PageXml(Page()));

    // Zoom by the message, by Ctrl+plus and by the zoom tool; then a move at that zoom.
    view->SendMessage(0x542, 5, 0);
    EXPECT_EQ(view->GetZoom(), 40);
    PressKey(view->GetSafeHwnd(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view->GetZoom(), 50);
    Command(2512);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(view->GetZoom(), 60);
    Command(2501);
    const CRect copyAt = copy->GetPosition();
    const CPoint grab = copyAt.CenterPoint();
    Drag(grab, grab + CPoint(100, 50));
    EXPECT_EQ(copy->GetPosition(), CRect(copyAt.left + 100, copyAt.top + 50, copyAt.right + 100, copyAt.bottom + 50));
    pages.push_back(PageXml(Page()));

    // Undo everything: the first page; redo everything: the last.
    // Bounded, so a key that never arrives fails the test instead of hanging it.
    for (int i = 0; i < 200 && undo->CanUndo(); ++i) PressKey(view->GetSafeHwnd(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(undo->CanUndo());
    EXPECT_EQ(PageXml(Page()), pages.front());
    for (int i = 0; i < 200 && undo->CanRedo(); ++i) PressKey(view->GetSafeHwnd(), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_FALSE(undo->CanRedo());
    EXPECT_EQ(PageXml(Page()), pages.back());

    // Saved and opened again, the page is the same.
    const fs::path file = fs::temp_directory_path() / "orvik-mainwindow-edit.prj";
    ASSERT_TRUE(app.GetCurrentProject()->SaveAs(file.c_str(), TRUE, FALSE));
    CXmlProject reopened;
    ASSERT_TRUE(reopened.Load(file.c_str(), FALSE, nullptr));
    EXPECT_EQ(PageXml(reopened.GetCurrentPage()), pages.back());
    fs::remove(file);
}

// A project type "Karte" (projects *.ckp) in its own archive, as the data set's types are.
std::unique_ptr<CPrjType> CardType(const fs::path& folder)
{
    fs::create_directories(folder);
    const std::string index = "<?xml version=\"1.0\"?><prjtype id=\"2\" name=\"Karte\" tpl_ext=\"ckt\" "
                              "prj_ext=\"ckp\"/>";
    const fs::path archive = folder / "type2.zip";
    CZipArchive zip;
    zip.Open(archive.c_str(), CZipArchive::zipCreate);
    CZipMemFile mf;
    mf.Write(index.data(), UINT(index.size()));
    mf.SeekToBegin();
    zip.AddNewFile(mf, "index.xml");
    zip.Close();
    return std::make_unique<CPrjType>(archive.c_str());
}

// The main window's clipboard, delete and arrangement commands reach the editing view: the
// clipboard and delete only while the page is shown (mode 5), the arrangement wherever the view
// exists. Publishing offers the HTML export alone; without a project it says so.
TEST_F(MainWindowEdit, ClipboardArrangementAndPublishCommandsOfTheMainWindow)
{
    std::vector<std::string> boxes;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDYES;
    });
    auto* narrow = new CDrawRect(CRect(100, 100, 200, 200));
    auto* wide = new CDrawRect(CRect(300, 100, 700, 300));
    Page()->AddObject(narrow);
    Page()->AddObject(wide);
    struct Case
    {
        int mode;
        int afterPaste, afterCut;
    } cases[] = {{3, 2, 2}, {5, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ui->SetMode(c.mode);
        view->Select(narrow, false);
        view->Select(wide, true);
        Command(2010);
        Command(2011);
        EXPECT_EQ(Page()->GetObjectList().GetCount(), c.afterPaste);
        Command(2006);
        EXPECT_EQ(Page()->GetObjectList().GetCount(), c.afterCut);
    }
    // Same width from the align tool's button, then grouping and ungrouping, in mode 2 too.
    ui->SetMode(2);
    view->Select(narrow, false);
    view->Select(wide, true);
    Command(3502);
    EXPECT_EQ(narrow->GetPosition(), CRect(100, 100, 500, 200));
    Command(3514);
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 1);
    EXPECT_NE(dynamic_cast<CDrawGroup*>(Page()->GetObjectList().GetHead()), nullptr);
    Command(3515);
    EXPECT_EQ(Page()->GetObjectList().GetCount(), 2);
    ui->SetMode(5);
    // Delete asks and removes the selected object.
    boxes.clear();
    view->Select(narrow, false);
    Command(2012);
    EXPECT_EQ(boxes, std::vector<std::string>{"Objekt entfernen ?"});
    EXPECT_EQ(Page()->GetObjectList().GetCount(), 1);

    std::vector<std::string> filters;
    SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
        for (const std::string& f : r.filters) filters.push_back(f);
        return std::nullopt;
    });
    Command(ID_PUBLISH_WEB);
    EXPECT_EQ(filters, std::vector<std::string>{"HTML-Format (*.htm) (*.[hH][tT][mM])"});
    EXPECT_FALSE(CTemplatesView::IsPublishMode());
    boxes.clear();
    app.SetCurrentProject(nullptr);
    Command(ID_PUBLISH_WEB);
    EXPECT_EQ(boxes, std::vector<std::string>{"Bitte zunächst eine Vorlage auswählen!"});
    EXPECT_EQ(filters.size(), 1u);
    SetFileDialogHandler(nullptr);
    SetMessageBoxHandler(nullptr);
}

// New and Open of the main window in mode 5 work with the project type chosen in the main window:
// New asks first and starts an empty page; Open asks only for a modified project, reads the
// chosen file, forgets the history and shows the whole page. F2 opens the tutorial videos.
TEST_F(MainWindowEdit, NewOpenAndTheVideoTipsFromTheEditingView)
{
    const fs::path dir = fs::temp_directory_path() / "orvik-mainwindow-new-open";
    std::unique_ptr<CPrjType> type = CardType(dir);
    std::vector<std::string> boxes;
    std::deque<int> answers;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        if (answers.empty()) return IDOK;
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
    std::vector<std::string> filters;
    std::string chosen;
    SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
        for (const std::string& f : r.filters) filters.push_back(f);
        if (chosen.empty()) return std::nullopt;
        FileDialogAnswer a;
        a.paths = {chosen};
        return a;
    });
    Page()->AddObject(new CDrawRect(CRect(100, 100, 400, 300)));
    const fs::path file = dir / "karte.ckp";
    ASSERT_TRUE(app.GetCurrentProject()->SaveAs(file.c_str(), TRUE, FALSE));
    const std::string saved = Shapes(Page());

    // Without a chosen type nothing happens.
    CXmlProject* first = app.GetCurrentProject();
    Command(801);
    Command(1050);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(app.GetCurrentProject(), first);

    main->SetCurrentPrjType(type.get());
    main->SetCurrentCategory(&category);
    const char* newQuestion =
        "Sie erstellen nun ein neues, leeres Dokument. Möchten Sie das aktuelle Dokument zuvor speichern?";
    struct NewCase
    {
        int answer;
        bool replaced;
    } news[] = {{IDCANCEL, false}, {IDNO, true}};
    for (const NewCase& c : news) {
        boxes.clear();
        answers = {c.answer};
        undo->AddCommand(new CAddObjectCommand(Page(), new CDrawRect(CRect(0, 0, 10, 10))));
        CXmlProject* before = app.GetCurrentProject();
        Command(801);
        EXPECT_EQ(boxes, std::vector<std::string>{newQuestion});
        EXPECT_EQ(app.GetCurrentProject() != before, c.replaced);
        EXPECT_EQ(undo->CanUndo(), !c.replaced);
    }
    EXPECT_TRUE(Page()->GetObjectList().IsEmpty());

    // An unmodified project is replaced without a question; the file's page comes back whole.
    boxes.clear();
    filters.clear();
    chosen = file.string();
    view->SendMessage(0x542, 0, 10);
    Command(1050);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(filters, std::vector<std::string>{"Karte Projekte (*.ckp) (*.[cC][kK][pP])"});
    EXPECT_EQ(Shapes(Page()), saved);
    EXPECT_EQ(app.GetCurrentProject()->GetProjectPath().str(), chosen);
    const int zoom = view->GetZoom();
    view->SendMessage(0x542, 1, 0);
    EXPECT_EQ(zoom, view->GetZoom()) << "the whole page is shown";
    EXPECT_NE(zoom, 10);

    // F2: a beep and the tutorial videos ("Tip"); without a video list it says so.
    boxes.clear();
    QTimer::singleShot(50, [] {
        if (HWND tip = ::FindWindow(nullptr, "Tip")) ::SendMessage(tip, WM_COMMAND, IDCANCEL, 0);
    });
    view->SendMessage(WM_KEYDOWN, VK_F2, 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"Fehler beim Öffnen der Datei \"Tip.dat\""});

    main->SetCurrentPrjType(nullptr);
    main->SetCurrentCategory(nullptr);
    SetFileDialogHandler(nullptr);
    SetMessageBoxHandler(nullptr);
    fs::remove_all(dir);
}

CPictureInfo* GradientPicture(int w, int h);

// 1250 shows the details of the page's design paper in "Design Papier Info", its picture fitted
// into the preview on grey; a plain background shows nothing.
TEST_F(MainWindowEdit, DesignPaperInfoOfThePagesBackground)
{
    struct Case
    {
        bool designPaper;
        bool shown;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        CBackground* paper = c.designPaper ? new CDPBackground("Designpapier/karte_1.jpg") : new CBackground("x.jpg");
        paper->SetTitle("Blaue Wellen");
        paper->SetUrl(c.designPaper ? "Designpapier/karte_1.jpg" : "x.jpg");
        paper->SetPicture(GradientPicture(200, 100));
        Page()->SetBackground(new CDrawBackground(paper));
        std::vector<std::string> texts;
        bool seen = false;
        QTimer::singleShot(100, [&] {
            HWND dlg = ::FindWindow(nullptr, "Design Papier Info");
            if (!dlg) return;
            seen = true;
            char buf[128];
            for (int id : {IDC_RDI_PATH, IDC_RDI_INFO, IDC_RDI_TYPE, IDC_RDI_PRODUCER, IDC_RDI_INTERNET}) {
                buf[0] = 0;
                if (HWND item = ::GetDlgItem(dlg, id)) ::GetWindowText(item, buf, sizeof buf);
                texts.push_back(::GetDlgItem(dlg, id) ? buf : "<none>");
            }
            // Twice as wide as high: grey above the picture, the picture in the middle.
            ::UpdateWindow(dlg);
            CRect area;
            ::GetWindowRect(::GetDlgItem(dlg, IDC_RDI_PREVIEW), &area);
            POINT origin{0, 0};
            ::ClientToScreen(dlg, &origin);
            area.OffsetRect(-origin.x, -origin.y);
            WindowPicture shown(dlg);
            EXPECT_EQ(area.Width(), 150);
            EXPECT_EQ(shown.Pixel(area.left + 75, area.top + 10), RGB(221, 221, 221));
            EXPECT_NE(shown.Pixel(area.left + 75, area.top + 75), RGB(221, 221, 221));
            ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
        });
        Command(1250);
        PumpFor(200);
        EXPECT_EQ(seen, c.shown);
        if (c.shown) {
            EXPECT_EQ(texts, (std::vector<std::string>{"Designpapier/karte_1.jpg", "Blaue Wellen", "Vorschau", "",
                                                       "&Info per Internet"}));
        }
    }

    // With the papers' product list in the data folder, the paper's line fills the fields.
    const fs::path home = fs::temp_directory_path() / "orvik-design-paper-info";
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    CDataManager* kept = g_pDataManager;
    {
        CDataManager listed;
        listed.LoadSettings();
        const fs::path folder = std::string(ResolvePath((listed.GetDataFolder() + "\\DPBackgrounds").str()));
        fs::create_directories(folder);
        std::ofstream(folder / "DPB_Info.txt")
            << "X;;;;;;;;;;;;;;Designpapier;karte_2;jpg\n"
               "Ostravel;2026;OR-77;Karten;Falt;A-12;Wellen;A4 quer;210 x 297;Blaue Wellen auf Leinen;ja;nein;2;;"
               "Designpapier;karte_1;jpg\n";
        std::vector<std::string> texts;
        QTimer::singleShot(100, [&] {
            HWND dlg = ::FindWindow(nullptr, "Design Papier Info");
            if (!dlg) return;
            char buf[128];
            for (int id : {IDC_RDI_PRODUCER, IDC_RDI_ORDER_NUMBER, IDC_RDI_SIDES, IDC_RDI_INFO, IDC_RDI_PATH,
                           IDC_RDI_FILE_NAME, IDC_RDI_EXTENSION}) {
                buf[0] = 0;
                ::GetWindowText(::GetDlgItem(dlg, id), buf, sizeof buf);
                texts.push_back(buf);
            }
            ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
        });
        Command(1250);
        PumpFor(200);
        EXPECT_EQ(texts, (std::vector<std::string>{"Ostravel", "OR-77", "2", "Blaue Wellen auf Leinen", "Designpapier",
                                                   "karte_1", "jpg"}));
    }
    g_pDataManager = kept;
    if (oldHome)
        setenv("XDG_DATA_HOME", keptHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    fs::remove_all(home);
}

// A 24-bit picture with a colour gradient, for a photo object.
CPictureInfo* GradientPicture(int w, int h)
{
    const DWORD stride = DWORD((w * 3 + 3) & ~3);
    auto* p = new CPictureInfo;
    BYTE* b = p->Alloc(sizeof(BITMAPINFOHEADER) + stride * DWORD(h));
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(b);
    *hdr = BITMAPINFOHEADER{};
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 24;
    BYTE* bits = b + sizeof(BITMAPINFOHEADER);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* px = bits + DWORD(y) * stride + DWORD(x) * 3;
            px[0] = BYTE(255 * x / w);
            px[1] = BYTE(120 + 100 * y / h);
            px[2] = BYTE(255 - 255 * x / w);
        }
    return p;
}

// The pages holding an object, by index.
std::vector<int> PagesHolding(CXmlProject* project, CDrawObj* obj)
{
    std::vector<int> at;
    for (int i = 0; i < project->GetPageCount(); ++i)
        if (project->GetPage(i)->IndexOfObject(obj) >= 0) at.push_back(i);
    return at;
}

// Acts on a dialog once it shows, however slowly it comes up; gives up after some seconds.
void WhenShown(const char* caption, std::function<void(HWND)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, [timer, caption, act, tries] {
        HWND dlg = ::FindWindow(nullptr, caption);
        if ((!dlg || !::IsWindowVisible(dlg)) && --*tries > 0) return;
        timer->stop();
        timer->deleteLater();
        if (dlg)
            act(dlg);
        else
            ADD_FAILURE() << caption << " never showed";
    });
    timer->start(20);
}

// The side buttons turn the page as one undoable step that clears the selection: Delete on the
// other page then removes nothing of the first, and the history run both ways and cleared leaves
// each object on its own page only.
TEST_F(MainWindowEdit, TurningThePageClearsTheSelectionAndKeepsEachObjectOnItsPage)
{
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDYES; });
    CXmlProject* project = app.GetCurrentProject();
    project->AddPage(project->CreatePage());
    ASSERT_EQ(project->GetCurrentPageIndex(), 0);
    Command(2502);
    Drag(CPoint(100, 100), CPoint(300, 200));
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 1);
    CDrawObj* front = Page()->GetObjectList().GetHead();
    ASSERT_EQ(view->GetFirstSelected(), front);

    Command(3010);
    EXPECT_EQ(project->GetCurrentPageIndex(), 1);
    EXPECT_EQ(view->GetSelectedCount(), 0);
    Command(2012);
    Command(2503);
    Drag(CPoint(400, 300), CPoint(600, 500));
    ASSERT_EQ(Page()->GetObjectList().GetCount(), 1);
    CDrawObj* back = Page()->GetObjectList().GetHead();
    Command(2501);
    Command(3009);
    EXPECT_EQ(project->GetCurrentPageIndex(), 0);
    EXPECT_EQ(view->GetSelectedCount(), 0);
    // Turning to the page already shown records nothing.
    const UINT steps = undo->GetUndoCount();
    Command(3009);
    EXPECT_EQ(undo->GetUndoCount(), steps);

    auto onTheirPages = [&] {
        EXPECT_EQ(PagesHolding(project, front), std::vector<int>{0});
        EXPECT_EQ(PagesHolding(project, back), std::vector<int>{1});
    };
    onTheirPages();
    for (int round = 0; round < 2; ++round) {
        while (undo->CanUndo()) {
            Command(3004);
            EXPECT_LE(PagesHolding(project, front).size(), 1u);
            EXPECT_TRUE(PagesHolding(project, back).empty() || PagesHolding(project, back) == std::vector<int>{1});
        }
        EXPECT_TRUE(PagesHolding(project, front).empty());
        while (undo->CanRedo()) Command(3005);
        onTheirPages();
    }
    undo->Clear();
    onTheirPages();
    // Both pages still write their objects: nothing was freed.
    EXPECT_EQ(Shapes(project->GetPage(0)), "CDrawRect(100,100,300,200)@0;");
    EXPECT_EQ(Shapes(project->GetPage(1)), "CDrawRect(400,300,600,500)@0;");
    SetMessageBoxHandler(nullptr);
}

// "Zweite Seite" clicked while a polygon is being drawn: the polygon is finished on its page (one
// vertex stays a polygon of its own) and the page turns at once; the next click on the other page
// draws nothing into it.
TEST_F(MainWindowEdit, TurningThePageFinishesThePolygonBeingDrawn)
{
    CXmlProject* project = app.GetCurrentProject();
    project->AddPage(project->CreatePage());
    CEditTplProjGroupWnd* group = main->GetEditTplProjGroup();
    auto sideButton = [&](int id) {
        group->OnIdleUpdate(); // as the idle time enables the side buttons
        return group->GetSideToolbar()->GetDlgItem(id)->GetSafeHwnd();
    };
    auto clickPage = [&](CPoint page) {
        const LPARAM at = At(page);
        Click(view->GetSafeHwnd(), QPoint(GET_X_LPARAM(at), GET_Y_LPARAM(at)));
    };
    auto* tool = static_cast<CPolyTool*>(CDrawTool::FindTool(CDrawTool::kPolyTool));
    // The vertices of the first page's polygon, none without one.
    auto frontVertices = [&] {
        CDrawObjList& objects = project->GetPage(0)->GetObjectList();
        auto* poly = objects.IsEmpty() ? nullptr : dynamic_cast<CDrawPoly*>(objects.GetHead());
        return poly ? poly->GetPointCount() : 0;
    };
    struct Case
    {
        std::vector<CPoint> vertices;
        const char* front; // the first page after the turn
        int kept;          // its polygon's vertices
        UINT steps;        // the polygon's and the turn's
    } cases[] = {
        {{CPoint(100, 100), CPoint(300, 100), CPoint(300, 300)}, "CDrawPoly(100,100,301,300)@0;", 3, 2},
        {{CPoint(500, 500)}, "CDrawPoly(500,500,500,500)@0;", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertices.size());
        Click(sideButton(3009));
        ASSERT_TRUE(PumpUntil([&] { return project->GetCurrentPageIndex() == 0; }));
        const UINT steps = undo->GetUndoCount();
        Command(2505);
        for (CPoint p : c.vertices) clickPage(p);
        ASSERT_NE(tool->GetPolygon(), nullptr);

        // The button posts its command; the page turns once it is taken.
        Click(sideButton(3010));
        EXPECT_TRUE(PumpUntil([&] { return project->GetCurrentPageIndex() == 1; }));
        EXPECT_EQ(tool->GetPolygon(), nullptr);
        EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kSelectTool);
        EXPECT_EQ(Shapes(project->GetPage(0)), c.front);
        EXPECT_EQ(frontVertices(), c.kept);
        EXPECT_EQ(undo->GetUndoCount(), steps + c.steps);
        clickPage(CPoint(600, 400));
        EXPECT_EQ(Shapes(project->GetPage(0)), c.front);
        EXPECT_EQ(frontVertices(), c.kept);
        EXPECT_EQ(Shapes(project->GetPage(1)), "");
        // Undone, the turn and then the polygon go, one step each.
        Command(3004);
        EXPECT_EQ(project->GetCurrentPageIndex(), 0);
        EXPECT_EQ(Shapes(project->GetPage(0)), c.front);
        if (c.steps == 2) {
            Command(3004);
            EXPECT_EQ(Shapes(project->GetPage(0)), "");
        }
    }
}

// "Attribut Info" on a field of two parts: the separator chosen is kept on OK, with the other
// changes as one step of the history.
TEST_F(MainWindowEdit, TheSeparatorChosenInTheAttributeDialogIsKeptAsOneStep)
{
    CUserDataStore store;
    store.BuildFieldTables();
    auto* field = new CDrawUserData(CRect(100, 100, 600, 200), 26); // first name and surname
    field->SetSeparator(" ");
    field->SetBold(false);
    undo->AddCommand(new CAddObjectCommand(Page(), field));
    view->Select(field, false);
    const UINT steps = undo->GetUndoCount();
    WhenShown("Attribut Info", [](HWND dlg) {
        HWND list = ::GetDlgItem(dlg, IDC_AI_SEPARATOR);
        ::SendMessage(list, CB_SETCURSEL, 1, 0); // ","
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_AI_SEPARATOR, CBN_SELCHANGE), (LPARAM)list);
        ::CheckDlgButton(dlg, IDC_FP_STYLE_BOLD, BST_CHECKED);
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_FP_STYLE_BOLD, BN_CLICKED),
                      (LPARAM)::GetDlgItem(dlg, IDC_FP_STYLE_BOLD));
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, IDOK));
    });
    view->SendMessage(WM_COMMAND, ID_OBJECT_PROPERTIES, 0);
    EXPECT_EQ(field->GetSeparator().str(), ",");
    EXPECT_TRUE(field->IsBold());
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    EXPECT_NE(PageXml(Page()).find("separator=\",\""), std::string::npos);
    Command(3004);
    EXPECT_EQ(field->GetSeparator().str(), " ");
    EXPECT_FALSE(field->IsBold());
    Command(3005);
    EXPECT_EQ(field->GetSeparator().str(), ",");
    EXPECT_TRUE(field->IsBold());

    // Cancel puts the separator back and records nothing.
    WhenShown("Attribut Info", [](HWND dlg) {
        HWND list = ::GetDlgItem(dlg, IDC_AI_SEPARATOR);
        ::SendMessage(list, CB_SETCURSEL, 8, 0); // "/"
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_AI_SEPARATOR, CBN_SELCHANGE), (LPARAM)list);
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, ID_OBJECT_PROPERTIES, 0);
    EXPECT_EQ(field->GetSeparator().str(), ",");
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
}

// Entering the editor makes the select tool current and fits the page into the window as it is,
// for a business card in a large and in a small window alike.
TEST_F(MainWindowEdit, EnteringTheEditorFitsThePageAndTakesTheSelectTool)
{
    auto* combo = dynamic_cast<CZoomComboBox*>(main->GetEditTplProjGroup()->GetToolbar()->GetDlgItem(1003));
    ASSERT_NE(combo, nullptr);
    category.SetSize(CSize(850, 550));
    app.SetCurrentProject(category.CreateProject());
    CXmlProject* project = app.GetCurrentProject();
    int previous = 0;
    for (CSize window : {CSize(1280, 1000), CSize(900, 700)}) {
        SCOPED_TRACE(window.cx);
        main->MoveWindow(0, 0, window.cx, window.cy);
        PumpFor(10);
        CDrawTool::SetCurrentToolId(3);
        ui->SetMode(2);
        main->SwitchMode();
        ui->SetMode(5);
        main->SwitchMode();
        PumpFor(10);
        EXPECT_EQ(CDrawTool::GetCurrentToolId(), CDrawTool::kSelectTool);
        CRect rc;
        view->GetWindowRect(&rc);
        const int fit = ViewGeometry::WholePageZoom(project->GetPageSize(), rc.Size());
        EXPECT_EQ(view->GetZoom(), fit);
        EXPECT_NE(view->GetZoom(), previous);
        previous = view->GetZoom();
        char shown[32] = {};
        HWND edit = combo->GetEdit().GetSafeHwnd() ? combo->GetEdit().GetSafeHwnd() : combo->GetSafeHwnd();
        ::GetWindowText(edit, shown, sizeof shown);
        EXPECT_EQ(std::string(shown), std::to_string(fit) + " %");
    }
    EXPECT_GT(previous, 40);
}

// Run by hand under Xvfb with ORVIK_SCREENSHOT naming the PNG: a group of two texts selected and
// its context menu open on the "Format" submenu.
TEST_F(MainWindowEdit, DISABLED_FormatMenuScreenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    ASSERT_NE(out, nullptr);
    CDrawObjList members;
    auto* title = new CDrawText(CRect(100, 100, 1000, 250), "Herzlichen Glückwunsch");
    auto* line = new CDrawText(CRect(100, 270, 1000, 370), "zum Geburtstag");
    title->SetBold(true);
    line->SetBold(true);
    line->SetItalic(true);
    members.AddTail(title);
    members.AddTail(line);
    auto* group = new CDrawGroup(members);
    Page()->AddObject(group);
    view->SendMessage(0x542, 0, 60);
    view->Select(group, false);
    PumpFor(200);
    bool saved = false;
    // Into the submenu with the keys, then the picture of the whole screen.
    std::function<void(int)> play = [&](int tries) {
        QWidget* popup = QApplication::activePopupWidget();
        auto* menu = qobject_cast<QMenu*>(popup);
        QAction* format = nullptr;
        if (menu)
            for (QAction* a : menu->actions())
                if (a->text() == "Format") format = a;
        if (!format) {
            if (tries > 0) QTimer::singleShot(20, [&, tries] { play(tries - 1); });
            return;
        }
        for (int i = 0; i < 40 && menu->activeAction() != format; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(menu, &down);
        }
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(menu, &right);
        QTimer::singleShot(500, [&] {
            saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
            ::EndMenu();
        });
    };
    QTimer::singleShot(100, [&] { play(100); });
    CPoint at = line->GetPosition().CenterPoint() + view->GetPageOffset();
    view->LogicalToClient(at);
    Click(view->GetSafeHwnd(), QPoint(at.x, at.y), Qt::RightButton);
    PumpUntil([&] { return saved; });
    EXPECT_TRUE(saved);
}

// A typed zoom without a number shows the page editor's zoom again and changes nothing.
TEST_F(MainWindowEdit, ATypedZoomWithoutANumberShowsThePageEditorsZoom)
{
    auto* combo = dynamic_cast<CZoomComboBox*>(main->GetEditTplProjGroup()->GetToolbar()->GetDlgItem(1003));
    ASSERT_NE(combo, nullptr);
    // The field is the combo box's own edit.
    HWND edit = combo->GetEdit().GetSafeHwnd() ? combo->GetEdit().GetSafeHwnd() : combo->GetSafeHwnd();
    view->SendMessage(0x542, 0, 70);
    const struct
    {
        const char* typed;
        int zoom;
        const char* shown;
    } cases[] = {{"abc", 70, "70 %"}, {"120", 120, "120 %"}, {"", 120, "120 %"}};
    for (const auto& [typed, zoom, shown] : cases) {
        ::SetFocus(edit);
        ::SetWindowText(edit, typed);
        PressKey(edit, Qt::Key_Return);
        PumpFor(5);
        EXPECT_EQ(view->GetZoom(), zoom) << typed;
        char text[32] = {};
        ::GetWindowText(edit, text, sizeof text);
        EXPECT_STREQ(text, shown) << typed;
    }
}

// Run by hand under Xvfb with ORVIK_SCREENSHOT naming the PNG: the whole page with grid and
// rulers, a turned photo selected and its context menu open.
TEST_F(MainWindowEdit, DISABLED_Screenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    ASSERT_NE(out, nullptr);
    auto* picture = new CPicture;
    picture->SetPictureInfo(GradientPicture(320, 240));
    auto* photo = new CDrawPicture(CRect(250, 200, 650, 500), picture);
    photo->SetAngle(300);
    photo->CommitAngle();
    photo->RefreshDisplayDib(false);
    photo->UpdateRendering(false); // the display picture turned
    Page()->AddObject(photo);
    auto* rect = new CDrawRect(CRect(750, 150, 1050, 350));
    Page()->AddObject(rect);
    Page()->AddObject(new CDrawText(CRect(700, 450, 1150, 600), "Alles Gute!"));
    view->OnToggleGrid();
    view->OnToggleRulers();
    view->SendMessage(0x542, 1, 0);
    view->Select(photo, false);
    PumpFor(200);
    bool saved = false;
    QTimer::singleShot(600, [&] {
        saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
        ::EndMenu();
    });
    CPoint at = photo->GetPosition().CenterPoint() + view->GetPageOffset();
    view->LogicalToClient(at);
    ClickAt(view->GetSafeHwnd(), QPoint(at.x, at.y), Qt::RightButton);
    EXPECT_TRUE(saved);
}

} // namespace
