// "Entfernen" for an outline or a clipart and its frame.
#pragma once

#include "editor/RemoveChoiceDlg.h"
#include "res/resource.h"

class CRemoveFramedObjectDlg : public CRemoveChoiceDlg
{
public:
    CRemoveFramedObjectDlg(bool bFrame, CWnd* pParent)
        : CRemoveChoiceDlg(IDD_REMOVE_FRAMED, Rule::Framed, Make(bFrame), pParent)
    {}

private:
    static Presence Make(bool bFrame)
    {
        Presence p;
        p.bFrame = bFrame;
        return p;
    }
};
