// The print dialog's embedded preview: the sheets it pages through, its zoom and rulers, the
// page turned as it prints, the navigation buttons, renders only on change, and full screen.
#include "PrintDialogFixture.h"
#include "PrintTestKit.h"

#include "support/WindowTestKit.h"

#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PreviewDocument.h"
#include "print/PreviewView.h"
#include "print/PreviewWndFrame.h"
#include "print/PrintManager.h"
#include "print/PrintSetupDlg.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "ui/XMLRulerWnd.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace printkit;
namespace fs = std::filesystem;

// The 10-up business-card sheet: 2 columns, 5 rows of 85 x 54 mm on A4.
const char kCards[] = "Visitenkarten;Avery;C32011-10;A4;Hoch;2;5;1.35;1.5;1;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;"
                      "10 Visitenkarten;\n"
                      "Visitenkarten;Avery;C32011-4;A4;Hoch;1;4;1.35;1.5;1;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;"
                      "4 Visitenkarten;\n"
                      "Visitenkarten;Avery;C32011-8;A4;Quer;3;2;1;1;1;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;"
                      "6 Visitenkarten quer;\n";

// The using-declaration makes the dialog's frame pointer public here, so the tests reach the real
// preview without an accessor in the dialog class.
struct Dlg : CPrintSetupDlg
{
    using CPrintSetupDlg::m_pPreviewFrame;
};

// Null passes through: without a frame or a view the result is null. The tests that use the
// document therefore assert it before they touch it.
CPreviewDocument* DocOf(CPreviewWndFrame* frame)
{
    CPreviewView* view = frame ? frame->GetPreviewView() : nullptr;
    return view ? view->GetPreviewDocument() : nullptr;
}

class PrintPreviewTest : public PrintDialogFixture
{
protected:
    // The three records of kCards become the format list. Tests that select entry 2 count on the
    // third record, the landscape one, so a record put before it would break them.
    void SetUp() override { SetUpPrinting("xdg-preview", "Orvik Druckvorschau", kCards); }

    // The frame pointer is read inside the inner lambda, when the dialog is already running, and
    // not when Run is called. A failing ASSERT within act returns from act alone; the lines after
    // Run in the test still execute.
    INT_PTR Run(Dlg& dlg, std::function<void(HWND, CPreviewWndFrame*, CPreviewDocument*)> act)
    {
        return RunDialog(
            dlg, [&dlg, act] { act(dlg.GetSafeHwnd(), dlg.m_pPreviewFrame, DocOf(dlg.m_pPreviewFrame)); }, true);
    }
    // BM_SETCHECK changes the box without notifying the dialog, so Click has to follow. The new
    // state is set first, so that a handler reading the box during the click finds it.
    static void Toggle(HWND dlg, int id)
    {
        HWND box = ::GetDlgItem(dlg, id);
        const bool on = ::SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SendMessage(box, BM_SETCHECK, on ? BST_UNCHECKED : BST_CHECKED, 0);
        Click(dlg, id);
    }
    // The command goes straight to the frame with the bar named as its sender, so a greyed button
    // does not hold it back. That lets the tests ask for "next" on the last sheet. SendMessage
    // returns after the handler has run, so results can be checked on the next line.
    static void Command(CPreviewWndFrame* frame, UINT id)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(frame->GetZoomBar().GetSafeHwnd()));
    }
    // Pane 1 holds the page text; pane 2 holds the pointer's place on the paper.
    static CString PageText(CPreviewWndFrame* frame) { return frame->GetStatusBar().GetPaneText(1); }

};

// The view painted into a bitmap of its client size, with a probe in millimetres of paper.
struct Painted
{
    // Keeps a window's DC for one scope and gives it back in the destructor. w is declared before
    // dc because dc is initialised from it, and members are initialised in the order of
    // declaration.
    struct CClientDCHolder
    {
        HWND w;
        CDC* dc;
        explicit CClientDCHolder(CWnd* wnd) : w(wnd->GetSafeHwnd()), dc(CDC::FromHandle(::GetDC(w))) {}
        ~CClientDCHolder() { ::ReleaseDC(w, dc->GetSafeHdc()); }
    };
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CPreviewView* view;
    // Runs the view's own drawing code into memory, so a test can read pixels whatever covers the
    // window. The picture is taken once, here: after a change in the dialog a new Painted is
    // needed.
    explicit Painted(CPreviewView* v) : view(v)
    {
        CRect client;
        view->GetClientRect(&client);
        CClientDCHolder screen(view);
        dc.CreateCompatibleDC(screen.dc);
        // The bitmap is made compatible with the window's DC, not with the new memory DC. A fresh
        // memory DC holds a monochrome bitmap of one pixel, and a bitmap made from it would have
        // no colours to probe.
        bitmap.CreateCompatibleBitmap(screen.dc, client.Width(), client.Height());
        old = dc.SelectObject(&bitmap);
        // OnPrepareDC comes first, as in a normal paint, so that OnDraw finds the DC set up for
        // the view's scroll position.
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
    }
    ~Painted()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // in before the bitmap and then the DC are released.
        dc.SelectObject(old);
        bitmap.DeleteObject();
        dc.DeleteDC();
    }
    // The zoom is in pixels per centimetre, that is per 100 tenths of a millimetre. At zoom 15 the
    // point 60, 40 lies 600 * 15 / 100 = 90 pixels right of and 60 pixels below the paper's
    // corner. A point outside the bitmap gives CLR_INVALID, which matches no expected colour.
    COLORREF at(double xmm, double ymm) const
    {
        const int zoom = view->GetPreviewDocument()->GetZoom();
        const CRect m = view->GetPageMargin();
        return ::GetPixel(dc.GetSafeHdc(), m.left + int(xmm * 10 * zoom / 100), m.top + int(ymm * 10 * zoom / 100));
    }
};

// The document works out its sheets from the print info alone, with no dialog and no view.
// Positions count from 1 and run on across sheets, so with ten cards to a sheet position 12 is the
// second card of sheet two.
TEST(PrintPreviewSheets, CountsFollowTheJob)
{
    CCategory card;
    card.SetSize(CSize(850, 540));
    CXmlProject project(nullptr, &card);
    CXmlProject threePages(nullptr, &card);
    threePages.AddPage(new CXmlPage(&threePages));
    threePages.AddPage(new CXmlPage(&threePages));
    CPrintManager manager;
    CPaperFormat ten, none;
    // Two columns by five rows give ten positions. The second format has no columns, so 0 * 5
    // leaves no position and no sheet, and the count must not divide by that zero.
    ten.Parse("K;A;1;A4;Hoch;2;5;1.35;1.5;1;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Zehn;");
    none.Parse("K;A;2;A4;Hoch;0;5;1.35;1.5;1;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;Leer;");
    struct Case
    {
        const char* what;
        int mode;
        CXmlProject* project;
        CPaperFormat* format;
        // In mode 2 last is first plus the sum of the list less one: counts 3 and 4 from position
        // 5 end at 5 + 7 - 1 = 11, which reaches a second sheet, while from position 2 they end at
        // 8 and fit on one. A last below first means nothing to print.
        int first, last;
        std::vector<DWORD> list; // the print list's counts in mode 2
        int sheets;
    } cases[] = {
        {"positions 3 to 7", 1, &project, &ten, 3, 7, {}, 1},
        {"positions 1 to 25", 1, &project, &ten, 1, 25, {}, 3},
        {"positions 3 to 12 reach a second sheet", 1, &project, &ten, 3, 12, {}, 2},
        {"three pages print one sheet of 10", 1, &threePages, &ten, 1, 10, {}, 1},
        {"no positions", 1, &project, &ten, 1, 0, {}, 0},
        {"a sheet without positions", 1, &project, &none, 1, 10, {}, 0},
        {"no project", 1, nullptr, &ten, 1, 10, {}, 0},
        {"motifs of 3 and 4 from position 2", 2, &project, &ten, 2, 8, {3, 4}, 1},
        {"motifs of 3 and 4 from position 5", 2, &project, &ten, 5, 11, {3, 4}, 2},
        {"twelve motifs from position 1", 2, &project, &ten, 1, 12, {12}, 2},
        {"an empty print list", 2, &project, &ten, 1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.SetPrintMode(c.mode);
        // One manager serves all the cases, so the counts of the case before have to go first.
        manager.m_arrPrintCounts.RemoveAll();
        for (DWORD n : c.list) manager.m_arrPrintCounts.Add(n);
        PrintInfo info{};
        info.pProject = c.project;
        info.pPageType = c.format;
        info.nFirstPosition = c.first;
        info.nLastPosition = c.last;
        CPreviewDocument doc;
        // The document lives on the stack. With auto-delete left on, the framework could call
        // delete on it.
        doc.m_bAutoDelete = FALSE;
        // The document is given a pointer to info. info is declared before doc and so is destroyed
        // after it.
        doc.SetPrintInfo(&info);
        EXPECT_EQ(doc.GetSheetCount(), c.sheets);
        EXPECT_EQ(doc.GetRenderCount(), 0) << "no view, no render";
    }
    manager.m_arrPrintCounts.RemoveAll();
}

// Follows one number through three steps: the choice becomes a percentage, the percentage a zoom
// in pixels per centimetre, and the zoom the distance of the ruler's ticks in tenths of a
// millimetre. For the best fit the height decides: at zoom 15 A4 is 2970 * 15 / 100 = 445 pixels
// high, which leaves room for margins within the 500.
TEST(PrintPreviewZoom, ChoicesAndTickSteps)
{
    const CSize a4(2100, 2970);
    const CRect room(0, 0, 600, 500);
    struct Case
    {
        const char* what;
        int choice, dpi;
        int percent, zoom, tick;
    } cases[] = {
        {"actual size at 96 dpi", kPreviewActualSize, 96, 100, 38, 60},
        {"best fit of A4 in 600 x 500 at 96 dpi", kPreviewBestFit, 96, 40, 15, 160},
        {"500 % at 96 dpi", 500, 96, 500, 189, 10},
        {"500 % at 144 dpi", 500, 144, 500, 283, 10},
        {"10 % at 96 dpi", 10, 96, 10, 4, 620},
        {"no choice", 0, 96, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int percent = CPreviewWndFrame::ZoomPercent(c.choice, a4, room, c.dpi, c.dpi);
        EXPECT_EQ(percent, c.percent);
        // An inch is 254 tenths of a millimetre, so percent * dpi / 254 gives pixels per
        // centimetre. MulDiv rounds to the nearest: 100 * 96 / 254 = 37.8 becomes 38, where plain
        // integer division would give 37.
        const int zoom = MulDiv(percent, c.dpi, 254);
        EXPECT_EQ(zoom, c.zoom);
        // The expected ticks lie about 25 pixels apart and agree with 2500 / zoom cut down to a
        // multiple of ten, with 10 as the least. Zoom 38 gives 65 and so 60, zoom 4 gives 625 and
        // so 620, and zoom 283 gives 8, which is raised to 10. Zoom 0 also has to yield 10 and not
        // a division by zero.
        EXPECT_EQ(CPreviewView::TickStep(zoom), c.tick);
    }
    EXPECT_EQ(CPreviewWndFrame::ZoomPercent(kPreviewBestFit, a4, CRect(0, 0, 40, 30), 96, 96), 0)
        << "a room smaller than the margins gives no zoom";
}

// One dialog session in which each block starts from the state the block before left: the print
// list stays at two sheets while zooms and rulers are tried, and the pointer's place is checked at
// the zoom set last. Moving a block changes the numbers that the later ones expect.
TEST_F(PrintPreviewTest, BuiltOnOpeningAndKeptInStep)
{
    Dlg dlg;
    Run(dlg, [&](HWND h, CPreviewWndFrame* frame, CPreviewDocument* doc) {
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(doc, nullptr);
        CPreviewView* view = frame->GetPreviewView();
        ASSERT_NE(view, nullptr);
        // Over the group box, best fit chosen, the first sheet shown.
        CRect place, at;
        ::GetWindowRect(::GetDlgItem(h, IDC_PS_PREVIEW), &place);
        frame->GetWindowRect(&at);
        EXPECT_EQ(at, place);
        EXPECT_EQ(frame->GetZoomChoice(), kPreviewBestFit);
        EXPECT_GT(doc->GetZoom(), 0);
        EXPECT_NE(doc->GetMemDC(), nullptr);
        EXPECT_EQ(doc->GetPaperSize(), CSize(2100, 2970));
        EXPECT_EQ(PageText(frame), "Seite 1 / 1");
        EXPECT_FALSE(frame->GetZoomBar().IsButtonEnabled(ID_PREVIEW_NEXT));
        EXPECT_FALSE(frame->GetZoomBar().IsButtonEnabled(ID_PREVIEW_SIDE)) << "a one-sided category";
        CPreviewZoomBar& tools = frame->GetZoomBar();
        const int full = tools.CommandToIndex(ID_PREVIEW_FULLSCREEN);
        EXPECT_EQ(tools.GetButtonText(full), "Vollbild-Anzeige");
        RECT fullRect, printRect, zoomRect, comboRect;
        tools.GetItemRect(full, &fullRect);
        tools.GetItemRect(tools.CommandToIndex(ID_PREVIEW_PRINT), &printRect);
        EXPECT_GT(fullRect.right - fullRect.left, printRect.right - printRect.left) << "the text beside the image";
        // Indexes count separators as well as buttons, and item 4 is the separator widened to hold
        // the zoom list. A button inserted before it shifts this number.
        tools.GetItemRect(4, &zoomRect);
        EXPECT_EQ(zoomRect.right - zoomRect.left, 100);
        tools.m_comboZoom.GetWindowRect(&comboRect);
        // GetWindowRect gives screen coordinates and GetItemRect those of the bar, so the list's
        // rectangle is converted before the two are compared.
        tools.ScreenToClient(&comboRect);
        EXPECT_EQ(comboRect.left, zoomRect.left) << "the zoom list over its separator";
        // Three status panes of a third each.
        CRect client;
        frame->GetClientRect(&client);
        UINT id = 0, style = 0;
        int width = 0;
        frame->GetStatusBar().GetPaneInfo(1, id, style, width);
        EXPECT_EQ(width, client.Width() / 3);

        // A change of the positions renders again; a change of the copies does not. Twelve
        // motifs of the print list fill two sheets.
        Toggle(h, IDC_PS_MIX);
        ASSERT_EQ(manager->GetPrintMode(), 2);
        // Eleven clicks add to the motif already in the list, which makes twelve: ten fill the
        // first sheet and two go on the second.
        for (int i = 0; i < 11; ++i) Click(h, IDC_PS_ADD_MOTIF);
        EXPECT_EQ(PageText(frame), "Seite 1 / 2");
        EXPECT_TRUE(frame->GetZoomBar().IsButtonEnabled(ID_PREVIEW_NEXT));
        EXPECT_FALSE(frame->GetZoomBar().IsButtonEnabled(ID_PREVIEW_PREV));
        // Taken after the list has settled, so the copies and the paging below are measured
        // against it.
        const int renders = doc->GetRenderCount();
        Type(h, IDC_PS_COPIES, "4");
        EXPECT_EQ(doc->GetRenderCount(), renders);

        // Paging renders each sheet once; coming back shows the kept bitmap.
        Command(frame, ID_PREVIEW_END);
        // The document counts sheets from 0, the page text from 1.
        EXPECT_EQ(doc->GetSheet(), 1);
        EXPECT_EQ(PageText(frame), "Seite 2 / 2");
        EXPECT_FALSE(frame->GetZoomBar().IsButtonEnabled(ID_PREVIEW_END));
        EXPECT_TRUE(frame->GetZoomBar().IsButtonEnabled(ID_PREVIEW_BEGIN));
        // The button is disabled on the last sheet, but the command still arrives and must leave
        // the sheet as it is. The same holds for "previous" on the first sheet below.
        Command(frame, ID_PREVIEW_NEXT);
        EXPECT_EQ(PageText(frame), "Seite 2 / 2");
        Command(frame, ID_PREVIEW_BEGIN);
        Command(frame, ID_PREVIEW_PREV);
        EXPECT_EQ(PageText(frame), "Seite 1 / 2");
        Command(frame, ID_PREVIEW_END);
        // Of the five commands just the first "end" costs a render. "Next" and "previous" at the
        // ends move nothing, and "begin" and the second "end" return to sheets whose bitmaps are
        // kept.
        EXPECT_EQ(doc->GetRenderCount(), renders + 1);

        // Zooms: "Aktuelle Ansicht" at 96 dpi is 38 pixels per centimetre; the rulers follow.
        frame->SendMessage(WM_PREVIEW_ZOOM, 0, kPreviewActualSize);
        EXPECT_EQ(doc->GetZoom(), 38);
        ASSERT_NE(frame->GetRuler(0), nullptr);
        // The ruler's scale is in pixels per tenth of a millimetre, the zoom divided by 100. The
        // fixed 38 holds for a screen of 96 dpi.
        EXPECT_DOUBLE_EQ(frame->GetRuler(0)->GetScale(), 0.38);
        EXPECT_EQ(frame->GetRuler(1)->GetStep(), 60);
        frame->SendMessage(WM_PREVIEW_ZOOM, 0, 500);
        // At zoom 189 the paper would need 3969 by 5613 pixels. The bitmap stops at one pixel per
        // tenth of a millimetre, and the view keeps the full scale of 189, so what is drawn is
        // larger than what was rendered.
        EXPECT_EQ(doc->GetBitmapSize(), CSize(2100, 2970)) << "never more than a pixel per tenth of a mm";
        EXPECT_EQ(view->GetScale(), 189);
        EXPECT_EQ(frame->GetRuler(0)->GetStep(), 10);
        // A choice of 0 is answered with -1 and leaves the zoom before it in force.
        EXPECT_EQ(frame->SendMessage(WM_PREVIEW_ZOOM, 0, 0), -1);
        EXPECT_EQ(doc->GetZoom(), 189);
        // No selection in the list stands for "100%".
        frame->GetZoomBar().m_comboZoom.SetCurSel(-1);
        // SetCurSel from code sends no notification, so the one a user's choice would cause is
        // sent by hand.
        frame->GetZoomBar().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PREVIEW_ZOOM, CBN_SELCHANGE),
                                        LPARAM(frame->GetZoomBar().m_comboZoom.GetSafeHwnd()));
        EXPECT_EQ(doc->GetZoom(), 38);
        // A tick that would stall the ruler is kept at a millimetre.
        frame->SendMessage(WM_RULER_TICK, 0, 0);
        EXPECT_EQ(frame->GetRuler(0)->GetStep(), 10);

        // The rulers take a strip left of and above the view.
        CRect before, after;
        view->GetWindowRect(&before);
        Command(frame, ID_PREVIEW_RULERS);
        EXPECT_TRUE(doc->AreRulersShown());
        EXPECT_TRUE(::IsWindowVisible(frame->GetRuler(0)->GetSafeHwnd()));
        view->GetWindowRect(&after);
        // Each ruler is as thick as a scroll bar, and the view's left and top edges move in by
        // just that much.
        EXPECT_EQ(after.left - before.left, ::GetSystemMetrics(SM_CXVSCROLL));
        EXPECT_EQ(after.top - before.top, ::GetSystemMetrics(SM_CYHSCROLL));
        // The pointer moves both rulers' markers and shows its place on the paper.
        const CRect m = view->GetPageMargin();
        // The page margin is measured on the scrolled surface. Taking off the scroll position
        // gives the paper's corner in the view's client pixels, which is what a mouse message
        // carries.
        const CPoint corner = CPoint(m.left, m.top) - view->GetScrollPosition();
        // At zoom 38 an offset of 38 pixels is a centimetre and 19 pixels are half of one, hence
        // 10.00 x 5.00 mm. The rulers' markers take the client pixels unconverted.
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(corner.x + 38, corner.y + 19));
        EXPECT_EQ(frame->GetRuler(0)->GetMarker(), corner.x + 38);
        EXPECT_EQ(frame->GetRuler(1)->GetMarker(), corner.y + 19);
        EXPECT_EQ(frame->GetStatusBar().GetPaneText(2), "10.00 x 5.00 mm");
        EXPECT_EQ(view->PositionText(corner), "0.00 x 0.00 mm");
        Command(frame, ID_PREVIEW_RULERS);
        EXPECT_FALSE(::IsWindowVisible(frame->GetRuler(0)->GetSafeHwnd()));

        // Refused without a render: the current sheet, one beyond the count, the back of a
        // one-page project.
        const int now = doc->GetRenderCount();
        doc->SetSheet(doc->GetSheet());
        // Sheets count from 0, so the count itself is the first index beyond the end.
        doc->SetSheet(doc->GetSheetCount());
        doc->SetPage(1);
        EXPECT_EQ(doc->GetRenderCount(), now);
        EXPECT_EQ(doc->GetPage(), 0);

        // A landscape format turns the paper and the printable area.
        ::SendMessage(::GetDlgItem(h, IDC_PS_FORMATS), LB_SETCURSEL, 2, 0);
        ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_PS_FORMATS, LBN_SELCHANGE),
                      LPARAM(::GetDlgItem(h, IDC_PS_FORMATS)));
        // Width and height change places; the size stays in tenths of a millimetre.
        EXPECT_EQ(doc->GetPaperSize(), CSize(2970, 2100));
        const CRect area = doc->GetPrintArea();
        EXPECT_GT(area.Width(), area.Height());
        EXPECT_EQ(doc->GetBitmapSize(), CSize(MulDiv(doc->GetZoom(), 2970, 100), MulDiv(doc->GetZoom(), 2100, 100)));
    });
    // No step may have raised a message box. The text after << is evaluated just when the
    // expectation fails, so front() is not called on an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(PrintPreviewTest, TheSheetIsTurnedAsItPrints)
{
    // Position 1 stays empty, so the sheet's corners tell how it is turned.
    manager->m_nFirstPosition = 2;
    Dlg dlg;
    Run(dlg, [&](HWND h, CPreviewWndFrame* frame, CPreviewDocument* doc) {
        ASSERT_NE(doc, nullptr);
        // The card's page is red and the paper white, so a white probe marks the position left
        // empty.
        const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
        struct Case
        {
            const char* what;
            bool mirror, rotate;
            // On A4, 210 by 297 mm, mirroring sends x to 210 - x, and turning by 180 degrees also
            // sends y to 297 - y. The empty card at 60, 40 so shows at 150, 40 when mirrored and
            // at 150, 257 when turned. With both, x is reversed twice and returns to 60, while y
            // stays at 257.
            double emptyX, emptyY; // where the empty card shows, in mm of paper
        } cases[] = {
            {"as it is", false, false, 60, 40},
            {"mirrored", true, false, 150, 40},
            {"turned by 180 degrees", false, true, 150, 257},
            {"both: flipped top to bottom", true, true, 60, 257},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The boxes keep their state from one case to the next, so each is clicked just when
            // it differs from what the case wants.
            if ((::IsDlgButtonChecked(h, IDC_PS_MIRROR) == BST_CHECKED) != c.mirror) Toggle(h, IDC_PS_MIRROR);
            if ((::IsDlgButtonChecked(h, IDC_PS_ROTATE) == BST_CHECKED) != c.rotate) Toggle(h, IDC_PS_ROTATE);
            ASSERT_EQ(((doc->GetPrintInfo()->dwFlags & PRINT_MIRROR) != 0), c.mirror);
            Painted p(frame->GetPreviewView());
            // Four probes, one in each corner card: one has to be white and the other three red,
            // which also catches a sheet drawn empty or not at all.
            for (double x : {60.0, 150.0})
                for (double y : {40.0, 257.0})
                    EXPECT_EQ(p.at(x, y), x == c.emptyX && y == c.emptyY ? white : red) << x << " " << y;
        }
    });
}

// With ORVIK_SCREENSHOT set to a file name (under Xvfb): the dialog with the 10-up card sheet in
// its preview, rulers and printable area on, and then its full-screen preview ("-full").
TEST_F(PrintPreviewTest, Screenshots)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_SCREENSHOT names no file";
    CXmlPage* page = project->GetPage(0);
    page->SetColor(RGB(255, 255, 255));
    // Rectangles are in tenths of a millimetre on the card of 850 by 540, so this one is 25 by 34
    // mm near the right edge.
    auto* photo = new CDrawRect(CRect(550, 100, 800, 440));
    photo->SetFillEffect(CFillEffectInfo(1, RGB(30, 90, 200), RGB(250, 200, 60)));
    page->AddObject(photo);
    auto* bar = new CDrawRect(CRect(0, 0, 850, 60));
    bar->SetFillColor(RGB(20, 60, 140));
    bar->SetLineColor(RGB(20, 60, 140));
    page->AddObject(bar);
    auto* name = new CDrawText(CRect(50, 150, 520, 260), "Anna Muster");
    name->SetFontFaceName("Liberation Sans");
    name->SetFontHeight(60);
    page->AddObject(name);
    auto* address = new CDrawText(CRect(50, 380, 520, 480), "Musterstraße 1, 12345 Musterstadt");
    address->SetFontFaceName("Liberation Sans");
    address->SetFontHeight(30);
    page->AddObject(address);
    Dlg dlg;
    Run(dlg, [&](HWND h, CPreviewWndFrame* frame, CPreviewDocument*) {
        ASSERT_NE(frame, nullptr);
        CPreviewZoomBar& tools = frame->GetZoomBar();
        // Sends button down and up at the middle of the item, so the bar itself handles the click,
        // unlike Command, which goes past it. The check mark tested below depends on that.
        auto press = [&](UINT id) {
            RECT r;
            tools.GetItemRect(tools.CommandToIndex(id), &r);
            const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            tools.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            tools.SendMessage(WM_LBUTTONUP, 0, at);
        };
        press(ID_PREVIEW_RULERS);
        press(ID_PREVIEW_PRINTAREA);
        EXPECT_TRUE(tools.GetButtonStyle(tools.CommandToIndex(ID_PREVIEW_RULERS)) & TBBS_CHECKED);
        // Gives outstanding paint events time to run; a grab straight after the click could still
        // show the old picture.
        PumpFor(300);
        EXPECT_TRUE(InputWidgetOf(h)->grab().save(QString::fromUtf8(out), "PNG"));
        press(ID_PREVIEW_FULLSCREEN);
        PumpFor(300);
        // The second name is made by replacing ".png", so the variable's file name has to contain
        // it. Otherwise both pictures would be written to the same file.
        EXPECT_TRUE(InputWidgetOf(h)->grab().save(QString::fromUtf8(out).replace(".png", "-full.png"), "PNG"));
    });
}

// A queue with unprintable margins (6.35 mm left and right, 12.7 mm top and bottom on A4).
TEST_F(PrintPreviewTest, PrintableAreaAndMarginsOfTheQueue)
{
    std::string why;
    if (!SchedulerRunning(&why)) GTEST_SKIP() << why;
    ASSERT_TRUE(AddQueue("Vorschau", WorkFolder() + "/preview-margins.pdf", GenericPdfPpd()));
    // The queue was added a moment ago; the spooler's list is refreshed before the printer is
    // chosen by name, and the choice is made before the dialog opens.
    SpoolerRefresh();
    manager->SetCrtPrinter("Vorschau");
    Dlg dlg;
    Run(dlg, [&](HWND h, CPreviewWndFrame*, CPreviewDocument* doc) {
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(dlg.GetPrintInfo()->pDC, nullptr);
        auto margins = [&] {
            return std::vector<CString>{doc->GetLeftMargin(), doc->GetTopMargin(), doc->GetRightMargin(),
                                        doc->GetBottomMargin()};
        };
        EXPECT_EQ(margins(), (std::vector<CString>{"6.35", "12.70", "6.35", "12.70"}));
        const int z = doc->GetZoom();
        const CRect area = doc->GetPrintArea();
        // 6.35 mm is 63.5 tenths, taken here as 64, and the division cuts off the rest. The
        // tolerance of one pixel covers both. At zoom 15 left and top come to 9 and 19 pixels.
        EXPECT_NEAR(area.left, 64 * z / 100, 1);
        EXPECT_NEAR(area.top, 127 * z / 100, 1);
        EXPECT_NEAR(area.right, (2100 - 64) * z / 100, 1);
        EXPECT_NEAR(area.bottom, (2970 - 127) * z / 100, 1);
        // The landscape format: the margins of the turned page.
        ::SendMessage(::GetDlgItem(h, IDC_PS_FORMATS), LB_SETCURSEL, 2, 0);
        ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_PS_FORMATS, LBN_SELCHANGE),
                      LPARAM(::GetDlgItem(h, IDC_PS_FORMATS)));
        // The margins belong to the edges of the physical sheet: once it is turned, the 12.70 mm
        // of top and bottom lie left and right.
        const std::vector<CString> turned = margins();
        EXPECT_EQ(turned[0], "12.70");
        EXPECT_EQ(turned[2], "12.70");
        EXPECT_EQ(turned[1], "6.35");
        EXPECT_EQ(turned[3], "6.35");
    });
}

// The frame must go by the numbers in the message, not by its document: the cases name up to three
// sheets while the dialog's own job stays as it is. Going back needs a sheet above 0 and going
// forward needs sheet + 1 below the count, so sheet 1 of 3 allows both.
TEST_F(PrintPreviewTest, NavigationButtonsFollowTheSheetMessage)
{
    Dlg dlg;
    Run(dlg, [&](HWND, CPreviewWndFrame* frame, CPreviewDocument*) {
        ASSERT_NE(frame, nullptr);
        struct Case
        {
            int sheet, count;
            bool back, forward; // first and previous; next and last
        } cases[] = {
            {0, 1, false, false}, {0, 3, false, true}, {2, 3, true, false}, {1, 3, true, true}, {-1, 0, false, false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.sheet << " of " << c.count);
            // The sheet travels as WPARAM, which is unsigned; -1 arrives as a huge number unless
            // the receiver turns it back into an int.
            frame->SendMessage(WM_PREVIEW_SHEET, WPARAM(c.sheet), c.count);
            CPreviewZoomBar& bar = frame->GetZoomBar();
            EXPECT_EQ(bar.IsButtonEnabled(ID_PREVIEW_BEGIN), c.back);
            EXPECT_EQ(bar.IsButtonEnabled(ID_PREVIEW_PREV), c.back);
            EXPECT_EQ(bar.IsButtonEnabled(ID_PREVIEW_NEXT), c.forward);
            EXPECT_EQ(bar.IsButtonEnabled(ID_PREVIEW_END), c.forward);
        }
    });
}

// A two-sided card, red in front and blue on the back: the side chosen to print is the side
// previewed, and with both the page arrows reach the back after the front.
TEST_F(PrintPreviewTest, TheSideChosenIsTheSidePreviewed)
{
    // Both the two-sided category and the second page are set before the dialog is built, as it
    // decides on opening whether to offer the sides.
    category.SetVerso(TRUE);
    auto* back = new CXmlPage(project.get());
    back->SetColor(RGB(0, 0, 255));
    project->AddPage(back);
    ASSERT_EQ(project->GetPageCount(), 2);
    Dlg dlg;
    Run(dlg, [&](HWND h, CPreviewWndFrame* frame, CPreviewDocument* doc) {
        ASSERT_NE(doc, nullptr);
        const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
        CPreviewZoomBar& tools = frame->GetZoomBar();
        // A click on a toolbar button reaches the bar through the dialog's message loop: the
        // page field then reads what the click leads to.
        auto press = [&](UINT id, const char* page) {
            // ClickAt's effect arrives through the message loop, so the page text is waited for
            // and not read at once. On a timeout the text actually shown is printed.
            RECT r;
            tools.GetItemRect(tools.CommandToIndex(id), &r);
            ClickAt(tools.GetSafeHwnd(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
            EXPECT_TRUE(PumpUntil([&] { return PageText(frame) == page; })) << PageText(frame).GetString();
        };
        // Inside the first card of the sheet.
        auto shown = [&] { return Painted(frame->GetPreviewView()).at(40, 35); };
        // Moves through the list by arrow keys, as a user would, so the dialog hears of each
        // change. The loop is limited to three presses, so a list that ignores the keys ends in
        // the assertion below and not in a hang.
        auto choose = [&](const char* sides) {
            auto* combo = qobject_cast<QComboBox*>(NativeOf(::GetDlgItem(h, IDC_PS_SIDES)));
            ASSERT_NE(combo, nullptr);
            ASSERT_TRUE(combo->isVisible()) << "a two-page project offers its sides";
            const int want = combo->findText(QString::fromUtf8(sides));
            ASSERT_GE(want, 0) << sides;
            ::SetFocus(::GetDlgItem(h, IDC_PS_SIDES));
            for (int i = 0; i < 3 && combo->currentIndex() != want; ++i)
                PressKey(combo, combo->currentIndex() < want ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_EQ(combo->currentIndex(), want);
        };
        ASSERT_TRUE(tools.IsButtonEnabled(ID_PREVIEW_SIDE));

        // "beide": one sheet of fronts, then its back.
        EXPECT_EQ(shown(), red);
        EXPECT_EQ(PageText(frame), "Seite 1 / 2");
        ASSERT_TRUE(tools.IsButtonEnabled(ID_PREVIEW_NEXT));
        press(ID_PREVIEW_NEXT, "Seite 2 / 2");
        EXPECT_EQ(shown(), blue);
        // The side button follows the page in view: paging to the back checks it, and pressing it
        // returns to the front and clears it.
        EXPECT_TRUE(tools.IsButtonChecked(ID_PREVIEW_SIDE));
        EXPECT_FALSE(tools.IsButtonEnabled(ID_PREVIEW_NEXT));
        press(ID_PREVIEW_SIDE, "Seite 1 / 2");
        EXPECT_EQ(shown(), red);
        EXPECT_FALSE(tools.IsButtonChecked(ID_PREVIEW_SIDE));

        // One side chosen: that side, on a sheet of its own.
        struct Case
        {
            const char* sides;
            COLORREF colour;
            bool checked;
        } cases[] = {{"nur Rückseite", blue, true}, {"nur Vorderseite", red, false}, {"nur Rückseite", blue, true}};
        // The back comes twice so that it is also reached from the front side alone. It is last
        // because the picture and the step back to both sides below start from the back.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sides);
            choose(c.sides);
            EXPECT_EQ(shown(), c.colour);
            EXPECT_EQ(PageText(frame), "Seite 1 / 1");
            EXPECT_EQ(tools.IsButtonChecked(ID_PREVIEW_SIDE), c.checked);
            EXPECT_FALSE(tools.IsButtonEnabled(ID_PREVIEW_NEXT));
        }
        // With ORVIK_SCREENSHOT_SIDES set to a file name the dialog is saved showing the back.
        if (const char* out = std::getenv("ORVIK_SCREENSHOT_SIDES")) {
            PumpFor(300);
            EXPECT_TRUE(InputWidgetOf(h)->grab().save(QString::fromUtf8(out), "PNG"));
        }
        // Back to both at one key: the back stays in view, as the second page.
        PressKey(NativeOf(::GetDlgItem(h, IDC_PS_SIDES)), Qt::Key_Home);
        EXPECT_EQ(shown(), blue);
        EXPECT_EQ(PageText(frame), "Seite 2 / 2");
    });
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// With no occasion chosen there is no sheet. "End" would lead to count - 1 = -1, so the last check
// makes sure that the sheet index stays at 0.
TEST_F(PrintPreviewTest, SerialPrintingWithoutOccasionShowsNoSheet)
{
    Dlg dlg;
    Run(dlg, [&](HWND h, CPreviewWndFrame* frame, CPreviewDocument* doc) {
        ASSERT_NE(doc, nullptr);
        Toggle(h, IDC_PS_SERIAL);
        EXPECT_EQ(doc->GetSheetCount(), 0);
        EXPECT_EQ(PageText(frame), "Seite 0 / 0");
        EXPECT_FALSE(frame->GetZoomBar().IsButtonEnabled(ID_PREVIEW_END));
        Command(frame, ID_PREVIEW_END);
        EXPECT_EQ(doc->GetSheet(), 0);
    });
}

// The same command switches full screen on and off. Going back must not simply show every child of
// the dialog: those hidden before for reasons of their own have to stay hidden.
TEST_F(PrintPreviewTest, FullScreenHidesAndRestoresTheRightChildren)
{
    Dlg dlg;
    Run(dlg, [&](HWND h, CPreviewWndFrame* frame, CPreviewDocument*) {
        ASSERT_NE(frame, nullptr);
        CPreviewZoomBar& bar = frame->GetZoomBar();
        const int button = bar.CommandToIndex(ID_PREVIEW_FULLSCREEN);
        Command(frame, ID_PREVIEW_FULLSCREEN);
        EXPECT_TRUE(::IsZoomed(h));
        EXPECT_FALSE(::GetWindowLong(h, GWL_STYLE) & WS_SYSMENU);
        CRect client, at;
        ::GetClientRect(h, &client);
        frame->GetWindowRect(&at);
        ::ScreenToClient(h, reinterpret_cast<POINT*>(&at.left));
        ::ScreenToClient(h, reinterpret_cast<POINT*>(&at.right));
        // The frame's corners were converted from screen to dialog coordinates, so equality means
        // that it fills the whole client area, which starts at 0, 0.
        EXPECT_EQ(at, client);
        EXPECT_EQ(bar.GetButtonText(button), "schließen Vollbild");
        for (int id : {IDOK, IDCANCEL, IDC_PS_PRINTERS, IDC_PS_FORMATS, IDC_PS_MIX, IDC_PS_COPIES})
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, id))) << id;
        EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
        // The zoom list and the view sit inside the frame. Hiding has to stop at the dialog's own
        // controls and leave the frame's descendants alone.
        EXPECT_TRUE(::IsWindowVisible(bar.m_comboZoom.GetSafeHwnd()));
        EXPECT_TRUE(::IsWindowVisible(frame->GetPreviewView()->GetSafeHwnd()));

        Command(frame, ID_PREVIEW_FULLSCREEN);
        EXPECT_FALSE(::IsZoomed(h));
        EXPECT_TRUE(::GetWindowLong(h, GWL_STYLE) & WS_SYSMENU);
        CRect place;
        ::GetWindowRect(::GetDlgItem(h, IDC_PS_PREVIEW), &place);
        // The frame must be back over the group box, whose place is still valid although the box
        // itself is hidden.
        frame->GetWindowRect(&at);
        EXPECT_EQ(at, place);
        EXPECT_EQ(bar.GetButtonText(button), "Vollbild-Anzeige");
        for (int id : {IDOK, IDCANCEL, IDC_PS_PRINTERS, IDC_PS_FORMATS, IDC_PS_MIX, IDC_PS_COPIES})
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(h, id))) << id;
        // Off stay: the group box, the orientation text, the print list's buttons (the list is
        // off) and the sides of a one-page project.
        for (int id : {IDC_PS_PREVIEW, IDC_PS_ORIENTATION, IDC_PS_ADD_MOTIF, IDC_PS_REMOVE_MOTIF, IDC_PS_NEW_MOTIF,
                       IDC_PS_REMOVE_ALL, IDC_PS_SIDES, IDC_PS_SIDES_LABEL})
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, id))) << id;
    });
}

} // namespace
