// The details of one album object: its kind, title or text, path, the picture file's data, a
// preview, and for design papers the product data from "DPB_Info.txt". One class for the three
// templates: pictures and the like, texts, and design papers.
#pragma once

#include "platform/user/Dialog.h"
#include "platform/user/ToolTipCtrl.h"

class COVObj;

class CResDetailInfoDlg : public CDialog
{
public:
    CResDetailInfoDlg(COVObj* pObj, UINT nTemplateId, CWnd* pParent = nullptr);

    // Reads the design paper's line of the data folder's "DPBackgrounds\DPB_Info.txt": fills the
    // product fields and turns m_strPath into the line's folder. Nothing when no line matches.
    void ReadDesignPaperInfo();
    // The product code from the producer's first three characters and the order number: letters
    // and digits only.
    static CString MakeProductCode(const CString& strProducer, const CString& strOrderNumber);
    // The product page's request number and item code for the object; false for kinds without one.
    bool ProductRequest(int& nRequest, CString& strCode) const;

    CString GetPathText() const { return m_strPath; }
    CString GetInfoText() const { return m_strInfo; }
    CString GetTypeText() const { return m_strType; }

    CString m_strPath;
    CString m_strInfo;
    CString m_strType;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg void OnInfoPerInternet();
    afx_msg void OnFullView();
    afx_msg void OnShowDetailInfo();
    DECLARE_MESSAGE_MAP()

    void setField(int nId, const CString& strText);
    CString fieldText(int nId) const;

    UINT m_nTemplateId;
    COVObj* m_pObject; // the album's
    CToolTipCtrl m_toolTip;
};
