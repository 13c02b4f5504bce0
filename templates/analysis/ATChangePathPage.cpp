/*
 * Rewrites stored resource paths by the pairs in the grid, one pass of the base page's template
 * walk for each combination of paper kind and resource type. The grid is read once before the
 * report is opened, so the passes share the same pairs and one report file.
 */
#include "templates/analysis/ATChangePathPage.h"

#include "platform/user/DataExchange.h"
#include "project/PrjType.h"
#include "project/XmlProject.h"
#include "templates/analysis/PairGrid.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CATChangePathPage, CATPage)

BEGIN_MESSAGE_MAP(CATChangePathPage, CATPage)
    ON_BN_CLICKED(IDC_AT_PREVIEW, OnPreviewCheck)
END_MESSAGE_MAP()

CATChangePathPage::CATChangePathPage() : CATPage(IDD_AT_CHANGE_PATH) {}

void CATChangePathPage::DoDataExchange(CDataExchange* pDX)
{
    CATPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AT_RESTYPE, m_resTypeBox);
    DDX_GridControl(pDX, IDC_AT_PAIRS, m_grid);
    DDX_Check(pDX, IDC_AT_PREVIEW, m_nPreview);
}

BOOL CATChangePathPage::OnInitDialog()
{
    CATPage::OnInitDialog();
    FillResourceTypes(m_resTypeBox);
    SetUpPairGrid(m_grid, "Path to be replaced");
    UpdateData(FALSE);
    return TRUE;
}

void CATChangePathPage::OnPreviewCheck() { UpdateData(TRUE); }

void CATChangePathPage::RunAnalysis()
{
    CStringList from, to;
    CollectGridPairs(m_grid, from, to, true);
    CATReportFile report;
    if (!CreateReport(report)) return;
    CPrjType* type = SelectedPrjType();
    // With all kinds and all eight resource types chosen this makes 2 x 8 = 16 passes, and each
    // loads the templates of its kind again.
    for (int kind : KindsToRun())
        for (auto [resType, warn] : ResourceTypesToRun(m_resTypeBox)) {
            // Before C++20 a lambda cannot capture a structured binding, so the type is copied
            // into a plain local.
            const int t = resType;
            RunPass(&report, kind, type,
                    {type ? type->GetName() : CString(), KindText(kind), ResourceTypeText(m_resTypeBox, t)}, warn,
                    m_nPreview != 0, [&](CXmlProject& project, const CString&) {
                        return project.ReplaceResourcePath(from, to, t) ? Outcome::Changed : Outcome::Unchanged;
                    });
        }
    report.Close();
}
