// Tab controls on QTabBar: TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE for the user's
// choice; owner-drawn tabs drawn by the owner.
#include "platform/user/controls/ControlInternal.h"

#include <QStylePainter>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

constexpr int kParamRole = 0;

class TabControl;

class TabBar : public QTabBar
{
public:
    explicit TabBar(TabControl* c) : m_c(c) {}
    void detach() { m_c = nullptr; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TabControl* m_c;
};

class TabControl : public ControlImpl
{
public:
    using ControlImpl::ControlImpl;
    ~TabControl() override
    {
        if (auto* b = static_cast<TabBar*>(m_native.data())) b->detach();
    }

    bool ownerDrawn() const { return style() & TCS_OWNERDRAWFIXED; }

    void create(const CREATESTRUCT&) override
    {
        auto* b = new TabBar(this);
        b->setShape((style() & TCS_BOTTOM) ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
        b->setExpanding(false);
        b->setDrawBase(true);
        b->setUsesScrollButtons(!(style() & TCS_MULTILINE));
        b->setFocusPolicy((style() & TCS_FOCUSNEVER) ? Qt::NoFocus : Qt::StrongFocus);
        b->setAutoFillBackground(true);
        QObject::connect(b, &QTabBar::tabBarClicked, [this](int index) {
            // The owner may keep the current page (it refuses to let it go).
            if (m_quiet || index < 0 || index == bar()->currentIndex()) return;
            m_refused = notify(TCN_SELCHANGING) != 0;
            m_asked = true;
        });
        QObject::connect(b, &QTabBar::currentChanged, [this](int index) { changed(index); });
        setNative(b);
        m_current = -1;
    }

    TabBar* bar() const { return static_cast<TabBar*>(m_native.data()); }

    void changed(int index)
    {
        if (m_quiet) {
            m_current = index;
            return;
        }
        bool refused = m_asked ? m_refused : notify(TCN_SELCHANGING) != 0;
        m_asked = m_refused = false;
        if (refused) {
            Quiet q(this);
            bar()->setCurrentIndex(m_current);
            return;
        }
        m_current = index;
        notify(TCN_SELCHANGE);
    }

    LPARAM paramOf(int i) const { return (LPARAM)bar()->tabData(i).toLongLong(); }

    void drawTabs(QPainter* p)
    {
        TabBar* b = bar();
        for (int i = 0; i < b->count(); ++i) {
            QRect r = b->tabRect(i);
            DrawThroughDC(p, r, [&](HDC hdc, const RECT& rc) {
                FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_TAB;
                dis.CtlID = (UINT)id();
                dis.itemID = (UINT)i;
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = i == b->currentIndex() ? ODS_SELECTED : 0;
                dis.hwndItem = m_hwnd;
                dis.hDC = hdc;
                dis.rcItem = rc;
                dis.itemData = (ULONG_PTR)paramOf(i);
                SendMessage(parent(), WM_DRAWITEM, (WPARAM)id(), (LPARAM)&dis);
            });
        }
    }

    LRESULT proc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        TabBar* b = bar();
        if (!b) return ControlImpl::proc(msg, wParam, lParam);
        int i = (int)(INT_PTR)wParam;
        bool valid = i >= 0 && i < b->count();
        switch (msg) {
        case TCM_INSERTITEM: {
            auto* it = (TCITEM*)lParam;
            if (!it) return -1;
            Quiet q(this);
            int at = b->insertTab(std::max(0, std::min(i, b->count())),
                                  (it->mask & TCIF_TEXT) ? MnemonicText(it->pszText) : QString());
            b->setTabData(at, QVariant::fromValue<qlonglong>((it->mask & TCIF_PARAM) ? it->lParam : 0));
            if ((it->mask & TCIF_IMAGE) && m_images)
                b->setTabIcon(at, QIcon(QPixmap::fromImage(ImageListPicture(m_images, it->iImage))));
            m_current = b->currentIndex();
            return at;
        }
        case TCM_SETITEM: {
            auto* it = (TCITEM*)lParam;
            if (!it || !valid) return FALSE;
            if (it->mask & TCIF_TEXT) b->setTabText(i, MnemonicText(it->pszText));
            if (it->mask & TCIF_PARAM) b->setTabData(i, QVariant::fromValue<qlonglong>(it->lParam));
            if ((it->mask & TCIF_IMAGE) && m_images)
                b->setTabIcon(i, QIcon(QPixmap::fromImage(ImageListPicture(m_images, it->iImage))));
            return TRUE;
        }
        case TCM_GETITEM: {
            auto* it = (TCITEM*)lParam;
            if (!it || !valid) return FALSE;
            if ((it->mask & TCIF_TEXT) && it->pszText) CopyOut(Utf8Of(b->tabText(i)), it->pszText, it->cchTextMax);
            if (it->mask & TCIF_PARAM) it->lParam = paramOf(i);
            if (it->mask & TCIF_STATE) it->dwState = i == b->currentIndex() ? 1 : 0;
            return TRUE;
        }
        case TCM_DELETEITEM: {
            if (!valid) return FALSE;
            Quiet q(this);
            b->removeTab(i);
            m_current = b->currentIndex();
            return TRUE;
        }
        case TCM_DELETEALLITEMS: {
            Quiet q(this);
            while (b->count()) b->removeTab(0);
            m_current = -1;
            return TRUE;
        }
        case TCM_GETITEMCOUNT: return b->count();
        case TCM_GETCURSEL:
        case TCM_GETCURFOCUS: return b->currentIndex();
        case TCM_SETCURSEL:
        case TCM_SETCURFOCUS: {
            if (!valid) return -1;
            int old = b->currentIndex();
            Quiet q(this);
            b->setCurrentIndex(i);
            m_current = i;
            return msg == TCM_SETCURSEL ? old : 0;
        }
        case TCM_GETITEMRECT: {
            if (!valid || !lParam) return FALSE;
            QRect r = b->tabRect(i);
            *(RECT*)lParam = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            return TRUE;
        }
        case TCM_HITTEST: {
            auto* hi = (TCHITTESTINFO*)lParam;
            if (!hi) return -1;
            int at = b->tabAt(QPoint(hi->pt.x, hi->pt.y));
            hi->flags = at < 0 ? 1 : 6;
            return at;
        }
        case TCM_ADJUSTRECT: {
            // The page area below (or above) the tabs, and back.
            auto* r = (RECT*)lParam;
            if (!r) return 0;
            int h = b->count() ? b->tabRect(0).height() : b->sizeHint().height();
            bool bottom = style() & TCS_BOTTOM;
            if (!wParam) {
                if (bottom)
                    r->bottom -= h + 2;
                else
                    r->top += h + 2;
                r->left += 2;
                r->right -= 2;
                if (!bottom) r->bottom -= 2;
            } else {
                if (bottom)
                    r->bottom += h + 2;
                else
                    r->top -= h + 2;
                r->left -= 2;
                r->right += 2;
                if (!bottom) r->bottom += 2;
            }
            return 0;
        }
        case TCM_SETITEMSIZE: {
            QSize old = b->count() ? b->tabRect(0).size() : QSize();
            b->setStyleSheet(
                QString("QTabBar::tab { min-width: %1px; height: %2px; }").arg(LOWORD(lParam)).arg(HIWORD(lParam)));
            return MAKELONG(old.width(), old.height());
        }
        case TCM_SETIMAGELIST: {
            HIMAGELIST old = m_images;
            m_images = (HIMAGELIST)lParam;
            return (LRESULT)old;
        }
        case TCM_GETIMAGELIST: return (LRESULT)m_images;
        default: return ControlImpl::proc(msg, wParam, lParam);
        }
    }

    UINT dlgCode() const override { return DLGC_WANTARROWS; }

private:
    HIMAGELIST m_images = nullptr;
    int m_current = -1;
    bool m_asked = false;
    bool m_refused = false;
};

void TabBar::paintEvent(QPaintEvent* e)
{
    if (!m_c || !m_c->ownerDrawn()) {
        QTabBar::paintEvent(e);
        return;
    }
    QPainter p(this);
    m_c->drawTabs(&p);
}

} // namespace

void RegisterTabClass() { RegisterControlClass(WC_TABCONTROL, &ControlWndProc<TabControl>, CS_DBLCLKS, nullptr); }
