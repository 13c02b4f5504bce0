/*
 * Lets the user choose a folder and returns it as an item id list. SHBrowseForFolder keeps the
 * request in a local Browse whose address serves as the window handle, registers it in g_open, and
 * calls the caller's callback once. Messages the callback sends to that handle arrive in
 * ShellBrowseDialogMessage and change the request. Then the installed handler, or Qt's dialog, is
 * asked, and the answer is checked against the root and flags. g_mutex guards the list and the
 * handler, and is not held while the callback or the handler runs.
 */
#include "platform/shell/FolderBrowser.h"

#include "platform/base/PathResolver.h"

#include <QApplication>
#include <QFileDialog>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <sys/stat.h>

namespace {

struct Browse
{
    FolderBrowseRequest request;
};

// The browsers open at the moment; nested loops can open one inside another.
std::mutex g_mutex;
// Points to locals of running SHBrowseForFolder calls; each entry must be taken out before its
// call returns.
std::vector<Browse*> g_open;
FolderBrowseHandler g_handler;

std::optional<std::string> askWithDialog(const FolderBrowseRequest& r)
{
    // Widgets need a QApplication; without one the result looks the same as a cancelled dialog.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    QString start = QString::fromStdString(r.selection.empty() ? r.root : r.selection);
    const QUrl chosen = QFileDialog::getExistingDirectoryUrl(nullptr, QString::fromStdString(r.title),
                                                             QUrl::fromLocalFile(start), QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty() || !chosen.isLocalFile()) return std::nullopt;
    // The address keeps the bytes of a name that is not UTF-8, where Qt's text has lost them.
    return QByteArray::fromPercentEncoding(chosen.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// Compares addresses without following hwnd, so handles of other windows can be tested too. The
// result is valid only while that browser's call is running.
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
    // Other messages are accepted and have no effect. wParam tells the two forms of lParam apart:
    // nonzero for a path string, zero for an item id list.
    if (uMsg == BFFM_SETSELECTION && lParam) {
        if (wParam) {
            // A folder that is there as given keeps its "\"; a stored form has its separators turned.
            const char* given = reinterpret_cast<const char*>(lParam);
            struct stat st
            {};
            b->request.selection = ::lstat(given, &st) == 0 ? std::string(given) : ToNativeSeparators(given);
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
        // Must come before the callback, which may already send messages to this handle.
        g_open.push_back(&browse);
    }
    HWND self = (HWND)&browse;
    // Called without the lock, because messages sent from the callback take g_mutex again in
    // browseOf. A selection set here becomes the dialog's starting folder.
    if (lpbi->lpfn) lpbi->lpfn(self, BFFM_INITIALIZED, 0, lpbi->lParam);
    FolderBrowseHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // A copy, so the handler can run unlocked, open a nested browser or be replaced meanwhile.
        handler = g_handler;
    }
    std::optional<std::string> chosen = handler ? handler(browse.request) : askWithDialog(browse.request);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_open.erase(std::find(g_open.begin(), g_open.end(), &browse));
    }
    if (!chosen || chosen->empty()) return nullptr;
    // The browser names folders as the file system does ("\" is part of a name); only a name
    // that is not there as given is matched without case.
    struct stat st
    {};
    std::string path = ::lstat(chosen->c_str(), &st) == 0 ? *chosen : ResolvePath(*chosen);
    if (!browse.request.root.empty()) {
        const std::string& r = browse.request.root;
        // With root "/home/a", "/home/a/x" passes and "/home/ab" fails, since the character after
        // the root must be a slash. A root that ends in a slash, such as "/", already contains
        // that boundary.
        bool inside = path == r || (path.size() > r.size() && path.compare(0, r.size(), r) == 0 &&
                                    (r.back() == '/' || path[r.size()] == '/'));
        if (!inside) return nullptr;
    }
    // stat follows links, so a link to a folder is accepted.
    if ((lpbi->ulFlags & BIF_RETURNONLYFSDIRS) && !(::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        return nullptr;
    LPITEMIDLIST pidl = ILCreateFromNativePath(path.c_str());
    if (pidl && lpbi->pszDisplayName) {
        std::string trimmed = path;
        while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
        // Without its trailing slashes "/home/x/" gives "x"; for "/" nothing is left after the
        // slash, and the path itself is used.
        std::string name = trimmed.substr(trimmed.find_last_of('/') + 1);
        if (name.empty()) name = path;
        // Leaves room for the final zero; the loop then backs up to the start of a UTF-8
        // character.
        size_t n = std::min(name.size(), (size_t)MAX_PATH - 1);
        while (n > 0 && n < name.size() && ((unsigned char)name[n] & 0xC0) == 0x80) --n;
        std::memcpy(lpbi->pszDisplayName, name.data(), n);
        lpbi->pszDisplayName[n] = 0;
    }
    return pidl;
}
