// Shared pieces of the window-system tests beside the window test kit: a recording window class
// and the tests' own resources.
#pragma once

#include "support/WindowTestKit.h"

#include "platform/Afx.h"
#include "platform/user/WindowInternal.h"

#include <functional>
#include <vector>

struct LoggedMessage
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages seen by windows of the class "Recorder" since the last Clear.
std::vector<LoggedMessage>& RecordedMessages();
std::vector<UINT> RecordedIds(HWND only = nullptr);
LPCSTR RecorderClass();

// Registers the tests' own resources once.
void UseControlTestResources();
