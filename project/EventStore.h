// The occasion store: the occasions with their participants and the current selection, as the
// occasion file "events_2.dat" keeps them. The occasion dialog holds one; the user data store and
// serial printing make their own, load the file and read the records.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"
#include "project/OVEvent.h"

class CArchive;

class CEventStore
{
public:
    CEventStore() = default;
    CEventStore(const CEventStore&) = delete;
    CEventStore& operator=(const CEventStore&) = delete;

    // Reads "events_2.dat" into the empty list. True with an empty store when there is no such
    // file; false for a damaged one, keeping the occasions read whole and the indices read. The
    // file's mode is never changed.
    BOOL LoadEvents();
    // The current occasion index, the current participant index, then the occasions.
    void Serialize(CArchive& ar);
    // Writes the store as "events_2.dat" in the user's data folder through a new file renamed over
    // the old one (readable by the user only). Answers 0 or an errno value (EROFS for a read-only
    // file, which is kept); the old file stays whole on failure.
    int SaveEvents();
    // After a load that came back false: copies the damaged file, unchanged, to
    // "events_2.dat.bak" in the user's data folder, so a rewrite from the part read loses nothing.
    // False when no copy could be made; the copy's path in strBackup.
    BOOL KeepDamagedCopy(CString& strBackup) const;
    // The file the last load read.
    const CString& GetLoadedPath() const { return m_strLoadedPath; }

    COVEventList& GetEventList() { return m_events; }
    // The two indices as they stand, -1 for none.
    void GetSelection(int& nEvent, int& nParticipant) const
    {
        nEvent = m_nCurrentEvent;
        nParticipant = m_nCurrentParticipant;
    }
    // The occasion at the current index and its participant at the current participant index;
    // null for an index outside its list.
    COVEvent* GetCurrentEvent() const;
    CParticipant* GetCurrentParticipant() const;
    void SetSelection(int nEvent, int nParticipant)
    {
        m_nCurrentEvent = nEvent;
        m_nCurrentParticipant = nParticipant;
    }

private:
    COVEventList m_events;
    int m_nCurrentEvent = -1;
    int m_nCurrentParticipant = -1;
    CString m_strLoadedPath;
};
