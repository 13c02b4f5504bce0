/*
 * Keeps the albums of one resource type in two lists, the user's and the built-in ones, and stores
 * the user list as XML in "albums.dat" in the type's folder. LoadAlbums fills the user list from
 * that file, and each later change to its members or order ends in SaveAlbums, which rewrites it
 * whole. Creating, deleting and duplicating also touch an album's archive, so they undo the list
 * change and the file step when saving the list fails. Entries that could not be loaded are
 * remembered by name and written back, so that a temporary failure does not drop an album.
 */
#include "resources/ResType.h"

#include "core/PathUtils.h"
#include "core/XmlHelpers.h"
#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"
#include "platform/mfc/Exception.h"
#include "platform/zip/ZipArchive.h"
#include "resources/AlbumZip.h"
#include "resources/DataManager.h"
#include "resources/ResourcePaths.h"

IMPLEMENT_DYNAMIC(CResType, CObject)

namespace {

CString BaseDataFolder() { return g_pDataManager ? g_pDataManager->GetDataFolder() : CString(); }

void Report(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

} // namespace

CResType::CResType(ResTypeId nTypeId, LPCTSTR lpszName, int nInstallType)
    : m_strName(lpszName), m_nTypeId(nTypeId), m_nInstallType(nInstallType)
{}

// The type owns the albums in both lists. Each one is detached from the data manager before it is
// deleted, while the pointer is still valid.
CResType::~CResType()
{
    for (COVAlbumList* list : {&m_userAlbums, &m_builtInAlbums})
        while (!list->IsEmpty()) {
            COVAlbum* album = list->RemoveHead();
            if (g_pDataManager) g_pDataManager->DetachAlbum(album);
            delete album;
        }
}

// The list takes ownership of the album. Nothing is written to "albums.dat" here.
BOOL CResType::AddAlbum(COVAlbum* pAlbum, BOOL bBuiltIn)
{
    GetAlbumList(bBuiltIn).AddTail(pAlbum);
    return TRUE;
}

BOOL CResType::IsBuiltInAlbum(const COVAlbum* pAlbum) const
{
    return m_builtInAlbums.Find(const_cast<COVAlbum*>(pAlbum)) != nullptr;
}

BOOL CResType::ContainsAlbum(const COVAlbum* pAlbum) const
{
    COVAlbum* a = const_cast<COVAlbum*>(pAlbum);
    return m_userAlbums.Find(a) || m_builtInAlbums.Find(a);
}

// Titles must be unique across user and built-in albums together, without regard to letter case.
BOOL CResType::IsTitleFree(const CString& strTitle) const
{
    for (const COVAlbumList* list : {&m_userAlbums, &m_builtInAlbums})
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (Utf8CompareNoCase(list->GetNext(pos)->GetTitle().str(), strTitle.str()) == 0) return FALSE;
    return TRUE;
}

// Numbering starts at 2, so that a taken "Reise" becomes "Reise (2)", then "Reise (3)" if that is
// taken as well.
CString CResType::MakeUniqueTitle(const CString& strTitle) const
{
    if (IsTitleFree(strTitle)) return strTitle;
    CString candidate;
    for (int n = 2;; ++n) {
        candidate.Format("%s (%d)", strTitle.GetString(), n);
        if (IsTitleFree(candidate)) return candidate;
    }
}

// Searches the user albums only, so a title can be taken according to IsTitleFree and still not be
// found here.
COVAlbum* CResType::FindAlbumByTitle(const CString& strTitle) const
{
    for (POSITION pos = m_userAlbums.GetHeadPosition(); pos;) {
        COVAlbum* a = m_userAlbums.GetNext(pos);
        if (Utf8CompareNoCase(a->GetTitle().str(), strTitle.str()) == 0) return a;
    }
    return nullptr;
}

// The album class comes from the type's table row. The result is null for an unknown type or one
// without user albums, and callers have to check for it.
COVAlbum* CResType::NewAlbum() const
{
    const ResTypeRow* row = FindResTypeRow(m_nTypeId);
    const char* name = row && row->userAlbums ? row->albumClass : nullptr;
    return name ? static_cast<COVAlbum*>(CRuntimeClass::CreateObject(name, RUNTIME_CLASS(COVAlbum))) : nullptr;
}

CString CResType::AlbumListPath() const { return GetTypeFolder(BaseDataFolder()) + "\\albums.dat"; }

CString CResType::GetAlbumArchivePath(const COVAlbum* pAlbum, const CString& strDataFolder) const
{
    if (!pAlbum) return CString();
    // An archive name from "albums.dat" never leads out of the type folder.
    return JoinBelowFolder(GetTypeFolder(strDataFolder), pAlbum->GetFileName());
}

CString CResType::GetAlbumArchivePath(const COVAlbum* pAlbum) const
{
    return GetAlbumArchivePath(pAlbum, BaseDataFolder());
}

// Returns TRUE at once for types without user albums. A missing list file gives FALSE as well, but
// only a file that exists and cannot be parsed counts as damaged. Entries are appended without
// clearing the lists first, so a second call would add them again.
BOOL CResType::LoadAlbums()
{
    const ResTypeRow* row = FindResTypeRow(m_nTypeId);
    if (row && !row->userAlbums) return TRUE;
    CString path = AlbumListPath();
    XmlDocumentRef doc(XmlLoadFile(path));
    if (!doc) {
        // A list that exists but does not parse is kept aside before it is first rewritten.
        m_bListDamaged = ResourceFileExists(path);
        return FALSE;
    }
    XmlElementRef root(XmlGetRoot(doc));
    if (!root) {
        m_bListDamaged = true;
        return FALSE;
    }
    CString unreadable;
    XmlForEachChild(root, [&](IXMLElement* child) {
        CString file;
        XmlGetStringAttribute(child, "path", file);
        COVAlbum* album = NewAlbum();
        int count = 0;
        // The name has to be set first, because the archive path is built from it. An empty path
        // means the entry was not accepted, and LoadInfo is then not tried.
        if (album) album->SetFileName(file);
        if (album && !GetAlbumArchivePath(album).IsEmpty() && album->LoadInfo(count)) {
            m_userAlbums.AddTail(album);
            return;
        }
        delete album;
        // One failed album does not stop the loading; its name goes to m_unreadable, from where
        // SaveAlbums writes it back.
        m_unreadable.AddTail(file);
        unreadable += "\n" + PathForMessage(file);
    });
    if (!unreadable.IsEmpty()) {
        CString msg;
        msg.Format("Diese Alben der Art „%s“ können nicht gelesen werden und werden nicht angezeigt. Sie bleiben in "
                   "der Albenliste eingetragen:%s",
                   m_strName.GetString(), unreadable.GetString());
        Report(msg);
    }
    return TRUE;
}

BOOL CResType::SaveAlbums()
{
    CString path = AlbumListPath();
    if (!MakeFolderPath(GetTypeFolder(BaseDataFolder()))) {
        Report("Der Ordner für die Albenliste " + PathForMessage(path) + " kann nicht angelegt werden.");
        return FALSE;
    }
    if (m_bListDamaged) {
        CString keep = path + ".bak";
        // FALSE lets the copy replace an earlier ".bak". If the copy fails, the damaged list is
        // left as it is and nothing is saved.
        if (!CopyFile(path, keep, FALSE)) {
            Report("Die beschädigte Albenliste " + PathForMessage(path) +
                   " kann nicht gesichert werden; sie wird nicht überschrieben.");
            return FALSE;
        }
        // Cleared after the copy, so that later saves do not replace the kept damaged list with a
        // good one.
        m_bListDamaged = false;
    }
    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("ALBUMS", &root));
    if (!doc) return FALSE;
    XmlElementRef rootRef(root);
    LONG at = 0;
    auto add = [&](const CString& file) {
        if (XmlElementRef e{XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "ALBUM")}) {
            XmlSetAttribute(e, "path", file);
            XmlAddChild(root, e, at++);
        }
    };
    // Elements follow the order of the user list, which is how sorting and moving last. Unreadable
    // entries come after them, so such an entry moves to the end at the first save.
    for (POSITION pos = m_userAlbums.GetHeadPosition(); pos;) add(m_userAlbums.GetNext(pos)->GetFileName());
    for (POSITION pos = m_unreadable.GetHeadPosition(); pos;) add(m_unreadable.GetNext(pos));
    return XmlSaveFile(doc, path);
}

CString CResType::MakeAlbumArchiveName(const CString& strDataFolder) const
{
    CString folder = GetTypeFolder(strDataFolder);
    CString name;
    // A name the list still holds for an album whose archive is missing stays that album's.
    auto listed = [&](const CString& file) {
        const CString path = JoinBelowFolder(folder, file);
        // Whole paths are compared without regard to case, as Windows file names are: "\Album3"
        // and "\album3" are the same file.
        auto same = [&](const CString& entry) { return JoinBelowFolder(folder, entry).CompareNoCase(path) == 0; };
        for (POSITION pos = m_userAlbums.GetHeadPosition(); pos;)
            if (same(m_userAlbums.GetNext(pos)->GetFileName())) return true;
        for (POSITION pos = m_unreadable.GetHeadPosition(); pos;)
            if (same(m_unreadable.GetNext(pos))) return true;
        return false;
    };
    // Takes the lowest number that is free both on disk and in the list: with album0 on disk and
    // album1 only listed, the result is album2. The name starts with a backslash, so it can be
    // appended directly to the folder.
    for (int n = 0;; ++n) {
        name.Format("\\album%d.%s", n, m_strExtension.GetString());
        if (!ResourceFileExists(folder + name) && !listed(name)) return name;
    }
}

// Creates the images folder when needed but not the file. Until the caller writes the file,
// another call returns the same path.
CString CResType::MakeNewImagePath(const CString& strDataFolder, const CString& strExtension) const
{
    CString folder = GetTypeFolder(strDataFolder) + "\\images\\";
    if (GetFileAttributes(folder) == INVALID_FILE_ATTRIBUTES) MakeFolderPath(folder.Left(folder.GetLength() - 1));
    CString name;
    for (int n = 0;; ++n) {
        name.Format("image%d.%s", n, strExtension.GetString());
        if (!ResourceFileExists(folder + name)) return folder + name;
    }
}

// Writes an archive that holds just an index, then enters the album in the list. From then on the
// list owns it; on failure the object is deleted here and FALSE is returned.
BOOL CResType::CreateAlbum(const CString& strTitle, const CString& strDataFolder)
{
    if (!IsTitleFree(strTitle)) {
        Report("Es gibt schon ein Album mit dem Titel „" + strTitle + "“. Bitte wählen Sie einen anderen Titel.");
        return FALSE;
    }
    COVAlbum* album = NewAlbum();
    if (!album) {
        Report("Für diese Art von Ressourcen können keine Alben angelegt werden.");
        return FALSE;
    }
    album->SetTitle(strTitle);
    album->SetProducer("OV");
    album->SetFileName(MakeAlbumArchiveName(strDataFolder));
    CString path = GetAlbumArchivePath(album, strDataFolder);

    bool written = false;
    if (album->CreateIndexDocument() && MakeFolderPath(GetTypeFolder(strDataFolder))) {
        DWORD size = 0;
        HGLOBAL index = XmlSaveToMemory(album->GetDocument(), size);
        if (index) {
            CZipArchive zip;
            try {
                zip.Open(path, CZipArchive::zipCreate);
                WriteAlbumEntry(zip, "index.xml", index, size);
                zip.Close();
                written = true;
            } catch (CException* e) {
                ReportAlbumArchiveError(path, e, true);
                e->Delete();
            }
            // Placed after the catch block, so the index memory is freed whether or not writing
            // the archive succeeded.
            GlobalFree(index);
        }
    }
    if (!written) {
        Report("Das Album „" + strTitle + "“ konnte nicht angelegt werden.");
        delete album;
        return FALSE;
    }
    // The album has to be in the list before SaveAlbums, which writes what the list holds.
    m_userAlbums.AddTail(album);
    if (!SaveAlbums()) {
        // Without its entry in the list the new archive would be lost to the user: take it back.
        m_userAlbums.RemoveTail();
        DeleteFile(path);
        delete album;
        Report("Das Album „" + strTitle + "“ konnte nicht angelegt werden.");
        return FALSE;
    }
    return TRUE;
}

// A null album counts as deleted. An album with objects in use is refused, and so is one outside
// the user list, such as a built-in one. After TRUE the caller's pointer is no longer valid.
BOOL CResType::DeleteAlbum(COVAlbum* pAlbum)
{
    if (!pAlbum) return TRUE;
    if (!pAlbum->IsUnused()) {
        AfxMessageBox("Album contains objects in use and cannot be deleted", MB_OK);
        return FALSE;
    }
    POSITION pos = m_userAlbums.Find(pAlbum);
    if (!pos) return FALSE;
    CString path = GetAlbumArchivePath(pAlbum);
    // The archive is set aside first, so that a failed list update can bring it back.
    CString aside = path + ".deleted~";
    // An album whose archive is already missing can still be deleted; then just its list entry
    // goes.
    bool exists = !path.IsEmpty() && ResourceFileExists(path);
    if (exists && !MoveFileEx(path, aside, MOVEFILE_REPLACE_EXISTING)) {
        Report("Das Album „" + pAlbum->GetTitle() + "“ kann nicht gelöscht werden: seine Datei " +
               PathForMessage(path) + " lässt sich nicht entfernen.");
        return FALSE;
    }
    // The neighbour is looked up before the removal, because pos is invalid afterwards. It lets a
    // failed save put the album back in its old place; null means it was the last one.
    POSITION after = pos;
    m_userAlbums.GetNext(after);
    m_userAlbums.RemoveAt(pos);
    if (!SaveAlbums()) {
        if (after)
            m_userAlbums.InsertBefore(after, pAlbum);
        else
            m_userAlbums.AddTail(pAlbum);
        if (exists) MoveFileEx(aside, path, MOVEFILE_REPLACE_EXISTING);
        return FALSE;
    }
    if (exists) DeleteFile(aside);
    if (g_pDataManager) g_pDataManager->DetachAlbum(pAlbum);
    delete pAlbum;
    return TRUE;
}

// Copies the archive under a new name and puts the new album at the end of the user list, wherever
// the original stands. Returns null on failure; if the list cannot be saved, the entry, the object
// and the copied file are all removed again.
COVAlbum* CResType::DuplicateAlbum(COVAlbum* pAlbum)
{
    if (!pAlbum) return nullptr;
    CString source = GetAlbumArchivePath(pAlbum);
    CString name = MakeAlbumArchiveName(BaseDataFolder());
    CString target = GetTypeFolder(BaseDataFolder()) + name;
    if (source.IsEmpty() || !CopyFile(source, target, TRUE)) {
        DeleteFile(target);
        Report("Das Album „" + pAlbum->GetTitle() + "“ konnte nicht kopiert werden.");
        return nullptr;
    }
    COVAlbum* copy = NewAlbum();
    if (!copy) {
        DeleteFile(target);
        return nullptr;
    }
    copy->SetFileName(name);
    if (g_pDataManager) g_pDataManager->LoadAlbum(copy, nullptr, 0);
    m_userAlbums.AddTail(copy);
    if (!SaveAlbums()) {
        m_userAlbums.RemoveTail();
        if (g_pDataManager) g_pDataManager->DetachAlbum(copy);
        delete copy;
        DeleteFile(target);
        return nullptr;
    }
    return copy;
}

std::vector<COVAlbum*> CResType::UserOrder() const
{
    std::vector<COVAlbum*> v;
    for (POSITION pos = m_userAlbums.GetHeadPosition(); pos;) v.push_back(m_userAlbums.GetNext(pos));
    return v;
}

// The order must contain each current user album exactly once. RemoveAll drops only the pointers,
// so an album left out would vanish from the saved list and no longer be deleted by the
// destructor.
BOOL CResType::ReorderUserAlbums(const std::vector<COVAlbum*>& order)
{
    m_userAlbums.RemoveAll();
    for (COVAlbum* a : order) m_userAlbums.AddTail(a);
    return SaveAlbums();
}

BOOL CResType::SortAlbums(int nMode, BOOL bAscending)
{
    std::vector<COVAlbum*> v = UserOrder();
    // Mode 1 sorts by producer and mode 2 by title; other values keep the order, yet the list is
    // still saved.
    if (nMode == 1 || nMode == 2)
        SortOrderByKey(
            v, [nMode](const COVAlbum* a) { return nMode == 1 ? a->GetProducer() : a->GetTitle(); }, bAscending);
    return ReorderUserAlbums(v);
}

BOOL CResType::MoveAlbum(COVAlbum* pAlbum, OrderMove move)
{
    std::vector<COVAlbum*> v = UserOrder();
    // If MoveInOrder returns false, neither the list nor the file is touched.
    return MoveInOrder(v, pAlbum, move) && ReorderUserAlbums(v);
}

BOOL CResType::MoveAlbumToTop(COVAlbum* pAlbum) { return MoveAlbum(pAlbum, OrderMove::ToTop); }
BOOL CResType::MoveAlbumUp(COVAlbum* pAlbum) { return MoveAlbum(pAlbum, OrderMove::Up); }
BOOL CResType::MoveAlbumDown(COVAlbum* pAlbum) { return MoveAlbum(pAlbum, OrderMove::Down); }
BOOL CResType::MoveAlbumToBottom(COVAlbum* pAlbum) { return MoveAlbum(pAlbum, OrderMove::ToBottom); }

// Positions run on through both lists, so user albums come before built-in ones: with two user
// albums and one built-in, the numbers are 0, 1 and 2. The result is -1 only if both are found and
// a comes first; otherwise it is 1, also for the same album twice, and never 0.
int CResType::CompareAlbumOrder(const COVAlbum* a, const COVAlbum* b) const
{
    int ia = -1, ib = -1, i = 0;
    for (const COVAlbumList* list : {&m_userAlbums, &m_builtInAlbums})
        for (POSITION pos = list->GetHeadPosition(); pos; ++i) {
            const COVAlbum* x = list->GetNext(pos);
            if (x == a) ia = i;
            if (x == b) ib = i;
        }
    return ia >= 0 && ib >= 0 && ia < ib ? -1 : 1;
}
