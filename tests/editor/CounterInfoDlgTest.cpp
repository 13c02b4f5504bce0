// The counter properties dialog on real counter objects of each kind: its controls as built from
// the resources, the marker edit and the counter position, the counter item's controls, and the
// undo step its opener records.
#include "drawing/DrawTextRendering.h"
#include "editor/TemplatesView.h"
#include "platform/user/ComboBox.h"
#include "platform/user/DialogApi.h"
#include "platform/user/SpinButtonCtrl.h"
#include "res/resource.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/DrawCounter.h"
#include "specials/counter/IntCounter.h"
#include "support/WindowTestKit.h"
#include "undo/CommandGroup.h"
#include "undo/CounterFormatCommand.h"
#include "undo/CounterInfoDlg.h"
#include "undo/CounterPropertiesEdit.h"
#include "undo/CounterStartValueCommand.h"
#include "undo/CounterStepCommand.h"
#include "undo/CounterTextCommand.h"
#include "undo/DoubleCounterStepCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/UndoManager.h"

#include <QDateTimeEdit>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string TextOf(HWND h)
{
    // Zero-filled, so a window without text gives an empty string. Longer texts are cut to 255
    // bytes.
    char buf[256] = {};
    ::GetWindowText(h, buf, sizeof(buf));
    return buf;
}

std::string ClassOf(HWND h)
{
    char buf[64] = {};
    ::GetClassName(h, buf, sizeof(buf));
    return buf;
}

// Builds the item class that belongs to the kind. The format is the zero-based index of the entry
// in the dialog's format list: 1 on an integer item is "römisch", 3 on a date item is
// "MM/TT/JJJJ". The kind must be one of the four, since the switch has no default and the item is
// used right after it.
CCounterItem* MakeItem(CCounterItem::Kind kind, int format)
{
    CCounterItem* item = nullptr;
    switch (kind) {
    case CCounterItem::kInteger: item = new CIntCounter; break;
    case CCounterItem::kDecimal: item = new CDoubleCounter; break;
    case CCounterItem::kLetter: item = new CCharCounter; break;
    case CCounterItem::kDate: item = new CDateCounter; break;
    }
    item->SetFormatType(format);
    return item;
}

// Holds one view, one counter and one modeless dialog per test. A test calls Make first and Open
// second, because Open hands the current counter to the dialog; the tests then drive the controls
// by messages and read the results from the counter and its item.
struct CounterDialog : ::testing::Test
{
    CTemplatesView* view = new CTemplatesView; // deletes itself with its window
    // Declared before the dialog, so that the dialog, which was given a plain pointer to the
    // counter, is destroyed first.
    std::unique_ptr<CDrawCounter> counter;
    std::unique_ptr<CCounterInfoDlg> dlg;

    void SetUp() override
    {
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The dialog goes before the view, which is its parent window. The view deletes itself
        // with its window, so the pointer must not be used after the next call.
        Close();
        view->DestroyWindow();
    }
    void Close()
    {
        // Safe to call at any time: before the first Open there is no dialog object, and after a
        // failed Create there is an object without a window.
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        dlg.reset();
    }
    // A counter with the item, fixed text and counter position.
    void Make(CCounterItem* item, const char* text = "Nr. ", int pos = 4)
    {
        counter = std::make_unique<CDrawCounter>();
        counter->SetPosition(CRect(100, 100, 600, 300));
        counter->SetCounterItem(item);
        counter->SetText(text);
        // The position counts characters of the fixed text in front of the value. The defaults put
        // it behind all four characters of "Nr. ", which the dialog shows as "Nr. <Zähler>".
        counter->SetCounterPos(pos);
        // The font is read, changed and written back, so fields other than face and height stay as
        // the counter had them. The 12 points are what the size box is expected to show.
        LOGFONT lf = counter->GetLogFont();
        CTextInfo::SetFaceName(lf, "Liberation Sans");
        lf.lfHeight = TextRendering::PointsToHeight(12);
        counter->SetLogFont(lf);
    }
    void Open()
    {
        // Lets a test open the dialog again for another counter without two dialogs existing at
        // once.
        Close();
        dlg = std::make_unique<CCounterInfoDlg>(counter.get(), view);
        // Create rather than a modal run, so control returns to the test while the dialog stays
        // up. A failed assertion here leaves only Open, not the calling test.
        ASSERT_TRUE(dlg->Create(IDD_COUNTER_INFO, view));
    }
    HWND Item(int id) { return ::GetDlgItem(dlg->m_hWnd, id); }
    // The cast is unchecked, here as in Spin: the id must name a control of that class.
    CComboBox* Box(int id) { return static_cast<CComboBox*>(CWnd::FromHandle(Item(id))); }
    CSpinButtonCtrl* Spin(int id) { return static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(Item(id))); }
    // Sends what a control sends its parent: id in the low word, notification code in the high
    // word, and the control's handle as the second parameter.
    void Command(int id, int code) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)Item(id)); }
    void Choose(int id, int index)
    {
        // Selecting from code raises no CBN_SELCHANGE in Win32, so the notification is sent by
        // hand; without it the dialog would not learn of the choice.
        Box(id)->SetCurSel(index);
        Command(id, CBN_SELCHANGE);
    }
    // One click on the spin's upper half, as the user makes it.
    void ClickUp(int id)
    {
        RECT rc;
        ::GetClientRect(Item(id), &rc);
        // A client rectangle starts at 0,0, so right and bottom are the size. A quarter of the
        // height lies inside the upper arrow: for a spin 20 high, y is 5.
        const LPARAM at = MAKELPARAM(rc.right / 2, rc.bottom / 4);
        ::SendMessage(Item(id), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessage(Item(id), WM_LBUTTONUP, 0, at);
    }
    // Reads the control's own style bit. IsWindowVisible would also ask the parents and give false
    // for every control as long as the dialog itself has not been shown.
    bool Visible(int id) { return (::GetWindowLong(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    std::vector<std::string> Entries(int id)
    {
        std::vector<std::string> out;
        for (int i = 0; i < Box(id)->GetCount(); ++i) {
            CString s;
            Box(id)->GetLBText(i, s);
            out.push_back(s.str());
        }
        return out;
    }
    std::string Selected(int id)
    {
        const int sel = Box(id)->GetCurSel();
        // Without a selection the index is -1, which must not be passed on as a list position.
        if (sel < 0) return "";
        CString s;
        Box(id)->GetLBText(sel, s);
        return s.str();
    }
};

TEST_F(CounterDialog, ControlsAndListsPerKind)
{
    Make(MakeItem(CCounterItem::kInteger, 0));
    Open();
    // The expected texts come from two sources: labels and buttons from the resources, the rest
    // from the counter. A fresh integer item starts at 1 and steps by 1, and Make supplies the
    // fixed text and the size.
    struct
    {
        int id;
        const char* cls;
        const char* text; // null: not checked
    } table[] = {
        {IDC_CI_GROUP, "Button", "Effekte"},
        {IDC_CI_FORMAT, "ComboBox", nullptr},
        {IDC_CI_START_LABEL, "Static", "Anfangswert"},
        {IDC_CI_START, "Edit", "1"},
        {IDC_CI_START_SPIN, "msctls_updown32", nullptr},
        {IDC_CI_DATE, "SysDateTimePick32", nullptr},
        {IDC_CI_LETTER, "ComboBox", nullptr},
        {IDC_CI_STEP_LABEL, "Static", "Erhöhen um"},
        {IDC_CI_STEP, "Edit", "1"},
        {IDC_CI_STEP_SPIN, "msctls_updown32", nullptr},
        {IDC_FP_TEXT, "Edit", "Nr. <Zähler>"},
        {IDC_FP_FACE, "ComboBox", nullptr},
        {IDC_FP_SIZE, "ComboBox", "12"},
        {IDC_FP_ROTATION, "Edit", "0"},
        {IDC_FP_JUSTIFIED, "Button", "Angepasst"},
        {IDC_FP_PREVIEW, "Button", "Vorschau"},
        {IDC_FP_STRIKE_DOUBLE, "Button", "Doppelt durchgestrichen"},
        {IDOK, "Button", "OK"},
        {IDCANCEL, "Button", "Abbrechen"},
    };
    for (const auto& c : table) {
        HWND h = Item(c.id);
        // An assertion, since the class and text checks below mean nothing without a window.
        ASSERT_NE(h, nullptr) << c.id;
        EXPECT_EQ(ClassOf(h), c.cls) << c.id;
        if (c.text) {
            EXPECT_EQ(TextOf(h), c.text) << c.id;
        }
    }
    // The opener tests further down find the dialog by this title, so a change to it has to be
    // made there too.
    EXPECT_EQ(TextOf(dlg->m_hWnd), "Zähler-Eigenschaften");
    // With ORVIK_SCREENSHOT set to a file name the dialog is saved as a picture (under Xvfb for the
    // desktop's look).
    if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
        dlg->ShowWindow(SW_SHOW);
        // Gives the event loop time to lay out and paint the dialog before it is grabbed.
        PumpFor(100);
        EXPECT_TRUE(InputWidgetOf(dlg->m_hWnd)->grab().save(QString::fromUtf8(out), "PNG"));
    }
    // The step row starts where the start row does; the labels end at one right edge.
    RECT start, step, startLabel, stepLabel;
    ::GetWindowRect(Item(IDC_CI_START), &start);
    ::GetWindowRect(Item(IDC_CI_STEP), &step);
    ::GetWindowRect(Item(IDC_CI_START_LABEL), &startLabel);
    ::GetWindowRect(Item(IDC_CI_STEP_LABEL), &stepLabel);
    // These are screen coordinates, but both controls sit in the same dialog, so its place on the
    // screen drops out of the comparison.
    EXPECT_EQ(step.left, start.left);
    EXPECT_EQ(stepLabel.right, startLabel.right);

    // In each row exactly one of the three flags is set: number edit, date field or letter list.
    // They share the job of giving the start value, while format and step are expected for every
    // kind.
    struct
    {
        CCounterItem::Kind kind;
        int format;
        std::vector<std::string> entries;
        const char* selected;
        bool start, date, letter;
    } kinds[] = {
        {CCounterItem::kInteger, 1, {"arabisch", "römisch"}, "römisch", true, false, false},
        {CCounterItem::kDate,
         3,
         {"TT/MM/JJ", "TT/MM/JJJJ", "MM/TT/JJ", "MM/TT/JJJJ"},
         "MM/TT/JJJJ",
         false,
         true,
         false},
        {CCounterItem::kDecimal, 0, {"1-stellig", "2-stellig", "3-stellig"}, "1-stellig", true, false, false},
        {CCounterItem::kLetter, 1, {"Großbuchstaben", "Kleinbuchstaben"}, "Kleinbuchstaben", false, false, true},
    };
    for (const auto& k : kinds) {
        // Each round needs a new counter and a new dialog, because the kind of item decides which
        // controls are shown and how the format list is filled.
        Make(MakeItem(k.kind, k.format));
        Open();
        EXPECT_EQ(Entries(IDC_CI_FORMAT), k.entries) << k.kind;
        EXPECT_EQ(Selected(IDC_CI_FORMAT), k.selected) << k.kind;
        EXPECT_EQ(Visible(IDC_CI_START), k.start) << k.kind;
        EXPECT_EQ(Visible(IDC_CI_START_SPIN), k.start) << k.kind;
        EXPECT_EQ(Visible(IDC_CI_DATE), k.date) << k.kind;
        EXPECT_EQ(Visible(IDC_CI_LETTER), k.letter) << k.kind;
        EXPECT_TRUE(Visible(IDC_CI_STEP) && Visible(IDC_CI_STEP_SPIN) && Visible(IDC_CI_FORMAT)) << k.kind;
    }
}

TEST_F(CounterDialog, MarkerEditGivesTheCounterPosition)
{
    Make(MakeItem(CCounterItem::kInteger, 0), "abcd", 4);
    Open();
    dlg->ShowWindow(SW_SHOW);
    EXPECT_EQ(TextOf(Item(IDC_FP_TEXT)), "abcd<Zähler>");

    // Four characters typed in front: position 8, the eight characters as the fixed text.
    ::SetFocus(Item(IDC_FP_TEXT));
    ::SendMessage(Item(IDC_FP_TEXT), EM_SETSEL, 0, 0);
    TypeInto(Item(IDC_FP_TEXT), "wxyz");
    EXPECT_EQ(TextOf(Item(IDC_FP_TEXT)), "wxyzabcd<Zähler>");
    // No OK has been pressed: the dialog writes into the counter while the user types. This is why
    // the opener tests need a backup to return to.
    EXPECT_EQ(counter->GetCounterPos(), 8);
    EXPECT_EQ(counter->GetText().str(), "wxyzabcd");

    // Typing into the marker is refused; behind it the text goes on after the value.
    ::SendMessage(Item(IDC_FP_TEXT), EM_SETSEL, 10, 10);
    // The marker is eight characters long, "ä" counting as one, and covers offsets 8 to 16 after
    // the eight letters. Offset 10 is therefore inside it, and 16 is the first place behind it.
    TypeInto(Item(IDC_FP_TEXT), "q");
    ::SendMessage(Item(IDC_FP_TEXT), EM_SETSEL, 16, 16);
    TypeInto(Item(IDC_FP_TEXT), "!");
    // The missing "q" shows the refusal; the "!" joins the fixed text, but the position stays 8
    // because it was typed behind the marker.
    EXPECT_EQ(counter->GetText().str(), "wxyzabcd!");
    EXPECT_EQ(counter->GetCounterPos(), 8);

    // A text set without the marker keeps the last fixed text and position; one holding the marker
    // elsewhere moves the position there.
    ::SetWindowText(Item(IDC_FP_TEXT), "ohne Marke");
    EXPECT_EQ(counter->GetText().str(), "wxyzabcd!");
    EXPECT_EQ(counter->GetCounterPos(), 8);
    ::SetWindowText(Item(IDC_FP_TEXT), "Ü<Zähler> Stück");
    // The marker is taken out and the rest joined. One character stood in front of it, hence
    // position 1, so "Ü" counts as one too.
    EXPECT_EQ(counter->GetText().str(), "Ü Stück");
    EXPECT_EQ(counter->GetCounterPos(), 1);
    ::SendMessage(Item(IDC_FP_TEXT), EM_SETSEL, 0, 0);
    // Typing goes on from the text set by code: one more character in front moves the position
    // from 1 to 2.
    TypeInto(Item(IDC_FP_TEXT), "a");
    EXPECT_EQ(counter->GetCounterPos(), 2);
    EXPECT_EQ(counter->GetText().str(), "aÜ Stück");
}

TEST_F(CounterDialog, LetterCounterShowsAndTakesSmallLetters)
{
    auto* item = static_cast<CCharCounter*>(MakeItem(CCounterItem::kLetter, 0));
    // Start and current value differ so that the test can tell which of them the list shows.
    item->SetStartValue('C');
    item->SetCurrentValue('E');
    Make(item);
    Open();
    EXPECT_EQ(Box(IDC_CI_LETTER)->GetCount(), 26);
    // The list shows the start value, not the current "E", and in small letters although format 0
    // is "Großbuchstaben".
    EXPECT_EQ(Selected(IDC_CI_LETTER), "c");
    // The list runs from a to z, so the distance from 'a' is the index, here 23. The choice sets
    // both values, and the counter begins anew from the chosen letter.
    Choose(IDC_CI_LETTER, 'x' - 'a');
    EXPECT_EQ(item->GetStartValue(), 'x');
    EXPECT_EQ(item->GetCurrentValue(), 'x');
}

TEST_F(CounterDialog, DecimalSpinsCountInTheFormatsUnits)
{
    // Format 1 is "2-stellig". The spins hold whole numbers, so they count in hundredths here:
    // step 0.25 is position 25, start 1.50 is 150, and the upper limit 1000 stands for 10.00.
    auto* item = static_cast<CDoubleCounter*>(MakeItem(CCounterItem::kDecimal, 1));
    item->SetStep(0.25);
    item->SetStartValue(1.5);
    Make(item);
    Open();
    int lo = -1, hi = -1;
    Spin(IDC_CI_STEP_SPIN)->GetRange32(lo, hi);
    EXPECT_EQ(Spin(IDC_CI_STEP_SPIN)->GetPos32(), 25);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1000);
    EXPECT_EQ(TextOf(Item(IDC_CI_STEP)), "0.25");
    EXPECT_EQ(TextOf(Item(IDC_CI_START)), "1.50");
    EXPECT_EQ(Spin(IDC_CI_START_SPIN)->GetPos32(), 150);

    // One click adds one unit of the current format, 25 to 26, and the dialog writes 26 / 100 to
    // the edit and the item.
    ClickUp(IDC_CI_STEP_SPIN);
    EXPECT_EQ(TextOf(Item(IDC_CI_STEP)), "0.26");
    EXPECT_DOUBLE_EQ(item->GetStep(), 0.26);

    // One decimal: the spin divides (whole numbers), the edit keeps its text until the next click.
    Choose(IDC_CI_FORMAT, 0);
    EXPECT_EQ(item->GetFormatType(), 0);
    Spin(IDC_CI_STEP_SPIN)->GetRange32(lo, hi);
    EXPECT_EQ(Spin(IDC_CI_STEP_SPIN)->GetPos32(), 2);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(Spin(IDC_CI_START_SPIN)->GetPos32(), 15);
    EXPECT_EQ(TextOf(Item(IDC_CI_STEP)), "0.26");
    // The click counts from the spin's 2, not from the 0.26 still in the edit, so the result is 3
    // tenths.
    ClickUp(IDC_CI_STEP_SPIN);
    EXPECT_EQ(TextOf(Item(IDC_CI_STEP)), "0.3");
    EXPECT_DOUBLE_EQ(item->GetStep(), 0.3);
    // From 15 to 16 tenths. The current value follows the start value, as with the other kinds.
    ClickUp(IDC_CI_START_SPIN);
    EXPECT_EQ(TextOf(Item(IDC_CI_START)), "1.6");
    EXPECT_DOUBLE_EQ(item->GetStartValue(), 1.6);
    EXPECT_DOUBLE_EQ(item->GetCurrentValue(), 1.6);

    // Three decimals multiply back up.
    Choose(IDC_CI_FORMAT, 2);
    EXPECT_EQ(Spin(IDC_CI_STEP_SPIN)->GetPos32(), 300);
    Spin(IDC_CI_STEP_SPIN)->GetRange32(lo, hi);
    EXPECT_EQ(hi, 10000);
}

TEST_F(CounterDialog, WholeNumbersDatesAndRotation)
{
    auto* item = static_cast<CIntCounter*>(MakeItem(CCounterItem::kInteger, 0));
    // Values other than the default 1, so that a format change which reset them would be noticed.
    item->SetStartValue(7);
    item->SetStep(3);
    Make(item);
    Open();
    Choose(IDC_CI_FORMAT, 1); // "römisch": only the format changes
    EXPECT_EQ(item->GetFormatType(), 1);
    EXPECT_EQ(item->GetStartValue(), 7);
    EXPECT_EQ(item->GetStep(), 3);
    // The rows build on each other, so their order matters. "12x" is read up to the first
    // non-digit and gives 12; an empty edit leaves the last value. The step stays 3 until the
    // third row sets it to 5, and the last row shows that clearing does not make it 0.
    struct
    {
        int id;
        const char* text;
        int start, step;
    } typed[] = {
        {IDC_CI_START, "12x", 12, 3}, {IDC_CI_START, "", 12, 3}, {IDC_CI_STEP, "5", 12, 5}, {IDC_CI_STEP, "", 12, 5}};
    for (const auto& t : typed) {
        ::SetWindowText(Item(t.id), t.text);
        EXPECT_EQ(item->GetStartValue(), t.start) << t.text;
        EXPECT_EQ(item->GetCurrentValue(), t.start) << t.text;
        EXPECT_EQ(item->GetStep(), t.step) << t.text;
    }
    // The rotation spin stops at 3599.
    ::SetWindowText(Item(IDC_FP_ROTATION), "3599");
    // A click at the upper limit must neither go past it nor wrap round to 0.
    ClickUp(IDC_FP_ROTATION_SPIN);
    EXPECT_EQ(TextOf(Item(IDC_FP_ROTATION)), "3599");
    EXPECT_EQ(counter->GetAngle(), 3599);

    auto* date = static_cast<CDateCounter*>(MakeItem(CCounterItem::kDate, 1));
    // Two different dates again, to tell them apart: the field shows the current date, the 9th,
    // whereas the letter list shows the start value.
    date->SetStartDate(COleDateTime(2020, 1, 1, 0, 0, 0));
    date->SetCurrentDate(COleDateTime(2020, 1, 9, 0, 0, 0));
    Make(date);
    Open();
    // The change is made on the Qt widget behind the window handle, as the user's input would be.
    // The cast gives null if the handle is backed by another widget class, which the assertion
    // catches.
    auto* edit = qobject_cast<QDateTimeEdit*>(NativeOf(Item(IDC_CI_DATE)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->date(), QDate(2020, 1, 9));
    // A leap day, so year, month and day all have to arrive. The start and the current date both
    // take it.
    edit->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(date->GetStartDate().GetYear(), 2024);
    EXPECT_EQ(date->GetStartDate().GetDay(), 29);
    EXPECT_EQ(date->GetCurrentDate().GetMonth(), 2);
}

// Plays the opener's steps by hand: back up, edit through the dialog, copy the edited state,
// restore the counter, then record the difference between the two.
TEST_F(CounterDialog, OpenerRecordsOneStepInOrder)
{
    CUndoManager undo;
    auto* item = static_cast<CIntCounter*>(MakeItem(CCounterItem::kInteger, 0));
    Make(item, "abcd", 4);
    // Must be taken before any edit, because the dialog changes the counter itself.
    std::unique_ptr<CDrawObj> backup(counter->Clone());
    Open();
    ::SendMessage(Item(IDC_FP_TEXT), EM_SETSEL, 0, 0);
    ::SetFocus(Item(IDC_FP_TEXT));
    TypeInto(Item(IDC_FP_TEXT), "x");
    auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandle(Item(IDC_FP_COLOR)));
    ASSERT_NE(picker, nullptr);
    picker->SetColor(RGB(10, 20, 30));
    // The picker's notification is sent by the test, with the colour as the first parameter and
    // the control's id as the second.
    dlg->SendMessage(WM_CP_SELENDOK, RGB(10, 20, 30), IDC_FP_COLOR);
    ::SetWindowText(Item(IDC_CI_START), "9");
    ::SetWindowText(Item(IDC_CI_STEP), "2");
    Choose(IDC_CI_FORMAT, 1);

    // The edited state has to be copied before the next line overwrites it with the backup.
    std::unique_ptr<CDrawObj> edited(counter->Clone());
    counter->CopyFrom(static_cast<CDrawCounter*>(backup.get()));
    // The restore must fill the existing item and not replace it: the test goes on reading through
    // this pointer.
    EXPECT_EQ(item, counter->GetCounterItem()); // restored in place
    EXPECT_EQ(item->GetStartValue(), 1);
    // Takes the restored counter as the old state and the clone as the new one. It also applies
    // the changes, as the checks after the group show, so the caller need not copy the clone back.
    RecordCounterPropertyChanges(undo, view, counter.get(), static_cast<CDrawCounter*>(edited.get()));
    // Five changes make one entry, a group, so that one undo takes back the whole visit to the
    // dialog.
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    auto* group = dynamic_cast<CCommandGroup*>(undo.GetUndoList().GetTail());
    ASSERT_NE(group, nullptr);
    std::vector<std::string> kinds;
    // GetNext returns the command at the position and moves on; the position becomes null after
    // the last one.
    for (POSITION pos = group->GetCommands().GetHeadPosition(); pos;) {
        CCommand* c = group->GetCommands().GetNext(pos);
        kinds.push_back(dynamic_cast<CCounterTextCommand*>(c)         ? "text"
                        : dynamic_cast<CFillColorCommand*>(c)         ? "colour"
                        : dynamic_cast<CCounterStartValueCommand*>(c) ? "start"
                        : dynamic_cast<CCounterStepCommand*>(c)       ? "step"
                        : dynamic_cast<CCounterFormatCommand*>(c)     ? "format"
                                                                      : "other");
    }
    // The order is part of the check, and a command of another kind would show up as "other".
    EXPECT_EQ(kinds, (std::vector<std::string>{"text", "colour", "start", "step", "format"}));
    EXPECT_EQ(counter->GetText().str(), "xabcd");
    // One character typed in front of the marker: 4 + 1.
    EXPECT_EQ(counter->GetCounterPos(), 5);
    EXPECT_EQ(item->GetStartValue(), 9);
    EXPECT_EQ(item->GetStep(), 2);
    EXPECT_EQ(item->GetFormatType(), 1);
    undo.Undo(1);
    EXPECT_EQ(counter->GetText().str(), "abcd");
    EXPECT_EQ(counter->GetCounterPos(), 4);
    EXPECT_EQ(item->GetStartValue(), 1);
    EXPECT_EQ(item->GetFormatType(), 0);

    // Nothing changed: no step. A moved marker with the same fixed text: one text step.
    edited.reset(counter->Clone());
    // The clone was taken after the undo, so it equals the counter; the count stays at the 0 that
    // the undo left.
    RecordCounterPropertyChanges(undo, view, counter.get(), static_cast<CDrawCounter*>(edited.get()));
    EXPECT_EQ(undo.GetUndoCount(), 0u);
    // Only the marker moves, from 4 to 1, while the text stays "abcd"; comparing the texts alone
    // would miss this. A single change is recorded as the bare command, without a group around it.
    static_cast<CDrawCounter*>(edited.get())->SetCounterPos(1);
    RecordCounterPropertyChanges(undo, view, counter.get(), static_cast<CDrawCounter*>(edited.get()));
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_NE(dynamic_cast<CCounterTextCommand*>(undo.GetUndoList().GetTail()), nullptr);
    EXPECT_EQ(counter->GetCounterPos(), 1);
}

} // namespace

namespace {

TEST_F(CounterDialog, OpenerPutsTheCounterBackOnCancelAndRecordsOnOk)
{
    CUndoManager undo;
    auto* item = static_cast<CIntCounter*>(MakeItem(CCounterItem::kInteger, 0));
    Make(item, "Nr. ", 4);
    // Cancel comes first on purpose: the OK round then starts from the restored counter, and the
    // single undo step at the end can only come from OK.
    for (int pressed : {IDCANCEL, IDOK}) {
        // The opener does not return until its dialog is closed, so the input is queued beforehand
        // and runs in the dialog's event loop. It finds the dialog by title, since the test has no
        // pointer to it. A failed assertion inside leaves only the lambda.
        QTimer::singleShot(50, [pressed] {
            HWND dlg = ::FindWindow(nullptr, "Zähler-Eigenschaften");
            ASSERT_NE(dlg, nullptr);
            ::SetWindowText(::GetDlgItem(dlg, IDC_CI_START), "42");
            ::SetWindowText(::GetDlgItem(dlg, IDC_FP_ROTATION), "900");
            ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(pressed, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, pressed));
        });
        EXPECT_EQ(EditCounterProperties(view, counter.get(), undo), pressed == IDOK);
        // Cancel: the object as before, nothing recorded.
        if (pressed == IDCANCEL) {
            EXPECT_EQ(item->GetStartValue(), 1);
            EXPECT_EQ(counter->GetAngle(), 0);
            EXPECT_EQ(undo.GetUndoCount(), 0u);
        }
    }
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    // The item must be the same object after both rounds, or the reads through this pointer would
    // not be about the counter's item.
    EXPECT_EQ(item, counter->GetCounterItem());
    EXPECT_EQ(item->GetStartValue(), 42);
    EXPECT_EQ(counter->GetAngle(), 900);
    // One undo takes back the start value and the rotation together.
    undo.Undo(1);
    EXPECT_EQ(item->GetStartValue(), 1);
    EXPECT_EQ(counter->GetAngle(), 0);
}

// A date picked in the dialog is the counter's start and current date after OK, as it was in the
// preview; undo gives back both dates it had.
TEST_F(CounterDialog, OpenerKeepsThePickedDateShownAfterOk)
{
    CUndoManager undo;
    auto* date = static_cast<CDateCounter*>(MakeItem(CCounterItem::kDate, 1));
    // The two dates differ, so the checks after the undo can tell whether each got its own date
    // back or both got the same one.
    date->SetStartDate(COleDateTime(2020, 1, 1, 0, 0, 0));
    date->SetCurrentDate(COleDateTime(2020, 1, 9, 0, 0, 0));
    Make(date);
    QTimer::singleShot(50, [] {
        HWND dlg = ::FindWindow(nullptr, "Zähler-Eigenschaften");
        ASSERT_NE(dlg, nullptr);
        auto* edit = qobject_cast<QDateTimeEdit*>(NativeOf(::GetDlgItem(dlg, IDC_CI_DATE)));
        ASSERT_NE(edit, nullptr);
        edit->setDate(QDate(2024, 2, 29));
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, IDOK));
    });
    ASSERT_TRUE(EditCounterProperties(view, counter.get(), undo));
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    // An assertion, because the checks below read through the old pointer and hold only while the
    // counter still uses this item.
    ASSERT_EQ(counter->GetCounterItem(), date);
    EXPECT_EQ(date->GetCurrentDate(), COleDateTime(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(date->GetStartDate(), COleDateTime(2024, 2, 29, 0, 0, 0));
    // Format 1 is "TT/MM/JJJJ", so the year appears with four digits in the text the counter
    // displays.
    EXPECT_NE(counter->GetDisplayText().Find("2024"), -1) << counter->GetDisplayText().GetString();
    undo.Undo(1);
    EXPECT_EQ(date->GetStartDate(), COleDateTime(2020, 1, 1, 0, 0, 0));
    EXPECT_EQ(date->GetCurrentDate(), COleDateTime(2020, 1, 9, 0, 0, 0));
}

} // namespace
