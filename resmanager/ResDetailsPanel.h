// The details view's form for an album object with a picture file: its title, path, pixel size,
// colour depth, size on disk, the tile flag of backgrounds and a check of the file.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/Dialog.h"
#include "resources/AlbumObjectRef.h"

class CResDetailsPanel : public CDialog
{
public:
    CResDetailsPanel();
    ~CResDetailsPanel() override;

    // Applies the pending edits unless bDiscard, then shows the record, which it owns from now on.
    void SetObject(AlbumObjectRef* pRef, bool bDiscard);
    bool IsModified();
    bool ApplyChanges(bool bNotify);
    CSize GetInitialSize() const { return m_sizeInitial; }
    const AlbumObjectRef* GetRecord() const { return m_pRef; }

    CString m_strTitle, m_strPath, m_strFileSize, m_strBitsPerPixel, m_strHeight, m_strWidth;
    BOOL m_bTiled = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnDestroy();
    afx_msg void OnCheckFile();
    DECLARE_MESSAGE_MAP()

    // A background that is not a design-paper background: its tile flag is edited here.
    bool hasTileFlag() const;

    AlbumObjectRef* m_pRef = nullptr;
    CSize m_sizeInitial{0, 0};
};
