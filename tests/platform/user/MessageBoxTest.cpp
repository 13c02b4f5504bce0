#include "UserTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxes, ABoxWhoseTextIsShowingIsNotShownAgain)
{
    std::vector<std::string> shown;
    int inner = 0;
    bool nest = true;
    MessageBoxHandler show = [&](const MessageBoxRequest& r) {
        shown.push_back(r.text);
        if (r.text == "Datei fehlt" && nest) {
            nest = false;
            // While it shows, the same error comes again, and another one.
            inner = MessageBox(nullptr, "Datei fehlt", r.caption.c_str(), MB_YESNO | MB_DEFBUTTON2);
            MessageBox(nullptr, "Anderer Fehler", r.caption.c_str(), MB_OK);
        }
        return IDYES;
    };
    MessageBoxHandler old = SetMessageBoxHandler(DeduplicatedMessageBoxes(show));
    EXPECT_EQ(MessageBox(nullptr, "Datei fehlt", "Papyrel", MB_YESNO), IDYES);
    EXPECT_EQ(inner, IDNO); // the repeated box answers with its default button
    EXPECT_EQ(shown, (std::vector<std::string>{"Datei fehlt", "Anderer Fehler"}));
    // Once closed, the box can show again.
    MessageBox(nullptr, "Datei fehlt", "Papyrel", MB_OK);
    EXPECT_EQ(shown.size(), 3u);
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
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Abbrechen", "Ja", "Nein"}));
}

} // namespace
