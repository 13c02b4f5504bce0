// The drop-down choice box opened over a list cell: the chosen text goes to the list's dialog as
// an end-of-label-edit notification, then the box closes and deletes itself.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/user/ComboBox.h"

class CInPlaceEdit : public CComboBox
{
public:
    static constexpr UINT kId = 1000;

    CInPlaceEdit(int nItem, int nSubItem, const CStringArray& choices, const CDWordArray& data, int nInitialSel);

    ~CInPlaceEdit() override;
    static bool IsAlive(const CInPlaceEdit* p);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool IsCancelled() const { return m_bCancelled != FALSE; }
    int GetItem() const { return m_nItem; }
    int GetSubItem() const { return m_nSubItem; }

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnCloseup();
    DECLARE_MESSAGE_MAP()

private:
    int m_nItem;
    int m_nSubItem;
    CStringArray m_choices;
    CDWordArray m_data;
    int m_nInitialSel;
    BOOL m_bCancelled = FALSE;
};
