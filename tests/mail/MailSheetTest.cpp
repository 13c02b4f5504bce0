// The send-mail sheet and its mail preview over real projects, offscreen.
#include "project/ProjectFixture.h"
#include "support/WindowTestKit.h"

#include "mail/MailPictures.h"
#include "mail/MailPreviewDocument.h"
#include "mail/MailPreviewView.h"
#include "mail/MailPreviewWndFrame.h"
#include "mail/SendMailPropertySheet.h"
#include "platform/base/MessageBox.h"
#include "platform/user/Button.h"
#include "res/resource.h"

#include <QGuiApplication>
#include <QWidget>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace {

// Drives the send-mail sheet as a user would and reads the results back from dialog texts, the
// preview document and the view. A test builds a coloured project and hands a callback to Run; the
// callback works on the shown sheet while DoModal is still on the stack, and Run closes the sheet
// once the callback returns. A percentage travels from the send page to the preview page and back,
// and the tests check that it is clamped to 10..300 on the way. Message boxes are caught by the
// fixture, so their texts can be compared.
std::string DlgText(HWND dlg, int id)
{
    char text[256] = "";
    ::GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

class MailSheetTest : public ProjectFixture
{
protected:
    std::vector<std::string> boxes;
    MessageBoxHandler oldBoxes;

    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The handler records the text and answers IDOK at once; a real box inside the modal sheet
        // would wait for a click that no test makes.
        oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The handler captures this, so the old one has to be back before the fixture object dies.
        SetMessageBoxHandler(oldBoxes);
        ProjectFixture::TearDown();
    }

    // A project of coloured pages: one postcard page (700 x 500), else the folded card (1000 x 500)
    // with pages added to its two.
    std::unique_ptr<CXmlProject> Project(int pages)
    {
        // The folded card starts with two pages, so Project(3) runs the loop once and Project(2)
        // not at all.
        auto project = std::make_unique<CXmlProject>(nullptr, pages == 1 ? postcard : folded);
        while (project->GetPageCount() < pages) project->AddPage(new CXmlPage);
        const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 150, 0)};
        // Colours repeat after three pages. Page 0 gets RGB(200, 0, 0), which the zoom test reads
        // back as a pixel.
        for (int i = 0; i < pages; ++i) project->GetPage(i)->SetColor(colours[i % 3]);
        return project;
    }

    // Runs the sheet modally; act sees it shown and closes it.
    void Run(CXmlProject* project, const std::function<void(CSendMailPropertySheet&)>& act)
    {
        CSendMailPropertySheet sheet(project, nullptr);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        // Queued before DoModal because that call does not return until the sheet closes; the
        // event loop then fires the timer. Capturing by reference holds because sheet and act both
        // outlive DoModal.
        QTimer::singleShot(0, [&] {
            // A failed ASSERT inside act returns from act alone, so the click on IDCANCEL still
            // follows and ends the modal loop.
            act(sheet);
            ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
        });
        sheet.DoModal();
    }

    // Replacing the text raises the edit's change notification, as typing does, so the size text
    // follows at once. The number is not committed by this.
    static void SetPercentText(CWnd& page, const char* text) { page.SetDlgItemText(IDC_MAIL_PERCENT, text); }
    // Has the effect of letting go of the spin button: the preview page clamps the typed number
    // and rebuilds its pictures.
    static void Commit(CMailPreviewPage& page) { page.SendMessage(WM_SPIN_RELEASED, 0, 0); }
};

TEST_F(MailSheetTest, SendPagePercentIsClampedWhenSentAndTheSizeTextFollowsTheMailedPictures)
{
    auto project = Project(2);
    Run(project.get(), [&](CSendMailPropertySheet& sheet) {
        CSendMailPage& page = sheet.GetSendPage();
        HWND h = page.m_hWnd;
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet.m_hWnd, IDOK)));
        EXPECT_EQ(DlgText(sheet.m_hWnd, IDCANCEL), "Schließen");
        EXPECT_EQ(::IsDlgButtonChecked(h, IDC_MAIL_TEXT_MAIL), (UINT)BST_CHECKED);
        EXPECT_EQ(DlgText(h, IDC_MAIL_PERCENT), "100");
        EXPECT_EQ(DlgText(h, IDC_MAIL_SIZE), "377 x 188") << "1000 x 500 units at 96 dpi";
        // Typing shows the size at once.
        SetPercentText(page, "50");
        EXPECT_EQ(DlgText(h, IDC_MAIL_SIZE), "188 x 94");
        // Sending with an empty "An" field stops at its message, after the percentage is clamped.
        struct Case
        {
            const char* typed;
            // Text left in the field after the click: the typed number brought into 10..300.
            const char* shown;
            // The small size fits a resolution cut to whole dots: 10 percent of 96 dpi is 9.6,
            // taken as 9, and 1000 * 9 / 254 gives 35, where a tenth of 377 would give 37. At 300
            // percent it is 288 dpi, hence 1133 x 566.
            const char* size;
        } cases[] = {{"5", "10", "35 x 17"},
                     {"301", "300", "1133 x 566"},
                     {"0", "10", "35 x 17"},
                     {"99999", "300", "1133 x 566"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Emptied per case, so the comparison below proves exactly one box for this click.
            boxes.clear();
            SetPercentText(page, c.typed);
            Click(::GetDlgItem(h, IDC_MAIL_SEND));
            EXPECT_EQ(boxes, std::vector<std::string>{"Feld \"An\" ist leer"});
            EXPECT_EQ(DlgText(h, IDC_MAIL_PERCENT), c.shown);
            EXPECT_EQ(DlgText(h, IDC_MAIL_SIZE), c.size);
        }
        // The last case leaves its clamped value in the page, not the typed 99999.
        EXPECT_EQ(page.GetPercent(), 300);
    });
}

TEST_F(MailSheetTest, PreviewShowsThePagesAtTheMailedSizeAndCommitsOnlyDesignRangePercentages)
{
    auto project = Project(2);
    Run(project.get(), [&](CSendMailPropertySheet& sheet) {
        SetPercentText(sheet.GetSendPage(), "50");
        ::SendMessage(::GetDlgItem(sheet.GetSendPage().m_hWnd, IDC_MAIL_PREVIEW), BM_CLICK, 0, 0);
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        CMailPreviewPage& page = sheet.GetPreviewPage();
        // The pointer is used across the commits below, so a rebuild must refill this document
        // rather than replace it.
        CMailPreviewDocument* doc = page.GetPreviewDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetBuiltPercent(), 50) << "the sheet hands the percentage over";
        EXPECT_EQ(doc->GetPictureSize(), CSize(188, 94)) << "the pixel size the page is mailed at";
        EXPECT_EQ(DlgText(page.m_hWnd, IDC_MAIL_SIZE), "188 x 94");
        // Typing only changes the size text; committing rebuilds the pictures.
        SetPercentText(page, "100");
        EXPECT_EQ(DlgText(page.m_hWnd, IDC_MAIL_SIZE), "377 x 188");
        EXPECT_EQ(doc->GetBuiltPercent(), 50);
        struct Case
        {
            const char* typed;
            int built;
            const char* shown;
        } cases[] = {{"5", 10, "10"}, {"301", 300, "300"}, {"0", 10, "10"}, {"99999", 300, "300"}, {"100", 100, "100"}};
        // The closing case "100" matters beyond the loop: it is the value expected back on the
        // send page.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            SetPercentText(page, c.typed);
            Commit(page);
            EXPECT_EQ(doc->GetBuiltPercent(), c.built);
            EXPECT_EQ(DlgText(page.m_hWnd, IDC_MAIL_PERCENT), c.shown);
            EXPECT_EQ(DlgText(page.m_hWnd, IDC_MAIL_SIZE), MailSizeText(CSize(1000, 500), c.built).GetString());
            // Size text and pictures are both compared with values computed from c.built, so they
            // cannot drift apart unnoticed.
            EXPECT_EQ(doc->GetPictureSize(), MailPictureSize(CSize(1000, 500), c.built));
        }
        // Back on the send page the committed value is the one to send.
        ::SendMessage(::GetDlgItem(page.m_hWnd, IDC_MAIL_PREVIEW_BACK), BM_CLICK, 0, 0);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(sheet.GetPercent(), 100);
        EXPECT_EQ(DlgText(sheet.GetSendPage().m_hWnd, IDC_MAIL_PERCENT), "100");
    });
    // Clamping shows no message. Checked after Run, so closing the sheet is covered too.
    EXPECT_TRUE(boxes.empty());
}

// Zooming has two regimes: at 50 the document renders a smaller picture that the view draws one to
// one, at 200 it renders the picture at its own size and the view scales it up while drawing.
TEST_F(MailSheetTest, ZoomRendersSmallBelowHundredAndEnlargesAboveWithBestFitFillingTheView)
{
    auto project = Project(2);
    Run(project.get(), [&](CSendMailPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CMailPreviewPage& page = sheet.GetPreviewPage();
        CMailPreviewWndFrame* frame = page.GetFrame();
        ASSERT_NE(frame, nullptr);
        CMailPreviewView* view = frame->GetPreviewView();
        CMailPreviewDocument* doc = page.GetPreviewDocument();
        ASSERT_TRUE(view && doc);
        const CSize picture = doc->GetPictureSize();
        ASSERT_EQ(picture, CSize(377, 188));
        CComboBox& box = frame->GetZoomBar().m_zoomBox;
        ASSERT_EQ(box.GetCount(), 18);
        CString first;
        box.GetLBText(0, first);
        EXPECT_EQ(first, "Beste Ansicht");
        EXPECT_EQ(box.GetCurSel(), 0);
        // Best fit: the page fills the view less a margin of 10 on each side.
        const CRect client = view->GetFitArea();
        // The tighter direction decides, and the cast cuts the fraction so the page stays inside
        // its margins. A client area of 400 x 300, for example, gives min(380 / 377, 280 / 188) =
        // 1.007, so 100.
        const int fit =
            int(100 * std::min(double(client.Width() - 20) / picture.cx, double(client.Height() - 20) / picture.cy));
        EXPECT_EQ(doc->GetZoom(), fit);
        // SetCurSel sends no notification by itself, so CBN_SELCHANGE is sent to the bar as a
        // user's choice would cause. Entries are found by their item data, the zoom value, not by
        // their text.
        auto choose = [&](int value) {
            for (int i = 0; i < box.GetCount(); ++i)
                if (int(box.GetItemData(i)) == value) box.SetCurSel(i);
            frame->GetZoomBar().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIL_ZOOM_BOX, CBN_SELCHANGE),
                                            LPARAM(box.m_hWnd));
        };
        choose(50);
        EXPECT_EQ(doc->GetZoom(), 50);
        // Half of 377 is 188.5 and rounds up to 189 here, while the mailed size at 50 percent is
        // 188; the two calculations are not interchangeable.
        EXPECT_EQ(doc->GetRenderedSize(), CSize(189, 94)) << "rendered small, rounded";
        EXPECT_EQ(view->GetDrawZoom(), 100);
        // 209 and 114 are the rendered size plus 10 on both sides. Centring is checked just where
        // page and margins fit the view.
        if (client.Width() >= 209 && client.Height() >= 114) {
            EXPECT_EQ(view->GetMargins().left, (client.Width() - 189) / 2) << "centred";
            EXPECT_EQ(view->GetMargins().top, (client.Height() - 94) / 2);
        }
        choose(200);
        EXPECT_EQ(doc->GetRenderedSize(), picture) << "rendered at its own size";
        EXPECT_EQ(view->GetDrawZoom(), 200) << "the view's mapping enlarges it";
        // The scrolled width covers the enlarged page and both margins: 2 * 377 + 20 = 774.
        EXPECT_EQ(view->GetTotalSize().cx, 2 * 377 + 20) << "wider than the view: margins of 10, scrolled";
        EXPECT_EQ(view->GetMargins().left, 10);
        // A pixel in the middle of the enlarged page is the page's colour.
        PumpFor(50);
        view->UpdateWindow();
        EXPECT_EQ(WindowPixel(view->m_hWnd, 40, 40), RGB(200, 0, 0));
        choose(kZoomBestFit);
        EXPECT_EQ(doc->GetZoom(), fit);
        EXPECT_EQ(frame->SendMessage(MPM_SET_ZOOM, 0, 0), -1) << "zoom 0 changes nothing";
        EXPECT_EQ(doc->GetZoom(), fit);
    });
}

TEST_F(MailSheetTest, PageButtonsFollowThePageAndThePageCount)
{
    // Button styles are looked up by index, so the command id is translated first.
    auto enabled = [](CMailPreviewWndFrame* frame, UINT id) {
        CToolBar& bar = frame->GetZoomBar();
        return !(bar.GetButtonStyle(bar.CommandToIndex(id)) & TBBS_DISABLED);
    };
    {
        // A single page is first and last at once, so both buttons are off.
        auto one = Project(1);
        Run(one.get(), [&](CSendMailPropertySheet& sheet) {
            sheet.SetActivePage(1);
            CMailPreviewWndFrame* frame = sheet.GetPreviewPage().GetFrame();
            ASSERT_NE(frame, nullptr);
            EXPECT_FALSE(enabled(frame, ID_MAIL_FIRST_PAGE));
            EXPECT_FALSE(enabled(frame, ID_MAIL_LAST_PAGE));
        });
    }
    auto three = Project(3);
    Run(three.get(), [&](CSendMailPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CMailPreviewWndFrame* frame = sheet.GetPreviewPage().GetFrame();
        ASSERT_NE(frame, nullptr);
        CMailPreviewDocument* doc = sheet.GetPreviewPage().GetPreviewDocument();
        EXPECT_FALSE(enabled(frame, ID_MAIL_FIRST_PAGE));
        EXPECT_TRUE(enabled(frame, ID_MAIL_LAST_PAGE));
        // A click on the last-page button shows the third page.
        CToolBar& bar = frame->GetZoomBar();
        RECT r;
        bar.GetItemRect(bar.CommandToIndex(ID_MAIL_LAST_PAGE), &r);
        // The centre of the button in the toolbar's own coordinates. A toolbar fires its command
        // on release, so both mouse messages are needed.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
        EXPECT_EQ(doc->GetCurrentPage(), 2);
        EXPECT_TRUE(enabled(frame, ID_MAIL_FIRST_PAGE));
        EXPECT_FALSE(enabled(frame, ID_MAIL_LAST_PAGE));
        // Sent straight to the view, past the disabled button, so the command itself has to stop
        // at the last page.
        frame->GetPreviewView()->SendMessage(WM_COMMAND, ID_MAIL_LAST_PAGE);
        EXPECT_EQ(doc->GetCurrentPage(), 2) << "the last page stays";
        // On the third of three pages the front/back command leaves the current page as it is.
        frame->GetPreviewView()->SendMessage(WM_COMMAND, ID_MAIL_FRONT_BACK);
        EXPECT_EQ(doc->GetCurrentPage(), 2);
        frame->GetPreviewView()->SendMessage(WM_COMMAND, ID_MAIL_FIRST_PAGE);
        EXPECT_EQ(doc->GetCurrentPage(), 0);
        EXPECT_FALSE(enabled(frame, ID_MAIL_FIRST_PAGE));
    });
}

// Writes the preview page of a two-page project at "Beste Ansicht" to the PNG named by
// ORVIK_MAIL_SCREENSHOT (run under Xvfb).
TEST_F(MailSheetTest, Screenshot)
{
    const char* out = std::getenv("ORVIK_MAIL_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_MAIL_SCREENSHOT not set";
    auto project = Project(2);
    Run(project.get(), [&](CSendMailPropertySheet& sheet) {
        sheet.SetActivePage(1);
        // Gives the sheet time to lay out and paint, because the grab below copies what is on the
        // screen at that moment.
        PumpFor(500);
        CRect r;
        sheet.GetWindowRect(&r);
        // Window 0 stands for the whole screen, so the sheet's screen rectangle cuts it out of the
        // picture.
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, r.left, r.top, r.Width(), r.Height());
        EXPECT_TRUE(shot.save(out, "PNG"));
    });
}

} // namespace
