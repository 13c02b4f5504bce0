/*
 * Loads and saves the occasions and the current selection as one archive stream. Serialize serves
 * both directions, so LoadEvents and SaveEvents share a single order of values. LoadEvents notes
 * the path it reads, and KeepDamagedCopy depends on that; after a failed load the copy has to be
 * made before SaveEvents writes.
 */
#include "project/EventStore.h"

#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/mfc/MemFile.h"
#include "platform/user/WaitCursor.h"
#include "project/UserDataFiles.h"
#include "resources/ResourcePaths.h"

#include <string>

namespace {

const char kEventsFile[] = "events_2.dat";

template <class List, class T> T ItemAt(const List& list, int n)
{
    // An index of -1 (no selection) gives null, as does one read from a file but beyond the list's
    // end.
    if (n < 0 || n >= (int)list.GetCount()) return nullptr;
    POSITION pos = list.FindIndex(n);
    return pos ? list.GetAt(pos) : nullptr;
}

} // namespace

BOOL CEventStore::LoadEvents()
{
    const CString path = FindUserDataFile(kEventsFile);
    // Set before opening, so the path is known even when reading fails.
    m_strLoadedPath = path;
    CFile file;
    if (!IsRegularResourceFile(path) || !file.Open(path, CFile::modeRead | CFile::shareExclusive)) return TRUE;
    CWaitCursor wait;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        // Abort closes the file without throwing, which matters inside this handler.
        file.Abort();
        return FALSE;
    }
    file.Close();
    return TRUE;
}

void CEventStore::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nCurrentEvent << m_nCurrentParticipant;
    else
        ar >> m_nCurrentEvent >> m_nCurrentParticipant;
    m_events.Serialize(ar);
}

int CEventStore::SaveEvents()
{
    // The whole stream is built in memory first, so an exception while storing leaves the file on
    // disk untouched.
    CMemFile mem;
    {
        CWaitCursor wait;
        CArchive ar(&mem, CArchive::store, 4096);
        Serialize(ar);
        // Flushes the archive's buffer into mem, whose length is taken below.
        ar.Close();
    }
    return WriteUserDataFile(UserDataFileTarget(kEventsFile), mem.GetBufferPtr(), (size_t)mem.GetLength());
}

BOOL CEventStore::KeepDamagedCopy(CString& strBackup) const
{
    strBackup = UserDataFileTarget(CString(kEventsFile) + ".bak");
    std::string bytes;
    return !m_strLoadedPath.IsEmpty() &&
           ReadWholeFile(ResolvePath(m_strLoadedPath.str()).c_str(), bytes, 256u << 20) == 0 &&
           WriteUserDataFile(strBackup, bytes.data(), bytes.size()) == 0;
}

COVEvent* CEventStore::GetCurrentEvent() const { return ItemAt<COVEventList, COVEvent*>(m_events, m_nCurrentEvent); }

CParticipant* CEventStore::GetCurrentParticipant() const
{
    const COVEvent* event = GetCurrentEvent();
    return event ? ItemAt<CParticipantList, CParticipant*>(event->GetParticipantList(), m_nCurrentParticipant)
                 : nullptr;
}
