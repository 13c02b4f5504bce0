// The tutorial videos dialog "Tip" (template 534): the videos that "video.dat" beside the program
// lists, each played with the desktop's player on a double click. The videos lie below the
// install path.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/ListBox.h"

class CVideoTipDlg : public CDialog
{
public:
    enum { IDD = 534 };
    explicit CVideoTipDlg(CWnd* pParent = nullptr);

    // One line of "video.dat": the title before the first ";;", the file after it. False for a
    // line without ";;", which lists nothing.
    static bool ParseLine(const CString& strLine, CString& strTitle, CString& strFile);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnDblClkTitles();
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_titles;
    CListBox m_files;
};
