#include "platform/user/FileDialog.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Utf8.h"

#include "platform/user/StandardControls.h"
#include "platform/user/controls/ControlInternal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrl>

#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

FileDialogHandler g_handler;
DWORD g_lastError = 0;

std::string caseless(const std::string& pattern)
{
    std::string out;
    for (char c : pattern) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            char lo = (char)(c | 0x20), up = (char)(c & ~0x20);
            out += '[';
            out += lo;
            out += up;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

bool existsOnDisk(const std::string& path)
{
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

// A path as the dialog hands it back, with the names on disk. Qt lists no name that is not UTF-8
// and reads its bytes as U+FFFD; such a name is proposed, and typed, as its Windows-1252 reading.
// A part that names nothing is taken from the folder's one entry that is no UTF-8 and reads the
// same in either form. With none, or with several that read alike, it stays as typed (a new name),
// so that the dialog never gives back another file.
std::string onDisk(const std::string& path)
{
    if (path.empty() || existsOnDisk(path)) return path;
    std::string out = path[0] == '/' ? "/" : "";
    for (size_t at = 0; at < path.size();) {
        size_t end = std::min(path.find('/', at), path.size());
        std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        const std::string whole = out + (out.empty() || out.back() == '/' ? "" : "/") + part;
        DIR* dir = existsOnDisk(whole) ? nullptr : opendir(out.empty() ? "." : out.c_str());
        if (dir) {
            std::string found;
            int alike = 0;
            while (const dirent* e = readdir(dir)) {
                const std::string name = e->d_name;
                const std::string legacy = LegacyTextToUtf8(name);
                if (legacy == name) continue; // UTF-8 names are found as typed
                if (legacy == part || Utf8Of(QFile::decodeName(e->d_name)) == part) {
                    found = name;
                    ++alike;
                }
            }
            closedir(dir);
            if (alike == 1) part = found;
        }
        if (!out.empty() && out.back() != '/') out += '/';
        out += part;
    }
    return out;
}

// The chosen file: a desktop dialog's address keeps the bytes of the name (percent-encoded), where
// its path has lost them; else the path's names on disk.
std::string chosenPath(const QUrl& url, const QString& file)
{
    if (url.isLocalFile()) {
        const std::string bytes =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
        if (existsOnDisk(bytes)) return bytes;
    }
    return onDisk(Utf8Of(file));
}

// Qt's dialog that asks before it closes on a chosen name.
class AskingFileDialog : public QFileDialog
{
public:
    AskingFileDialog(QWidget* owner, const QString& title, const QString& folder,
                     const std::function<bool(const std::string&)>& ask, bool overwritePrompt)
        : QFileDialog(owner, title, folder), m_ask(ask), m_overwritePrompt(overwritePrompt)
    {}
    // A proposed name that is not UTF-8 is shown as its Windows-1252 reading, which may also be
    // the name of another file in the folder: taken as shown, it stands for the proposed file.
    void Propose(const std::string& folder, const std::string& name)
    {
        const std::string shown = LegacyTextToUtf8(name);
        if (shown != name) {
            std::string in = folder;
            if (in.empty() || in[0] != '/') {
                char cwd[4096];
                if (::getcwd(cwd, sizeof cwd)) in = std::string(cwd) + (in.empty() ? "" : "/" + in);
            }
            m_proposed = in + "/" + name;
            m_proposedShown = QFileInfo(QDir(QtText(folder.c_str())), QtText(shown.c_str())).absoluteFilePath();
        }
        selectFile(QtText(shown.c_str()));
    }
    std::string Chosen(const QUrl& url, const QString& file) const
    {
        if (!m_proposed.empty() && QFileInfo(file).absoluteFilePath() == m_proposedShown &&
            (acceptMode() == AcceptSave || existsOnDisk(m_proposed)))
            return m_proposed;
        return chosenPath(url, file);
    }
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        const QList<QUrl> urls = selectedUrls();
        const std::string chosen = Chosen(urls.isEmpty() ? QUrl() : urls.first(), files.first());
        // A file Qt does not see under the name it shows: Qt's own checks would find another file
        // or none, so its question before replacing it is asked here.
        const bool other = chosen != Utf8Of(files.first());
        const bool unseen = other && existsOnDisk(chosen);
        if (unseen && acceptMode() == AcceptSave && m_overwritePrompt) {
            const std::string name = LegacyTextToUtf8(chosen.substr(chosen.find_last_of('/') + 1));
            const std::string text = name + " ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?";
            if (::MessageBox(nullptr, text.c_str(), Utf8Of(windowTitle()).c_str(), MB_YESNO | MB_ICONWARNING) != IDYES)
                return;
        }
        if (m_ask && !m_ask(chosen)) return;
        if (other)
            QDialog::accept();
        else
            QFileDialog::accept();
    }

private:
    const std::function<bool(const std::string&)>& m_ask;
    bool m_overwritePrompt;
    std::string m_proposed;
    QString m_proposedShown;
};

std::optional<FileDialogAnswer> showQt(const FileDialogRequest& r, HWND host)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    QWidget* owner = WidgetOf(r.owner ? GetAncestor(r.owner, GA_ROOT) : nullptr);
    AskingFileDialog d(owner, QtText(r.title.c_str()), QtText(r.folder.c_str()), r.acceptName, r.overwritePrompt);
    QWidget* extra = WidgetOf(host);
    if (extra) {
        // The child template's controls go below Qt's own, which only the Qt-drawn dialog allows.
        d.setOption(QFileDialog::DontUseNativeDialog, true);
        if (auto* grid = qobject_cast<QGridLayout*>(d.layout())) {
            QSize size = extra->size();
            extra->setParent(&d, Qt::Widget);
            extra->setFixedSize(size);
            grid->addWidget(extra, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft | Qt::AlignTop);
            // Shown through the window system, so that its record and its children's paint agree.
            ShowWindow(host, SW_SHOWNA);
        } else {
            extra = nullptr;
        }
    }
    d.setIconProvider(NameOnlyFileIcons());
    d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(r.save        ? QFileDialog::AnyFile
                  : r.multiple  ? QFileDialog::ExistingFiles
                  : r.mustExist ? QFileDialog::ExistingFile
                                : QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    QStringList filters;
    for (const std::string& f : r.filters) filters << QtText(f.c_str());
    if (!filters.isEmpty()) {
        d.setNameFilters(filters);
        d.selectNameFilter(filters.value(r.filterIndex));
    }
    if (!r.fileName.empty()) d.Propose(r.folder, r.fileName);
    if (extra && r.selectFilter)
        QObject::connect(&d, &QFileDialog::filterSelected, &d, [&](const QString& f) {
            int index = (int)filters.indexOf(f);
            if (index >= 0) r.selectFilter(index);
        });
    QPointer<QWidget> wasActive = QApplication::activeWindow(), ownerWindow = owner;
    int result = d.exec();
    // As the desktop does when a dialog closes, also without a window manager: the window that was
    // active, or the owner when the display had not yet told the program which window was.
    QWidget* back = wasActive && wasActive->isVisible() ? wasActive.data() : ownerWindow.data();
    if (back && back->isVisible()) back->activateWindow();
    // The host window goes with its own record, not with Qt's dialog.
    if (extra) extra->setParent(nullptr);
    if (result != QDialog::Accepted) return std::nullopt;
    FileDialogAnswer a;
    const QStringList files = d.selectedFiles();
    const QList<QUrl> urls = d.selectedUrls();
    for (qsizetype i = 0; i < files.size(); ++i)
        a.paths.push_back(d.Chosen(i < urls.size() ? urls[i] : QUrl(), files[i]));
    a.filterIndex = std::max(0, (int)filters.indexOf(d.selectedNameFilter()));
    return a;
}

std::string folderOf(const std::string& path)
{
    size_t s = path.find_last_of('/');
    return s == std::string::npos ? std::string() : path.substr(0, s == 0 ? 1 : s);
}

// The child template of OFN_ENABLETEMPLATE lives in a plain dialog window that stands for the
// system's own dialog; the template's window is its child.
struct ChildTemplate
{
    HWND host = nullptr;
    HWND child = nullptr;
    ~ChildTemplate()
    {
        if (host && IsWindow(host)) DestroyWindow(host);
    }
};

void createChildTemplate(ChildTemplate& ct, LPOPENFILENAME ofn, CFileDialog* pDlg)
{
    if (!(ofn->Flags & OFN_ENABLETEMPLATE) || !ofn->lpTemplateName) return;
    const DialogTemplate* t = FindDialogTemplate(ofn->lpTemplateName, (HMODULE)ofn->hInstance);
    if (!t) return;
    HWND owner = ofn->hwndOwner ? GetAncestor(ofn->hwndOwner, GA_ROOT) : nullptr;
    ct.host =
        CreateWindowEx(WS_EX_CONTROLPARENT, WC_DIALOG, "", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    if (!ct.host) return;
    DialogTemplate child = *t;
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE)) | WS_CHILD | DS_CONTROL;
    child.x = child.y = 0;
    ct.child = CreateDialogFromTemplate(&child, ct.host, nullptr, (LPARAM)ofn, pDlg);
    if (!ct.child) return;
    RECT rc;
    GetWindowRect(ct.child, &rc);
    SetWindowPos(ct.host, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(ct.child, SW_SHOW);
}

BOOL run(LPOPENFILENAME ofn, bool save, CFileDialog* pDlg = nullptr)
{
    g_lastError = 0;
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
    FileDialogRequest r;
    r.save = save;
    r.owner = ofn->hwndOwner;
    r.title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Speichern unter" : "Öffnen");
    r.multiple = !save && (ofn->Flags & OFN_ALLOWMULTISELECT);
    r.mustExist = ofn->Flags & OFN_FILEMUSTEXIST;
    r.overwritePrompt = save && (ofn->Flags & OFN_OVERWRITEPROMPT);
    std::string initial = ofn->lpstrFile;
    std::string folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    if (initial.find('/') != std::string::npos) {
        folder = folderOf(initial);
        initial = initial.substr(initial.find_last_of('/') + 1);
    }
    r.folder = folder;
    r.fileName = initial;
    std::vector<FileFilter> filters = ParseFileFilter(ofn->lpstrFilter, false);
    for (const FileFilter& f : filters) r.filters.push_back(QtNameFilter(f));
    r.filterIndex = ofn->nFilterIndex > 0 ? (int)ofn->nFilterIndex - 1 : 0;
    ChildTemplate ct;
    createChildTemplate(ct, ofn, pDlg);
    r.child = ct.child;
    r.selectFilter = [ofn, pDlg, &r](int index) {
        if (index < 0 || index >= (int)r.filters.size()) return;
        ofn->nFilterIndex = (DWORD)index + 1;
        if (pDlg && pDlg->m_hWnd) pDlg->OnTypeChange();
    };
    // A saved name without extension gets one when a default extension is set: as the system's
    // dialog does, that of the chosen file type when its first pattern names one ("*.tcl"), else
    // the default one.
    auto completed = [ofn, save, &filters](std::string p) {
        std::string name = p.substr(p.find_last_of('/') + 1);
        if (!save || p.empty() || name.find('.') != std::string::npos || !ofn->lpstrDefExt || !*ofn->lpstrDefExt)
            return p;
        std::string ext = ofn->lpstrDefExt;
        const size_t index = ofn->nFilterIndex;
        if (index >= 1 && index <= filters.size() && !filters[index - 1].patterns.empty()) {
            const std::string& first = filters[index - 1].patterns[0];
            if (first.size() > 2 && first.compare(0, 2, "*.") == 0 && first.find_first_of("*?.", 2) == std::string::npos)
                ext = first.substr(2);
        }
        return p + "." + ext;
    };
    if (pDlg)
        r.acceptName = [ofn, pDlg, &completed](const std::string& chosen) {
            // The dialog reads the name through its own record while it decides.
            const std::string p = completed(chosen);
            if (p.size() + 2 > ofn->nMaxFile) return true;
            memcpy(ofn->lpstrFile, p.c_str(), p.size() + 1);
            ofn->lpstrFile[p.size() + 1] = '\0';
            size_t slash = p.find_last_of('/');
            ofn->nFileOffset = (WORD)(slash == std::string::npos ? 0 : slash + 1);
            return !pDlg->OnFileNameOK();
        };
    // Answered by a handler, the template shows on its own; Qt's dialog takes it in.
    if (g_handler && ct.host) ShowWindow(ct.host, SW_SHOWNA);
    std::optional<FileDialogAnswer> a;
    if (g_handler) {
        // A handler's answer that the dialog refuses is asked again, as the user would be.
        for (;;) {
            a = g_handler(r);
            if (!a || a->paths.empty() || r.multiple || !r.acceptName || r.acceptName(a->paths[0])) break;
        }
    } else {
        a = showQt(r, ct.host);
    }
    if (pDlg && pDlg->m_hWnd) pDlg->DestroyWindow();
    if (!a || a->paths.empty()) return FALSE;
    // The chosen file type decides the extension of a name without one.
    ofn->nFilterIndex = (DWORD)a->filterIndex + 1;
    std::vector<std::string> paths = a->paths;
    if (save) paths[0] = completed(paths[0]);
    std::string out;
    if (paths.size() == 1) {
        out = paths[0];
        out.push_back('\0');
    } else {
        // folder\0name\0name\0\0
        out = folderOf(paths[0]);
        out.push_back('\0');
        for (const std::string& p : paths) {
            out += p.substr(p.find_last_of('/') + 1);
            out.push_back('\0');
        }
    }
    out.push_back('\0');
    if (out.size() > ofn->nMaxFile) {
        // Too small: the first two bytes tell the size needed.
        g_lastError = FNERR_BUFFERTOOSMALL;
        if (ofn->nMaxFile >= 2) {
            ofn->lpstrFile[0] = (char)(out.size() & 0xFF);
            ofn->lpstrFile[1] = (char)((out.size() >> 8) & 0xFF);
        }
        return FALSE;
    }
    memcpy(ofn->lpstrFile, out.data(), out.size());
    const std::string& first = paths[0];
    size_t slash = first.find_last_of('/');
    ofn->nFileOffset = paths.size() == 1 ? (WORD)(slash + 1) : (WORD)(folderOf(first).size() + 1);
    size_t dot = first.find_last_of('.');
    ofn->nFileExtension = paths.size() == 1 && dot != std::string::npos && dot > slash ? (WORD)(dot + 1) : 0;
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle)
        CopyOut(first.substr(slash + 1), ofn->lpstrFileTitle, (int)ofn->nMaxFileTitle);
    return TRUE;
}

class NameOnlyIconProvider : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir()) return QFileIconProvider::icon(Folder);
        return QIcon::fromTheme(mimeOf(info).iconName(), QFileIconProvider::icon(File));
    }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QFileIconProvider::type(info) : mimeOf(info).comment();
    }

private:
    QMimeType mimeOf(const QFileInfo& info) const
    {
        return m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
    QMimeDatabase m_types;
};

} // namespace

QAbstractFileIconProvider* NameOnlyFileIcons()
{
    static auto* icons = new NameOnlyIconProvider;
    return icons;
}

std::vector<FileFilter> ParseFileFilter(const char* filter, bool bars)
{
    std::vector<FileFilter> out;
    if (!filter) return out;
    std::vector<std::string> parts;
    if (bars) {
        std::string s = filter, cur;
        for (char c : s) {
            if (c == '|') {
                parts.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (!cur.empty()) parts.push_back(cur);
    } else {
        for (const char* p = filter; *p; p += strlen(p) + 1) parts.push_back(p);
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f;
        f.description = parts[i];
        std::string pats = parts[i + 1], cur;
        for (char c : pats + ";") {
            if (c == ';' || c == ' ') {
                if (!cur.empty()) f.patterns.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (f.patterns.empty() || parts[i].empty()) continue;
        out.push_back(f);
    }
    return out;
}

std::string QtNameFilter(const FileFilter& f)
{
    std::string pats;
    for (const std::string& p : f.patterns) {
        if (!pats.empty()) pats += ' ';
        pats += (p == "*.*" || p == "*") ? "*" : caseless(p);
    }
    // Qt takes the patterns from the last parentheses; the description may name them already.
    std::string d = f.description;
    return d + " (" + pats + ")";
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler h)
{
    FileDialogHandler old = std::move(g_handler);
    g_handler = std::move(h);
    return old;
}

BOOL GetOpenFileName(LPOPENFILENAME ofn) { return run(ofn, false); }
BOOL GetSaveFileName(LPOPENFILENAME ofn) { return run(ofn, true); }
DWORD CommDlgExtendedError() { return g_lastError; }

// ---- CFileDialog ---------------------------------------------------------------------------------------------
CFileDialog::CFileDialog(BOOL bOpen, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter, CWnd* parent, DWORD)
    : m_bOpenFileDialog(bOpen)
{
    m_pParentWnd = parent;
    if (filter) {
        // The class library's filters use '|'.
        for (const FileFilter& f : ParseFileFilter(filter, true)) {
            m_filter += f.description;
            m_filter.push_back('\0');
            for (size_t i = 0; i < f.patterns.size(); ++i) m_filter += (i ? ";" : "") + f.patterns[i];
            m_filter.push_back('\0');
        }
        m_filter.push_back('\0');
    }
    if (defExt) m_defExt = defExt;
    m_file.assign(MAX_PATH * 64, 0);
    if (fileName) strncpy(m_file.data(), fileName, m_file.size() - 1);
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
    m_ofn.lpstrFilter = filter ? m_filter.c_str() : nullptr;
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = (DWORD)m_file.size();
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = defExt ? m_defExt.c_str() : nullptr;
}

INT_PTR CFileDialog::DoModal()
{
    if (!m_ofn.hwndOwner) {
        CWnd* main = AfxGetMainWnd();
        m_ofn.hwndOwner = main ? main->m_hWnd : nullptr;
    }
    BOOL ok = run(&m_ofn, !m_bOpenFileDialog, this);
    return ok ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnInitDialog() { return CDialog::OnInitDialog(); }

void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnFileNameOK() { return FALSE; }

CString CFileDialog::GetPathName() const
{
    const char* f = m_ofn.lpstrFile;
    if (!f) return CString();
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && f[strlen(f) + 1]) {
        // Several chosen: the first of them.
        CString folder = f;
        return folder + "/" + (f + strlen(f) + 1);
    }
    return CString(f);
}

CString CFileDialog::GetFileName() const
{
    CString p = GetPathName();
    int s = p.ReverseFind('/');
    return s < 0 ? p : p.Mid(s + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString n = GetFileName();
    int d = n.ReverseFind('.');
    return d < 0 ? CString() : n.Mid(d + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString n = GetFileName();
    int d = n.ReverseFind('.');
    return d < 0 ? n : n.Left(d);
}

CString CFileDialog::GetFolderPath() const
{
    CString p = GetPathName();
    int s = p.ReverseFind('/');
    return s < 0 ? CString() : p.Left(s);
}

POSITION CFileDialog::GetStartPosition() const
{
    const char* f = m_ofn.lpstrFile;
    return f && *f ? (POSITION)(void*)f : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* f = m_ofn.lpstrFile;
    const char* p = (const char*)(void*)pos;
    if (!p || !f) return CString();
    bool multi = f[strlen(f) + 1] != 0;
    if (!multi) {
        pos = nullptr;
        return CString(f);
    }
    if (p == f) p = f + strlen(f) + 1; // after the folder come the names
    CString path = CString(f) + "/" + p;
    const char* next = p + strlen(p) + 1;
    pos = *next ? (POSITION)(void*)next : nullptr;
    return path;
}
