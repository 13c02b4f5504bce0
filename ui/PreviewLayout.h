// The layout steps the print and the mail preview share: the page enlarged by zooms above 100 %,
// centred in the room or kept at a fixed margin where it does not fit, the scroll range of page
// and margins, and the painting of the clip box through a buffer so that nothing flickers.
#pragma once

#include "platform/mfc/Rect.h"

class CDC;
class CScrollView;

// The scale the page is drawn at: the zoom, at least 100 %.
int PreviewScale(int nZoom);
// Isotropic, 100 logical units to nScale pixels; after the view's own preparation.
void PreparePreviewDC(CDC* pDC, int nScale);
// A logical rectangle of the view in client pixels.
void PreviewLogicalToDevice(CScrollView& view, CRect& rect);
// The margins of the page (the bitmap's size at the scale) in the room: along each axis the page
// is centred where it fits with twice the margin to spare, else it keeps the margin. The view
// scrolls over page and margins.
CRect LayOutPreviewPage(CScrollView& view, CSize bitmap, int nScale, const CRect& room, CSize margin);
// The clip box (device: the same in client pixels) on the button-shadow ground with the page's
// part that falls into it, read turned over along x and/or y when sx or sy is -1, copied to pDC
// at once. False when no buffer could be made.
bool PaintPreviewPage(CScrollView& view, CDC* pDC, const CRect& clip, const CRect& device, CDC* pPage, CSize bitmap,
                      int nScale, const CRect& margins, int sx = 1, int sy = 1);
