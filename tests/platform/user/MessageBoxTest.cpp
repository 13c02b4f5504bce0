/*
 * Checks message boxes at two levels: the wrapper that suppresses a box whose text is already
 * showing, and the real Qt box with its buttons and its answers. The wrapper is tested through
 * MessageBox with a recording handler in place of a window. ShowQtMessageBox blocks until it is
 * answered, so those tests first queue a zero-delay timer that finds the modal box and plays the
 * user. The message box handler is shared state, and the test that replaces it puts the old one
 * back.
 */
#include "UserTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxes, ABoxWhoseTextIsShowingIsNotShownAgain)
{
    std::vector<std::string> shown;
    int inner = 0;
    // Limits the nesting to the first box. The last call shows the same text again and must add
    // only one entry to the two already there.
    bool nest = true;
    // The handler answers IDYES every time, so an IDNO can come only from the wrapper around it.
    MessageBoxHandler show = [&](const MessageBoxRequest& r) {
        shown.push_back(r.text);
        if (r.text == "Datei fehlt" && nest) {
            nest = false;
            // While it shows, the same error comes again, and another one.
            inner = MessageBox(nullptr, "Datei fehlt", r.caption.c_str(), MB_YESNO | MB_DEFBUTTON2);
            // Same caption but another text, so this box is shown although the first is still
            // open.
            MessageBox(nullptr, "Anderer Fehler", r.caption.c_str(), MB_OK);
        }
        return IDYES;
    };
    MessageBoxHandler old = SetMessageBoxHandler(DeduplicatedMessageBoxes(show));
    EXPECT_EQ(MessageBox(nullptr, "Datei fehlt", "Papyrel", MB_YESNO), IDYES);
    // The second button of MB_YESNO is No, and MB_DEFBUTTON2 makes it the default.
    EXPECT_EQ(inner, IDNO); // the repeated box answers with its default button
    EXPECT_EQ(shown, (std::vector<std::string>{"Datei fehlt", "Anderer Fehler"}));
    // Once closed, the box can show again.
    MessageBox(nullptr, "Datei fehlt", "Papyrel", MB_OK);
    EXPECT_EQ(shown.size(), 3u);
    // Needed because the handler set above refers to locals of this test by reference.
    SetMessageBoxHandler(old);
}

TEST(MessageBoxes, TheQtBoxHasGermanButtonsAndAnswersWithTheOneClicked)
{
    QStringList texts;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) {
            // All texts are collected before the second loop clicks, since the click closes the
            // box.
            texts << b->text();
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Nein") b->click();
    });
    MessageBoxRequest r;
    r.text = "Änderungen speichern?";
    r.caption = "Papyrel CD-Label";
    r.type = MB_YESNOCANCEL | MB_ICONQUESTION;
    EXPECT_EQ(ShowQtMessageBox(r), IDNO);
    EXPECT_EQ(title, QString("Papyrel CD-Label"));
    // The order of the buttons in a Qt box depends on the platform's style, so the texts are
    // compared sorted.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Abbrechen", "Ja", "Nein"}));
}

} // namespace

namespace {

// Finds a button by its exact visible text; null when the box has none with that text.
QAbstractButton* ButtonOf(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}

// Escape and the window's close request answer only a box that has a Cancel button, or a single
// button; Yes/No and Abort/Retry/Ignore wait for a button.
TEST(MessageBoxes, EscapeAndCloseAnswerOnlyABoxThatCanBeCancelled)
{
    struct Case
    {
        const char* name;
        UINT type;
        int onEscape;          // 0: the box stays open
        const char* thenClick; // the button clicked when it stays open
        int clicked;
    } cases[] = {
        {"Yes/No", MB_YESNO, 0, "Ja", IDYES},
        {"Yes/No, No as default", MB_YESNO | MB_DEFBUTTON2, 0, "Ja", IDYES},
        {"Abort/Retry/Ignore", MB_ABORTRETRYIGNORE, 0, "Wiederholen", IDRETRY},
        {"OK/Cancel", MB_OKCANCEL, IDCANCEL, nullptr, 0},
        {"Yes/No/Cancel", MB_YESNOCANCEL, IDCANCEL, nullptr, 0},
        {"Retry/Cancel", MB_RETRYCANCEL, IDCANCEL, nullptr, 0},
        {"OK", MB_OK, IDOK, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Each type of box is opened twice, once for Escape and once for a close request, and both
        // must lead to the same outcome.
        for (bool byClose : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (byClose ? ", close request" : ", Escape"));
            // The start values are the ones the later checks would reject, so a timer that never
            // reached the box cannot pass for a good result.
            bool shown = false, openAfter = false, closeButton = true;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                shown = true;
                closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                if (byClose) {
                    box->windowHandle()->close();
                } else {
                    // A real key press goes to the focused child, usually a button, so the key is
                    // sent there; the box itself gets it only when no child has the focus.
                    QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
                    PressKey(focus, Qt::Key_Escape);
                }
                openAfter = box->isVisible();
                // A box still open is answered with a button, so that the test goes on.
                if (openAfter) {
                    // Falls back to the first button when the case names none or the name is not
                    // found. A box that wrongly stays open then shows up as a failed check and
                    // does not block the run.
                    QAbstractButton* b = c.thenClick ? ButtonOf(box, c.thenClick) : nullptr;
                    (b ? b : box->buttons().value(0))->click();
                }
            });
            MessageBoxRequest r;
            r.text = "Soll das Dokument gespeichert werden?";
            r.caption = "Orvik";
            r.type = c.type | MB_ICONQUESTION;
            const int answer = ShowQtMessageBox(r);
            // Stops here when no box was found, as the remaining flags would hold only their start
            // values.
            ASSERT_TRUE(shown);
            if (c.onEscape) {
                EXPECT_FALSE(openAfter);
                EXPECT_EQ(answer, c.onEscape);
            } else {
                EXPECT_TRUE(openAfter);
                // A box that cannot be cancelled must not offer a close button in its title bar
                // either.
                EXPECT_FALSE(closeButton);
                EXPECT_EQ(answer, c.clicked);
            }
        }
    }
}

} // namespace
