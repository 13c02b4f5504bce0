// "Entfernen" for a text or round text and its frame.
#pragma once

#include "editor/RemoveChoiceDlg.h"
#include "res/resource.h"

class CRemoveTextDlg : public CRemoveChoiceDlg
{
public:
    CRemoveTextDlg(bool bFrame, CWnd* pParent)
        : CRemoveChoiceDlg(IDD_REMOVE_TEXT, Rule::ObjectLocks, Make(bFrame), pParent)
    {}

private:
    static Presence Make(bool bFrame)
    {
        Presence p;
        p.bFrame = bFrame;
        return p;
    }
};
