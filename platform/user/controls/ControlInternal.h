// Inside the controls: the state object behind each control window, the window procedure that
// routes the control's messages to it, and the helpers the controls share (notifying the owner,
// fonts, owner-drawing into a Qt painter). Only the platform's controls (platform/user/, platform/grid/)
// include this.
#pragma once

#include "platform/user/Controls.h"
#include "platform/user/WindowInternal.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <string>

class QAbstractItemModel;
class QModelIndex;
class QTreeWidgetItem;

class ControlImpl
{
public:
    explicit ControlImpl(HWND hwnd) : m_hwnd(hwnd) {}
    virtual ~ControlImpl();

    // The control's own handling; what it leaves goes to DefWindowProc.
    virtual LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called after WM_CREATE's default: builds the Qt widget, if the control has one.
    virtual void create(const CREATESTRUCT&) {}
    // What WM_GETDLGCODE answers.
    virtual UINT dlgCode() const { return 0; }
    // The Qt widget took a new font.
    virtual void fontChanged() {}
    // Whether the control scrolls or steps with the mouse wheel; the wheel over any other goes
    // on to its parent.
    virtual bool takesWheel() const { return false; }

    HWND hwnd() const { return m_hwnd; }
    HWND parent() const;
    int id() const;
    DWORD style() const;
    bool hasStyle(DWORD bits) const { return (style() & bits) == bits; }

    // Puts the Qt widget in the client area; input passes the window procedure first.
    void setNative(QWidget* w);
    QWidget* native() const { return m_native; }
    // Takes the Qt widget away again: the control draws into its window's image from then on.
    void dropNative();

    // WM_COMMAND to the owner with this control's id, code and handle.
    void command(WORD code) const;
    // WM_NOTIFY to the owner; the header is filled in. Returns the owner's answer.
    LRESULT notify(UINT code, NMHDR* hdr) const;
    LRESULT notify(UINT code) const;

    // Programmatic changes: Qt's signals are not the user's actions.
    struct Quiet
    {
        explicit Quiet(ControlImpl* c) : c(c), saved(c->m_quiet) { c->m_quiet = true; }
        ~Quiet() { c->m_quiet = saved; }
        ControlImpl* c;
        bool saved;
    };
    bool quiet() const { return m_quiet; }

    HFONT font() const { return m_font; }

protected:
    HWND m_hwnd;
    QPointer<QWidget> m_native;
    HFONT m_font = nullptr;
    bool m_quiet = false;
};

// Registers a control class whose windows get a T.
template <class T> LRESULT ControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void RegisterControlClass(LPCSTR name, WNDPROC proc, UINT classStyle, HBRUSH background);
ControlImpl* FindControl(HWND hwnd);
void AttachControl(HWND hwnd, ControlImpl* impl);
void DetachControl(HWND hwnd);
// Each control's source registers its classes; RegisterStandardControlClasses calls them all.
void RegisterButtonClass();
void RegisterEditClass();
void RegisterStaticClass();
void RegisterComboBoxClass();
void RegisterListBoxClass();
void RegisterScrollBarClass();
void RegisterListViewClass();
void RegisterTreeViewClass();
void RegisterTabClass();
void RegisterUpDownClass();
void RegisterProgressClass();
void RegisterTrackBarClass();
void RegisterToolTipClass();
void RegisterDateTimeClass();
void RegisterDialogClass();

template <class T> LRESULT ControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) AttachControl(hwnd, new T(hwnd));
    ControlImpl* c = FindControl(hwnd);
    if (!c) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        DetachControl(hwnd);
        return r;
    }
    return c->proc(msg, wParam, lParam);
}

// ---- shared helpers -------------------------------------------------------------------------------
// Controls take text as bytes: UTF-8, where bytes that are not UTF-8 (Latin-1 file names) show in
// their Windows-1252 reading. What a control was given it hands back as given while it shows it.
QString QtText(const char* bytes);
std::string Utf8Of(const QString& s);
// The bytes behind a shown text, kept only when they are not its UTF-8 (else null).
QVariant GivenBytes(const char* bytes);
// What a control hands back for the text it shows: the given bytes while it shows their reading,
// else the shown text as UTF-8.
std::string BytesOf(const QString& shown, const QVariant& given);
// The same for an item of a Qt model (display text plus the given bytes beside it), a tree item,
// and a widget's text (the bytes kept on the widget).
constexpr int kGivenBytesRole = Qt::UserRole + 99;
void SetItemText(QAbstractItemModel* m, const QModelIndex& ix, const char* bytes);
std::string ItemText(const QModelIndex& ix);
void SetItemText(QTreeWidgetItem* it, const char* bytes);
std::string ItemText(const QTreeWidgetItem* it);
// Keeps bytes on holder and returns the text to show; GivenText reads them back for what it shows.
QString GiveText(QObject* holder, const char* bytes);
std::string GivenText(const QObject* holder, const QString& shown);
// "&Weiter" in Qt's form; "&&" stays a literal ampersand. SS_NOPREFIX texts keep theirs.
QString MnemonicText(const char* utf8, bool noPrefix = false);
// The text as shown without its mnemonic marks: each "&" goes, "&&" leaves one.
QString WithoutMnemonics(const QString& text);
// Copies text into a caller's buffer as WM_GETTEXT does; returns the bytes copied.
int CopyOut(const std::string& s, char* buf, int size);
QColor QtColor(COLORREF c);
QColor SysQColor(int index);
// The Qt font of a drawing-layer font; the dialog font when hfont is null.
QFont QtFontOf(HFONT hfont);
// Calls draw(hdc) with a DC over an image of the given size, then paints the image with p at
// target. Owner-drawn items of Qt-backed controls are drawn this way.
void DrawThroughDC(QPainter* p, const QRect& target, const std::function<void(HDC hdc, const RECT& rc)>& draw);
// Converts a drawing-layer bitmap to an image (null image on failure).
QImage ImageOfBitmap(HBITMAP hbm);
// A list's or tree's right click that the control saw from its press: after its owner's answer
// to NM_RCLICK (nonzero: the owner took the click), the control asks for its context menu at the
// click's client point, unless it is gone meanwhile.
void ContextMenuUnlessTaken(HWND control, LRESULT taken, POINT client);
// The mouse moved so far from where a button went down that the press becomes a drag.
bool PastDragDistance(POINT from, POINT to);
// The window of a widget nested in a control's Qt widget (for focus messages).
HWND ControlOfWidget(QWidget* w);

#include <QStyledItemDelegate>

// Items of owner-drawn list boxes, combo boxes and list views: drawn by the owner through
// WM_DRAWITEM, measured with WM_MEASUREITEM.
class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    // dataOf gives an item's data (ULONG_PTR) by row; ctlType is ODT_LISTBOX, ODT_COMBOBOX...
    OwnerDrawDelegate(HWND control, UINT ctlType, std::function<ULONG_PTR(int)> dataOf, bool variable, QObject* parent)
        : QStyledItemDelegate(parent), m_hwnd(control), m_type(ctlType), m_dataOf(std::move(dataOf)),
          m_variable(variable)
    {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
    // Height of fixed items (measured once); set by CB_SETITEMHEIGHT / LB_SETITEMHEIGHT.
    int fixedHeight = -1;
    // Height of the combo box's selection field (item -1).
    int fieldHeight = -1;
    int measure(int row) const;

private:
    HWND m_hwnd;
    UINT m_type;
    std::function<ULONG_PTR(int)> m_dataOf;
    bool m_variable;
};

// Image lists inside the window system: the picture of image i, transparent where masked.
QImage ImageListPicture(HIMAGELIST himl, int i);
// A new image list holding the one picture.
HIMAGELIST ImageListOfPicture(const QImage& picture);
// The same with overlay number 1 to 15 drawn over it (0: none).
QImage ImageListPicture(HIMAGELIST himl, int i, int overlay);

// Item views of list and tree views: owner-drawn and custom-drawn items, and label editing
// through the owner's begin/end notifications.
class ItemViewDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Owner-drawn items (LVS_OWNERDRAWFIXED): draws the row; false when not owner-drawn.
    std::function<bool(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)> ownerDraw;
    // Custom draw: may change the colours of opt or draw the item itself (returns true then).
    std::function<bool(QPainter*, QStyleOptionViewItem&, const QModelIndex&)> customDraw;
    // FALSE refuses the edit.
    std::function<bool(const QModelIndex&)> beginEdit;
    // The new text, or null when the edit was cancelled; TRUE takes it.
    std::function<bool(const QModelIndex&, const QString* text)> endEdit;
    std::function<QImage(const QModelIndex&)> image;
    // With an owner the label editor is an edit control window of the owner's (GetEditControl),
    // so that keys sent to it edit the label.
    HWND owner = nullptr;
    HWND editHwnd() const { return m_edit; }

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // Tab (Shift+Tab) takes the label as Return does and moves the dialog's focus on from the
    // list (back), with no editor opened for the next item.
    bool eventFilter(QObject* object, QEvent* event) override;
    // Where an item's label is drawn: the view's option for the item, with the picture beside or
    // above it taken into account.
    QRect labelRect(const QStyleOptionViewItem& opt, const QModelIndex& index) const
    {
        return elementRect(opt, index, QStyle::SE_ItemViewItemText);
    }
    // The same for the picture (SE_ItemViewItemDecoration) or the label (SE_ItemViewItemText).
    QRect elementRect(const QStyleOptionViewItem& opt, const QModelIndex& index, QStyle::SubElement element) const;
    // The item's picture from the image list put into the option (first column only); false
    // when it has none.
    bool addPicture(QStyleOptionViewItem& o, const QModelIndex& index) const;
    // The label editor lies over the label, beside or below the item's picture.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
    int rowHeight = -1;
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override;

private:
    mutable bool m_committed = false;
    mutable HWND m_edit = nullptr;
};

#include <QEvent>

// Calls back on one kind of event of a Qt object, before the object sees it.
class EventWatcher : public QObject
{
public:
    EventWatcher(QObject* target, QEvent::Type type, std::function<void()> fn)
        : QObject(target), m_type(type), m_fn(std::move(fn))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_type) m_fn();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_fn;
};
