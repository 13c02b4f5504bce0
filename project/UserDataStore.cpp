/*
 * Turns a field number into display text through four static tables, whose rows say which source
 * values to join. BuildFieldTables makes one description per row and appends it to the matching
 * list. Lookups and collectors walk the lists in one fixed order: private, business, occasion,
 * participant. Before the tables are built the lists are empty and lookups find nothing.
 */
#include "project/UserDataStore.h"

#include "project/OVEvent.h"
#include "project/Participant.h"
#include "project/User.h"

// Points to the store constructed last; null before the first one and after that store is
// destroyed.
CUserDataStore* g_pUserDataStore = nullptr;

namespace {

// The id is the number callers ask for and is unrelated to the positions in parts. Only the first
// count entries of parts are meant: the rest are zero, which is itself a valid position, so count
// has to match the list. Row 28 reads positions 5 and 6 and has count 2.
struct FieldRow
{
    int id;
    const char* name;
    int parts[3];
    int count;
};

// Parts of the private and business fields are positions in a sender record; of the occasion
// fields positions of the occasion's seven values; of the participant fields of its ten values.
const FieldRow kPrivate[] = {
    {0, "Surname", {0}, 1},
    {1, "First Name", {1}, 1},
    {2, "Initials", {2}, 1},
    {3, "Profession", {3}, 1},
    {4, "Address", {4}, 1},
    {5, "ZIP", {5}, 1},
    {6, "City", {6}, 1},
    {7, "Phone", {7}, 1},
    {8, "Fax", {8}, 1},
    {9, "Mobile phone", {9}, 1},
    {10, "Home page", {10}, 1},
    {11, "E-Mail", {11}, 1},
    {12, "Country", {12}, 1},
    {32, "County", {13}, 1},
    {26, "First name Surname", {1, 0}, 2},
    {27, "Title First name Surname", {16, 1, 0}, 3},
    {28, "ZIP City", {5, 6}, 2},
    {29, "Country ZIP City", {12, 5, 6}, 3},
    {34, "City ZIP", {6, 5}, 2},
    {36, "City County ZIP", {6, 13, 5}, 3},
};
// These parts index the same sender record as the private ones, so a position can serve both
// tables: "Title" reads position 16, as does the private row 27. Ids must stay unique across all
// four tables, because a search stops at the first match.
const FieldRow kBusiness[] = {
    {13, "Company", {14}, 1},
    {14, "Slogan", {15}, 1},
    {15, "Title", {16}, 1},
    {16, "B_Address", {17}, 1},
    {17, "B_ZIP", {18}, 1},
    {18, "B_City", {19}, 1},
    {19, "B_Phone", {20}, 1},
    {20, "B_Fax", {21}, 1},
    {21, "B_Mobile Phone", {22}, 1},
    {22, "B_Home page", {23}, 1},
    {23, "B_E-Mail", {24}, 1},
    {24, "B_Country", {25}, 1},
    {25, "B_Postbox", {26}, 1},
    {33, "B_County", {27}, 1},
    {30, "B_ZIP B_City", {18, 19}, 2},
    {31, "B_Country B_ZIP B_City", {25, 18, 19}, 3},
    {35, "B_City B_ZIP", {19, 18}, 2},
    {37, "B_City B_County B_ZIP", {19, 27, 18}, 3},
};
// Rows stand in listing order, not in the order of the occasion's values: number 40 comes third
// but reads position 6.
const FieldRow kEvent[] = {
    {38, "Event", {0}, 1},
    {39, "Date", {1}, 1},
    {40, "No.of participants", {6}, 1},
    {41, "E_Title", {4}, 1},
    {42, "E_First name", {2}, 1},
    {43, "E_Surname", {3}, 1},
    {44, "E_Telephone", {5}, 1},
    {45, "E_First name E_Surname", {2, 3}, 2},
    {46, "E_Title E_First name E_Surname", {4, 2, 3}, 3},
};
const FieldRow kParticipant[] = {
    {47, "P_Title", {0}, 1},
    {48, "P_First name", {1}, 1},
    {49, "P_Surname", {2}, 1},
    {50, "P_Address", {3}, 1},
    {51, "P_ZIP", {4}, 1},
    {52, "P_City", {5}, 1},
    {53, "P_Country", {6}, 1},
    {54, "P_Telephone", {7}, 1},
    {55, "Notes 1", {8}, 1},
    {56, "Notes 2", {9}, 1},
    {57, "P_First name P_Surname", {1, 2}, 2},
    {58, "P_Title P_First name P_Surname", {0, 1, 2}, 3},
    {59, "P_ZIP P_City", {4, 5}, 2},
    {60, "P_Country P_ZIP P_City", {6, 4, 5}, 3},
};

// The row count is deduced from the array, so a row added to a table needs no other change here.
template <size_t N> void Append(CUserDataList& list, const FieldRow (&rows)[N])
{
    // The descriptions point into the static rows: the parts tables outlive every description.
    for (const FieldRow& r : rows) list.AddTail(new CUserData(r.id, r.name, r.parts, r.count));
}

} // namespace

CUserDataStore::CUserDataStore() { g_pUserDataStore = this; }

CUserDataStore::~CUserDataStore()
{
    // The lists own their descriptions, so each is deleted as it is taken out.
    for (CUserDataList* list : {&m_privateFields, &m_businessFields, &m_eventFields, &m_participantFields})
        while (!list->IsEmpty()) delete list->RemoveHead();
    // A newer store may have taken over the global pointer; destroying the older one must not
    // clear it.
    if (g_pUserDataStore == this) g_pUserDataStore = nullptr;
}

BOOL CUserDataStore::Load()
{
    BuildFieldTables();
    return TRUE;
}

// Appends without emptying the lists first, so it should run once per store; a second run would
// make the collectors report each field twice.
void CUserDataStore::BuildFieldTables()
{
    Append(m_privateFields, kPrivate);
    Append(m_businessFields, kBusiness);
    Append(m_eventFields, kEvent);
    Append(m_participantFields, kParticipant);
}

// The description stays the store's property and is valid only while the store lives.
CUserData* CUserDataStore::FindField(int nFieldId) const
{
    for (const CUserDataList* list : {&m_privateFields, &m_businessFields, &m_eventFields, &m_participantFields})
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            CUserData* field = list->GetNext(pos);
            if (field->GetFieldId() == nFieldId) return field;
        }
    return nullptr;
}

CString CUserDataStore::GetFieldName(int nFieldId) const
{
    const CUserData* field = FindField(nFieldId);
    return field ? field->GetName() : CString();
}

void CUserDataStore::CollectFieldIds(CArray<int, int>& ids) const
{
    for (const CUserDataList* list : {&m_privateFields, &m_businessFields, &m_eventFields, &m_participantFields})
        for (POSITION pos = list->GetHeadPosition(); pos;) ids.Add(list->GetNext(pos)->GetFieldId());
}

// Walks the lists exactly as CollectFieldIds does, so with two arrays that start empty, the name
// at an index belongs to the id at that index.
void CUserDataStore::CollectFieldNames(CStringArray& names) const
{
    for (const CUserDataList* list : {&m_privateFields, &m_businessFields, &m_eventFields, &m_participantFields})
        for (POSITION pos = list->GetHeadPosition(); pos;) names.Add(list->GetNext(pos)->GetName());
}

CString CUserDataStore::GetFieldText(const CUser* pUser, const COVEvent* pEvent, const CParticipant* pParticipant,
                                     int nFieldId, const CString& strSeparator) const
{
    const CUserDataList* lists[] = {&m_privateFields, &m_businessFields, &m_eventFields, &m_participantFields};
    // The table index also selects the source: 0 and 1 read the sender record, 2 the occasion, 3
    // the participant. For number 29 and a space as separator, the sample record's positions 12, 5
    // and 6 give "Deutschland 12345 Neustadt".
    for (int table = 0; table < 4; ++table)
        for (POSITION pos = lists[table]->GetHeadPosition(); pos;) {
            const CUserData* field = lists[table]->GetNext(pos);
            // A description without parts does not end the search, unlike in FindField; a later
            // one with the same number can still supply the text.
            if (field->GetFieldId() != nFieldId || field->GetComponentCount() < 1) continue;
            CString text;
            for (int i = 0; i < field->GetComponentCount(); ++i) {
                const int n = field->GetComponents()[i];
                CString value;
                if (table < 2 && pUser)
                    value = pUser->GetFieldValue(n);
                else if (table == 2 && pEvent)
                    value = pEvent->GetField(n);
                else if (table == 3 && pParticipant)
                    value = pParticipant->GetField(n);
                // The separator depends on the part's index, not on its text, so an empty value
                // still leaves its separator: number 27 without a title begins with one.
                if (i > 0) text += strSeparator;
                text += value;
            }
            return text;
        }
    return CString();
}
