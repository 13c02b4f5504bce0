#include "project/PrjType.h"

#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Profile.h"
#include "platform/mfc/Exception.h"
#include "platform/zip/ZipArchive.h"
#include "plugins/common/PictureInfo.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CPrjType, CObject)

namespace {

// The entry (any letter case) in a new movable block; null when it is missing or unreadable.
HGLOBAL ExtractEntry(CZipArchive& zip, const CString& strName, DWORD& nSize)
{
    nSize = 0;
    if (strName.IsEmpty()) return nullptr;
    ZIP_INDEX_TYPE index = zip.FindFile(strName);
    if (index == ZIP_FILE_INDEX_NOT_FOUND) return nullptr;
    CZipMemFile mf;
    if (!zip.ExtractFile(index, mf)) return nullptr;
    size_t size = (size_t)mf.GetLength();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block) return nullptr;
    if (size) {
        std::memcpy(GlobalLock(block), mf.GetData(), size);
        GlobalUnlock(block);
    }
    nSize = (DWORD)size;
    return block;
}

}  // namespace

CPrjType::CPrjType(LPCTSTR lpszArchivePath) { ReadArchive(lpszArchivePath ? lpszArchivePath : ""); }

CPrjType::~CPrjType() { delete m_pPreview; }

void CPrjType::ReadArchive(const CString& strPath)
{
    CZipArchive zip;
    try {
        zip.Open(strPath, CZipArchive::zipOpenReadOnly);
    } catch (CException* e) {
        e->Delete();
        return;
    }
    try {
        DWORD size = 0;
        HGLOBAL index = ExtractEntry(zip, "index.xml", size);
        IXMLDocument* doc = index ? XmlLoadFromMemory(index, size) : nullptr;
        if (index) GlobalFree(index);
        IXMLElement* root = doc ? XmlGetRoot(doc) : nullptr;
        if (root) {
            // The root's name is not checked; its children are not read.
            XmlGetStringAttribute(root, "version", m_strVersion);
            XmlGetIntAttribute(root, "id", m_nId);
            XmlGetStringAttribute(root, "name", m_strName);
            XmlGetStringAttribute(root, "tpl_ext", m_strTplExt);
            XmlGetStringAttribute(root, "prj_ext", m_strPrjExt);
            XmlGetStringAttribute(root, "tpl_family_ext", m_strTplFamilyExt);
            XmlGetStringAttribute(root, "preview_file", m_strPreviewFile);
            XmlGetStringAttribute(root, "data_path", m_strDataPath);
            XmlGetStringAttribute(root, "blanko_dat_file", m_strBlankoDatFile);
            XmlGetStringAttribute(root, "dp_dat_file", m_strDpDatFile);
            XmlGetStringAttribute(root, "reg_install_key", m_strInstallKey);
            root->Release();
            if (!m_strInstallKey.IsEmpty()) m_nInstallType = (int)ProfileGetInt("Settings", m_strInstallKey, -1);
            if (HGLOBAL preview = ExtractEntry(zip, m_strPreviewFile, size)) {
                m_pPreview = new CPictureInfo;
                m_pPreview->AttachBmpFile(GlobalLock(preview), size);
                GlobalUnlock(preview);
                GlobalFree(preview);
            }
        }
        if (doc) doc->Release();
    } catch (CException* e) {
        e->Delete();
    }
    zip.Close(CZipArchive::afAfterException);
}

int CPrjType::CountTemplates(BOOL) const { return 0; }
