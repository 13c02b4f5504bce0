/*
 * Holds one category of a project type: its XML form, the files that belong to it and its ordered
 * list of template albums. The file names become full paths in ResolvePaths, which has to run
 * before the Load methods, since those look only at the paths. Album changes go through the
 * methods here, which keep each album's link to its category and can save the project type's list
 * that holds this category. Pictures, contour, shape and albums are owned; the project type is
 * only referred to.
 */
#include "project/Category.h"

#include <algorithm>

#include "core/Metafile.h"
#include "core/PicturePluginManager.h"
#include "core/XmlHelpers.h"
#include "platform/base/Utf8.h"
#include "plugins/common/PictureInfo.h"
#include "project/CategoryOrder.h"
#include "project/PrjType.h"
#include "project/ShapeMetafile.h"
#include "project/TplAlbum.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"
#include "resources/ResourcePaths.h"

IMPLEMENT_DYNCREATE(CCategory, CObject)

namespace {

bool SameName(const CString& a, const CString& b) { return Utf8CompareNoCase(a.str(), b.str()) == 0; }

CString IntText(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

} // namespace

CCategory::~CCategory()
{
    delete m_pPicture;
    delete m_pContour;
    delete m_pShape;
    while (!m_albums.IsEmpty()) delete m_albums.RemoveHead();
}

// The new project is not kept here; it only gets a reference to this category.
CXmlProject* CCategory::CreateProject()
{
    auto* project = new CXmlProject;
    project->SetCategory(this);
    return project;
}

CXmlProject* CCategory::CreateEmptyProject() { return new CXmlProject; }

// ---- the category element ---------------------------------------------------------------------

void CCategory::ReadXml(IXMLElement* e)
{
    if (!e) return;
    auto text = [e](const char* name) {
        CString v;
        XmlGetStringAttribute(e, name, v);
        return v;
    };
    XmlGetIntAttribute(e, "id", m_nId);
    m_strName = text("name");
    m_strVersion = text("version");
    m_strContourFile = text("ContourFilePath");
    m_strShapeFile = text("ShapeFilePath");
    m_strPrintFile = text("PrintFilePath");
    int cx = m_size.cx, cy = m_size.cy;
    XmlGetIntAttribute(e, "size_x", cx);
    XmlGetIntAttribute(e, "size_y", cy);
    m_size = CSize(cx, cy);
    m_strPreviewExt = text("tpl_preview_ext");
    // Only the known versions carry the sides; older elements are one-sided.
    m_nSides = 1;
    // With version "1.0" and verso true the category has two sides; without the attribute, or with
    // another version, it has one.
    if (m_strVersion.CompareNoCase("1.0") == 0 || m_strVersion.CompareNoCase("2.0") == 0) {
        bool verso = false;
        XmlGetBoolAttribute(e, "verso", verso);
        m_nSides = verso ? 2 : 1;
    }
    XmlForEachChild(e, [this](IXMLElement* a) {
        auto* album = new CTplAlbum;
        album->SetCategory(this);
        album->ReadXml(a);
        // Nothing is saved while reading, as that would write out a half-read list. Albums are
        // added to those already present, so the category should be empty before.
        AttachAlbum(album, FALSE);
    });
}

IXMLElement* CCategory::WriteXml(IXMLDocument* pDoc) const
{
    XmlElementRef e(XmlCreateElement(pDoc, XMLELEMTYPE_ELEMENT, "category"));
    if (!e) return nullptr;
    XmlSetAttribute(e, "id", IntText(m_nId));
    XmlSetAttribute(e, "name", m_strName);
    XmlSetAttribute(e, "version", m_strVersion);
    XmlSetAttribute(e, "ContourFilePath", m_strContourFile);
    XmlSetAttribute(e, "ShapeFilePath", m_strShapeFile);
    XmlSetAttribute(e, "PrintFilePath", m_strPrintFile);
    XmlSetAttribute(e, "size_x", IntText(m_size.cx));
    XmlSetAttribute(e, "size_y", IntText(m_size.cy));
    XmlSetAttribute(e, "tpl_preview_ext", m_strPreviewExt);
    XmlSetAttribute(e, "verso", m_nSides == 2 ? "true" : "false");
    for (POSITION pos = m_albums.GetHeadPosition(); pos;) {
        XmlElementRef a(m_albums.GetNext(pos)->WriteXml(pDoc));
        // One album that fails makes the whole element fail; the reference holder then lets go of
        // the unfinished element.
        if (!a || !XmlAddChild(e, a, -1)) return nullptr;
    }
    // Hands the reference to the caller, who has to release it.
    return e.release();
}

// Copies the names, paths and settings but not the loaded picture, contour and shape: both
// destructors would delete the same objects. The copy loads its own when asked. Of the albums only
// the names are taken over, not their templates.
CCategory* CCategory::Clone() const
{
    auto* c = new CCategory;
    c->m_strVersion = m_strVersion;
    c->m_strName = m_strName;
    c->m_size = m_size;
    c->m_strPrintFile = m_strPrintFile;
    c->m_strPictureFile = m_strPictureFile;
    c->m_strPicturePath = m_strPicturePath;
    c->m_strContourFile = m_strContourFile;
    c->m_strContourPath = m_strContourPath;
    c->m_strShapeFile = m_strShapeFile;
    c->m_strShapePath = m_strShapePath;
    c->m_strPreviewExt = m_strPreviewExt;
    c->m_nSides = m_nSides;
    c->m_pPrjType = m_pPrjType;
    c->m_nId = m_nId;
    // The copied albums belong to the copy, so that they never point at a category that is gone.
    for (POSITION pos = m_albums.GetHeadPosition(); pos;) {
        auto* album = new CTplAlbum;
        album->SetName(m_albums.GetNext(pos)->GetName());
        album->SetCategory(c);
        c->m_albums.AddTail(album);
    }
    return c;
}

// ---- files of the category --------------------------------------------------------------------

void CCategory::ResolvePaths()
{
    // Without a project type or data manager the earlier paths stay as they are.
    if (!m_pPrjType || !g_pDataManager) return;
    auto below = [this](const CString& file) {
        // An empty file leaves the type folder itself; a refused name leaves no path at all.
        if (file.IsEmpty()) return g_pDataManager->GetPrjTypeFolder(m_pPrjType);
        return g_pDataManager->GetPrjTypeDataFile(m_pPrjType, file);
    };
    m_strPicturePath = below(m_strPictureFile);
    m_strContourPath = below(m_strContourFile);
    m_strShapePath = below(m_strShapeFile);
}

BOOL CCategory::LoadShape()
{
    // Always loads afresh. The old shape goes first, so after a failure m_pShape is null, which
    // RenderShape and HasShapeBitmap answer with FALSE.
    delete m_pShape;
    m_pShape = nullptr;
    if (!IsRegularResourceFile(m_strShapePath)) return FALSE;
    m_pShape = new CShapeMetafile;
    if (m_pShape->Load(m_strShapePath)) return TRUE;
    delete m_pShape;
    m_pShape = nullptr;
    return FALSE;
}

BOOL CCategory::LoadPicture()
{
    // No path counts as success, since there is nothing to load; a valid picture is not read
    // again.
    if (m_strPicturePath.IsEmpty() || (m_pPicture && m_pPicture->IsValid())) return TRUE;
    // Leaves an empty picture object in place when loading fails, so the next call tries again.
    if (!m_pPicture) m_pPicture = new CPictureInfo;
    if (!g_pPicturePluginManager || !IsRegularResourceFile(m_strPicturePath)) return FALSE;
    CPictureInfo* alpha = nullptr;
    CPictureInfo* loaded = g_pPicturePluginManager->LoadFile(m_strPicturePath, alpha, 24);
    // The alpha picture comes back through the reference and is not used here, so it is freed
    // whether or not the load succeeded.
    delete alpha;
    if (!loaded) return FALSE;
    delete m_pPicture;
    m_pPicture = loaded;
    return TRUE;
}

BOOL CCategory::LoadContour()
{
    if (m_strContourPath.IsEmpty() || (m_pContour && m_pContour->IsLoaded())) return TRUE;
    if (!m_pContour) m_pContour = new CMetafile;
    return IsRegularResourceFile(m_strContourPath) && m_pContour->Load(m_strContourPath);
}

void CCategory::DrawContour(CDC* pDC, const RECT& rect)
{
    if (!pDC) return;
    // The result is not needed, because the next line checks the state itself. With no contour
    // loaded nothing is drawn, and the next call tries to load again.
    LoadContour();
    if (m_pContour && m_pContour->IsLoaded()) m_pContour->Play(pDC, rect.left, rect.top, rect.right, rect.bottom);
}

BOOL CCategory::RenderShape(SIZE size, COLORREF crBackground)
{
    return m_pShape ? m_pShape->RenderBitmap(size, crBackground) : FALSE;
}

BOOL CCategory::HasShapeBitmap(SIZE size) const { return m_pShape && m_pShape->HasBitmap(size); }

namespace {
// Shared by all categories, so a change through SetPreviewBox affects the preview size of each of
// them.
CSize g_previewBox(250, 250);
}

CSize CCategory::GetPreviewBox() { return g_previewBox; }

void CCategory::SetPreviewBox(const CSize& box) { g_previewBox = box; }

CSize CCategory::GetPreviewSize() const
{
    const int w = g_previewBox.cx, h = g_previewBox.cy;
    if (m_size.cx <= 0 || m_size.cy <= 0 || w <= 0 || h <= 0) return CSize(0, 0);
    // The larger ratio decides, so both sides fit and the proportions stay. A size of 1000 x 500
    // in a 250 x 250 box gives ratios 4 and 2, hence 250 x 125; a smaller category is enlarged in
    // the same way.
    double s = std::max(double(m_size.cx) / w, double(m_size.cy) / h);
    return CSize(int(m_size.cx / s + 0.5), int(m_size.cy / s + 0.5));
}

// ---- albums -----------------------------------------------------------------------------------

BOOL CCategory::SaveHoldingList()
{
    // A category without a type, or in neither of its two lists, has nothing to save, which counts
    // as success.
    if (!m_pPrjType) return TRUE;
    if (m_pPrjType->IsBlankoCategory(this)) return m_pPrjType->SaveBlankoCategories();
    if (m_pPrjType->IsDpCategory(this)) return m_pPrjType->SaveDpCategories();
    return TRUE;
}

// The name is taken as given; MakeUniqueAlbumName supplies a free one beforehand.
BOOL CCategory::AddAlbum(const CString& strName, BOOL bSave)
{
    auto* album = new CTplAlbum;
    album->SetName(strName);
    AttachAlbum(album, bSave);
    return TRUE;
}

// Takes ownership: the album is deleted by RemoveAlbum or the destructor, so it must not be in
// another category's list or attached twice. It stays attached even when saving fails.
BOOL CCategory::AttachAlbum(CTplAlbum* pAlbum, BOOL bSave)
{
    if (!pAlbum) return TRUE;
    m_albums.AddTail(pAlbum);
    pAlbum->SetCategory(this);
    return SaveIf(bSave);
}

BOOL CCategory::RemoveAlbum(CTplAlbum* pAlbum, BOOL bSave)
{
    if (!pAlbum) return TRUE;
    POSITION at = m_albums.Find(pAlbum);
    // An album of another category is neither removed nor deleted.
    if (!at) return FALSE;
    m_albums.RemoveAt(at);
    // From here on the caller's pointer is dead, even if the save below fails.
    delete pAlbum;
    return SaveIf(bSave);
}

BOOL CCategory::RenameAlbum(CTplAlbum* pAlbum, const CString& strName, BOOL bSave)
{
    if (!pAlbum) return TRUE;
    if (!IsAlbumNameUnique(strName)) return FALSE;
    pAlbum->SetName(strName);
    return SaveIf(bSave);
}

CTplAlbum* CCategory::FindAlbum(const CString& strName) const
{
    for (POSITION pos = m_albums.GetHeadPosition(); pos;) {
        CTplAlbum* a = m_albums.GetNext(pos);
        // Case is ignored, so "Sport" and "SPORT" are the same name for the uniqueness check as
        // well.
        if (SameName(a->GetName(), strName)) return a;
    }
    return nullptr;
}

BOOL CCategory::IsAlbumNameUnique(const CString& strName) const { return FindAlbum(strName) == nullptr; }

CString CCategory::MakeUniqueAlbumName(const CString& strName) const
{
    if (IsAlbumNameUnique(strName)) return strName;
    // If "Sport" is taken, "Sport (2)" is tried, then "Sport (3)". The loop ends because the list
    // is finite and each number gives a new name.
    for (int n = 2;; ++n) {
        CString candidate;
        candidate.Format("%s (%d)", strName.GetString(), n);
        if (IsAlbumNameUnique(candidate)) return candidate;
    }
}

BOOL CCategory::SortAlbums(int nMode, BOOL bAscending)
{
    // Only mode 1 sorts, by name without regard to case; any other mode keeps the order, but the
    // list is saved all the same.
    if (nMode == 1)
        ExchangeSortList(m_albums, [&](CTplAlbum* a, CTplAlbum* b) {
            int cmp = Utf8CompareNoCase(a->GetName().str(), b->GetName().str());
            return bAscending ? cmp > 0 : cmp < 0;
        });
    return SaveHoldingList();
}

BOOL CCategory::MoveAlbum(CTplAlbum* pAlbum, int nMove)
{
    // When the album is null or the move is not carried out, nothing is saved.
    if (!pAlbum || !MoveListItem(m_albums, pAlbum, OrderMove(nMove))) return FALSE;
    return SaveHoldingList();
}

BOOL CCategory::MoveAlbumToTop(CTplAlbum* p) { return MoveAlbum(p, int(OrderMove::ToTop)); }
BOOL CCategory::MoveAlbumUp(CTplAlbum* p) { return MoveAlbum(p, int(OrderMove::Up)); }
BOOL CCategory::MoveAlbumDown(CTplAlbum* p) { return MoveAlbum(p, int(OrderMove::Down)); }
BOOL CCategory::MoveAlbumToBottom(CTplAlbum* p) { return MoveAlbum(p, int(OrderMove::ToBottom)); }

int CCategory::CompareAlbumPositions(const CTplAlbum* a, const CTplAlbum* b) const
{
    // The casts are there only because the list holds non-const pointers.
    return CompareListPositions(m_albums, const_cast<CTplAlbum*>(a), const_cast<CTplAlbum*>(b));
}

int CCategory::CountTemplates() const
{
    int n = 0;
    for (POSITION pos = m_albums.GetHeadPosition(); pos;) n += m_albums.GetNext(pos)->CountTemplates();
    return n;
}
