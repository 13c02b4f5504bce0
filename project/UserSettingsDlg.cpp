/*
 * Runs the dialog in which sender records are picked, edited, added and deleted, and reads and
 * writes the file that keeps them. The combo box entries and m_records are parallel lists, so an
 * insertion or deletion has to be made in both at the same position. Field texts go from a record
 * into m_fields and on to the edits through UpdateData, and come back that way when SaveEntry
 * builds a fresh record. The enabled state of the save button doubles as the mark for unsaved
 * edits, while m_bChanged decides whether closing writes the file. Serialize also works without a
 * window, taking the entry texts from the records when storing.
 */
#include "project/UserSettingsDlg.h"

#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Button.h"
#include "platform/user/ComboBox.h"
#include "platform/user/DataExchange.h"
#include "platform/user/Edit.h"
#include "project/UserDataFiles.h"
#include "project/UserDataStore.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/ResourcePaths.h"

#include <cerrno>
#include <string>

namespace {

const char kUsersFile[] = "users_2.dat";
// Compared without regard to case on reading; a file with another text here gives neither index
// nor entries nor records.
const char kVersion[] = "2.0";

// The edit of each field number.
const int kFieldControls[CUser::kFieldCount] = {
    IDC_US_SURNAME, IDC_US_FIRSTNAME, IDC_US_INITIALS,  IDC_US_PROFESSION, IDC_US_STREET,   IDC_US_ZIP,
    IDC_US_CITY,    IDC_US_PHONE,     IDC_US_FAX,       IDC_US_MOBILE,     IDC_US_HOMEPAGE, IDC_US_EMAIL,
    IDC_US_COUNTRY, IDC_US_COUNTY,    IDC_US_COMPANY,   IDC_US_SLOGAN,     IDC_US_TITLE,    IDC_US_B_STREET,
    IDC_US_B_ZIP,   IDC_US_B_CITY,    IDC_US_B_PHONE,   IDC_US_B_FAX,      IDC_US_B_MOBILE, IDC_US_B_HOMEPAGE,
    IDC_US_B_EMAIL, IDC_US_B_COUNTRY, IDC_US_B_POSTBOX, IDC_US_B_COUNTY};

const int kBusinessEdits[] = {IDC_US_B_STREET,  IDC_US_B_ZIP,     IDC_US_B_CITY,     IDC_US_B_PHONE,
                              IDC_US_B_FAX,     IDC_US_B_MOBILE,  IDC_US_B_HOMEPAGE, IDC_US_B_EMAIL,
                              IDC_US_B_COUNTRY, IDC_US_B_POSTBOX, IDC_US_B_COUNTY};
const int kBusinessLabels[] = {IDC_US_B_STREET_LABEL,   IDC_US_B_ZIP_LABEL,   IDC_US_B_CITY_LABEL,
                               IDC_US_B_PHONE_LABEL,    IDC_US_B_FAX_LABEL,   IDC_US_B_MOBILE_LABEL,
                               IDC_US_B_HOMEPAGE_LABEL, IDC_US_B_EMAIL_LABEL, IDC_US_B_COUNTRY_LABEL,
                               IDC_US_B_POSTBOX_LABEL,  IDC_US_B_COUNTY_LABEL};
// The business fields that tick the box when they hold text (the P.O. box and region do not).
const int kBusinessAddressFields[] = {17, 18, 19, 20, 21, 22, 23, 24, 25};

// The result is the field number shared by CUser and m_fields; -1 stands for a control that is no
// field.
int FieldOfControl(UINT nId)
{
    for (int n = 0; n < CUser::kFieldCount; ++n)
        if (kFieldControls[n] == (int)nId) return n;
    return -1;
}

CString Formatted(UINT nId, const CString& a, const CString& b = CString())
{
    CString text;
    text.Format(nId, (LPCTSTR)a, (LPCTSTR)b);
    return text;
}

} // namespace

// The range handler is called for any control id between its two bounds, so OnEditChange has to
// sort out ids that belong to no field.
BEGIN_MESSAGE_MAP(CUserSettingsDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_US_ENTRIES, OnSelChangeEntries)
    ON_BN_CLICKED(IDC_US_OWN_BUSINESS, OnOwnBusinessAddress)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_US_FIRSTNAME, IDC_US_B_COUNTY, OnEditChange)
    ON_BN_CLICKED(IDC_US_NEW, OnNewEntry)
    ON_BN_CLICKED(IDC_US_SAVE, OnSaveEntry)
    ON_BN_CLICKED(IDC_US_DELETE, OnDeleteEntry)
    ON_BN_CLICKED(IDC_US_EVENTS, OnEvents)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CUserSettingsDlg::CUserSettingsDlg(CWnd* pParent) : CDialog(IDD_USER_SETTINGS, pParent) {}

// The list holds bare pointers and does not delete what they point to, so the records are freed
// here.
CUserSettingsDlg::~CUserSettingsDlg() { DeleteRecords(); }

void CUserSettingsDlg::DeleteRecords()
{
    while (!m_records.IsEmpty()) delete m_records.RemoveHead();
}

// The range is tested first, so the -1 of a combo box without a selection can be passed straight
// in and gives null.
CUser* CUserSettingsDlg::GetRecordAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_records.GetCount()) return nullptr;
    POSITION pos = m_records.FindIndex(nIndex);
    return pos ? m_records.GetAt(pos) : nullptr;
}

// Compares addresses, not contents: a record is found again after its position has changed, but a
// copy of it is not.
int CUserSettingsDlg::IndexOfRecord(const CUser* pUser) const
{
    int i = 0;
    for (POSITION pos = m_records.GetHeadPosition(); pos; ++i)
        if (m_records.GetNext(pos) == pUser) return i;
    return -1;
}

// Fields 1, 0, 4, 5 and 6 holding "A", "B", "C", "1" and "D" give "A B/C/1 D". This text is what
// the duplicate test and the search for the project's sender compare, so records that differ only
// in other fields count as the same.
CString CUserSettingsDlg::MakeEntryText(const CUser& user)
{
    CString text;
    text.Format("%s %s/%s/%s %s", (LPCTSTR)user.GetFieldValue(1), (LPCTSTR)user.GetFieldValue(0),
                (LPCTSTR)user.GetFieldValue(4), (LPCTSTR)user.GetFieldValue(5), (LPCTSTR)user.GetFieldValue(6));
    return text;
}

// The combo box has a window only once the dialog is created. Null tells Serialize to work from
// the records alone.
CComboBox* CUserSettingsDlg::Entries() const
{
    return m_entries.GetSafeHwnd() ? const_cast<CComboBox*>(&m_entries) : nullptr;
}

// ---- the file -------------------------------------------------------------------------------

void CUserSettingsDlg::Serialize(CArchive& ar)
{
    CComboBox* entries = Entries();
    if (ar.IsStoring()) {
        const int count = entries ? entries->GetCount() : (int)m_records.GetCount();
        ar << CString(kVersion);
        // An index below 0 is stored as 0 when there are entries: -1 with three entries writes 0,
        // and -1 is written only for an empty list.
        ar << (m_nCurrentIndex >= 0 ? m_nCurrentIndex : count > 0 ? 0 : -1);
        ar << count;
        for (int i = 0; i < count; ++i) {
            CString text;
            if (entries)
                entries->GetLBText(i, text);
            else if (const CUser* user = GetRecordAt(i))
                text = MakeEntryText(*user);
            ar << text;
        }
        // Null elements are left out of the count, so that the number matches the records the next
        // loop really writes.
        int records = 0;
        for (POSITION pos = m_records.GetHeadPosition(); pos;)
            if (m_records.GetNext(pos)) ++records;
        ar << records;
        for (POSITION pos = m_records.GetHeadPosition(); pos;)
            if (CUser* user = m_records.GetNext(pos)) user->Serialize(ar);
        return;
    }
    CString version;
    ar >> version;
    // Leaves without an exception, so ReadUsersFile reports success with nothing read.
    if (version.CompareNoCase(kVersion) != 0) return;
    ar >> m_nCurrentIndex;
    // An entry text takes at least its length byte, a record its field count.
    const int count = ReadRecordCount(ar, 1);
    if (entries) entries->ResetContent();
    m_nEntryCount = 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        ar >> text;
        if (entries) entries->AddString(text);
        ++m_nEntryCount;
    }
    const int records = ReadRecordCount(ar, 4);
    for (int i = 0; i < records; ++i) {
        auto* user = new CUser;
        try {
            user->Serialize(ar);
        } catch (...) {
            // The record is not in m_records yet, so nobody else would free it. Those added before
            // it stay in the list.
            delete user;
            throw;
        }
        m_records.AddTail(user);
    }
}

BOOL CUserSettingsDlg::ReadUsersFile()
{
    const CString path = FindUserDataFile(kUsersFile);
    CFile file;
    if (!IsRegularResourceFile(path) || !file.Open(path, CFile::modeRead | CFile::shareExclusive)) return TRUE;
    CString problem;
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
        file.Close();
        return TRUE;
    } catch (CException* e) {
        // The message has to be copied before Delete frees the exception.
        problem = e->GetMessage();
        e->Delete();
    }
    // Abort closes without throwing, and ends the exclusive opening before the same path is read
    // again for the copy.
    file.Abort();
    // The damaged file is never overwritten from the part that was read: a copy of it stays.
    std::string bytes;
    const CString backup = UserDataFileTarget(CString(kUsersFile) + ".bak");
    // The copy is written only after the whole file has been read, and kept is true only when both
    // calls return 0; it picks the message below.
    const bool kept = ReadWholeFile(ResolvePath(path.str()).c_str(), bytes, 256u << 20) == 0 &&
                      WriteUserDataFile(backup, bytes.data(), bytes.size()) == 0;
    CString text = problem;
    if (!text.IsEmpty()) text += "\n\n";
    text += kept ? Formatted(IDS_USERS_FILE_DAMAGED, path, backup) : Formatted(IDS_USERS_FILE_DAMAGED_NO_COPY, path);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL CUserSettingsDlg::WriteUsersFile()
{
    const CString path = UserDataFileTarget(kUsersFile);
    // The archive is built in memory first, so an exception while storing leaves the file on disk
    // untouched.
    CMemFile mem;
    try {
        CArchive ar(&mem, CArchive::store);
        Serialize(ar);
        // Flushes what the archive still buffers into mem, inside the try so that a failure is
        // caught here.
        ar.Close();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    const int err = WriteUserDataFile(path, mem.GetBufferPtr(), (size_t)mem.GetLength());
    if (err == EROFS) {
        AfxMessageBox(Formatted(IDS_SAVE_READ_ONLY, path), MB_OK);
        return FALSE;
    }
    if (err != 0) {
        AfxMessageBox(Formatted(IDS_USERS_SAVE_FAILED, path), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

// ---- the dialog -----------------------------------------------------------------------------

void CUserSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_US_ENTRIES, m_entries);
    for (int n = 0; n < CUser::kFieldCount; ++n) DDX_Text(pDX, kFieldControls[n], m_fields[n]);
}

void CUserSettingsDlg::ShowFields()
{
    // Setting the edit texts sends EN_CHANGE. Without the flag OnEditChange would take a record
    // being shown for typing and enable saving.
    m_bFilling = true;
    UpdateData(FALSE);
    m_bFilling = false;
}

void CUserSettingsDlg::ClearFields()
{
    for (CString& field : m_fields) field.Empty();
}

// Changes only m_fields; the edits follow with the next ShowFields.
void CUserSettingsDlg::FillFromRecord(const CUser& user)
{
    for (int n = 0; n < CUser::kFieldCount; ++n) m_fields[n] = user.GetFieldValue(n);
}

void CUserSettingsDlg::EnableSave(BOOL bEnable)
{
    if (CWnd* save = GetDlgItem(IDC_US_SAVE)) save->EnableWindow(bEnable);
}

BOOL CUserSettingsDlg::IsSaveEnabled() const
{
    const CWnd* save = GetDlgItem(IDC_US_SAVE);
    return save && save->IsWindowEnabled();
}

BOOL CUserSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableSave(FALSE);
    if (g_pUserDataStore && g_pUserDataStore->CanRunOccasions()) GetDlgItem(IDC_US_EVENTS)->ShowWindow(SW_SHOW);
    // EM_LIMITTEXT limits what the user types, not texts the program sets, so a record with a
    // longer text is still shown whole.
    SendDlgItemMessage(IDC_US_INITIALS, EM_LIMITTEXT, 2);
    SendDlgItemMessage(IDC_US_ZIP, EM_LIMITTEXT, 10);
    SendDlgItemMessage(IDC_US_B_ZIP, EM_LIMITTEXT, 10);

    // Serialize appends to m_records, so records left over would push the two lists out of step.
    DeleteRecords();
    // Stays 0 when no index is read from the file, and is tested against the number of entries
    // below.
    m_nCurrentIndex = 0;
    if (!ReadUsersFile()) {
        // What was read stays; nothing is chosen.
        m_nCurrentIndex = -1;
        Entries()->SetCurSel(-1);
        ClearFields();
        ShowFields();
        m_bChanged = false;
        return TRUE;
    }

    const CXmlProject* project = g_pUserDataStore ? g_pUserDataStore->GetShellProject() : nullptr;
    if (project && project->GetUser()) {
        // The search starts at the top for -1 and ignores case.
        const int found = Entries()->FindStringExact(-1, MakeEntryText(*project->GetUser()));
        if (found < 0) {
            // The project's sender, shown as a new entry not yet saved.
            m_nCurrentIndex = -1;
            // Clears the fields and m_bProjectSender, so the sender's data and the flag must be
            // set after it.
            OnNewEntry();
            FillFromRecord(*project->GetUser());
            ShowFields();
            UpdateOwnBusinessAddress();
            m_bProjectSender = true;
        } else {
            Entries()->SetCurSel(found);
            HandleSelectionChange();
            m_nCurrentIndex = found;
        }
    } else if (Entries()->GetCount() == 0) {
        m_nCurrentIndex = -1;
        AfxMessageBox(IDS_ENTER_PERSONAL_DATA, MB_OK);
    } else {
        // An index from the file may lie outside the list: 7 with three entries falls back to 0.
        const int index = m_nCurrentIndex >= 0 && m_nCurrentIndex < Entries()->GetCount() ? m_nCurrentIndex : 0;
        Entries()->SetCurSel(index);
        HandleSelectionChange();
    }
    // HandleSelectionChange sets the flag also when called from here. It is cleared last, since
    // filling the dialog is no change by the user.
    m_bChanged = false;
    return TRUE;
}

void CUserSettingsDlg::OnSelChangeEntries() { HandleSelectionChange(); }

void CUserSettingsDlg::OnEvents()
{
    // A closed occasion dialog has written a new current occasion and participant.
    if (g_pUserDataStore && g_pUserDataStore->RunOccasions(this)) g_pUserDataStore->LoadCurrentEvent();
}

// Unsaved edits are settled before anything is replaced, as the fields still hold the old entry's
// texts. Answering no drops them once the new record is filled in.
void CUserSettingsDlg::HandleSelectionChange()
{
    m_bChanged = true;
    CComboBox* entries = Entries();
    if (IsSaveEnabled()) {
        // The newly picked entry is followed by its record, as saving may move it in the list.
        const CUser* picked = GetRecordAt(entries->GetCurSel());
        if (AfxMessageBox(IDS_ASK_SAVE_USER, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // The combo box already points at the new entry; m_nCurrentIndex still names the one
            // that was edited.
            if (!SaveEntry(m_nCurrentIndex)) {
                m_nCurrentIndex = -1;
                return;
            }
            // SaveEntry has selected the saved entry, so the picked one is selected again, at its
            // present position.
            entries->SetCurSel(IndexOfRecord(picked));
        }
    }
    m_nCurrentIndex = -1;
    m_bNewEntry = false;
    m_bProjectSender = false;
    const int selected = entries->GetCurSel();
    if (selected >= 0) {
        if (const CUser* record = GetRecordAt(selected)) {
            FillFromRecord(*record);
            // Points into m_records without owning the record, so code that deletes or replaces
            // that record must also reset this pointer.
            m_pCurrent = const_cast<CUser*>(record);
            ShowFields();
            EnableSave(FALSE);
        } else {
            AfxMessageBox(IDS_USER_RECORD_MISSING, MB_OK);
        }
        m_nCurrentIndex = selected;
        UpdateOwnBusinessAddress();
    }
}

// Works on m_fields, not on the edits, so the fields must be filled first. A text in field 19
// ticks the box, one in field 26 alone does not.
void CUserSettingsDlg::UpdateOwnBusinessAddress()
{
    bool any = false;
    for (int n : kBusinessAddressFields) any = any || !m_fields[n].IsEmpty();
    CheckDlgButton(IDC_US_OWN_BUSINESS, any ? BST_CHECKED : BST_UNCHECKED);
    ApplyOwnBusinessAddress();
}

void CUserSettingsDlg::ApplyOwnBusinessAddress()
{
    const BOOL own = IsDlgButtonChecked(IDC_US_OWN_BUSINESS) == BST_CHECKED;
    // Read-only edits keep their texts and still take part in UpdateData, so unticking the box
    // does not remove business data from a saved record.
    for (int id : kBusinessEdits) SendDlgItemMessage(id, EM_SETREADONLY, !own);
    for (int id : kBusinessLabels) GetDlgItem(id)->EnableWindow(own);
}

void CUserSettingsDlg::OnOwnBusinessAddress()
{
    m_bChanged = true;
    ApplyOwnBusinessAddress();
}

void CUserSettingsDlg::OnEditChange(UINT nId)
{
    if (m_bFilling) return;
    const int field = FieldOfControl(nId);
    if (field < 0) return;
    // A new entry can be saved once it has a surname; the project's sender shown as a new entry
    // has its data already, and an edit of it is not lost unasked.
    if (field == 0 || m_pCurrent || m_bProjectSender) {
        // With no record shown, typing in field 4 alone leaves saving off, and typing in field 0
        // turns it on.
        EnableSave(TRUE);
        m_bChanged = true;
    }
}

// Leaves m_nCurrentIndex as it is, so the earlier choice survives a new entry that is given up;
// callers that want no choice set -1 themselves.
void CUserSettingsDlg::OnNewEntry()
{
    ClearFields();
    ShowFields();
    Entries()->SetCurSel(-1);
    m_bNewEntry = true;
    m_bProjectSender = false;
    // Makes the next SaveEntry add a record instead of replacing one.
    m_pCurrent = nullptr;
    EnableSave(FALSE);
    GotoDlgCtrl(GetDlgItem(IDC_US_FIRSTNAME));
}

// Builds a new CUser and swaps it for the old one rather than changing that in place, because a
// changed text may sort to another position.
BOOL CUserSettingsDlg::SaveEntry(int nEditedIndex)
{
    CComboBox* entries = Entries();
    UpdateData(TRUE);
    if (!m_pCurrent) m_bNewEntry = true;
    // With -1 the duplicate test skips no entry and the removal of an old one does not run.
    const int edited = m_bNewEntry ? -1 : nEditedIndex;
    if (!m_bNewEntry && (edited < 0 || edited >= entries->GetCount())) return FALSE;

    auto* record = new CUser;
    for (int n = 0; n < CUser::kFieldCount; ++n) record->SetFieldValue(n, m_fields[n]);
    const CString text = MakeEntryText(*record);
    for (int i = 0, count = entries->GetCount(); i < count; ++i) {
        CString other;
        entries->GetLBText(i, other);
        // The edited entry is passed over, else saving it with an unchanged text would count as a
        // duplicate of itself.
        if (i != edited && other.CompareNoCase(text) == 0) {
            delete record;
            AfxMessageBox(IDS_USER_EXISTS, MB_OK);
            entries->SetCurSel(-1);
            return FALSE;
        }
    }
    // The new entry is made before the old one goes, so a refused text loses nothing.
    int index = entries->AddString(text);
    if (index < 0) {
        delete record;
        AfxMessageBox(IDS_USER_EXISTS, MB_OK);
        return FALSE;
    }
    if (edited >= 0) {
        // The insertion moves entries at or behind index down by one. With edited 2 and index 1
        // the old entry is now at 3; with edited 2 and index 4 it is still at 2, and deleting it
        // moves the new entry to 3.
        const int oldEntry = edited >= index ? edited + 1 : edited;
        entries->DeleteString(oldEntry);
        if (oldEntry < index) --index;
        // The new record is not in m_records yet, so here the old one is still at edited, not at
        // oldEntry.
        if (POSITION pos = m_records.FindIndex(edited)) {
            delete m_records.GetAt(pos);
            m_records.RemoveAt(pos);
        }
    }
    // Both lists now lack the old entry, so index is the final position: the record goes to the
    // head for 0, else behind its predecessor.
    POSITION before = index > 0 ? m_records.FindIndex(index - 1) : nullptr;
    if (index == 0)
        m_records.AddHead(record);
    else if (before)
        m_records.InsertAfter(before, record);
    else
        m_records.AddTail(record);

    entries->SetCurSel(index);
    m_nCurrentIndex = index;
    EnableSave(FALSE);
    m_bNewEntry = false;
    m_bProjectSender = false;
    m_pCurrent = record;
    return TRUE;
}

void CUserSettingsDlg::OnSaveEntry()
{
    m_bChanged = true;
    SaveEntry(Entries()->GetCurSel());
}

void CUserSettingsDlg::OnDeleteEntry()
{
    CComboBox* entries = Entries();
    int selected = entries->GetCurSel();
    if (selected < 0) return;
    m_bChanged = true;
    if (POSITION pos = m_records.FindIndex(selected)) {
        delete m_records.GetAt(pos);
        m_records.RemoveAt(pos);
    }
    m_pCurrent = nullptr;
    entries->DeleteString(selected);
    const int count = entries->GetCount();
    // When the last entry is deleted the one before it takes over: deleting index 2 of three
    // entries selects 1.
    if (selected >= count) selected = count - 1;
    if (count == 0) {
        OnNewEntry();
        m_nCurrentIndex = -1;
        return;
    }
    entries->SetCurSel(selected);
    // Must come before HandleSelectionChange, which would otherwise offer to save the texts of the
    // deleted entry.
    EnableSave(FALSE);
    HandleSelectionChange();
}

void CUserSettingsDlg::OnOK()
{
    if (!m_bChanged) {
        EndDialog(IDOK);
        return;
    }
    // Edits the list refuses keep the dialog open, so that they are not lost unseen.
    if (IsSaveEnabled() && AfxMessageBox(IDS_ASK_SAVE_USER, MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !SaveEntry(Entries()->GetCurSel()))
        return;
    if (m_nCurrentIndex < 0) {
        AfxMessageBox(IDS_ENTER_DATA_FIRST, MB_OK);
        return;
    }
    const CUser* chosen = GetRecordAt(m_nCurrentIndex);
    // Store and project get the choice before the file is written, so they have it even when
    // writing fails and the dialog stays open.
    if (g_pUserDataStore) {
        g_pUserDataStore->SetCurrentUser(chosen);
        // The project is given a clone, since the records in m_records are deleted with the
        // dialog.
        if (CXmlProject* project = g_pUserDataStore->GetShellProject(); project && chosen)
            project->SetUser(chosen->Clone());
        g_pUserDataStore->NotifyUserChosen();
    }
    if (!WriteUsersFile()) return;
    EndDialog(IDOK);
}

// Saved and deleted entries have already changed the lists, so cancelling writes them too; it only
// leaves the store and the project alone.
void CUserSettingsDlg::OnCancel()
{
    if (m_nCurrentIndex < 0) {
        AfxMessageBox(IDS_ENTER_DATA_FIRST, MB_OK);
        return;
    }
    // Unchanged data is not written again (a file read only in part stays as it is).
    if (m_bChanged && !WriteUsersFile()) return;
    EndDialog(IDCANCEL);
}

// The close box counts as OK, so unsaved edits are asked about here as well.
void CUserSettingsDlg::OnClose() { OnOK(); }
