// The occasion management dialog "Anlass - Verwaltung" (template 624): the stored occasions with
// their participants on two tab pages, and the current occasion and participant that user-data
// fields and serial printing use. It is also the holder of the occasion store: the user data
// store and serial printing make one without showing it, load "events_2.dat" and read the
// records. The file is written only when the dialog closes with "Schließen".
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/ListBox.h"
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
    // "Schließen": takes pending edits into the records as "Speichern" does, writes the file and
    // ends the dialog with IDOK. A file that cannot be written is reported and the dialog stays.
    void SaveEvents();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { SaveEvents(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnNew();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnFirst();
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnLast();
    afx_msg void OnSelChangeList();
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEventEdit(UINT nId);
    afx_msg void OnParticipantEdit(UINT nId);
    DECLARE_MESSAGE_MAP()

private:
    // Moves the participant page over the occasion page inside the tab control.
    void LayOutPages();
    void ShowPage(int nPage);
    bool OnParticipantTab() const;
    void FillEventPage();
    void FillParticipantPage();
    void SetPosition(int nCurrent, int nCount);
    void ClearEdits(const int* ids, int nCount);
    // Takes the edits into the records ("Speichern").
    void StoreEdits();
    int ParticipantCount() const;
    CListBox& List();

    CEventStore m_store;
    CListBox m_list;
    bool m_bEventGuard = false;
    bool m_bParticipantGuard = false;
    bool m_bEventModified = false;
    bool m_bParticipantModified = false;
    bool m_bNewEvent = false;
    bool m_bNewParticipant = false;
};
