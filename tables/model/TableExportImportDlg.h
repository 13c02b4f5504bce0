// Asks for the column separator and the text qualifier of a table's text export or import.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"

#include <memory>

class CTableExportImportDlg : public CDialog
{
public:
    explicit CTableExportImportDlg(CWnd* pParent = nullptr);

    // The first character of the separator text; ';' when it is empty.
    char GetSeparator() const;
    // A new one-character buffer with the qualifier, or null for "{none}"; the caller frees it.
    char* GetQualifier() const;

    CComboBox m_qualifierList;
    CString m_strSeparator;
    int m_nSeparator = 0;
    int m_nQualifier = 0;
    CString m_strQualifier;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnOtherSeparator();
    DECLARE_MESSAGE_MAP()
};
