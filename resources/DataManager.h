// The resource data manager: data folders, resource types and their albums, the caches of loaded
// albums (5) and loaded objects (20), and the rules that turn a stored resource path into a file.
//
// Folders: albums and "albums.dat" live below the base data folder, which is the user's data
// folder ($XDG_DATA_HOME/Ostravel/<title>) + "DataPath"; files of install type 0 are looked for
// there first and then below the program folder + "DataPath". Relative resource paths never
// resolve outside the folder they are relative to.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "project/PrjType.h"
#include "resources/DataManagerBase.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"
#include "resources/ResTypeTable.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CPrjType;
typedef CTypedPtrList<CObList, CResType*> CResTypeList;
typedef CTypedPtrList<CObList, CPrjType*> CPrjTypeList;

struct CSortMode
{
    int nMode;
    CString strCaption;
};

class CDataManager;
extern CDataManager* g_pDataManager;

class CDataManager : public CDataManagerBase
{
public:
    CDataManager();
    ~CDataManager() override;
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;

    // Builds the resource types from the profile. Always true.
    BOOL LoadSettings();

    BOOL IsExtendedMode() const { return m_bExtended; }
    CString GetProgramFolder() const { return m_strProgramFolder; }
    CString GetInstallPath() const { return m_strInstallPath; }
    // The base data folder, where albums are kept and written.
    CString GetDataFolder() const;
    // The installed data below the program folder, read when the user's folder lacks a file.
    CString GetProgramDataFolder() const { return m_strProgramFolder + m_strDataPath; }
    CString GetInstallDataFolder() const { return m_strInstallPath + m_strDataPath; }
    BOOL HasResTypeOnInstallMedium() const;
    BOOL HasPrjTypeOnInstallMedium() const;

    // Project types: one per "*.zip" in the types folder (base data folder + "TypesPath"), in
    // name order. Always true.
    BOOL LoadProjectTypes();
    CString GetTypesFolder() const { return GetDataFolder() + m_strTypesPath; }
    CPrjTypeList& GetPrjTypeList() { return m_prjTypes; }
    int GetPrjTypeCount() const { return (int)m_prjTypes.GetCount(); }
    CPrjType* FindPrjTypeById(int nId) const;
    // base data folder + the type's data path; empty for null or a data path that would lead
    // elsewhere.
    CString GetPrjTypeFolder(const CPrjType* pType) const;
    // The type's blank-paper (or design-paper) category file, where it is written; empty for null
    // or a refused name.
    CString GetPrjTypeSubFolder(const CPrjType* pType, BOOL bBlanko) const;
    // A file of the type's data named relative to its folder: the user's copy when it exists, else
    // the installed one when that exists, else the user's name. Empty for a refused name.
    CString GetPrjTypeDataFile(const CPrjType* pType, const CString& strRelative) const;
    // The same below the user's type folder only, where changed files are written.
    CString GetPrjTypeWriteFile(const CPrjType* pType, const CString& strRelative) const;
    // Names read from type archives and data files stay inside the data folders: they begin with
    // a separator (they are joined to a folder as they stand) and have no ".." step, no drive
    // name and no network name. The empty name is allowed.
    static bool IsDataRelativeName(const CString& strName);
    // The template file name + "." + template extension (family extension for the alternative)
    // where the type's install type says it lies; empty when it is in none of its places.
    CString FindPrjTypeFile(const CPrjType* pType, const CString& strName) const;
    CString FindPrjTypeFileAlt(const CPrjType* pType, const CString& strName) const;
    int CountPrjTypeTemplates(const CPrjType* pType, BOOL bBlanko) const;
    // Writes the family file folder\name.<family extension> below the type folder, root
    // "tpl_family" with the attributes "folder" and "name".
    BOOL WriteTemplateFamilyFile(const CPrjType* pType, const CString& strFolder, const CString& strName) const;

    CResTypeList& GetResTypeList() { return m_resTypes; }
    CResType* FindResType(ResTypeId nId) const;
    CResType* FindResTypeOfAlbum(const COVAlbum* pAlbum) const;
    CResType* FindResTypeOfObject(const COVObj* pObj) const;
    COVAlbumList* GetAlbumList(CResType* pType, BOOL bBuiltIn);
    // For design-paper backgrounds (user albums) only those titled like the category.
    void CollectAlbums(CResType* pType, const CString& strCategoryName, COVAlbumList& out, BOOL bBuiltIn);
    BOOL CreateAlbum(CResType* pType, const CString& strTitle);
    BOOL DeleteAlbum(COVAlbum* pAlbum);
    COVAlbum* DuplicateAlbum(COVAlbum* pAlbum);
    CString GetAlbumArchivePath(const COVAlbum* pAlbum) const;
    CString MakeNewImagePath(CResType* pType, const CString& strExtension);
    // A file the user brings in from elsewhere, copied (a clipart's mask with it) into the
    // "images" folder of the type in the user's data folder under a name no file there begins
    // with, so that a page can name it by a path its reader accepts. A regular file already in
    // the type's data folders stays where it is. strStored is the path to use, or the one the
    // copy failed to write; FALSE when the file is not a regular file or the copy failed.
    BOOL ImportIntoUserData(CResType* pType, const CString& strPath, CString& strStored);

    // Loading through the caches.
    BOOL LoadAlbum(COVAlbum* pAlbum, AlbumProgressFn pfnProgress, LPARAM context);
    BOOL LoadObject(COVObj* pObj);
    COVObjList& GetLoadedObjectList() { return m_loadedObjects; }
    COVAlbumList& GetLoadedAlbumList() { return m_loadedAlbums; }
    // An album shown in a window is not unloaded by the cache; calls nest.
    void SetAlbumShown(COVAlbum* pAlbum, BOOL bShown);
    BOOL IsAlbumShown(const COVAlbum* pAlbum) const;
    // Takes an album out of both caches before it is destroyed.
    void DetachAlbum(COVAlbum* pAlbum);

    // Objects used by pages: counted per album and entry, kept across unloading, and shown by
    // the objects' in-use flag, so that their albums cannot be deleted.
    void AddObjectUse(COVAlbum* pAlbum, COVObj* pObj);
    void ReleaseObjectUse(COVAlbum* pAlbum, COVObj* pObj);
    bool IsObjectUseRecorded(const COVAlbum* pAlbum, const CString& strEntryName) const;
    bool IsAlbumUseRecorded(const COVAlbum* pAlbum) const;

    // Album objects.
    COVObj* CreateObjectFromFile(CResType* pType, BOOL bCacheManaged, BOOL bWithThumbnail, LPCTSTR lpszPath);
    CPictureInfo* CreateThumbnail(CResType* pType, LPCTSTR lpszPath, CSize size, COLORREF crBackground, int nFlag);
    void SetObjectSourcePath(COVObj* pObj, LPCTSTR lpszPath);
    // Empty for an unresolved reference, which has no file to open.
    CString GetObjectFilePath(const COVObj* pObj) const;
    CString GetObjectUrl(const COVObj* pObj) const { return pObj ? pObj->GetUrl() : CString(); }
    CString ResolveTypeFilePath(CResType* pType, const CString& strPath, BOOL bRelative) const;
    // A path taken from a document: an absolute path of the user's own file when it exists,
    // else the first existing file below the type's data folders; empty when none.
    CString ResolveResourcePath(CResType* pType, const CString& strPath) const;
    // The file a reference read from a page names, or empty when it is refused: a relative path
    // resolves below the type's data folders only; a full path is taken when it lies in one of
    // them, and for photos anywhere (the user's own pictures). Something that exists but is no
    // regular file is refused; a missing file keeps its path, so that the reference is not lost.
    CString ResolveReferencePath(CResType* pType, const CString& strPath, BOOL bRelative) const;
    // A new album object of the type's class for a reference read from a document, not
    // cache-managed, opening no file: made from the resolved file as CreateObjectFromFile does,
    // or, when the path is refused, holding the path and flag as read and marked unresolved.
    // Null for an empty path or without a type.
    COVObj* CreateReferencedObject(CResType* pType, const CString& strPath, BOOL bRelative);
    // The object holds the path and flag as read and has no file to open.
    static void KeepUnresolved(COVObj* pObj, const CString& strPath, BOOL bRelative);
    BOOL ReleaseObject(COVObj* pObj);
    BOOL CheckObjectCrc(COVObj* pObj);
    BOOL ReadPictureFileInfo(COVObj* pObj, BOOL bForce);

    BOOL GetSortModes(CObject* pItem, std::vector<CSortMode>& out) const;
    CString GetFileFilter(CResType* pType, int nFlag) const;

    static const int kAlbumLimit = 5;
    static const int kObjectLimit = 20;

private:
    void LoadTypeAlbums(CResType* pType, BOOL bBuiltIn);
    // The file of a relative path below the type folder, by install type; empty when the path
    // would leave the folder or the install type is unknown.
    CString ResolveRelative(const CResType* pType, const CString& strUrl, bool bExistingOnly) const;
    CString ResolveBelow(const CString& strTypePath, int nInstallType, const CString& strUrl, bool bExistingOnly) const;
    // True when the full path lies below one of the type's data folders (the user's, the
    // program's and, with an install path set, the install medium's).
    bool IsInTypeDataFolders(const CResType* pType, const CString& strPath) const;
    CString FindPrjTypeFileWithExt(const CPrjType* pType, const CString& strName, const CString& strExt) const;

    CResTypeList m_resTypes;
    CPrjTypeList m_prjTypes;
    bool m_bExtended = true;
    COVAlbumList m_loadedAlbums;
    COVObjList m_loadedObjects;
    int m_nAlbumLimit = kAlbumLimit;
    int m_nObjectLimit = kObjectLimit;
    CString m_strDataPath;
    CString m_strTypesPath;
    CString m_strUserFolder;
    std::map<const COVAlbum*, int> m_shownAlbums;
    std::map<std::pair<const COVAlbum*, std::string>, int> m_objectUses;
};

// Display names of the resource types, set by LoadSettings; indexed by type id.
extern CString g_strResTypeNames[kResTypeIdLimit];
// The titles of the built-in albums, loaded by the data manager's constructor.
extern CString g_strAlbumFromDisk, g_strAlbumFromUsbCamera, g_strAlbumFromWiaCamera, g_strAlbumFromTwainCamera,
    g_strAlbumFromScanner, g_strAlbumFromInternet, g_strAlbumPrivate, g_strAlbumBusiness, g_strAlbumCounter,
    g_strAlbumOccasion, g_strAlbumParticipant;
