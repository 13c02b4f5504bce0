// Frames as a scanner delivers them, and their conversion into a 24-bit packed DIB.
#pragma once

#include "platform/base/Win32Types.h"

#include <cstdint>
#include <vector>

enum class ScanFrameFormat { Gray, Rgb, Red, Green, Blue };

struct ScanFrame
{
    ScanFrameFormat format = ScanFrameFormat::Gray;
    int depth = 8; // bits per sample: 1, 8 or 16 (16-bit samples in host byte order)
    int pixelsPerLine = 0;
    int bytesPerLine = 0; // may exceed what the pixels need; the rest of a line is skipped
    int lines = 0;
    std::vector<BYTE> data; // lines × bytesPerLine bytes
};

// Largest packed DIB the acquisition hands over (its size is kept in a signed 32-bit count).
constexpr int64_t kMaxScanDibBytes = 0x7FFFFFFF;
constexpr int kMaxScanSide = 0x7FFF * 4;

// True when the frame's geometry is consistent and its data holds every line.
bool ScanFrameIsWhole(const ScanFrame& frame);
// Bytes of a 24-bit packed DIB of that size with its 40-byte header; -1 when too large.
int64_t ScanDibBytes(int width, int height);

// One grey, line-art or RGB frame, or three single-channel frames (red, green and blue in any
// order), into a global block holding a bottom-up 24-bit packed DIB with the given resolution.
// Null when the frames are incomplete, disagree in size, or the picture would be too large.
HGLOBAL ScanFramesToDib(const ScanFrame* frames, int count, int dpi);
