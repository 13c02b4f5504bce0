#include "app/EventsDlg.h"

CEventsDlg::CEventsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
