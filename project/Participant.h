// One participant of an occasion: ten text fields (title, first name, surname, street, postcode,
// town, country, telephone and two notes), kept as user fields whose position is their number.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "project/UserField.h"

class CParticipant : public CObject
{
    DECLARE_SERIAL(CParticipant)
public:
    static const int kFieldCount = 10;

    CParticipant() = default;
    ~CParticipant() override;
    CParticipant(const CParticipant&) = delete;
    CParticipant& operator=(const CParticipant&) = delete;

    // The value of field n; empty for a field the record does not hold.
    CString GetField(int n) const;
    // The field at position n, or null.
    CUserField* FindField(int n) const;
    // Replaces the value of field n, or appends the field when the record has none at n.
    void SetField(int n, const CString& strValue);
    // Appends field n (0 to 9) with its entry name; false, and nothing changes, for other numbers.
    BOOL AddField(int n, const CString& strValue);
    // Sets fields 0 to 9 to empty texts.
    void Clear();
    // Sets fields 0 to 9 to the other record's values.
    void CopyFrom(const CParticipant& other);

    // The ten values as texts, in field order.
    void Serialize(CArchive& ar) override;

private:
    CUserFieldList m_fields;
};

// The participants of an occasion, in the order they were entered; owns them.
class CParticipantList : public CTypedPtrList<CObList, CParticipant*>
{
public:
    ~CParticipantList() override { DeleteAll(); }
    void DeleteAll();
    // The count (32-bit), then each participant; reading appends new participants.
    void Serialize(CArchive& ar) override;
};
