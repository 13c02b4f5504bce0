// Edit controls: single-line on QLineEdit, multi-line on QPlainTextEdit. Positions are characters.
#include "platform/user/controls/ControlInternal.h"

#include <QIntValidator>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>

namespace {

// Backs each edit window with a Qt widget, a QLineEdit or, for ES_MULTILINE, a QPlainTextEdit, and
// translates window messages into calls on it. Messages come in through proc, which reads and
// changes the text by way of text, setText, selection and setSelection. Changes come back through
// the widget's signals: changed tells the owner, and edited reapplies the length limit and the
// letter case. The modified flag, the limit and the text before the last key are kept here; the
// text itself lives in the widget. create picks the widget once from the style bits, and later
// code tests which of the two it has.
class EditControl : public ControlImpl
{
    // True while a key sent by the program is inside the Qt widget, so that the WM_KEYDOWN coming
    // back from it takes the ordinary path instead of being sent to Qt again without end.
    bool m_keyToNative = false;
    // Gives 0 for a key not listed; WM_KEYDOWN then leaves that key to the base handling instead
    // of making a Qt event of it.
    static int qtKeyOf(int vk)
    {
        switch (vk) {
        case VK_DELETE: return Qt::Key_Delete;
        case VK_RETURN: return Qt::Key_Return;
        case VK_BACK: return Qt::Key_Backspace;
        case VK_ESCAPE: return Qt::Key_Escape;
        case VK_LEFT: return Qt::Key_Left;
        case VK_RIGHT: return Qt::Key_Right;
        case VK_HOME: return Qt::Key_Home;
        case VK_END: return Qt::Key_End;
        default: return 0;
        }
    }

public:
    using ControlImpl::ControlImpl;

    // Null when the widget is of the other kind or gone. At most one of line() and multi() is
    // non-null, so callers test the result and may run both tests in a row.
    QLineEdit* line() const { return qobject_cast<QLineEdit*>(m_native.data()); }
    QPlainTextEdit* multi() const { return qobject_cast<QPlainTextEdit*>(m_native.data()); }

    // The first text is set before textChanged is connected, so the owner gets no EN_CHANGE for it
    // and the modified flag stays false.
    void create(const CREATESTRUCT& cs) override
    {
        DWORD st = style();
        Qt::Alignment align = (st & ES_RIGHT) ? Qt::AlignRight : (st & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
        if (st & ES_MULTILINE) {
            auto* e = new QPlainTextEdit;
            e->setFrameShape(QFrame::NoFrame);
            // Either horizontal scrolling style turns wrapping off; without both, lines wrap at
            // the widget's width.
            e->setLineWrapMode((st & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                    : QPlainTextEdit::WidgetWidth);
            e->setReadOnly(st & ES_READONLY);
            e->setTabChangesFocus(true);
            e->setVerticalScrollBarPolicy((st & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((st & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            {
                Quiet q(this);
                e->setPlainText(GiveText(e, cs.lpszName));
            }
            QObject::connect(e, &QPlainTextEdit::textChanged, [this] { changed(); });
            setNative(e);
        } else {
            auto* e = new QLineEdit;
            e->setFrame(false);
            e->setAlignment(align | Qt::AlignVCenter);
            e->setReadOnly(st & ES_READONLY);
            if (st & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
            // The pattern also matches an empty field, leading zeros and numbers of any length,
            // which a range check on an integer would restrict. The line edit owns the validator.
            if (st & ES_NUMBER) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
            {
                Quiet q(this);
                e->setText(GiveText(e, cs.lpszName));
            }
            QObject::connect(e, &QLineEdit::textChanged, [this] { changed(); });
            QObject::connect(e, &QLineEdit::textEdited, [this](const QString& t) { edited(t); });
            setNative(e);
        }
        m_native->setFocusPolicy(Qt::StrongFocus);
    }

    // The edit's own menu, for WM_CONTEXTMENU (at the pointer, or over the field from the
    // keyboard); it edits through the window's messages, so that a subclass sees them.
    void contextMenu(LPARAM point)
    {
        if (!m_native) return;
        // Mouse coordinates are already screen coordinates. From the keyboard there is no point,
        // so the middle of the field is mapped to the screen.
        const QPoint at = point == kContextMenuFromKeys ? m_native->mapToGlobal(m_native->rect().center())
                                                        : QPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point));
        // Equal ends mean that nothing is selected, which disables cutting, copying and deleting.
        auto [s, e] = selection();
        bool readOnly = style() & ES_READONLY;
        QMenu menu(m_native);
        auto add = [&](const char* text, UINT msg, bool enabled) {
            QAction* a = menu.addAction(QString::fromUtf8(text));
            a->setEnabled(enabled);
            // The action captures the window handle by value, since these locals end with the
            // lambda call while the action lives on in the menu.
            HWND h = m_hwnd;
            QObject::connect(a, &QAction::triggered, [h, msg] { SendMessage(h, msg, 0, 0); });
        };
        add("&Rückgängig", WM_UNDO, !readOnly && SendMessage(m_hwnd, EM_CANUNDO, 0, 0));
        menu.addSeparator();
        add("&Ausschneiden", WM_CUT, !readOnly && s != e);
        add("&Kopieren", WM_COPY, s != e);
        add("&Einfügen", WM_PASTE, !readOnly);
        add("&Löschen", WM_CLEAR, !readOnly && s != e);
        menu.addSeparator();
        QAction* all = menu.addAction(QString::fromUtf8("&Alles markieren"));
        HWND h = m_hwnd;
        QObject::connect(all, &QAction::triggered, [h] { SendMessage(h, EM_SETSEL, 0, -1); });
        menu.exec(at);
    }

    // The limit holds for what the user types only; texts the program sets may be longer, and
    // then nothing more can be typed until they are shorter.
    void applyLimit()
    {
        auto* l = line();
        if (!l) return;
        // The widget's limit never drops below the present length, because QLineEdit would cut the
        // text. With m_limit 10 and a program text of 15 characters it is 15; after the user
        // deletes three it becomes 12, and from 10 downwards it stays at 10.
        const int limit = std::max<int>(std::min(m_limit, 0x7FFFFFFE), (int)l->text().size());
        if (l->maxLength() == limit) return;
        // Qt sets the text anew for a new limit, which puts the caret at the end: it stays where it
        // was.
        const int caret = l->cursorPosition();
        l->setMaxLength(limit);
        l->setCursorPosition(caret);
    }

    // Runs on textEdited, which setText does not emit. Each edit can shorten an overlong text, so
    // the limit is worked out again before the case is changed.
    void edited(const QString& t)
    {
        applyLimit();
        caseFold(t);
    }

    void caseFold(const QString& t)
    {
        DWORD st = style();
        if (!(st & (ES_UPPERCASE | ES_LOWERCASE))) return;
        QString f = (st & ES_UPPERCASE) ? t.toUpper() : t.toLower();
        // Text already in the right case is left alone, which spares a second textChanged and the
        // caret move below.
        if (f != t) {
            // setText puts the caret at the end, so typing in the middle of a word needs the old
            // position restored.
            int c = line()->cursorPosition();
            line()->setText(f);
            line()->setCursorPosition(c);
        }
    }

    // Under Quiet a change leaves the modified flag as it was, but the owner still gets both
    // notifications, EN_UPDATE before EN_CHANGE.
    void changed()
    {
        m_modified = !m_quiet || m_modified;
        if (m_suppress) return;
        command(EN_UPDATE);
        command(EN_CHANGE);
    }

    // Qt separates lines with "\n" and window text uses "\r\n", so the multi-line text grows by
    // one character per line break; setText converts the other way.
    QString text() const
    {
        if (auto* l = line()) return l->text();
        if (auto* m = multi()) {
            QString s = m->toPlainText();
            s.replace("\n", "\r\n");
            return s;
        }
        return {};
    }

    void setText(const QString& t)
    {
        // Setting the text is a change the owner hears of, as on the desktop.
        if (auto* l = line()) {
            // QLineEdit cuts a text to its current maximum, so the limit is lifted first and
            // applyLimit then sets one that fits the new text.
            l->setMaxLength(0x7FFFFFFE);
            l->setText(t);
            applyLimit();
        } else if (auto* m = multi()) {
            QString s = t;
            s.replace("\r\n", "\n");
            m->setPlainText(s);
        }
        // Must follow the change: the textChanged signal has just run changed(), which may have
        // set the flag.
        m_modified = false;
    }

    // Start and end, with start never above end. Without a selection both are the caret, so a
    // caret at 3 gives {3, 3}.
    std::pair<int, int> selection() const
    {
        if (auto* l = line()) {
            // selectionStart() is -1 when nothing is selected, so the caret is asked for instead.
            if (!l->hasSelectedText()) return {l->cursorPosition(), l->cursorPosition()};
            return {l->selectionStart(), l->selectionStart() + (int)l->selectedText().size()};
        }
        if (auto* m = multi()) {
            QTextCursor c = m->textCursor();
            return {c.selectionStart(), c.selectionEnd()};
        }
        return {0, 0};
    }

    // A negative start drops the selection and leaves the caret at its end: with 2 to 5 selected,
    // -1 gives a caret at 5. A negative end stands for the end of the text, so 0 and -1 on a
    // five-character line select 0 to 5.
    void setSelection(int from, int to)
    {
        int len = (int)text().size();
        if (from < 0) {
            from = to = selection().second; // -1 removes the selection
        }
        if (to < 0 || to > len) to = len;
        if (from > len) from = len;
        if (auto* l = line())
            l->setSelection(from, to - from);
        else if (auto* m = multi()) {
            QTextCursor c = m->textCursor();
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            m->setTextCursor(c);
        }
    }

    bool takesWheel() const override { return multi() != nullptr; }

    UINT dlgCode() const override
    {
        UINT c = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Both styles are needed before the control claims all keys; ES_WANTRETURN on a
        // single-line field changes nothing.
        if ((style() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) c |= DLGC_WANTALLKEYS;
        return c;
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_SETTEXT:
            DefWindowProc(m_hwnd, msg, wParam, lParam);
            // GiveText keeps the original bytes on the widget, from where WM_GETTEXT can return
            // them unchanged as long as that text is shown.
            setText(m_native ? GiveText(m_native, (const char*)lParam) : QtText((const char*)lParam));
            return TRUE;
        case WM_GETTEXT: return CopyOut(GivenText(m_native, text()), (char*)lParam, (int)wParam);
        // Counts bytes, not characters, of the same string that WM_GETTEXT copies: a typed "ä"
        // counts as 2.
        case WM_GETTEXTLENGTH: return (LRESULT)GivenText(m_native, text()).size();
        case EM_GETSEL: {
            auto [a, b] = selection();
            // Either pointer may be null. The packed return value holds only 16 bits for each end,
            // so position 70000 appears there as 4464; the pointers receive the full value.
            if (wParam) *(DWORD*)wParam = (DWORD)a;
            if (lParam) *(DWORD*)lParam = (DWORD)b;
            return MAKELRESULT((WORD)a, (WORD)b);
        }
        case EM_SETSEL: setSelection((int)wParam, (int)lParam); return 0;
        case EM_REPLACESEL: {
            QString t = QtText((const char*)lParam);
            if (auto* l = line())
                l->insert(t);
            else if (auto* m = multi())
                m->insertPlainText(t);
            return 0;
        }
        case EM_LIMITTEXT: {
            // Zero asks for the largest limit. A limit below the present length does not cut the
            // text, since applyLimit raises it to that length.
            int n = wParam ? (int)wParam : (style() & ES_MULTILINE ? INT_MAX : 0x7FFFFFFE);
            m_limit = n;
            applyLimit();
            return 0;
        }
        case EM_GETLIMITTEXT: return m_limit;
        case EM_GETMODIFY: return m_modified;
        case EM_SETMODIFY: m_modified = wParam != 0; return 0;
        case EM_SETREADONLY:
            if (auto* l = line()) l->setReadOnly(wParam);
            if (auto* m = multi()) m->setReadOnly(wParam);
            // The style bit has to follow the widget's state, because contextMenu reads it to
            // decide which entries are enabled.
            SetWindowLong(m_hwnd, GWL_STYLE, (LONG)(wParam ? style() | ES_READONLY : style() & ~ES_READONLY));
            return TRUE;
        case EM_SETPASSWORDCHAR:
            // Only zero or nonzero counts; the character passed is not used for the masking.
            if (auto* l = line()) l->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            return 0;
        case EM_GETLINECOUNT:
            // Lines in this and the following messages are Qt text blocks, divided by line breaks;
            // a wrapped paragraph counts as one.
            if (auto* m = multi()) return m->document()->blockCount();
            return 1;
        case EM_LINEINDEX: {
            auto* m = multi();
            if (!m) return 0;
            int line = (int)(INT_PTR)wParam;
            if (line < 0) line = m->textCursor().blockNumber();
            QTextBlock b = m->document()->findBlockByNumber(line);
            return b.isValid() ? b.position() : -1;
        }
        case EM_LINELENGTH: {
            auto* m = multi();
            if (!m) return (LRESULT)text().size();
            // wParam is a character position, not a line number. A block's length includes its
            // separator, hence the 1 taken off: position 4 in "ab", "cd" finds "cd" with length 3
            // and returns 2.
            return m->document()->findBlock((int)wParam).length() - 1;
        }
        case EM_LINEFROMCHAR: {
            auto* m = multi();
            if (!m) return 0;
            // A negative position means the start of the selection, or the caret when there is
            // none.
            int pos = (int)(INT_PTR)wParam < 0 ? selection().first : (int)wParam;
            return m->document()->findBlock(pos).blockNumber();
        }
        case EM_GETLINE: {
            QString l = line()    ? text()
                        : multi() ? multi()->document()->findBlockByNumber((int)wParam).text()
                                  : QString();
            std::string u = Utf8Of(l);
            // The caller passes the buffer's size in its first WORD, which must be read before the
            // copy overwrites it. The size is in bytes and no terminating null is added: with 4,
            // "Hello" gives "Hell" and returns 4.
            WORD max = lParam ? *(WORD*)lParam : 0;
            int n = std::min<int>((int)u.size(), max);
            memcpy((char*)lParam, u.data(), (size_t)n);
            return n;
        }
        case EM_CANUNDO:
            if (auto* l = line()) return l->isUndoAvailable();
            if (auto* m = multi()) return m->document()->isUndoAvailable();
            return 0;
        case EM_UNDO:
        case WM_UNDO:
            if (auto* l = line()) l->undo();
            if (auto* m = multi()) m->undo();
            return TRUE;
        case EM_EMPTYUNDOBUFFER:
            if (auto* m = multi()) m->document()->clearUndoRedoStacks();
            return 0;
        case EM_SCROLLCARET:
            if (auto* m = multi()) m->ensureCursorVisible();
            return TRUE;
        case WM_CUT:
            if (auto* l = line()) l->cut();
            if (auto* m = multi()) m->cut();
            return 0;
        case WM_COPY:
            if (auto* l = line()) l->copy();
            if (auto* m = multi()) m->copy();
            return 0;
        case WM_PASTE:
            if (auto* l = line()) l->paste();
            if (auto* m = multi()) m->paste();
            return 0;
        case WM_CLEAR:
            if (auto* l = line()) l->del();
            if (auto* m = multi()) m->textCursor().removeSelectedText();
            return 0;
        case WM_KEYDOWN:
            // Remembered so that the WM_CHAR that follows can tell whether the character went in.
            m_beforeKey = text();
            // A key sent by the program acts on the text as if it had been pressed: it goes to the
            // Qt control, whose own translation comes back here and passes on.
            if (!m_keyToNative && !InNativePass(hwnd()) && m_native)
                if (int key = qtKeyOf((int)wParam)) {
                    m_keyToNative = true;
                    // Handling the key may destroy the widget, for instance when Return closes a
                    // dialog, so it is checked again after each event.
                    QPointer<QWidget> native = m_native.data();
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                    QCoreApplication::sendEvent(native, &press);
                    if (native) {
                        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
                        QCoreApplication::sendEvent(native, &release);
                    }
                    // With the widget gone this object may be gone too, so the member is touched
                    // only while the widget lives.
                    if (native) m_keyToNative = false;
                    return 0;
                }
            return ControlImpl::proc(msg, wParam, lParam);
        case WM_CHAR: {
            // A character that did not go in for the limit.
            LRESULT r = ControlImpl::proc(msg, wParam, lParam);
            // EN_MAXTEXT needs a printable character, an unchanged text and no room left. Selected
            // text counts as room, since typing replaces it: with a maximum of 5, "abcde" is full,
            // but with two characters selected 3 remain and nothing is sent. A letter refused by a
            // number field that still has room is not reported either.
            if (wParam >= 0x20 && line() && text() == m_beforeKey && !line()->isReadOnly() &&
                (int)(text().size() - line()->selectedText().size()) >= line()->maxLength())
                command(EN_MAXTEXT);
            return r;
        }
        case WM_CONTEXTMENU: contextMenu(lParam); return 0;
        case WM_SETFOCUS:
            // The base handling goes first, so the owner hears of the focus only after it has run.
            ControlImpl::proc(msg, wParam, lParam);
            command(EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS: command(EN_KILLFOCUS); return 0;
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

private:
    // Set by changes outside Quiet, cleared by setText, and read and written by the owner through
    // EM_GETMODIFY and EM_SETMODIFY.
    bool m_modified = false;
    bool m_suppress = false;
    // The limit as asked for, which EM_GETLIMITTEXT returns; the widget's own maximum may be
    // higher while it shows a longer text.
    int m_limit = 30000;
    QString m_beforeKey;
};

} // namespace

void RegisterEditClass()
{
    // The ControlWndProc instance creates an EditControl at WM_NCCREATE and detaches it at
    // WM_NCDESTROY, so registering the class is all the setup needed.
    RegisterControlClass(WC_EDIT, &ControlWndProc<EditControl>, CS_DBLCLKS | CS_PARENTDC, nullptr);
}
