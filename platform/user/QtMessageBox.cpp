/*
 * Shows message box requests as modal Qt dialogs and answers with the Windows button ids.
 * InstallQtMessageBoxes sets a handler of two layers: the outer one remembers which boxes are on
 * screen and answers a repeated request at once, the inner one builds the dialog, runs its event
 * loop and turns the clicked button back into an id. Both take their fallback answer from
 * defaultAnswer, so a request that shows no box is answered as if its default button had been
 * pressed.
 */
#include "platform/user/QtMessageBox.h"

#include "platform/user/WindowInternal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <memory>
#include <set>

namespace {

// Lays the ids out in button order, 0 marking an empty place, and picks one by the MB_DEFBUTTON
// bits: MB_YESNO with MB_DEFBUTTON2 (0x100) gives index 1 and so IDNO.
int defaultAnswer(UINT type)
{
    int buttons[3] = {IDOK, 0, 0};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons[0] = IDOK, buttons[1] = IDCANCEL; break;
    case MB_ABORTRETRYIGNORE: buttons[0] = IDABORT, buttons[1] = IDRETRY, buttons[2] = IDIGNORE; break;
    case MB_YESNOCANCEL: buttons[0] = IDYES, buttons[1] = IDNO, buttons[2] = IDCANCEL; break;
    case MB_YESNO: buttons[0] = IDYES, buttons[1] = IDNO; break;
    case MB_RETRYCANCEL: buttons[0] = IDRETRY, buttons[1] = IDCANCEL; break;
    default: break;
    }
    int i = (int)((type & MB_DEFMASK) >> 8);
    // An index past the buttons falls back to the first: MB_OK with MB_DEFBUTTON2 finds 0 at place
    // 1 and answers IDOK.
    if (i < 0 || i > 2 || buttons[i] == 0) i = 0;
    return buttons[i];
}

// As a Windows message box: one without a Cancel button and with more than one button (Yes/No,
// Abort/Retry/Ignore) must be answered with a button; Escape and the close request do nothing.
class AnswerRequiredBox : public QMessageBox
{
public:
    AnswerRequiredBox(QWidget* parent, bool bClosable) : QMessageBox(parent), m_bClosable(bClosable)
    {
        if (!m_bClosable) setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Caught before QMessageBox sees the key, since Qt takes a lone reject or No button as the
        // escape button by itself and would press it.
        if (!m_bClosable && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!m_bClosable) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool m_bClosable;
};

} // namespace

MessageBoxHandler DeduplicatedMessageBoxes(MessageBoxHandler show)
{
    // Held by a shared pointer so that the set outlives this call and copies of the handler see
    // the same boxes. Owner and button type are not part of the key.
    auto showing = std::make_shared<std::set<std::pair<std::string, std::string>>>();
    return [show = std::move(show), showing](const MessageBoxRequest& r) -> int {
        auto key = std::make_pair(r.text, r.caption);
        if (showing->count(key)) return defaultAnswer(r.type);
        // The event loop inside show can bring the same request in here again, so the key goes in
        // before the call. It comes out afterwards, or the text could not be shown a second time
        // later.
        showing->insert(key);
        int answer = show(r);
        showing->erase(key);
        return answer;
    };
}

int ShowQtMessageBox(const MessageBoxRequest& r)
{
    if (!QApplication::instance()) return defaultAnswer(r.type);
    QWidget* parent = nullptr;
    if (WindowWidget* ww = WidgetOf(GetAncestor(r.owner, GA_ROOT))) parent = ww;
    const UINT kind = r.type & MB_TYPEMASK;
    const bool closable = kind != MB_YESNO && kind != MB_ABORTRETRYIGNORE;
    AnswerRequiredBox box(parent, closable);
    box.setWindowTitle(QString::fromUtf8(r.caption.c_str()));
    box.setText(QString::fromUtf8(r.text.c_str()));
    switch (r.type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B
    {
        const char* text;
        int id;
        QMessageBox::ButtonRole role;
    };
    std::vector<B> list;
    switch (r.type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        list = {{"OK", IDOK, QMessageBox::AcceptRole}, {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_ABORTRETRYIGNORE:
        list = {{"Abbrechen", IDABORT, QMessageBox::RejectRole},
                {"Wiederholen", IDRETRY, QMessageBox::AcceptRole},
                {"Ignorieren", IDIGNORE, QMessageBox::ActionRole}};
        break;
    case MB_YESNOCANCEL:
        list = {{"Ja", IDYES, QMessageBox::YesRole},
                {"Nein", IDNO, QMessageBox::NoRole},
                {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_YESNO: list = {{"Ja", IDYES, QMessageBox::YesRole}, {"Nein", IDNO, QMessageBox::NoRole}}; break;
    case MB_RETRYCANCEL:
        list = {{"Wiederholen", IDRETRY, QMessageBox::AcceptRole}, {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
        break;
    default: list = {{"OK", IDOK, QMessageBox::AcceptRole}}; break;
    }
    // Runs parallel to list: buttons[i] is made from list[i], which the search after exec relies
    // on.
    std::vector<QPushButton*> buttons;
    int def = defaultAnswer(r.type);
    for (const B& b : list) {
        QPushButton* p = box.addButton(QString::fromUtf8(b.text), b.role);
        buttons.push_back(p);
        if (b.id == def) box.setDefaultButton(p);
        // Escape and the close request press Cancel where there is one, else the only button.
        if (closable && (b.id == IDCANCEL || list.size() == 1)) box.setEscapeButton(p);
    }
    // A window that holds the mouse would get the clicks meant for the box. The capture is not
    // taken up again afterwards.
    HWND capture = GetCapture();
    if (capture) ReleaseCapture();
    NotWaitingScope scope;
    // Turns null if the widget is destroyed while the box is open, so the check after exec does
    // not touch a dead one.
    QPointer<QWidget> wasActive = QApplication::activeWindow();
    box.exec();
    // As the desktop does when a dialog closes, also without a window manager.
    if (wasActive && wasActive->isVisible()) wasActive->activateWindow();
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked) return list[i].id;
    // Closed without a button (Escape or the close request): Cancel, or the only button.
    for (const B& b : list)
        if (b.id == IDCANCEL) return IDCANCEL;
    return list.size() == 1 ? list[0].id : def;
}

void InstallQtMessageBoxes()
{
    SetMessageBoxHandler(DeduplicatedMessageBoxes(&ShowQtMessageBox));
    // Every kind of beep is the desktop's bell, rung on the user-interface thread.
    SetMessageBeepHandler([](UINT) {
        // Without an application object there is no bell; qApp is also the target that carries the
        // call over from another thread.
        if (!qApp) return;
        if (QThread::currentThread() == qApp->thread())
            QApplication::beep();
        else
            QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
    });
}
