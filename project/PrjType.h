// A project type: one kind of paper product described as data, read from its archive in the
// types folder ("index.xml" and a small preview picture), with its two category lists read from
// the category files in its data folder. The data manager makes one per archive at start-up and
// keeps them for the run.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "project/CategoryList.h"

class CPictureInfo;

// Category and family files are declared in this encoding.
inline constexpr char kPrjDataEncoding[] = "ISO-8859-2";

class CPrjType : public CObject
{
    DECLARE_DYNAMIC(CPrjType)
public:
    // Reads the archive, then both category lists. An archive that cannot be read, lacks
    // "index.xml" or does not parse leaves every text empty, the id and the install type -1, no
    // preview picture and no categories.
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

    CCategoryList& GetBlankoCategories() { return m_blanko; }
    CCategoryList& GetDpCategories() { return m_dp; }
    CCategoryList& GetCategories(BOOL bBlanko) { return bBlanko ? m_blanko : m_dp; }

    // Reads both category files again. Always true.
    BOOL LoadCategories();
    // Rewrites one category file from its list; true when the file was written.
    BOOL SaveBlankoCategories();
    BOOL SaveDpCategories();
    // True when that very category object is in the list.
    BOOL IsBlankoCategory(const CCategory* pCategory) const { return m_blanko.Contains(pCategory); }
    BOOL IsDpCategory(const CCategory* pCategory) const { return m_dp.Contains(pCategory); }
    // The first category of that id (or name, without regard to case), blank paper first.
    CCategory* FindCategoryById(int nId) const;
    CCategory* FindCategoryByName(const CString& strName) const;

    // The templates of the blank-paper (or design-paper) category list, for progress counts.
    int CountTemplates(BOOL bBlanko) const;

private:
    void ReadArchive(const CString& strPath);
    void LoadCategoryList(CCategoryList& list, const CString& strFile);
    BOOL SaveCategoryList(const CCategoryList& list, const CString& strFile);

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
    CCategoryList m_blanko;
    CCategoryList m_dp;
    CString m_strTplFamilyExt;
    int m_nInstallType = -1;
};
