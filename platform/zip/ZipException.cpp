/*
 * Builds, throws and words the zip kit's errors. Throw() puts the cause, archive path and errno
 * into a heap object, and GetMessage() later turns these three fields into German text for the
 * user. Nothing is formatted until a handler asks for the message.
 */
#include "platform/zip/ZipException.h"

IMPLEMENT_DYNAMIC(CZipException, CException)

CZipException::CZipException(int iCause, LPCTSTR lpszZipName, int iSystemError)
    : m_iCause(iCause), m_szFileName(lpszZipName), m_iSystemError(iSystemError)
{}

void CZipException::Throw(int iCause, LPCTSTR lpszZipName, int iSystemError)
{
    throw new CZipException(iCause, lpszZipName, iSystemError);
}

CString CZipException::GetMessage() const
{
    // A file system error is worded by CFileException from the errno value. With errNo and a
    // system error of 0 there is nothing to translate, so control goes on to the default text of
    // the switch.
    if (m_iCause == errNo && m_iSystemError != 0) {
        CFileException fe(CFileException::OsErrorToException(m_iSystemError), m_iSystemError, m_szFileName);
        return fe.GetMessage();
    }
    const char* name = m_szFileName.IsEmpty() ? "unbekannt" : m_szFileName.GetString();
    CString s;
    switch (m_iCause) {
    case badZipFile: s.Format("Das Zip-Archiv %s ist beschädigt.", name); break;
    case badCrc: s.Format("Eine Datei im Zip-Archiv %s ist beschädigt (falsche Prüfsumme).", name); break;
    case tooLongData: s.Format("Eine Datei im Zip-Archiv %s ist zu groß, um gelesen zu werden.", name); break;
    case badPassword:
        s.Format("Eine Datei im Zip-Archiv %s ist verschlüsselt und kann nicht gelesen werden.", name);
        break;
    case platfNotSupp:
        s.Format("Eine Datei im Zip-Archiv %s ist mit einem nicht unterstützten Verfahren gepackt.", name);
        break;
    case cdirNotFound: s.Format("%s ist kein Zip-Archiv oder ist beschädigt.", name); break;
    case outOfBounds: s.Format("Ungültiger Zugriff auf das Zip-Archiv %s.", name); break;
    case badPath: s.Format("Das Zip-Archiv %s enthält einen unzulässigen Dateinamen.", name); break;
    case dataError: s.Format("Die gepackten Daten im Zip-Archiv %s sind beschädigt.", name); break;
    case memError: s.Format("Nicht genügend Arbeitsspeicher für das Zip-Archiv %s.", name); break;
    // Also reached by genericError, internalError and noError, which have no wording of their own.
    default: s.Format("Beim Zugriff auf das Zip-Archiv %s ist ein Fehler aufgetreten.", name); break;
    }
    return s;
}
