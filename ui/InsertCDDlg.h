// Asks for the installation CD: IDOK to try again, IDCANCEL to give up.
#pragma once

#include "platform/user/Dialog.h"

class CInsertCDDlg : public CDialog
{
public:
    explicit CInsertCDDlg(CWnd* pParent = nullptr);
};
