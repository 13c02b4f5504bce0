// "Change user fields": up to five pairs of user fields; every user-field object that shows the
// first field of a pair is given the second, and the rewritten templates are listed.
#pragma once

#include "templates/analysis/ATPage.h"
#include "ui/EditableListCtrl.h"

#include <cstdint>

class CATChangeUserDataIdPage : public CATPage
{
    DECLARE_DYNAMIC(CATChangeUserDataIdPage)
public:
    CATChangeUserDataIdPage();

    // The record behind each row: no field chosen is -1.
    struct FieldPair
    {
        int32_t nFrom = -1;
        int32_t nTo = -1;
    };
    static constexpr int kRows = 5;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void RunAnalysis() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CEditableListCtrl m_list;
};
