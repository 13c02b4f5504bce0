// "Entfernen" for a user-data field and its frame.
#pragma once

#include "editor/RemoveChoiceDlg.h"
#include "res/resource.h"

// Offers the field and its frame, with the frame box disabled while the field's is checked.
class CRemoveUserFieldDlg : public CRemoveChoiceDlg
{
public:
    CRemoveUserFieldDlg(bool bFrame, CWnd* pParent)
        : CRemoveChoiceDlg(IDD_REMOVE_USERFIELD, Rule::ObjectLocks, Make(bFrame), pParent)
    {}

private:
    static Presence Make(bool bFrame)
    {
        // The flag becomes the frame box's starting check.
        Presence p;
        p.bFrame = bFrame;
        return p;
    }
};
