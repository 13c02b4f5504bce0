// Reading and writing the entries of an album archive.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/String.h"

class CZipArchive;
class CException;

// Replaces the entry of that name (any case) by the bytes; throws what the zip kit throws.
void WriteAlbumEntry(CZipArchive& zip, const CString& strName, const void* pData, size_t nSize);
void WriteAlbumEntry(CZipArchive& zip, const CString& strName, HGLOBAL hBlock, DWORD nSize);
// Removes the entries of these names (any case); names not present are ignored.
void DeleteAlbumEntry(CZipArchive& zip, const CString& strName);

// Tells the user that the album archive could not be read or changed, with the reason.
void ReportAlbumArchiveError(const CString& strArchivePath, CException* e, bool bWriting);
void ReportAlbumArchiveError(const CString& strArchivePath, const CString& strReason, bool bWriting);
