// The details view's panel for text objects: the text for editing; the title follows the text.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/Dialog.h"
#include "resources/AlbumObjectRef.h"

class CTextInfoPanel : public CDialog
{
public:
    explicit CTextInfoPanel(CWnd* pParent);
    ~CTextInfoPanel() override;

    BOOL Create();
    void SetObject(AlbumObjectRef* pRef, BOOL bCancel);
    CSize GetInitialSize() const { return m_sizeInitial; }
    BOOL IsModified();
    BOOL ApplyChanges(BOOL bNotify);

    // The title a text gets: tabs as blanks, its first 15 characters, "..." when it is longer.
    static CString TitleFromText(const CString& strText);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    CString m_strTitle;
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pParent;
    AlbumObjectRef* m_pRef = nullptr;
    CSize m_sizeInitial;
};
