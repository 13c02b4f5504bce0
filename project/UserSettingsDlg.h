// The user settings dialog "Benutzereinstellungen": the user's sender records (private data and
// an optional separate business address) as entries of a sorted list, one of them current. The
// records and the current choice live in "users_2.dat", written by the dialog; the user data
// store reads the file through a dialog object that is never shown.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/String.h"
#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "project/User.h"

typedef CTypedPtrList<CObList, CUser*> CUserList;

class CUserSettingsDlg : public CDialog
{
public:
    explicit CUserSettingsDlg(CWnd* pParent = nullptr);
    ~CUserSettingsDlg() override;

    // The file form: version "2.0", the current index, the entry texts, then the records. A file
    // of another version is read no further.
    void Serialize(CArchive& ar) override;
    // Reads "users_2.dat" into the entries and records. False when the file could not be read
    // whole: the user is told, the file is kept as "users_2.dat.bak", and what was read stays.
    // A missing file or another version reads nothing and is no failure.
    BOOL ReadUsersFile();
    // Writes "users_2.dat" anew; false, after telling the user, when it cannot be written (a
    // read-only file is never replaced).
    BOOL WriteUsersFile();

    int GetCurrentIndex() const { return m_nCurrentIndex; }
    CUserList& GetRecords() { return m_records; }
    // The record at the list position, or null.
    CUser* GetRecordAt(int nIndex) const;
    // "first name surname/street/postcode town" of a record.
    static CString MakeEntryText(const CUser& user);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSelChangeEntries();
    afx_msg void OnOwnBusinessAddress();
    afx_msg void OnEditChange(UINT nId);
    afx_msg void OnNewEntry();
    afx_msg void OnSaveEntry();
    afx_msg void OnDeleteEntry();
    afx_msg void OnEvents();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* Entries() const;
    // Shows the field texts in the edits without counting as the user's edits.
    void ShowFields();
    void ClearFields();
    void FillFromRecord(const CUser& user);
    // Ticks the business-address box when any business field but the P.O. box holds text, then
    // applies the box.
    void UpdateOwnBusinessAddress();
    void ApplyOwnBusinessAddress();
    void EnableSave(BOOL bEnable);
    BOOL IsSaveEnabled() const;
    // Saves the shown texts into the entry at nEditedIndex (a new entry for -1 with no record
    // shown); false when the text is refused.
    BOOL SaveEntry(int nEditedIndex);
    void HandleSelectionChange();
    int IndexOfRecord(const CUser* pUser) const;
    void DeleteRecords();

    CComboBox m_entries;
    CString m_fields[CUser::kFieldCount];
    CUserList m_records;
    int m_nCurrentIndex = 0;
    CUser* m_pCurrent = nullptr; // the record shown in the fields, null for a new entry
    bool m_bNewEntry = false;
    bool m_bProjectSender = false; // the project's sender shown as a new entry
    bool m_bChanged = false;
    bool m_bFilling = false;
    int m_nEntryCount = 0; // entry texts read by an object without window
};
