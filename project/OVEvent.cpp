/*
 * Holds an occasion's fields and participants and archives them, singly and as a counted list.
 * Fields are found by position, and SetField creates the missing ones, so a new record fills
 * itself while being read. The list's Serialize calls each occasion's, which in turn calls that of
 * its participants.
 */
#include "project/OVEvent.h"

#include "platform/mfc/Archive.h"

#include <cstdlib>
#include <string>

IMPLEMENT_SERIAL(COVEvent, CObject, 1)

namespace {

const char* const kNames[COVEvent::kFieldCount] = {"EventName", "EventDate", "HostFirstName",     "HostName",
                                                   "HostTitle", "HostPhone", "no.of Participants"};

// Serves twice: as the count of fields stored as text (0 to 5) and as the index of the one stored
// as an integer.
const int kPersons = 6;

} // namespace

COVEvent::COVEvent(const CString& strName) { SetField(0, strName); }

COVEvent::~COVEvent()
{
    m_participants.DeleteAll();
    DeleteUserFields(m_fields);
}

CString COVEvent::GetField(int n) const
{
    const CUserField* field = FindField(n);
    return field ? field->GetValue() : CString();
}

CUserField* COVEvent::FindField(int n) const { return UserFieldAt(m_fields, n); }

void COVEvent::SetField(int n, const CString& strValue)
{
    // New fields go to the tail, so an empty record must be filled from 0 upwards; setting field 3
    // first would put it at position 0. The loops in Clear, CopyFrom and Serialize keep this
    // order.
    if (CUserField* field = FindField(n))
        field->SetValue(strValue);
    else
        AddField(n, strValue);
}

BOOL COVEvent::AddField(int n, const CString& strValue)
{
    if (n < 0 || n >= kFieldCount) return FALSE;
    m_fields.AddTail(new CUserField(n, kNames[n], strValue));
    return TRUE;
}

void COVEvent::Clear()
{
    for (int n = 0; n < kFieldCount; ++n) SetField(n, CString());
}

void COVEvent::CopyFrom(const COVEvent& other)
{
    for (int n = 0; n < kFieldCount; ++n) SetField(n, other.GetField(n));
}

void COVEvent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        for (int n = 0; n < kPersons; ++n) ar << GetField(n);
        // The number of persons is kept as the number its text starts with.
        ar << (int)std::atoi(GetField(kPersons));
    } else {
        for (int n = 0; n < kPersons; ++n) {
            CString value;
            ar >> value;
            SetField(n, value);
        }
        int persons = 0;
        ar >> persons;
        // The text does not survive in full: "12 guests" is stored as 12 and comes back as "12",
        // while an empty text comes back as "0".
        SetField(kPersons, std::to_string(persons).c_str());
    }
    m_participants.Serialize(ar);
}

void COVEventList::DeleteAll()
{
    while (!IsEmpty()) delete RemoveHead();
}

void COVEventList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (int)GetCount();
        // Calls Serialize directly, so no class information enters the stream and the reading side
        // creates each object itself.
        for (POSITION pos = GetHeadPosition(); pos;) GetNext(pos)->Serialize(ar);
        return;
    }
    // Six texts, the number of persons and the participant count.
    const int count = ReadRecordCount(ar, 6 + 4 + 4);
    for (int i = 0; i < count; ++i) {
        auto* event = new COVEvent;
        try {
            event->Serialize(ar);
        } catch (...) {
            // Not yet in the list, so nothing else would free it.
            delete event;
            throw;
        }
        AddTail(event);
    }
}
