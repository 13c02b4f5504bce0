/*
 * Qt drag events on a registered window become OnDragEnter, OnDragOver, OnDragLeave and OnDrop
 * calls on a COleDropTarget. Register hangs an event filter on the window's widget and its child
 * widgets; on an enter, move or drop the filter turns the event's URLs into a COleDataObject of
 * local regular files, and the target's default handlers pass it on when the window is a CView.
 * The data object holds plain paths and builds a new CF_HDROP block for each request, which
 * DragQueryFile reads back. Such a block belongs to the caller, who frees it with ReleaseStgMedium
 * or GlobalFree.
 */
#include "platform/user/OleDropTarget.h"

#include "platform/user/Clipboard.h"
#include "platform/user/View.h"
#include "platform/user/WindowInternal.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <cstring>

#include <sys/stat.h>

void ReleaseStgMedium(STGMEDIUM* pMedium)
{
    if (!pMedium) return;
    if (pMedium->tymed == TYMED_HGLOBAL && pMedium->hGlobal) GlobalFree(pMedium->hGlobal);
    // Resetting both fields means a second call on the same medium finds nothing left to free.
    pMedium->hGlobal = nullptr;
    pMedium->tymed = TYMED_NULL;
}

HGLOBAL MakeDropFiles(const std::vector<std::string>& paths)
{
    if (paths.empty()) return nullptr;
    // Starts at 1 for the zero that ends the list; each name adds its length and its own zero.
    // "/a" and "/bc" need 1 + 3 + 4 = 8 bytes after the head.
    size_t names = 1;
    for (const std::string& p : paths) names += p.size() + 1;
    // GHND zeroes the block, so pt and fNC need no assignment.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + names);
    auto* head = block ? static_cast<DROPFILES*>(GlobalLock(block)) : nullptr;
    if (!head) {
        if (block) GlobalFree(block);
        return nullptr;
    }
    head->pFiles = sizeof(DROPFILES);
    head->fWide = FALSE;
    char* at = reinterpret_cast<char*>(head + 1);
    for (const std::string& p : paths) {
        // The extra byte is the name's own zero. An empty path would write a lone zero, which
        // reads as the end of the list; FromUrls lets none through.
        std::memcpy(at, p.c_str(), p.size() + 1);
        at += p.size() + 1;
    }
    *at = '\0';
    GlobalUnlock(block);
    return block;
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    auto block = reinterpret_cast<HGLOBAL>(hDrop);
    // The size of the allocation bounds the whole read; a null handle or a block smaller than the
    // head gives 0.
    const SIZE_T size = block ? GlobalSize(block) : 0;
    auto* head = size >= sizeof(DROPFILES) ? static_cast<const DROPFILES*>(GlobalLock(block)) : nullptr;
    if (!head) return 0;
    // The names are read only inside the block, whatever its head says.
    const char* base = reinterpret_cast<const char*>(head);
    const char* end = base + size;
    // An offset into the head or beyond the block sets at to end, so the loop finds no names.
    const char* at = head->pFiles >= sizeof(DROPFILES) && head->pFiles < size ? base + head->pFiles : end;
    UINT index = 0, result = 0;
    while (at < end && *at) {
        const char* stop = static_cast<const char*>(std::memchr(at, '\0', size_t(end - at)));
        if (!stop) break;
        if (index == iFile) {
            // The full length is returned even when the copy is cut: a name of 10 characters with
            // cch 5 copies 4 and a zero, and returns 10.
            result = UINT(stop - at);
            if (lpszFile && cch > 0) {
                const UINT n = result < cch - 1 ? result : cch - 1;
                std::memcpy(lpszFile, at, n);
                lpszFile[n] = '\0';
            }
            GlobalUnlock(block);
            return result;
        }
        ++index;
        at = stop + 1;
    }
    GlobalUnlock(block);
    // For 0xFFFFFFFF the loop has run through the whole list, so index is the number of names; any
    // other value that gets here was out of range.
    return iFile == 0xFFFFFFFF ? index : 0;
}

COleDataObject COleDataObject::FromUrls(const std::vector<std::string>& urls)
{
    std::vector<std::string> files;
    for (const std::string& text : urls) {
        const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(text));
        if (!url.isLocalFile()) continue;
        // The name's bytes as the file system gives them, also where they are no UTF-8.
        std::string path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
        if (!url.host().isEmpty()) path = "//" + url.host().toStdString() + path;
        // Regular files only: a folder or a device is no picture.
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is kept; a name that cannot be
        // reached is left out.
        if (!path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files.push_back(std::move(path));
    }
    return COleDataObject(std::move(files));
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, FORMATETC*) const
{
    // When FromUrls kept no file, even CF_HDROP is unavailable, so GetGlobalData gives null and
    // GetData FALSE.
    return cfFormat == CF_HDROP && !m_files.empty();
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, FORMATETC* pFormatEtc) const
{
    return IsDataAvailable(cfFormat, pFormatEtc) ? MakeDropFiles(m_files) : nullptr;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, STGMEDIUM* pMedium, FORMATETC* pFormatEtc) const
{
    if (!pMedium) return FALSE;
    pMedium->hGlobal = GetGlobalData(cfFormat, pFormatEtc);
    // On failure the medium is still filled in, as TYMED_NULL, so ReleaseStgMedium may follow
    // either way.
    pMedium->tymed = pMedium->hGlobal ? TYMED_HGLOBAL : TYMED_NULL;
    pMedium->pUnkForRelease = nullptr;
    return pMedium->hGlobal != nullptr;
}

namespace {

std::vector<std::string> urlsOf(const QMimeData* data)
{
    std::vector<std::string> out;
    if (data)
        for (const QUrl& url : data->urls()) out.push_back(url.toEncoded().toStdString());
    return out;
}

DWORD keyStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    DWORD s = 0;
    if (buttons & Qt::LeftButton) s |= MK_LBUTTON;
    if (buttons & Qt::RightButton) s |= MK_RBUTTON;
    if (mods & Qt::ShiftModifier) s |= MK_SHIFT;
    if (mods & Qt::ControlModifier) s |= MK_CONTROL;
    return s;
}

// Turns the drag events of the window's widgets into the target's calls.
class DropFilter : public QObject
{
public:
    DropFilter(COleDropTarget* target, HWND hwnd) : m_target(target), m_hwnd(hwnd) {}

    void watch(QWidget* w)
    {
        if (!w) return;
        // The same widget can arrive through Register, ChildAdded and ChildPolished, but is set up
        // once. Entries of deleted widgets are null and match nothing, so a new widget at an old
        // address is still taken.
        for (const QPointer<QWidget>& known : m_watched)
            if (known == w) return;
        w->setAcceptDrops(true);
        w->installEventFilter(this);
        m_watched.push_back(w);
        // A scroll area receives its drag events on the viewport, a widget of its own.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) watch(area->viewport());
    }
    void release()
    {
        for (const QPointer<QWidget>& w : m_watched)
            if (w) w->removeEventFilter(this);
        m_watched.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Looked up for each event; without a permanent CWnd the event is left to the widget.
        CWnd* wnd = CWnd::FromHandlePermanent(m_hwnd);
        if (!widget || !wnd) return false;
        switch (e->type()) {
        case QEvent::ChildAdded:
        // Watched children are filtered as well, so widgets added deeper down are reached the same
        // way.
        case QEvent::ChildPolished:
            // A control puts its Qt widget into the window later, or anew.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) watch(child);
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves all
            // three.
            auto* de = static_cast<QDropEvent*>(e);
            COleDataObject data = COleDataObject::FromUrls(urlsOf(de->mimeData()));
            // The position is relative to the widget under the pointer, perhaps a child; going
            // through screen coordinates gives the point in the window's client area.
            const QPoint global = widget->mapToGlobal(de->position().toPoint());
            POINT pt{global.x(), global.y()};
            ::ScreenToClient(m_hwnd, &pt);
            const CPoint point(pt.x, pt.y);
            const DWORD keys = keyStateOf(de->modifiers(), de->buttons());
            if (e->type() == QEvent::Drop) {
                // The result of OnDrop does not reach the drag source: the event is accepted as a
                // copy either way.
                m_target->OnDrop(wnd, &data, DROPEFFECT_COPY, point);
                de->setDropAction(Qt::CopyAction);
                de->accept();
                return true;
            }
            const DROPEFFECT effect = e->type() == QEvent::DragEnter ? m_target->OnDragEnter(wnd, &data, keys, point)
                                                                     : m_target->OnDragOver(wnd, &data, keys, point);
            // Only the copy bit counts: DROPEFFECT_MOVE (2) alone refuses the drag, copy and move
            // together (3) is accepted as a copy.
            if (effect & DROPEFFECT_COPY) {
                de->setDropAction(Qt::CopyAction);
                de->accept();
            } else {
                de->ignore();
            }
            return true;
        }
        case QEvent::DragLeave: m_target->OnDragLeave(wnd); return true;
        default: return false;
        }
    }

private:
    COleDropTarget* m_target;
    HWND m_hwnd;
    // Child widgets can be deleted without notice, hence QPointer; release skips the null ones.
    std::vector<QPointer<QWidget>> m_watched;
};

} // namespace

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // A target serves one window at a time. Since the old registration goes first, a failed
    // Register leaves the target unregistered.
    Revoke();
    WindowWidget* widget = pWnd ? WidgetOf(pWnd->GetSafeHwnd()) : nullptr;
    if (!widget) return FALSE;
    auto* filter = new DropFilter(this, pWnd->GetSafeHwnd());
    // The widget owns the filter and deletes it along with itself, which is why Revoke looks at
    // the widget before it touches m_pFilter.
    filter->setParent(widget);
    filter->watch(widget);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) filter->watch(child);
    m_pFilter = filter;
    m_pWnd = pWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (auto* filter = static_cast<DropFilter*>(m_pFilter)) {
        // The window may have taken the filter with it already.
        WindowWidget* widget = m_pWnd ? WidgetOf(m_pWnd->GetSafeHwnd()) : nullptr;
        if (widget && filter->parent() == widget) {
            filter->release();
            delete filter;
        }
    }
    m_pFilter = nullptr;
    m_pWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A window that is no view gets DROPEFFECT_NONE, which makes the filter ignore the drag.
    auto* view = dynamic_cast<CView*>(pWnd);
    return view ? view->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    auto* view = dynamic_cast<CView*>(pWnd);
    return view ? view->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (auto* view = dynamic_cast<CView*>(pWnd)) view->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    auto* view = dynamic_cast<CView*>(pWnd);
    return view ? view->OnDrop(pDataObject, dropEffect, point) : FALSE;
}
