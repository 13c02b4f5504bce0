#include "project/EventStore.h"

#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/user/WaitCursor.h"
#include "project/UserDataFiles.h"
#include "resources/ResourcePaths.h"

namespace {

template <class List, class T> T ItemAt(const List& list, int n)
{
    if (n < 0 || n >= (int)list.GetCount()) return nullptr;
    POSITION pos = list.FindIndex(n);
    return pos ? list.GetAt(pos) : nullptr;
}

} // namespace

BOOL CEventStore::LoadEvents()
{
    const CString path = FindUserDataFile("events_2.dat");
    CFile file;
    if (!IsRegularResourceFile(path) || !file.Open(path, CFile::modeRead | CFile::shareExclusive)) return TRUE;
    CWaitCursor wait;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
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

COVEvent* CEventStore::GetCurrentEvent() const { return ItemAt<COVEventList, COVEvent*>(m_events, m_nCurrentEvent); }

CParticipant* CEventStore::GetCurrentParticipant() const
{
    const COVEvent* event = GetCurrentEvent();
    return event ? ItemAt<CParticipantList, CParticipant*>(event->GetParticipantList(), m_nCurrentParticipant)
                 : nullptr;
}
