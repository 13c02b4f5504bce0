#include "resources/UserDataAlbum.h"

#include "resources/DataManager.h"

IMPLEMENT_DYNCREATE(CUserDataAlbum, COVAlbum)

namespace {
UserFieldTableFn g_pfnTables = nullptr;
}

void SetUserFieldTableSource(UserFieldTableFn pfn) { g_pfnTables = pfn; }

CUserDataAlbum::~CUserDataAlbum() { m_objects.RemoveAll(); }

BOOL CUserDataAlbum::Unload()
{
    m_objects.RemoveAll();
    return TRUE;
}

void CUserDataAlbum::FillFromStore()
{
    if (!m_objects.IsEmpty()) return;
    const CString* titles[] = {&g_strAlbumPrivate, &g_strAlbumBusiness, &g_strAlbumOccasion, &g_strAlbumParticipant};
    const char* fallback[] = {"Privat", "Business", "Anlass", "Teilnehmer"};
    for (int table = 0; table < 4; ++table) {
        CString title = titles[table]->IsEmpty() ? CString(fallback[table]) : *titles[table];
        if (Utf8CompareNoCase(m_strTitle.str(), title.str()) != 0) continue;
        const CUserDataList* fields = g_pfnTables ? g_pfnTables(table) : nullptr;
        if (fields)
            for (POSITION pos = fields->GetHeadPosition(); pos;) m_objects.AddTail(fields->GetNext(pos));
        return;
    }
}
