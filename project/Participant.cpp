/*
 * Holds a participant's ten texts as fields found by position, and archives them singly and as a
 * counted list. SetField replaces a value or appends the field when missing, which lets Serialize,
 * Clear and CopyFrom work on a new record as well as a filled one.
 */
#include "project/Participant.h"

#include "platform/mfc/Archive.h"

IMPLEMENT_SERIAL(CParticipant, CObject, 1)

namespace {

const char* const kNames[CParticipant::kFieldCount] = {"Title", "FirstName", "Name",  "Street",   "Code",
                                                       "City",  "Land",      "Phone", "Comment1", "Comment2"};

} // namespace

CParticipant::~CParticipant() { DeleteUserFields(m_fields); }

CString CParticipant::GetField(int n) const
{
    const CUserField* field = FindField(n);
    return field ? field->GetValue() : CString();
}

CUserField* CParticipant::FindField(int n) const { return UserFieldAt(m_fields, n); }

void CParticipant::SetField(int n, const CString& strValue)
{
    // Appending puts a field at the next free position, so a new record has to be filled in
    // ascending order for position and number to agree.
    if (CUserField* field = FindField(n))
        field->SetValue(strValue);
    else
        AddField(n, strValue);
}

BOOL CParticipant::AddField(int n, const CString& strValue)
{
    // Guards the kNames look-up; SetField drops this result, so a number outside 0 to 9 changes
    // nothing there.
    if (n < 0 || n >= kFieldCount) return FALSE;
    m_fields.AddTail(new CUserField(n, kNames[n], strValue));
    return TRUE;
}

void CParticipant::Clear()
{
    for (int n = 0; n < kFieldCount; ++n) SetField(n, CString());
}

void CParticipant::CopyFrom(const CParticipant& other)
{
    for (int n = 0; n < kFieldCount; ++n) SetField(n, other.GetField(n));
}

void CParticipant::Serialize(CArchive& ar)
{
    // One loop for both directions keeps the stored and the read order identical.
    for (int n = 0; n < kFieldCount; ++n) {
        if (ar.IsStoring()) {
            ar << GetField(n);
        } else {
            CString value;
            ar >> value;
            SetField(n, value);
        }
    }
}

void CParticipantList::DeleteAll()
{
    while (!IsEmpty()) delete RemoveHead();
}

void CParticipantList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (int)GetCount();
        for (POSITION pos = GetHeadPosition(); pos;) GetNext(pos)->Serialize(ar);
        return;
    }
    // Ten texts take at least ten bytes.
    const int count = ReadRecordCount(ar, CParticipant::kFieldCount);
    for (int i = 0; i < count; ++i) {
        auto* participant = new CParticipant;
        try {
            participant->Serialize(ar);
        } catch (...) {
            delete participant;
            throw;
        }
        // Added only once read completely, so after an exception the list holds just the whole
        // participants before it.
        AddTail(participant);
    }
}
