// Every dialog of the program's resources, laid out as the user gets it: no caption of a static,
// button, check box, radio button or group box is wider than the room its control gives it in the
// font the control draws with.
#include "UserTestSupport.h"

#include "platform/user/DialogApi.h"
#include "platform/user/controls/ControlInternal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <regex>
#include <string>

void RegisterProgramResources(HMODULE module);

namespace {

// The program's tables in a module of their own, apart from the tests' script.
HMODULE programModule()
{
    static char tag;
    static bool done = [] {
        RegisterProgramResources((HMODULE)&tag);
        return true;
    }();
    (void)done;
    return (HMODULE)&tag;
}

// The dialogs' names as resource.h gives them, for the messages.
std::map<int, std::string> dialogNames()
{
    std::map<int, std::string> names;
    std::ifstream in(std::string(ORVIK_SOURCE_DIR) + "/res/resource.h");
    const std::regex define(R"(#define\s+(IDD_\w+)\s+(\d+))");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, define)) names.emplace(std::stoi(m[2]), m[1]);
    return names;
}

struct DialogRef
{
    std::string name;
    const DialogTemplate* tmpl;
};

BOOL CALLBACK collectDialog(HMODULE module, LPCTSTR, LPTSTR name, LONG_PTR param)
{
    static const std::map<int, std::string> names = dialogNames();
    auto* out = (std::vector<DialogRef>*)param;
    std::string label;
    if (IS_INTRESOURCE(name)) {
        int id = (int)(UINT_PTR)name;
        auto it = names.find(id);
        label = (it == names.end() ? std::string("dialog") : it->second) + " (" + std::to_string(id) + ")";
    } else {
        label = name;
    }
    out->push_back({label, FindDialogTemplate(name, module)});
    return TRUE;
}

// What a control shows and how much room it has for it, in pixels.
struct Fit
{
    QString text;
    int need = 0; // the text's width, or its wrapped height
    int room = 0;
    const char* what = "";
};

QString shown(const QString& s) { return QString(s).remove(QStringLiteral("&&")).remove('&'); }

// How a wrapped text fills its room: the height of its lines, or the width of a word too long to wrap.
Fit wrapped(const QString& text, const QFontMetrics& fm, const QRect& room, const char* what)
{
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > room.width()) return {text, fm.horizontalAdvance(word), room.width(), what};
    QRect r = fm.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    return {text, r.height(), room.height(), "wrapped height"};
}

// The fit of one control's caption; false for a control without one to check.
bool fitOf(HWND control, Fit& fit)
{
    QWidget* w = NativeOf(control);
    if (!w) return false;
    const DWORD style = (DWORD)GetWindowLong(control, GWL_STYLE);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return false;
        const QRect room = l->contentsRect();
        if (l->wordWrap()) {
            fit = wrapped(l->text(), l->fontMetrics(), room, "text width");
            return true;
        }
        fit = {l->text(), l->fontMetrics().horizontalAdvance(l->text()), room.width(), "text width"};
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return false;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The caption keeps the same distance from the frame's right end as from its left.
        fit = {g->title(), label.right() + 1, g->width() - label.left(), "caption end"};
        return true;
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    // Picture buttons show their picture in place of the text.
    if (!b || b->text().isEmpty() || (style & (BS_BITMAP | BS_ICON))) return false;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<QRadioButton*>(b)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    const QFontMetrics fm = b->fontMetrics();
    if (style & BS_MULTILINE) {
        fit = wrapped(b->text(), fm, room, "text width");
        return true;
    }
    fit = {b->text(), fm.size(Qt::TextShowMnemonic, b->text()).width(), room.width(), "text width"};
    return true;
}

INT_PTR CALLBACK quietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST(ResourceDialogLayout, NoCaptionOfAnyDialogIsWiderThanItsControl)
{
    std::vector<DialogRef> all;
    ASSERT_TRUE(EnumResourceNames(programModule(), RT_DIALOG, &collectDialog, (LONG_PTR)&all));
    ASSERT_GT(all.size(), 50u);
    std::set<std::string> kindsSeen;
    for (const DialogRef& d : all) {
        ASSERT_NE(d.tmpl, nullptr) << d.name;
        // Laid out on its own: a page or a panel as a window of its own, controls of the
        // program's own classes left out.
        DialogTemplate t = *d.tmpl;
        if (t.style & WS_CHILD) t.style = (t.style & ~(WS_CHILD | DS_CONTROL)) | WS_POPUP;
        t.style = (t.style & ~WS_DISABLED) | DS_NOFAILCREATE;
        HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, &quietProc, 0);
        ASSERT_NE(dlg, nullptr) << d.name;

        // A hundred average letters in dialog units are a hundred of the font the controls draw with.
        RECT hundred{0, 0, 400, 8};
        MapDialogRect(dlg, &hundred);
        const QFontMetricsF drawn(QtFontOf((HFONT)SendMessage(dlg, WM_GETFONT, 0, 0)));
        const double letters =
            drawn.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        EXPECT_NEAR(hundred.right, letters * 100 / 52, 1.0) << d.name;

        for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            Fit fit;
            if (!fitOf(c, fit)) continue;
            kindsSeen.insert(NativeOf(c)->metaObject()->className());
            EXPECT_LE(fit.need, fit.room)
                << d.name << ", control " << GetDlgCtrlID(c) << " \"" << shown(fit.text).toStdString()
                << "\": " << fit.what << " " << fit.need << " px, room " << fit.room << " px";
        }
        DestroyWindow(dlg);
    }
    // Every kind of caption was reached.
    EXPECT_EQ(kindsSeen, (std::set<std::string>{"QCheckBox", "QGroupBox", "QLabel", "QPushButton", "QRadioButton"}));
}

// The templates give check boxes and radio buttons more room than their captions take; as on
// Windows, a click on that room counts as much as one on the box.
TEST(ResourceDialogLayout, CheckBoxesAndRadioButtonsTakeAClickAnywhereOnThem)
{
    RecordingOwner o;
    const struct
    {
        DWORD style;
        int id;
    } kinds[] = {{BS_AUTOCHECKBOX, 1}, {BS_AUTORADIOBUTTON | WS_GROUP, 2}};
    for (const auto& k : kinds) {
        HWND b = o.create(WC_BUTTON, k.style | WS_TABSTOP, k.id, 10, 10 + 30 * k.id, 160, 16, "Ja");
        Click(NativeOf(b), QPoint(150, 8));
        EXPECT_EQ(o.codes(k.id), std::vector<UINT>{BN_CLICKED}) << k.id;
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED) << k.id;
    }
}

} // namespace
