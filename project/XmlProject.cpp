/*
 * Keeps the pages, category and user of a project together and moves them between a ZIP archive,
 * the screen, the printer and picture files. Loading parses the archive's "index.xml" into header
 * strings, category, user and pages; saving builds that tree anew and puts it back, on request
 * with a freshly rendered preview. Project-wide questions and changes are handed to the pages,
 * which also hold the modified state. Printing draws a page and then divides it into bands,
 * printed as pictures, and copies of the objects left for direct output. The page size comes from
 * the category, so drawing at full size, printing and export depend on one being set.
 */
#include "project/XmlProject.h"

#include "core/PathUtils.h"
#include "core/PicturePluginManager.h"
#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "drawing/EffectList.h"
#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/WinUser.h"
#include "platform/zip/ZipArchive.h"
#include "plugins/common/PictureInfo.h"
#include "print/PrintManager.h"
#include "project/Category.h"
#include "project/NameValueItem.h"
#include "project/PrjType.h"
#include "project/TplPreviewer.h"
#include "project/User.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "resources/BCFrame.h"
#include "resources/Clipart.h"
#include "resources/DataManager.h"
#include "resources/Picture.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CXmlProject, CObject)

CXmlProject::CXmlProject() : m_pInfoItem(new CNameValueItem) {}

// The user is copied and the copy owned, while the category is only pointed to: it must outlive
// the project, and the destructor leaves it alone.
CXmlProject::CXmlProject(const CUser* pUser, CCategory* pCategory) : CXmlProject()
{
    m_pCategory = pCategory;
    if (pUser) {
        m_pUser = new CUser;
        m_pUser->CopyFrom(*pUser);
    }
    // A category with a verso gets a front and a back page; any other category, or none, gets a
    // single page.
    int pages = pCategory && pCategory->IsVerso() ? 2 : 1;
    for (int i = 0; i < pages; ++i) AddPage(CreatePage());
    m_nCurrentPage = 0;
    // Only the extension depends on the category: "jpg" gives "thumb.jpg". Without a category the
    // name stays empty and no preview is stored.
    if (pCategory) m_strPreviewFileName = "thumb." + pCategory->GetPreviewExt();
}

CXmlProject::~CXmlProject()
{
    delete m_pUser;
    delete m_pInfoItem;
    while (!m_pages.IsEmpty()) delete m_pages.RemoveHead();
}

// ---- small accessors ----------------------------------------------------------------------

void CXmlProject::SetUser(CUser* pUser)
{
    // Takes ownership of the new user. Without this test, setting the present user again would
    // delete the very object that is kept.
    if (pUser == m_pUser) return;
    delete m_pUser;
    m_pUser = pUser;
}

bool CXmlProject::SetUserCopy(const CUser* pUser)
{
    if (!pUser) return false;
    // The copy is made before the present user is deleted, so passing the project's own user works
    // too.
    CUser* copy = pUser->Clone();
    delete m_pUser;
    m_pUser = copy;
    return true;
}

void CXmlProject::SetInfoItem(CNameValueItem* pItem)
{
    // Same rule as in SetUser: the item becomes the project's own, and setting the present one
    // again must not delete it.
    if (pItem == m_pInfoItem) return;
    delete m_pInfoItem;
    m_pInfoItem = pItem;
}

CString CXmlProject::GetExtension(const CString& strPath)
{
    // The last dot counts, so "a.b.jpg" gives "jpg". Without a dot the result is empty, and the
    // dot itself is not part of it.
    int dot = strPath.ReverseFind('.');
    return dot < 0 ? CString() : strPath.Mid(dot + 1);
}

CXmlPage* CXmlProject::GetPage(int nIndex) const
{
    // An index outside the list gives null, which covers the current index -1 of a project without
    // pages. Callers rely on this instead of checking the range themselves.
    if (nIndex < 0 || nIndex >= GetPageCount()) return nullptr;
    return m_pages.GetAt(m_pages.FindIndex(nIndex));
}

void CXmlProject::SetCurrentPageIndex(int nIndex)
{
    // An index that names no page is ignored and the present page stays current.
    if (nIndex >= 0 && nIndex < GetPageCount()) m_nCurrentPage = nIndex;
}

// The negative size marks a project without a category; export, for one, refuses it because no
// positive pixel size comes out of it.
CSize CXmlProject::GetPageSize() const { return m_pCategory ? m_pCategory->GetSize() : CSize(-1, -1); }

CSize CXmlProject::GetPreviewSize() const { return m_pCategory ? m_pCategory->GetPreviewSize() : CSize(0, 0); }

void CXmlProject::AddPage(CXmlPage* pPage)
{
    // The project owns the page from here on and deletes it in its destructor. The page learns its
    // project first, because it numbers its objects and finds its size through it.
    if (!pPage) return;
    pPage->SetProject(this);
    m_pages.AddTail(pPage);
}

// The new page belongs to no project until AddPage takes it.
CXmlPage* CXmlProject::CreatePage() { return new CXmlPage; }

BOOL CXmlProject::IsModified() const
{
    // The state is derived from the pages alone, so a changed author, user or description does not
    // make the project count as modified.
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        if (m_pages.GetNext(pos)->IsModified()) return TRUE;
    return FALSE;
}

void CXmlProject::SetModified(BOOL bModified)
{
    // Only clearing has an effect. There is no mark of the project itself that could be set; pages
    // become modified through their own changes.
    if (bModified) return;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;) m_pages.GetNext(pos)->SetModified(false);
}

bool CXmlProject::LoadPageResources(int nPageIndex)
{
    // -1 stands for all pages. An index that names no page counts as success, since there is
    // nothing to load.
    if (nPageIndex != -1) {
        CXmlPage* page = GetPage(nPageIndex);
        return !page || page->LoadResources();
    }
    // The loop goes on after a failure so that the remaining pages still get their resources; the
    // result only remembers that something was missing.
    bool ok = true;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        if (!m_pages.GetNext(pos)->LoadResources()) ok = false;
    return ok;
}

bool CXmlProject::HasGroupObject()
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        if (m_pages.GetNext(pos)->HasGroup()) return true;
    return false;
}

template <class Fn> static bool AnyPage(const CXmlPageList& pages, Fn fn)
{
    // Stops at the first page that answers true, which suits plain questions. Work that has to
    // reach all pages goes through EveryPage.
    for (POSITION pos = pages.GetHeadPosition(); pos;)
        if (fn(pages.GetNext(pos))) return true;
    return false;
}

// Every page is asked; true when any answered true.
template <class Fn> static bool EveryPage(const CXmlPageList& pages, Fn fn)
{
    // The answer is gathered instead of returned at once, because the callbacks change pages or
    // collect from them and a true from the first page must not spare the second.
    bool any = false;
    for (POSITION pos = pages.GetHeadPosition(); pos;)
        if (fn(pages.GetNext(pos))) any = true;
    return any;
}

bool CXmlProject::HasDPBackground() const
{
    return AnyPage(m_pages, [](CXmlPage* p) { return p->HasDPBackground(); });
}

bool CXmlProject::IsEmpty() const
{
    // A project without pages counts as empty too, since no page objects.
    return !AnyPage(m_pages, [](CXmlPage* p) { return !p->IsEmpty(); });
}

bool CXmlProject::HasCounter() const
{
    return AnyPage(m_pages, [](CXmlPage* p) { return p->HasCounter(); });
}

void CXmlProject::StepCounters(int nSteps)
{
    // The comma makes the callback answer false after the call, as stepping a counter has no
    // answer of its own. The callbacks below do the same.
    EveryPage(m_pages, [&](CXmlPage* p) { return p->StepCounters(nSteps), false; });
}

void CXmlProject::ResetCounters()
{
    EveryPage(m_pages, [](CXmlPage* p) { return p->ResetCounters(), false; });
}

void CXmlProject::RefreshUserDataObjects()
{
    EveryPage(m_pages, [](CXmlPage* p) { return p->RefreshUserDataObjects(), false; });
}

void CXmlProject::CollectResourceLinks(CStringList& links, int nResType)
{
    EveryPage(m_pages, [&](CXmlPage* p) { return p->CollectResourceLinks(links, nResType), false; });
}

bool CXmlProject::ContainsText(CStringList& texts)
{
    // Ends with the first page that contains a text, unlike CollectTexts, which has to visit all
    // pages.
    return AnyPage(m_pages, [&](CXmlPage* p) { return p->ContainsText(texts); });
}

bool CXmlProject::CollectTexts(CStringList& texts)
{
    return EveryPage(m_pages, [&](CXmlPage* p) { return p->CollectTexts(texts); });
}

bool CXmlProject::ReplaceResourcePath(const CStringList& oldPaths, const CStringList& newPaths, int nResType)
{
    return EveryPage(m_pages, [&](CXmlPage* p) { return p->ReplaceResourcePath(oldPaths, newPaths, nResType); });
}

bool CXmlProject::ReplaceText(const CStringList& oldTexts, const CStringList& newTexts)
{
    return EveryPage(m_pages, [&](CXmlPage* p) { return p->ReplaceText(oldTexts, newTexts); });
}

bool CXmlProject::ReplaceUserFieldId(const CArray<int, int>& oldIds, const CArray<int, int>& newIds)
{
    return EveryPage(m_pages, [&](CXmlPage* p) { return p->ReplaceUserFieldId(oldIds, newIds); });
}

CXmlProject* CXmlProject::Clone() const
{
    // The category is shared with the copy, while user and pages are copied deeply, so the two
    // projects can be changed and deleted independently.
    auto* p = new CXmlProject;
    p->m_strFilePath = m_strFilePath;
    p->m_strTemplatePath = m_strTemplatePath;
    p->m_strPreviewFileName = m_strPreviewFileName;
    p->m_strDescription = m_strDescription;
    p->m_strKeywords = m_strKeywords;
    p->m_strAuthor = m_strAuthor;
    p->m_tCreated = m_tCreated;
    p->m_tModified = m_tModified;
    p->m_nCurrentPage = m_nCurrentPage;
    // Set before the pages are cloned, because cloning numbers their objects anew through the new
    // project.
    p->m_nNextObjectId = m_nNextObjectId;
    p->m_pCategory = m_pCategory;
    p->m_pUser = m_pUser ? m_pUser->Clone() : nullptr;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        if (CXmlPage* copy = m_pages.GetNext(pos)->Clone(p)) p->AddPage(copy);
    return p;
}

// ---- reading ------------------------------------------------------------------------------

namespace {

// A stored preview goes into the archive under the name the file gives, when that is a plain
// entry name beside "index.xml"; any other name (none, a path, the index itself) stores none.
bool IsPreviewEntryName(const CString& strName)
{
    // The comparison ignores case, so "Index.XML" is refused as well. A preview of that name would
    // replace the project data, since the old entry of the same name is deleted before the preview
    // is added.
    return !strName.IsEmpty() && strName.FindOneOf("/\\") < 0 && strName != ".." &&
           strName.CompareNoCase("index.xml") != 0;
}

// An archive opened for reading, closed without writing when it goes.
struct ReadArchive
{
    CZipArchive zip;
    bool open = false;
    explicit ReadArchive(const CString& strPath)
    {
        // A failure to open must not leave the constructor as an exception. It shows only in the
        // flag, which callers test before they use the archive and which keeps the destructor from
        // closing an archive that never opened.
        try {
            open = zip.Open(strPath, CZipArchive::zipOpenReadOnly);
        } catch (CException* e) {
            e->Delete();
        }
    }
    ~ReadArchive()
    {
        if (open) zip.Close(CZipArchive::afAfterException);
    }
};

// The parsed "index.xml" of the archive, or none.
XmlDocumentRef ReadIndex(CZipArchive& zip)
{
    HGLOBAL block = nullptr;
    DWORD size = 0;
    bool found = false;
    // An entry that is missing and one that fails while being unpacked both end in an empty
    // reference; Load counts either as a damaged file.
    try {
        found = ExtractZipEntry(zip, "index.xml", block, size);
    } catch (CException* e) {
        e->Delete();
    }
    if (!found) return XmlDocumentRef();
    XmlDocumentRef doc(XmlLoadFromMemory(block, size));
    GlobalFree(block);
    return doc;
}

CString Attribute(IXMLElement* pElem, LPCTSTR lpszName)
{
    CString s;
    XmlGetStringAttribute(pElem, lpszName, s);
    return s;
}

// A decimal number of the whole text, or false.
bool ParseDecimal(const CString& s, int& n)
{
    const char* p = s.GetString();
    // Empty text needs its own test: strtol would read nothing and stop at the terminator, which
    // looks like a complete number 0.
    if (!*p) return false;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    // The number must reach the end of the text: "12" is accepted, "12a" stops at "a" and is
    // refused. A sign is allowed, so callers have to deal with negative values.
    if (*end || v < INT_MIN || v > INT_MAX) return false;
    n = int(v);
    return true;
}

bool IsReadOnlyFile(LPCTSTR lpszPath)
{
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the read-only test. It is excluded
    // first, so a file that does not exist yet counts as writable.
    DWORD a = GetFileAttributes(lpszPath);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

// A message about a file, naming it as the user finds it on the disk.
void ShowPathMessage(UINT nId, const CString& strPath, UINT nType)
{
    CString text;
    text.Format(nId, PathForMessage(strPath).GetString());
    AfxMessageBox(text, nType);
}

// Replaces the archive's entry of that name by the encoded preview, which it frees.
bool ReplacePreviewEntry(CZipArchive& zip, const CString& name, HGLOBAL preview, DWORD size)
{
    // The preview block is freed here whether or not the entry can be added, so the caller must
    // not use or free it afterwards.
    CZipMemFile pf;
    pf.Write(GlobalLock(preview), size);
    GlobalUnlock(preview);
    GlobalFree(preview);
    // Writing leaves the position at the end, so it is set back before the bytes are added.
    pf.SeekToBegin();
    CZipStringArray old;
    old.push_back(name);
    // The old entry goes first, otherwise the archive would hold two entries of the same name.
    zip.DeleteFiles(old);
    return zip.AddNewFile(pf, name);
}

} // namespace

// Reads the project from the archive. The pages found are appended to the page list. A FALSE
// result has its reason in m_loadFailure, which TellLoadFailure turns into a message; pbQuiet,
// when it points to true, suppresses the question about missing resources.
BOOL CXmlProject::Load(LPCTSTR lpszPath, BOOL bLoadResources, bool* pbQuiet)
{
    // Remembered before anything can fail, because TellLoadFailure names this path.
    m_strFilePath = lpszPath;
    // The failure is set ahead to the reason that fits the next steps, so each early return leaves
    // the right one behind: no archive, index or root means Damaged, an unresolved type or
    // category UnknownType.
    m_loadFailure = LoadFailure::Damaged;
    {
        // Effect lists beyond the limit are told once for the file.
        CEffectList::LimitNotice effectsRefused(pbQuiet && *pbQuiet);
        // Archive and document live only within this block. The file is therefore closed again
        // before resources are loaded and before the user is asked anything.
        ReadArchive archive(m_strFilePath);
        if (!archive.open) return FALSE;
        XmlDocumentRef doc = ReadIndex(archive.zip);
        if (!doc) return FALSE;
        XmlElementRef root(XmlGetRoot(doc));
        if (!root) return FALSE;
        m_loadFailure = LoadFailure::UnknownType;

        m_strVersion = Attribute(root, "version");
        m_strAuthor = Attribute(root, "author");
        m_strDescription = Attribute(root, "description");
        m_strKeywords = Attribute(root, "keywords");
        m_strPreviewFileName = Attribute(root, "preview_filename");
        m_strName = Attribute(root, "name");

        // A file without a project type is accepted, and its category is then not looked at,
        // because categories are resolved within their type.
        if (XmlElementRef type = XmlFindChild(root, "project_type")) {
            int id = XmlIntAttribute(type, "id", -1);
            // A missing attribute gives -1 and so no type, as does an absent data manager; both
            // end the load as an unknown type.
            CPrjType* prjType = id >= 0 && g_pDataManager ? g_pDataManager->FindPrjTypeById(id) : nullptr;
            if (!prjType) return FALSE;
            if (XmlElementRef cat = XmlFindChild(root, "category")) {
                CCategory* category = nullptr;
                int catId = 0;
                // A number decides by id alone: "7" looks up category 7, and "-1" fails without
                // trying the name. Only when the id is missing or no number is the category
                // searched by name.
                if (ParseDecimal(Attribute(cat, "id"), catId))
                    category = catId >= 0 ? prjType->FindCategoryById(catId) : nullptr;
                else
                    category = prjType->FindCategoryByName(Attribute(cat, "name"));
                if (!category) return FALSE;
                m_pCategory = category;
            }
        }
        m_loadFailure = LoadFailure::None;
        if (XmlElementRef user = XmlFindChild(root, "user")) {
            // A user set earlier is replaced only when the file holds one.
            delete m_pUser;
            m_pUser = new CUser;
            m_pUser->ReadXml(user);
        }
        if (XmlElementRef pages = XmlFindChild(root, "pages")) {
            XmlCollectionRef kids(XmlGetChildren(pages));
            for (LONG i = 0, n = XmlGetLength(kids); i < n; ++i) {
                XmlElementRef item(XmlGetItem(kids, i));
                if (!item) continue;
                CXmlPage* page = CreatePage();
                // The page joins the project before it reads its content, so that the objects it
                // reads can be numbered through the project.
                AddPage(page);
                page->ReadXml(item);
            }
        }
    }
    // A file without pages leaves -1, for which GetPage gives null.
    m_nCurrentPage = GetPageCount() > 0 ? 0 : -1;
    bool result = bLoadResources ? LoadPageResources(-1) : true;
    // Adding objects marks their page modified, so the marks are cleared once everything is read;
    // a freshly opened project is unmodified.
    SetModified(FALSE);
    // Missing resources are no load failure by themselves. The user may go on, which makes the
    // result TRUE, or refuse, which is recorded as Declined. A quiet load returns FALSE here with
    // the failure still None.
    if (!result && !(pbQuiet && *pbQuiet)) {
        CString text;
        text.LoadString(IDS_OPEN_DOCUMENT_OBJECTS_MISSING);
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) return TRUE;
        m_loadFailure = LoadFailure::Declined;
    }
    return result;
}

void CXmlProject::TellLoadFailure() const
{
    const CString& path = m_strFilePath;
    // None and Declined give no message: there is nothing to tell, or the user has just answered
    // the question about missing objects.
    switch (m_loadFailure) {
    case LoadFailure::Damaged: ShowPathMessage(IDS_OPEN_PROJECT_DAMAGED, path, MB_OK | MB_ICONSTOP); break;
    case LoadFailure::UnknownType: ShowPathMessage(IDS_OPEN_PROJECT_UNKNOWN_TYPE, path, MB_OK | MB_ICONSTOP); break;
    default: break;
    }
}

CPictureInfo* CXmlProject::ReadPreviewPicture(int nPageIndex) const
{
    // The stored preview shows the front page, as EncodePreview renders page 0. The back page
    // therefore gets null, and DrawPreview draws it from its objects.
    if (nPageIndex == 1) return nullptr;
    // The file is opened and its index parsed again, independent of what Load has read, so only
    // the file path has to be set.
    ReadArchive archive(m_strFilePath);
    if (!archive.open) return nullptr;
    XmlDocumentRef doc = ReadIndex(archive.zip);
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    if (!root) return nullptr;
    CString name = Attribute(root, "preview_filename");
    if (name.IsEmpty() || !g_pPicturePluginManager) return nullptr;
    HGLOBAL block = nullptr;
    DWORD size = 0;
    try {
        if (!ExtractZipEntry(archive.zip, name, block, size)) return nullptr;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    // The loader can hand out a second picture, which is not used here and is deleted at once. The
    // returned picture belongs to the caller.
    CPictureInfo* alpha = nullptr;
    CPictureInfo* picture = g_pPicturePluginManager->LoadFromMemory(block, size, GetExtension(name), alpha);
    delete alpha;
    GlobalFree(block);
    return picture;
}

// ---- writing ------------------------------------------------------------------------------

bool CXmlProject::EncodePreview(HGLOBAL& hBlock, DWORD& dwSize)
{
    // Needs a category, which callers check beforehand, as its preview extension selects the
    // format. On success the caller owns the block.
    CTplPreviewer previewer(this);
    // A category without an area has no preview to store.
    if (previewer.GetSize().cx <= 0 || previewer.GetSize().cy <= 0) return false;
    HDC screen = ::GetDC(nullptr);
    CDC* ref = CDC::FromHandle(screen);
    // The screen context serves only to create the bitmap and is given back before the page is
    // rendered.
    previewer.CreateBitmap(ref);
    ::ReleaseDC(nullptr, screen);
    previewer.RenderPage(0, RGB(255, 255, 255), true);
    hBlock = nullptr;
    dwSize = 0;
    // A reported success without a block or with zero bytes counts as a failure. A block that came
    // along with a failure is freed here, so the caller never has to clean up after false.
    if (!previewer.SaveToMemory(m_pCategory->GetPreviewExt(), hBlock, dwSize) || !hBlock || !dwSize) {
        if (hBlock) GlobalFree(hBlock);
        hBlock = nullptr;
        return false;
    }
    return true;
}

bool CXmlProject::WriteEntries(CZipArchive& zip, BOOL bAsProject, BOOL bWithPreview)
{
    // On false the open archive may already have been changed, for the user and page writers
    // receive it too. The caller must then close it without writing.
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("XMLProject", root.put()));
    if (!doc || !root) return false;
    bool ok = XmlSetAttribute(root, "version", m_strVersion) && XmlSetAttribute(root, "author", m_strAuthor) &&
              XmlSetAttribute(root, "preview_filename", m_strPreviewFileName) &&
              XmlSetAttribute(root, "description", m_strDescription) &&
              XmlSetAttribute(root, "keywords", m_strKeywords) && XmlSetAttribute(root, "name", m_strName);
    // Each child goes before those already there: the file lists pages, user, type, category.
    auto addFirst = [&](IXMLElement* child) { return child && XmlAddChild(root, child, 0); };
    if (ok && m_pCategory) {
        CString id;
        id.Format("%d", m_pCategory->GetId());
        XmlElementRef cat(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "category"));
        // Id and name are both stored; Load goes by the id when it is a number and by the name
        // otherwise.
        ok = cat && XmlSetAttribute(cat, "id", id) && XmlSetAttribute(cat, "name", m_pCategory->GetName()) &&
             addFirst(cat);
        if (ok && m_pCategory->GetPrjType()) {
            CPrjType* type = m_pCategory->GetPrjType();
            id.Format("%d", type->GetId());
            XmlElementRef t(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "project_type"));
            ok = t && XmlSetAttribute(t, "id", id) && XmlSetAttribute(t, "name", type->GetName()) && addFirst(t);
        }
    }
    // The user belongs to a saved project only; a file saved otherwise carries no user element.
    if (ok && bAsProject && m_pUser) {
        XmlElementRef user(m_pUser->WriteXml(doc, &zip));
        ok = addFirst(user);
    }
    if (ok) {
        XmlElementRef pages(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "pages"));
        ok = addFirst(pages);
        // Pages get rising positions, unlike the children of the root, so the file keeps the order
        // in which Load adds them again.
        LONG at = 0;
        for (POSITION pos = m_pages.GetHeadPosition(); ok && pos;) {
            XmlElementRef page(m_pages.GetNext(pos)->WriteXml(doc, &zip));
            ok = page && XmlAddChild(pages, page, at++);
        }
    }
    if (!ok) return false;

    DWORD size = 0;
    HGLOBAL block = XmlSaveToMemory(doc, size);
    if (!block) return false;
    // The entry takes over its bytes before the block is freed.
    CZipMemFile mf;
    mf.Write(GlobalLock(block), size);
    GlobalUnlock(block);
    GlobalFree(block);
    mf.SeekToBegin();
    CZipStringArray names;
    names.push_back("index.xml");
    // The stored index is deleted only now, when its replacement is complete in memory.
    zip.DeleteFiles(names);
    if (!zip.AddNewFile(mf, "index.xml")) return false;

    // The category is required here because EncodePreview takes the preview format from it without
    // a test of its own.
    if (bWithPreview && m_pCategory && IsPreviewEntryName(m_strPreviewFileName)) {
        HGLOBAL preview = nullptr;
        DWORD previewSize = 0;
        // A preview that cannot be encoded leaves the stored one as it was.
        if (EncodePreview(preview, previewSize) &&
            !ReplacePreviewEntry(zip, m_strPreviewFileName, preview, previewSize))
            return false;
    }
    return true;
}

BOOL CXmlProject::Save(BOOL bAsProject, BOOL bWithPreview)
{
    // Project and template have separate paths, and the flag selects which one is written as well
    // as whether the user goes along.
    CString target = bAsProject ? m_strProjectPath : m_strFilePath;
    // This is the one failure told to the user here; for the others the caller only gets FALSE.
    if (IsReadOnlyFile(target)) {
        ShowPathMessage(IDS_SAVE_READ_ONLY, target, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CZipArchive zip;
    // Failures reported by a return value are turned into exceptions, so that they and those
    // thrown by the archive meet in one place for cleaning up.
    try {
        // An existing archive is opened for update, which keeps the entries not rewritten here.
        // Creating it would start with an empty archive.
        bool exists = GetFileAttributes(target) != INVALID_FILE_ATTRIBUTES;
        if (!zip.Open(target, exists ? CZipArchive::zipOpen : CZipArchive::zipCreate))
            CZipException::Throw(CZipException::genericError, target);
        if (!WriteEntries(zip, bAsProject, bWithPreview)) CZipException::Throw(CZipException::genericError, target);
        // The changes reach the disk here, through a new file renamed over the old one.
        zip.Close();
    } catch (CException* e) {
        e->Delete();
        // When opening itself failed the archive is already closed. Otherwise it is closed without
        // writing the pending changes.
        if (!zip.IsClosed()) zip.Close(CZipArchive::afAfterException);
        // The caller tells the failure; the old file is whole.
        return FALSE;
    }
    // The pages' modified marks are not cleared by saving; that is left to the caller.
    return TRUE;
}

BOOL CXmlProject::SaveAs(LPCTSTR lpszPath, BOOL bAsProject, BOOL bWithPreview)
{
    // The path is taken over before writing and stays set even when saving fails.
    if (bAsProject)
        m_strProjectPath = lpszPath;
    else
        m_strFilePath = lpszPath;
    return Save(bAsProject, bWithPreview);
}

BOOL CXmlProject::UpdateStoredPreview()
{
    // Nobody is asked about missing resources. Load then returns FALSE, so a preview with gaps
    // never replaces the stored one.
    bool quiet = true;
    if (!Load(m_strFilePath, TRUE, &quiet)) return FALSE;
    if (IsReadOnlyFile(m_strFilePath) || !m_pCategory) return FALSE;
    CZipArchive zip;
    try {
        if (!zip.Open(m_strFilePath, CZipArchive::zipOpen)) return FALSE;
        // A preview that has no entry name, cannot be encoded or cannot be added leaves the file as
        // it was: the archive goes unwritten.
        HGLOBAL preview = nullptr;
        DWORD size = 0;
        // The new preview is fully encoded before the old entry is touched. Only the preview entry
        // changes; "index.xml" is not rewritten.
        if (!IsPreviewEntryName(m_strPreviewFileName) || !EncodePreview(preview, size)) return FALSE;
        if (!ReplacePreviewEntry(zip, m_strPreviewFileName, preview, size)) return FALSE;
        zip.Close();
    } catch (CException* e) {
        e->Delete();
        if (!zip.IsClosed()) zip.Close(CZipArchive::afAfterException);
        return FALSE;
    }
    return TRUE;
}

// ---- drawing, printing and export ------------------------------------------------
// Pages into rectangles, stored previews, pages for the printer with their print bands, and the
// export of pages as picture files with an HTML page.

namespace {

// Stands for bare paper: a page of this colour takes no progress step for its colour and does not
// by itself turn the whole page into a print band.
constexpr COLORREF White = RGB(255, 255, 255);

// Counters and tables come with their own libraries, found by class name once they are
// registered (before the first page is printed).
bool IsCounterOrTable(const CObject* pObj)
{
    // The lookup happens at the first call only, and its result, null included, is kept. A class
    // registered later would not be recognised.
    static const CRuntimeClass* counter = CRuntimeClass::FromName("CDrawCounter");
    static const CRuntimeClass* table = CRuntimeClass::FromName("CDrawTable");
    return pObj && ((counter && pObj->IsKindOf(counter)) || (table && pObj->IsKindOf(table)));
}

// Null until SetTablePictureTest is called; without it, only a frame makes a table count as a
// bitmap object.
CXmlProject::TablePictureTest g_tablePictureTest = nullptr;

// A line's empty rectangle counts one unit high (or wide).
void WidenLine(const CDrawObj* pObj, CRect& r)
{
    // IntersectRect treats a rectangle without height or width as meeting nothing, so a horizontal
    // line from (10, 50) to (90, 50) would be lost. It becomes 50 to 51 high; objects other than
    // lines stay as they are.
    auto* rect = dynamic_cast<const CDrawRect*>(pObj);
    if (!rect || !rect->IsLine()) return;
    if (r.top == r.bottom) r.bottom += 1;
    if (r.left == r.right) r.right += 1;
}

bool MeetsWithArea(const CRect& a, const CRect& b)
{
    // The rectangles must share an area: 0 to 10 and 10 to 20 only touch and do not meet.
    CRect common;
    return common.IntersectRect(&a, &b) != FALSE;
}

void ClearMarks(CDrawObjList& list)
{
    // Groups are descended into because the print bands mark the members one by one.
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CDrawObj* obj = list.GetNext(pos);
        if (!obj) continue;
        obj->SetMarked(false);
        if (auto* group = dynamic_cast<CDrawGroup*>(obj)) ClearMarks(group->GetObjects());
    }
}

} // namespace

// ---- drawing pages ------------------------------------------------------------------------

bool CXmlProject::DrawPageGround(CXmlPage* pPage, CDC* pDC, const CRect& page, CWnd* pProgress, bool bPrinting)
{
    bool ok = true;
    // A design-paper background is the paper itself and is not drawn.
    CDrawBackground* background = pPage->HasDPBackground() ? nullptr : pPage->GetBackground();
    if (background) {
        ok = background->DrawBackground(pDC, page, page);
        // A background that cannot be drawn leaves the page colour in its place, so the ground is
        // painted either way; the false result still reports it.
        if (!ok) pDC->FillSolidRect(page, pPage->GetColor());
        CPrintManager::StepProgress(pProgress, -1);
    } else {
        pDC->FillSolidRect(page, pPage->GetColor());
        if (pPage->GetColor() != White) CPrintManager::StepProgress(pProgress, -1);
    }
    if (CBCFrame* frame = pPage->GetFrame()) {
        // Drawn after the ground, which would otherwise cover it. The rendering state of the print
        // manager is passed on only while printing.
        frame->Draw(pDC->GetSafeHdc(), page, page, bPrinting ? BOOL(PrintManagerRenderingPage()) : FALSE);
        CPrintManager::StepProgress(pProgress, -1);
    }
    return ok;
}

void CXmlProject::DrawPage(int nIndex, const CRect& rect, CDC* pDC, bool bWithoutUserData)
{
    CXmlPage* page = GetPage(nIndex);
    if (!page || !pDC) return;
    page->Draw(rect, pDC, bWithoutUserData);
}

void CXmlProject::DrawPageScaled(const CSize& size, CDC* pDC, int nIndex)
{
    if (m_pages.IsEmpty() || !pDC) return;
    if (CXmlPage* page = GetPage(nIndex)) page->DrawScaled(pDC, CRect(0, 0, size.cx, size.cy));
}

void CXmlProject::DrawPreview(int nIndex, const CRect& rect, CDC* pDC)
{
    if (!pDC) return;
    // The stored picture spares loading the resources. User fields are drawn over it from page 0,
    // the page it was rendered from, so they show the present user's data.
    if (CPictureInfo* picture = ReadPreviewPicture(nIndex)) {
        picture->Draw(pDC, rect, SRCCOPY, FALSE);
        delete picture;
        if (CXmlPage* first = GetPage(0)) first->DrawUserFields(rect, pDC);
        return;
    }
    // The result is not needed: when resources are missing, the page is drawn with what could be
    // loaded.
    LoadPageResources(nIndex);
    // The context belongs to the caller, so its viewport origin is put back afterwards.
    POINT old = pDC->SetViewportOrg(rect.left, rect.top);
    DrawPage(nIndex, rect, pDC, false);
    pDC->SetViewportOrg(old);
}

bool CXmlProject::RenderPageAtFullSize(CDC* pDC, int nIndex)
{
    // Front and back page only.
    if (nIndex != 0 && nIndex != 1) return false;
    CXmlPage* page = GetPage(nIndex);
    if (!page || !pDC) return false;
    const CSize size = GetPageSize();
    // Objects are drawn at their own page coordinates in the context's present mapping; nothing is
    // scaled or fitted here.
    const CRect pageRect(0, 0, size.cx, size.cy);
    DrawPageGround(page, pDC, pageRect, nullptr, false);
    CDrawObjList& objects = page->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (!obj) continue;
        CRect at = NormalizedRect(obj->GetPosition());
        RECT common;
        if (!RectsIntersect(at, pageRect, common)) continue;
        auto* rect = dynamic_cast<CDrawRect*>(obj);
        // An empty rectangle has nothing to show, except for rectangle objects: a line is one of
        // them and has no height or no width.
        if (at.IsRectEmpty() && !rect) continue;
        if (rect)
            rect->DrawInRect(pDC, at);
        else
            obj->DrawContent(pDC, at, 0);
    }
    return true;
}

// ---- printing -----------------------------------------------------------------------------

void CXmlProject::SetTablePictureTest(TablePictureTest fn) { g_tablePictureTest = fn; }

// Sorts a printable object into the lists: "all" takes each accepted one, "bitmaps" also those
// that can only be printed as a picture. False means that a clipart or picture has no loaded
// resource; it then stands in neither list.
bool CXmlProject::CollectPrintObjects(CDrawObj* pObj, CPrintObjList& all, CPrintObjList& bitmaps)
{
    if (!pObj) return false;
    bool bitmap = false;
    if (auto* group = dynamic_cast<CDrawGroup*>(pObj)) {
        // Only the members enter the lists, not the group itself. One that fails makes the result
        // false but does not keep the others out.
        bool ok = true;
        CDrawObjList& members = group->GetObjects();
        for (POSITION pos = members.GetHeadPosition(); pos;)
            if (!CollectPrintObjects(members.GetNext(pos), all, bitmaps)) ok = false;
        return ok;
    } else if (auto* clipart = dynamic_cast<CDrawClipart*>(pObj)) {
        if (!clipart->GetClipart() || !clipart->GetClipart()->IsLoaded()) return false;
        bitmap = true;
    } else if (dynamic_cast<CDrawOutline*>(pObj)) {
        bitmap = true;
    } else if (auto* picture = dynamic_cast<CDrawPicture*>(pObj)) {
        if (!picture->HasDisplayDib() || !picture->GetPicture() || !picture->GetPicture()->IsLoaded()) return false;
        bitmap = true;
    } else if (dynamic_cast<CDrawRect*>(pObj) || dynamic_cast<CDrawPoly*>(pObj)) {
        // Types from 1 up are gradients, which have to be rendered; a plain fill can be sent to
        // the printer directly.
        bitmap = pObj->GetFillEffect().m_nType > 0;
    } else if (dynamic_cast<CDrawText*>(pObj) || IsCounterOrTable(pObj) || dynamic_cast<CDrawUserData*>(pObj)) {
        // A table's coloured or picture cells exist only in the page picture: the printer pass
        // draws the texts and borders alone.
        bitmap = pObj->HasFrame() || (g_tablePictureTest && g_tablePictureTest(pObj));
    }
    // An object of none of the kinds above lands in "all" only: it starts no band but is drawn
    // into one that it meets.
    if (bitmap) bitmaps.AddTail(pObj);
    all.AddTail(pObj);
    return true;
}

bool CXmlProject::RenderPrintPage(CDC* pDC, CPrnPageMemDC* pRecord, int nPage, bool bMirrored, bool bTurned,
                                  CWnd* pProgress)
{
    // Pages count from 1 here: 1 is GetPage(0), and 0 or less gives no page.
    CXmlPage* page = nPage >= 1 ? GetPage(nPage - 1) : nullptr;
    if (!page || !pDC) return false;
    const CSize size = GetPageSize();
    const CRect pageRect(0, 0, size.cx, size.cy);
    const COLORREF color = page->GetColor();
    if (pRecord) pRecord->m_crPage = color;
    DrawPageGround(page, pDC, pageRect, pProgress, true);
    CDrawObjList& objects = page->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        // An object that fails to draw ends the page at once, before any bands are computed.
        if (obj && !obj->Draw(pageRect, pDC)) return false;
        CPrintManager::StepProgress(pProgress, -1);
    }
    CPrnRectList* bands = ComputePrintBands(page, pRecord, nPage, bMirrored, bTurned);
    // With a record the bands have been handed over to it. Without one they belong to this method,
    // and the rectangles are deleted one by one because the list holds bare pointers.
    if (!pRecord) {
        while (!bands->IsEmpty()) delete bands->RemoveHead();
        delete bands;
    }
    return true;
}

// Finds the parts of the page to be taken from the rendered picture and, given a record, copies
// the remaining objects for direct printing. The list returned is the same one the record
// received, so only a caller without a record may delete it.
CPrnRectList* CXmlProject::ComputePrintBands(CXmlPage* pPage, CPrnPageMemDC* pRecord, int, bool bMirrored, bool bTurned)
{
    auto* bands = new CPrnRectList;
    const CSize size = GetPageSize();
    const CRect pageRect(0, 0, size.cx, size.cy);
    auto store = [&] {
        if (pRecord) pRecord->SetRects(bands);
        return bands;
    };
    if (!pPage) return store();
    // In each of these cases single objects cannot be separated from the page, so one band covers
    // it all and no direct copies are made.
    if (pPage->HasBackground() || pPage->HasFrame() || bMirrored || bTurned || pPage->GetColor() != White ||
        PrintManagerSizeDiffers()) {
        bands->AddTail(new CRect(pageRect));
        return store();
    }

    CPrintObjList all, bitmaps;
    CDrawObjList& objects = pPage->GetObjects();
    // The results are not needed: an object without its resource is in neither list and takes no
    // part in the bands.
    for (POSITION pos = objects.GetHeadPosition(); pos;) CollectPrintObjects(objects.GetNext(pos), all, bitmaps);

    // Each bitmap object not yet covered starts a band with its bounds, and objects meeting the
    // band join and enlarge it. With a picture at 10 to 50 both ways and a text at 40 to 80
    // across, 40 to 60 down, the band becomes 10 to 80 by 10 to 60. The text is then printed
    // within the picture, which keeps the overlap right.
    for (POSITION bpos = bitmaps.GetHeadPosition(); bpos;) {
        // The position is kept because GetNext moves on before the entry is removed; removing it
        // this way leaves the iteration intact.
        POSITION at = bpos;
        CDrawObj* start = bitmaps.GetNext(bpos);
        // Already marked means that an earlier band has taken this object in, so it needs no band
        // of its own.
        if (start->IsMarked()) {
            bitmaps.RemoveAt(at);
            continue;
        }
        start->SetMarked(true);
        CRect band = NormalizedRect(start->GetBoundingRect());
        for (POSITION apos = all.GetHeadPosition(); apos;) {
            POSITION here = apos;
            CDrawObj* obj = all.GetNext(apos);
            if (dynamic_cast<CDrawGroup*>(obj)) continue;
            CRect r = NormalizedRect(obj->GetBoundingRect());
            WidenLine(obj, r);
            // Compared with the band as grown so far, not with the bounds it started from.
            if (!MeetsWithArea(r, band)) continue;
            CRect joined;
            joined.UnionRect(&band, &r);
            band = NormalizedRect(joined);
            obj->SetMarked(true);
            // Objects inside a band leave the list, so what remains after the loop is exactly what
            // has to be printed directly. Without this they would be printed twice.
            all.RemoveAt(here);
        }
        // The part of a band beyond the page is cut off, and a band lying wholly outside is
        // dropped.
        CRect clipped;
        if (clipped.IntersectRect(&band, &pageRect) && clipped.Width() > 0 && clipped.Height() > 0)
            bands->AddTail(new CRect(clipped));
    }

    if (pRecord) {
        // The copies belong to the printed page only: placing them leaves the page unmodified.
        const bool modified = pPage->IsModified();
        for (POSITION pos = all.GetHeadPosition(); pos;) {
            CDrawObj* obj = all.GetNext(pos);
            if (dynamic_cast<CDrawGroup*>(obj)) continue;
            // Lines are widened again for the page test, and the copy is placed at this widened
            // rectangle.
            CRect remembered = obj->GetPosition();
            WidenLine(obj, remembered);
            if (!MeetsWithArea(NormalizedRect(remembered), pageRect)) continue;
            CDrawObj* copy = nullptr;
            if (auto* user = dynamic_cast<CDrawUserData*>(obj))
                copy = user->CloneForPage(obj->GetPage());
            else if (dynamic_cast<CDrawText*>(obj) || IsCounterOrTable(obj) || dynamic_cast<CDrawRect*>(obj) ||
                     dynamic_cast<CDrawPoly*>(obj))
                copy = obj->Clone();
            // Kinds not listed above, such as cliparts and pictures, get no direct copy; they
            // reach the paper through the bands.
            if (!copy) continue;
            copy->SetPosition(remembered);
            pRecord->m_directObjects.AddTail(copy);
        }
        pPage->SetModified(modified);
    }
    // The marks serve this calculation only. Left standing, they would make the next one skip
    // their objects when it starts its bands.
    ClearMarks(objects);
    return store();
}

// ---- export -------------------------------------------------------------------------------

bool CXmlProject::SavePictureFile(const CPictureInfo* pPicture, const CString& strFileName)
{
    if (!pPicture || !g_pPicturePluginManager) return false;
    // Only the result 1 counts as saved.
    return g_pPicturePluginManager->SaveFile(pPicture, strFileName, 0, 2) == 1;
}

namespace {

// The file name after the last "/" or "\".
CString BareName(const CString& strPath)
{
    // When neither separator occurs both searches give -1, and the text from position 0, the whole
    // name, is returned.
    int cut = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return strPath.Mid(cut + 1);
}

void AppendEscaped(std::string& out, const char* text)
{
    for (const char* p = text; *p; ++p) {
        // The apostrophe needs no replacement because WriteHtmlPage puts its attributes in double
        // quotes.
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *p; break;
        }
    }
}

} // namespace

bool CXmlProject::WriteHtmlPage(LPCTSTR lpszPath, const CString& strList)
{
    if (!lpszPath || !*lpszPath) return false;
    CString title = BareName(lpszPath);
    // "cards.htm" gets the title "cards". A dot at the very start is no extension, so ".htm" stays
    // whole.
    if (int dot = title.ReverseFind('.'); dot > 0) title = title.Left(dot);
    std::string page = "<html>\n<head><title> ";
    AppendEscaped(page, title);
    page += " </title>  </head>\n<body>\n<P>\n";
    const std::string list = strList.GetString();
    // Each name in the list ends with ";", as in "a_1.jpg;a_2.jpg;". An empty list gives a page
    // without pictures.
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(';', start);
        // An entry without its closing ";" means the list was cut short.
        if (end == std::string::npos) return false;
        // Folders are dropped because the pictures lie beside the page; the export derives both
        // from the same path.
        CString name = BareName(CString(list.substr(start, end - start).c_str()));
        start = end + 1;
        if (name.IsEmpty()) return false;
        std::string escaped;
        AppendEscaped(escaped, name);
        page += "<P>" + escaped + "<BR>\n<IMG src=\"" + escaped + "\" alt=\"" + escaped + "\"><BR>\n";
    }
    page += "</body>\n</html>";
    // The target is written only after the whole text is built, so a faulty list leaves an
    // existing page as it was. 0 means success.
    return ReplaceFileContents(lpszPath, page.data(), page.size()) == 0;
}

bool CXmlProject::ExportPages(LPCTSTR lpszPath, int nDpi, bool* pbTold)
{
    // Set to true when the user has already seen a message or answered a question, so that the
    // caller need not report the failure again. The local stands in when the caller does not ask.
    bool told = false;
    if (!pbTold) pbTold = &told;
    *pbTold = false;
    const CString path = lpszPath ? lpszPath : "";
    DWORD attributes = GetFileAttributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        ShowPathMessage(IDS_SAVE_READ_ONLY, path, MB_OK | MB_ICONEXCLAMATION);
        *pbTold = true;
        return false;
    }
    const int dot = path.ReverseFind('.');
    CString type = dot >= 0 ? path.Mid(dot + 1) : CString();
    const bool bmp = type.CompareNoCase("bmp") == 0;
    const bool jpg = type.CompareNoCase("jpg") == 0;
    const bool htm = type.CompareNoCase("htm") == 0;
    if (!bmp && !jpg && !htm) {
        AfxMessageBox(IDS_EXPORT_WRONG_TYPE, MB_OK | MB_ICONSTOP);
        *pbTold = true;
        return false;
    }
    // There is a dot by now: without one the type is empty and has been refused above.
    const CString base = path.Left(dot);
    const char* ext = bmp ? ".bmp" : ".jpg";
    const int pages = GetPageCount();
    // Names count from 1: "card.jpg" with two pages gives "card_1" and "card_2". The extension is
    // added separately, and an HTML export uses JPG pictures.
    auto fileName = [&](int i) {
        CString name;
        name.Format("%s_%d", base.GetString(), i + 1);
        return name;
    };
    // Pictures of an earlier export are replaced only when the user agrees, once for all.
    for (int i = 0; i < pages; ++i) {
        CString existing = fileName(i) + ext;
        if (GetFileAttributes(existing) == INVALID_FILE_ATTRIBUTES) continue;
        CString text;
        text.Format(IDS_EXPORT_REPLACE_FILES, BareName(existing).GetString());
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            *pbTold = true;
            return false;
        }
        break;
    }

    const CSize pageSize = GetPageSize();
    // 254 page units make an inch, so 850 units at 300 dpi give 1003 pixels, rounded down. The
    // 64-bit product keeps large pages at high resolutions from overflowing.
    const int width = int(int64_t(pageSize.cx) * nDpi / 254);
    const int height = int(int64_t(pageSize.cy) * nDpi / 254);
    // Also stops a project without a category, whose size is negative. No message has been shown
    // at this point.
    if (width <= 0 || height <= 0 || pages == 0) return false;

    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO bmi;
    std::memset(&bmi, 0, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // A positive height means rows from bottom to top.
    bmi.bmiHeader.biHeight = height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Rows of a bitmap are filled up to a multiple of 4 bytes: 1003 pixels take 3009 bytes and
    // occupy 3012.
    const DWORD stride = (DWORD(width) * 3 + 3) & ~3u;
    const DWORD image = stride * DWORD(height);
    bool saved = false;
    CString list;
    if (section && bits) {
        // The former bitmap is kept to be selected back, because GDI does not delete a bitmap that
        // is still selected.
        HGDIOBJ old = ::SelectObject(mem, section);
        CDC* dc = CDC::FromHandle(mem);
        for (int i = 0; i < pages; ++i) {
            // The same bitmap serves all pages in turn, so its bits are copied out before the next
            // page is drawn. GDI may hold back drawing calls; flushing completes them before the
            // bits are read.
            DrawPageScaled(CSize(width, height), dc, i);
            ::GdiFlush();
            CPictureInfo picture;
            BYTE* block = picture.Alloc(sizeof(BITMAPINFOHEADER) + image);
            // Reset for each page, so that leaving the loop early reports failure even after
            // earlier pages were saved.
            saved = false;
            if (!block) break;
            BITMAPINFOHEADER header = bmi.bmiHeader;
            header.biSizeImage = image;
            // The picture is a packed bitmap: the header, then at once the pixels, since 24-bit
            // colour needs no colour table.
            std::memcpy(block, &header, sizeof(header));
            std::memcpy(block + sizeof(header), bits, image);
            CString name = fileName(i) + ext;
            saved = SavePictureFile(&picture, name);
            if (!saved) break;
            if (htm) list += name + ";";
        }
        ::SelectObject(mem, old);
        ::DeleteObject(section);
    }
    // The page comes last and only when all its pictures were saved, so it never refers to one
    // that could not be written.
    if (saved && htm) saved = WriteHtmlPage(path, list);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return saved;
}
