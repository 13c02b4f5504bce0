// Registers the custom window classes of the skin layer itself ("toolbar", "scrollviewframe") with
// the UI manager, by the names the skin gives them. Runs once; the UI manager calls it when it is
// made. The other parts of the program register their windows, views and dialogs the same way.
#pragma once

void RegisterSkinControls();
