// A project type: one product family's description from its archive in the types folder. This
// is the least the application shell asks of it; the project-type reader completes the class.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CPrjType : public CObject {
public:
    CPrjType() = default;
    explicit CPrjType(LPCTSTR lpszArchivePath) : m_strArchivePath(lpszArchivePath) {}
    ~CPrjType() override = default;

    int GetId() const { return m_nId; }
    CString GetName() const { return m_strName; }
    CString GetPrjExt() const { return m_strPrjExt; }
    CString GetTplExt() const { return m_strTplExt; }
    CString GetDataPath() const { return m_strDataPath; }
    // 0, 1 or 2 as for resource types; -1 while its profile value is not set.
    int GetInstallType() const { return m_nInstallType; }
    CString GetArchivePath() const { return m_strArchivePath; }

    // What the description gives (the reader sets it).
    void SetDescription(int nId, LPCTSTR lpszName, LPCTSTR lpszTplExt, LPCTSTR lpszPrjExt, LPCTSTR lpszDataPath = "")
    {
        m_nId = nId;
        m_strName = lpszName;
        m_strTplExt = lpszTplExt;
        m_strPrjExt = lpszPrjExt;
        m_strDataPath = lpszDataPath;
    }
    void SetInstallType(int nType) { m_nInstallType = nType; }

private:
    CString m_strArchivePath;
    int m_nId = 0;
    CString m_strName;
    CString m_strTplExt;
    CString m_strPrjExt;
    CString m_strDataPath;
    int m_nInstallType = -1;
};
