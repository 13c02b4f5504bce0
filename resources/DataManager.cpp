/*
 * Holds the resource types with their albums and the project types, and finds the files they refer
 * to. The constructor reads the base paths; LoadSettings and LoadProjectTypes then fill the two
 * type lists that the lookups search. Paths are tried in the user's data folder, the program's and
 * the install medium's, as the install type says. The manager also keeps lists of loaded albums
 * and objects to limit memory, counts which albums are shown and which entries are in use, and
 * must be told through DetachAlbum before an album is deleted.
 */
#include "resources/DataManager.h"

#include "project/PrjType.h"

#include "core/PathUtils.h"
#include "core/PicturePluginManager.h"
#include "core/WiaDeviceManager.h"
#include "core/XmlHelpers.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/FileFind.h"
#include "platform/mfc/Profile.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "res/resource.h"
#include "resources/CounterTypeAlbum.h"
#include "resources/FileCrc32.h"
#include "resources/OVFontAlbum.h"
#include "resources/ResTypeTable.h"
#include "resources/ResourcePaths.h"
#include "resources/UserDataAlbum.h"

CDataManager* g_pDataManager = nullptr;
// Indexed by the number of the ResTypeId. LoadSettings fills in the types that are switched on;
// the rest stay empty.
CString g_strResTypeNames[kResTypeIdLimit];
// Titles of the built-in albums. The constructor loads them, and LoadTypeAlbums uses them, so the
// manager must exist first.
CString g_strAlbumFromDisk, g_strAlbumFromUsbCamera, g_strAlbumFromWiaCamera, g_strAlbumFromTwainCamera,
    g_strAlbumFromScanner, g_strAlbumFromInternet, g_strAlbumPrivate, g_strAlbumBusiness, g_strAlbumCounter,
    g_strAlbumOccasion, g_strAlbumParticipant;

namespace {

const char* const kSettings = "Settings";

// Tests by class name, so the class need not be known here. A null object or an unregistered name
// gives false.
bool IsKindOfName(const CObject* p, const char* className)
{
    const CRuntimeClass* rc = CRuntimeClass::FromName(className);
    return p && rc && p->IsKindOf(rc);
}

CString Lowered(const CString& s) { return CString(Utf8ToLower(s.str())); }
// Lower case makes two spellings of one archive entry share a single use count.
std::string UseKey(const CString& entry) { return Utf8ToLower(entry.str()); }

// A path the user named directly (not a stored part with a leading backslash).
bool IsOwnAbsolutePath(const CString& path)
{
    // "/pics/a.jpg" and "C:\a.jpg" pass; "\images\a.jpg" does not, as a single leading backslash
    // marks a path below a data folder. "C:" alone is too short.
    return !path.IsEmpty() && (path[0] == '/' || (path.GetLength() > 2 && path[1] == ':'));
}

} // namespace

CDataManager::CDataManager()
{
    m_strDataPath = ProfileGetString(kSettings, "DataPath", "");
    m_strTypesPath = ProfileGetString(kSettings, "TypesPath", "");
    // Paths are appended to their folder without a separator, so the default brings its own.
    if (m_strTypesPath.IsEmpty()) m_strTypesPath = "\\Types";
    m_strUserFolder = GetUserDataFolder();

    g_strAlbumFromDisk = CString(MAKEINTRESOURCE(IDS_ALBUM_FROM_DISK));
    g_strAlbumFromUsbCamera = CString(MAKEINTRESOURCE(IDS_ALBUM_FROM_USB_CAMERA));
    g_strAlbumFromWiaCamera = CString(MAKEINTRESOURCE(IDS_ALBUM_FROM_WIA_CAMERA));
    g_strAlbumFromTwainCamera = CString(MAKEINTRESOURCE(IDS_ALBUM_FROM_TWAIN_CAMERA));
    g_strAlbumFromScanner = CString(MAKEINTRESOURCE(IDS_ALBUM_FROM_SCANNER));
    g_strAlbumFromInternet = CString(MAKEINTRESOURCE(IDS_ALBUM_FROM_INTERNET));
    g_strAlbumPrivate = CString(MAKEINTRESOURCE(IDS_ALBUM_PRIVATE));
    g_strAlbumBusiness = CString(MAKEINTRESOURCE(IDS_ALBUM_BUSINESS));
    g_strAlbumCounter = CString(MAKEINTRESOURCE(IDS_ALBUM_COUNTER));
    g_strAlbumOccasion = CString(MAKEINTRESOURCE(IDS_ALBUM_OCCASION));
    g_strAlbumParticipant = CString(MAKEINTRESOURCE(IDS_ALBUM_PARTICIPANT));
    g_pDataManager = this;
}

CDataManager::~CDataManager()
{
    // The two lists only point to albums and objects owned elsewhere, so they are emptied and
    // nothing in them is deleted.
    m_loadedAlbums.RemoveAll();
    m_loadedObjects.RemoveAll();
    while (!m_resTypes.IsEmpty()) delete m_resTypes.RemoveHead();
    while (!m_prjTypes.IsEmpty()) delete m_prjTypes.RemoveHead();
    // Cleared last, so code that runs while the types are deleted still finds the manager. A newer
    // manager that has taken over the pointer is left in place.
    if (g_pDataManager == this) g_pDataManager = nullptr;
}

// Joined as it stands: a data path that is not empty needs its own leading separator.
CString CDataManager::GetDataFolder() const { return m_strUserFolder + m_strDataPath; }

BOOL CDataManager::LoadSettings()
{
    m_strInstallPath = ProfileGetString(kSettings, "InstallPath", "");
    for (const ResTypeRow& t : ResTypeRows()) {
        int install = (int)ProfileGetInt(kSettings, t.installValue, t.defaultInstall);
        // An install value of -1 switches the type off: it gets no entry in the list, and
        // FindResType returns null for it.
        if (install == -1) continue;
        CString name = ProfileGetString(kSettings, t.nameValue, "");
        if (name.IsEmpty()) name = CString(MAKEINTRESOURCE(t.defaultName));
        g_strResTypeNames[(int)t.id] = name;
        auto* type = new CResType(t.id, name, install);
        if (t.dataPathValue) type->SetDataPath(ProfileGetString(kSettings, t.dataPathValue, ""));
        type->SetExtension("zip");
        // The type enters the list before its albums are loaded, so lookups made during loading
        // can find it.
        m_resTypes.AddTail(type);
        LoadTypeAlbums(type, FALSE);
        LoadTypeAlbums(type, TRUE);
    }
    m_bExtended = !ProfileGetString(kSettings, "QM", "").IsEmpty();
    return TRUE;
}

// The type's own albums are read by the type itself. Built-in ones are made here from the class
// names in the type's table row, and which ones are made depends on the row's builtIns value.
void CDataManager::LoadTypeAlbums(CResType* pType, BOOL bBuiltIn)
{
    if (!bBuiltIn) {
        pType->LoadAlbums();
        return;
    }
    auto add = [pType](const char* className, const CString& title) -> COVAlbum* {
        auto* album = static_cast<COVAlbum*>(CRuntimeClass::CreateObject(className, RUNTIME_CLASS(COVAlbum)));
        // The class name may not be registered; then no album is added and the callers get null.
        if (!album) return nullptr;
        album->SetTitle(title);
        pType->AddAlbum(album, TRUE);
        return album;
    };
    // Asked once per call; without WIA the WIA camera album is left out.
    const bool wia = IsWiaAvailable();
    auto sources = [&](const char* className) {
        add(className, g_strAlbumFromDisk);
        add(className, g_strAlbumFromUsbCamera);
        add(className, g_strAlbumFromTwainCamera);
        if (wia) add(className, g_strAlbumFromWiaCamera);
        add(className, g_strAlbumFromScanner);
        add(className, g_strAlbumFromInternet);
    };
    const ResTypeRow* row = FindResTypeRow(pType->GetTypeId());
    if (!row) return;
    const char* albumClass = row->albumClass;
    switch (row->builtIns) {
    case BuiltInAlbums::Sources: sources(albumClass); break;
    case BuiltInAlbums::Internet: add(albumClass, g_strAlbumFromInternet); break;
    case BuiltInAlbums::DiskAndInternet:
        add(albumClass, g_strAlbumFromDisk);
        add(albumClass, g_strAlbumFromInternet);
        break;
    case BuiltInAlbums::UserData:
        // The album is in the type's list before the downcast; one of another class would simply
        // stay there unfilled.
        for (const CString* title :
             {&g_strAlbumPrivate, &g_strAlbumBusiness, &g_strAlbumOccasion, &g_strAlbumParticipant})
            if (COVAlbum* made = add(albumClass, *title))
                if (auto* album = DYNAMIC_DOWNCAST(CUserDataAlbum, made)) album->FillFromStore();
        if (COVAlbum* made = add(row->otherAlbumClass, g_strAlbumCounter))
            if (auto* counters = DYNAMIC_DOWNCAST(CCounterTypeAlbum, made)) counters->AddPresets();
        break;
    case BuiltInAlbums::Fonts:
        // One class serves both albums, and the mode tells them apart. SetMode comes before Load.
        // As LoadAlbum is bypassed, these albums are not in the list of loaded albums and are not
        // unloaded by its limit.
        for (int mode = 0; mode < 2; ++mode) {
            auto* album = static_cast<COVFontAlbum*>(add(albumClass, mode == 0 ? "Schriftart" : "Farbe"));
            if (!album) continue;
            album->SetMode(mode);
            album->Load(nullptr, 0);
        }
        break;
    case BuiltInAlbums::None: break;
    }
}

BOOL CDataManager::HasResTypeOnInstallMedium() const
{
    for (POSITION pos = m_resTypes.GetHeadPosition(); pos;) {
        // Install types 1 and 2 are those for which ResolveBelow can return a path on the install
        // medium.
        int install = m_resTypes.GetNext(pos)->GetInstallType();
        if (install == 1 || install == 2) return TRUE;
    }
    return FALSE;
}

BOOL CDataManager::HasPrjTypeOnInstallMedium() const
{
    for (POSITION pos = m_prjTypes.GetHeadPosition(); pos;) {
        int install = m_prjTypes.GetNext(pos)->GetInstallType();
        if (install == 1 || install == 2) return TRUE;
    }
    return FALSE;
}

// Appends one project type for each zip file found. A folder without any is no error and gives
// TRUE; a second call would append the same types again.
BOOL CDataManager::LoadProjectTypes()
{
    // The user's copy of the types, else the installed ones below the program folder.
    CString folder = GetTypesFolder();
    if (!ResourceFileExists(folder)) folder = GetProgramDataFolder() + m_strTypesPath;
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(folder + "\\*.zip", &fd);
    if (find == INVALID_HANDLE_VALUE) return TRUE;
    do {
        // In a do-while loop, continue goes on to FindNextFile, so a folder named like an archive
        // is passed over and the search moves on.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        m_prjTypes.AddTail(new CPrjType(folder + "\\" + fd.cFileName));
    } while (FindNextFile(find, &fd));
    FindClose(find);
    return TRUE;
}

CPrjType* CDataManager::FindPrjTypeById(int nId) const
{
    for (POSITION pos = m_prjTypes.GetHeadPosition(); pos;) {
        CPrjType* t = m_prjTypes.GetNext(pos);
        if (t->GetId() == nId) return t;
    }
    return nullptr;
}

// Accepts a name that stays below the folder it is appended to: "\images\a.jpg" passes.
// "images\a.jpg" lacks the separator, "\\srv\a" starts with two, and "\a\..\b" climbs up, so these
// are refused.
bool CDataManager::IsDataRelativeName(const CString& strName)
{
    const std::string s = strName.str();
    // An empty data path means the folder itself. Callers that need a file name test for empty on
    // their own.
    if (s.empty()) return true;
    // Names are joined to a folder as they stand: without their own leading separator they
    // would name a neighbour of that folder.
    if (s[0] != '\\' && s[0] != '/') return false;
    if (s.size() >= 2 && (s[0] == '\\' || s[0] == '/') && (s[1] == '\\' || s[1] == '/')) return false;
    if (s.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= s.size()) {
        // Both separators end a part, whichever system the name was written on.
        size_t end = s.find_first_of("\\/", start);
        if (end == std::string::npos) end = s.size();
        std::string part = s.substr(start, end - start);
        // Trailing blanks and dots are dropped from names on the system the data comes from.
        while (!part.empty() && (part.back() == ' ' || part.back() == '.') && part != "." && part != "..")
            part.pop_back();
        // The test comes after trimming, so ".. " and "..." are refused as well: both shrink to
        // "..".
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

CString CDataManager::GetPrjTypeFolder(const CPrjType* pType) const
{
    // An empty result means that there is no type or its data path was refused; callers must test
    // for it before appending a name.
    if (!pType || !IsDataRelativeName(pType->GetDataPath())) return CString();
    return GetDataFolder() + pType->GetDataPath();
}

CString CDataManager::GetPrjTypeSubFolder(const CPrjType* pType, BOOL bBlanko) const
{
    return pType ? GetPrjTypeWriteFile(pType, bBlanko ? pType->GetBlankoDatFile() : pType->GetDpDatFile()) : CString();
}

// Gives the path in the user's folder, whether or not the file exists. Empty means that the type
// or the name was refused.
CString CDataManager::GetPrjTypeWriteFile(const CPrjType* pType, const CString& strRelative) const
{
    CString folder = GetPrjTypeFolder(pType);
    if (folder.IsEmpty() || strRelative.IsEmpty() || !IsDataRelativeName(strRelative)) return CString();
    return folder + strRelative;
}

// The user's file hides the installed one. When neither exists, the user's path is returned, so an
// empty result is left for refused names.
CString CDataManager::GetPrjTypeDataFile(const CPrjType* pType, const CString& strRelative) const
{
    CString user = GetPrjTypeWriteFile(pType, strRelative);
    if (user.IsEmpty() || ResourceFileExists(user)) return user;
    CString installed = GetProgramDataFolder() + pType->GetDataPath() + strRelative;
    return ResourceFileExists(installed) ? installed : user;
}

CString CDataManager::FindPrjTypeFileWithExt(const CPrjType* pType, const CString& strName, const CString& strExt) const
{
    if (!pType || strName.IsEmpty() || !IsDataRelativeName(strName) || !IsDataRelativeName(pType->GetDataPath()))
        return CString();
    CString file = strName + "." + strExt;
    int install = pType->GetInstallType();
    // Other install types look in the user's data folder alone, and the file need not exist. For
    // types 0 to 2 a missing file gives an empty string.
    if (install < 0 || install > 2) return JoinBelowFolder(GetDataFolder() + pType->GetDataPath(), file);
    return ResolveBelow(pType->GetDataPath(), install, file, true);
}

CString CDataManager::FindPrjTypeFile(const CPrjType* pType, const CString& strName) const
{
    return pType ? FindPrjTypeFileWithExt(pType, strName, pType->GetTplExt()) : CString();
}

CString CDataManager::FindPrjTypeFileAlt(const CPrjType* pType, const CString& strName) const
{
    return pType ? FindPrjTypeFileWithExt(pType, strName, pType->GetTplFamilyExt()) : CString();
}

int CDataManager::CountPrjTypeTemplates(const CPrjType* pType, BOOL bBlanko) const
{
    return pType ? pType->CountTemplates(bBlanko) : 0;
}

BOOL CDataManager::WriteTemplateFamilyFile(const CPrjType* pType, const CString& strFolder,
                                           const CString& strName) const
{
    // The name is one file name below the folder.
    if (!pType || strName.IsEmpty() || !IsDataRelativeName(strFolder) || !IsDataRelativeName("\\" + strName) ||
        strName.FindOneOf("\\/") >= 0)
        return FALSE;
    // The folder and name come from the user's categories: they never lead out of the type folder.
    CString typeFolder = GetPrjTypeFolder(pType);
    if (typeFolder.IsEmpty()) return FALSE;
    // Folder "\Cards" and name "Round" give "\Cards\Round." plus the family extension below the
    // type folder. An empty folder is allowed and puts the file directly there.
    CString path = JoinBelowFolder(typeFolder, strFolder + "\\" + strName + "." + pType->GetTplFamilyExt());
    if (path.IsEmpty()) return FALSE;
    // Cuts at the last separator of either kind, as the joined path may contain both.
    if (!MakeFolderPath(path.Left(std::max(path.ReverseFind('\\'), path.ReverseFind('/'))))) return FALSE;
    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("tpl_family", &root));
    if (!doc) return FALSE;
    XmlElementRef rootRef(root);
    XmlSetAttribute(root, "folder", strFolder);
    XmlSetAttribute(root, "name", strName);
    return XmlSaveFile(doc, path, kPrjDataEncoding);
}

CResType* CDataManager::FindResType(ResTypeId nId) const
{
    for (POSITION pos = m_resTypes.GetHeadPosition(); pos;) {
        CResType* t = m_resTypes.GetNext(pos);
        if (t->GetTypeId() == nId) return t;
    }
    return nullptr;
}

CResType* CDataManager::FindResTypeOfAlbum(const COVAlbum* pAlbum) const { return FindResType(ResTypeOfAlbum(pAlbum)); }

CResType* CDataManager::FindResTypeOfObject(const COVObj* pObj) const { return FindResType(ResTypeOfObject(pObj)); }

COVAlbumList* CDataManager::GetAlbumList(CResType* pType, BOOL bBuiltIn)
{
    return pType ? &pType->GetAlbumList(bBuiltIn) : nullptr;
}

// Appends to out without clearing it. Only the stored design-paper albums are filtered, by title
// against the category name without regard to case; built-in albums and other types are taken
// whole.
void CDataManager::CollectAlbums(CResType* pType, const CString& strCategoryName, COVAlbumList& out, BOOL bBuiltIn)
{
    if (!pType) return;
    COVAlbumList& list = pType->GetAlbumList(bBuiltIn);
    bool byCategory = pType->GetTypeId() == ResTypeId::DPBackground && !bBuiltIn;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        COVAlbum* album = list.GetNext(pos);
        if (byCategory && Utf8CompareNoCase(album->GetTitle().str(), strCategoryName.str()) != 0) continue;
        out.AddTail(album);
    }
}

BOOL CDataManager::CreateAlbum(CResType* pType, const CString& strTitle)
{
    return pType ? pType->CreateAlbum(strTitle, GetDataFolder()) : FALSE;
}

BOOL CDataManager::DeleteAlbum(COVAlbum* pAlbum)
{
    if (!pAlbum) return TRUE;
    // An album whose type is known is deleted by that type. Otherwise it is deleted here, and must
    // first leave the manager's lists, which would keep pointers to freed memory.
    if (CResType* type = FindResTypeOfAlbum(pAlbum)) return type->DeleteAlbum(pAlbum);
    DetachAlbum(pAlbum);
    delete pAlbum;
    return TRUE;
}

COVAlbum* CDataManager::DuplicateAlbum(COVAlbum* pAlbum)
{
    if (!pAlbum) return nullptr;
    CResType* type = FindResTypeOfAlbum(pAlbum);
    return type ? type->DuplicateAlbum(pAlbum) : nullptr;
}

CString CDataManager::GetAlbumArchivePath(const COVAlbum* pAlbum) const
{
    if (!pAlbum) return CString();
    CResType* type = FindResTypeOfAlbum(pAlbum);
    return type ? type->GetAlbumArchivePath(pAlbum, GetDataFolder()) : CString();
}

CString CDataManager::MakeNewImagePath(CResType* pType, const CString& strExtension)
{
    return pType ? pType->MakeNewImagePath(GetDataFolder(), strExtension) : CString();
}

// Copies a picked file into the type's "images" folder under a free name and returns the new path.
// strStored counts only when the result is TRUE, as it is already set when a copy fails.
BOOL CDataManager::ImportIntoUserData(CResType* pType, const CString& strPath, CString& strStored)
{
    strStored.Empty();
    if (!pType || !IsRegularResourceFile(strPath)) return FALSE;
    // A file already in one of the type's folders is used where it is, without a copy.
    if (IsInTypeDataFolders(pType, strPath)) {
        strStored = strPath;
        return TRUE;
    }
    const int dot = strPath.ReverseFind('.');
    const int sep = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    // A dot counts only after the last separator: in "/a.b/pic" it belongs to the folder, so the
    // name has no extension and gets ".bmp".
    const CString source = dot > sep ? strPath.Left(dot) : strPath;
    const CString ext = dot > sep ? strPath.Mid(dot) : CString(".bmp");
    const CString folder = pType->GetTypeFolder(GetDataFolder()) + "\\images\\";
    if (!PathIsDirectory(folder)) MakeFolderPath(folder.Left(folder.GetLength() - 1));
    // The name is free of companions too: a mask left beside it would be taken as the new one's.
    CString base;
    // Takes the lowest free number: with image0.jpg and image1.msk present, the new file becomes
    // image2.
    for (int n = 0;; ++n) {
        base.Format("%simage%d", folder.GetString(), n);
        CFileFind find;
        if (!find.FindFile(base + ".*")) break;
    }
    strStored = base + ext;
    // TRUE makes the copy fail instead of overwriting a file that appeared since the search.
    if (!CopyFile(strPath, strStored, TRUE)) return FALSE;
    if (pType->GetTypeId() == ResTypeId::Clipart && IsRegularResourceFile(source + ".msk") &&
        !CopyFile(source + ".msk", base + ".msk", TRUE)) {
        // Takes the picture back when its mask cannot be copied; otherwise the clipart would be
        // left with the wrong transparency.
        DeleteFile(strStored);
        return FALSE;
    }
    return TRUE;
}

// Loads an album and limits how many stay in memory. The list is in order of first loading:
// loading an album again does not move it. With a limit of 3, A, B and C loaded and A shown,
// loading D unloads B.
BOOL CDataManager::LoadAlbum(COVAlbum* pAlbum, AlbumProgressFn pfnProgress, LPARAM context)
{
    if (!pAlbum) return TRUE;
    BOOL ok = pAlbum->Load(pfnProgress, context);
    if (!ok || m_loadedAlbums.Find(pAlbum)) return ok;
    m_loadedAlbums.AddTail(pAlbum);
    // The oldest album that no window shows goes first.
    while (m_loadedAlbums.GetCount() > m_nAlbumLimit) {
        POSITION victim = nullptr;
        for (POSITION pos = m_loadedAlbums.GetHeadPosition(); pos && !victim;) {
            POSITION at = pos;
            COVAlbum* a = m_loadedAlbums.GetNext(pos);
            if (a != pAlbum && !IsAlbumShown(a)) victim = at;
        }
        // The new album and those shown are not candidates, so the list may stay above the limit
        // until a later call.
        if (!victim) break;
        COVAlbum* old = m_loadedAlbums.GetAt(victim);
        // Removed from the list before unloading, so the list no longer names it while Unload
        // runs.
        m_loadedAlbums.RemoveAt(victim);
        old->Unload();
    }
    return ok;
}

BOOL CDataManager::LoadObject(COVObj* pObj)
{
    if (!pObj) return TRUE;
    BOOL ok = pObj->Load();
    // Backgrounds, with the classes derived from them, and objects that are not cache-managed are
    // loaded but not listed, so this limit never unloads them.
    if (!ok || !pObj->IsCacheManaged() || IsKindOfName(pObj, "CBackground") || m_loadedObjects.Find(pObj)) return ok;
    m_loadedObjects.AddTail(pObj);
    while (m_loadedObjects.GetCount() > m_nObjectLimit) m_loadedObjects.RemoveHead()->Unload();
    return ok;
}

void CDataManager::SetAlbumShown(COVAlbum* pAlbum, BOOL bShown)
{
    if (!pAlbum) return;
    auto it = m_shownAlbums.find(pAlbum);
    if (bShown) {
        // Counts the windows that show the album, so closing one of two keeps it loaded. Hiding an
        // album that is not counted does nothing.
        ++m_shownAlbums[pAlbum];
    } else if (it != m_shownAlbums.end() && --it->second <= 0) {
        m_shownAlbums.erase(it);
    }
}

BOOL CDataManager::IsAlbumShown(const COVAlbum* pAlbum) const { return m_shownAlbums.count(pAlbum) != 0; }

// Drops each pointer to the album and its objects from the manager's lists. It must run while the
// album still has its object list, as the objects are found through it.
void CDataManager::DetachAlbum(COVAlbum* pAlbum)
{
    if (!pAlbum) return;
    if (POSITION pos = m_loadedAlbums.Find(pAlbum)) m_loadedAlbums.RemoveAt(pos);
    for (POSITION pos = pAlbum->GetObjectList().GetHeadPosition(); pos;) {
        COVObj* obj = pAlbum->GetObjectList().GetNext(pos);
        if (POSITION at = m_loadedObjects.Find(obj)) m_loadedObjects.RemoveAt(at);
    }
    m_shownAlbums.erase(pAlbum);
    // erase returns the following entry, so the loop can go on after removing one.
    for (auto it = m_objectUses.begin(); it != m_objectUses.end();)
        it = it->first.first == pAlbum ? m_objectUses.erase(it) : std::next(it);
}

void CDataManager::AddObjectUse(COVAlbum* pAlbum, COVObj* pObj)
{
    if (!pAlbum || !pObj) return;
    // Counted by album and entry name, not by object pointer, so a use can be looked up by name
    // alone. The name must not change between adding and releasing, or the release finds no count.
    ++m_objectUses[{pAlbum, UseKey(pObj->GetEntryName())}];
    pObj->SetInUse(TRUE);
}

void CDataManager::ReleaseObjectUse(COVAlbum* pAlbum, COVObj* pObj)
{
    if (!pAlbum || !pObj) return;
    auto it = m_objectUses.find({pAlbum, UseKey(pObj->GetEntryName())});
    if (it == m_objectUses.end()) return;
    // The object's own mark is cleared only with the last use; after two additions, the first
    // release leaves it set.
    if (--it->second <= 0) {
        m_objectUses.erase(it);
        pObj->SetInUse(FALSE);
    }
}

bool CDataManager::IsObjectUseRecorded(const COVAlbum* pAlbum, const CString& strEntryName) const
{
    return m_objectUses.count({pAlbum, UseKey(strEntryName)}) != 0;
}

bool CDataManager::IsAlbumUseRecorded(const COVAlbum* pAlbum) const
{
    // Keys are sorted by album, then name. The empty string sorts before other names, so this
    // finds the album's first entry if it has one.
    auto it = m_objectUses.lower_bound({pAlbum, std::string()});
    return it != m_objectUses.end() && it->first.first == pAlbum;
}

// Makes an object of the type's class for a file, without loading its picture here. Null means
// that the type has no row or object class, or that the class is not registered. An object made
// with bCacheManaged FALSE is the one ReleaseObject deletes.
COVObj* CDataManager::CreateObjectFromFile(CResType* pType, BOOL bCacheManaged, BOOL bWithThumbnail, LPCTSTR lpszPath)
{
    if (!pType) return nullptr;
    const ResTypeRow* row = FindResTypeRow(pType->GetTypeId());
    if (!row || !row->objectClass) return nullptr;
    auto* obj = static_cast<COVObj*>(CRuntimeClass::CreateObject(row->objectClass, RUNTIME_CLASS(COVObj)));
    if (!obj) return nullptr;
    if (!bCacheManaged) obj->SetCacheManaged(FALSE);
    SetObjectSourcePath(obj, lpszPath);
    if (bWithThumbnail) {
        obj->SetThumbnail(CreateThumbnail(pType, lpszPath, CSize(100, 100), RGB(255, 255, 255), 0));
        CString file = PathFileNamePart(lpszPath);
        // Entry and thumbnail share the file name and differ in their endings, which keeps them
        // apart in the archive.
        obj->SetEntryName(file + ".xml");
        obj->SetThumbnailName(file + ".thumb.bmp");
        DWORD crc = 0;
        // Zero is success here; an unreadable file leaves the object's checksum as it was.
        if (FileCrc32(lpszPath, crc) == 0) obj->SetCrc32(crc);
    }
    return obj;
}

CPictureInfo* CDataManager::CreateThumbnail(CResType* pType, LPCTSTR lpszPath, CSize size, COLORREF crBackground,
                                            int nFlag)
{
    if (!pType || !g_pPicturePluginManager) return nullptr;
    const ResTypeRow* row = FindResTypeRow(pType->GetTypeId());
    // Types whose table row does not mark them as picture files get no thumbnail.
    if (!row || !row->pictureFiles) return nullptr;
    return g_pPicturePluginManager->CreateThumbnailForFile(lpszPath ? lpszPath : "", size, crBackground, nFlag, 1);
}

// Stores a file below one of the type's data folders as a relative url, and another file by its
// full path. A relative url can later be found in whichever folder holds the file. An object whose
// type is not in the list is left unchanged.
void CDataManager::SetObjectSourcePath(COVObj* pObj, LPCTSTR lpszPath)
{
    if (!pObj) return;
    CResType* type = FindResTypeOfObject(pObj);
    if (!type) return;
    CString path = lpszPath ? lpszPath : "";
    // The names as they are on disk where the file is there, so that "Bild.jpg" and "bild.jpg"
    // stay two files and a name given in other letter case is stored as the file has it.
    CString comparable = ComparablePath(path);
    const CString resolved(ResolvePath(comparable.str()).c_str());
    // The name from disk is taken only if it differs in letter case alone, so a path resolved to
    // some other place does not replace the one given.
    if (Lowered(resolved) == Lowered(comparable)) comparable = resolved;
    for (const CString& base : {GetDataFolder(), GetProgramDataFolder()}) {
        // The folder is compared without case; the rest keeps its letters.
        const CString below = PathBelowFolder(base + type->GetDataPath(), comparable);
        if (below.IsEmpty()) continue;
        // For a type folder "/u/Photos" the file "/u/Photos/a/b.jpg" becomes "\a\b.jpg", with the
        // leading backslash that stored names need.
        CString url = "\\" + below;
        url.Replace('/', '\\');
        pObj->SetRelativePath(TRUE);
        pObj->SetUrl(url);
        return;
    }
    pObj->SetRelativePath(FALSE);
    pObj->SetUrl(path);
}

CString CDataManager::ResolveRelative(const CResType* pType, const CString& strUrl, bool bExistingOnly) const
{
    return ResolveBelow(pType->GetDataPath(), pType->GetInstallType(), strUrl, bExistingOnly);
}

// Looks for a stored name along the places of the install type. Type 0 tries user then program,
// type 1 only the install medium, type 2 all three in that order. With bExistingOnly FALSE the
// last place is returned even if the file is missing there, so a path is no proof of a file.
CString CDataManager::ResolveBelow(const CString& d, int nInstallType, const CString& strUrl, bool bExistingOnly) const
{
    CString user = JoinBelowFolder(GetDataFolder() + d, strUrl);
    CString program = JoinBelowFolder(GetProgramDataFolder() + d, strUrl);
    CString install = JoinBelowFolder(GetInstallDataFolder() + d, strUrl);
    auto exists = [](const CString& p) { return ResourceFileExists(p); };
    switch (nInstallType) {
    case 0:
        if (exists(user)) return user;
        if (bExistingOnly && !exists(program)) return CString();
        return program;
    case 1:
        if (bExistingOnly && !exists(install)) return CString();
        return install;
    case 2:
        if (exists(user)) return user;
        if (exists(program)) return program;
        if (bExistingOnly && !exists(install)) return CString();
        return install;
    default: return CString();
    }
}

CString CDataManager::GetObjectFilePath(const COVObj* pObj) const
{
    // An unresolved object keeps its url for reference only; it gives no path that could be
    // opened.
    if (!pObj || pObj->IsUnresolved()) return CString();
    if (!pObj->IsRelativePath()) return pObj->GetUrl();
    CResType* type = FindResTypeOfObject(pObj);
    return type ? ResolveRelative(type, pObj->GetUrl(), false) : CString();
}

CString CDataManager::ResolveTypeFilePath(CResType* pType, const CString& strPath, BOOL bRelative) const
{
    if (!bRelative) return strPath;
    return pType ? ResolveRelative(pType, strPath, false) : CString();
}

CString CDataManager::ResolveResourcePath(CResType* pType, const CString& strPath) const
{
    // A full path counts only if the file exists; otherwise the text is tried as a stored name,
    // and an empty result means that nothing was found.
    if (IsOwnAbsolutePath(strPath) && ResourceFileExists(strPath)) return strPath;
    return pType ? ResolveRelative(pType, strPath, true) : CString();
}

// Decides which file a stored reference may name. Photos may lie at any absolute path; other types
// only within their own data folders.
CString CDataManager::ResolveReferencePath(CResType* pType, const CString& strPath, BOOL bRelative) const
{
    if (!pType || strPath.IsEmpty()) return CString();
    CString path;
    if (bRelative) {
        path = ResolveRelative(pType, strPath, false);
    } else if (pType->GetTypeId() == ResTypeId::Photo ? IsOwnAbsolutePath(strPath)
                                                      : IsInTypeDataFolders(pType, strPath)) {
        path = strPath;
    }
    // A missing file still gives its path, but something that exists and is not a regular file,
    // such as a folder, gives an empty string.
    if (path.IsEmpty() || (ResourceFileExists(path) && !IsRegularResourceFile(path))) return CString();
    return path;
}

// Makes an object even when the reference cannot be resolved: it keeps the path and is marked
// unresolved, so the reference is not lost. In both cases the object is not cache-managed, and the
// caller gives it back through ReleaseObject.
COVObj* CDataManager::CreateReferencedObject(CResType* pType, const CString& strPath, BOOL bRelative)
{
    if (!pType || strPath.IsEmpty()) return nullptr;
    const CString file = ResolveReferencePath(pType, strPath, bRelative);
    if (!file.IsEmpty()) return CreateObjectFromFile(pType, FALSE, FALSE, file);
    const ResTypeRow* row = FindResTypeRow(pType->GetTypeId());
    if (!row || !row->objectClass) return nullptr;
    auto* obj = static_cast<COVObj*>(CRuntimeClass::CreateObject(row->objectClass, RUNTIME_CLASS(COVObj)));
    if (!obj) return nullptr;
    obj->SetCacheManaged(FALSE);
    KeepUnresolved(obj, strPath, bRelative);
    return obj;
}

void CDataManager::KeepUnresolved(COVObj* pObj, const CString& strPath, BOOL bRelative)
{
    if (!pObj) return;
    pObj->SetUrl(strPath);
    pObj->SetRelativePath(bRelative);
    pObj->SetUnresolved(TRUE);
}

bool CDataManager::IsInTypeDataFolders(const CResType* pType, const CString& strPath) const
{
    if (!pType || !IsOwnAbsolutePath(strPath)) return false;
    const CString d = pType->GetDataPath();
    if (IsPathBelowFolder(GetDataFolder() + d, strPath) || IsPathBelowFolder(GetProgramDataFolder() + d, strPath))
        return true;
    // The install folder is compared only when an install path was read from the settings.
    return !m_strInstallPath.IsEmpty() && IsPathBelowFolder(GetInstallDataFolder() + d, strPath);
}

BOOL CDataManager::ReleaseObject(COVObj* pObj)
{
    // Cache-managed objects are left alone. Others are deleted, and first taken off the loaded
    // list in case they were entered while still cache-managed.
    if (pObj && !pObj->IsCacheManaged()) {
        if (POSITION pos = m_loadedObjects.Find(pObj)) m_loadedObjects.RemoveAt(pos);
        delete pObj;
    }
    return TRUE;
}

// TRUE only if the file could be read and its checksum matches. FALSE covers a changed file as
// well as a missing one.
BOOL CDataManager::CheckObjectCrc(COVObj* pObj)
{
    if (!pObj) return FALSE;
    CString path = GetObjectFilePath(pObj);
    if (path.IsEmpty()) return FALSE;
    DWORD crc = 0;
    if (FileCrc32(path, crc) != 0) return FALSE;
    return crc == pObj->GetCrc32();
}

BOOL CDataManager::ReadPictureFileInfo(COVObj* pObj, BOOL bForce)
{
    if (!pObj) return FALSE;
    // A depth of -1 marks facts not read yet; known ones are kept unless bForce asks for a fresh
    // look.
    if (!bForce && pObj->GetBitsPerPixel() != -1) return TRUE;
    CString path = GetObjectFilePath(pObj);
    if (path.IsEmpty()) return FALSE;
    ImageFileInfo info;
    if (ImgGetFileInfo(ResolvePath(path.str()).c_str(), &info) != IMG_SUCCESS) return FALSE;
    pObj->SetPictureFacts(info.bitsPerPixel, CSize((int)info.width, (int)info.height), (int)info.fileSize);
    return TRUE;
}

BOOL CDataManager::GetSortModes(CObject* pItem, std::vector<CSortMode>& out) const
{
    if (!pItem) return TRUE;
    struct Entry
    {
        const char* className;
        std::vector<int> modes;
        UINT base;
    };
    static const Entry kEntries[] = {
        {"CResType", {2, 1, 0}, IDS_SORT_RESTYPE},     {"COVTextAlbum", {2, 0}, IDS_SORT_TEXTALBUM},
        {"COVAlbum", {1, 0}, IDS_SORT_ALBUM},          {"CCategoryList", {1, 2, 3, 0}, IDS_SORT_CATEGORYLIST},
        {"CCategory", {1, 0}, IDS_SORT_CATEGORY},      {"CTplAlbum", {1, 0}, IDS_SORT_TPLALBUM},
        {"CXmlTplFamily", {1, 0}, IDS_SORT_TPLFAMILY},
    };
    // The first matching class wins, so a derived class must stand before its base. A mode is also
    // the offset of its text from the base id: modes 2, 1, 0 list the texts base + 2, base + 1 and
    // base.
    for (const Entry& e : kEntries) {
        if (!IsKindOfName(pItem, e.className)) continue;
        for (int mode : e.modes) out.push_back({mode, CString(MAKEINTRESOURCE(e.base + (UINT)mode))});
        break;
    }
    return TRUE;
}

CString CDataManager::GetFileFilter(CResType* pType, int nFlag) const
{
    const ResTypeRow* row = pType ? FindResTypeRow(pType->GetTypeId()) : nullptr;
    if (!row) return CString();
    // A filter named in the type's row goes first, then the fixed one for texts, then the picture
    // plug-ins' filter.
    if (row->fileFilter) return CString(MAKEINTRESOURCE(row->fileFilter));
    if (row->id == ResTypeId::Text) {
        CString filter;
        filter.Format("%s (*.%s)|*.%s|", "text files", "txt", "txt");
        // The second bar ends the list, as the file dialog expects: "text files (*.txt)|*.txt||".
        return filter + "|";
    }
    if (row->pictureFiles && g_pPicturePluginManager) return g_pPicturePluginManager->GetOpenFilter(nFlag);
    return CString();
}
