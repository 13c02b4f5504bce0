// The occasion management dialog "Anlass - Verwaltung" (template 624). For now it is the holder
// of the occasion store: the user data store and serial printing make one without showing it,
// load "events_2.dat" and read the occasions and the current selection.
#pragma once

#include "platform/user/Dialog.h"
#include "project/EventStore.h"

class CEventsDlg : public CDialog
{
public:
    enum { IDD = 624 };

    explicit CEventsDlg(CWnd* pParent = nullptr);

    // Reads "events_2.dat" into the empty list; true without a file, false for a damaged one
    // (the occasions read whole stay).
    BOOL LoadEvents() { return m_store.LoadEvents(); }
    COVEventList& GetEventList() { return m_store.GetEventList(); }
    void GetSelection(int& nEvent, int& nParticipant) const { m_store.GetSelection(nEvent, nParticipant); }
    // The store's part of the file.
    void Serialize(CArchive& ar) override { m_store.Serialize(ar); }

private:
    CEventStore m_store;
};
