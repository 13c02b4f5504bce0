// The details view's panel for album objects with a picture file: title (editable), path, pixel
// size, colour depth and file size, and a check of the file against its stored CRC-32.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/Dialog.h"
#include "resources/AlbumObjectRef.h"

// Sent to the resource manager window with lParam the object whose title or text was stored.
#define WM_INFOPANEL_STORED (WM_USER + 5)

class CPictureInfoPanel : public CDialog
{
public:
    explicit CPictureInfoPanel(CWnd* pParent);
    ~CPictureInfoPanel() override;

    // Creates the panel as a modeless child of its parent.
    BOOL Create();
    // Stores a pending change of the shown object (unless bCancel), then shows pRef's object;
    // the panel owns pRef from now on.
    void SetObject(AlbumObjectRef* pRef, BOOL bCancel);
    CSize GetInitialSize() const { return m_sizeInitial; }
    BOOL IsModified();
    BOOL ApplyChanges(BOOL bNotify);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    CString m_strTitle;
    CString m_strPath;
    CString m_strBitsPerPixel;
    CString m_strFileSize;
    CString m_strHeight;
    CString m_strWidth;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDestroy();
    afx_msg void OnCheckThumbnails();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pParent;
    AlbumObjectRef* m_pRef = nullptr;
    CSize m_sizeInitial;
};
