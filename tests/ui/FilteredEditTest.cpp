/*
 * Checks that an edit control keeps a protected run of text whole while text around it is typed,
 * deleted, pasted or cut, and that the run's stored position follows edits in front of it. The
 * cases of a table start from the same text, set a selection, perform one action by key or by
 * message, and compare text and position afterwards. Two separate tests cover undo and a line
 * break. Each test subclasses a plain edit window and sets the protected text and position before
 * it acts.
 */
#include "support/WindowTestKit.h"

#include "ui/FilteredEdit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

// How a case acts on the control: the Menu entries send WM_PASTE, WM_CUT or WM_CLEAR, the others
// go in as key events.
enum class Act { Type, Back, Del, CtrlV, ShiftIns, CtrlX, CtrlC, CtrlZ, MenuPaste, MenuCut, MenuClear };

struct EditCase
{
    const char* name;
    // Selection in characters with an exclusive end; equal values place a caret. For example 10,
    // 12 selects cd behind the eight-character run that starts at 2, the umlaut counting as one.
    int s, e;
    Act act;
    // Text carried by the key event; Del, ShiftIns and the Menu actions do not read it.
    const char* typed;
    const char* text; // expected text
    int pos;          // expected run position
};

// "ab<Zähler>cd": the run is the characters 2..9.
const EditCase kCases[] = {
    {"TypeRightBeforeRunMovesIt", 2, 2, Act::Type, "x", "abx<Zähler>cd", 3},
    {"TypeRightBehindRunKeepsIt", 10, 10, Act::Type, "x", "ab<Zähler>xcd", 2},
    {"TypeUmlautBeforeRunMovesItByOne", 0, 0, Act::Type, "ü", "üab<Zähler>cd", 3},
    {"TypeInsideRunRefused", 5, 5, Act::Type, "x", "ab<Zähler>cd", 2},
    {"TypeOverWholeTextRefused", 0, 12, Act::Type, "x", "ab<Zähler>cd", 2},
    {"TypeOverSelectionFromBeforeIntoRunRefused", 1, 4, Act::Type, "x", "ab<Zähler>cd", 2},
    {"TypeOverSelectionBeforeRunReplacesIt", 0, 2, Act::Type, "x", "x<Zähler>cd", 1},
    {"BackspaceBehindRunRefused", 10, 10, Act::Back, "\b", "ab<Zähler>cd", 2},
    {"BackspaceBeforeRunMovesIt", 2, 2, Act::Back, "\b", "a<Zähler>cd", 1},
    {"BackspaceOnSelectionFromStartRefused", 0, 1, Act::Back, "\b", "ab<Zähler>cd", 2},
    {"DeleteRightBeforeRunRefused", 2, 2, Act::Del, "", "ab<Zähler>cd", 2},
    {"DeleteBeforeRunMovesIt", 1, 1, Act::Del, "", "a<Zähler>cd", 1},
    {"DeleteBehindRunKeepsIt", 10, 10, Act::Del, "", "ab<Zähler>d", 2},
    {"DeleteSelectionFromBeforeIntoRunRefused", 1, 5, Act::Del, "", "ab<Zähler>cd", 2},
    {"CtrlVSwallowed", 0, 0, Act::CtrlV, "\x16", "ab<Zähler>cd", 2},
    {"ShiftInsertSwallowed", 0, 0, Act::ShiftIns, "", "ab<Zähler>cd", 2},
    {"CtrlXSwallowed", 0, 2, Act::CtrlX, "\x18", "ab<Zähler>cd", 2},
    {"CtrlCOverRunChangesNothing", 0, 12, Act::CtrlC, "\x03", "ab<Zähler>cd", 2},
    {"MenuPasteRefused", 0, 0, Act::MenuPaste, "", "ab<Zähler>cd", 2},
    {"MenuCutAcrossRunRefused", 0, 5, Act::MenuCut, "", "ab<Zähler>cd", 2},
    {"MenuCutBeforeRunMovesIt", 0, 2, Act::MenuCut, "", "<Zähler>cd", 0},
    {"MenuDeleteBehindRunKeepsIt", 10, 12, Act::MenuClear, "", "ab<Zähler>", 2},
    {"MenuDeleteOfWholeRunRefused", 2, 10, Act::MenuClear, "", "ab<Zähler>cd", 2},
};

class FilteredEditCase : public ::testing::TestWithParam<EditCase>
{};

TEST_P(FilteredEditCase, KeepsTheRunWhole)
{
    const EditCase& c = GetParam();
    // Known clipboard text, so a paste that got through would show up as zz in the control.
    QGuiApplication::clipboard()->setText("zz");
    RecordingOwner parent;
    HWND h = CreateWindowEx(0, WC_EDIT, "ab<Zähler>cd", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 24,
                            parent.m_hWnd, (HMENU)7, nullptr, nullptr);
    CFilteredEdit edit;
    // Attaches the C++ object to the window made above, so messages to the window reach
    // CFilteredEdit first.
    ASSERT_TRUE(edit.SubclassWindow(h));
    edit.SetProtectedText("<Zähler>");
    edit.SetProtectedPos(2);
    edit.SetFocus();
    edit.SendMessage(EM_SETSEL, c.s, c.e);

    switch (c.act) {
    // The key code is X even for the umlaut case; the character typed comes from the event's text.
    case Act::Type: PressKey(h, Qt::Key_X, Qt::NoModifier, QString::fromUtf8(c.typed)); break;
    case Act::Back: PressKey(h, Qt::Key_Backspace, Qt::NoModifier, QString::fromUtf8(c.typed)); break;
    case Act::Del: PressKey(h, Qt::Key_Delete, Qt::NoModifier, QString::fromUtf8("\x7f")); break;
    case Act::CtrlV: PressKey(h, Qt::Key_V, Qt::ControlModifier, QString::fromUtf8(c.typed)); break;
    case Act::ShiftIns: PressKey(h, Qt::Key_Insert, Qt::ShiftModifier, QString::fromUtf8("")); break;
    case Act::CtrlX: PressKey(h, Qt::Key_X, Qt::ControlModifier, QString::fromUtf8(c.typed)); break;
    case Act::CtrlC: PressKey(h, Qt::Key_C, Qt::ControlModifier, QString::fromUtf8(c.typed)); break;
    case Act::CtrlZ: PressKey(h, Qt::Key_Z, Qt::ControlModifier, QString::fromUtf8("\x1a")); break;
    case Act::MenuPaste: edit.SendMessage(WM_PASTE); break;
    case Act::MenuCut: edit.SendMessage(WM_CUT); break;
    case Act::MenuClear: edit.SendMessage(WM_CLEAR); break;
    }

    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text.GetString(), c.text);
    // In BackspaceBeforeRunMovesIt, for example, removing the b shifts the run from 2 to 1.
    EXPECT_EQ(edit.GetProtectedPos(), c.pos);
    // The window is a child of parent, which was declared earlier and so outlives edit; releasing
    // it here keeps it from calling into a destroyed object.
    edit.UnsubclassWindow();
}

INSTANTIATE_TEST_SUITE_P(Actions, FilteredEditCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilteredEdit, UndoCannotBringBackTextIntoTheRun)
{
    RecordingOwner parent;
    HWND h = CreateWindowEx(0, WC_EDIT, "ab<Zähler>cd", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, parent.m_hWnd, (HMENU)7,
                            nullptr, nullptr);
    CFilteredEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(h));
    edit.SetProtectedText("<Zähler>");
    edit.SetProtectedPos(2);
    edit.SetFocus();
    edit.SendMessage(EM_SETSEL, 0, 0);
    PressKey(h, Qt::Key_Q, Qt::NoModifier, QString::fromUtf8("q"));
    ASSERT_EQ(edit.GetProtectedPos(), 3);
    // Undo is tried both as Ctrl+Z and as WM_UNDO; the typed q has to stay, and with it position
    // 3.
    PressKey(h, Qt::Key_Z, Qt::ControlModifier, QString::fromUtf8("\x1a"));
    edit.SendMessage(WM_UNDO);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text.GetString(), "qab<Zähler>cd");
    EXPECT_EQ(edit.GetProtectedPos(), 3);
    edit.UnsubclassWindow();
}

TEST(FilteredEdit, ReturnInFrontOfTheRunMovesItByTwo)
{
    RecordingOwner parent;
    HWND h = CreateWindowEx(0, WC_EDIT, "ab<Zähler>", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 10, 10, 200,
                            60, parent.m_hWnd, (HMENU)7, nullptr, nullptr);
    CFilteredEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(h));
    edit.SetProtectedText("<Zähler>");
    edit.SetProtectedPos(2);
    edit.SetFocus();
    edit.SendMessage(EM_SETSEL, 2, 2);
    // Return puts in two characters, CR and LF, so the run moves from 2 to 4.
    PressKey(h, Qt::Key_Return, Qt::NoModifier, QString::fromUtf8("\r"));
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text.GetString(), "ab\r\n<Zähler>");
    EXPECT_EQ(edit.GetProtectedPos(), 4);
    edit.UnsubclassWindow();
}

} // namespace
