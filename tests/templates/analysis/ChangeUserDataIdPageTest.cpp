// The user field page: pairs chosen in the list as its in-place choice reports them, compared
// as ids; incomplete rows and rows naming one field twice add no pair.
#include "AnalysisFixture.h"

#include "platform/user/ListCtrl.h"
#include "project/UserDataStore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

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

// The user's way to a pair: a click selects the row, a second one on a cell opens the field
// chooser over it, a click opens its list and a click on a field there puts it in the cell. The
// chooser stays while its list is open, and the page replaces the fields so chosen.
TEST_F(ChangeUserDataIdPageTest, FieldsArePickedFromTheChoosersOpenList)
{
    CUserDataStore fields;
    fields.BuildFieldTables();
    const CString zip = fields.GetFieldName(5), profession = fields.GetFieldName(3);
    ASSERT_FALSE(zip.IsEmpty());
    ASSERT_FALSE(profession.IsEmpty());
    const std::string report = ReportPath("gewaehlt.txt");
    RunSheet(3, [&](CAnalyseTemplatesPropSheet&, HWND page) {
        auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(page, IDC_AT_PAIRS)));
        ASSERT_NE(list, nullptr);
        auto chooser = [&] { return ::GetDlgItem(list->m_hWnd, 1000); };
        auto pick = [&](int row, int column, const CString& field) {
            CRect bounds;
            ASSERT_TRUE(list->GetItemRect(row, &bounds, LVIR_BOUNDS));
            int left = bounds.left;
            for (int c = 0; c < column; ++c) left += list->GetColumnWidth(c);
            const QPoint cell(left + list->GetColumnWidth(column) / 2, bounds.CenterPoint().y);
            ClickAt(list->m_hWnd, cell);
            if (!chooser()) ClickAt(list->m_hWnd, cell);
            ASSERT_NE(chooser(), nullptr);
            auto* box = qobject_cast<QComboBox*>(NativeOf(chooser()));
            ASSERT_NE(box, nullptr);
            const int at = box->findText(QString::fromUtf8(field.GetString()));
            ASSERT_GE(at, 0);
            Click(box);
            ASSERT_TRUE(PumpUntil([&] { return !chooser() || box->view()->isVisible(); }));
            ASSERT_NE(chooser(), nullptr) << "the chooser closed as its list opened";
            // The list's own label edit, which a click on a focused row asks for after the
            // double-click time, does not start behind the chooser and take it away.
            PumpFor(2 * QApplication::doubleClickInterval());
            ASSERT_NE(chooser(), nullptr) << "the chooser closed while its list was open";
            EXPECT_TRUE(box->view()->isVisible());
            EXPECT_EQ(::GetFocus(), chooser());
            QAbstractItemView* items = box->view();
            items->scrollTo(items->model()->index(at, 0));
            const QPoint point = items->visualRect(items->model()->index(at, 0)).center();
            // Qt takes no release in the list just after it opened: the user clicks again.
            ASSERT_TRUE(PumpUntil([&] {
                if (chooser() && items->isVisible()) Click(items->viewport(), point);
                return !chooser();
            }));
            EXPECT_EQ(list->GetItemText(row, column), field);
        };
        ASSERT_NO_FATAL_FAILURE(pick(0, 0, zip));
        ASSERT_NO_FATAL_FAILURE(pick(0, 1, profession));
        ChooseAndStart(page, report);
    });
    EXPECT_EQ(Report(report), Block({"Karten", "für Blanko-Papier"}, "\\u\\a.tpl\r\n"));
    EXPECT_EQ(Read("\\u\\a").fields, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Read("\\u\\b").fields, (std::vector<int>{7}));
}

} // namespace
