// Plugs the skinned buttons, menus and dialogs into the skinned windows, groups and the UI
// manager. Runs once; the UI manager calls it when it is made.
#pragma once

void RegisterSkinControls();
