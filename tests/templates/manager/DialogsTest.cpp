// The title database dialog's search words and preview rectangle, and the template properties
// dialog on a project of the tests' type.
#include "ManagerFixture.h"

#include "project/NameValueItem.h"
#include "templates/manager/PrjMgrDlg.h"
#include "templates/manager/TplPropertiesDlg.h"

#include <gtest/gtest.h>

TEST(PrjMgrDlg, SearchTextsSplitIntoWords)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"Rosen,  Tulpen , ", {"Rosen", "Tulpen"}},
        {" , ,  ,", {}},
        {"Oma", {"Oma"}},
        {"a b,c", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& w : CPrjMgrDlg::SplitWords(c.text)) got.push_back(w.GetString());
        EXPECT_EQ(got, c.words) << c.text;
    }
}

TEST(PrjMgrDlg, PreviewPageIsCentredInTheFrame)
{
    // 1000 x 500 in 200 x 200: 200 x 100 with 50 above and below
    EXPECT_EQ(CPrjMgrDlg::PageRect(CRect(10, 20, 210, 220), CSize(1000, 500)), CRect(10, 70, 210, 170));
    EXPECT_EQ(CPrjMgrDlg::PageRect(CRect(0, 0, 200, 200), CSize(500, 1000)), CRect(50, 0, 150, 200));
}

class PropertiesDialog : public ManagerFixture
{};

TEST_F(PropertiesDialog, EditsTheInfoItemAndTexts)
{
    owner = std::make_unique<RecordingOwner>(400, 600);
    AddAlbum(postcard, "Frühling");
    AddAlbum(postcard, "Sommer");
    CXmlProject project(nullptr, postcard);
    project.SetAuthor("Ina");
    project.GetInfoItem()->SetName("Karte");
    project.GetInfoItem()->SetValue("Som");
    project.SetCreatedTime(0);
    CTplPropertiesDlg dlg(&project, owner.get());
    ASSERT_TRUE(dlg.Create(IDD_TPL_PROPERTIES, owner.get()));
    CString text;
    dlg.GetDlgItemText(IDC_TP_SUBCATEGORY, text);
    EXPECT_EQ(text, "Sommer") << "the entry that begins with the stored value";
    dlg.GetDlgItemText(IDC_TP_CATEGORY, text);
    EXPECT_EQ(text, "Postkarte");
    dlg.GetDlgItemText(IDC_TP_CREATED, text);
    EXPECT_FALSE(text.IsEmpty());
    dlg.SetDlgItemText(IDC_TP_NAME, "Frühlingskarte");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(project.GetInfoItem()->GetName(), "Frühlingskarte");
    EXPECT_EQ(project.GetInfoItem()->GetValue(), "Sommer");
    EXPECT_EQ(project.GetAuthor(), "Ina");
    dlg.DestroyWindow();
}

TEST_F(PropertiesDialog, WithoutMatchingAlbumTheValueIsEmptied)
{
    owner = std::make_unique<RecordingOwner>(400, 600);
    CXmlProject project(nullptr, paper); // a category without albums
    project.GetInfoItem()->SetValue("Sommer");
    CTplPropertiesDlg dlg(&project, owner.get());
    ASSERT_TRUE(dlg.Create(IDD_TPL_PROPERTIES, owner.get()));
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(project.GetInfoItem()->GetValue(), "");
    dlg.DestroyWindow();
    // a new project's item is empty, and so is one read from a file
    CXmlProject fresh;
    EXPECT_EQ(fresh.GetInfoItem()->GetName(), "");
    EXPECT_EQ(fresh.GetInfoItem()->GetValue(), "");
}
