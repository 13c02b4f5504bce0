#include "platform/base/ChangeNotification.h"

#include "platform/base/LastError.h"
#include "platform/base/PathResolver.h"
#include "platform/base/Sync.h"

#include <cerrno>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <sys/epoll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

class ChangeObject : public KernelObject
{
public:
    ChangeObject(int fd, DWORD filter) : KernelObject(kindOther), m_fd(fd), m_filter(filter) {}
    ~ChangeObject() override;
    bool IsSignaled() const override { return m_signaled; }

    int m_fd;
    DWORD m_filter;
    bool m_signaled = false; // under the kernel lock
};

// One thread reads every open notification. It reads under its own mutex, and takes the kernel
// lock only after leaving it, so a notification may be closed while the kernel lock is held.
struct Poller
{
    std::mutex mutex;
    int epoll = -1;
    std::unordered_map<int, std::weak_ptr<ChangeObject>> objects;
};

Poller& poller();

bool matches(const inotify_event& e, DWORD filter)
{
    if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_Q_OVERFLOW)) return true;
    const bool dir = e.mask & IN_ISDIR;
    if (e.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) {
        if (dir ? (filter & FILE_NOTIFY_CHANGE_DIR_NAME) : (filter & FILE_NOTIFY_CHANGE_FILE_NAME)) return true;
    }
    if ((e.mask & IN_ATTRIB) && (filter & FILE_NOTIFY_CHANGE_ATTRIBUTES)) return true;
    if ((e.mask & (IN_MODIFY | IN_CLOSE_WRITE)) && (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)))
        return true;
    return false;
}

void pollLoop(Poller* p)
{
    epoll_event events[16];
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        int n = epoll_wait(p->epoll, events, 16, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<ChangeObject> hit;
            {
                std::lock_guard<std::mutex> lock(p->mutex);
                auto it = p->objects.find(events[i].data.fd);
                if (it == p->objects.end()) continue;
                auto object = it->second.lock();
                ssize_t len = read(events[i].data.fd, buffer, sizeof buffer);
                if (!object) continue;
                for (ssize_t off = 0; off + ssize_t(sizeof(inotify_event)) <= len;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(buffer + off);
                    if (matches(*e, object->m_filter)) hit = object;
                    off += sizeof(inotify_event) + e->len;
                }
            }
            if (hit) {
                KernelObject::Lock();
                hit->m_signaled = true;
                KernelObject::Unlock();
                KernelObject::NotifyAll();
            }
        }
    }
}

Poller& poller()
{
    static Poller* p = [] {
        auto* created = new Poller;
        created->epoll = epoll_create1(EPOLL_CLOEXEC);
        if (created->epoll >= 0) std::thread(pollLoop, created).detach();
        return created;
    }();
    return *p;
}

ChangeObject::~ChangeObject()
{
    Poller& p = poller();
    std::lock_guard<std::mutex> lock(p.mutex);
    epoll_ctl(p.epoll, EPOLL_CTL_DEL, m_fd, nullptr);
    p.objects.erase(m_fd);
    close(m_fd);
}

std::shared_ptr<ChangeObject> lookupChange(HANDLE h)
{
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::dynamic_pointer_cast<ChangeObject>(GetKernelObject(h));
}

} // namespace

HANDLE FindFirstChangeNotification(LPCTSTR lpPathName, BOOL /*bWatchSubtree*/, DWORD dwNotifyFilter)
{
    if (!lpPathName || !*lpPathName || !dwNotifyFilter) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    Poller& p = poller();
    if (p.epoll < 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    uint32_t mask = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (dwNotifyFilter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
        mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (dwNotifyFilter & FILE_NOTIFY_CHANGE_ATTRIBUTES) mask |= IN_ATTRIB;
    if (dwNotifyFilter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) mask |= IN_MODIFY | IN_CLOSE_WRITE;
    std::string path = ResolvePath(lpPathName);
    if (inotify_add_watch(fd, path.c_str(), mask) < 0) {
        SetLastError(errno == ENOTDIR ? ERROR_DIRECTORY : ERROR_PATH_NOT_FOUND);
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    auto object = std::make_shared<ChangeObject>(fd, dwNotifyFilter);
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.objects[fd] = object;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        epoll_ctl(p.epoll, EPOLL_CTL_ADD, fd, &ev);
    }
    return CreateKernelHandle(object);
}

BOOL FindNextChangeNotification(HANDLE hChangeHandle)
{
    auto object = lookupChange(hChangeHandle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    KernelObject::Lock();
    object->m_signaled = false;
    KernelObject::Unlock();
    return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE hChangeHandle)
{
    if (!lookupChange(hChangeHandle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(hChangeHandle);
}
