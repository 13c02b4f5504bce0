// A project type: one kind of paper product described as data, read from its archive in the
// types folder ("index.xml" and a small preview picture). The data manager makes one per archive
// at start-up and keeps them for the run.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/TypedPtr.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CCategory;
class CPictureInfo;

typedef CTypedPtrList<CObList, CCategory*> CPrjCategoryList;

class CPrjType : public CObject
{
    DECLARE_DYNAMIC(CPrjType)
public:
    // Reads the archive. An archive that cannot be read, lacks "index.xml" or does not parse
    // leaves every text empty, the id and the install type -1 and no preview picture.
    explicit CPrjType(LPCTSTR lpszArchivePath);
    ~CPrjType() override;
    CPrjType(const CPrjType&) = delete;
    CPrjType& operator=(const CPrjType&) = delete;

    int GetId() const { return m_nId; }
    CString GetName() const { return m_strName; }
    CString GetVersion() const { return m_strVersion; }
    CString GetTplExt() const { return m_strTplExt; }
    CString GetPrjExt() const { return m_strPrjExt; }
    CString GetTplFamilyExt() const { return m_strTplFamilyExt; }
    CString GetDataPath() const { return m_strDataPath; }
    CString GetBlankoDatFile() const { return m_strBlankoDatFile; }
    CString GetDpDatFile() const { return m_strDpDatFile; }
    CString GetPreviewFile() const { return m_strPreviewFile; }
    CString GetInstallKey() const { return m_strInstallKey; }
    // Where the template data lie (profile value named by the install key): 0 below the local
    // data folder, 1 below the install path, 2 local first and then the install path.
    int GetInstallType() const { return m_nInstallType; }
    // The owned preview picture, or null.
    CPictureInfo* GetPreviewPicture() const { return m_pPreview; }

    // The templates of the blank-paper (or design-paper) category list, for progress counts.
    // The type holds no category lists yet, so this is 0.
    int CountTemplates(BOOL bBlanko) const;

    // The owned blank-paper and design-paper categories.
    CPrjCategoryList& GetBlankoCategories() { return m_blanko; }
    CPrjCategoryList& GetDpCategories() { return m_dp; }
    // The first category with the id (or the name, without regard to case), blank paper first.
    CCategory* FindCategoryById(int nId) const;
    CCategory* FindCategoryByName(const CString& strName) const;

private:
    void ReadArchive(const CString& strPath);

    CPictureInfo* m_pPreview = nullptr;
    CString m_strDataPath;
    CString m_strName;
    CString m_strVersion;
    CString m_strPreviewFile;
    CString m_strPrjExt;
    CString m_strTplExt;
    CString m_strInstallKey;
    int m_nId = -1;
    CString m_strBlankoDatFile;
    CString m_strDpDatFile;
    CString m_strTplFamilyExt;
    int m_nInstallType = -1;
    CPrjCategoryList m_blanko;
    CPrjCategoryList m_dp;
};
