/*
 * Fills a project type from a zip archive and manages its two category lists. The constructor
 * first reads the archive's index into the text and number members and then loads the lists,
 * because the category file names come from that index. Loading builds one category object from
 * each child element of a category file; saving turns a list back into a document with one element
 * per category. Lookups by id or name go through m_blanko before m_dp.
 */
#include "project/PrjType.h"

#include <algorithm>

#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/Exception.h"
#include "platform/zip/ZipArchive.h"
#include "plugins/common/PictureInfo.h"
#include "project/Category.h"
#include "resources/DataManager.h"
#include "resources/ResourcePaths.h"

IMPLEMENT_DYNAMIC(CPrjType, CObject)

CPrjType::CPrjType(LPCTSTR lpszArchivePath)
{
    ReadArchive(lpszArchivePath ? lpszArchivePath : "");
    // The data manager is handed this object while its constructor still runs, so the values from
    // the archive must be in place first.
    LoadCategories();
}

CPrjType::~CPrjType()
{
    m_blanko.RemoveAll();
    m_dp.RemoveAll();
    delete m_pPreview;
}

void CPrjType::ReadArchive(const CString& strPath)
{
    CZipArchive zip;
    try {
        zip.Open(strPath, CZipArchive::zipOpenReadOnly);
    } catch (CException* e) {
        e->Delete();
        // Returning here keeps Close below for an archive that was really opened.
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
            // The install type stays -1 both when the archive names no key and when the profile
            // has no value under it.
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
        // Attributes read before the exception keep their values; nothing is rolled back.
        e->Delete();
    }
    zip.Close(CZipArchive::afAfterException);
}

BOOL CPrjType::LoadCategories()
{
    LoadCategoryList(m_blanko, m_strBlankoDatFile);
    LoadCategoryList(m_dp, m_strDpDatFile);
    return TRUE;
}

void CPrjType::LoadCategoryList(CCategoryList& list, const CString& strFile)
{
    // Emptied before the checks, so a reload whose file has gone leaves an empty list instead of
    // the old categories.
    list.RemoveAll();
    if (!g_pDataManager || strFile.IsEmpty()) return;
    CString path = g_pDataManager->GetPrjTypeDataFile(this, strFile);
    if (path.IsEmpty() || !IsRegularResourceFile(path)) return;
    XmlDocumentRef doc(XmlLoadFile(path));
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    if (!root) return;
    // Every child is a category, whatever its name.
    XmlForEachChild(root, [&](IXMLElement* e) {
        auto* category = new CCategory;
        // Keep this order: the category knows its type before it reads anything, and its paths are
        // resolved after the XML is read and before shape and picture are loaded.
        category->SetPrjType(this);
        category->ReadXml(e);
        category->ResolvePaths();
        category->LoadShape();
        category->LoadPicture();
        list.AddTail(category);
    });
}

BOOL CPrjType::SaveBlankoCategories()
{
    return SaveCategoryList(m_blanko, g_pDataManager ? g_pDataManager->GetPrjTypeSubFolder(this, TRUE) : CString());
}

BOOL CPrjType::SaveDpCategories()
{
    return SaveCategoryList(m_dp, g_pDataManager ? g_pDataManager->GetPrjTypeSubFolder(this, FALSE) : CString());
}

BOOL CPrjType::SaveCategoryList(const CCategoryList& list, const CString& strFile)
{
    if (strFile.IsEmpty()) return FALSE;
    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("categories", &root));
    if (!doc) return FALSE;
    XmlElementRef rootRef(root);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        XmlElementRef e(list.GetNext(pos)->WriteXml(doc));
        // The document is completed before the disk is touched, so a category that cannot be
        // written leaves an existing file as it was.
        if (!e || !XmlAddChild(root, e, -1)) return FALSE;
    }
    // The later of the two separators ends the folder part: "data/cards/list.xml" gives 10, so
    // "data/cards" is created. A bare name gives -1 and a file in the root gives 0; neither needs
    // a folder.
    int slash = std::max(strFile.ReverseFind('\\'), strFile.ReverseFind('/'));
    if (slash > 0 && !MakeFolderPath(strFile.Left(slash))) return FALSE;
    return XmlSaveFile(doc, strFile, kPrjDataEncoding);
}

CCategory* CPrjType::FindCategoryById(int nId) const
{
    if (CCategory* c = m_blanko.FindById(nId)) return c;
    return m_dp.FindById(nId);
}

CCategory* CPrjType::FindCategoryByName(const CString& strName) const
{
    if (CCategory* c = m_blanko.FindByName(strName)) return c;
    return m_dp.FindByName(strName);
}

int CPrjType::CountTemplates(BOOL bBlanko) const { return (bBlanko ? m_blanko : m_dp).CountTemplates(); }
