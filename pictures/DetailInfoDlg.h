// "Detail-Info": the comment and camera fields stored in the picture file of an album object,
// one row a field, in a fixed order; fields the file lacks give no row.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/ListCtrl.h"

#include <string>
#include <utility>
#include <vector>

class COVObj;

class CDetailInfoDlg : public CDialog
{
public:
    CDetailInfoDlg(COVObj* pObj, CWnd* pParent = nullptr);

    // Whether the file holds any of the fields.
    static bool HasDetailInfo(const CString& strPath);
    // The rows for a file: label and value text.
    static std::vector<std::pair<CString, CString>> ReadFields(const CString& strPath);

    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    COVObj* m_pObj; // not owned
};
