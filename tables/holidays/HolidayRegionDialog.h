// Asks for the name of a holiday region.
#pragma once

#include "platform/user/Dialog.h"

class CHolidayRegionDialog : public CDialog
{
public:
    explicit CHolidayRegionDialog(CWnd* pParent = nullptr);

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
