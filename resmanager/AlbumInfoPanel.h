// The details view's form for an album: author, title, path and description.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/Dialog.h"

class COVAlbum;

class CAlbumInfoPanel : public CDialog
{
public:
    CAlbumInfoPanel();
    ~CAlbumInfoPanel() override;

    // Applies the pending edits of the shown album unless bDiscard, then shows the album.
    void SetObject(COVAlbum* pAlbum, bool bDiscard);
    bool IsModified();
    bool ApplyChanges(bool bNotify);
    CSize GetInitialSize() const { return m_sizeInitial; }
    COVAlbum* GetAlbum() const { return m_pAlbum; }

    CString m_strDescription, m_strPath, m_strTitle, m_strAuthor;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    COVAlbum* m_pAlbum = nullptr;
    CSize m_sizeInitial{0, 0};
};
