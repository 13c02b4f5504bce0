/*
 * Holds one shared picture and fills it from the skin's archive; each Load deletes the previous
 * picture, so pointers obtained earlier from GetPicture must not be used after it.
 */
#include "ui/SkinBitmap.h"

#include "platform/mfc/Exception.h"
#include "plugins/common/PictureInfo.h"

CSkinBitmap::CSkinBitmap(LPCTSTR lpszId, LPCTSTR lpszBase, LPCTSTR lpszExt)
    : m_strId(lpszId), m_strBase(lpszBase), m_strExt(lpszExt)
{}

CSkinBitmap::~CSkinBitmap() { delete m_pPicture; }

bool CSkinBitmap::Load(CZipArchive& archive)
{
    delete m_pPicture;
    m_pPicture = new CPictureInfo;
    CString entry;
    entry.Format("%s.%s", m_strBase.GetString(), m_strExt.GetString());
    try {
        m_pPicture->LoadFromZipEntry(entry, archive);
    } catch (CException* e) {
        // The new holder stays in place after a failed read.
        e->Delete();
    }
    return true;
}
