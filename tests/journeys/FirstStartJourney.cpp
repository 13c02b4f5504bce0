// The first start of the installed program in a fresh home, and a later start of the same home.
#include "Driver.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace journey;

namespace {

// The main window: the program's large visible top-level window.
std::optional<Win> WaitForMainWindow(Program& p, int timeoutMs = 60000)
{
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        for (const Win& w : p.Windows())
            if (!w.parent && !w.owner && w.visible && w.rect.w >= 800 && w.rect.h >= 600) return w;
        if (!p.Running()) return std::nullopt;
        usleep(100 * 1000);
    }
    return std::nullopt;
}

} // namespace

TEST(Journey, FirstStart)
{
    Program p("FirstStart");
    ASSERT_TRUE(p.Start());
    auto main = WaitForMainWindow(p);
    ASSERT_TRUE(main) << "no main window";
    Timing("first start to the main window", p.Seconds());
    EXPECT_TRUE(p.WaitIdle());
    p.SaveWindowList("windows-first-start");
    p.Screenshot("first-start");
    Key("alt+F4");
    int code = -1;
    ASSERT_TRUE(p.WaitExit(30000, &code));
    EXPECT_EQ(code, 0);

    // A later start of the same home: the data set is already the user's.
    ASSERT_TRUE(p.Start());
    main = WaitForMainWindow(p);
    ASSERT_TRUE(main) << "no main window at the later start";
    Timing("later start to the main window", p.Seconds());
    EXPECT_TRUE(p.WaitIdle());
    auto file = p.Find("Button", 1110, "Datei");
    ASSERT_TRUE(file);
    Click(file->rect);
    ASSERT_TRUE(p.WaitIdle());
    p.Screenshot("later-start-file-menu");
    auto open = p.MenuItem("Öffnen");
    ASSERT_TRUE(open) << "the file menu shows no Öffnen";
    EXPECT_TRUE(open->enabled);
    EXPECT_GT(open->rect.y, file->rect.y); // below the button it drops from
    // The file dialog takes a German name as typed, with the keyboard focus in its name field.
    Click(open->rect);
    auto dialog = p.WaitFor("QFileDialog", -1, "", 10000);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(p.WaitIdle());
    auto name = p.Find("QLineEdit", -1, "", dialog->hwnd);
    ASSERT_TRUE(name);
    Click(name->rect);
    Type("Äpfel, Öl, Übermaß: Grüße");
    ASSERT_TRUE(p.WaitIdle());
    EXPECT_EQ(p.Focus(), name->hwnd);
    EXPECT_EQ(p.Find("QLineEdit", -1, "", dialog->hwnd)->text, "Äpfel, Öl, Übermaß: Grüße");
    p.Screenshot("typed-name");
    Key("Escape");
    ASSERT_TRUE(p.WaitGone(dialog->hwnd));
    EXPECT_TRUE(p.WaitIdle());
    // The main window is active again (with no window manager to see to it; the display tells the
    // program so in its own time), the focus on its "Datei" button; Alt+F4 closes it from there.
    EXPECT_TRUE(p.WaitUntil([&] { return p.ActiveWindow() == main->hwnd; }, 10000))
        << "the active window is " << p.ActiveWindow();
    Key("alt+F4");
    ASSERT_TRUE(p.WaitExit(30000, &code));
    EXPECT_EQ(code, 0);
}
