/*
 * Runs in one of two modes chosen by radio buttons: collecting texts into a workbook, or replacing
 * texts in the templates and reporting the rewritten ones. Both modes use the base page's RunPass;
 * finding passes no report and changes nothing, replacing passes a report and lets changed
 * projects be saved. SwitchMode keeps the visible controls and the two file names in step with the
 * mode, and RunAnalysis calls it before choosing what to run.
 */
#include "templates/analysis/ATChangeTextPage.h"

#include "platform/sheet/SpreadSheet.h"
#include "platform/user/DataExchange.h"
#include "platform/user/FileDialog.h"
#include "project/PrjType.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "templates/analysis/PairGrid.h"

#include <utility>

IMPLEMENT_DYNAMIC(CATChangeTextPage, CATPage)

BEGIN_MESSAGE_MAP(CATChangeTextPage, CATPage)
    ON_BN_CLICKED(IDC_AT_FIND_TEXTS, OnFindTexts)
    ON_BN_CLICKED(IDC_AT_REPLACE_TEXTS, OnReplaceTexts)
    ON_BN_CLICKED(IDC_AT_LOAD_TEXTS, OnLoadTexts)
    ON_BN_CLICKED(IDC_AT_PREVIEW, OnPreviewCheck)
END_MESSAGE_MAP()

CATChangeTextPage::CATChangeTextPage() : CATPage(IDD_AT_CHANGE_TEXT) {}

void CATChangeTextPage::DoDataExchange(CDataExchange* pDX)
{
    CATPage::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_AT_PAIRS, m_grid);
    DDX_Check(pDX, IDC_AT_PREVIEW, m_nPreview);
}

BOOL CATChangeTextPage::OnInitDialog()
{
    CATPage::OnInitDialog();
    SetUpPairGrid(m_grid, "Text to be replaced");
    UpdateData(FALSE);
    // The radio button and the hidden controls must agree with m_bReplaceShown, which starts as
    // false; otherwise the first SwitchMode would swap the file names wrongly.
    CheckRadioButton(IDC_AT_FIND_TEXTS, IDC_AT_REPLACE_TEXTS, IDC_AT_FIND_TEXTS);
    ShowReplaceControls(false);
    return TRUE;
}

bool CATChangeTextPage::IsReplaceMode() const { return IsDlgButtonChecked(IDC_AT_REPLACE_TEXTS) == BST_CHECKED; }

// The base page's file dialog asks for this, so the proposed extension and filter follow the radio
// button at that moment.
CString CATChangeTextPage::ReportExtension() const { return IsReplaceMode() ? "txt" : "xlsx"; }

void CATChangeTextPage::ShowReplaceControls(bool bShow)
{
    for (int id : {IDC_AT_PAIRS, IDC_AT_LOAD_TEXTS, IDC_AT_PREVIEW})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CATChangeTextPage::SwitchMode(bool bReplace)
{
    ShowReplaceControls(bReplace);
    // A second click on the same mode must not swap again, or it would bring back the other mode's
    // file name.
    if (bReplace == m_bReplaceShown) return;
    m_bReplaceShown = bReplace;
    // Fetches what the user typed, so that the swap sets aside the current text of the edit box.
    // With "a.xlsx" shown and "b.txt" set aside, changing to replace mode shows "b.txt" and keeps
    // "a.xlsx".
    UpdateData(TRUE);
    std::swap(m_strReportFile, m_strOtherFile);
    UpdateData(FALSE);
}

void CATChangeTextPage::OnFindTexts() { SwitchMode(false); }

void CATChangeTextPage::OnReplaceTexts() { SwitchMode(true); }

void CATChangeTextPage::OnPreviewCheck() { UpdateData(TRUE); }

void CATChangeTextPage::RunAnalysis()
{
    // The report row shows the file of the mode that is checked.
    SwitchMode(IsReplaceMode());
    // OnStartAnalyze tested the name before a possible swap; the name swapped in may be empty, so
    // it is tested again.
    if (m_strReportFile.IsEmpty()) return;
    if (IsReplaceMode())
        ReplaceTexts();
    else
        FindTexts();
}

void CATChangeTextPage::FindTexts()
{
    CSpreadSheet sheet(m_strReportFile, kSheetName, false);
    if (!sheet.IsOpen()) {
        CString text;
        text.Format("Error opening file %s", m_strReportFile.GetString());
        AfxMessageBox(text, MB_OK);
        return;
    }
    sheet.BeginTransaction();
    CStringArray header;
    header.Add("Template");
    header.Add("Text");
    sheet.AddHeaders(header, false);
    CPrjType* type = SelectedPrjType();
    for (int kind : KindsToRun())
        RunPass(nullptr, kind, type, {}, false, false, [&](CXmlProject& project, const CString& entry) {
            CStringList texts;
            // A template with three texts gives three rows, each repeating the template's entry in
            // the first column.
            if (project.CollectTexts(texts))
                for (POSITION pos = texts.GetHeadPosition(); pos;) {
                    CStringArray row;
                    row.Add(entry);
                    row.Add(texts.GetNext(pos));
                    sheet.AddRow(row, 0, false);
                }
            // Unchanged keeps RunPass from saving, so finding texts never rewrites a template.
            return Outcome::Unchanged;
        });
    // The rows were added inside the transaction begun above, so a failure to write them can still
    // show up here.
    if (!sheet.Commit()) {
        CString text;
        text.Format("Error opening file %s", m_strReportFile.GetString());
        AfxMessageBox(text, MB_OK);
    }
}

void CATChangeTextPage::ReplaceTexts()
{
    CStringList from, to;
    CollectGridPairs(m_grid, from, to, false);
    CATReportFile report;
    if (!CreateReport(report)) return;
    CPrjType* type = SelectedPrjType();
    for (int kind : KindsToRun())
        RunPass(&report, kind, type, {type ? type->GetName() : CString(), KindText(kind)}, false, m_nPreview != 0,
                [&](CXmlProject& project, const CString&) {
                    return project.ReplaceText(from, to) ? Outcome::Changed : Outcome::Unchanged;
                });
    report.Close();
}

void CATChangeTextPage::OnLoadTexts()
{
    UpdateData(TRUE);
    CFileDialog dlg(TRUE, "xlsx", m_strReportFile, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Text Datei(*.xlsx;*.xls)|*.xlsx;*.xls||", this);
    if (dlg.DoModal() != IDOK) return;
    CString path = dlg.GetPathName();
    CSpreadSheet sheet(path, kSheetName, false);
    if (!sheet.IsOpen()) {
        CString text;
        text.Format("Error opening file %s", path.GetString());
        AfxMessageBox(text, MB_OK);
        return;
    }
    // Rows count from 1 and the first holds the headings, so reading starts at 2. A row without a
    // first cell is skipped; one with only "A" becomes the pair "A" and an empty replacement.
    for (long r = 2, n = sheet.GetTotalRows(); r <= n; ++r) {
        CStringArray values;
        if (!sheet.ReadRow(values, r) || values.GetSize() == 0 || values[0].IsEmpty()) continue;
        int row = m_grid.InsertRow("", 1);
        m_grid.SetItemText(row, 0, values[0]);
        m_grid.SetItemText(row, 1, values.GetSize() > 1 ? values[1] : CString());
    }
    m_grid.Refresh();
}
