/*
 * Turns a target into one encoded URL and passes it to the installed handler or, when there is
 * none, to the desktop. An address with a scheme goes on once it parses; a path or "file:" address
 * is made absolute and must exist. The handler is shared state behind one mutex.
 */
#include "platform/shell/ShellExecute.h"

#include "platform/base/PathResolver.h"
#include "platform/mfc/String.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <cctype>
#include <mutex>

namespace {

std::mutex g_mutex;
ShellOpenHandler g_handler;

bool openWithDesktop(const std::string& url)
{
    // the desktop services need the GUI application
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool open(const QUrl& url)
{
    // The handler is copied under the lock and called after its release, so a handler may itself
    // call SetShellOpenHandler without a deadlock.
    ShellOpenHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    std::string text = url.toString(QUrl::FullyEncoded).toStdString();
    return handler ? handler(text) : openWithDesktop(text);
}

// "http:", "mailto:" ... A single letter before ':' is a drive, not a scheme.
bool hasScheme(const std::string& s)
{
    size_t colon = s.find(':');
    // "C:\a" has its colon at 1 and stays a path; "http:" has it at 4 and goes on to the character
    // checks.
    if (colon == std::string::npos || colon < 2) return false;
    if (!std::isalpha((unsigned char)s[0])) return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = s[i];
        if (!std::isalnum((unsigned char)c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

HINSTANCE result(INT_PTR code) { return (HINSTANCE)code; }

} // namespace

ShellOpenHandler SetShellOpenHandler(ShellOpenHandler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ShellOpenHandler old = std::move(g_handler);
    g_handler = std::move(handler);
    return old;
}

HINSTANCE ShellExecute(HWND, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR, LPCTSTR lpDirectory, INT)
{
    if (!lpFile || !*lpFile) return result(SE_ERR_FNF);
    std::string verb = lpOperation ? lpOperation : "open";
    // A comparison gives 0 for a match, so only a verb that differs from both is refused; an empty
    // one counts as "open".
    if (!verb.empty() && Utf8CompareNoCase(verb, "open") && Utf8CompareNoCase(verb, "explore"))
        return result(SE_ERR_NOASSOC);

    std::string target = lpFile;
    QUrl url;
    if (hasScheme(target) && target.compare(0, 5, "file:") != 0) {
        url = QUrl(QString::fromStdString(target), QUrl::StrictMode);
        if (!url.isValid()) return result(SE_ERR_FNF);
    } else {
        std::string path = target;
        if (target.compare(0, 5, "file:") == 0) {
            QUrl fileUrl(QString::fromStdString(target));
            if (!fileUrl.isLocalFile()) return result(SE_ERR_FNF);
            path = fileUrl.toLocalFile().toStdString();
        }
        path = ToNativeSeparators(path);
        if (path[0] != '/') {
            std::string dir =
                lpDirectory && *lpDirectory ? ToNativeSeparators(lpDirectory) : QDir::currentPath().toStdString();
            path = dir + "/" + path;
        }
        path = ResolvePath(path);
        QFileInfo info(QString::fromStdString(path));
        // For a missing "/a/b.png" the code is 2 when "/a" exists and 3 when it does not.
        if (!info.exists()) return result(info.absoluteDir().exists() ? SE_ERR_FNF : SE_ERR_PNF);
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    // Callers test for a value above 32; 42 has no further meaning here.
    return open(url) ? result(42) : result(SE_ERR_NOASSOC);
}
