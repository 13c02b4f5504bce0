// The class library's exceptions. They are thrown as pointers (throw new CFileException(...))
// and the catcher calls Delete().
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

// Base of the exceptions below; a handler for CException* catches them all. Release a caught
// exception with Delete, not with delete, because only Delete respects m_bAutoDelete.
class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    // Pass FALSE for an object that was not created with new, such as a static one; Delete then
    // leaves it alone.
    explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
    void Delete();
    // Returns FALSE only when there is no buffer to write to.
    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // The German text a user is shown for this exception.
    virtual CString GetMessage() const;
    // Shows the exception's message in a message box; returns the box's result.
    virtual int ReportError(UINT nType = 0 /*MB_OK*/, UINT nMessageID = 0) const;

protected:
    BOOL m_bAutoDelete = TRUE;
};

class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CString GetMessage() const override;
};

class CNotSupportedException : public CException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CString GetMessage() const override;
};

class CInvalidArgException : public CException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CString GetMessage() const override;
};

// m_cause selects the text shown to the user, while m_lOsError keeps the exact errno, which the
// mapping to causes loses: EACCES and EROFS both become accessDenied.
class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    CFileException(int cause = none, LONG lOsError = -1, const char* lpszArchiveName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
    {}
    CString GetMessage() const override;
    // Maps an errno value to a cause.
    static int OsErrorToException(LONG lOsError);
    static void ThrowOsError(LONG lOsError, const char* lpszFileName = nullptr);

    int m_cause;
    // Stays -1 when the thrower gave no system error.
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    // Numbered separately from CFileException: endOfFile is 3 here but 14 there, so compare
    // m_cause only with the enum of its own class.
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };
    CArchiveException(int cause = none, const char* lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName)
    {}
    CString GetMessage() const override;

    int m_cause;
    CString m_strFileName;
};

// Because of noreturn, callers such as CArray::checked need no code after the call; each of these
// functions must therefore leave by throwing.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, const char* lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* lpszArchiveName = nullptr);
