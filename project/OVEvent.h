// An occasion: its seven text fields (name, date, the contact's first name, surname, title and
// telephone, and the number of persons) as user fields whose position is their number, and its
// participants.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "project/Participant.h"
#include "project/UserField.h"

class COVEvent : public CObject
{
    DECLARE_SERIAL(COVEvent)
public:
    static const int kFieldCount = 7;

    COVEvent() = default;
    // Field 0 is the name.
    explicit COVEvent(const CString& strName);
    ~COVEvent() override;
    COVEvent(const COVEvent&) = delete;
    COVEvent& operator=(const COVEvent&) = delete;

    // The value of field n; empty for a field the record does not hold.
    CString GetField(int n) const;
    // The field at position n, or null.
    CUserField* FindField(int n) const;
    // Replaces the value of field n, or appends the field when the record has none at n.
    void SetField(int n, const CString& strValue);
    // Appends field n (0 to 6) with its entry name; false, and nothing changes, for other numbers.
    BOOL AddField(int n, const CString& strValue);
    // Sets fields 0 to 6 to empty texts.
    void Clear();
    // Sets fields 0 to 6 to the other occasion's values; the participants stay as they are.
    void CopyFrom(const COVEvent& other);

    CParticipantList& GetParticipantList() { return m_participants; }
    const CParticipantList& GetParticipantList() const { return m_participants; }

    // Fields 0 to 5 as texts, the number of persons as a 32-bit integer, then the participants.
    void Serialize(CArchive& ar) override;

private:
    CUserFieldList m_fields;
    CParticipantList m_participants;
};

// The occasions of the occasion file, in list order; owns them.
class COVEventList : public CTypedPtrList<CObList, COVEvent*>
{
public:
    ~COVEventList() override { DeleteAll(); }
    void DeleteAll();
    // The count (32-bit), then each occasion. Reading appends the occasions read whole; the one a
    // damaged stream ends in is dropped before the archive's exception goes on.
    void Serialize(CArchive& ar) override;
};
