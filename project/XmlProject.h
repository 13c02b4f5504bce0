// A project: the pages of one product being designed, read from and written to its archive.
// This is the least the application shell calls; the projects subsystem brings the pages, the
// archive reader and writer and the rest of the class. Until then loading and saving fail.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/String.h"

class CCategory;
class CUser;

class CXmlProject : public CObject
{
public:
    CXmlProject() = default;
    ~CXmlProject() override;
    CXmlProject(const CXmlProject&) = delete;
    CXmlProject& operator=(const CXmlProject&) = delete;

    // Reads the project or template archive; false on failure.
    virtual BOOL Load(LPCTSTR lpszPath, BOOL bLoadResources, bool* pbNoQuestion);
    // Writes to the user's project path (true) or the template path (false).
    virtual BOOL Save(BOOL bAsProject, BOOL bWithPreview);
    virtual BOOL SaveAs(LPCTSTR lpszPath, BOOL bAsProject, BOOL bWithPreview);
    // A new project with copies of this one's data; the caller owns it.
    virtual CXmlProject* Clone() const;

    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified) { m_bModified = bModified; }

    CCategory* GetCategory() const { return m_pCategory; }
    virtual void SetCategory(CCategory* pCategory) { m_pCategory = pCategory; }
    CString GetTemplatePath() const { return m_strTemplatePath; }
    virtual void SetTemplatePath(LPCTSTR lpszPath) { m_strTemplatePath = lpszPath; }
    CString GetProjectPath() const { return m_strProjectPath; }
    CString GetFilePath() const { return m_strFilePath; }
    void SetFilePath(LPCTSTR lpszPath) { m_strFilePath = lpszPath; }
    // True when an object's text on some page contains one of the texts.
    bool ContainsText(CStringList&) { return false; }

    // The next draw-object number; the counter moves on.
    int NextObjectId() { return m_nNextObjectId++; }

    // The project's sender record, or null.
    CUser* GetUser() const { return m_pUser; }
    // Deletes the old record and takes over the given one.
    void SetUser(CUser* pUser);

protected:
    BOOL m_bModified = FALSE;
    CCategory* m_pCategory = nullptr; // not owned
    CString m_strTemplatePath;
    CString m_strProjectPath;
    CString m_strFilePath;
    int m_nNextObjectId = 1;
    CUser* m_pUser = nullptr;
};
