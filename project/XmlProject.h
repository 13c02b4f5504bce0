// A project: the pages of one design, the category (product format) they belong to, a few
// descriptive texts, the sender's record and three file paths. Templates and the user's saved
// projects are both project files: a zip archive holding "index.xml" and one preview picture.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "platform/mfc/TypedPtr.h"
#include "print/PrnPageMemDC.h"

#include <cstdint>

class CCategory;
class CDC;
class CDrawObj;
class CNameValueItem;
class CPictureInfo;
class CUser;
class CWnd;
class CXmlPage;

typedef CTypedPtrList<CObList, CXmlPage*> CXmlPageList;
typedef CTypedPtrList<CObList, CDrawObj*> CPrintObjList;

class CXmlProject : public CObject
{
    DECLARE_DYNCREATE(CXmlProject)
public:
    // An empty project, to be filled by Load.
    CXmlProject();
    // A new project for the category (one page, two for a two-sided category), with a copy of
    // the user record when one is given.
    CXmlProject(const CUser* pUser, CCategory* pCategory);
    ~CXmlProject() override;
    CXmlProject(const CXmlProject&) = delete;
    CXmlProject& operator=(const CXmlProject&) = delete;

    // ---- drawing and printing ----
    virtual bool HasGroupObject();
    // Page 0 or 1 at page size; false for another index or a missing page.
    virtual bool RenderPageAtFullSize(CDC* pDC, int nIndex);
    virtual void SetCategory(CCategory* pCategory) { m_pCategory = pCategory; }
    virtual void SetDescription(LPCTSTR lpszText) { m_strDescription = lpszText; }
    virtual void SetVersion(LPCTSTR lpszText) { m_strVersion = lpszText; }
    virtual CString GetVersion() const { return m_strVersion; }
    // -1: every page (all asked, true when all succeeded); another index: that page only, true
    // when it names no page.
    virtual bool LoadPageResources(int nPageIndex);
    // Sorts an object (or a group's members) into the list of all objects and the list of those
    // printed as bitmaps; false for no object or an object whose resource is not loaded.
    virtual bool CollectPrintObjects(CDrawObj* pObj, CPrintObjList& all, CPrintObjList& bitmaps);
    // The tables' library answers whether a table's backgrounds need a picture rendering
    // (a picture, or a colour that is neither white nor transparent).
    using TablePictureTest = bool (*)(const CDrawObj* pTable);
    static void SetTablePictureTest(TablePictureTest fn);
    // Appends the page and makes the project its owner.
    virtual void AddPage(CXmlPage* pPage);
    virtual CXmlProject* Clone() const;
    // The stored preview stretched into the rectangle with the sender's data on top, or the page
    // drawn live when there is none.
    virtual void DrawPreview(int nIndex, const CRect& rect, CDC* pDC);
    virtual void DrawPage(int nIndex, const CRect& rect, CDC* pDC, bool bWithoutUserData);
    virtual CString GetProjectPath() const { return m_strProjectPath; }
    virtual CString GetFilePath() const { return m_strFilePath; }
    virtual CString GetTemplatePath() const { return m_strTemplatePath; }
    // The picture stored in the file at the file path, owned by the caller; null for page 1 or
    // on any failure.
    virtual CPictureInfo* ReadPreviewPicture(int nPageIndex) const;
    // Reads the project file. bQuiet (when given and true) leaves out the question about
    // resources that failed to load.
    virtual BOOL Load(LPCTSTR lpszPath, BOOL bLoadResources, bool* pbQuiet);
    // Why the last Load failed, and a message box saying so to the user (nothing when the user
    // declined a project with missing objects, having been asked already).
    enum class LoadFailure { None, Damaged, UnknownType, Declined };
    LoadFailure GetLoadFailure() const { return m_loadFailure; }
    void TellLoadFailure() const;
    // Writes to the project path with the user record (bAsProject) or to the file path without.
    virtual BOOL Save(BOOL bAsProject, BOOL bWithPreview);
    virtual void SetFilePath(LPCTSTR lpszPath) { m_strFilePath = lpszPath; }
    virtual void SetProjectPath(LPCTSTR lpszPath) { m_strProjectPath = lpszPath; }
    virtual void SetTemplatePath(LPCTSTR lpszPath) { m_strTemplatePath = lpszPath; }
    virtual BOOL SaveAs(LPCTSTR lpszPath, BOOL bAsProject, BOOL bWithPreview);
    // A new empty page belonging to no project yet.
    virtual CXmlPage* CreatePage();

    // Rewrites only the preview entry of the file at the file path, after reading it.
    BOOL UpdateStoredPreview();

    // ---- print bands and export ----
    // Renders page nPage (from 1) for printing and fills the record; false when the number names
    // no page or an object fails to draw.
    bool RenderPrintPage(CDC* pDC, CPrnPageMemDC* pRecord, int nPage, bool bMirrored, bool bTurned, CWnd* pProgress);
    // The print bands of the page (owned by the record when one is given, else by the caller)
    // and, with a record, the copies of the objects drawn directly.
    CPrnRectList* ComputePrintBands(CXmlPage* pPage, CPrnPageMemDC* pRecord, int nPage, bool bMirrored, bool bTurned);
    void DrawPageScaled(const CSize& size, CDC* pDC, int nIndex);
    // Saves every page as "<base>_<n>.bmp" or ".jpg" (and for ".htm" an HTML page showing them);
    // true when the last picture was saved. *pbTold is set when a failure was already told to the
    // user or was the user's own choice (the old pictures kept), so that callers add no message.
    bool ExportPages(LPCTSTR lpszPath, int nDpi, bool* pbTold = nullptr);
    // Saves through the picture plug-ins by the name's extension.
    static bool SavePictureFile(const CPictureInfo* pPicture, const CString& strFileName);
    // The HTML page for the pictures of the list (file names each followed by ";").
    static bool WriteHtmlPage(LPCTSTR lpszPath, const CString& strList);

    // ---- paths and texts ----
    CString GetPreviewFileName() const { return m_strPreviewFileName; }
    void SetPreviewFileName(LPCTSTR lpszName) { m_strPreviewFileName = lpszName; }
    CString GetDescription() const { return m_strDescription; }
    CString GetKeywords() const { return m_strKeywords; }
    void SetKeywords(LPCTSTR lpszText) { m_strKeywords = lpszText; }
    CString GetAuthor() const { return m_strAuthor; }
    void SetAuthor(LPCTSTR lpszText) { m_strAuthor = lpszText; }
    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszText) { m_strName = lpszText; }
    int64_t GetCreatedTime() const { return m_tCreated; }
    void SetCreatedTime(int64_t t) { m_tCreated = t; }
    int64_t GetModifiedTime() const { return m_tModified; }
    void SetModifiedTime(int64_t t) { m_tModified = t; }
    CNameValueItem* GetInfoItem() const { return m_pInfoItem; }
    // Deletes the old record and takes the given one.
    void SetInfoItem(CNameValueItem* pItem);
    void SetEmbedObjects(bool bEmbed) { m_bEmbedObjects = bEmbed; }
    bool GetEmbedObjects() const { return m_bEmbedObjects; }
    // The text after the last "." of the path, empty when there is none.
    static CString GetExtension(const CString& strPath);

    // ---- pages ----
    CXmlPage* GetPage(int nIndex) const;
    int GetPageCount() const { return int(m_pages.GetCount()); }
    CXmlPageList& GetPageList() { return m_pages; }
    CXmlPage* GetCurrentPage() const { return GetPage(m_nCurrentPage); }
    int GetCurrentPageIndex() const { return m_nCurrentPage; }
    // Accepted only for an index of an existing page.
    void SetCurrentPageIndex(int nIndex);
    // The next draw-object number; the counter moves on.
    int NextObjectId() { return m_nNextObjectId++; }

    // ---- category and sizes ----
    CCategory* GetCategory() const { return m_pCategory; }
    // The category's page size in page units, (-1, -1) without a category.
    CSize GetPageSize() const;
    // The category's preview size, (0, 0) without a category.
    CSize GetPreviewSize() const;

    // ---- the sender's record ----
    CUser* GetUser() const { return m_pUser; }
    // Deletes the old record and takes over the given one (which may be null).
    void SetUser(CUser* pUser);
    // Keeps a copy; false (and nothing changed) for no record.
    bool SetUserCopy(const CUser* pUser);

    // ---- over all pages, in page order ----
    bool HasDPBackground() const;
    // True when every page is empty (also without pages).
    bool IsEmpty() const;
    bool HasCounter() const;
    void StepCounters(int nSteps);
    void ResetCounters();
    void RefreshUserDataObjects();
    void CollectResourceLinks(CStringList& links, int nResType);
    bool ContainsText(CStringList& texts);
    // True when any object appended a text.
    bool CollectTexts(CStringList& texts);
    // These ask every page; true when any page changed.
    bool ReplaceResourcePath(const CStringList& oldPaths, const CStringList& newPaths, int nResType);
    bool ReplaceText(const CStringList& oldTexts, const CStringList& newTexts);
    bool ReplaceUserFieldId(const CArray<int, int>& oldIds, const CArray<int, int>& newIds);

    // ---- modified marks ----
    // True when any page is marked modified.
    BOOL IsModified() const;
    // False clears every page's mark; true does nothing (pages mark themselves).
    void SetModified(BOOL bModified);

private:
    // Writes index.xml (and the preview) into the open archive; false when something could not
    // be built or added.
    bool WriteEntries(class CZipArchive& zip, BOOL bAsProject, BOOL bWithPreview);
    // Page 0 rendered at preview size and encoded by the category's preview extension; false
    // when encoding failed (the previewer has told the user).
    bool EncodePreview(HGLOBAL& hBlock, DWORD& dwSize);
    // Draws the page background (or the page colour) and the frame into the page rectangle,
    // stepping the progress; false when the background failed to draw.
    bool DrawPageGround(CXmlPage* pPage, CDC* pDC, const CRect& page, CWnd* pProgress, bool bPrinting);

    CString m_strPreviewFileName;
    bool m_bEmbedObjects = false;
    CNameValueItem* m_pInfoItem;
    CCategory* m_pCategory = nullptr; // not owned
    int m_nNextObjectId = 0;
    int m_nCurrentPage = -1;
    CString m_strTemplatePath;
    CString m_strFilePath;
    LoadFailure m_loadFailure = LoadFailure::None;
    CString m_strProjectPath;
    CXmlPageList m_pages;
    CString m_strVersion;
    CString m_strDescription;
    CString m_strKeywords;
    CString m_strAuthor;
    int64_t m_tCreated = 0;
    int64_t m_tModified = 0;
    CString m_strName;
    CUser* m_pUser = nullptr;
};
