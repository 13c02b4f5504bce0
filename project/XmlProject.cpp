#include "project/XmlProject.h"

#include "core/PicturePluginManager.h"
#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/WinUser.h"
#include "platform/zip/ZipArchive.h"
#include "plugins/common/PictureInfo.h"
#include "project/Category.h"
#include "project/NameValueItem.h"
#include "project/PrjType.h"
#include "project/TplPreviewer.h"
#include "project/User.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CXmlProject, CObject)

CXmlProject::CXmlProject() : m_pInfoItem(new CNameValueItem) {}

CXmlProject::CXmlProject(const CUser* pUser, CCategory* pCategory) : CXmlProject()
{
    m_pCategory = pCategory;
    if (pUser) {
        m_pUser = new CUser;
        m_pUser->CopyFrom(*pUser);
    }
    int pages = pCategory && pCategory->IsVerso() ? 2 : 1;
    for (int i = 0; i < pages; ++i) AddPage(CreatePage());
    m_nCurrentPage = 0;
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
    if (pUser == m_pUser) return;
    delete m_pUser;
    m_pUser = pUser;
}

bool CXmlProject::SetUserCopy(const CUser* pUser)
{
    if (!pUser) return false;
    CUser* copy = pUser->Clone();
    delete m_pUser;
    m_pUser = copy;
    return true;
}

void CXmlProject::SetInfoItem(CNameValueItem* pItem)
{
    if (pItem == m_pInfoItem) return;
    delete m_pInfoItem;
    m_pInfoItem = pItem;
}

CString CXmlProject::GetExtension(const CString& strPath)
{
    int dot = strPath.ReverseFind('.');
    return dot < 0 ? CString() : strPath.Mid(dot + 1);
}

CXmlPage* CXmlProject::GetPage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPageCount()) return nullptr;
    return m_pages.GetAt(m_pages.FindIndex(nIndex));
}

void CXmlProject::SetCurrentPageIndex(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetPageCount()) m_nCurrentPage = nIndex;
}

CSize CXmlProject::GetPageSize() const { return m_pCategory ? m_pCategory->GetSize() : CSize(-1, -1); }

CSize CXmlProject::GetPreviewSize() const { return m_pCategory ? m_pCategory->GetPreviewSize() : CSize(0, 0); }

void CXmlProject::AddPage(CXmlPage* pPage)
{
    if (!pPage) return;
    pPage->SetProject(this);
    m_pages.AddTail(pPage);
}

CXmlPage* CXmlProject::CreatePage() { return new CXmlPage; }

BOOL CXmlProject::IsModified() const
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        if (m_pages.GetNext(pos)->IsModified()) return TRUE;
    return FALSE;
}

void CXmlProject::SetModified(BOOL bModified)
{
    if (bModified) return;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;) m_pages.GetNext(pos)->SetModified(false);
}

bool CXmlProject::LoadPageResources(int nPageIndex)
{
    if (nPageIndex != -1) {
        CXmlPage* page = GetPage(nPageIndex);
        return !page || page->LoadResources();
    }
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
    for (POSITION pos = pages.GetHeadPosition(); pos;)
        if (fn(pages.GetNext(pos))) return true;
    return false;
}

// Every page is asked; true when any answered true.
template <class Fn> static bool EveryPage(const CXmlPageList& pages, Fn fn)
{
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
    return !AnyPage(m_pages, [](CXmlPage* p) { return !p->IsEmpty(); });
}

bool CXmlProject::HasCounter() const
{
    return AnyPage(m_pages, [](CXmlPage* p) { return p->HasCounter(); });
}

void CXmlProject::StepCounters(int nSteps)
{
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
    p->m_nNextObjectId = m_nNextObjectId;
    p->m_pCategory = m_pCategory;
    p->m_pUser = m_pUser ? m_pUser->Clone() : nullptr;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        if (CXmlPage* copy = m_pages.GetNext(pos)->Clone(p)) p->AddPage(copy);
    return p;
}

// ---- reading ------------------------------------------------------------------------------

namespace {

// An archive opened for reading, closed without writing when it goes.
struct ReadArchive
{
    CZipArchive zip;
    bool open = false;
    explicit ReadArchive(const CString& strPath)
    {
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
    if (!*p) return false;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (*end || v < INT_MIN || v > INT_MAX) return false;
    n = int(v);
    return true;
}

bool IsReadOnlyFile(LPCTSTR lpszPath)
{
    DWORD a = GetFileAttributes(lpszPath);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

void ShowMessage(UINT nId, const CString& strArg, UINT nType)
{
    CString text;
    text.Format(nId, strArg.GetString());
    AfxMessageBox(text, nType);
}

} // namespace

BOOL CXmlProject::Load(LPCTSTR lpszPath, BOOL bLoadResources, bool* pbQuiet)
{
    m_strFilePath = lpszPath;
    {
        ReadArchive archive(m_strFilePath);
        if (!archive.open) return FALSE;
        XmlDocumentRef doc = ReadIndex(archive.zip);
        if (!doc) return FALSE;
        XmlElementRef root(XmlGetRoot(doc));
        if (!root) return FALSE;

        m_strVersion = Attribute(root, "version");
        m_strAuthor = Attribute(root, "author");
        m_strDescription = Attribute(root, "description");
        m_strKeywords = Attribute(root, "keywords");
        m_strPreviewFileName = Attribute(root, "preview_filename");
        m_strName = Attribute(root, "name");

        if (XmlElementRef type = XmlFindChild(root, "project_type")) {
            int id = XmlIntAttribute(type, "id", -1);
            CPrjType* prjType = id >= 0 && g_pDataManager ? g_pDataManager->FindPrjTypeById(id) : nullptr;
            if (!prjType) return FALSE;
            if (XmlElementRef cat = XmlFindChild(root, "category")) {
                CCategory* category = nullptr;
                int catId = 0;
                if (ParseDecimal(Attribute(cat, "id"), catId))
                    category = catId >= 0 ? prjType->FindCategoryById(catId) : nullptr;
                else
                    category = prjType->FindCategoryByName(Attribute(cat, "name"));
                if (!category) return FALSE;
                m_pCategory = category;
            }
        }
        if (XmlElementRef user = XmlFindChild(root, "user")) {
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
                AddPage(page);
                page->ReadXml(item);
            }
        }
    }
    m_nCurrentPage = GetPageCount() > 0 ? 0 : -1;
    bool result = bLoadResources ? LoadPageResources(-1) : true;
    SetModified(FALSE);
    if (!result && !(pbQuiet && *pbQuiet)) {
        CString text;
        text.LoadString(IDS_OPEN_DOCUMENT_OBJECTS_MISSING);
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) return TRUE;
    }
    return result;
}

CPictureInfo* CXmlProject::ReadPreviewPicture(int nPageIndex) const
{
    if (nPageIndex == 1) return nullptr;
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
    CPictureInfo* alpha = nullptr;
    CPictureInfo* picture = g_pPicturePluginManager->LoadFromMemory(block, size, GetExtension(name), alpha);
    delete alpha;
    GlobalFree(block);
    return picture;
}

// ---- writing ------------------------------------------------------------------------------

bool CXmlProject::EncodePreview(HGLOBAL& hBlock, DWORD& dwSize)
{
    CTplPreviewer previewer(this);
    HDC screen = ::GetDC(nullptr);
    CDC* ref = CDC::FromHandle(screen);
    previewer.CreateBitmap(ref);
    ::ReleaseDC(nullptr, screen);
    previewer.RenderPage(0, RGB(255, 255, 255), true);
    hBlock = nullptr;
    dwSize = 0;
    if (!previewer.SaveToMemory(m_pCategory->GetPreviewExt(), hBlock, dwSize) || !hBlock || !dwSize) {
        if (hBlock) GlobalFree(hBlock);
        hBlock = nullptr;
        return false;
    }
    return true;
}

bool CXmlProject::WriteEntries(CZipArchive& zip, BOOL bAsProject, BOOL bWithPreview)
{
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
        ok = cat && XmlSetAttribute(cat, "id", id) && XmlSetAttribute(cat, "name", m_pCategory->GetName()) &&
             addFirst(cat);
        if (ok && m_pCategory->GetPrjType()) {
            CPrjType* type = m_pCategory->GetPrjType();
            id.Format("%d", type->GetId());
            XmlElementRef t(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "project_type"));
            ok = t && XmlSetAttribute(t, "id", id) && XmlSetAttribute(t, "name", type->GetName()) && addFirst(t);
        }
    }
    if (ok && bAsProject && m_pUser) {
        XmlElementRef user(m_pUser->WriteXml(doc, &zip));
        ok = addFirst(user);
    }
    if (ok) {
        XmlElementRef pages(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "pages"));
        ok = addFirst(pages);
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
    zip.DeleteFiles(names);
    if (!zip.AddNewFile(mf, "index.xml")) return false;

    if (bWithPreview && m_pCategory) {
        HGLOBAL preview = nullptr;
        DWORD previewSize = 0;
        // A preview that cannot be encoded leaves the stored one as it was.
        if (EncodePreview(preview, previewSize)) {
            CZipMemFile pf;
            pf.Write(GlobalLock(preview), previewSize);
            GlobalUnlock(preview);
            GlobalFree(preview);
            pf.SeekToBegin();
            CZipStringArray old;
            old.push_back(m_strPreviewFileName);
            zip.DeleteFiles(old);
            if (!zip.AddNewFile(pf, m_strPreviewFileName)) return false;
        }
    }
    return true;
}

BOOL CXmlProject::Save(BOOL bAsProject, BOOL bWithPreview)
{
    CString target = bAsProject ? m_strProjectPath : m_strFilePath;
    if (IsReadOnlyFile(target)) {
        ShowMessage(IDS_SAVE_READ_ONLY, target, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CZipArchive zip;
    CString error;
    try {
        bool exists = GetFileAttributes(target) != INVALID_FILE_ATTRIBUTES;
        if (!zip.Open(target, exists ? CZipArchive::zipOpen : CZipArchive::zipCreate))
            CZipException::Throw(CZipException::genericError, target);
        if (!WriteEntries(zip, bAsProject, bWithPreview)) CZipException::Throw(CZipException::genericError, target);
        // The changes reach the disk here, through a new file renamed over the old one.
        zip.Close();
    } catch (CException* e) {
        if (auto* ze = dynamic_cast<CZipException*>(e))
            error = ze->GetMessage();
        else
            error = CZipException(CZipException::genericError, target).GetMessage();
        e->Delete();
        if (!zip.IsClosed()) zip.Close(CZipArchive::afAfterException);
        AfxMessageBox(error, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

BOOL CXmlProject::SaveAs(LPCTSTR lpszPath, BOOL bAsProject, BOOL bWithPreview)
{
    if (bAsProject)
        m_strProjectPath = lpszPath;
    else
        m_strFilePath = lpszPath;
    return Save(bAsProject, bWithPreview);
}

BOOL CXmlProject::UpdateStoredPreview()
{
    bool quiet = true;
    if (!Load(m_strFilePath, TRUE, &quiet)) return FALSE;
    if (IsReadOnlyFile(m_strFilePath) || !m_pCategory) return FALSE;
    CZipArchive zip;
    try {
        if (!zip.Open(m_strFilePath, CZipArchive::zipOpen)) return FALSE;
        HGLOBAL preview = nullptr;
        DWORD size = 0;
        if (EncodePreview(preview, size)) {
            CZipMemFile pf;
            pf.Write(GlobalLock(preview), size);
            GlobalUnlock(preview);
            GlobalFree(preview);
            pf.SeekToBegin();
            CZipStringArray old;
            old.push_back(m_strPreviewFileName);
            zip.DeleteFiles(old);
            zip.AddNewFile(pf, m_strPreviewFileName);
        }
        zip.Close();
    } catch (CException* e) {
        e->Delete();
        if (!zip.IsClosed()) zip.Close(CZipArchive::afAfterException);
        return FALSE;
    }
    return TRUE;
}
