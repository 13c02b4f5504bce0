#include "ui/InsertCDDlg.h"

#include "res/resource.h"

CInsertCDDlg::CInsertCDDlg(CWnd* pParent) : CDialog(IDD_INSERTCD, pParent) {}
