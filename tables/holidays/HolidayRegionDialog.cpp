/*
 * Exchanges m_strName with the name control: set it before DoModal and read it after IDOK.
 */
#include "tables/holidays/HolidayRegionDialog.h"

#include "platform/user/DataExchange.h"
#include "res/resource.h"

CHolidayRegionDialog::CHolidayRegionDialog(CWnd* pParent) : CDialog(IDD_HOLIDAY_REGION, pParent) {}

void CHolidayRegionDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HOL_REGION_NAME, m_strName);
}
