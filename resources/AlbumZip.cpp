/*
 * Writes and deletes single entries of an open album archive and tells the user when an archive
 * fails. Writing deletes first, so a name occurs once; failures to add leave as zip exceptions for
 * the caller that opened the archive.
 */
#include "resources/AlbumZip.h"

#include "core/PathUtils.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Exception.h"
#include "platform/zip/ZipArchive.h"

void WriteAlbumEntry(CZipArchive& zip, const CString& strName, const void* pData, size_t nSize)
{
    DeleteAlbumEntry(zip, strName);
    CZipMemFile mf;
    if (nSize) mf.Write(pData, nSize);
    // After Write the position is at the end of the data, so it is set back before the file is
    // added.
    mf.SeekToBegin();
    if (!zip.AddNewFile(mf, strName)) CZipException::Throw(CZipException::genericError, zip.GetArchivePath());
}

void WriteAlbumEntry(CZipArchive& zip, const CString& strName, HGLOBAL hBlock, DWORD nSize)
{
    const void* p = hBlock ? GlobalLock(hBlock) : nullptr;
    try {
        // A null or unlockable block gives an empty entry, not a missing one.
        WriteAlbumEntry(zip, strName, p, p ? nSize : 0);
    } catch (...) {
        // The block is unlocked on the failing path too; freeing it remains the caller's task.
        if (p) GlobalUnlock(hBlock);
        throw;
    }
    if (p) GlobalUnlock(hBlock);
}

void DeleteAlbumEntry(CZipArchive& zip, const CString& strName)
{
    if (strName.IsEmpty()) return;
    // Every entry of that name, whatever its letter case.
    while (zip.FindFile(strName) != ZIP_FILE_INDEX_NOT_FOUND) {
        CZipStringArray names{strName};
        // If deleting fails, FindFile would keep finding the same entry, so the loop ends.
        if (!zip.DeleteFiles(names)) break;
    }
}

void ReportAlbumArchiveError(const CString& strArchivePath, CException* e, bool bWriting)
{
    ReportAlbumArchiveError(strArchivePath, e ? e->GetMessage() : CString(), bWriting);
}

void ReportAlbumArchiveError(const CString& strArchivePath, const CString& strReason, bool bWriting)
{
    CString reason = strReason;
    CString path = PathForMessage(strArchivePath);
    // The zip kit names the archive as it was given.
    reason.Replace(strArchivePath, path);
    CString msg;
    if (bWriting)
        msg.Format("Das Album %s konnte nicht geändert werden; es bleibt, wie es war.\n%s", path.GetString(),
                   reason.GetString());
    else
        msg.Format("Das Album %s kann nicht gelesen werden.\n%s", path.GetString(), reason.GetString());
    AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
}
