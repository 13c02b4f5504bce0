// What a window that holds colour pickers may ask of the colour popup: dialogs that must stay open
// while the popup's colour dialog runs (the editor's text and attribute dialogs, whose OK would
// otherwise end them) derive from it. The popup then parents the colour dialog to itself and keeps
// the flag set for as long as the colour dialog shows.
#pragma once

#include "platform/base/Win32Types.h"

class CColorDialogHost
{
public:
    virtual ~CColorDialogHost() = default;
    virtual void SetColorDialogOpen(BOOL bOpen) = 0;
};
