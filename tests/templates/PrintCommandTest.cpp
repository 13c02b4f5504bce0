// The main window's print command in modes 2 to 4 on the default data set: with a selection it
// first asks whether the modified current project is to be saved, then the mode's group makes
// its project current and the print dialog opens; without one it says so and asks nothing.
#include "WizardFixture.h"

#include "platform/base/MessageBox.h"
#include "platform/user/WinUser.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

using PrintCommand = WizardFixture;

const char kSaveQuestion[] = "Sie wechseln nun in einen anderen Programm-Modus. Dabei gehen alle Änderungen in Ihrem "
                             "aktuellen Dokument verloren, wenn Sie es nicht zuvor speichern.\nSoll das Dokument "
                             "gespeichert werden?";

TEST_F(PrintCommand, AsksBeforeReplacingAModifiedProject)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    main->SetCurrentFamily(AlbumWithFamily(main->GetCurrentPrjType(), 2)->GetFamilyList().GetHead());
    SetMode(3);
    ASSERT_TRUE(WaitForLoads());
    CSelectFamilyView* view = FamilyGroup()->GetFamilyView();
    ASSERT_FALSE(view->GetPreviews().empty());

    std::vector<std::string> texts;
    auto old = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        texts.push_back(r.text);
        return (r.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    });
    struct Case
    {
        bool selected;
        std::vector<std::string> told;
        bool replaced;
    } cases[] = {
        {false, {"Es ist kein Dokument ausgewählt!"}, false},
        {true, {kSaveQuestion}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        view->SelectPreview(view->GetPreviews()[0]);
        CXmlProject* modified = view->GetSelectedFamily()->Clone();
        modified->GetPage(0)->SetModified(TRUE);
        app.SetCurrentProject(modified);
        view->SelectPreview(c.selected ? view->GetPreviews()[0] : nullptr);
        texts.clear();
        const auto printDialog = ClosePrintDialogWhenShown();
        main->SendMessage(WM_COMMAND, MAKEWPARAM(2015, BN_CLICKED), 0);
        PumpFor(50);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.told.front());
        EXPECT_EQ(app.GetCurrentProject() != modified, c.replaced);
        EXPECT_EQ(*printDialog, c.replaced);
    }
    SetMessageBoxHandler(old);
}

} // namespace
