/*
 * Carries out a copy, move, rename or delete request on files and folders, asking the user and
 * reporting failures through message boxes. SHFileOperation wraps the caller's structure in an
 * Operation, whose Run splits the name lists and picks the method for the request. Sources are
 * made absolute and, except for a rename, have their wildcards expanded before anything is
 * changed. Entries are then handled one after another, and the first failure or declined question
 * ends the run; what was done before it is not undone. Failures go through fail() and declined
 * questions through cancelled(), so the returned code and the last error agree.
 */
#include "platform/shell/FileOperation.h"

#include "platform/base/LastError.h"
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads "a\0b\0\0" as the two names a and b. The empty string ends the list, so the second zero
// must be there; a null pointer gives an empty list.
std::vector<std::string> splitList(const char* p)
{
    std::vector<std::string> out;
    while (p && *p) {
        out.emplace_back(p);
        p += std::strlen(p) + 1;
    }
    return out;
}

// Gives a cleaned absolute path without "." or ".." parts or a trailing slash. The comparisons of
// source and target below are plain text comparisons and depend on this form.
QString absolute(const std::string& name)
{
    std::string native = ResolvePath(name);
    QString s = QString::fromStdString(native);
    return QDir::cleanPath(QDir::isAbsolutePath(s) ? s : QDir::current().absoluteFilePath(s));
}

bool hasWildcard(const QString& s) { return s.contains('*') || s.contains('?'); }

// Works on the caller's structure by reference, since the abort flag is reported there; the
// structure must outlive the object.
class Operation
{
public:
    explicit Operation(SHFILEOPSTRUCT& op) : m_op(op) {}

    int Run()
    {
        std::vector<std::string> from = splitList(m_op.pFrom);
        if (from.empty()) return fail(ERROR_INVALID_PARAMETER, "");
        switch (m_op.wFunc) {
        case FO_COPY:
        case FO_MOVE: return copyOrMove(from, targets());
        case FO_RENAME: return rename(from, targets());
        case FO_DELETE: return remove(from);
        default: return fail(ERROR_INVALID_PARAMETER, "");
        }
    }

private:
    // One target is read up to its first zero: callers often pass a plain string there.
    std::vector<std::string> targets() const
    {
        if (flag(FOF_MULTIDESTFILES)) return splitList(m_op.pTo);
        if (!m_op.pTo || !*m_op.pTo) return {};
        return {std::string(m_op.pTo)};
    }

    bool flag(FILEOP_FLAGS f) const { return (m_op.fFlags & f) != 0; }

    // True means go ahead, which FOF_NOCONFIRMATION grants without a box. A refusal sets the abort
    // flag here, and the caller is expected to return cancelled().
    bool ask(const QString& text)
    {
        if (flag(FOF_NOCONFIRMATION)) return true;
        if (MessageBox(m_op.hwnd, text.toUtf8().constData(), AfxGetAppName(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            return true;
        m_op.fAnyOperationsAborted = TRUE;
        return false;
    }

    int cancelled()
    {
        SetLastError(ERROR_CANCELLED);
        return ERROR_CANCELLED;
    }

    // An empty text sets the error without showing a box, which is how malformed requests are
    // reported.
    int fail(int code, const QString& text)
    {
        SetLastError((DWORD)code);
        if (!text.isEmpty() && !flag(FOF_NOERRORUI))
            MessageBox(m_op.hwnd, text.toUtf8().constData(), AfxGetAppName(), MB_OK | MB_ICONSTOP);
        return code;
    }

    // Each name, with wildcards in its last part expanded; false (and *missing set) when a plain
    // name does not exist.
    bool expand(const std::vector<std::string>& names, std::vector<QString>& out, QString* missing)
    {
        for (const std::string& n : names) {
            QString path = absolute(n);
            QFileInfo info(path);
            // A pattern that matches nothing adds nothing and is no error, so the resulting list
            // can be empty. Only the last part of the path is checked for wildcards.
            if (hasWildcard(info.fileName())) {
                QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
                // FOF_FILESONLY limits wildcard matches only; a folder named outright is still
                // taken.
                if (!flag(FOF_FILESONLY)) filters |= QDir::Dirs;
                for (const QFileInfo& m :
                     QDir(info.absolutePath()).entryInfoList({info.fileName()}, filters, QDir::Name))
                    out.push_back(m.absoluteFilePath());
            } else {
                // exists() follows links, so a link whose target is gone needs the second test to
                // count as present.
                if (!info.exists() && !info.isSymLink()) {
                    *missing = path;
                    return false;
                }
                out.push_back(path);
            }
        }
        return true;
    }

    // A free name "Kopie von X", "Kopie (2) von X", ... in the target's folder.
    static QString freeName(const QString& target)
    {
        QFileInfo t(target);
        for (int k = 1;; ++k) {
            QString name = k == 1 ? QString("Kopie von %1").arg(t.fileName())
                                  : QString("Kopie (%1) von %2").arg(k).arg(t.fileName());
            QString candidate = t.absoluteDir().absoluteFilePath(name);
            if (!QFileInfo::exists(candidate)) return candidate;
        }
    }

    // Copies a file beside its target and renames it into place.
    static bool copyFile(const QString& src, const QString& dst)
    {
        QFileInfo d(dst);
        // The temporary file lies in the target's own folder so that the rename stays within one
        // file system. The random part keeps the name free, which matters because QFile::copy
        // refuses to overwrite.
        QString tmp = d.absoluteDir().absoluteFilePath("." + d.fileName() + "." +
                                                       QUuid::createUuid().toString(QUuid::Id128).left(12) + ".tmp");
        if (!QFile::copy(src, tmp)) return false;
        // std::rename replaces an existing target in one step, where QFile::rename would refuse.
        if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(dst).constData()) != 0) {
            QFile::remove(tmp);
            return false;
        }
        return true;
    }

    // Copies a file, or a folder with its contents, merging into a folder that already exists. It
    // stops at the first failure and leaves the entries copied so far.
    bool copyTree(const QString& src, const QString& dst)
    {
        QFileInfo s(src);
        // A link to a folder is not walked into, so a link pointing back up the tree cannot make
        // the recursion endless.
        if (!s.isDir() || s.isSymLink()) {
            if (QFileInfo::exists(dst) && QFileInfo(dst).isDir()) return false;
            return copyFile(src, dst);
        }
        if (!QDir().mkpath(dst)) return false;
        if (flag(FOF_NORECURSION)) return true;
        QDir dir(src);
        for (const QFileInfo& e :
             dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!copyTree(e.absoluteFilePath(), QDir(dst).absoluteFilePath(e.fileName()))) return false;
        return true;
    }

    // The added slash keeps siblings apart: "/a/bc" is not inside "/a/b", but "/a/b/c" is. A path
    // counts as inside itself, so callers must treat equality on their own.
    static bool inside(const QString& path, const QString& folder)
    {
        return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + "/");
    }

    static bool removeTree(const QString& path)
    {
        QFileInfo info(path);
        // A link to a folder is removed as a link; the folder it points to keeps its contents.
        if (info.isDir() && !info.isSymLink()) return QDir(path).removeRecursively();
        return QFile::remove(path);
    }

    int copyOrMove(const std::vector<std::string>& fromNames, const std::vector<std::string>& toNames)
    {
        const bool move = m_op.wFunc == FO_MOVE;
        const char* verb = move ? "Verschieben" : "Kopieren";
        if (toNames.empty()) return fail(ERROR_INVALID_PARAMETER, "");
        std::vector<QString> sources;
        QString missing;
        if (!expand(fromNames, sources, &missing))
            return fail(ERROR_FILE_NOT_FOUND, QString("Die Datei \"%1\" wurde nicht gefunden.").arg(missing));

        std::vector<QString> targets;
        // Several targets are paired with the expanded sources by position, so the counts must
        // match after wildcards are resolved. A single target takes the other branch even with
        // FOF_MULTIDESTFILES.
        if (flag(FOF_MULTIDESTFILES) && toNames.size() > 1) {
            if (toNames.size() != sources.size()) return fail(ERROR_INVALID_PARAMETER, "");
            for (const auto& t : toNames) targets.push_back(absolute(t));
        } else {
            QString to = absolute(toNames[0]);
            // A leading wildcard makes the target a folder even if it matches just one file. With
            // a missing "out", copying "*.txt" that matches a.txt gives "out/a.txt", while copying
            // plain "a.txt" gives a file named "out".
            bool many = sources.size() > 1 || hasWildcard(QString::fromStdString(fromNames[0]));
            if (QFileInfo(to).isDir() || many) {
                if (!QFileInfo(to).isDir()) {
                    if (!flag(FOF_NOCONFIRMMKDIR) &&
                        !ask(QString("Der Ordner \"%1\" existiert nicht.\n\nSoll er erstellt werden?").arg(to)))
                        return cancelled();
                    if (!QDir().mkpath(to))
                        return fail(ERROR_PATH_NOT_FOUND,
                                    QString("Der Ordner \"%1\" kann nicht erstellt werden.").arg(to));
                }
                for (const QString& s : sources) targets.push_back(QDir(to).absoluteFilePath(QFileInfo(s).fileName()));
            } else {
                targets.push_back(to);
            }
        }

        for (size_t i = 0; i < sources.size(); ++i) {
            const QString& src = sources[i];
            QString dst = targets[i];
            // A folder copied into itself would keep meeting its own copy. Copying "/a" into the
            // existing folder "/a" gives the target "/a/a" and is refused here; an identical
            // source and target is dealt with below.
            if (QFileInfo(src).isDir() && inside(dst, src) && dst != src)
                return fail(ERROR_INVALID_PARAMETER,
                            QString("Der Zielordner ist ein Unterordner des Quellordners \"%1\".").arg(src));
            if (!QDir().mkpath(QFileInfo(dst).absolutePath()))
                return fail(
                    ERROR_PATH_NOT_FOUND,
                    QString("Der Ordner \"%1\" kann nicht erstellt werden.").arg(QFileInfo(dst).absolutePath()));
            if (QFileInfo::exists(dst)) {
                // Copying something onto itself makes a "Kopie von" duplicate, even without
                // FOF_RENAMEONCOLLISION.
                if (dst == src || flag(FOF_RENAMEONCOLLISION)) {
                    if (move && dst == src) continue; // already there
                    dst = freeName(dst);
                } else if (!QFileInfo(dst).isDir()) {
                    if (!ask(QString("Die Datei \"%1\" ist bereits vorhanden.\n\nMöchten Sie sie ersetzen?").arg(dst)))
                        return cancelled();
                }
            }
            bool ok = false;
            if (move) {
                // An existing target folder is to be merged into, which rename cannot do, so that
                // case goes straight to copying.
                bool targetIsDir = QFileInfo(dst).isDir();
                if (!targetIsDir)
                    ok = std::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) == 0;
                // EXDEV means source and target lie on different file systems, where only copying
                // and deleting works. Other rename errors count as failures. The source is removed
                // only after the whole copy succeeded.
                if (!ok && (targetIsDir || errno == EXDEV)) ok = copyTree(src, dst) && removeTree(src);
            } else {
                ok = copyTree(src, dst);
            }
            if (!ok)
                return fail(ERROR_ACCESS_DENIED, QString("Fehler beim %1 von \"%2\" nach \"%3\".").arg(verb, src, dst));
        }
        return 0;
    }

    int rename(const std::vector<std::string>& fromNames, const std::vector<std::string>& toNames)
    {
        if (fromNames.size() != 1 || toNames.size() != 1) return fail(ERROR_INVALID_PARAMETER, "");
        QString src = absolute(fromNames[0]);
        if (!QFileInfo::exists(src))
            return fail(ERROR_FILE_NOT_FOUND, QString("Die Datei \"%1\" wurde nicht gefunden.").arg(src));
        // absolute() would not do here: it places a bare name in the current folder instead of the
        // source's.
        QString to = QString::fromStdString(ToNativeSeparators(toNames[0]));
        // a bare new name stays in the source's folder
        QString dst =
            QDir::cleanPath(QDir::isAbsolutePath(to) ? to : QFileInfo(src).absoluteDir().absoluteFilePath(to));
        if (dst == src) return 0;
        if (QFileInfo::exists(dst) && QFileInfo(dst).canonicalFilePath() != QFileInfo(src).canonicalFilePath())
            return fail(ERROR_ALREADY_EXISTS,
                        QString("\"%1\" kann nicht umbenannt werden: \"%2\" ist bereits vorhanden.").arg(src, dst));
        if (std::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) != 0)
            return fail(ERROR_ACCESS_DENIED, QString("\"%1\" kann nicht umbenannt werden.").arg(src));
        return 0;
    }

    int remove(const std::vector<std::string>& fromNames)
    {
        std::vector<QString> targets;
        QString missing;
        if (!expand(fromNames, targets, &missing))
            return fail(ERROR_FILE_NOT_FOUND, QString("Die Datei \"%1\" wurde nicht gefunden.").arg(missing));
        // Wildcards without a match end in success, with no question asked.
        if (targets.empty()) return 0;
        const bool trash = flag(FOF_ALLOWUNDO);
        // One question covers the whole list: a single entry is named, several are only counted.
        QString what = targets.size() == 1 ? QString("\"%1\"").arg(QFileInfo(targets[0]).fileName())
                                           : QString("diese %1 Elemente").arg(targets.size());
        if (!ask(trash ? QString("Möchten Sie %1 wirklich in den Papierkorb verschieben?").arg(what)
                       : QString("Möchten Sie %1 wirklich löschen?").arg(what)))
            return cancelled();
        for (const QString& t : targets) {
            // The root is refused before either way of deleting is tried.
            if (QFileInfo(t).isRoot())
                return fail(ERROR_ACCESS_DENIED, QString("\"%1\" kann nicht gelöscht werden.").arg(t));
            // When moving to the trash fails, the entry is not deleted for good instead; the
            // operation reports the failure.
            bool ok = trash ? QFile::moveToTrash(t) : removeTree(t);
            if (!ok) return fail(ERROR_ACCESS_DENIED, QString("\"%1\" kann nicht gelöscht werden.").arg(t));
        }
        return 0;
    }

    SHFILEOPSTRUCT& m_op;
};

} // namespace

int SHFileOperation(LPSHFILEOPSTRUCT lpFileOp)
{
    // The one error that leaves the last error untouched.
    if (!lpFileOp) return ERROR_INVALID_PARAMETER;
    // Reset here because ask() only ever sets it, and callers may reuse a structure.
    lpFileOp->fAnyOperationsAborted = FALSE;
    return Operation(*lpFileOp).Run();
}
