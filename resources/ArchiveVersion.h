// The format version of a class-library archive, kept with the archive itself: classes whose
// stored fields changed over time ask the archive they are being read from or written to.
// An archive nobody set a version for holds the program's own format.
#pragma once

#include "platform/mfc/String.h"

class CArchive;

#define ORVIK_FORMAT_VERSION "4.1"

CString GetArchiveVersion(const CArchive& ar);
void SetArchiveVersion(const CArchive& ar, const CString& strVersion);
void ClearArchiveVersion(const CArchive& ar);
// True when the archive's version compares as a byte string not below lpszVersion.
bool ArchiveVersionAtLeast(const CArchive& ar, LPCTSTR lpszVersion);

// Sets the version for the lifetime of the scope.
class CArchiveVersionScope
{
public:
    CArchiveVersionScope(const CArchive& ar, const CString& strVersion) : m_ar(ar)
    {
        SetArchiveVersion(ar, strVersion);
    }
    ~CArchiveVersionScope() { ClearArchiveVersion(m_ar); }
    CArchiveVersionScope(const CArchiveVersionScope&) = delete;
    CArchiveVersionScope& operator=(const CArchiveVersionScope&) = delete;

private:
    const CArchive& m_ar;
};
