// Tab controls drawn as the system draws them: tabs framed in 3D lines over the framed display
// area, the chosen tab raised and joined to it, the focused tab with a focus mark; with
// TCS_MULTILINE the tabs go into rows when they do not fit (each row filled out to the width, the
// chosen tab's row next to the display area), else the row scrolls with two arrow buttons.
// TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE tell the owner of the user's choice;
// owner-drawn tabs (TCS_OWNERDRAWFIXED) have their insides drawn by the owner.
#include "platform/user/controls/ControlInternal.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The chosen tab stands this far above and beside the others.
constexpr int kRaise = 2;
// Room left and right of the text in a tab.
constexpr int kPadX = 6;
// Counts twice in a row's height: a font 13 pixels high gives 13 + 2 * 3 + 2 = 21 when no item
// height is set and no picture is taller.
constexpr int kPadY = 3;

class TabControl;

// The owner supplies text, param and image; rect and row are results of TabControl::layout() and
// are overwritten by its next run, so nothing should be stored in them elsewhere.
struct Tab
{
    QString text; // as the owner gave it, "&" marking the mnemonic
    QVariant given; // its bytes where they are not text's UTF-8
    qlonglong param = 0;
    int image = -1;
    QRect rect; // where it stands when not chosen
    // Counted in tab order from 0. It does not say where the row stands on the screen, which
    // depends on the chosen tab's row.
    int row = 0;
};

// The widget under the control. It keeps no state of its own beyond a plain pointer back to the
// control and hands painting, presses, keys and resizing to it; after detach() the pointer is null
// and each handler has to cope with that.
class TabStrip : public QWidget
{
public:
    explicit TabStrip(TabControl* c) : m_c(c) {}
    void detach() { m_c = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    TabControl* m_c;
};

class TabControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;
    ~TabControl() override
    {
        // The widget may still receive events after the control is gone, so its back pointer is
        // cleared here first.
        if (auto* s = strip()) s->detach();
    }

    bool ownerDrawn() const { return style() & TCS_OWNERDRAWFIXED; }
    bool multiLine() const { return style() & TCS_MULTILINE; }
    bool bottom() const { return style() & TCS_BOTTOM; }

    void create(const CREATESTRUCT&) override
    {
        auto* s = new TabStrip(this);
        s->setFocusPolicy((style() & TCS_FOCUSNEVER) ? Qt::NoFocus : Qt::StrongFocus);
        // This promises Qt that the whole widget is painted each time. paint() keeps the promise
        // by filling the full rectangle first, and paintEvent() does so for a detached strip.
        s->setAttribute(Qt::WA_OpaquePaintEvent);
        setNative(s);
    }

    // Row height and natural widths come from font metrics, so a new font makes the stored
    // rectangles stale.
    void fontChanged() override { layout(); }

    // The cast is unchecked and relies on create() putting a TabStrip, and no other kind of
    // widget, into m_native. The result is null when there is no widget.
    TabStrip* strip() const { return static_cast<TabStrip*>(m_native.data()); }
    int count() const { return int(m_tabs.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }

    // ---- layout ----
    int rowHeight() const
    {
        // A height set with TCM_SETITEMSIZE overrides font and picture. Otherwise the taller of
        // the two counts, plus padding and two pixels.
        if (m_itemSize.height() > 0) return m_itemSize.height();
        const QFontMetrics fm(strip() ? strip()->font() : QtFontOf(m_font));
        int content = fm.height();
        if (m_images) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(m_images, &cx, &cy);
            content = std::max(content, cy);
        }
        return content + 2 * kPadY + 2;
    }

    int naturalWidth(const Tab& t) const
    {
        // With TCS_FIXEDWIDTH a set width is final, whatever the text needs; without that style it
        // serves below as a minimum.
        if ((style() & TCS_FIXEDWIDTH) && m_itemSize.width() > 0) return m_itemSize.width();
        const QFontMetrics fm(strip() ? strip()->font() : QtFontOf(m_font));
        // The ampersands are dropped before measuring because they are not drawn as characters. A
        // 40-pixel text with a 16-pixel picture gives 40 + 14 + 19 = 73.
        int w = fm.horizontalAdvance(WithoutMnemonics(t.text)) + 2 * kPadX + 2;
        if (m_images && t.image >= 0) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(m_images, &cx, &cy);
            w += cx + 3;
        }
        return std::max(w, m_itemSize.width());
    }

    int width() const { return strip() ? strip()->width() : 0; }
    int height() const { return strip() ? strip()->height() : 0; }
    // The height of the tabs' band, the chosen tab's raise included.
    int bandHeight() const { return m_rows * rowHeight() + kRaise; }
    // Two arrow buttons at the end of a single row that does not fit.
    int arrowsWidth() const { return m_scrolls ? 2 * rowHeight() : 0; }

    // Recomputes every tab's rectangle from scratch: tabs are put into rows from x = 0, rows are
    // filled out, then the rows are stacked and shifted to their final place. It reads m_current
    // and m_first, so set those before calling it, and it must run after each change to tabs,
    // font, pictures or size, because drawing and hit testing use the stored rectangles.
    void layout()
    {
        const int w = width(), rowH = rowHeight();
        // Leaves room on both sides for the chosen tab to grow by kRaise without leaving the
        // widget; the lower bound of 1 covers a strip that has no width yet.
        const int avail = std::max(1, w - 2 * kRaise);
        // Rows in tab order.
        std::vector<std::vector<int>> rows(1);
        int x = 0;
        for (int i = 0; i < count(); ++i) {
            const int tw = naturalWidth(m_tabs[size_t(i)]);
            // The test x > 0 keeps a tab wider than the whole strip in a row of its own instead of
            // leaving an empty row before it.
            if (multiLine() && x > 0 && x + tw > avail) {
                rows.emplace_back();
                x = 0;
            }
            rows.back().push_back(i);
            m_tabs[size_t(i)].rect = QRect(x, 0, tw, rowH);
            x += tw;
        }
        m_rows = int(rows.size());
        // After the loop x is the full length of the single row. One lone tab gets no arrows,
        // however wide, since there is nothing to scroll to.
        m_scrolls = !multiLine() && x > avail && count() > 1;
        if (!m_scrolls) m_first = 0;
        // Tabs may have been deleted since the last run, so the index is brought back into range;
        // with no tabs it becomes 0.
        m_first = std::clamp(m_first, 0, std::max(0, count() - 1));
        // Several rows are filled out to the width.
        if (m_rows > 1)
            for (auto& row : rows) {
                int used = 0;
                for (int i : row) used += m_tabs[size_t(i)].rect.width();
                const int extra = avail - used, n = int(row.size());
                int left = 0;
                for (int k = 0; k < n; ++k) {
                    QRect& r = m_tabs[size_t(row[size_t(k)])].rect;
                    // The rest of the division goes to the first tabs, one pixel apiece, so the
                    // row ends exactly at the edge: 10 spare pixels over 4 tabs add 3, 3, 2, 2. A
                    // row that is already too wide is left as it is.
                    const int grow = extra > 0 ? extra / n + (k < extra % n ? 1 : 0) : 0;
                    r = QRect(left, 0, r.width() + grow, rowH);
                    left += r.width();
                }
            }
        // The chosen tab's row lies next to the display area, the others beyond it in turn.
        int chosenRow = 0;
        for (int r = 0; r < m_rows; ++r)
            for (int i : rows[size_t(r)]) {
                m_tabs[size_t(i)].row = r;
                if (i == m_current) chosenRow = r;
            }
        // Moving the whole row left by this much puts the first shown tab at the start; the tabs
        // before it get positions left of the strip.
        const int shift = m_scrolls && valid(m_first) ? m_tabs[size_t(m_first)].rect.left() : 0;
        for (Tab& t : m_tabs) {
            // Rows turn in a ring so that the chosen one comes to place 0. With three rows and row
            // 1 chosen, rows 1, 2, 0 get the places 0, 1, 2. Adding m_rows keeps the left side of
            // the remainder from going negative.
            const int place = (t.row - chosenRow + m_rows) % m_rows; // 0: next to the display area
            // With tabs on top, place 0 is the lowest row: three rows of 20 give y = 2 + 2 * 20 =
            // 42 for it and y = 2 for place 2. At the bottom, places count downwards from the
            // display area.
            const int y = bottom() ? height() - bandHeight() + place * rowH : kRaise + (m_rows - 1 - place) * rowH;
            t.rect.moveTo(t.rect.left() + kRaise - shift, y);
        }
        if (strip()) strip()->update();
    }

    // Where a tab is drawn: the chosen one raised and wider.
    QRect drawnRect(int i) const
    {
        QRect r = m_tabs[size_t(i)].rect;
        // Besides the raise, the rectangle grows one pixel towards the display area, enough to
        // paint over the frame line there and make tab and area look like one piece.
        if (i == m_current) r = bottom() ? r.adjusted(-kRaise, -1, kRaise, kRaise) : r.adjusted(-kRaise, -kRaise, kRaise, 1);
        return r;
    }
    // A tab cut off by the arrows still counts as shown; it is enough that its left edge lies
    // before them. The index must be valid.
    bool shown(int i) const
    {
        if (!m_scrolls) return true;
        return i >= m_first && m_tabs[size_t(i)].rect.left() < width() - arrowsWidth();
    }
    // The display area below (above) the band.
    QRect displayArea() const
    {
        // Overlaps the band by one pixel, so that the frame line runs along the edge of the
        // nearest row.
        return bottom() ? QRect(0, 0, width(), height() - bandHeight() + 1)
                        : QRect(0, bandHeight() - 1, width(), height() - bandHeight() + 1);
    }
    QRect arrowRect(int which) const
    {
        // Which is 0 for the left arrow and 1 for the right. With a width of 200 and rows of 20
        // the buttons are 18 wide and start at 162 and 181, inside the 40 pixels that
        // arrowsWidth() keeps free from 160 on.
        const int rowH = rowHeight(), size = rowH - 2;
        const QRect band = bottom() ? QRect(0, height() - bandHeight(), width(), bandHeight())
                                    : QRect(0, 0, width(), bandHeight());
        return QRect(width() - 2 * size - 2 + which * (size + 1), band.center().y() - size / 2, size, size);
    }

    int tabAt(QPoint p) const
    {
        // Tabs may reach under the arrows, so that stretch is ruled out before any tab is tested.
        if (m_scrolls && p.x() >= width() - arrowsWidth()) return -1;
        // The chosen tab is tested first and with its raised rectangle, since it is drawn over the
        // edges of its neighbours.
        if (valid(m_current) && shown(m_current) && drawnRect(m_current).contains(p)) return m_current;
        for (int i = 0; i < count(); ++i)
            if (shown(i) && m_tabs[size_t(i)].rect.contains(p)) return i;
        return -1;
    }

    // ---- the user's choice ----
    void choose(int i)
    {
        // Callers pass indexes without checking them: tabAt() gives -1 for a miss, and the arrow
        // keys step past either end.
        if (!valid(i) || i == m_current) return;
        if (notify(TCN_SELCHANGING) != 0) return; // the owner keeps its page
        // The index changes between the two notifications, so an owner asking TCM_GETCURSEL gets
        // the old tab during TCN_SELCHANGING and the new one during TCN_SELCHANGE.
        m_current = i;
        scrollIntoView();
        // Needed although scrollIntoView() lays out too, for that returns at once when the row
        // does not scroll, and the chosen row may have changed.
        layout();
        notify(TCN_SELCHANGE);
    }

    void scrollIntoView()
    {
        if (!m_scrolls || !valid(m_current)) return;
        if (m_current < m_first) m_first = m_current;
        // The rectangles must match the current m_first before the loop compares them with the
        // arrows' edge.
        layout();
        // Scrolls one tab at a time and lays out again, because each step moves the rectangles
        // being tested. It stops at the latest when the chosen tab is the first one shown, so a
        // tab wider than the free space cannot keep it running.
        while (m_first < m_current && m_tabs[size_t(m_current)].rect.right() >= width() - arrowsWidth()) {
            ++m_first;
            layout();
        }
    }

    void press(QMouseEvent* e)
    {
        const QPoint at = e->position().toPoint();
        if (m_scrolls)
            for (int which = 0; which < 2; ++which)
                if (arrowRect(which).contains(at)) {
                    // The upper bound cannot fall below 0 here: m_scrolls is set only with more
                    // than one tab, and changes to the tab list are followed by layout().
                    // Scrolling leaves the chosen tab as it is.
                    m_first = std::clamp(m_first + (which ? 1 : -1), 0, count() - 1);
                    layout();
                    return;
                }
        choose(tabAt(at));
    }

    // True means the key is used up, even when the choice did not change, as with Left on the
    // first tab; other keys go on to QWidget.
    bool key(QKeyEvent* e)
    {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: choose(m_current - 1); return true;
        case Qt::Key_Right:
        case Qt::Key_Down: choose(m_current + 1); return true;
        case Qt::Key_Home: choose(0); return true;
        case Qt::Key_End: choose(count() - 1); return true;
        default: return false;
        }
    }

    // ---- drawing ----
    void paint(QPainter& p)
    {
        const QWidget* s = strip();
        const QColor face = SysQColor(COLOR_BTNFACE), light = SysQColor(COLOR_BTNHIGHLIGHT),
                     shadow = SysQColor(COLOR_BTNSHADOW), dark = SysQColor(COLOR_3DDKSHADOW);
        p.fillRect(s->rect(), face);
        // The display area's frame.
        const QRect a = displayArea();
        p.fillRect(QRect(a.left(), a.top(), a.width(), 1), light);
        p.fillRect(QRect(a.left(), a.top(), 1, a.height()), light);
        p.fillRect(QRect(a.right() - 1, a.top() + 1, 1, a.height() - 1), shadow);
        p.fillRect(QRect(a.right(), a.top(), 1, a.height()), dark);
        p.fillRect(QRect(a.left() + 1, a.bottom() - 1, a.width() - 2, 1), shadow);
        p.fillRect(QRect(a.left(), a.bottom(), a.width(), 1), dark);
        // Keeps a partly visible last tab from being painted into the arrows' area. The clip has
        // to be lifted again before the arrows are drawn.
        if (m_scrolls) p.setClipRect(QRect(0, 0, width() - arrowsWidth(), height()));
        // The others first; the chosen tab lies over its neighbours.
        for (int i = 0; i < count(); ++i)
            if (i != m_current && shown(i)) paintTab(p, i);
        if (valid(m_current) && shown(m_current)) paintTab(p, m_current);
        p.setClipping(false);
        if (m_scrolls)
            for (int which = 0; which < 2; ++which) paintArrow(p, arrowRect(which), which);
    }

    void paintTab(QPainter& p, int i)
    {
        const QColor face = SysQColor(COLOR_BTNFACE), light = SysQColor(COLOR_BTNHIGHLIGHT),
                     shadow = SysQColor(COLOR_BTNSHADOW), dark = SysQColor(COLOR_3DDKSHADOW);
        const bool chosen = i == m_current;
        const QRect r = drawnRect(i);
        const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
        if (!bottom()) {
            // Rounded at the top, open at the bottom; the chosen tab covers the display area's
            // top line below it.
            p.fillRect(r.adjusted(1, 1, -1, chosen ? 0 : -1), face);
            // The side line starts two pixels down and the top line two pixels in; the single
            // pixel between them makes the rounded corner.
            p.fillRect(QRect(l, t + 2, 1, b - t - 1), light);
            p.fillRect(QRect(l + 1, t + 1, 1, 1), light);
            p.fillRect(QRect(l + 2, t, rt - l - 3, 1), light);
            p.fillRect(QRect(rt - 1, t + 1, 1, b - t), shadow);
            p.fillRect(QRect(rt, t + 2, 1, b - t - 1), dark);
        } else {
            // The mirror image of the case above: for the chosen tab the fill starts at its very
            // top row, which lies over the display area's lower frame line.
            p.fillRect(r.adjusted(1, chosen ? 0 : 1, -1, -1), face);
            p.fillRect(QRect(l, t, 1, b - t - 1), light);
            p.fillRect(QRect(l + 2, b, rt - l - 3, 1), dark);
            p.fillRect(QRect(l + 2, b - 1, rt - l - 3, 1), shadow);
            p.fillRect(QRect(rt - 1, t, 1, b - t), shadow);
            p.fillRect(QRect(rt, t, 1, b - t - 1), dark);
        }
        // The inside: the owner's, or the picture and the caption.
        const QRect inside = r.adjusted(2, 2, -2, bottom() ? -2 : (chosen ? -1 : 0));
        // Asks for the keyboard focus at the time of painting instead of keeping a flag, which is
        // why focus messages must trigger a repaint.
        const bool focusMark = chosen && ::GetFocus() == m_hwnd;
        if (ownerDrawn()) {
            DrawThroughDC(&p, inside, [&](HDC hdc, const RECT& rc) {
                // The background goes down before the owner draws and the focus rectangle after,
                // so the owner need not clear the tab and cannot paint over the mark.
                FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_TAB;
                dis.CtlID = (UINT)id();
                dis.itemID = (UINT)i;
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = chosen ? ODS_SELECTED : 0;
                dis.hwndItem = m_hwnd;
                dis.hDC = hdc;
                dis.rcItem = rc;
                // The owner gets back the value it stored with TCIF_PARAM, to find its own data
                // for the tab.
                dis.itemData = (ULONG_PTR)m_tabs[size_t(i)].param;
                SendMessage(parent(), WM_DRAWITEM, (WPARAM)id(), (LPARAM)&dis);
                if (focusMark) {
                    RECT f{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
                    DrawFocusRect(hdc, &f);
                }
            });
            return;
        }
        // The inside already begins 2 pixels from the tab's edge, so kPadX - 2 more gives the
        // padding that naturalWidth() reckoned with.
        QRect text = inside.adjusted(kPadX - 2, 0, -(kPadX - 2), 0);
        if (m_images && m_tabs[size_t(i)].image >= 0) {
            const QImage pic = ImageListPicture(m_images, m_tabs[size_t(i)].image);
            if (!pic.isNull()) {
                p.drawImage(QPoint(text.left(), text.center().y() - pic.height() / 2 + 1), pic);
                // The caption is centred in what the picture leaves. The gap of 3 matches the one
                // added in naturalWidth(); change both together.
                text.setLeft(text.left() + pic.width() + 3);
            }
        }
        p.setFont(strip()->font());
        p.setPen(IsWindowEnabled(m_hwnd) ? SysQColor(COLOR_BTNTEXT) : SysQColor(COLOR_GRAYTEXT));
        // Measured with the same flags as the drawing below, so that the focus mark fits round the
        // caption as it really stands.
        const QRect drawn =
            p.boundingRect(text, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, m_tabs[size_t(i)].text);
        p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, m_tabs[size_t(i)].text);
        if (focusMark) {
            QPen pen(SysQColor(COLOR_BTNTEXT));
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            // A one-pixel pen draws a rectangle's right and bottom lines one pixel beyond its
            // size, hence the inside shrunk by one there. The intersection keeps the mark within
            // the tab when the caption is too long.
            p.drawRect(drawn.adjusted(-2, -1, 1, 0).intersected(inside.adjusted(0, 0, -1, -1)));
        }
    }

    void paintArrow(QPainter& p, const QRect& r, int which)
    {
        p.fillRect(r, SysQColor(COLOR_BTNFACE));
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), SysQColor(COLOR_BTNHIGHLIGHT));
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), SysQColor(COLOR_BTNHIGHLIGHT));
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), SysQColor(COLOR_3DDKSHADOW));
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), SysQColor(COLOR_3DDKSHADOW));
        // Right is enabled while a later tab exists and the last one still reaches the arrows;
        // left while something is scrolled out. This settles the colour, not whether a press is
        // taken.
        const bool can =
            which ? m_first < count() - 1 && m_tabs.back().rect.right() >= width() - arrowsWidth() : m_first > 0;
        p.setPen(Qt::NoPen);
        p.setBrush(can ? SysQColor(COLOR_BTNTEXT) : SysQColor(COLOR_GRAYTEXT));
        const QPoint c = r.center();
        // The size follows the button: at a height of 18, d is 3, so the tip lies 3 pixels from
        // the centre and the back edge spans 6 above and 6 below it.
        const int d = std::max(2, r.height() / 5);
        const QPoint tip = which ? QPoint(c.x() + d, c.y()) : QPoint(c.x() - d, c.y());
        const QPoint back1 = which ? QPoint(c.x() - d + 1, c.y() - 2 * d) : QPoint(c.x() + d - 1, c.y() - 2 * d);
        const QPoint back2 = which ? QPoint(c.x() - d + 1, c.y() + 2 * d) : QPoint(c.x() + d - 1, c.y() + 2 * d);
        const QPoint tri[3] = {tip, back1, back2};
        p.drawPolygon(tri, 3);
    }

    // ---- messages ----
    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Without the widget there is nothing to lay out or repaint. The cases below rely on this
        // check and use strip() freely.
        if (!strip()) return ControlImpl::proc(msg, wParam, lParam);
        int i = (int)(INT_PTR)wParam;
        switch (msg) {
        case TCM_INSERTITEM: {
            auto* it = (TCITEM*)lParam;
            if (!it) return -1;
            // An index past the end appends and a negative one inserts at the front; the position
            // really used is returned.
            const int at = std::clamp(i, 0, count());
            Tab t;
            if (it->mask & TCIF_TEXT) t.text = QtText(it->pszText), t.given = GivenBytes(it->pszText);
            if (it->mask & TCIF_PARAM) t.param = it->lParam;
            if (it->mask & TCIF_IMAGE) t.image = it->iImage;
            // The chosen tab has to stay the same tab, so its index moves along when something is
            // put at or before it: with tab 2 chosen, inserting at 1 makes it 3. No notification
            // is sent.
            m_tabs.insert(m_tabs.begin() + at, t);
            // The first tab becomes the chosen one, as on the system.
            if (m_current < 0)
                m_current = 0;
            else if (at <= m_current)
                ++m_current;
            layout();
            return at;
        }
        case TCM_SETITEM: {
            auto* it = (TCITEM*)lParam;
            if (!it || !valid(i)) return FALSE;
            Tab& t = m_tabs[size_t(i)];
            // Fields not named in the mask keep their values. The text and its given bytes are
            // replaced together, since TCM_GETITEM builds its answer from both.
            if (it->mask & TCIF_TEXT) t.text = QtText(it->pszText), t.given = GivenBytes(it->pszText);
            if (it->mask & TCIF_PARAM) t.param = it->lParam;
            if (it->mask & TCIF_IMAGE) t.image = it->iImage;
            layout();
            return TRUE;
        }
        case TCM_GETITEM: {
            auto* it = (TCITEM*)lParam;
            if (!it || !valid(i)) return FALSE;
            const Tab& t = m_tabs[size_t(i)];
            if ((it->mask & TCIF_TEXT) && it->pszText) CopyOut(BytesOf(t.text, t.given), it->pszText, it->cchTextMax);
            if (it->mask & TCIF_PARAM) it->lParam = t.param;
            if (it->mask & TCIF_IMAGE) it->iImage = t.image;
            if (it->mask & TCIF_STATE) it->dwState = i == m_current ? 1 : 0;
            return TRUE;
        }
        case TCM_DELETEITEM: {
            if (!valid(i)) return FALSE;
            m_tabs.erase(m_tabs.begin() + i);
            // Of three tabs with 2 chosen, deleting 0 makes the chosen one 1, and deleting 2
            // itself also falls back to 1. Deleting a chosen tab in the middle leaves the index,
            // so the tab after it becomes chosen; the sole tab leaves -1.
            if (i < m_current || m_current >= count()) --m_current;
            if (m_current < 0 && count()) m_current = 0;
            layout();
            return TRUE;
        }
        case TCM_DELETEALLITEMS:
            m_tabs.clear();
            m_current = -1;
            m_first = 0;
            layout();
            return TRUE;
        case TCM_GETITEMCOUNT: return count();
        case TCM_GETROWCOUNT: return m_rows;
        case TCM_GETCURSEL:
        case TCM_GETCURFOCUS: return m_current;
        case TCM_SETCURSEL:
        case TCM_SETCURFOCUS: {
            if (!valid(i)) return -1;
            const int old = m_current;
            // Choosing by message sends neither TCN_SELCHANGING nor TCN_SELCHANGE; those come from
            // choose(), for the user's own actions.
            m_current = i;
            scrollIntoView();
            layout();
            return msg == TCM_SETCURSEL ? old : 0;
        }
        case TCM_GETITEMRECT: {
            if (!valid(i) || !lParam) return FALSE;
            // This is the tab's unraised place, even for the chosen one. QRect's right and bottom
            // are the last pixels inside, RECT's the first outside, hence the + 1.
            const QRect r = m_tabs[size_t(i)].rect;
            *(RECT*)lParam = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            return TRUE;
        }
        case TCM_HITTEST: {
            auto* hi = (TCHITTESTINFO*)lParam;
            if (!hi) return -1;
            const int at = tabAt(QPoint(hi->pt.x, hi->pt.y));
            hi->flags = at < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
            return at;
        }
        case TCM_ADJUSTRECT: {
            // The display area inside the band and the frame, and back.
            auto* r = (RECT*)lParam;
            if (!r) return 0;
            // With wParam 0 a window rectangle shrinks to the display area, else the reverse. One
            // row of 20 gives a band of 23, so 0, 0, 200, 100 becomes 2, 23, 198, 98 with tabs on
            // top and 2, 2, 198, 77 with tabs at the bottom.
            const int band = bandHeight() + 1, sign = wParam ? -1 : 1;
            if (bottom())
                r->bottom -= sign * band;
            else
                r->top += sign * band;
            r->left += sign * 2;
            r->right -= sign * 2;
            if (!bottom()) r->bottom -= sign * 2;
            if (bottom()) r->top += sign * 2;
            return 0;
        }
        case TCM_SETITEMSIZE: {
            const QSize old = count() ? m_tabs[0].rect.size() : QSize(0, rowHeight());
            // A zero in either half gives that dimension back to measuring, because rowHeight()
            // and naturalWidth() take a set size only when it is above zero.
            m_itemSize = QSize(LOWORD(lParam), HIWORD(lParam));
            layout();
            return MAKELONG(old.width(), old.height());
        }
        case TCM_SETIMAGELIST: {
            // The former list is handed back and not destroyed here.
            HIMAGELIST old = m_images;
            m_images = (HIMAGELIST)lParam;
            layout();
            return (LRESULT)old;
        }
        case TCM_GETIMAGELIST: return (LRESULT)m_images;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            // The focus mark comes and goes with the keyboard.
            LRESULT r = ControlImpl::proc(msg, wParam, lParam);
            strip()->update();
            return r;
        }
        case WM_ENABLE: {
            LRESULT r = ControlImpl::proc(msg, wParam, lParam);
            // The captions' colour depends on IsWindowEnabled, which is read when painting.
            strip()->update();
            return r;
        }
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

    // Tells a dialog to leave the arrow keys to the control; otherwise they would move the focus
    // between controls and not reach key().
    UINT dlgCode() const override { return DLGC_WANTARROWS; }

    void resized() { layout(); }

private:
    std::vector<Tab> m_tabs;
    HIMAGELIST m_images = nullptr;
    // -1 while there are no tabs, else a valid index: insertion, deletion and choosing keep it so.
    int m_current = -1;
    int m_first = 0; // the first tab shown in a scrolled row
    // At least 1 even without tabs, because layout() starts with one empty row; its remainder by
    // m_rows depends on that.
    int m_rows = 1;
    bool m_scrolls = false;
    // Starts as QSize's invalid -1 by -1, which reads as not set in the tests for sizes above
    // zero.
    QSize m_itemSize;
};

void TabStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_c) {
        p.fillRect(rect(), SysQColor(COLOR_BTNFACE));
        return;
    }
    m_c->paint(p);
}

void TabStrip::mousePressEvent(QMouseEvent* e)
{
    if (m_c && e->button() == Qt::LeftButton) m_c->press(e);
    // Other buttons are accepted too, so that Qt does not pass the press on to the parent widget.
    e->accept();
}

void TabStrip::keyPressEvent(QKeyEvent* e)
{
    if (m_c && m_c->key(e))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void TabStrip::resizeEvent(QResizeEvent*)
{
    // The width decides on rows and arrows, and the height places the band when the tabs are at
    // the bottom.
    if (m_c) m_c->resized();
}

} // namespace

void RegisterTabClass() { RegisterControlClass(WC_TABCONTROL, &ControlWndProc<TabControl>, CS_DBLCLKS, nullptr); }
