/*
 * Supplies the exceptions' German texts and the functions that throw them. The AfxThrow functions
 * create the object with new and throw the pointer; the catcher shows or copies the text and then
 * calls Delete. GetErrorMessage and ReportError both take their text from the virtual GetMessage,
 * so a derived class needs to override only that. Errors of system calls enter through
 * ThrowOsError, which maps errno to a cause.
 */
#include "platform/mfc/Exception.h"
#include "platform/base/MessageBox.h"

#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

void CException::Delete()
{
    // An object made with bAutoDelete FALSE stays alive. Otherwise the pointer is dead after this
    // call.
    if (m_bAutoDelete) delete this;
}

CString CException::GetMessage() const { return "Ein unbekannter Fehler ist aufgetreten."; }

BOOL CException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Set even when the call goes on to return FALSE.
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0) return FALSE;
    CString msg = GetMessage();
    // One byte is kept for the terminator: nMaxError 10 copies at most 9 bytes. A shortened text
    // still returns TRUE.
    size_t n = std::min((size_t)msg.GetLength(), (size_t)nMaxError - 1);
    std::memcpy(lpszError, msg.GetString(), n);
    lpszError[n] = 0;
    return TRUE;
}

// The exclamation icon is added to whatever nType asks for; the message id is not used.
int CException::ReportError(UINT nType, UINT) const { return AfxMessageBox(GetMessage(), nType | MB_ICONEXCLAMATION); }

CString CMemoryException::GetMessage() const { return "Nicht genügend Arbeitsspeicher."; }
CString CNotSupportedException::GetMessage() const { return "Der Vorgang wird nicht unterstützt."; }
CString CInvalidArgException::GetMessage() const { return "Ungültiges Argument."; }

CString CFileException::GetMessage() const
{
    // Without a name the placeholder keeps the sentence complete.
    const char* name = m_strFileName.IsEmpty() ? "unbekannt" : m_strFileName.GetString();
    CString s;
    switch (m_cause) {
    case fileNotFound: s.Format("%s wurde nicht gefunden.", name); break;
    case badPath: s.Format("%s enthält einen ungültigen Pfad.", name); break;
    case tooManyOpenFiles: s.Format("%s konnte nicht geöffnet werden, da zu viele Dateien geöffnet sind.", name); break;
    case accessDenied: s.Format("Zugriff auf %s verweigert.", name); break;
    case invalidFile: s.Format("Für %s wurde ein ungültiges Dateihandle verwendet.", name); break;
    case removeCurrentDir:
        s.Format("%s konnte nicht entfernt werden, da es das aktuelle Verzeichnis ist.", name);
        break;
    case directoryFull: s.Format("%s konnte nicht erstellt werden, da das Verzeichnis voll ist.", name); break;
    case badSeek: s.Format("Positionieren in %s fehlgeschlagen.", name); break;
    case hardIO: s.Format("Beim Zugriff auf %s ist ein Hardware-E/A-Fehler aufgetreten.", name); break;
    case sharingViolation: s.Format("Beim Zugriff auf %s ist ein Freigabeverstoß aufgetreten.", name); break;
    case lockViolation: s.Format("Beim Sperren eines Bereichs von %s ist ein Fehler aufgetreten.", name); break;
    case diskFull: s.Format("Der Datenträger ist voll, während auf %s zugegriffen wurde.", name); break;
    case endOfFile: s.Format("Es wurde versucht, über das Ende von %s hinaus zuzugreifen.", name); break;
    // Also reached for none and genericException.
    default: s.Format("Beim Zugriff auf %s ist ein unbekannter Fehler aufgetreten.", name); break;
    }
    return s;
}

// Expects errno values, not Windows error codes. directoryFull and endOfFile do not come from
// here; they must be thrown by cause.
int CFileException::OsErrorToException(LONG e)
{
    switch (e) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    // rmdir gives EBUSY for a directory in use, but an EBUSY from any other call gets the same
    // cause.
    case EBUSY: return removeCurrentDir;
    case ESPIPE:
    // lseek gives EINVAL for a bad offset; an EINVAL from other calls is reported as badSeek too.
    case EINVAL: return badSeek;
    case EIO: return hardIO;
    // The file is a program being executed and cannot be opened for writing.
    case ETXTBSY: return sharingViolation;
    case EDEADLK:
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, const char* lpszFileName)
{
    // Returns normally for 0, so a caller can pass a result on without testing it. ENOENT throws a
    // CFileException with cause fileNotFound and keeps the errno in m_lOsError.
    if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

CString CArchiveException::GetMessage() const
{
    const char* name = m_strFileName.IsEmpty() ? "unbekannt" : m_strFileName.GetString();
    CString s;
    switch (m_cause) {
    case readOnly: s.Format("Es wurde versucht, in das zum Lesen geöffnete Archiv %s zu schreiben.", name); break;
    case endOfFile: s.Format("Beim Lesen von %s wurde das Dateiende unerwartet erreicht.", name); break;
    case writeOnly: s.Format("Es wurde versucht, aus dem zum Schreiben geöffneten Archiv %s zu lesen.", name); break;
    // The three causes share one text; only m_cause tells them apart.
    case badIndex:
    case badClass:
    case badSchema: s.Format("%s hat ein ungültiges Format.", name); break;
    default: s.Format("Beim Zugriff auf das Archiv %s ist ein unbekannter Fehler aufgetreten.", name); break;
    }
    return s;
}

// These must throw objects from new, since Delete ends in "delete this". A handler has to catch a
// pointer, such as CException*; catching by reference does not match.
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowFileException(int cause, LONG lOsError, const char* lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}
void AfxThrowArchiveException(int cause, const char* lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
