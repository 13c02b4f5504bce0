// "Drucker Papierformat-Einstellungen": the page mapping's assignments for one printer driver,
// each paper name with the printer paper it stands for. The user picks another printer paper or
// deletes an assignment (asked again at the next look-up); OK puts the working copy back into the
// print manager's mapping, other drivers' assignments unchanged.
#pragma once

#include "platform/user/Dialog.h"
#include "print/PageMapping.h"
#include "ui/EditableListCtrl.h"

struct PRINTER_INFO_2;

class CPrinterPaperSettingsDlg : public CDialog
{
public:
    enum { IDD = 685 };
    explicit CPrinterPaperSettingsDlg(CWnd* pParent = nullptr);

    void SetPrinter(PRINTER_INFO_2* pPrinter) { m_pPrinter = pPrinter; }
    // Lets the user pick a value for the cells of the column.
    void MakeColumnEditable(int nColumn) { m_listMappings.m_editableColumns.Add(DWORD(nColumn)); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool LoadPaperNames();
    afx_msg void OnDelete();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CEditableListCtrl m_listMappings;
    CString m_strPrinterName;
    PRINTER_INFO_2* m_pPrinter = nullptr;
    CPageMapping m_mapping;
};
