/*
 * Takes the whole result of a search at once and then walks it as a snapshot. FindFile fills
 * m_found and m_root, FindNextFile moves m_next, and the getters read the entry that current()
 * picks. Until the first FindNextFile there is no current entry, and the getters return empty,
 * zero or FALSE.
 */
#include "platform/mfc/FileFind.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    if (!FindMatchingFiles(pstrName ? pstrName : "*.*", m_found, &m_root)) {
        m_found.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_next >= m_found.size()) return FALSE;
    // The step happens before the answer, so the final entry is readable although FALSE comes
    // back. With two matches the calls return TRUE, then FALSE; a third call stays on the second
    // entry.
    ++m_next;
    return m_next < m_found.size();
}

void CFileFind::Close()
{
    m_found.clear();
    m_next = 0;
    m_root.clear();
}

const WIN32_FIND_DATA* CFileFind::current() const
{
    // m_next is one-based here: 1 selects m_found[0].
    return m_next > 0 && m_next <= m_found.size() ? &m_found[m_next - 1] : nullptr;
}

CString CFileFind::GetFileName() const
{
    const WIN32_FIND_DATA* f = current();
    return f ? CString(f->cFileName) : CString();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetFilePath() const
{
    const WIN32_FIND_DATA* f = current();
    return f ? CString(m_root + f->cFileName) : CString();
}

CString CFileFind::GetRoot() const { return current() ? CString(m_root) : CString(); }

ULONGLONG CFileFind::GetLength() const
{
    const WIN32_FIND_DATA* f = current();
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
    return f ? ((ULONGLONG)f->nFileSizeHigh << 32) | f->nFileSizeLow : 0;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    const WIN32_FIND_DATA* f = current();
    if (!f || !pTimeStamp) return FALSE;
    *pTimeStamp = f->ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    const WIN32_FIND_DATA* f = current();
    if (!f || !pTimeStamp) return FALSE;
    *pTimeStamp = f->ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    const WIN32_FIND_DATA* f = current();
    if (!f || !pTimeStamp) return FALSE;
    *pTimeStamp = f->ftCreationTime;
    return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    const WIN32_FIND_DATA* f = current();
    return f && (f->dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    const WIN32_FIND_DATA* f = current();
    return f && IsDirectory() && (std::strcmp(f->cFileName, ".") == 0 || std::strcmp(f->cFileName, "..") == 0);
}
