#include "resources/DataManager.h"

#include "core/PathUtils.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "platform/mfc/Profile.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "resources/CounterTypeAlbum.h"
#include "resources/FileCrc32.h"
#include "resources/OVFontAlbum.h"
#include "resources/ResourcePaths.h"
#include "resources/ResourceStrings.h"
#include "resources/UserDataAlbum.h"

CDataManager* g_pDataManager = nullptr;
CString g_strResTypeNames[14];
CString g_strAlbumFromDisk, g_strAlbumFromUsbCamera, g_strAlbumFromWiaCamera, g_strAlbumFromTwainCamera,
    g_strAlbumFromScanner, g_strAlbumFromInternet, g_strAlbumPrivate, g_strAlbumBusiness, g_strAlbumCounter,
    g_strAlbumOccasion, g_strAlbumParticipant;

namespace {

const char* const kSettings = "Settings";

struct TypeSettings {
    int id;
    const char* installValue;
    const char* nameValue;
    const char* dataPathValue;
    UINT defaultName;
};

// In the order the types are built.
const TypeSettings kTypes[] = {
    {0, "PictureInstallType", "PhotoName", "PictureDataPath", 31443},
    {3, "ClipartInstallType", "ClipartName", "ClipartDataPath", 31442},
    {8, "OutlineInstallType", "OutlineName", "OutlineDataPath", 31449},
    {6, "BackgroundInstallType", "BackgroundName", "BackgroundDataPath", 31439},
    {11, "DPBackgroundInstallType", "DPBackgroundName", "DPBackgroundDataPath", 31438},
    {7, "BCFrameInstallType", "BCFrameName", "BCFrameDataPath", 31440},
    {2, "FrameInstallType", "FrameName", "FrameDataPath", 31441},
    {1, "StencilInstallType", "StencilName", "StencilDataPath", 31444},
    {9, "AttributeInstallType", "AttributeName", "AttributeDataPath", 31445},
    {12, "TextInstallType", "TextName", "TextDataPath", 31446},
    {13, "FontInstallType", "FontName", nullptr, 31450},
};

struct ClassId {
    const char* className;
    int id;
};

// Kind tests in this order: derived classes before their bases.
const ClassId kAlbumClasses[] = {
    {"CPhotoAlbum", 0},        {"CStencilAlbum", 1},      {"CMatAlbum", 2},        {"CClipartAlbum", 3},
    {"CBackgroundAlbum", 6},   {"CDPBackgroundAlbum", 11}, {"CBCFrameAlbum", 7},    {"COutlineAlbum", 8},
    {"CUserDataAlbum", 9},     {"CCounterTypeAlbum", 9},  {"COVFontAlbum", 13},    {"COVTextAlbum", 12},
};
const ClassId kObjectClasses[] = {
    {"CPicture", 0}, {"CStencil", 1},      {"CMat", 2},        {"CBCFrame", 7}, {"CClipart", 3},
    {"CDPBackground", 11}, {"CBackground", 6}, {"COutline", 8}, {"COVText", 12},
};
const ClassId kFileObjectClasses[] = {
    {"CPicture", 0}, {"CStencil", 1}, {"CMat", 2},     {"CClipart", 3},       {"CBackground", 6},
    {"CBCFrame", 7}, {"COutline", 8}, {"CDPBackground", 11}, {"COVText", 12},
};

bool IsKindOfName(const CObject* p, const char* className)
{
    const CRuntimeClass* rc = CRuntimeClass::FromName(className);
    return p && rc && p->IsKindOf(rc);
}

int IdOfClass(const CObject* p, const ClassId* table, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (IsKindOfName(p, table[i].className)) return table[i].id;
    return -1;
}

CString Lowered(const CString& s) { return CString(Utf8ToLower(s.str())); }
std::string UseKey(const CString& entry) { return Utf8ToLower(entry.str()); }

CPictureInfo* ToolkitThumbnail(LPCTSTR lpszPath, CSize size, COLORREF crBackground)
{
    ImgThumbnailOptions options;
    options.width = size.cx;
    options.height = size.cy;
    options.forceSize = TRUE;
    options.background = crBackground;
    ToolkitBitmap bitmap;
    if (ImgThumbnailFromFile(ResolvePath(lpszPath ? lpszPath : "").c_str(), &bitmap, &options) != IMG_SUCCESS)
        return nullptr;
    HGLOBAL dib = ImgToPackedDib(&bitmap);
    if (!dib) return nullptr;
    return CPictureInfo::FromHGlobal(dib, TRUE);
}

// A path the user named directly (not a stored part with a leading backslash).
bool IsOwnAbsolutePath(const CString& path)
{
    return !path.IsEmpty() && (path[0] == '/' || (path.GetLength() > 2 && path[1] == ':'));
}

}  // namespace

CDataManager::CDataManager()
{
    m_strDataPath = ProfileGetString(kSettings, "DataPath", "");
    m_strTypesPath = ProfileGetString(kSettings, "TypesPath", "");
    if (m_strTypesPath.IsEmpty()) m_strTypesPath = "\\Types";
    m_strUserFolder = GetUserDataFolder();
    m_thumbnailMaker = ToolkitThumbnail;

    g_strAlbumFromDisk = LoadResString(31548);
    g_strAlbumFromUsbCamera = LoadResString(174);
    g_strAlbumFromWiaCamera = LoadResString(181);
    g_strAlbumFromTwainCamera = LoadResString(173);
    g_strAlbumFromScanner = LoadResString(31448);
    g_strAlbumFromInternet = LoadResString(31549);
    g_strAlbumPrivate = LoadResString(31550);
    g_strAlbumBusiness = LoadResString(31551);
    g_strAlbumCounter = LoadResString(65526);
    g_strAlbumOccasion = LoadResString(61504);
    g_strAlbumParticipant = LoadResString(61522);
    g_pDataManager = this;
}

CDataManager::~CDataManager()
{
    m_loadedAlbums.RemoveAll();
    m_loadedObjects.RemoveAll();
    while (!m_resTypes.IsEmpty()) delete m_resTypes.RemoveHead();
    if (g_pDataManager == this) g_pDataManager = nullptr;
}

CString CDataManager::GetDataFolder() const { return m_strUserFolder + m_strDataPath; }

BOOL CDataManager::LoadSettings()
{
    m_strInstallPath = ProfileGetString(kSettings, "InstallPath", "");
    for (const TypeSettings& t : kTypes) {
        int install = (int)ProfileGetInt(kSettings, t.installValue, t.id == 13 ? 0 : -1);
        if (install == -1) continue;
        CString name = ProfileGetString(kSettings, t.nameValue, "");
        if (name.IsEmpty()) name = LoadResString(t.defaultName);
        g_strResTypeNames[t.id] = name;
        auto* type = new CResType(t.id, name, install);
        if (t.dataPathValue) type->SetDataPath(ProfileGetString(kSettings, t.dataPathValue, ""));
        type->SetExtension("zip");
        m_resTypes.AddTail(type);
        LoadTypeAlbums(type, FALSE);
        LoadTypeAlbums(type, TRUE);
    }
    m_bExtended = !ProfileGetString(kSettings, "QM", "").IsEmpty();
    return TRUE;
}

void CDataManager::LoadTypeAlbums(CResType* pType, BOOL bBuiltIn)
{
    if (!bBuiltIn) {
        pType->LoadAlbums();
        return;
    }
    auto add = [pType](const char* className, const CString& title) -> COVAlbum* {
        auto* album = static_cast<COVAlbum*>(CRuntimeClass::CreateObject(className, RUNTIME_CLASS(COVAlbum)));
        if (!album) return nullptr;
        album->SetTitle(title);
        pType->AddAlbum(album, TRUE);
        return album;
    };
    // WIA devices are not offered on this platform.
    const bool wia = false;
    auto sources = [&](const char* className) {
        add(className, g_strAlbumFromDisk);
        add(className, g_strAlbumFromUsbCamera);
        add(className, g_strAlbumFromTwainCamera);
        if (wia) add(className, g_strAlbumFromWiaCamera);
        add(className, g_strAlbumFromScanner);
        add(className, g_strAlbumFromInternet);
    };
    switch (pType->GetTypeId()) {
    case 0: sources("CPhotoAlbum"); break;
    case 1: add("CStencilAlbum", g_strAlbumFromInternet); break;
    case 2: add("CMatAlbum", g_strAlbumFromInternet); break;
    case 3:
        add("CClipartAlbum", g_strAlbumFromDisk);
        add("CClipartAlbum", g_strAlbumFromInternet);
        break;
    case 6: sources("CBackgroundAlbum"); break;
    case 7: add("CBCFrameAlbum", g_strAlbumFromInternet); break;
    case 8:
        add("COutlineAlbum", g_strAlbumFromDisk);
        add("COutlineAlbum", g_strAlbumFromInternet);
        break;
    case 9:
        for (const CString* title : {&g_strAlbumPrivate, &g_strAlbumBusiness, &g_strAlbumOccasion, &g_strAlbumParticipant})
            if (COVAlbum* made = add("CUserDataAlbum", *title))
                if (auto* album = DYNAMIC_DOWNCAST(CUserDataAlbum, made)) album->FillFromStore();
        if (COVAlbum* made = add("CCounterTypeAlbum", g_strAlbumCounter))
            if (auto* counters = DYNAMIC_DOWNCAST(CCounterTypeAlbum, made)) counters->AddPresets();
        break;
    case 11: add("CDPBackgroundAlbum", g_strAlbumFromInternet); break;
    case 13:
        for (int mode = 0; mode < 2; ++mode) {
            auto* album = static_cast<COVFontAlbum*>(add("COVFontAlbum", mode == 0 ? "Schriftart" : "Farbe"));
            if (!album) continue;
            album->SetMode(mode);
            album->Load(nullptr, 0);
        }
        break;
    default: break;
    }
}

BOOL CDataManager::HasResTypeOnInstallMedium() const
{
    for (POSITION pos = m_resTypes.GetHeadPosition(); pos;) {
        int install = m_resTypes.GetNext(pos)->GetInstallType();
        if (install == 1 || install == 2) return TRUE;
    }
    return FALSE;
}

CResType* CDataManager::FindResType(int nId) const
{
    for (POSITION pos = m_resTypes.GetHeadPosition(); pos;) {
        CResType* t = m_resTypes.GetNext(pos);
        if (t->GetTypeId() == nId) return t;
    }
    return nullptr;
}

CResType* CDataManager::FindResTypeOfAlbum(const COVAlbum* pAlbum) const
{
    int id = IdOfClass(pAlbum, kAlbumClasses, std::size(kAlbumClasses));
    return id < 0 ? nullptr : FindResType(id);
}

CResType* CDataManager::FindResTypeOfObject(const COVObj* pObj) const
{
    int id = IdOfClass(pObj, kObjectClasses, std::size(kObjectClasses));
    return id < 0 ? nullptr : FindResType(id);
}

COVAlbumList* CDataManager::GetAlbumList(CResType* pType, BOOL bBuiltIn)
{
    return pType ? &pType->GetAlbumList(bBuiltIn) : nullptr;
}

void CDataManager::CollectAlbums(CResType* pType, const CString& strCategoryName, COVAlbumList& out, BOOL bBuiltIn)
{
    if (!pType) return;
    COVAlbumList& list = pType->GetAlbumList(bBuiltIn);
    bool byCategory = pType->GetTypeId() == 11 && !bBuiltIn;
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
        if (!victim) break;
        COVAlbum* old = m_loadedAlbums.GetAt(victim);
        m_loadedAlbums.RemoveAt(victim);
        old->Unload();
    }
    return ok;
}

BOOL CDataManager::LoadObject(COVObj* pObj)
{
    if (!pObj) return TRUE;
    BOOL ok = pObj->Load();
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
        ++m_shownAlbums[pAlbum];
    } else if (it != m_shownAlbums.end() && --it->second <= 0) {
        m_shownAlbums.erase(it);
    }
}

BOOL CDataManager::IsAlbumShown(const COVAlbum* pAlbum) const { return m_shownAlbums.count(pAlbum) != 0; }

void CDataManager::DetachAlbum(COVAlbum* pAlbum)
{
    if (!pAlbum) return;
    if (POSITION pos = m_loadedAlbums.Find(pAlbum)) m_loadedAlbums.RemoveAt(pos);
    for (POSITION pos = pAlbum->GetObjectList().GetHeadPosition(); pos;) {
        COVObj* obj = pAlbum->GetObjectList().GetNext(pos);
        if (POSITION at = m_loadedObjects.Find(obj)) m_loadedObjects.RemoveAt(at);
    }
    m_shownAlbums.erase(pAlbum);
    for (auto it = m_objectUses.begin(); it != m_objectUses.end();)
        it = it->first.first == pAlbum ? m_objectUses.erase(it) : std::next(it);
}

void CDataManager::AddObjectUse(COVAlbum* pAlbum, COVObj* pObj)
{
    if (!pAlbum || !pObj) return;
    ++m_objectUses[{pAlbum, UseKey(pObj->GetEntryName())}];
    pObj->SetInUse(TRUE);
}

void CDataManager::ReleaseObjectUse(COVAlbum* pAlbum, COVObj* pObj)
{
    if (!pAlbum || !pObj) return;
    auto it = m_objectUses.find({pAlbum, UseKey(pObj->GetEntryName())});
    if (it == m_objectUses.end()) return;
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
    auto it = m_objectUses.lower_bound({pAlbum, std::string()});
    return it != m_objectUses.end() && it->first.first == pAlbum;
}

COVObj* CDataManager::CreateObjectFromFile(CResType* pType, BOOL bCacheManaged, BOOL bWithThumbnail, LPCTSTR lpszPath)
{
    if (!pType) return nullptr;
    const char* className = nullptr;
    for (const ClassId& c : kFileObjectClasses)
        if (c.id == pType->GetTypeId()) className = c.className;
    if (!className) return nullptr;
    auto* obj = static_cast<COVObj*>(CRuntimeClass::CreateObject(className, RUNTIME_CLASS(COVObj)));
    if (!obj) return nullptr;
    if (!bCacheManaged) obj->SetCacheManaged(FALSE);
    SetObjectSourcePath(obj, lpszPath);
    if (bWithThumbnail) {
        obj->SetThumbnail(CreateThumbnail(pType, lpszPath, CSize(100, 100), RGB(255, 255, 255), 0));
        CString file = PathFileNamePart(lpszPath);
        obj->SetEntryName(file + ".xml");
        obj->SetThumbnailName(file + ".thumb.bmp");
        DWORD crc = 0;
        if (FileCrc32(lpszPath, crc) == 0) obj->SetCrc32(crc);
    }
    return obj;
}

CPictureInfo* CDataManager::CreateThumbnail(CResType* pType, LPCTSTR lpszPath, CSize size, COLORREF crBackground, int)
{
    if (!pType || !m_thumbnailMaker) return nullptr;
    switch (pType->GetTypeId()) {
    case 0: case 1: case 2: case 3: case 6: case 7: case 8: case 11:
        return m_thumbnailMaker(lpszPath, size, crBackground);
    default:
        return nullptr;
    }
}

void CDataManager::SetObjectSourcePath(COVObj* pObj, LPCTSTR lpszPath)
{
    if (!pObj) return;
    CResType* type = FindResTypeOfObject(pObj);
    if (!type) return;
    CString path = lpszPath ? lpszPath : "";
    CString lowered = Lowered(ComparablePath(path));
    for (const CString& base : {GetDataFolder(), GetProgramDataFolder()}) {
        CString folder = Lowered(ComparablePath(base + type->GetDataPath()));
        while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == '/') folder.Truncate(folder.GetLength() - 1);
        if (!IsPathBelowFolder(folder, lowered)) continue;
        CString url = lowered.Mid(folder.GetLength());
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
    CString d = pType->GetDataPath();
    CString user = JoinBelowFolder(GetDataFolder() + d, strUrl);
    CString program = JoinBelowFolder(GetProgramDataFolder() + d, strUrl);
    CString install = JoinBelowFolder(GetInstallDataFolder() + d, strUrl);
    auto exists = [](const CString& p) { return ResourceFileExists(p); };
    switch (pType->GetInstallType()) {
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
    default:
        return CString();
    }
}

CString CDataManager::GetObjectFilePath(const COVObj* pObj) const
{
    if (!pObj) return CString();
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
    if (IsOwnAbsolutePath(strPath) && ResourceFileExists(strPath)) return strPath;
    return pType ? ResolveRelative(pType, strPath, true) : CString();
}

BOOL CDataManager::ReleaseObject(COVObj* pObj)
{
    if (pObj && !pObj->IsCacheManaged()) {
        if (POSITION pos = m_loadedObjects.Find(pObj)) m_loadedObjects.RemoveAt(pos);
        delete pObj;
    }
    return TRUE;
}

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
    struct Entry {
        const char* className;
        std::vector<int> modes;
        UINT base;
    };
    static const Entry kEntries[] = {
        {"CResType", {2, 1, 0}, 65000},   {"COVTextAlbum", {2, 0}, 65060}, {"COVAlbum", {1, 0}, 65010},
        {"CCategoryList", {1, 2, 3, 0}, 65020}, {"CCategory", {1, 0}, 65030}, {"CTplAlbum", {1, 0}, 65040},
        {"CXmlTplFamily", {1, 0}, 65050},
    };
    for (const Entry& e : kEntries) {
        if (!IsKindOfName(pItem, e.className)) continue;
        for (int mode : e.modes) out.push_back({mode, LoadResString(e.base + (UINT)mode)});
        break;
    }
    return TRUE;
}

CString CDataManager::GetFileFilter(CResType* pType, int) const
{
    if (!pType) return CString();
    switch (pType->GetTypeId()) {
    case 8: return LoadResString(21);
    case 12: {
        CString filter;
        filter.Format("%s (*.%s)|*.%s|", "text files", "txt", "txt");
        return filter + "|";
    }
    default:
        // Picture types take the picture plug-ins' open filter, which is not available here yet.
        return CString();
    }
}
