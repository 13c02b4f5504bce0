// Makes the application shell's skinned window and dialog classes known to the UI manager's
// factories ("splashwnd" and its thread, "aligntoolwnd", "DLG_ABOUT"). Start-up calls it before
// it loads the skin description.
#pragma once

void RegisterAppWindows();
