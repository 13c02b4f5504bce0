// The title database dialog "Titel Verwaltung": saved projects found by words in their texts,
// shown with a preview of their first page, added to and removed from the title database, and
// one of them picked for editing.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/Dialog.h"
#include "platform/user/ListCtrl.h"
#include "ui/HistoryComboBox.h"

#include <vector>

class CPrjType;
class CXmlProject;

class CPrjMgrDlg : public CDialog
{
    DECLARE_DYNAMIC(CPrjMgrDlg)
public:
    // The project type is the main window's current one; "Hinzufügen..." needs it.
    explicit CPrjMgrDlg(CPrjType* pCurrentType = nullptr, CWnd* pParent = nullptr);

    CXmlProject* GetSelectedProject() const { return m_pSelected; }
    void SelectProject(CXmlProject* pProject);

    // The words of a search text: split at spaces and commas, trimmed, empty ones dropped.
    static std::vector<CString> SplitWords(const CString& strText);
    // The page rectangle of a cx x cy page centred in the (already shrunk) preview rectangle.
    static CRect PageRect(const CRect& rcBox, CSize sizePage);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSearch();
    afx_msg void OnShowAll();
    afx_msg void OnFilter();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    void ClearRows();
    void ShowProjects(int nMode, const std::vector<CString>& words);
    CRect PreviewFrame();

    CXmlProject* m_pSelected = nullptr;
    CListCtrl m_list;
    CHistoryComboBox m_search{TRUE};
    CString m_strSearch;
    CPrjType* m_pType = nullptr;
};
