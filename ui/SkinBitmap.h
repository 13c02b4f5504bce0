// A shared skin picture of the skin's "resources": the archive entry "<base>.<ext>".
#pragma once

#include "platform/mfc/String.h"

class CPictureInfo;
class CZipArchive;

class CSkinBitmap
{
public:
    CSkinBitmap(LPCTSTR lpszId, LPCTSTR lpszBase, LPCTSTR lpszExt);
    ~CSkinBitmap();
    CSkinBitmap(const CSkinBitmap&) = delete;
    CSkinBitmap& operator=(const CSkinBitmap&) = delete;

    // Replaces the picture by the entry read as a BMP file; a missing entry leaves an empty holder.
    bool Load(CZipArchive& archive);
    CString GetId() const { return m_strId; }
    CPictureInfo* GetPicture() const { return m_pPicture; }

private:
    CString m_strId;
    CString m_strBase;
    CString m_strExt;
    CPictureInfo* m_pPicture = nullptr;
};
