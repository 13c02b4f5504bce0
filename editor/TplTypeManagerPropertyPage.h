// The resource manager's page "Vorlagen Verwaltung": it hosts the template manager (its document
// and frame window, made by class name) in the area of its hidden group box.
#pragma once

#include "platform/user/PropertyPage.h"

class CDocument;
class CFrameWnd;

class CTplTypeManagerPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CTplTypeManagerPropertyPage)
public:
    CTplTypeManagerPropertyPage();

    CFrameWnd* GetManagerWnd() const { return m_pManagerWnd; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Ends the page's dialog with Cancel when the template manager cannot be made.
    BOOL OnInitDialog() override;
    // A document that no view took is deleted with the page.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CFrameWnd* m_pManagerWnd = nullptr;
    CDocument* m_pDocument = nullptr;
};
