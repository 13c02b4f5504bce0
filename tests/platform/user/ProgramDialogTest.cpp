// The program's own dialogs built from res/. With ORVIK_SCREENSHOT set to a file name, the dialog
// is also saved as a picture (run under Xvfb for the desktop's look).
#include "UserTestSupport.h"

#include "platform/user/Dialog.h"
#include "res/resource.h"

#include <QPixmap>
#include <QPushButton>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdlib>

void RegisterProgramResources(HMODULE module);

namespace {

TEST(ProgramDialogs, InsertCdDialogIsBuiltFromItsTemplate)
{
    static bool registered = false;
    if (!registered) RegisterProgramResources(nullptr);
    registered = true;
    CDialog dlg(IDD_INSERTCD);
    ASSERT_TRUE(dlg.Create(IDD_INSERTCD));
    dlg.ShowWindow(SW_SHOW);
    // 168 x 54 dialog units of MS Sans Serif 8.
    RECT expect{0, 0, 168, 54};
    dlg.MapDialogRect(&expect);
    RECT client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.right, expect.right);
    EXPECT_EQ(client.bottom, expect.bottom);

    auto* text = qobject_cast<QLabel*>(NativeOf(::GetDlgItem(dlg, IDC_STATIC)));
    auto* next = qobject_cast<QPushButton*>(NativeOf(::GetDlgItem(dlg, IDOK)));
    auto* cancel = qobject_cast<QPushButton*>(NativeOf(::GetDlgItem(dlg, IDCANCEL)));
    ASSERT_TRUE(text && next && cancel);
    EXPECT_EQ(text->text(), QString::fromUtf8("Bitte legen Sie die Installationsprogramm-CD ein!"));
    EXPECT_EQ(next->text(), "&Weiter");
    EXPECT_TRUE(next->isDefault());
    EXPECT_EQ(cancel->text(), "&Abbrechen");
    RECT ok, ca;
    ::GetWindowRect(::GetDlgItem(dlg, IDOK), &ok);
    ::GetWindowRect(::GetDlgItem(dlg, IDCANCEL), &ca);
    EXPECT_EQ(ok.top, ca.top);
    EXPECT_LT(ok.right, ca.left);
    EXPECT_EQ(::GetNextDlgTabItem(dlg, nullptr, FALSE), ::GetDlgItem(dlg, IDOK));

    PumpFor(50);
    if (const char* out = getenv("ORVIK_SCREENSHOT")) {
        QWidget* top = WidgetOf(dlg);
        QPixmap shot = top->grab();
        EXPECT_TRUE(shot.save(QString::fromUtf8(out), "PNG"));
    }
    dlg.DestroyWindow();
}

} // namespace
