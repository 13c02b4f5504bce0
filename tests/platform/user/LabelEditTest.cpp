// Editing a label in place in an icon list, as the user starts it: a second click on the selected
// item opens the field over the label with its text selected, the picture stays in view, and the
// edit ends through LVN_ENDLABELEDIT with Return, a click elsewhere or Escape.
#include "UserTestSupport.h"

#include "platform/user/ListCtrl.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

class IconLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.Attach(o.create(WC_LISTVIEW, LVS_ICON | LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 10, 10,
                             320, 220));
        images = ImageList_Create(32, 32, ILC_COLOR24, 1, 1);
        std::vector<uint32_t> red(32 * 32, 0x00FF0000);
        HBITMAP bm = CreateBitmap(32, 32, 1, 32, red.data());
        ImageList_Add(images, bm, nullptr);
        DeleteObject(bm);
        list.SetImageList(images, LVSIL_NORMAL);
        list.InsertItem(0, "Urlaub", 0);
        list.InsertItem(1, "Ferien", 0);
        o.onNotify = [this](NMHDR* h) -> LRESULT {
            if (h->code == LVN_ENDLABELEDIT) {
                const auto* di = reinterpret_cast<NMLVDISPINFO*>(h);
                ended.push_back(di->item.pszText ? std::optional<std::string>(di->item.pszText) : std::nullopt);
                return TRUE;
            }
            return 0;
        };
        PumpFor(10);
    }
    void TearDown() override
    {
        // An edit still open ends when the list goes, after the record of endings.
        o.onNotify = nullptr;
        list.Detach();
        ImageList_Destroy(images);
    }
    QAbstractItemView* view() { return static_cast<QAbstractItemView*>(NativeOf(list.m_hWnd)); }
    // A click at a client point of the list, as the window system gives it.
    void ClickAt(QPoint at) { ClickThroughWindow(InputWidgetOf(list.m_hWnd), at); }
    QPoint Centre(int item, int code)
    {
        RECT r;
        list.GetItemRect(item, &r, code);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The label field that a second click on the selected item opens.
    QLineEdit* SecondClick(int item)
    {
        ClickAt(Centre(item, LVIR_LABEL));
        PumpFor(5);
        ClickAt(Centre(item, LVIR_LABEL));
        if (!PumpUntil([&] { return list.GetEditControl() != nullptr; }, 3000)) return nullptr;
        PumpFor(5);
        return view()->findChild<QLineEdit*>();
    }

    RecordingOwner o{400, 300};
    CListCtrl list;
    HIMAGELIST images = nullptr;
    std::vector<std::optional<std::string>> ended;
};

TEST_F(IconLabels, ASecondClickEditsTheLabelWhereItStandsWithThePictureInView)
{
    QLineEdit* field = SecondClick(0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), "Urlaub");
    EXPECT_EQ(field->selectedText(), "Urlaub");
    EXPECT_TRUE(field->hasFocus());
    // The field covers the label and leaves the picture above it in view.
    RECT label, icon;
    list.GetItemRect(0, &label, LVIR_LABEL);
    list.GetItemRect(0, &icon, LVIR_ICON);
    EXPECT_GE(icon.bottom - icon.top, 32);
    EXPECT_LE(icon.bottom, label.top + 1);
    const QRect at(field->mapTo(view(), QPoint(0, 0)), field->size());
    EXPECT_TRUE(at.contains(Centre(0, LVIR_LABEL)));
    EXPECT_GE(at.height(), field->fontMetrics().height());
    EXPECT_FALSE(at.intersects(QRect(QPoint(icon.left, icon.top), QPoint(icon.right - 1, icon.bottom - 1))));
}

TEST_F(IconLabels, ReturnOrAClickElsewhereCommitsAndEscapeCancels)
{
    struct Case
    {
        const char* typed;
        std::function<void(QLineEdit*)> end;
        std::optional<std::string> told;
        const char* label;
    } cases[] = {
        {"Berge", [](QLineEdit* f) { PressKey(f, Qt::Key_Return); }, "Berge", "Berge"},
        {"Meer", [this](QLineEdit*) { ClickAt(QPoint(250, 150)); }, "Meer", "Meer"},
        {"Wald", [](QLineEdit* f) { PressKey(f, Qt::Key_Escape); }, std::nullopt, "Meer"},
    };
    for (const Case& c : cases) {
        ended.clear();
        QLineEdit* field = SecondClick(0);
        ASSERT_NE(field, nullptr) << c.typed;
        TypeInto(field, c.typed);
        c.end(field);
        EXPECT_TRUE(PumpUntil([&] { return list.GetEditControl() == nullptr; })) << c.typed;
        ASSERT_EQ(ended.size(), 1u) << c.typed;
        EXPECT_EQ(ended[0], c.told) << c.typed;
        EXPECT_EQ(std::string(list.GetItemText(0, 0)), c.label) << c.typed;
    }
}

} // namespace
