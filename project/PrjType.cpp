#include "project/PrjType.h"

#include "project/Category.h"
#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/Exception.h"
#include "platform/zip/ZipArchive.h"
#include "plugins/common/PictureInfo.h"

IMPLEMENT_DYNAMIC(CPrjType, CObject)

CPrjType::CPrjType(LPCTSTR lpszArchivePath) { ReadArchive(lpszArchivePath ? lpszArchivePath : ""); }

CPrjType::~CPrjType()
{
    delete m_pPreview;
    for (CPrjCategoryList* list : {&m_blanko, &m_dp})
        while (!list->IsEmpty()) delete list->RemoveHead();
}

CCategory* CPrjType::FindCategoryById(int nId) const
{
    for (const CPrjCategoryList* list : {&m_blanko, &m_dp})
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (CCategory* c = list->GetNext(pos); c->GetId() == nId) return c;
    return nullptr;
}

CCategory* CPrjType::FindCategoryByName(const CString& strName) const
{
    for (const CPrjCategoryList* list : {&m_blanko, &m_dp})
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (CCategory* c = list->GetNext(pos); c->GetName().CompareNoCase(strName) == 0) return c;
    return nullptr;
}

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
        HGLOBAL index = nullptr;
        ExtractZipEntry(zip, "index.xml", index, size);
        XmlDocumentRef doc(index ? XmlLoadFromMemory(index, size) : nullptr);
        if (index) GlobalFree(index);
        XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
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
            if (!m_strInstallKey.IsEmpty()) m_nInstallType = (int)ProfileGetInt("Settings", m_strInstallKey, -1);
            HGLOBAL preview = nullptr;
            if (ExtractZipEntry(zip, m_strPreviewFile, preview, size)) {
                m_pPreview = new CPictureInfo;
                m_pPreview->AttachBmpFile(GlobalLock(preview), size);
                GlobalUnlock(preview);
                GlobalFree(preview);
            }
        }
    } catch (CException* e) {
        e->Delete();
    }
    zip.Close(CZipArchive::afAfterException);
}

int CPrjType::CountTemplates(BOOL) const { return 0; }
