// Message boxes shown as modal Qt dialogs.
#pragma once

#include "platform/base/MessageBox.h"

// Wraps a way of showing boxes so that a box whose text (and caption) is already showing is not
// shown a second time: the second request answers at once with the box's default button.
MessageBoxHandler DeduplicatedMessageBoxes(MessageBoxHandler show);

// Shows one box as a modal QMessageBox with the German button texts; answers IDOK, IDCANCEL...
int ShowQtMessageBox(const MessageBoxRequest& request);
