// "Change texts": lists the texts of every template of a project type in a workbook (find
// mode), or replaces whole texts by pairs typed into the grid or loaded from a workbook and
// lists the templates it rewrote (replace mode). Each mode keeps its own file name, so that a
// run never writes a text report over a workbook or the other way round.
#pragma once

#include "platform/grid/GridCtrl.h"
#include "templates/analysis/ATPage.h"

class CATChangeTextPage : public CATPage
{
    DECLARE_DYNAMIC(CATChangeTextPage)
public:
    CATChangeTextPage();

    static constexpr const char* kSheetName = "tabela1";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void RunAnalysis() override;
    CString ReportExtension() const override;
    afx_msg void OnFindTexts();
    afx_msg void OnReplaceTexts();
    afx_msg void OnLoadTexts();
    afx_msg void OnPreviewCheck();
    DECLARE_MESSAGE_MAP()

    bool IsReplaceMode() const;
    void ShowReplaceControls(bool bShow);
    // Puts the file name of the mode now chosen into the report row.
    void SwitchMode(bool bReplace);
    void FindTexts();
    void ReplaceTexts();

    CGridCtrl m_grid;
    int m_nPreview = 0;
    bool m_bReplaceShown = false;
    // The file name of the mode not shown.
    CString m_strOtherFile;
};
