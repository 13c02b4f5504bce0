// The user field page: pairs chosen in the list as its in-place choice reports them, compared
// as ids; incomplete rows and rows naming one field twice add no pair.
#include "AnalysisFixture.h"

#include "platform/user/ListCtrl.h"

namespace {

class ChangeUserDataIdPageTest : public AnalysisFixture
{
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        CTplAlbum* album = AddAlbum(postcard, "Felder");
        AddTemplate(album, "\\u\\a", [](CXmlProject& p) {
            p.GetPage(0)->AddObject(Field(1));
            p.GetPage(0)->AddObject(Field(2));
            p.GetPage(0)->AddObject(Field(5));
        });
        AddTemplate(album, "\\u\\b", [](CXmlProject& p) { p.GetPage(0)->AddObject(Field(7)); });
    }

    // What the list's choice box tells the page when a field was picked in a cell.
    static void Choose(HWND page, int row, int column, int id, const char* name)
    {
        HWND list = ::GetDlgItem(page, IDC_AT_PAIRS);
        LV_DISPINFO di{};
        di.hdr.hwndFrom = list;
        di.hdr.idFrom = IDC_AT_PAIRS;
        di.hdr.code = LVN_ENDLABELEDIT;
        di.item.mask = LVIF_TEXT;
        di.item.iItem = row;
        di.item.iSubItem = column;
        di.item.pszText = const_cast<LPSTR>(name);
        di.item.lParam = LPARAM(DWORD(id));
        ::SendMessage(page, WM_NOTIFY, IDC_AT_PAIRS, LPARAM(&di));
    }
};

TEST_F(ChangeUserDataIdPageTest, PairsApplyOncePerObjectAndOnlyCompleteDistinctRowsCount)
{
    const std::string report = ReportPath("felder.txt"), none = ReportPath("keine.txt");
    RunSheet(3, [&](CAnalyseTemplatesPropSheet&, HWND page) {
        HWND list = ::GetDlgItem(page, IDC_AT_PAIRS);
        ASSERT_EQ(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 5);
        // No complete pair yet: every template is read, none is written.
        Choose(page, 0, 0, 1, "Vorname");
        Choose(page, 2, 1, 9, "Ort");
        ChooseAndStart(page, none);
        Choose(page, 0, 1, 2, "Name");
        Choose(page, 1, 0, 2, "Name");
        Choose(page, 1, 1, 3, "Firma");
        Choose(page, 2, 0, 5, "Straße"); // with the 9 chosen before: 5 -> 9
        Choose(page, 3, 0, 7, "Telefon");
        Choose(page, 3, 1, 7, "Telefon");
        // A cancelled choice keeps the 9.
        LV_DISPINFO di{};
        di.hdr = {list, IDC_AT_PAIRS, LVN_ENDLABELEDIT};
        di.item.iItem = 2;
        di.item.iSubItem = 1;
        di.item.lParam = 4;
        ::SendMessage(page, WM_NOTIFY, IDC_AT_PAIRS, LPARAM(&di));
        CListCtrl* ctrl = dynamic_cast<CListCtrl*>(CWnd::FromHandle(list));
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->GetItemText(1, 1), "Firma");
        ChooseAndStart(page, report);
    });
    EXPECT_EQ(Report(none), Block({"Karten", "für Blanko-Papier"}, ""));
    EXPECT_EQ(Report(report), Block({"Karten", "für Blanko-Papier"}, "\\u\\a.tpl\r\n"));
    EXPECT_EQ(Read("\\u\\a").fields, (std::vector<int>{2, 3, 9}));
    EXPECT_EQ(Read("\\u\\b").fields, (std::vector<int>{7}));
    EXPECT_TRUE(UnzipTestPasses(TemplateFile("\\u\\a")));
}

} // namespace
