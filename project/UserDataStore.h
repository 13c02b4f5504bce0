// The keeper of what user-data fields show: for now the four tables of field descriptions
// (private, business, occasion, participant) that say which fields exist under which number and
// name and which source values each joins. The user-data albums list these tables.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "resources/UserData.h"

class CUserDataStore : public CObject {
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
    void CollectFieldIds(CArray<int, int>& ids) const;
    void CollectFieldNames(CStringArray& names) const;

private:
    CUserDataList m_privateFields;
    CUserDataList m_businessFields;
    CUserDataList m_eventFields;
    CUserDataList m_participantFields;
};

extern CUserDataStore* g_pUserDataStore;
