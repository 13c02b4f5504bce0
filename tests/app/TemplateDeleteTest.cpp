// Delete in the template and family modes, on a copy of the default data set: the selected
// family leaves its album and the selected template its family, each with its thumbnail, and the
// views go on without them.
#include "../templates/WizardFixture.h"

#include "platform/mfc/Profile.h"
#include "platform/user/WinUser.h"
#include "project/XmlProject.h"

namespace {

struct TemplateDelete : WizardFixture
{
    // The other tests of this program leave their settings (skin, folders) in the same profile.
    void BeforeStart() override
    {
        ProfileWriteString("Settings", nullptr, nullptr);
        ProfileWriteString("Settings", "QM", nullptr);
        ProfileWriteString("Settings", "wizard_warning", nullptr);
        ProfileWriteInt("Settings", "FontInstallType", -1);
    }
};

TEST_F(TemplateDelete, TheSelectedFamilyOrTemplateGoesWithItsThumbnail)
{
    main->SetCurrentPrjType(Type("Grußkarten"));
    SetMode(2);
    CTplAlbum* album = AlbumWithFamily(main->GetCurrentPrjType(), 3);
    ASSERT_NE(album, nullptr);
    main->SetSelectedTplAlbum(album);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CSelectTplView* tpl = TplGroup()->GetTplView();
    CXmlTplFamily* family = tpl->GetSelectedFamily();
    ASSERT_NE(family, nullptr);

    // Mode 3: the selected template leaves the family and the family view.
    Press(1010);
    ASSERT_EQ(Mode(), 3);
    ASSERT_TRUE(WaitForLoads());
    CSelectFamilyView* variants = FamilyGroup()->GetFamilyView();
    const size_t thumbnails = variants->GetPreviews().size();
    const int templates = family->GetTemplateCount();
    CXmlProject* chosen = variants->GetSelectedFamily();
    ASSERT_NE(chosen, nullptr);
    const CString path = chosen->GetTemplatePath();
    main->SendMessage(WM_COMMAND, 2012, 0);
    EXPECT_EQ(variants->GetPreviews().size(), thumbnails - 1);
    EXPECT_EQ(family->GetTemplateCount(), templates - 1);
    for (CPreviewTpl* p : variants->GetPreviews()) {
        if (auto* t = dynamic_cast<CXmlProject*>(p->GetObject())) {
            EXPECT_NE(t->GetTemplatePath(), path);
        }
    }

    // Mode 2: the selected family leaves the album and the template view; the family last chosen
    // is forgotten with it.
    SetMode(2);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    const int families = album->GetFamilyCount();
    const size_t shown = tpl->GetPreviews().size();
    CXmlTplFamily* selected = tpl->GetSelectedFamily();
    ASSERT_NE(selected, nullptr);
    main->SetCurrentFamily(selected);
    boxes.texts.clear();
    main->SendMessage(WM_COMMAND, 2012, 0);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(album->GetFamilyCount(), families - 1);
    EXPECT_EQ(tpl->GetPreviews().size(), shown - 1);
    EXPECT_EQ(album->GetFamilyList().Find(selected), nullptr);
    EXPECT_EQ(main->GetCurrentFamily(), nullptr);
    for (CPreviewTpl* p : tpl->GetPreviews()) EXPECT_NE(p->GetObject(), static_cast<CObject*>(selected));
}

} // namespace
