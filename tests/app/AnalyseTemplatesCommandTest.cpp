// The main window's template analysis command opens the analysis sheet modally on its first tab,
// from the editing toolbar and, in the extended mode, from the template step.
#include "AppTestSupport.h"
#include "support/StandardSkinFixture.h"
#include "support/WindowTestKit.h"

#include "editor/EditTplProjGroupWnd.h"
#include "platform/mfc/Profile.h"
#include "templates/analysis/AnalyseTemplatesPropSheet.h"
#include "ui/XMLToolbar.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct AnalyseTemplatesCommand : StandardSkinFixture
{
    // The program on the default skin, in the extended mode or not, showing the mode.
    void Start(bool bExtended, int nMode)
    {
        NameStandardSkin("Papyrel CD-Label");
        if (bExtended) ProfileWriteString("Settings", "QM", "1");
        ASSERT_NO_FATAL_FAILURE(LoadNamedSkin());
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        ui->SetMode(nMode);
        main->SwitchMode();
        PumpFor(5);
    }
    void TearDown() override
    {
        CloseMainWindow();
        ReleaseSkin();
        PumpFor(1);
    }
    // Runs the action and tells the sheet's page count and first tab once it shows; it is
    // cancelled then.
    void ExpectSheet(const std::function<void()>& action)
    {
        int pages = -1, active = -1;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            HWND h = FindWindow(nullptr, "Analyse templates");
            if (!h) return;
            timer.stop();
            if (auto* sheet = dynamic_cast<CAnalyseTemplatesPropSheet*>(CWnd::FromHandle(h))) {
                pages = sheet->GetPageCount();
                active = sheet->GetActiveIndex();
            }
            ::SendMessage(::GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0);
        });
        timer.start();
        action();
        PumpUntil([&] { return pages >= 0; });
        EXPECT_EQ(pages, 4);
        EXPECT_EQ(active, 0);
    }
};

TEST_F(AnalyseTemplatesCommand, OpensTheSheetOnItsFirstTab)
{
    Start(true, 5);
    // The editing group's toolbar carries the command's button.
    CEditTplProjGroupWnd* group = main->GetEditTplProjGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetToolbar(), nullptr);
    EXPECT_NE(group->GetToolbar()->GetDlgItem(1063), nullptr);
    ExpectSheet([&] { main->SendMessage(WM_COMMAND, MAKEWPARAM(1063, BN_CLICKED), 0); });
}

// The template step offers the analysis, with no template open, to the template author only.
TEST_F(AnalyseTemplatesCommand, TheTemplateStepHasItsButtonInTheExtendedMode)
{
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "normal");
        Start(extended, 2);
        CWnd* button = main->GetDlgItem(1063);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsWindowVisible() != FALSE, extended);
        if (extended) ExpectSheet([&] { Click(button->m_hWnd); });
        TearDown();
        main = nullptr;
    }
}

} // namespace
