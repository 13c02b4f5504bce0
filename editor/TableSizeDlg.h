// "Tabellen-Eigenschaften": the number of columns and rows of a table just drawn. Only OK with
// valid numbers closes it.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/SpinButtonCtrl.h"

class CTableSizeDlg : public CDialog
{
public:
    explicit CTableSizeDlg(CWnd* pParent = nullptr);
    ~CTableSizeDlg() override = default;

    CSpinButtonCtrl m_rowsSpin;
    CSpinButtonCtrl m_columnsSpin;
    int m_nColumns = 2;
    int m_nRows = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Escape and the close box leave the dialog open.
    void OnCancel() override {}
};
