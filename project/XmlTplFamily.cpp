/*
 * Keeps the ordered list of template paths of one family and stores it, with folder, name and
 * master, in an XML family file. Load fills the list, the editing methods change it in memory, and
 * Save writes the whole list back. A full Load therefore has to come before an edit that saves;
 * after a header-only one the list may still be empty. File access depends on the chain from album
 * to category to project type, and a missing link makes loading and saving fail. A single-template
 * entry is described by its path alone, so Load reads no file for it.
 */
#include "project/XmlTplFamily.h"

#include "core/XmlHelpers.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"
#include "platform/base/WholeFile.h"
#include "platform/mfc/Exception.h"
#include "project/Category.h"
#include "project/CategoryOrder.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/User.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"
#include "resources/ResourcePaths.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

IMPLEMENT_DYNCREATE(CXmlTplFamily, CObject)

CXmlTplFamily::CXmlTplFamily(const CString& strPath, CTplAlbum* pAlbum, BOOL bSingle)
    : m_pAlbum(pAlbum), m_strPath(strPath), m_bSingle(bSingle ? TRUE : FALSE)
{}

CCategory* CXmlTplFamily::GetCategory() const { return m_pAlbum ? m_pAlbum->GetCategory() : nullptr; }

CPrjType* CXmlTplFamily::GetPrjType() const
{
    CCategory* category = GetCategory();
    return category ? category->GetPrjType() : nullptr;
}

// Looks the file up by the path without extension, while FamilyWriteFile adds the extension
// itself. The two may name different files, so reading and writing must each use their own method.
CString CXmlTplFamily::FindFamilyFile() const
{
    return g_pDataManager ? g_pDataManager->FindPrjTypeFileAlt(GetPrjType(), m_strPath) : CString();
}

CString CXmlTplFamily::FamilyWriteFile() const
{
    CPrjType* type = GetPrjType();
    if (!g_pDataManager || !type || m_strPath.IsEmpty()) return CString();
    return g_pDataManager->GetPrjTypeWriteFile(type, m_strPath + "." + type->GetTplFamilyExt());
}

BOOL CXmlTplFamily::Load(BOOL bHeaderOnly)
{
    if (!GetPrjType()) return FALSE;
    // Everything comes from the path: "cards\tpl3" gives the folder "cards", the name "tpl3" and
    // itself as both master and only template.
    if (m_bSingle) {
        m_templates.RemoveAll();
        m_strMasterPath = m_strPath;
        int slash = m_strPath.ReverseFind('\\');
        m_strFolder = slash < 0 ? CString() : m_strPath.Left(slash);
        m_strName = slash < 0 ? m_strPath : m_strPath.Mid(slash + 1);
        m_templates.AddTail(m_strPath);
        return TRUE;
    }
    CString file = FindFamilyFile();
    // A family file that is absent or unreadable still gives TRUE, and the members keep the values
    // they had.
    if (file.IsEmpty() || !IsRegularResourceFile(file)) return TRUE;
    XmlDocumentRef doc(XmlLoadFile(file));
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    if (!root) return TRUE;
    XmlGetStringAttribute(root, "folder", m_strFolder);
    XmlGetStringAttribute(root, "name", m_strName);
    // The list and the master stay untouched here, so CountTemplates can still tell that no
    // templates are held and count them in the file.
    if (bHeaderOnly) return TRUE;
    m_templates.RemoveAll();
    XmlForEachChild(root, [this](IXMLElement* t) {
        CString path;
        bool master = false;
        XmlGetStringAttribute(t, "path", path);
        XmlGetBoolAttribute(t, "master", master);
        m_templates.AddTail(path);
        // If several entries are flagged as master, the last one wins.
        if (master) m_strMasterPath = path;
    });
    return TRUE;
}

BOOL CXmlTplFamily::Save(BOOL bReport)
{
    if (!GetPrjType()) return FALSE;
    CString file = FamilyWriteFile();
    if (file.IsEmpty()) return FALSE;
    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("tpl_family", &root));
    if (!doc) return FALSE;
    XmlElementRef rootRef(root);
    XmlSetAttribute(root, "folder", m_strFolder);
    XmlSetAttribute(root, "name", m_strName);
    for (POSITION pos = m_templates.GetHeadPosition(); pos;) {
        const CString& path = m_templates.GetNext(pos);
        XmlElementRef t(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "tpl"));
        if (!t) return FALSE;
        XmlSetAttribute(t, "path", path);
        // The master is not stored by position but recognised by its path, without regard to case.
        XmlSetAttribute(t, "master", Utf8CompareNoCase(path.str(), m_strMasterPath.str()) == 0 ? "true" : "false");
        if (!XmlAddChild(root, t, -1)) return FALSE;
    }
    int slash = std::max(file.ReverseFind('\\'), file.ReverseFind('/'));
    if (slash > 0 && !MakeFolderPath(file.Left(slash))) return FALSE;
    // A family file marked read-only is not replaced.
    const DWORD attributes = GetFileAttributes(file);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        if (bReport)
            CFileException(CFileException::accessDenied, EACCES, ResolvePath(file.GetString()).c_str()).ReportError();
        return FALSE;
    }
    // The reporting way leaves the writing to XmlSaveFile. The quiet one builds the text in memory
    // first, so a failed conversion never touches the file; ReplaceFileContents gives 0 on
    // success.
    if (bReport) return XmlSaveFile(doc, file, kPrjDataEncoding);
    std::string text;
    if (FAILED(doc->Save(text, kPrjDataEncoding))) return FALSE;
    return ReplaceFileContents(ResolvePath(file.GetString()).c_str(), text.data(), text.size()) == 0;
}

BOOL CXmlTplFamily::AddTemplate(const CString& strPath, BOOL bSave)
{
    m_templates.AddTail(strPath);
    return bSave ? Save() : TRUE;
}

// A path that is not listed counts as success and nothing is saved. The master path stays as it
// is, even when the master's own entry is removed.
BOOL CXmlTplFamily::RemoveTemplate(const CString& strPath, BOOL bSave)
{
    POSITION at = m_templates.Find(strPath);
    if (!at) return TRUE;
    m_templates.RemoveAt(at);
    return bSave ? Save() : TRUE;
}

// Takes the lowest free number: with tpl0 and tpl1 present it gives "folder\tpl2". Only files are
// checked and nothing is reserved, so a second call gives the same path until a template file has
// been created there.
CString CXmlTplFamily::MakeNewTemplatePath() const
{
    CPrjType* type = GetPrjType();
    if (!type || !g_pDataManager || !CDataManager::IsDataRelativeName(m_strFolder)) return CString();
    CString userFolder = g_pDataManager->GetPrjTypeFolder(type);
    if (userFolder.IsEmpty()) return CString();
    CString installedFolder = g_pDataManager->GetProgramDataFolder() + type->GetDataPath();
    for (int n = 0; n < 1000000; ++n) {
        CString candidate;
        candidate.Format("%s\\tpl%d", m_strFolder.GetString(), n);
        CString file = candidate + "." + type->GetTplExt();
        // The installed data set counts as local too: its templates are copied to the user.
        if (!ResourceFileExists(userFolder + file) && !ResourceFileExists(installedFolder + file)) return candidate;
    }
    return CString();
}

BOOL CXmlTplFamily::SortTemplates(int nMode, BOOL bAscending)
{
    if (nMode == 1) {
        std::vector<CString> items;
        for (POSITION pos = m_templates.GetHeadPosition(); pos;) items.push_back(m_templates.GetNext(pos));
        // An empty path ends the sort (at i) or the pass (at j).
        bool done = false;
        // Paths from the first empty one onwards keep their places: c, a, empty, b sorted
        // ascending becomes a, c, empty, b.
        for (size_t i = 0; i < items.size() && !done; ++i) {
            if (items[i].IsEmpty()) break;
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (items[j].IsEmpty()) break;
                int cmp = Utf8CompareNoCase(items[i].str(), items[j].str());
                if (bAscending ? cmp > 0 : cmp < 0) std::swap(items[i], items[j]);
            }
        }
        m_templates.RemoveAll();
        for (const CString& s : items) m_templates.AddTail(s);
    }
    return SaveUnlessSingle();
}

BOOL CXmlTplFamily::MoveTemplate(const CString& strPath, int nMove)
{
    if (!MoveListItem(m_templates, strPath, OrderMove(nMove))) return FALSE;
    // Save makes this test too, but a single entry never reaches Save and would otherwise report
    // success without a project type.
    if (!GetPrjType()) return FALSE;
    return SaveUnlessSingle();
}

BOOL CXmlTplFamily::MoveTemplateToTop(const CString& s) { return MoveTemplate(s, int(OrderMove::ToTop)); }
BOOL CXmlTplFamily::MoveTemplateUp(const CString& s) { return MoveTemplate(s, int(OrderMove::Up)); }
BOOL CXmlTplFamily::MoveTemplateDown(const CString& s) { return MoveTemplate(s, int(OrderMove::Down)); }
BOOL CXmlTplFamily::MoveTemplateToBottom(const CString& s) { return MoveTemplate(s, int(OrderMove::ToBottom)); }

int CXmlTplFamily::CompareTemplatePositions(const CString& a, const CString& b) const
{
    return CompareListPositions(m_templates, a, b);
}

int CXmlTplFamily::CountTemplates() const
{
    // Counts the file's entries without filling the list, so a later Load is still needed before
    // the paths can be used.
    if (!m_templates.IsEmpty()) return GetTemplateCount();
    if (!GetPrjType()) return 0;
    CString file = FindFamilyFile();
    if (file.IsEmpty() || !IsRegularResourceFile(file)) return 0;
    XmlDocumentRef doc(XmlLoadFile(file));
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    int n = 0;
    if (root) XmlForEachChild(root, [&n](IXMLElement*) { ++n; });
    return n;
}

void CXmlTplFamily::DrawMasterPreview(int nPageIndex, CDC* pDC, const CRect& rect, const CUser* pUser) const
{
    CCategory* category = GetCategory();
    // A project type can only come from a category, so this test also ensures that category is not
    // null below.
    if (m_strMasterPath.IsEmpty() || !GetPrjType() || !g_pDataManager || !pDC) return;
    CString file = g_pDataManager->FindPrjTypeFile(GetPrjType(), m_strMasterPath);
    std::unique_ptr<CXmlProject> project(category->CreateEmptyProject());
    // The project gets its own copy of the user, so the caller's object is not shared with it.
    project->SetUser(pUser ? pUser->Clone() : nullptr);
    project->SetCategory(category);
    // A preview asks nothing: a template that does not load whole is drawn as far as it loaded.
    bool quiet = true;
    // User and category are set before loading, and the user data objects are refreshed after it,
    // when the template's objects exist. If no file was found, the project is drawn as it was
    // created.
    if (!file.IsEmpty()) project->Load(file, TRUE, &quiet);
    project->RefreshUserDataObjects();
    project->DrawPreview(nPageIndex, rect, pDC);
}

CSize CXmlTplFamily::GetPreviewSize() const
{
    CCategory* category = GetCategory();
    return category ? category->GetPreviewSize() : CSize(0, 0);
}
