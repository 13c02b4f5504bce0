// The page "Fragen/Antworten" of the crossword sheet: the entries with their running numbers,
// answers and questions, edited in place, added and removed, and the puzzle's size. Every change
// of the answers or the size generates the crossword anew.
#pragma once

#include "platform/user/PropertyPage.h"
#include "platform/user/SpinButtonCtrl.h"
#include "specials/crossword/HintsDefsListCtrl.h"

class CCrosswordItem;
class CCrosswordModel;

class CHintsDefsPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CHintsDefsPropertyPage)
public:
    enum { kPageNumber = 0 };

    CHintsDefsPropertyPage();
    ~CHintsDefsPropertyPage() override;

    void SetModel(CCrosswordModel* pModel) { m_pModel = pModel; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void NotifyModified();

    CHintsDefsListCtrl& GetList() { return m_list; }

    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnChangeRows();
    afx_msg void OnChangeColumns();
    afx_msg LRESULT OnItemEdited(WPARAM wParam, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    void AddRow(CCrosswordItem* pItem);
    void Renumber();
    // Deletes the grids and generates one, made current when it could be.
    void Regenerate();
    bool HasHint(const CString& strHint);
    void OnChangeSize(bool bRows);

    CSpinButtonCtrl m_rowsSpin;
    CSpinButtonCtrl m_columnsSpin;
    CHintsDefsListCtrl m_list;
    int m_nRows = 0;
    int m_nColumns = 0;
    CCrosswordModel* m_pModel = nullptr;
    bool m_bFilled = false;
};
