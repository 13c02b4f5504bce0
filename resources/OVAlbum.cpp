/*
 * Keeps an album as a zip archive with an index.xml, whose OBJECTS element refers by href to one
 * XML entry per object, with thumbnails in entries of their own. Load turns the references into
 * COVObj instances in m_objects; references that yield no object go to m_damagedRefs so that later
 * saves keep them. Adding, removing and reordering change the index in memory first, write it
 * through ChangeArchive, and undo the change when the write fails. The album owns its objects and
 * the index document.
 */
#include "resources/OVAlbum.h"

#include "core/PathUtils.h"
#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Exception.h"
#include "platform/zip/ZipArchive.h"
#include "res/resource.h"
#include "resources/AlbumZip.h"
#include "resources/DataManager.h"
#include "resources/ResTypeTable.h"
#include "resources/ResourcePaths.h"

#include <climits>

IMPLEMENT_DYNCREATE(COVAlbum, CObject)

namespace {

// The largest LONG lies above any real child index; it is used where a new element belongs behind
// the existing ones, as AddTail does for m_objects.
constexpr LONG kAppend = 0x7FFFFFFF;

void ClearReadOnly(const CString& path)
{
    DWORD attrs = GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // look read-only.
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY))
        SetFileAttributes(path, attrs & ~(DWORD)FILE_ATTRIBUTE_READONLY);
}

// The child of the collection whose reference attribute equals the value exactly.
XmlElementRef FindReference(IXMLElement* pParent, const CString& strHref, LONG* pIndex = nullptr)
{
    XmlCollectionRef children(XmlGetChildren(pParent));
    for (LONG i = 0, n = XmlGetLength(children); i < n; ++i) {
        XmlElementRef child(XmlGetItem(children, i));
        CString href;
        if (child && ReadIndexAttribute(child, "href", href) && href == strHref) {
            // Set only on a match; RemoveObject uses the index to put a reference back in its old
            // place.
            if (pIndex) *pIndex = i;
            return child;
        }
    }
    return {};
}

} // namespace

// Tries the name as given, then with a capital first letter, then all in capitals, and takes the
// first that exists: "href", "Href", "HREF".
bool ReadIndexAttribute(IXMLElement* pElem, LPCTSTR lpszName, CString& strValue)
{
    if (XmlGetStringAttribute(pElem, lpszName, strValue)) return true;
    CString name = lpszName;
    CString capital = CString(Utf8ToUpper(name.Left(1).str())) + name.Mid(1);
    if (XmlGetStringAttribute(pElem, capital, strValue)) return true;
    return XmlGetStringAttribute(pElem, CString(Utf8ToUpper(name.str())), strValue);
}

COVAlbum::COVAlbum() = default;

COVAlbum::~COVAlbum()
{
    while (!m_objects.IsEmpty()) delete m_objects.RemoveHead();
    ReleaseIndex();
}

void COVAlbum::ReleaseIndex()
{
    // The root is released before the document it belongs to. With both empty, IsLoaded is false
    // again.
    m_pIndexRoot.reset();
    m_pIndexDoc.reset();
}

CString COVAlbum::GetArchivePath() const
{
    // Without a data manager the path is empty, which makes both loading and ChangeArchive fail
    // early.
    return g_pDataManager ? g_pDataManager->GetAlbumArchivePath(this) : CString();
}

XmlElementRef COVAlbum::FindIndexChild(LPCTSTR lpszName) const { return XmlFindChild(m_pIndexRoot, lpszName); }

namespace {

// Opens the archive read-only and reads its index; false (with nothing held) on failure.
bool OpenAndReadIndex(CZipArchive& zip, const CString& path, XmlDocumentRef& doc, XmlElementRef& root, bool report)
{
    doc.reset();
    root.reset();
    if (path.IsEmpty()) return false;
    try {
        if (!zip.Open(path, CZipArchive::zipOpenReadOnly)) return false;
    } catch (CException* e) {
        if (report) ReportAlbumArchiveError(path, e, false);
        e->Delete();
        return false;
    }
    HGLOBAL block = nullptr;
    DWORD size = 0;
    if (!ExtractZipEntry(zip, "index.xml", block, size)) {
        if (report) ReportAlbumArchiveError(path, nullptr, false);
        zip.Close(CZipArchive::afAfterException);
        return false;
    }
    // Text that is no valid XML shows up as a missing root below, and is treated like a missing
    // index without a report.
    doc.reset(XmlLoadFromMemory(block, size));
    GlobalFree(block);
    root.reset(XmlGetRoot(doc));
    if (!root) {
        doc.reset();
        zip.Close(CZipArchive::afAfterException);
        return false;
    }
    // On success the archive stays open so that the caller can read more entries; closing it is
    // then the caller's task.
    return true;
}

void ReadProperties(IXMLElement* root, CString& producer, CString& title, CString& description)
{
    // Without a PROPERTY element the strings keep their values; with one, an attribute that is
    // absent leaves its string empty.
    if (XmlElementRef props = XmlFindChild(root, "PROPERTY")) {
        producer.Empty();
        title.Empty();
        description.Empty();
        ReadIndexAttribute(props, "producer", producer);
        ReadIndexAttribute(props, "title", title);
        ReadIndexAttribute(props, "description", description);
    }
}

} // namespace

// Reads the index into locals first, so a failure there leaves the album as it was. Once the index
// is read the result is TRUE even when single entries are damaged: each of those is reported and
// its reference kept. The progress function runs once per reference, whether or not an object came
// of it.
BOOL COVAlbum::Load(AlbumProgressFn pfnProgress, LPARAM context)
{
    if (IsLoaded()) return TRUE;
    CString path = GetArchivePath();
    CZipArchive zip;
    XmlDocumentRef doc;
    XmlElementRef root;
    if (!OpenAndReadIndex(zip, path, doc, root, true)) return FALSE;
    ReleaseIndex();
    m_pIndexDoc = std::move(doc);
    m_pIndexRoot = std::move(root);
    m_damagedRefs.RemoveAll();
    ReadProperties(m_pIndexRoot, m_strProducer, m_strTitle, m_strDescription);

    XmlForEachChild(FindIndexChild("OBJECTS"), [&](IXMLElement* ref) {
        CString href;
        ReadIndexAttribute(ref, "href", href);
        HGLOBAL block = nullptr;
        DWORD size = 0;
        bool extracted = ExtractZipEntry(zip, href, block, size);
        COVObj* obj = NewObject();
        if (!obj) {
            // No object class for this album yet: the reference stays in the index.
            m_damagedRefs.AddTail(href);
        } else if (extracted && obj->LoadFromXmlMemory(block, size)) {
            // The entry name must equal the href, since RemoveObject and UpdateObject find the
            // reference in the index by it.
            obj->SetEntryName(href);
            if (g_pDataManager && g_pDataManager->IsObjectUseRecorded(this, href)) obj->SetInUse(TRUE);
            m_objects.AddTail(obj);
        } else {
            CString msg;
            msg.Format(IDS_ARCHIVE_ENTRY_DAMAGED, PathForMessage(path).GetString(), href.GetString());
            AfxMessageBox(msg, MB_OK);
            delete obj;
            m_damagedRefs.AddTail(href);
        }
        if (pfnProgress) pfnProgress(context, "");
        // Freed only after LoadFromXmlMemory has read it, and also when no object could be made.
        if (block) GlobalFree(block);
    });
    zip.Close(CZipArchive::afAfterException);
    return TRUE;
}

// Reads the properties and the number of references without keeping the index or making objects,
// so IsLoaded does not change, and failures are not reported. The count includes references to
// damaged entries, and nCount is left alone when there is no OBJECTS element.
BOOL COVAlbum::LoadInfo(int& nCount)
{
    CZipArchive zip;
    XmlDocumentRef doc;
    XmlElementRef root;
    if (!OpenAndReadIndex(zip, GetArchivePath(), doc, root, false)) return FALSE;
    ReadProperties(root, m_strProducer, m_strTitle, m_strDescription);
    if (XmlElementRef objects = XmlFindChild(root, "OBJECTS"))
        nCount = (int)XmlGetLength(XmlCollectionRef(XmlGetChildren(objects)));
    zip.Close(CZipArchive::afAfterException);
    return TRUE;
}

BOOL COVAlbum::Unload()
{
    COVObjList* loaded = g_pDataManager ? &g_pDataManager->GetLoadedObjectList() : nullptr;
    while (!m_objects.IsEmpty()) {
        COVObj* obj = m_objects.RemoveHead();
        // Each object leaves the data manager's list before it is deleted, so that the list never
        // holds a pointer to freed memory.
        if (loaded)
            if (POSITION pos = loaded->Find(obj)) loaded->RemoveAt(pos);
        delete obj;
    }
    ReleaseIndex();
    m_damagedRefs.RemoveAll();
    return TRUE;
}

BOOL COVAlbum::IsLoaded() { return m_pIndexDoc && m_pIndexRoot; }

// Copies the three properties between the members and the index in memory; writing them to the
// archive takes a SaveIndex afterwards. When reading, absent attributes become empty strings.
void COVAlbum::ExchangeProperties(BOOL bRead)
{
    XmlElementRef props = FindIndexChild("PROPERTY");
    if (!props) return;
    if (bRead) {
        m_strProducer.Empty();
        m_strTitle.Empty();
        m_strDescription.Empty();
        ReadIndexAttribute(props, "producer", m_strProducer);
        ReadIndexAttribute(props, "title", m_strTitle);
        ReadIndexAttribute(props, "description", m_strDescription);
    } else {
        // Older albums carry some names capitalised; one spelling is kept.
        props->removeAttribute("Producer");
        props->removeAttribute("Title");
        XmlSetAttribute(props, "producer", m_strProducer);
        XmlSetAttribute(props, "title", m_strTitle);
        XmlSetAttribute(props, "description", m_strDescription);
    }
}

// Replaces the whole OBJECTS element by one in the order of m_objects, followed by the damaged
// references. With objects A and C loaded and B damaged, the index reads A, C, B afterwards,
// whatever the order was before.
void COVAlbum::RebuildObjectsElement(BOOL bSkip)
{
    if (bSkip || !m_pIndexRoot) return;
    if (XmlElementRef old = FindIndexChild("OBJECTS")) XmlRemoveChild(m_pIndexRoot, old);
    XmlElementRef objects(XmlCreateElement(m_pIndexDoc, XMLELEMTYPE_ELEMENT, "OBJECTS"));
    if (!objects) return;
    XmlAddChild(m_pIndexRoot, objects, 0);
    LONG at = 0;
    auto addRef = [&](const CString& href) {
        XmlElementRef ref(XmlCreateElement(m_pIndexDoc, XMLELEMTYPE_ELEMENT, "OBJECT"));
        // The position advances only for a reference that got its href, so a failed one leaves no
        // gap.
        if (ref && XmlSetAttribute(ref, "href", href)) XmlAddChild(objects, ref, at++);
    };
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) addRef(m_objects.GetNext(pos)->GetEntryName());
    for (POSITION pos = m_damagedRefs.GetHeadPosition(); pos;) addRef(m_damagedRefs.GetNext(pos));
}

// Builds an index for an album that has none yet, filled from the property members; an existing
// document is left untouched. PROPERTY and OBJECTS are later looked up by name, so their order
// under the root does not matter.
BOOL COVAlbum::CreateIndexDocument()
{
    if (m_pIndexDoc) return TRUE;
    IXMLElement* root = nullptr;
    IXMLDocument* doc = XmlCreateDocumentWithRoot("ALBUM", &root);
    if (!doc) return FALSE;
    m_pIndexDoc.reset(doc);
    m_pIndexRoot.reset(root);
    if (XmlElementRef props{XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "PROPERTY")}) {
        XmlSetAttribute(props, "producer", m_strProducer);
        XmlSetAttribute(props, "title", m_strTitle);
        XmlSetAttribute(props, "description", m_strDescription);
        XmlAddChild(root, props, 0);
    }
    XmlElementRef objects(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "OBJECTS"));
    return objects && XmlAddChild(root, objects, 0);
}

bool COVAlbum::WriteIndexEntry(CZipArchive& zip)
{
    DWORD size = 0;
    HGLOBAL block = XmlSaveToMemory(m_pIndexDoc, size);
    if (!block) return false;
    // The block must be freed on an exception too, which is then passed on for ChangeArchive to
    // report.
    try {
        WriteAlbumEntry(zip, "index.xml", block, size);
    } catch (...) {
        GlobalFree(block);
        throw;
    }
    GlobalFree(block);
    return true;
}

// Opens the archive for writing, runs the work on it and closes it. TRUE means that the final
// close succeeded as well. When the work returns false the caller gets false without a report; a
// CException from opening, working or closing is reported here and goes no further.
bool COVAlbum::ChangeArchive(const std::function<bool(CZipArchive&)>& work)
{
    CString path = GetArchivePath();
    if (path.IsEmpty()) return false;
    ClearReadOnly(path);
    CZipArchive zip;
    try {
        if (!zip.Open(path, CZipArchive::zipOpen)) return false;
        if (!work(zip)) {
            zip.Close(CZipArchive::afAfterException);
            return false;
        }
        // Closed inside the try block because closing still writes to the archive and can throw.
        zip.Close();
        return true;
    } catch (CException* e) {
        // What was not written is dropped with the archive object; the file stays as it was.
        ReportAlbumArchiveError(path, e, true);
        e->Delete();
        return false;
    }
}

BOOL COVAlbum::SaveIndex()
{
    if (!IsLoaded()) return FALSE;
    return ChangeArchive([this](CZipArchive& zip) { return WriteIndexEntry(zip); });
}

// Compares without regard to case, so "INDEX.XML" is taken as well. Damaged references count too,
// because reusing such a name would give two references to one entry. The object pExcept is left
// out, so that it does not clash with its own names.
bool COVAlbum::IsEntryNameUsed(const CString& strName, const COVObj* pExcept) const
{
    if (strName.CompareNoCase("index.xml") == 0) return true;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const COVObj* o = m_objects.GetNext(pos);
        if (o == pExcept) continue;
        if (o->GetEntryName().CompareNoCase(strName) == 0 || o->GetThumbnailName().CompareNoCase(strName) == 0)
            return true;
    }
    for (POSITION pos = m_damagedRefs.GetHeadPosition(); pos;)
        if (m_damagedRefs.GetNext(pos).CompareNoCase(strName) == 0) return true;
    return false;
}

void COVAlbum::MakeUniqueEntryNames(COVObj* pObj)
{
    CString xml = pObj->GetEntryName();
    CString thumb = pObj->GetThumbnailName();
    // Present names are kept when both are set, differ from each other and clash with no other
    // object.
    if (!xml.IsEmpty() && !thumb.IsEmpty() && xml.CompareNoCase(thumb) != 0 && !IsEntryNameUsed(xml, pObj) &&
        !IsEntryNameUsed(thumb, pObj))
        return;
    const CString file =
        ArchiveEntryName(PathFileNamePart(g_pDataManager ? g_pDataManager->GetObjectFilePath(pObj) : pObj->GetUrl()));
    // Both names share one number: if "rose(0).xml" or "rose(0).thumb.bmp" is taken, the pair
    // becomes "rose(1).xml" and "rose(1).thumb.bmp". The loop ends because only finitely many
    // names are in use.
    for (int n = 0;; ++n) {
        xml.Format("%s(%d).xml", file.GetString(), n);
        thumb.Format("%s(%d).thumb.bmp", file.GetString(), n);
        if (!IsEntryNameUsed(xml, pObj) && !IsEntryNameUsed(thumb, pObj)) break;
    }
    pObj->SetEntryName(xml);
    pObj->SetThumbnailName(thumb);
}

// Puts an object into the archive, the index and the list. On TRUE the album owns the object and
// will delete it; on FALSE it stays with the caller. Null, an object already in this album and an
// object of another type are refused before anything is changed.
BOOL COVAlbum::AddObject(COVObj* pObj)
{
    if (!pObj || FindObject(pObj)) return FALSE;
    // The archive keeps no class: an object of another type would come back as one of this type.
    const ResTypeId type = ResTypeOfAlbum(this);
    if (type != ResTypeId::None && ResTypeOfObject(pObj) != type) return FALSE;
    if (!IsLoaded()) {
        if (g_pDataManager)
            g_pDataManager->LoadAlbum(this, nullptr, 0);
        else
            Load(nullptr, 0);
    }
    if (!IsLoaded()) return FALSE;
    // The names must be settled first, since the reference and both archive entries below are
    // written under them.
    MakeUniqueEntryNames(pObj);
    if (!pObj->CreateXml()) return FALSE;
    pObj->ExchangeXml(FALSE);

    XmlElementRef objects = FindIndexChild("OBJECTS");
    if (!objects) {
        objects.reset(XmlCreateElement(m_pIndexDoc, XMLELEMTYPE_ELEMENT, "OBJECTS"));
        if (!objects) return FALSE;
        XmlAddChild(m_pIndexRoot, objects, kAppend);
    }
    XmlElementRef ref(XmlCreateElement(m_pIndexDoc, XMLELEMTYPE_ELEMENT, "OBJECT"));
    if (!ref || !XmlSetAttribute(ref, "href", pObj->GetEntryName()) || !XmlAddChild(objects, ref, kAppend))
        return FALSE;

    DWORD xmlSize = 0, thumbSize = 0;
    HGLOBAL xml = XmlSaveToMemory(pObj->GetDocument(), xmlSize);
    HGLOBAL thumb = pObj->GetThumbnailBmp(thumbSize);
    // The new reference is already in the index in memory, so WriteIndexEntry saves it together
    // with the two entries.
    bool ok = xml && ChangeArchive([&](CZipArchive& zip) {
                  WriteAlbumEntry(zip, pObj->GetEntryName(), xml, xmlSize);
                  WriteAlbumEntry(zip, pObj->GetThumbnailName(), thumb, thumbSize);
                  return WriteIndexEntry(zip);
              });
    if (xml) GlobalFree(xml);
    if (thumb) GlobalFree(thumb);
    // Takes the reference out again, so that the index in memory does not name an object that was
    // not saved.
    if (!ok) XmlRemoveChild(objects, ref);
    if (!ok) return FALSE;
    m_objects.AddTail(pObj);
    return TRUE;
}

// Removes the object from the archive, the index and the lists, and deletes it, so the caller's
// pointer is invalid after TRUE. On FALSE the object stays in the album. An album not yet loaded
// is loaded first.
BOOL COVAlbum::RemoveObject(COVObj* pObj)
{
    if (!IsLoaded() && g_pDataManager) g_pDataManager->LoadAlbum(this, nullptr, 0);
    POSITION pos = FindObject(pObj);
    if (!pos || !IsLoaded()) return FALSE;
    XmlElementRef objects = FindIndexChild("OBJECTS");
    LONG at = 0;
    XmlElementRef ref = objects ? FindReference(objects, pObj->GetEntryName(), &at) : XmlElementRef();
    // Removed before the archive is changed, because WriteIndexEntry saves the index as it stands
    // in memory.
    if (ref) XmlRemoveChild(objects, ref);
    bool ok = ChangeArchive([&](CZipArchive& zip) {
        DeleteAlbumEntry(zip, pObj->GetEntryName());
        DeleteAlbumEntry(zip, pObj->GetThumbnailName());
        return WriteIndexEntry(zip);
    });
    // Put back at its old position, so that a failed removal does not change the order.
    if (!ok && ref) XmlAddChild(objects, ref, at);
    if (!ok) return FALSE;
    if (g_pDataManager) {
        COVObjList& loaded = g_pDataManager->GetLoadedObjectList();
        if (POSITION p = loaded.Find(pObj)) loaded.RemoveAt(p);
    }
    m_objects.RemoveAt(pos);
    delete pObj;
    return TRUE;
}

BOOL COVAlbum::UpdateObject(COVObj* pObj)
{
    if (!pObj) return FALSE;
    // An object the index does not refer to has no entry to update, which counts as success.
    if (!FindReference(FindIndexChild("OBJECTS"), pObj->GetEntryName())) return TRUE;
    DWORD size = 0;
    HGLOBAL xml = XmlSaveToMemory(pObj->GetDocument(), size);
    if (!xml) return FALSE;
    // Only the object's XML entry is written; its name does not change, so the index needs no
    // saving.
    bool ok = ChangeArchive([&](CZipArchive& zip) {
        WriteAlbumEntry(zip, pObj->GetEntryName(), xml, size);
        return true;
    });
    GlobalFree(xml);
    return ok;
}

void COVAlbum::LoadThumbnails(AlbumProgressFn pfnProgress, LPARAM context)
{
    CString path = GetArchivePath();
    CZipArchive zip;
    try {
        if (!path.IsEmpty()) zip.Open(path, CZipArchive::zipOpenReadOnly);
    } catch (CException* e) {
        // With the archive closed every thumbnail simply stays missing.
        ReportAlbumArchiveError(path, e, false);
        e->Delete();
    }
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        COVObj* obj = m_objects.GetNext(pos);
        // Thumbnails already in memory are not read again, so repeated calls only fetch what is
        // missing.
        if (!obj->HasThumbnail()) obj->LoadThumbnail(zip);
        if (pfnProgress) pfnProgress(context, obj->GetThumbnailName());
    }
    // Nothing was opened when the path was empty or the opening failed.
    if (!zip.IsClosed()) zip.Close(CZipArchive::afAfterException);
}

// A snapshot of plain pointers; the album still owns the objects.
std::vector<COVObj*> COVAlbum::CurrentOrder() const
{
    std::vector<COVObj*> order;
    order.reserve((size_t)m_objects.GetCount());
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) order.push_back(m_objects.GetNext(pos));
    return order;
}

void COVAlbum::RestoreOrder(const std::vector<COVObj*>& order)
{
    // RemoveAll drops the pointers without deleting the objects. The order must therefore hold
    // each object of the album exactly once: one left out would have no owner, and one listed
    // twice would be deleted twice.
    m_objects.RemoveAll();
    for (COVObj* o : order) m_objects.AddTail(o);
    RebuildObjectsElement(FALSE);
}

// Changes the list and the index together and saves them. If saving fails, the old order is
// restored in both, so that memory and archive agree about the objects.
BOOL COVAlbum::ApplyOrder(const std::vector<COVObj*>& order)
{
    std::vector<COVObj*> old = CurrentOrder();
    RestoreOrder(order);
    if (SaveIndex()) return TRUE;
    RestoreOrder(old);
    return FALSE;
}

BOOL COVAlbum::SortObjects(int nKey, BOOL bAscending)
{
    std::vector<COVObj*> v = CurrentOrder();
    // Key 1 sorts by title; another key leaves the order as it is, though the index is still
    // saved.
    if (nKey == 1)
        SortOrderByKey(
            v, [](const COVObj* o) { return o->GetTitle(); }, bAscending);
    return ApplyOrder(v);
}

// Derived albums return an empty object of their type. With null, Load keeps each reference as
// damaged and makes no object.
COVObj* COVAlbum::NewObject() { return nullptr; }

BOOL COVAlbum::MoveObject(COVObj* pObj, OrderMove move)
{
    std::vector<COVObj*> v = CurrentOrder();
    // When the object is not in the album or already at the end it would move to, nothing is saved
    // and the result is FALSE.
    return MoveInOrder(v, pObj, move) && ApplyOrder(v);
}

BOOL COVAlbum::MoveObjectToTop(COVObj* pObj) { return MoveObject(pObj, OrderMove::ToTop); }
BOOL COVAlbum::MoveObjectUp(COVObj* pObj) { return MoveObject(pObj, OrderMove::Up); }
BOOL COVAlbum::MoveObjectDown(COVObj* pObj) { return MoveObject(pObj, OrderMove::Down); }
BOOL COVAlbum::MoveObjectToBottom(COVObj* pObj) { return MoveObject(pObj, OrderMove::ToBottom); }

int COVAlbum::CompareObjectOrder(COVObj* a, COVObj* b) const
{
    POSITION pa = FindObject(a);
    if (!pa) return FindObject(b) ? 1 : 0;
    // Find starts after the given position, so -1 means that b stands behind a: in the list A, B,
    // C, comparing A with C gives -1 and C with A gives 1.
    return m_objects.Find(b, pa) ? -1 : 1;
}

// Returns the title itself if no object has it, ignoring case; otherwise the first free number
// from 2 is added. With "Rose" and "rose (2)" present, "Rose" becomes "Rose (3)". An empty title
// is always given a number.
CString COVAlbum::MakeUniqueTitle(const CString& strTitle) const
{
    auto used = [this](const CString& t) {
        for (POSITION pos = m_objects.GetHeadPosition(); pos;)
            if (Utf8CompareNoCase(m_objects.GetNext(pos)->GetTitle().str(), t.str()) == 0) return true;
        return false;
    };
    if (!strTitle.IsEmpty() && !used(strTitle)) return strTitle;
    CString candidate;
    for (int n = 2;; ++n) {
        candidate.Format("%s (%d)", strTitle.GetString(), n);
        if (!used(candidate)) return candidate;
    }
}

// Loads the album if needed, since the path flag is known only from the objects themselves.
BOOL COVAlbum::ContainsBaseObjects()
{
    if (!IsLoaded() && g_pDataManager) g_pDataManager->LoadAlbum(this, nullptr, 0);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (m_objects.GetNext(pos)->IsRelativePath()) return TRUE;
    return FALSE;
}

// Does not load the album: it asks the objects in memory first and then the data manager's record
// of use, which can answer for an album without loaded objects.
BOOL COVAlbum::IsUnused() const
{
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (m_objects.GetNext(pos)->IsInUse()) return FALSE;
    return !(g_pDataManager && g_pDataManager->IsAlbumUseRecorded(this));
}

// Starts a walk over the objects: pos moves on to the one after the returned object, ready for
// GetNextObject. An empty album gives null for both.
COVObj* COVAlbum::GetHeadObject(POSITION& pos) const
{
    pos = m_objects.GetHeadPosition();
    return GetNextObject(pos);
}

COVObj* COVAlbum::GetNextObject(POSITION& pos) const { return pos ? m_objects.GetNext(pos) : nullptr; }

// Finds by pointer, not by title or entry name, and null is never found.
POSITION COVAlbum::FindObject(COVObj* pObj) const { return pObj ? m_objects.Find(pObj) : nullptr; }

// The index counts from 0; an object not in the album gives -1.
int COVAlbum::GetObjectIndex(COVObj* pObj) const
{
    int i = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++i)
        if (m_objects.GetNext(pos) == pObj) return i;
    return -1;
}

// The test is needed because GetHead and GetTail must not be called on an empty list.
COVObj* COVAlbum::GetFirstObject() const { return m_objects.IsEmpty() ? nullptr : m_objects.GetHead(); }
COVObj* COVAlbum::GetLastObject() const { return m_objects.IsEmpty() ? nullptr : m_objects.GetTail(); }

COVObj* COVAlbum::GetObjectAfter(COVObj* pObj) const
{
    POSITION pos = FindObject(pObj);
    if (!pos) return nullptr;
    // Called only to move pos one step on, which makes it null behind the last object; the
    // returned object is pObj itself.
    m_objects.GetNext(pos);
    return pos ? m_objects.GetAt(pos) : nullptr;
}

COVObj* COVAlbum::GetObjectBefore(COVObj* pObj) const
{
    POSITION pos = FindObject(pObj);
    if (!pos) return nullptr;
    // Steps back in the same way, so pos is null for the first object and the result is null.
    m_objects.GetPrev(pos);
    return pos ? m_objects.GetAt(pos) : nullptr;
}
