// What the pages of the template analysis sheet share: the project-type and paper-kind lists,
// the report file row, Start and Show report, the progress fields, and the walk over every
// template of one project type and paper kind with its text report.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/ProgressCtrl.h"
#include "platform/user/PropertyPage.h"

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

class CPrjType;
class CXmlProject;

// A report file: UTF-8 text whose line feeds reach the disk as carriage return and line feed.
class CATReportFile
{
public:
    CATReportFile() = default;
    ~CATReportFile() { Close(); }
    CATReportFile(const CATReportFile&) = delete;
    CATReportFile& operator=(const CATReportFile&) = delete;

    // Creates the file (an existing one is emptied); false when that fails.
    bool Create(const CString& strPath);
    void Write(const CString& strText);
    // False when something could not be written.
    bool Close();

private:
    std::FILE* m_pFile = nullptr;
    bool m_bFailed = false;
};

class CATPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CATPage)
public:
    // The paper kinds: plain paper, design paper, both.
    enum { kBlanko = 0, kDesignPaper = 1, kAllKinds = 2 };

    explicit CATPage(UINT nIDTemplate);

    // What one pass does to a template that loaded.
    enum class Outcome { Unchanged, Changed };
    using Operation = std::function<Outcome(CXmlProject& project, const CString& strEntry)>;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnChooseReportFile();
    afx_msg void OnShowReport();
    afx_msg void OnStartAnalyze();
    DECLARE_MESSAGE_MAP()

    // The page's run after the report file name was read: the caller has checked it is not empty.
    virtual void RunAnalysis() = 0;
    // The report file dialog's extension.
    virtual CString ReportExtension() const { return "txt"; }

    // The selected project type (null when none) and paper kind.
    CPrjType* SelectedPrjType() const;
    int SelectedKind() const;
    CString KindText(int nKind) const;
    // The kinds a run walks: both for "All types", else the selected one.
    std::vector<int> KindsToRun() const;

    // One pass of the walk for kind nKind: the opening block with the header values, the
    // operation on every template that is found and loads, the closing line. A template the
    // operation changed is saved into its own file (resources loaded first and a new preview
    // rendered when bPreview), and listed after a successful save. bWarn lists templates whose
    // file is not found. Without a report (the find mode of the text page) nothing is written.
    void RunPass(CATReportFile* pReport, int nKind, CPrjType* pType, const std::vector<CString>& header, bool bWarn,
                 bool bPreview, const Operation& operation);
    // Opens the report file, telling the user when that fails.
    bool CreateReport(CATReportFile& report);
    void ShowMessageText(UINT nId, const CString& strArg);

    // The resource-type list of the path and resource pages: the types by display name with
    // their number as item data, then "All resources" (-1).
    static void FillResourceTypes(CComboBox& box);
    // The passes' resource types for the selected entry (every listed type for "All
    // resources"), each with its warning flag: on for the first pass only when all run.
    static std::vector<std::pair<int, bool>> ResourceTypesToRun(CComboBox& box);
    static CString ResourceTypeText(CComboBox& box, int nType);

    CString m_strReportFile;
    CString m_strCurrentTemplate;
    CString m_strCurrentCategory;
    CString m_strCurrentAlbum;
    CString m_strProcessed;
    CComboBox m_prjTypeBox;
    CComboBox m_kindBox;
    CProgressCtrl m_progress;

private:
    // Stores the text in its field and repaints that edit control at once.
    void ShowText(CString& field, int nId, const CString& strText);
};
