// The second page of the send-mail sheet: the project's pages at the chosen picture percentage
// in the embedded mail preview, the percentage with its spin control, and the size the pages
// are mailed at.
#pragma once

#include "platform/Afx.h"
#include "platform/user/PropertyPage.h"
#include "ui/CustomSpinButtonCtrl.h"

class CMailPreviewDocument;
class CMailPreviewWndFrame;
class CXmlProject;

class CMailPreviewPage : public CPropertyPage
{
public:
    CMailPreviewPage();
    ~CMailPreviewPage() override;

    void SetProject(CXmlProject* pProject) { m_project = pProject; }
    bool CreatePreview();
    LRESULT CommitPercent(WPARAM wParam, LPARAM lParam);

    int GetPercent() const { return m_percent; }
    const CString& GetSizeText() const { return m_sizeText; }
    CMailPreviewWndFrame* GetFrame() const { return m_frame; }
    // The preview's document, or null while the page has no preview.
    CMailPreviewDocument* GetPreviewDocument() const;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBack();
    afx_msg void OnPercentKillFocus();
    afx_msg void OnPercentEdited();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateSizeText();
    class CSendMailPropertySheet* Sheet() const;

    int m_percent = -1;
    CCustomSpinButtonCtrl m_spin;
    CXmlProject* m_project = nullptr;        // not owned
    CMailPreviewWndFrame* m_frame = nullptr; // a child window that deletes itself
    CString m_sizeText;
    bool m_editing = false; // OnPercentEdited is taking the typed value
};
