/*
 * Fills an album with pointers to fields that the user data store owns. Both the destructor and
 * Unload just empty the list, and after Unload FillFromStore can list the fields again.
 */
#include "resources/UserDataAlbum.h"

#include "project/UserDataStore.h"
#include "resources/DataManager.h"

IMPLEMENT_DYNCREATE(CUserDataAlbum, COVAlbum)

CUserDataAlbum::~CUserDataAlbum() { m_objects.RemoveAll(); }

BOOL CUserDataAlbum::Unload()
{
    m_objects.RemoveAll();
    return TRUE;
}

void CUserDataAlbum::FillFromStore()
{
    // A filled list stays as it is; a second pass would add each field twice.
    if (!m_objects.IsEmpty()) return;
    const CString* titles[] = {&g_strAlbumPrivate, &g_strAlbumBusiness, &g_strAlbumOccasion, &g_strAlbumParticipant};
    const char* fallback[] = {"Privat", "Business", "Anlass", "Teilnehmer"};
    for (int table = 0; table < 4; ++table) {
        // An empty global title falls back to the built-in word, so the match below still works.
        CString title = titles[table]->IsEmpty() ? CString(fallback[table]) : *titles[table];
        if (Utf8CompareNoCase(m_strTitle.str(), title.str()) != 0) continue;
        if (!g_pUserDataStore) return;
        CUserDataList* tables[] = {&g_pUserDataStore->GetPrivateFields(), &g_pUserDataStore->GetBusinessFields(),
                                   &g_pUserDataStore->GetEventFields(), &g_pUserDataStore->GetParticipantFields()};
        const CUserDataList* fields = tables[table];
        if (fields)
            for (POSITION pos = fields->GetHeadPosition(); pos;) m_objects.AddTail(fields->GetNext(pos));
        return;
    }
}
