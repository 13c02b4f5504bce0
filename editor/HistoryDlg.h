// "Historie": the steps of the picture-effects project, one line per step (its effect's name,
// the first step the unchanged picture); picking a line goes back to that step.
#pragma once

#include "platform/user/Dialog.h"
#include "ui/OwnerDrawListBox.h"

class CEffProject;

class CHistoryDlg : public CDialog
{
public:
    explicit CHistoryDlg(CEffProject* pProject);
    ~CHistoryDlg() override = default;

    void FillList();
    // The view repainted after a step was picked.
    void SetView(CWnd* pView) { m_pView = pView; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSelChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    COwnerDrawListBox m_list;
    CEffProject* m_pProject;
    CWnd* m_pView = nullptr;
};
