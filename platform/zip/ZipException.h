// The zip kit's exception, thrown as a pointer like the class library's: catch (CException* e).
#pragma once

#include "platform/mfc/Exception.h"
#include "platform/zip/ZipTypes.h"

class CZipException : public CException
{
    DECLARE_DYNAMIC(CZipException)
public:
    enum ZipErrors {
        noError,
        genericError,
        badZipFile, // damaged entry or headers that contradict each other
        badCrc,
        tooLongData,  // an entry too large to be read into memory
        badPassword,  // encrypted entry
        platfNotSupp, // unsupported compression method
        cdirNotFound, // not a zip archive, or its central directory is damaged
        outOfBounds,
        badPath, // an entry name that would leave the target folder
        internalError,
        dataError, // compressed data that cannot be inflated
        memError,
        errNo // a file system error; m_iSystemError holds errno
    };

    explicit CZipException(int iCause = genericError, LPCTSTR lpszZipName = nullptr, int iSystemError = 0);

    [[noreturn]] static void Throw(int iCause = genericError, LPCTSTR lpszZipName = nullptr, int iSystemError = 0);

    CZipString GetErrorDescription() const { return GetMessage(); }
    CString GetMessage() const override;

    int m_iCause;
    CZipString m_szFileName; // the archive's path as the caller gave it
    int m_iSystemError;
};
