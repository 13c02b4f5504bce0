// "Entfernen" for a table of any kind and its frame.
#pragma once

#include "editor/RemoveChoiceDlg.h"
#include "res/resource.h"

class CRemoveTableDlg : public CRemoveChoiceDlg
{
public:
    CRemoveTableDlg(bool bFrame, CWnd* pParent)
        : CRemoveChoiceDlg(IDD_REMOVE_TABLE, Rule::ObjectLocks, Make(bFrame), pParent)
    {}

private:
    static Presence Make(bool bFrame)
    {
        Presence p;
        p.bFrame = bFrame;
        return p;
    }
};
