// The keeper of what user-data fields show: for now the four tables of field descriptions
// (private, business, occasion, participant) that say which fields exist under which number and
// name and which source values each joins. The user-data albums list these tables.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "resources/UserData.h"

class COVEvent;
class CParticipant;
class CUser;

class CUserDataStore : public CObject
{
public:
    // Sets the global store pointer; the tables are empty until BuildFieldTables.
    CUserDataStore();
    ~CUserDataStore() override;
    CUserDataStore(const CUserDataStore&) = delete;
    CUserDataStore& operator=(const CUserDataStore&) = delete;

    BOOL Init() { return TRUE; }
    // Builds the field tables; answers true.
    BOOL Load();
    // Appends the descriptions of the four tables, in their order.
    void BuildFieldTables();

    CUserDataList& GetPrivateFields() { return m_privateFields; }
    CUserDataList& GetBusinessFields() { return m_businessFields; }
    CUserDataList& GetEventFields() { return m_eventFields; }
    CUserDataList& GetParticipantFields() { return m_participantFields; }
    // The first description of that number, searching the tables in the order above; null when
    // none has it.
    CUserData* FindField(int nFieldId) const;
    // Its display name; empty when no table has it.
    CString GetFieldName(int nFieldId) const;
    // The values of the first description of that number with at least one part, joined by the
    // separator: private and business parts from the user record, occasion parts from the
    // occasion, participant parts from the participant (a missing record or field gives an empty
    // value); empty when no description has the number.
    CString GetFieldText(const CUser* pUser, const COVEvent* pEvent, const CParticipant* pParticipant, int nFieldId,
                         const CString& strSeparator) const;
    // The current occasion and participant (not owned; serial printing sets the participant
    // before each copy).
    COVEvent* GetEventRecord() const { return m_pEvent; }
    void SetEventRecord(COVEvent* pEvent) { m_pEvent = pEvent; }
    CParticipant* GetParticipantRecord() const { return m_pParticipant; }
    void SetParticipantRecord(CParticipant* pParticipant) { m_pParticipant = pParticipant; }
    void CollectFieldIds(CArray<int, int>& ids) const;
    void CollectFieldNames(CStringArray& names) const;

private:
    CUserDataList m_privateFields;
    CUserDataList m_businessFields;
    CUserDataList m_eventFields;
    CUserDataList m_participantFields;
    COVEvent* m_pEvent = nullptr;
    CParticipant* m_pParticipant = nullptr;
};

extern CUserDataStore* g_pUserDataStore;
