// The resource manager sheet's first page: it holds the resource manager window over its area.
#pragma once

#include "platform/user/PropertyPage.h"

class CDocument;
class CResManagerWnd;

class CResTypeManagerPropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CResTypeManagerPropertyPage)
public:
    CResTypeManagerPropertyPage();

    CResManagerWnd* GetManagerWnd() const { return m_pManagerWnd; }
    BOOL OnQueryCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CResManagerWnd* m_pManagerWnd = nullptr; // deletes itself with its window
    CDocument* m_pDocument = nullptr;
};
