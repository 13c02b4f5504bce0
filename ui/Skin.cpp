/*
 * Reads single entries out of a skin's zip archive into global memory. GetFile opens the archive
 * on demand, finds the entry, copies it out in chunks and hands the block to the caller.
 * Exceptions from the archive are deleted here, so callers only have to test for false or null.
 */
#include "ui/Skin.h"

#include "platform/mfc/Exception.h"

#include <algorithm>

CSkin::CSkin(LPCTSTR lpszPath, LPCTSTR lpszName) : m_strPath(lpszPath), m_strName(lpszName) {}

CSkin::~CSkin() { Close(); }

bool CSkin::Open()
{
    Close();
    try {
        return m_archive.Open(m_strPath, CZipArchive::zipOpenReadOnly);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

void CSkin::Close()
{
    if (m_archive.IsClosed()) return;
    try {
        m_archive.Close(CZipArchive::afAfterException);
    } catch (CException* e) {
        e->Delete();
    }
}

HGLOBAL CSkin::GetFile(LPCTSTR lpszEntry, DWORD& dwSize)
{
    // Cleared first, so that each null return below leaves a count of 0.
    dwSize = 0;
    if (m_archive.IsClosed() && !Open()) return nullptr;
    HGLOBAL h = nullptr;
    try {
        ZIP_INDEX_TYPE i = m_archive.FindFile(lpszEntry);
        if (i == ZIP_FILE_INDEX_NOT_FOUND) return nullptr;
        CZipFileHeader info;
        if (!m_archive.GetFileInfo(info, i) || info.m_uUncomprSize > CZipArchive::MaxMemoryExtract) return nullptr;
        DWORD total = DWORD(info.m_uUncomprSize);
        // An empty entry still gets one byte, because a movable block of size 0 has no memory to
        // lock. The block can be larger than the entry, so dwSize is the length to use.
        h = GlobalAlloc(GHND, total ? total : 1);
        if (!h) return nullptr;
        if (!m_archive.OpenFile(i)) {
            GlobalFree(h);
            return nullptr;
        }
        BYTE* p = static_cast<BYTE*>(GlobalLock(h));
        DWORD got = 0;
        // An entry of 150000 bytes arrives as 65535, 65535 and 18930. A read of 0 bytes ends the
        // loop early.
        while (got < total) {
            DWORD n = m_archive.ReadFile(p + got, std::min<DWORD>(65535, total - got));
            if (n == 0) break;
            got += n;
        }
        GlobalUnlock(h);
        m_archive.CloseFile(got < total);
        if (got < total) { // a damaged entry gives nothing rather than a half-read picture
            GlobalFree(h);
            return nullptr;
        }
        dwSize = total;
        return h;
    } catch (CException* e) {
        e->Delete();
        // Closing can throw as well; its own try makes sure the block below is still freed.
        try {
            m_archive.CloseFile(true);
        } catch (CException* e2) {
            e2->Delete();
        }
        if (h) GlobalFree(h);
        return nullptr;
    }
}
