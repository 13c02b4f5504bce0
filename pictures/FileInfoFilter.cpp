/*
 * Joins the chosen depth comparisons with or: flags 1 and 2 pass depths up to the reference, no
 * flags pass nothing.
 */
#include "pictures/FileInfoFilter.h"

#include "platform/imaging/ImageFiles.h"

// A bit in both masks ends up set.
void CFileInfoFilter::SetFlags(DWORD dwClear, DWORD dwSet) { m_dwFlags = (m_dwFlags & ~(dwClear & 7)) | (dwSet & 7); }

bool CFileInfoFilter::Matches(const CString& strPath)
{
    ImageFileInfo info;
    if (ImgGetFileInfo(strPath, &info) != IMG_SUCCESS) return false;
    bool bResult = false;
    if (m_dwFlags & 1) bResult = bResult || m_nReference == info.bitsPerPixel;
    if (m_dwFlags & 2) bResult = bResult || m_nReference > info.bitsPerPixel;
    if (m_dwFlags & 4) bResult = bResult || m_nReference < info.bitsPerPixel;
    return bResult;
}
