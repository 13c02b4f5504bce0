#include "platform/shell/FolderBrowser.h"

#include "platform/base/PathResolver.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Browse
{
    FolderBrowseRequest request;
};

// The browsers open at the moment; nested loops can open one inside another.
std::mutex g_mutex;
std::vector<Browse*> g_open;
FolderBrowseHandler g_handler;

std::optional<std::string> askWithDialog(const FolderBrowseRequest& r)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    QString start = QString::fromStdString(r.selection.empty() ? r.root : r.selection);
    QString chosen =
        QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(r.title), start, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

Browse* browseOf(HWND hwnd)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (Browse* b : g_open)
        if ((HWND)b == hwnd) return b;
    return nullptr;
}

} // namespace

FolderBrowseHandler SetFolderBrowseHandler(FolderBrowseHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    FolderBrowseHandler old = std::move(g_handler);
    g_handler = std::move(handler);
    return old;
}

bool IsShellBrowseDialog(HWND hwnd) { return hwnd && browseOf(hwnd) != nullptr; }

LRESULT ShellBrowseDialogMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    Browse* b = browseOf(hwnd);
    if (!b) return 0;
    if (uMsg == BFFM_SETSELECTION && lParam) {
        if (wParam) {
            b->request.selection = ToNativeSeparators(reinterpret_cast<const char*>(lParam));
        } else {
            char path[MAX_PATH];
            if (SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path)) b->request.selection = path;
        }
    }
    return 0;
}

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO lpbi)
{
    if (!lpbi) return nullptr;
    Browse browse;
    browse.request.owner = lpbi->hwndOwner;
    browse.request.title = lpbi->lpszTitle ? lpbi->lpszTitle : "";
    char root[MAX_PATH];
    if (lpbi->pidlRoot && SHGetPathFromIDList(lpbi->pidlRoot, root)) browse.request.root = root;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_open.push_back(&browse);
    }
    HWND self = (HWND)&browse;
    if (lpbi->lpfn) lpbi->lpfn(self, BFFM_INITIALIZED, 0, lpbi->lParam);
    FolderBrowseHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    std::optional<std::string> chosen = handler ? handler(browse.request) : askWithDialog(browse.request);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_open.erase(std::find(g_open.begin(), g_open.end(), &browse));
    }
    if (!chosen || chosen->empty()) return nullptr;
    std::string path = ResolvePath(*chosen);
    if (!browse.request.root.empty()) {
        const std::string& r = browse.request.root;
        bool inside = path == r || (path.size() > r.size() && path.compare(0, r.size(), r) == 0 &&
                                    (r.back() == '/' || path[r.size()] == '/'));
        if (!inside) return nullptr;
    }
    if ((lpbi->ulFlags & BIF_RETURNONLYFSDIRS) && !QFileInfo(QString::fromStdString(path)).isDir()) return nullptr;
    LPITEMIDLIST pidl = ILCreateFromPath(path.c_str());
    if (pidl && lpbi->pszDisplayName) {
        std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        if (name.empty()) name = path;
        size_t n = std::min(name.size(), (size_t)MAX_PATH - 1);
        while (n > 0 && n < name.size() && ((unsigned char)name[n] & 0xC0) == 0x80) --n;
        std::memcpy(lpbi->pszDisplayName, name.data(), n);
        lpbi->pszDisplayName[n] = 0;
    }
    return pidl;
}
