/*
 * Fills the two lists of the resource check page and runs the check. RunAnalysis opens one report,
 * then calls the inherited RunPass for each pair of paper kind and resource type, so two kinds and
 * five types give ten passes into the same file. RunPass hands the loaded templates to a lambda,
 * which collects their links and writes those the chosen report type asks for. The lambda returns
 * Unchanged, so no template is saved.
 */
#include "templates/analysis/ATResourcesPage.h"

#include "platform/base/FileApi.h"
#include "platform/user/DataExchange.h"
#include "project/PrjType.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resources/DataManager.h"

IMPLEMENT_DYNAMIC(CATResourcesPage, CATPage)

CATResourcesPage::CATResourcesPage() : CATPage(IDD_AT_RESOURCES) {}

void CATResourcesPage::DoDataExchange(CDataExchange* pDX)
{
    CATPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AT_REPORT_TYPE, m_reportTypeBox);
    DDX_Control(pDX, IDC_AT_RESTYPE, m_resTypeBox);
}

BOOL CATResourcesPage::OnInitDialog()
{
    CATPage::OnInitDialog();
    // The list positions are the values of kInvalidLinks, kValidLinks and kAllLinks, which
    // RunAnalysis compares with the selected index, so order and enum must change together.
    m_reportTypeBox.AddString("Invalid resource links");
    m_reportTypeBox.AddString("Valid resource links");
    m_reportTypeBox.AddString("All resource links");
    m_reportTypeBox.SetCurSel(0);
    FillResourceTypes(m_resTypeBox);
    return TRUE;
}

void CATResourcesPage::RunAnalysis()
{
    // GetCurSel gives -1 without a selection; that counts as entry 0, the invalid links.
    const int reportType = std::max(0, m_reportTypeBox.GetCurSel());
    CString reportTypeText;
    m_reportTypeBox.GetLBText(reportType, reportTypeText);
    CATReportFile report;
    if (!CreateReport(report)) return;
    CPrjType* type = SelectedPrjType();
    const CString ext = type ? type->GetTplExt() : CString();
    for (int kind : KindsToRun())
        for (auto [resType, warn] : ResourceTypesToRun(m_resTypeBox)) {
            // Before C++20 a lambda cannot capture a structured binding, hence the plain copy.
            const int t = resType;
            // A type that is not installed has nowhere to find its files: its links are invalid.
            CResType* resTypeObject = g_pDataManager ? g_pDataManager->FindResType(ResTypeId(t)) : nullptr;
            RunPass(
                &report, kind, type,
                {type ? type->GetName() : CString(), KindText(kind), ResourceTypeText(m_resTypeBox, t), reportTypeText},
                warn, false, [&](CXmlProject& project, const CString& entry) {
                    CStringList links;
                    project.CollectResourceLinks(links, t);
                    if (reportType == kAllLinks) {
                        if (!links.IsEmpty()) report.Write(entry + "\n");
                        for (POSITION pos = links.GetHeadPosition(); pos;)
                            report.Write("\t" + links.GetNext(pos) + "\n");
                        return Outcome::Unchanged;
                    }
                    bool headed = false;
                    for (POSITION pos = links.GetHeadPosition(); pos;) {
                        const CString link = links.GetNext(pos);
                        CString resolved =
                            resTypeObject ? g_pDataManager->ResolveResourcePath(resTypeObject, link) : CString();
                        bool valid = !resolved.IsEmpty() && GetFileAttributes(resolved) != INVALID_FILE_ATTRIBUTES;
                        // When invalid links are wanted the right side is false: a link whose file
                        // exists (true != false) is skipped, a missing one (false != false) is
                        // written.
                        if (valid != (reportType == kValidLinks)) continue;
                        // The template's name goes out with its first matching link, so a template
                        // without a match adds nothing here.
                        if (!headed) report.Write(entry + "." + ext + "\n");
                        headed = true;
                        report.Write("\t" + link + "\n");
                    }
                    return Outcome::Unchanged;
                });
        }
    report.Close();
}
