/*
 * Gives the UI manager one factory per window name; the flag is set before registering, so later
 * calls do nothing.
 */
#include "ui/SkinControls.h"

#include "ui/XMLScrollViewFrame.h"
#include "ui/XMLToolbar.h"
#include "ui/XMLUIManager.h"

void RegisterSkinControls()
{
    static bool done = false;
    if (done) return;
    done = true;
    CXMLUIManager::RegisterCustomWindow("toolbar", []() -> CXMLDibWnd* { return new CXMLToolbar; });
    CXMLUIManager::RegisterCustomWindow("scrollviewframe", []() -> CXMLDibWnd* { return new CXMLScrollViewFrame; });
}
