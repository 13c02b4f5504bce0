// The about dialog: the skin's dialog class "DLG_ABOUT", centred over the main window; a click
// anywhere on it closes it.
#pragma once

#include "ui/XMLDialog.h"

class CAboutDlg : public CXMLDialog
{
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);
    ~CAboutDlg() override;

    // Makes the skin's about dialog with the main window as parent, runs it modally, deletes it
    // and gives its result; -1 when the skin has no such dialog. The object it is called on is
    // never shown.
    int ShowModal();

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    DECLARE_MESSAGE_MAP()
};
