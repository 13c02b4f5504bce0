// The title database: the project files the user has saved, listed in "prjmgr.dat" in the base
// data folder. Start-up reads only that list; the listed projects are loaded on first use, in
// the list's order, without a message for a file that no longer loads (it stays listed, with an
// unloaded project).
#pragma once

#include "core/XmlHelpers.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "platform/mfc/TypedPtr.h"

#include <vector>

class CXmlProject;
typedef CTypedPtrList<CObList, CXmlProject*> CXmlProjectList;

class CProjectList;
extern CProjectList* g_pProjectList;

class CProjectList : public CObject
{
public:
    // The database of the data manager's base data folder: read from the user's data folder, or
    // from the installed data when the user has none yet; always written to the user's folder.
    CProjectList();
    // The database at strFile (read from strFallback when strFile does not exist).
    explicit CProjectList(const CString& strFile, const CString& strFallback = CString());
    ~CProjectList() override;
    CProjectList(const CProjectList&) = delete;
    CProjectList& operator=(const CProjectList&) = delete;

    // Reads the list once; always true. An unreadable file leaves no document: additions fail.
    BOOL Load();
    // Lists a saved file (case matters); true when listed already or added without saving.
    BOOL AddProject(LPCTSTR lpszPath, BOOL bSave);
    // Removes the project's entry and deletes the project; the caller drops its pointer.
    BOOL RemoveProject(CXmlProject* pProject, BOOL bSave);
    // Writes the document, readable by the user alone; false without one or when writing fails.
    BOOL Save();
    // A new list owned by the caller, holding (not owning) projects in list order: mode 0 all,
    // mode 1 those with a page whose texts contain strText, any other mode none.
    CXmlProjectList* FindProjects(int nMode, LPCTSTR lpszText);

    CString GetFilePath() const { return m_strFile; }
    // The listed projects, loaded now when they were not yet.
    CXmlProjectList& GetProjects();
    // The number of listed files, without loading them.
    int GetCount() const { return (int)(m_projects.GetCount() + m_pending.size()); }

private:
    void LoadPending();

    CString m_strFile;
    CString m_strFallback;
    XmlDocumentRef m_doc;
    XmlElementRef m_root;
    CXmlProjectList m_projects;
    // Listed files whose projects are not loaded yet, in list order after m_projects.
    std::vector<CString> m_pending;
};
