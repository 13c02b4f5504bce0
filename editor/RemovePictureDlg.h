// "Entfernen" for a picture, its passe-partout and its frame.
#pragma once

#include "editor/RemoveChoiceDlg.h"
#include "res/resource.h"

// Starts the passe-partout and frame boxes checked where the picture has them.
class CRemovePictureDlg : public CRemoveChoiceDlg
{
public:
    CRemovePictureDlg(bool bStencil, bool bFrame, CWnd* pParent)
        : CRemoveChoiceDlg(IDD_REMOVE_PICTURE, Rule::Picture, Make(bStencil, bFrame), pParent)
    {}

private:
    static Presence Make(bool bStencil, bool bFrame)
    {
        // With both flags false, the Picture rule starts the object box checked.
        Presence p;
        p.bStencil = bStencil;
        p.bFrame = bFrame;
        return p;
    }
};
