// "Entfernen" for the current page's background and card border.
#pragma once

#include "editor/RemoveChoiceDlg.h"
#include "res/resource.h"

// Asks about page items only, so no box enables or disables another.
class CRemovePageItemsDlg : public CRemoveChoiceDlg
{
public:
    CRemovePageItemsDlg(bool bBackground, bool bCardBorder, CWnd* pParent)
        : CRemoveChoiceDlg(IDD_REMOVE_PAGE_ITEMS, Rule::None, Make(bBackground, bCardBorder), pParent)
    {}

private:
    static Presence Make(bool bBackground, bool bCardBorder)
    {
        // Frame and passe-partout keep their default of false, so their states start at 0.
        Presence p;
        p.bBackground = bBackground;
        p.bCardBorder = bCardBorder;
        return p;
    }
};
