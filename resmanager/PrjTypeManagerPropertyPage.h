// The resource manager's page "Projekttypen Verwaltung": it hosts the project-type manager (its
// document and frame window, made by class name) in the area of its hidden group box.
#pragma once

#include "platform/user/PropertyPage.h"

class CDocument;
class CFrameWnd;

class CPrjTypeManagerPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CPrjTypeManagerPropertyPage)
public:
    CPrjTypeManagerPropertyPage();

    CFrameWnd* GetManagerWnd() const { return m_pManagerWnd; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Ends the page's dialog with Cancel when the project-type manager cannot be made.
    BOOL OnInitDialog() override;
    // A document that no view took is deleted with the page.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CFrameWnd* m_pManagerWnd = nullptr; // deletes itself with its window
    CDocument* m_pDocument = nullptr;
};
