// "Neue Master-Vorlage": asks for the folder (inside the data folder of the album's project
// type) and the name of a new master template; refuses a name the album already uses there.
// It creates no file: after OK the caller reads the relative folder and the name.
#pragma once

#include "platform/user/Dialog.h"

class CTplAlbum;

class CNewMasterTplDlg : public CDialog
{
    DECLARE_DYNAMIC(CNewMasterTplDlg)
public:
    CNewMasterTplDlg(CTplAlbum* pAlbum, CWnd* pParent = nullptr);

    // The folder below the type's data folder, "\" between its steps, empty for the data
    // folder itself; set when the dialog ends with OK.
    CString GetRelativeFolder() const { return m_strRelativeFolder; }
    CString GetFolder() const { return m_strFolder; }
    CString GetName() const { return m_strName; }

    // The type's data folder below the base data folder, as a native path; empty without an
    // album, category or type.
    CString RootFolder() const;
    // A name that stays one file name: no separator, no "..", no control character.
    static bool IsValidName(const CString& strName);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnChooseFolder();
    DECLARE_MESSAGE_MAP()

private:
    void Refuse(UINT nMessageId);

    CString m_strRelativeFolder;
    CString m_strFolder;
    CString m_strName;
    CTplAlbum* m_pAlbum; // not owned
};
