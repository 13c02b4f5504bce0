// The holiday regions of the program: the live regions that calendars consult and holiday.dat
// holds, and the edited copy that the holiday settings page changes and commits on OK. One
// manager exists while the program runs.
#pragma once

#include "platform/mfc/String.h"
#include "tables/holidays/HolidayRegionList.h"

class CHolidayRegion;

class CHolidayManager
{
public:
    // The first manager made becomes the program's (GetInstance) until it is destroyed.
    CHolidayManager();
    ~CHolidayManager();
    CHolidayManager(const CHolidayManager&) = delete;
    CHolidayManager& operator=(const CHolidayManager&) = delete;

    static CHolidayManager* GetInstance();
    // Makes the program's manager, which reads holiday.dat, unless one exists; it lives until
    // DestroyInstance or the end of the process.
    static CHolidayManager* CreateInstance();
    static void DestroyInstance();

    CHolidayRegionList& GetLiveRegions() { return m_liveRegions; }
    CHolidayRegionList& GetEditedRegions() { return m_editedRegions; }
    // The first live region with the id, or null.
    CHolidayRegion* FindRegionById(int nId) const;
    // bCommit: the edited regions become the live ones; otherwise the edited copy is refreshed.
    void CopyRegions(bool bCommit);
    // One more than the largest id of the chosen list, at least 1.
    int GetNextRegionId(bool bEdited) const;
    void Clear(bool bEdited);

    // Reads holiday.dat: the user's copy, else the installed one. A missing file gives no
    // regions and no message; a damaged one is reported once (by the reader) and kept beside
    // as "holiday.dat.bak".
    bool Load();
    // Writes the live regions to the user's holiday.dat, whole or not at all.
    bool Save();

    // Where holiday.dat is read and written; tests point them elsewhere.
    void SetFiles(const CString& strUserFile, const CString& strInstalledFile);
    CString GetUserFile() const;
    CString GetInstalledFile() const;

    // The regions from a loaded document; false when it has no root.
    bool ReadDocument(class IXMLDocument* pDoc);

private:
    CHolidayRegionList m_liveRegions;
    CHolidayRegionList m_editedRegions;
    CString m_strUserFile;
    CString m_strInstalledFile;
};
