/*
 * Keeps the list of saved project files in two forms that have to stay in step: an XML document,
 * which is what Save writes, and the project objects made from its entries. Load reads the
 * document and puts the paths in m_pending; the first GetProjects or FindProjects turns them into
 * projects in m_projects. Adding and removing change both forms and save on request. The newest
 * list object registers itself in g_pProjectList.
 */
#include "project/ProjectList.h"

#include "core/Log.h"
#include "platform/base/MessageBox.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"
#include "resources/ResourcePaths.h"

CProjectList* g_pProjectList = nullptr;

namespace {

const char kFileName[] = "/prjmgr.dat";

// Loading a listed project tells the user nothing: a file that no longer loads stays listed.
struct QuietMessages
{
    // The handler logs each message and answers at once with the default for its type. The handler
    // it replaces is kept in saved, and the destructor puts it back on every way out of the scope.
    QuietMessages()
        : saved(SetMessageBoxHandler([](const MessageBoxRequest& r) {
              WriteLog("title database: %s", r.text.c_str());
              return DefaultMessageBoxAnswer(r.type);
          }))
    {}
    ~QuietMessages() { SetMessageBoxHandler(std::move(saved)); }
    MessageBoxHandler saved;
};

CXmlProject* loadQuietly(const CString& strPath)
{
    auto* project = new CXmlProject;
    // Only a regular file is opened, so a listed FIFO or device cannot stall the program.
    if (IsRegularResourceFile(strPath)) {
        QuietMessages quiet;
        bool bQuiet = true;
        if (!project->Load(strPath, FALSE, &bQuiet)) WriteLog("title database: %s not loaded", strPath.GetString());
    }
    // Removing the entry finds it by the project's file path, loaded or not.
    if (project->GetFilePath() != strPath) project->SetFilePath(strPath);
    return project;
}

CString fileAttribute(IXMLElement* pElem)
{
    CString path;
    XmlGetStringAttribute(pElem, "file", path);
    return path;
}

} // namespace

CProjectList::CProjectList()
{
    g_pProjectList = this;
    // Without a data manager both paths stay empty: Load then starts an empty document and Save
    // returns FALSE.
    if (g_pDataManager) {
        m_strFile = g_pDataManager->GetDataFolder() + kFileName;
        m_strFallback = g_pDataManager->GetProgramDataFolder() + kFileName;
    }
    Load();
}

CProjectList::CProjectList(const CString& strFile, const CString& strFallback)
    : m_strFile(strFile), m_strFallback(strFallback)
{
    g_pProjectList = this;
    Load();
}

CProjectList::~CProjectList()
{
    while (!m_projects.IsEmpty()) delete m_projects.RemoveHead();
    // A newer list may have taken over the global pointer, which must then survive the end of this
    // one.
    if (g_pProjectList == this) g_pProjectList = nullptr;
}

BOOL CProjectList::Load()
{
    // A document once read or created is kept. After a failed parse m_doc is still null, so
    // another call tries the file again.
    if (m_doc) return TRUE;
    CString source = m_strFile;
    // The fallback changes just the source of the reading; once Save has created m_strFile, the
    // fallback is no longer used.
    if (!ResourceFileExists(source) && !m_strFallback.IsEmpty() && ResourceFileExists(m_strFallback))
        source = m_strFallback;
    if (source.IsEmpty() || !ResourceFileExists(source)) {
        m_doc.reset(XmlCreateDocumentWithRoot("projects", m_root.put()));
        return TRUE;
    }
    m_doc.reset(XmlLoadFile(source));
    // The file exists but does not parse. Without a document Save refuses too, so the damaged list
    // is not overwritten by an empty one.
    if (!m_doc) return TRUE;
    m_root.reset(XmlGetRoot(m_doc));
    XmlForEachChild(m_root, [&](IXMLElement* e) { m_pending.push_back(fileAttribute(e)); });
    return TRUE;
}

void CProjectList::LoadPending()
{
    // Moves the paths over in order and then clears them, so GetCount does not change: three
    // pending and none loaded give 3, as do three loaded and none pending.
    for (const CString& path : m_pending) m_projects.AddTail(loadQuietly(path));
    m_pending.clear();
}

CXmlProjectList& CProjectList::GetProjects()
{
    LoadPending();
    return m_projects;
}

BOOL CProjectList::AddProject(LPCTSTR lpszPath, BOOL bSave)
{
    if (!m_doc || !m_root || !lpszPath) return FALSE;
    {
        XmlCollectionRef kids(XmlGetChildren(m_root));
        // A path already listed returns here without saving, even when bSave is set.
        if (kids && XmlElementRef(XmlFindChildByAttribute(kids, "file", lpszPath))) return TRUE;
    }
    // Projects listed before stay first; the new one loads with them on first use.
    if (m_pending.empty())
        m_projects.AddTail(loadQuietly(lpszPath));
    else
        m_pending.push_back(lpszPath);
    XmlElementRef prj(XmlCreateElement(m_doc, XMLELEMTYPE_ELEMENT, "Prj"));
    if (!prj || !XmlSetAttribute(prj, "file", lpszPath) || !XmlAddChild(m_root, prj, 0)) return FALSE;
    return bSave ? Save() : TRUE;
}

BOOL CProjectList::RemoveProject(CXmlProject* pProject, BOOL bSave)
{
    if (m_doc && m_root) {
        XmlCollectionRef kids(XmlGetChildren(m_root));
        if (!kids) return FALSE;
        if (pProject) {
            XmlElementRef entry(XmlFindChildByAttribute(kids, "file", pProject->GetFilePath()));
            if (entry) XmlRemoveChild(m_root, entry);
        }
    }
    if (POSITION pos = pProject ? m_projects.Find(pProject) : nullptr) m_projects.RemoveAt(pos);
    delete pProject;
    // The project is already deleted when Save runs, so a FALSE from it does not mean that the
    // pointer is still good.
    return bSave ? Save() : TRUE;
}

BOOL CProjectList::Save()
{
    if (!m_doc || m_strFile.IsEmpty()) return FALSE;
    // UTF-8 keeps every name and value the file was read with, whatever its own encoding was.
    return XmlSaveFile(m_doc, m_strFile, "UTF-8", true);
}

CXmlProjectList* CProjectList::FindProjects(int nMode, LPCTSTR lpszText)
{
    auto* found = new CXmlProjectList;
    // Unknown modes leave before GetProjects, so they do not cause the listed files to be loaded.
    if (nMode != 0 && nMode != 1) return found;
    CStringList texts;
    texts.AddTail(lpszText ? lpszText : "");
    for (POSITION pos = GetProjects().GetHeadPosition(); pos;) {
        CXmlProject* p = m_projects.GetNext(pos);
        if (nMode == 0 || p->ContainsText(texts)) found->AddTail(p);
    }
    return found;
}
