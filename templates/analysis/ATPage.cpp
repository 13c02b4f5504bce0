/*
 * Walks the templates of a project type, hands each one it can load to an operation, and saves
 * those the operation changed, with progress on the page and an optional text report. The Start
 * button reads the controls and calls the derived page's RunAnalysis, which calls RunPass once for
 * each kind, or for each kind and resource type. The combo box helpers turn the selections into
 * those passes. The progress fields are shared with the dialog's data exchange, so ShowText
 * updates field and control together.
 */
#include "templates/analysis/ATPage.h"

#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "platform/gdi/Rgn.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/DataExchange.h"
#include "platform/user/FileDialog.h"
#include "project/Category.h"
#include "project/CategoryList.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"

IMPLEMENT_DYNAMIC(CATPage, CPropertyPage)

// ---- report file -----------------------------------------------------------------------

bool CATReportFile::Create(const CString& strPath)
{
    // Ends a file still open from an earlier run. The flag is reset afterwards because Close
    // itself may set it.
    Close();
    m_bFailed = false;
    // Binary mode, because Write adds the carriage returns itself; text mode on Windows would add
    // a second one.
    m_pFile = std::fopen(ResolvePath(strPath.GetString()).c_str(), "wb");
    return m_pFile != nullptr;
}

void CATReportFile::Write(const CString& strText)
{
    if (!m_pFile) return;
    std::string out;
    // Each line feed becomes a carriage return and line feed, so "a\n" is written as three bytes.
    // A short write is only remembered, and Close reports it.
    for (const char* p = strText.GetString(); *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    if (std::fwrite(out.data(), 1, out.size(), m_pFile) != out.size()) m_bFailed = true;
}

bool CATReportFile::Close()
{
    if (!m_pFile) return !m_bFailed;
    // Buffered text may reach the disk only here, so a full disk can first show as a failed close.
    // The flag outlives the file, and a second Close gives the same answer.
    if (std::fclose(m_pFile) != 0) m_bFailed = true;
    m_pFile = nullptr;
    return !m_bFailed;
}

// ---- the page --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CATPage, CPropertyPage)
    ON_BN_CLICKED(IDC_AT_CHOOSE_REPORT, OnChooseReportFile)
    ON_BN_CLICKED(IDC_AT_START, OnStartAnalyze)
    ON_BN_CLICKED(IDC_AT_SHOW_REPORT, OnShowReport)
END_MESSAGE_MAP()

CATPage::CATPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) { m_psp.dwFlags &= ~PSP_HASHELP; }

void CATPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AT_PRJTYPE, m_prjTypeBox);
    DDX_Control(pDX, IDC_AT_KIND, m_kindBox);
    DDX_Control(pDX, IDC_AT_PROGRESS, m_progress);
    DDX_Text(pDX, IDC_AT_REPORT_FILE, m_strReportFile);
    DDX_Text(pDX, IDC_AT_CURRENT_TEMPLATE, m_strCurrentTemplate);
    DDX_Text(pDX, IDC_AT_CURRENT_CATEGORY, m_strCurrentCategory);
    DDX_Text(pDX, IDC_AT_CURRENT_ALBUM, m_strCurrentAlbum);
    DDX_Text(pDX, IDC_AT_PROCESSED, m_strProcessed);
}

BOOL CATPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CString text;
    // The position in this box is used as the kind by SelectedKind and KindText, so the three
    // entries must keep the order of the kind constants and the box must not sort them.
    text.LoadString(IDS_FOR_BLANK_PAPER);
    m_kindBox.AddString(text);
    text.LoadString(IDS_FOR_DESIGN_PAPER);
    m_kindBox.AddString(text);
    m_kindBox.AddString("All types");
    m_kindBox.SetCurSel(0);
    if (g_pDataManager) {
        CPrjTypeList& types = g_pDataManager->GetPrjTypeList();
        for (POSITION pos = types.GetHeadPosition(); pos;) {
            CPrjType* type = types.GetNext(pos);
            // The data is attached at the index AddString returns, which stays right even if the
            // box sorts its entries.
            int i = m_prjTypeBox.AddString(type->GetName());
            if (i >= 0) m_prjTypeBox.SetItemData(i, DWORD_PTR(type));
        }
    }
    m_prjTypeBox.SetCurSel(0);
    return TRUE;
}

CPrjType* CATPage::SelectedPrjType() const
{
    int i = m_prjTypeBox.GetCurSel();
    return i < 0 ? nullptr : reinterpret_cast<CPrjType*>(m_prjTypeBox.GetItemData(i));
}

int CATPage::SelectedKind() const
{
    int i = m_kindBox.GetCurSel();
    return i < 0 ? kBlanko : i;
}

CString CATPage::KindText(int nKind) const
{
    CString text;
    if (nKind >= 0 && nKind < m_kindBox.GetCount()) m_kindBox.GetLBText(nKind, text);
    return text;
}

std::vector<int> CATPage::KindsToRun() const
{
    int kind = SelectedKind();
    // "All types" is not a kind that can be walked; it becomes one pass for each of the two real
    // kinds.
    if (kind == kAllKinds) return {kBlanko, kDesignPaper};
    return {kind};
}

void CATPage::ShowMessageText(UINT nId, const CString& strArg)
{
    CString format, text;
    format.LoadString(nId);
    text.Format(format.GetString(), strArg.GetString());
    AfxMessageBox(text, MB_OK);
}

// Each entry carries its resource type as item data, and the last one carries -1 for all of them.
// ResourceTypesToRun and ResourceTypeText look at the data, so the order here only affects the
// display.
void CATPage::FillResourceTypes(CComboBox& box)
{
    static const ResTypeId kOrder[] = {ResTypeId::Background, ResTypeId::DPBackground, ResTypeId::BCFrame,
                                       ResTypeId::Photo,      ResTypeId::Clipart,      ResTypeId::Stencil,
                                       ResTypeId::Mat,        ResTypeId::Outline};
    for (ResTypeId id : kOrder) {
        // A type that is not installed has no name of its own: it is listed by its default name.
        CString name = g_strResTypeNames[int(id)];
        if (name.IsEmpty())
            if (const ResTypeRow* row = FindResTypeRow(id)) name.LoadString(row->defaultName);
        int i = box.AddString(name);
        if (i >= 0) box.SetItemData(i, DWORD_PTR(int(id)));
    }
    int all = box.AddString("All resources");
    if (all >= 0) box.SetItemData(all, DWORD_PTR(-1));
    box.SetCurSel(0);
}

// Pairs each type to run with whether its pass warns of missing templates. For "All resources"
// only the first type has the flag set, since every later pass of the same kind meets the same
// missing files. Nothing selected gives an empty list and so no pass.
std::vector<std::pair<int, bool>> CATPage::ResourceTypesToRun(CComboBox& box)
{
    std::vector<std::pair<int, bool>> out;
    int sel = box.GetCurSel();
    if (sel < 0) return out;
    int type = int(INT_PTR(box.GetItemData(sel)));
    if (type != -1) return {{type, true}};
    for (int i = 0, n = box.GetCount(); i < n; ++i) {
        int t = int(INT_PTR(box.GetItemData(i)));
        // out.empty() is evaluated before the element is added, so it is true for the first type
        // and false for the rest.
        if (t != -1) out.emplace_back(t, out.empty());
    }
    return out;
}

CString CATPage::ResourceTypeText(CComboBox& box, int nType)
{
    CString text;
    for (int i = 0, n = box.GetCount(); i < n; ++i)
        if (int(INT_PTR(box.GetItemData(i))) == nType) {
            box.GetLBText(i, text);
            break;
        }
    return text;
}

void CATPage::OnChooseReportFile()
{
    // Brings the typed name into the dialog as its proposal, and keeps the other fields current
    // for the UpdateData(FALSE) below, which writes them all back.
    UpdateData(TRUE);
    CString ext = ReportExtension();
    CString filter = "Text Datei(*." + ext + ")|*." + ext + "||";
    CFileDialog dlg(FALSE, ext, m_strReportFile, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (dlg.DoModal() != IDOK) return;
    m_strReportFile = dlg.GetPathName();
    UpdateData(FALSE);
}

void CATPage::OnShowReport()
{
    UpdateData(TRUE);
    HINSTANCE result = ShellExecute(GetSafeHwnd(), "open", m_strReportFile, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; 2, for example, means the file was not
    // found.
    if (INT_PTR(result) <= 32) {
        CString text;
        text.LoadString(IDS_BROWSER_START_FAILED);
        AfxMessageBox(text, MB_OK);
    }
}

void CATPage::OnStartAnalyze()
{
    UpdateData(TRUE);
    // Without a file name the button does nothing, and no message appears.
    if (m_strReportFile.IsEmpty()) return;
    RunAnalysis();
}

bool CATPage::CreateReport(CATReportFile& report)
{
    if (report.Create(m_strReportFile)) return true;
    CString text;
    text.Format("Error opening file %s", m_strReportFile.GetString());
    AfxMessageBox(text, MB_OK);
    return false;
}

// Sets the field as well as the control, or a later UpdateData(FALSE) would put the old text back.
// The control is redrawn at once because the walk in RunPass keeps the thread busy and does not
// itself dispatch paint messages.
void CATPage::ShowText(CString& field, int nId, const CString& strText)
{
    field = strText;
    if (CWnd* edit = GetDlgItem(nId)) {
        edit->SetWindowText(strText);
        edit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Runs one kind of one project type from start to finish. A null report suppresses the text output
// but not the progress, which is how texts are collected into a workbook. Without a project type
// nothing happens, not even the report's opening line.
void CATPage::RunPass(CATReportFile* pReport, int nKind, CPrjType* pType, const std::vector<CString>& header,
                      bool bWarn, bool bPreview, const Operation& operation)
{
    if (!pType || !g_pDataManager) return;
    const int total = g_pDataManager->CountPrjTypeTemplates(pType, nKind == kBlanko);
    int counter = 0;
    auto showCount = [&] {
        CString text;
        text.Format("%d / %d", counter, total);
        ShowText(m_strProcessed, IDC_AT_PROCESSED, text);
    };
    showCount();
    // Each pass starts the bar again from 0, so a run of several passes fills it several times.
    if (m_progress.GetSafeHwnd()) {
        m_progress.SetRange32(0, total);
        m_progress.SetStep(1);
        m_progress.SetPos(0);
    }
    auto write = [&](const CString& s) {
        if (pReport) pReport->Write(s);
    };
    CString opening = "REPORT START: \n", closing = "REPORT END: (";
    // For the header values "A" and "B" the opening lists them on two indented lines and the
    // closing reads "REPORT END: (A,B)".
    for (size_t i = 0; i < header.size(); ++i) {
        opening += "\t" + header[i] + "\n";
        closing += (i ? "," : "") + header[i];
    }
    closing += ")\n\n";
    write(opening);

    const CString ext = pType->GetTplExt();
    CCategoryList& categories = nKind == kBlanko ? pType->GetBlankoCategories() : pType->GetDpCategories();
    for (POSITION cpos = categories.GetHeadPosition(); cpos;) {
        CCategory* category = categories.GetNext(cpos);
        ShowText(m_strCurrentCategory, IDC_AT_CURRENT_CATEGORY, category->GetName());
        CTplAlbumList& albums = category->GetAlbumList();
        for (POSITION apos = albums.GetHeadPosition(); apos;) {
            CTplAlbum* album = albums.GetNext(apos);
            ShowText(m_strCurrentAlbum, IDC_AT_CURRENT_ALBUM, album->GetName());
            CXmlTplFamilyList& families = album->GetFamilyList();
            for (POSITION fpos = families.GetHeadPosition(); fpos;) {
                CXmlTplFamily* family = families.GetNext(fpos);
                family->Load(FALSE);
                // The list is copied: saving a template never changes it, but the walk does not
                // depend on that.
                CStringList entries;
                entries.AddTail(&family->GetTemplateList());
                for (POSITION tpos = entries.GetHeadPosition(); tpos;) {
                    const CString entry = entries.GetNext(tpos);
                    // Counted before the checks below, so templates that are missing or unreadable
                    // also move the bar and the count towards the total.
                    if (m_progress.GetSafeHwnd()) m_progress.StepIt();
                    ++counter;
                    showCount();
                    CString file = g_pDataManager->FindPrjTypeFile(pType, entry);
                    if (file.IsEmpty() || GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES) {
                        if (bWarn) write("WARNING: template " + entry + " not found\n");
                        continue;
                    }
                    ShowText(m_strCurrentTemplate, IDC_AT_CURRENT_TEMPLATE, entry);
                    CXmlProject project;
                    bool quiet = true;
                    // A template that cannot be read is left alone: saving it would replace the
                    // file with an empty project.
                    if (!project.Load(file, FALSE, &quiet)) continue;
                    // Only a changed project is saved; for any other outcome the file on disk
                    // stays as it is and gets no line in the report.
                    if (operation(project, entry) != Outcome::Changed) continue;
                    // Save gets the same flag, so the page resources are loaded beforehand only
                    // when the preview is asked for; other runs skip that work for each template.
                    if (bPreview) project.LoadPageResources(-1);
                    if (project.Save(FALSE, bPreview))
                        write(entry + "." + ext + "\n");
                    else
                        write("WARNING: template " + entry + " not saved\n");
                }
            }
        }
    }
    showCount();
    write(closing);
    // Written at the end of every pass, so in a run of several passes the next one replaces it
    // with its own template names.
    ShowText(m_strCurrentTemplate, IDC_AT_CURRENT_TEMPLATE, "Finished");
}
