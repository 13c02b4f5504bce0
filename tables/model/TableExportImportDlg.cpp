/*
 * Runs the dialog that picks a column separator and a text qualifier, and keeps both as strings
 * for the getters to read after it closes. OnInitDialog fills the qualifier list, DoDataExchange
 * moves values between controls and members, and OnOK turns the chosen indexes into the final
 * strings.
 */
#include "tables/model/TableExportImportDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CTableExportImportDlg, CDialog)
    ON_BN_CLICKED(IDC_TEI_OTHER, OnOtherSeparator)
END_MESSAGE_MAP()

CTableExportImportDlg::CTableExportImportDlg(CWnd* pParent) : CDialog(IDD_TABLE_EXPORT_IMPORT, pParent) {}

void CTableExportImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEI_QUALIFIER, m_qualifierList);
    DDX_Text(pDX, IDC_TEI_OTHER_TEXT, m_strSeparator);
    DDX_Radio(pDX, IDC_TEI_COMMA, m_nSeparator);
    DDX_CBIndex(pDX, IDC_TEI_QUALIFIER, m_nQualifier);
}

BOOL CTableExportImportDlg::OnInitDialog()
{
    // The items before the data exchange selects one of them.
    if (HWND box = ::GetDlgItem(m_hWnd, IDC_TEI_QUALIFIER)) {
        ::SendMessage(box, CB_ADDSTRING, 0, (LPARAM) "\"");
        ::SendMessage(box, CB_ADDSTRING, 0, (LPARAM) "'");
        ::SendMessage(box, CB_ADDSTRING, 0, (LPARAM) "{none}");
    }
    return CDialog::OnInitDialog();
}

void CTableExportImportDlg::OnOtherSeparator()
{
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_TEI_OTHER_TEXT)) ::SetFocus(edit);
}

void CTableExportImportDlg::OnOK()
{
    // A failed exchange leaves the dialog open with nothing resolved.
    if (!UpdateData(TRUE)) return;
    switch (m_nSeparator) {
    case 0: m_strSeparator = ","; break;
    case 1: m_strSeparator = ";"; break;
    case 2: m_strSeparator = "\t"; break;
    case 3: m_strSeparator = " "; break;
    // The last choice keeps the text typed by the user, which the exchange has just read. With no
    // button chosen the index matches no case and the dialog stays open.
    case 4: break;
    default: AfxMessageBox(IDS_TABLE_NO_DELIMITER, MB_OK); return;
    }
    if (m_strSeparator.IsEmpty()) {
        AfxMessageBox(IDS_TABLE_NO_DELIMITER, MB_OK);
        return;
    }
    UpdateData(FALSE);
    m_strQualifier.Empty();
    // The text is read while the list box still exists, so before EndDialog. Index 2, "{none}",
    // leaves the qualifier empty.
    if (m_nQualifier == 0 || m_nQualifier == 1) m_qualifierList.GetLBText(m_nQualifier, m_strQualifier);
    EndDialog(IDOK);
}

char CTableExportImportDlg::GetSeparator() const { return m_strSeparator.IsEmpty() ? ';' : m_strSeparator.GetAt(0); }

// The buffer has no terminating zero, so it must not be used as a C string, and it is freed with
// delete[].
char* CTableExportImportDlg::GetQualifier() const
{
    if (m_strQualifier.IsEmpty()) return nullptr;
    char* p = new char[1];
    p[0] = m_strQualifier.GetAt(0);
    return p;
}
