/*
 * Edits occasions and their participants on two pages over the records in m_store, whose selection
 * (event index, participant index, -1 for none) says which record shows. The Fill functions copy
 * records into the edits under a guard; typing without the guard sets a modified flag. OnNew
 * creates no record, it only marks the next store as new. StoreEdits copies the edits back,
 * creating records where marked, and runs on saving, before a change of occasion and before the
 * file is written. List box rows and event list positions must stay equal, because one index
 * serves both.
 */
#include "app/EventsDlg.h"

#include "platform/mfc/WinApp.h"
#include "platform/user/ListBox.h"
#include "platform/user/WinUser.h"
#include "project/UserDataFiles.h"
#include "res/resource.h"

#include <cerrno>
#include <vector>

namespace {

// The edits of the occasion fields 0 to 6 and of the participant fields 0 to 9.
const int kEventEdits[COVEvent::kFieldCount] = {IDC_EV_NAME,      IDC_EV_DATE,       IDC_EV_HOST_FIRSTNAME,
                                                IDC_EV_HOST_NAME, IDC_EV_HOST_TITLE, IDC_EV_HOST_PHONE,
                                                IDC_EV_PERSONS};
// The index in this table and the one above is the field number given to GetField and SetField, so
// reordering would put texts into the wrong fields.
const int kParticipantEdits[CParticipant::kFieldCount] = {
    IDC_EV_P_TITLE, IDC_EV_P_FIRSTNAME, IDC_EV_P_NAME,  IDC_EV_P_STREET,   IDC_EV_P_CODE,
    IDC_EV_P_CITY,  IDC_EV_P_LAND,      IDC_EV_P_PHONE, IDC_EV_P_COMMENT1, IDC_EV_P_COMMENT2};

bool Contains(const int* ids, int count, int id)
{
    for (int i = 0; i < count; ++i)
        if (ids[i] == id) return true;
    return false;
}

template <class List, class T> T ItemAt(List& list, int n)
{
    if (n < 0 || n >= (int)list.GetCount()) return nullptr;
    POSITION pos = list.FindIndex(n);
    return pos ? list.GetAt(pos) : nullptr;
}

CString Formatted(UINT nId, const CString& a, const CString& b = CString())
{
    CString text;
    // Format reads its pattern from the string table; the casts are needed for its variable
    // arguments, and a pattern with one placeholder ignores the second.
    text.Format(nId, (LPCTSTR)a, (LPCTSTR)b);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CEventsDlg, CDialog)
    ON_BN_CLICKED(IDC_EV_NEW, OnNew)
    ON_BN_CLICKED(IDC_EV_SAVE, OnSave)
    ON_BN_CLICKED(IDC_EV_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_EV_FIRST, OnFirst)
    ON_BN_CLICKED(IDC_EV_PREVIOUS, OnPrevious)
    ON_BN_CLICKED(IDC_EV_NEXT, OnNext)
    ON_BN_CLICKED(IDC_EV_LAST, OnLast)
    ON_LBN_SELCHANGE(IDC_EV_LIST, OnSelChangeList)
    ON_NOTIFY(TCN_SELCHANGE, IDC_EV_TAB, OnTabChange)
END_MESSAGE_MAP()

CEventsDlg::CEventsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CListBox& CEventsDlg::List() { return m_list; }

BOOL CEventsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The edits' update notifications, by field: their ids do not form ranges.
    if (HIWORD(wParam) == EN_UPDATE) {
        const int id = LOWORD(wParam);
        if (Contains(kEventEdits, COVEvent::kFieldCount, id)) {
            OnEventEdit(id);
            return TRUE;
        }
        if (Contains(kParticipantEdits, CParticipant::kFieldCount, id)) {
            OnParticipantEdit(id);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CEventsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_EV_LIST, this);
    const UINT captions[] = {IDS_ALBUM_OCCASION, IDS_TAB_PERSONS};
    for (int i = 0; i < 2; ++i) {
        CString caption;
        caption.LoadString(captions[i]);
        TCITEM item{TCIF_TEXT, 0, 0, (LPSTR)(LPCTSTR)caption, 0, -1, 0};
        SendDlgItemMessage(IDC_EV_TAB, TCM_INSERTITEM, i, (LPARAM)&item);
    }
    // LayOutPages marks the participant page's controls and ShowPage sorts by that mark, so this
    // order must stay.
    LayOutPages();
    ShowPage(0);
    GotoDlgCtrl(GetDlgItem(IDC_EV_NAME));

    if (!m_store.LoadEvents()) {
        // A damaged file is kept as it was before the first rewrite replaces it.
        CString backup;
        const CString text = m_store.KeepDamagedCopy(backup)
                                 ? Formatted(IDS_USERS_FILE_DAMAGED, m_store.GetLoadedPath(), backup)
                                 : Formatted(IDS_USERS_FILE_DAMAGED_NO_COPY, m_store.GetLoadedPath());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    FillEventPage();
    FillParticipantPage();
    // Rows are added in event order, so row n is event n; a list box that sorts would break this
    // match.
    for (POSITION pos = m_store.GetEventList().GetHeadPosition(); pos;)
        List().AddString(m_store.GetEventList().GetNext(pos)->GetField(0));
    int event = -1, participant = -1;
    m_store.GetSelection(event, participant);
    List().SetCurSel(event);
    return FALSE;
}

void CEventsDlg::LayOutPages()
{
    CWnd* tab = GetDlgItem(IDC_EV_TAB);
    CRect tabRect, own;
    tab->GetWindowRect(&tabRect);
    ScreenToClient(&tabRect);
    GetWindowRect(&own);
    // What lies right of the tab control is the participant page.
    std::vector<HWND> participantPage;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(child, &r);
        ScreenToClient(&r);
        if (r.left >= tabRect.right) participantPage.push_back(child);
    }
    // With a tab control 400 wide the step is 425, so a participant control at x 450 lands at 25,
    // over the first page's area.
    const int width = tabRect.Width() + 25;
    const int height = own.Height();
    SetWindowPos(nullptr, 0, 0, width, height + 25, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    tab->SetWindowPos(nullptr, 10, 10, tabRect.Width(), height - 55, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child : participantPage) {
        CRect r;
        ::GetWindowRect(child, &r);
        ScreenToClient(&r);
        ::SetWindowPos(child, nullptr, r.left - width, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::SetWindowLongPtr(child, GWLP_USERDATA, 1);
    }
    // The pages' controls lie on the tab control.
    ::SetWindowPos(tab->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CEventsDlg::ShowPage(int nPage)
{
    // Setting the tab from code sends no TCN_SELCHANGE, so this does not call itself through
    // OnTabChange.
    SendDlgItemMessage(IDC_EV_TAB, TCM_SETCURSEL, nPage);
    static const int kShared[] = {IDC_EV_TAB, IDC_EV_NEW, IDC_EV_SAVE, IDC_EV_DELETE, IDOK};
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (Contains(kShared, (int)std::size(kShared), ::GetDlgCtrlID(child))) continue;
        // The mark 1 comes from LayOutPages. On page 0 an unmarked control gives false == false
        // and shows, a marked one hides; on page 1 it is the reverse.
        const bool participant = ::GetWindowLongPtr(child, GWLP_USERDATA) == 1;
        ::ShowWindow(child, participant == (nPage == 1) ? SW_SHOW : SW_HIDE);
    }
    GotoDlgCtrl(GetDlgItem(nPage == 1 ? IDC_EV_P_TITLE : IDC_EV_NAME));
}

bool CEventsDlg::OnParticipantTab() const { return SendDlgItemMessage(IDC_EV_TAB, TCM_GETCURSEL) == 1; }

void CEventsDlg::OnTabChange(NMHDR*, LRESULT* pResult)
{
    ShowPage(OnParticipantTab() ? 1 : 0);
    *pResult = 0;
}

int CEventsDlg::ParticipantCount() const
{
    const COVEvent* event = m_store.GetCurrentEvent();
    return event ? (int)event->GetParticipantList().GetCount() : 0;
}

void CEventsDlg::FillEventPage()
{
    const COVEvent* event = m_store.GetCurrentEvent();
    if (!event) return;
    // SetDlgItemText makes an edit report EN_UPDATE as typing does; the guard keeps this filling
    // from counting as a change.
    m_bEventGuard = true;
    for (int n = 0; n < COVEvent::kFieldCount; ++n) SetDlgItemText(kEventEdits[n], event->GetField(n));
    m_bEventGuard = false;
}

void CEventsDlg::FillParticipantPage()
{
    COVEvent* event = m_store.GetCurrentEvent();
    if (!event) return;
    int current = -1, participant = -1;
    m_store.GetSelection(current, participant);
    m_bParticipantGuard = true;
    // Without participants the stored index drops to -1, the edits are emptied and the position
    // reads 0 / 0. Otherwise index 1 of 5 reads 2 / 5. With participants but no current one, edits
    // and position stay as they were.
    if (event->GetParticipantList().IsEmpty()) {
        participant = -1;
        m_store.SetSelection(current, participant);
        ClearEdits(kParticipantEdits, CParticipant::kFieldCount);
    } else if (const CParticipant* p = m_store.GetCurrentParticipant()) {
        for (int n = 0; n < CParticipant::kFieldCount; ++n) SetDlgItemText(kParticipantEdits[n], p->GetField(n));
    } else {
        m_bParticipantGuard = false;
        return;
    }
    m_bParticipantGuard = false;
    SetPosition(participant + 1, (int)event->GetParticipantList().GetCount());
}

void CEventsDlg::SetPosition(int nCurrent, int nCount)
{
    CString text;
    text.Format("%d / %d", nCurrent, nCount);
    SetDlgItemText(IDC_EV_POSITION, text);
}

void CEventsDlg::ClearEdits(const int* ids, int nCount)
{
    for (int i = 0; i < nCount; ++i) SetDlgItemText(ids[i], "");
}

void CEventsDlg::OnEventEdit(UINT)
{
    if (!m_bEventGuard) m_bEventModified = true;
}

void CEventsDlg::OnParticipantEdit(UINT)
{
    if (!m_bParticipantGuard) m_bParticipantModified = true;
}

void CEventsDlg::OnSelChangeList()
{
    // Read before StoreEdits, which puts the list box back on the stored occasion; the selection
    // is set again below.
    const int selected = List().GetCurSel();
    // Pending edits go into the records they were made in before another occasion shows.
    if (m_bEventModified || m_bParticipantModified) StoreEdits();
    // A record begun with OnNew but left untouched is dropped here.
    m_bNewEvent = m_bNewParticipant = false;
    m_bEventModified = m_bParticipantModified = false;
    // Participant 0 is a first guess; FillParticipantPage corrects it to -1 when the occasion has
    // none.
    m_store.SetSelection(selected, 0);
    List().SetCurSel(selected);
    FillEventPage();
    FillParticipantPage();
}

void CEventsDlg::OnFirst()
{
    int event = -1, participant = -1;
    m_store.GetSelection(event, participant);
    // Covers both -1, no participant, and 0, already the first.
    if (participant <= 0) return;
    m_store.SetSelection(event, 0);
    FillParticipantPage();
}

void CEventsDlg::OnPrevious()
{
    int event = -1, participant = -1;
    m_store.GetSelection(event, participant);
    if (participant <= 0) return;
    m_store.SetSelection(event, participant - 1);
    FillParticipantPage();
}

void CEventsDlg::OnNext()
{
    int event = -1, participant = -1;
    m_store.GetSelection(event, participant);
    // With 5 participants the last index is 4, so 4 stops here, as does -1.
    if (participant < 0 || !m_store.GetCurrentEvent() || participant >= ParticipantCount() - 1) return;
    m_store.SetSelection(event, participant + 1);
    FillParticipantPage();
}

void CEventsDlg::OnLast()
{
    int event = -1, participant = -1;
    m_store.GetSelection(event, participant);
    if (participant < 0 || !m_store.GetCurrentEvent() || participant >= ParticipantCount() - 1) return;
    m_store.SetSelection(event, ParticipantCount() - 1);
    FillParticipantPage();
}

void CEventsDlg::OnNew()
{
    // The guard stops the emptied edits from counting as typed, so an untouched new record is not
    // stored.
    m_bParticipantGuard = true;
    ClearEdits(kParticipantEdits, CParticipant::kFieldCount);
    m_bParticipantGuard = false;
    // Set on both pages: a new occasion starts with a new participant as well.
    m_bNewParticipant = true;
    if (!OnParticipantTab()) {
        m_bEventGuard = true;
        ClearEdits(kEventEdits, COVEvent::kFieldCount);
        m_bEventGuard = false;
        m_bNewEvent = true;
        List().SetCurSel(-1);
        SetPosition(1, 1);
        GotoDlgCtrl(GetDlgItem(IDC_EV_NAME));
    } else if (m_store.GetCurrentEvent()) {
        // With 5 participants the position reads 6 / 6, although the sixth exists only once
        // StoreEdits has run.
        SetPosition(ParticipantCount() + 1, ParticipantCount() + 1);
        GotoDlgCtrl(GetDlgItem(IDC_EV_P_TITLE));
    }
}

void CEventsDlg::OnSave() { StoreEdits(); }

void CEventsDlg::StoreEdits()
{
    CListBox* list = &List();
    COVEventList& events = m_store.GetEventList();
    int current = -1, participant = -1;
    m_store.GetSelection(current, participant);
    auto text = [this](int id) {
        CString s;
        GetDlgItemText(id, s);
        return s;
    };

    if (m_bEventModified) {
        // After OnNew the old event is still the store's current one, so the flag must force a new
        // record instead of overwriting it.
        COVEvent* event = m_bNewEvent ? nullptr : m_store.GetCurrentEvent();
        const CString name = text(IDC_EV_NAME);
        if (!event) {
            list->AddString(name);
            event = new COVEvent(name);
            events.AddTail(event);
            current = (int)events.GetCount() - 1;
            // Selected at once, so that GetCurrentEvent below finds the new event and the
            // participant goes into it.
            m_store.SetSelection(current, participant);
        } else {
            // A list box has no message to change a row's text, so the row is replaced at the same
            // index; the lost selection is set again below.
            list->DeleteString(current);
            event->SetField(0, name);
            list->InsertString(current, name);
        }
        for (int n = 1; n < COVEvent::kFieldCount; ++n) event->SetField(n, text(kEventEdits[n]));
    }
    list->SetCurSel(current);
    m_bNewEvent = m_bEventModified = false;

    COVEvent* event = m_store.GetCurrentEvent();
    // Participants live inside an event; without one there is no list to store into.
    if (!event) return;
    CParticipantList& participants = event->GetParticipantList();
    if (m_bParticipantModified) {
        CParticipant* p = m_bNewParticipant ? nullptr : m_store.GetCurrentParticipant();
        if (!p) {
            p = new CParticipant;
            participants.AddTail(p);
            participant = (int)participants.GetCount() - 1;
        }
        for (int n = 0; n < CParticipant::kFieldCount; ++n) p->SetField(n, text(kParticipantEdits[n]));
    }
    if (participants.IsEmpty()) participant = -1;
    m_store.SetSelection(current, participant);
    m_bNewParticipant = m_bParticipantModified = false;
}

void CEventsDlg::OnDelete()
{
    COVEvent* event = m_store.GetCurrentEvent();
    if (!event) return;
    int current = -1, participant = -1;
    m_store.GetSelection(current, participant);
    if (!OnParticipantTab()) {
        COVEventList& events = m_store.GetEventList();
        // The list holds bare pointers, so removing the entry does not free the event; both steps
        // are needed.
        events.RemoveAt(events.FindIndex(current));
        delete event;
        List().DeleteString(current);
        // When the last of 3 events (index 2) goes, 2 equals the new count and becomes 1; when the
        // only one goes, 0 becomes -1. Any other deletion keeps the index, which then means the
        // following event.
        if (current == (int)events.GetCount()) --current;
        m_store.SetSelection(current, participant);
        List().SetCurSel(current);
        FillEventPage();
        GotoDlgCtrl(GetDlgItem(IDC_EV_NAME));
        return;
    }
    CParticipantList& participants = event->GetParticipantList();
    if (CParticipant* p = m_store.GetCurrentParticipant()) {
        participants.RemoveAt(participants.FindIndex(participant));
        delete p;
        if (participant == (int)participants.GetCount()) --participant;
        m_store.SetSelection(current, participant);
    }
    FillParticipantPage();
    GotoDlgCtrl(GetDlgItem(IDC_EV_P_TITLE));
}

void CEventsDlg::SaveEvents()
{
    // Typed text that is still pending goes into the records first, so that the file holds it.
    if (m_bEventModified || m_bParticipantModified) StoreEdits();
    const int err = m_store.SaveEvents();
    // On failure the dialog stays open with its records, so saving can be tried again; a read-only
    // file system (EROFS) gets its own message.
    if (err != 0) {
        const CString path = UserDataFileTarget("events_2.dat");
        AfxMessageBox(err == EROFS ? Formatted(IDS_SAVE_READ_ONLY, path) : Formatted(IDS_USERS_SAVE_FAILED, path),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
