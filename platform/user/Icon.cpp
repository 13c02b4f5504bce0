// Icons from the program's resources, and the class icon of top-level windows. Icons from
// resources are shared: LoadIcon gives the same handle for the same name, and they live for the run.
#include "platform/user/Resource.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <map>
#include <memory>
#include <string>

namespace {

struct IconRecord
{
    QIcon icon;
};

std::map<std::string, std::unique_ptr<IconRecord>>& sharedIcons()
{
    static std::map<std::string, std::unique_ptr<IconRecord>> m;
    return m;
}

std::string keyOf(HINSTANCE hInstance, LPCSTR name)
{
    std::string key = std::to_string((uintptr_t)hInstance) + ":";
    if (IS_INTRESOURCE(name)) return key + "#" + std::to_string((uintptr_t)name);
    std::string n = name;
    for (char& c : n) c = char(toupper((unsigned char)c));
    return key + n;
}

} // namespace

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName)
{
    if (!lpIconName) return nullptr;
    std::string key = keyOf(hInstance, lpIconName);
    auto& icons = sharedIcons();
    if (auto it = icons.find(key); it != icons.end()) return (HICON)it->second.get();
    // The system's own icons (IDI_APPLICATION ...) have no pictures here.
    HRSRC res = FindResource(hInstance, lpIconName, RT_GROUP_ICON);
    if (!res) return nullptr;
    const void* data = LockResource(LoadResource(hInstance, res));
    DWORD size = SizeofResource(hInstance, res);
    if (!data || !size) return nullptr;
    QImage image = QImage::fromData(static_cast<const uchar*>(data), int(size), "ICO");
    if (image.isNull()) return nullptr;
    auto rec = std::make_unique<IconRecord>();
    rec->icon = QIcon(QPixmap::fromImage(image));
    HICON h = (HICON)rec.get();
    icons[key] = std::move(rec);
    return h;
}

BOOL DestroyIcon(HICON) { return TRUE; }

void ApplyClassIcon(WindowRecord& w)
{
    if (w.isChild() || !w.widget || !w.cls) return;
    auto* rec = (IconRecord*)w.cls->hIcon;
    bool known = false;
    for (auto& [key, r] : sharedIcons())
        if (r.get() == rec) known = true;
    w.widget->setWindowIcon(known ? rec->icon : QIcon());
}

QIcon WindowIconOf(HWND hwnd)
{
    WindowRecord* w = FindWindowRecord(hwnd);
    return w && w->widget ? w->widget->windowIcon() : QIcon();
}
