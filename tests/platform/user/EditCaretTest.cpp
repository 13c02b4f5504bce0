// Keys typed into an edit field act where the caret stands, and the caret stays there: the field's
// limit, checked after every change, must not send it to the end.
#include "UserTestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(EditCaret, DeletingAndTypingInTheMiddleKeepTheCaretWhereItIs)
{
    RecordingOwner o;
    const HWND edit = o.create(WC_EDIT, WS_BORDER | ES_AUTOHSCROLL, 7, 10, 10, 200, 24, "Hauptstraße");
    auto* line = qobject_cast<QLineEdit*>(NativeOf(edit));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    PressKey(edit, Qt::Key_Home);
    PressKey(edit, Qt::Key_Delete);
    PressKey(edit, Qt::Key_Delete);
    EXPECT_EQ(line->text(), QString::fromUtf8("uptstraße"));
    EXPECT_EQ(line->cursorPosition(), 0);
    TypeInto(edit, "Ha");
    EXPECT_EQ(line->text(), QString::fromUtf8("Hauptstraße"));
    EXPECT_EQ(line->cursorPosition(), 2);
    // A limit the program sets still holds for what is typed.
    SendMessage(edit, EM_LIMITTEXT, 12, 0);
    TypeInto(edit, "xyz");
    EXPECT_EQ(line->text(), QString::fromUtf8("Haxuptstraße"));
    EXPECT_EQ(line->cursorPosition(), 3);
}
