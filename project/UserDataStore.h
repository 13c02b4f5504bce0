// The keeper of what user-data fields show: the user's current sender record, a sample record,
// the current occasion and participant, and the four tables of field descriptions (private,
// business, occasion, participant) that say which fields exist under which number and name and
// which source values each joins. The user-data albums list these tables.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "resources/UserData.h"

#include <functional>

class COVEvent;
class CParticipant;
class CUser;
class CWnd;
class CXmlProject;

class CUserDataStore : public CObject
{
public:
    // Sets the global store pointer; no records and empty tables until Load.
    CUserDataStore();
    ~CUserDataStore() override;
    CUserDataStore(const CUserDataStore&) = delete;
    CUserDataStore& operator=(const CUserDataStore&) = delete;

    BOOL Init() { return TRUE; }
    // Builds the tables, reads the sender records, makes the sample record and takes the current
    // occasion, whatever each step answers; answers true.
    BOOL Load();
    // Appends the descriptions of the four tables, in their order.
    void BuildFieldTables();
    // Takes the current record from "users_2.dat" (the sample data when the file names none);
    // false, with no current record, when the file names no current user, and false, keeping the
    // current record, when the file is damaged.
    BOOL LoadUsers();
    // A new sample record with the 28 default fields and their sample values.
    BOOL CreateSampleUser();
    // Takes the current occasion and participant from "events_2.dat"; false (both emptied) when no
    // occasion is selected there.
    BOOL LoadCurrentEvent();

    // The sample record in the extended mode, else the current record (possibly null).
    CUser* GetCurrentUser() const;
    CUser* GetSampleUser() const { return m_pSampleUser; }
    // Replaces the current record by a copy of the given one; false, after message 31209, for
    // none.
    BOOL SetCurrentUser(const CUser* pUser);

    COVEvent* GetCurrentEvent() const { return m_pEvent; }
    CParticipant* GetCurrentParticipant() const { return m_pParticipant; }
    void GetCurrentEventAndParticipant(COVEvent*& pEvent, CParticipant*& pParticipant) const
    {
        pEvent = m_pEvent;
        pParticipant = m_pParticipant;
    }
    // The store's participant takes a copy of the given one's fields (serial printing sets each
    // participant in turn); nothing for none.
    void SetParticipant(const CParticipant* pParticipant);
    // The given record takes a copy of the store's participant; nothing for none.
    void GetParticipant(CParticipant* pParticipant) const;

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
    // separator: private and business parts from the record, occasion parts from the occasion,
    // participant parts from the participant (a missing record or field gives an empty value);
    // empty when no description has the number.
    CString GetFieldText(const CUser* pUser, const COVEvent* pEvent, const CParticipant* pParticipant, int nFieldId,
                         const CString& strSeparator) const;
    void CollectFieldIds(CArray<int, int>& ids) const;
    void CollectFieldNames(CStringArray& names) const;

    // The application shell's side, set by the application object: its current project, what
    // follows the user's choice of a sender record (the "InitUserData" flag) and what follows a
    // change of the current record (the template previews redraw). Unset hooks do nothing.
    struct ShellHooks
    {
        std::function<CXmlProject*()> currentProject;
        std::function<void()> userChosen;
        std::function<void()> currentUserChanged;
        // Runs the occasion dialog over the window; true when it ended with its OK result.
        std::function<bool(CWnd*)> runOccasions;
    };
    void SetShellHooks(ShellHooks hooks) { m_hooks = std::move(hooks); }
    CXmlProject* GetShellProject() const { return m_hooks.currentProject ? m_hooks.currentProject() : nullptr; }
    bool CanRunOccasions() const { return (bool)m_hooks.runOccasions; }
    bool RunOccasions(CWnd* pParent) const { return m_hooks.runOccasions && m_hooks.runOccasions(pParent); }
    void NotifyUserChosen() const
    {
        if (m_hooks.userChosen) m_hooks.userChosen();
    }

private:
    CParticipant* m_pParticipant;
    COVEvent* m_pEvent;
    CUser* m_pCurrentUser = nullptr;
    CUser* m_pSampleUser = nullptr;
    CUserDataList m_privateFields;
    CUserDataList m_businessFields;
    CUserDataList m_eventFields;
    CUserDataList m_participantFields;
    ShellHooks m_hooks;
};

extern CUserDataStore* g_pUserDataStore;
