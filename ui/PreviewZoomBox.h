// The zoom box of the print and the mail preview: best fit and actual size (their string ids are
// their values), then 10 % to 300 %, 450 % and 500 %.
#pragma once

#include "platform/gdi/Font.h"
#include "platform/user/ComboBox.h"
#include "platform/user/ToolBar.h"

constexpr int kPreviewBestFit = 65522;
constexpr int kPreviewActualSize = 65523;

// Creates the drop-down box over the bar's item, in the bar's small font, and fills it; false when
// the box cannot be made.
bool CreatePreviewZoomBox(CToolBar& bar, int item, UINT id, CComboBox& box, CFont& font);
// The zoom the box stands for: its selection; without one "100%", else its first entry; -1 when
// it is empty.
int PreviewZoomOfBox(CComboBox& box);
