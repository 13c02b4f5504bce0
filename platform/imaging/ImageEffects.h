// The toolkit's picture effects. Each works in place on a 24- or 32-bit bitmap (either colour
// order; alpha is kept), changes only the pixels of the bitmap's region (the whole bitmap without
// one) and reports progress to the thread's status callback. A callback that cancels makes the
// effect fail with IMG_ERR_USER_ABORT and leaves the bitmap as it was. Other depths give
// IMG_ERR_BPP_NOT_SUPPORTED, values outside the ranges below IMG_ERR_INVALID_PARAMETER.
// Neighbourhood effects read pixels outside the region but write only inside it.
//
// Each effect has a second form that reads a source and writes a destination of the same shape
// (size, depth, stride, colour order, row order) whose pixels do not overlap it: the destination
// gets exactly the bytes that a copy of the source would hold after the in-place form, using the
// destination's region. The source is left alone; after a failure the destination's pixels are
// undefined. Passing one bitmap as both is the in-place form.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/imaging/ToolkitBitmap.h"

// Tiles of size x size pixels, counted from the top-left corner of the picture as it is seen, each
// painted in its average colour. 1 .. 30000; 1 changes nothing.
int ImgMosaic(ToolkitBitmap* bitmap, int size);
int ImgMosaic(const ToolkitBitmap* source, ToolkitBitmap* destination, int size);
// Each pixel becomes the average of the dimension x dimension box around it. 1 .. 1000; 1 changes
// nothing.
int ImgAverage(ToolkitBitmap* bitmap, int dimension);
int ImgAverage(const ToolkitBitmap* source, ToolkitBitmap* destination, int dimension);
// Spreads (positive) or narrows (negative) the channel values around the middle. -1000 .. 1000;
// -1000 gives flat grey, 1000 a threshold at the middle.
int ImgContrast(ToolkitBitmap* bitmap, int change);
int ImgContrast(const ToolkitBitmap* source, ToolkitBitmap* destination, int change);
// Channel values above the threshold are inverted. 0 .. 255; 255 changes nothing.
int ImgSolarize(ToolkitBitmap* bitmap, int threshold);
int ImgSolarize(const ToolkitBitmap* source, ToolkitBitmap* destination, int threshold);
// At most the given number of levels per channel, spread evenly over 0 .. 255. 2 .. 256.
int ImgPosterize(ToolkitBitmap* bitmap, int levels);
int ImgPosterize(const ToolkitBitmap* source, ToolkitBitmap* destination, int levels);
// Adds change / 1000 of full scale to every channel. -1000 .. 1000.
int ImgBrightness(ToolkitBitmap* bitmap, int change);
int ImgBrightness(const ToolkitBitmap* source, ToolkitBitmap* destination, int change);
// Turns the hue by the angle in degrees, keeping value and saturation. Any angle.
int ImgHueShift(ToolkitBitmap* bitmap, int degrees);
int ImgHueShift(const ToolkitBitmap* source, ToolkitBitmap* destination, int degrees);
// Scales each pixel's distance from its grey by (1000 + change) / 1000. -1000 .. 1000; -1000 gives
// grey.
int ImgSaturation(ToolkitBitmap* bitmap, int change);
int ImgSaturation(const ToolkitBitmap* source, ToolkitBitmap* destination, int change);
// Positive: moves the channels towards the equalised histogram of the region, by change / 1000;
// negative: towards the region's mean level. -1000 .. 1000.
int ImgHistoContrast(ToolkitBitmap* bitmap, int change);
int ImgHistoContrast(const ToolkitBitmap* source, ToolkitBitmap* destination, int change);
// Gamma in hundredths: out = in ^ (100 / gamma) on 0 .. 1. 1 .. 1000; 100 changes nothing, larger
// values brighten.
int ImgGammaCorrect(ToolkitBitmap* bitmap, int gamma);
int ImgGammaCorrect(const ToolkitBitmap* source, ToolkitBitmap* destination, int gamma);
// Gaussian blur, standard deviation 0.6 * radius pixels (three box passes). 0 .. 100; 0 changes
// nothing.
int ImgGaussianBlur(ToolkitBitmap* bitmap, int radius);
int ImgGaussianBlur(const ToolkitBitmap* source, ToolkitBitmap* destination, int radius);
// Positive: unsharp masking against the 3 x 3 average, twice the difference at 1000; negative:
// blends towards that average. -1000 .. 1000.
int ImgSharpen(ToolkitBitmap* bitmap, int change);
int ImgSharpen(const ToolkitBitmap* source, ToolkitBitmap* destination, int change);
// Pixels whose red is at least threshold percent of the mean of green and blue are painted in the
// colour, shaded by their red and by lightness percent. Threshold 100 .. 1000, lightness 0 .. 200.
int ImgRemoveRedEye(ToolkitBitmap* bitmap, COLORREF colour, int threshold, int lightness);
int ImgRemoveRedEye(const ToolkitBitmap* source, ToolkitBitmap* destination, COLORREF colour, int threshold,
                    int lightness);
// Pixels on an edge (a neighbour's grey differs by more than the threshold) become the average of
// the dimension x dimension box around them. Threshold 0 .. 255, dimension 1 .. 1000.
int ImgAntiAlias(ToolkitBitmap* bitmap, int threshold, int dimension);
int ImgAntiAlias(const ToolkitBitmap* source, ToolkitBitmap* destination, int threshold, int dimension);
