// Fixtures and helpers shared by the imaging tests.
#pragma once

#include "support/TempDir.h"

#include "platform/base/RowPool.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImagingInternal.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace imaging_test {

inline std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(f), {});
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& data)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), (std::streamsize)data.size());
}

// The picture as red, green, blue, alpha bytes, top row first.
inline std::vector<BYTE> Rgba(const ToolkitBitmap& b)
{
    std::vector<BYTE> out((size_t)b.width * b.height * 4), row((size_t)b.width * 4);
    for (LONG y = 0; y < b.height; ++y) {
        imaging::ExpandRow(b, b.bottomUp ? b.height - 1 - y : y, row.data());
        for (LONG x = 0; x < b.width; ++x) {
            BYTE* o = &out[((size_t)y * b.width + x) * 4];
            o[0] = row[4 * x + 2];
            o[1] = row[4 * x + 1];
            o[2] = row[4 * x];
            o[3] = row[4 * x + 3];
        }
    }
    return out;
}

// Largest difference of a colour channel over the pixels that are not fully transparent in
// both, and of alpha over all pixels.
inline int MaxDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b, bool withAlpha = true)
{
    if (a.size() != b.size()) return 1000;
    int worst = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        if (withAlpha) worst = std::max(worst, std::abs(a[i + 3] - b[i + 3]));
        if (withAlpha && a[i + 3] == 0 && b[i + 3] == 0) continue;
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[i + k] - b[i + k]));
    }
    return worst;
}

// Mean absolute difference of the colour channels.
inline double MeanDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    if (a.size() != b.size() || a.empty()) return 1000;
    double sum = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (int k = 0; k < 3; ++k) sum += std::abs(a[i + k] - b[i + k]);
    return sum / (a.size() / 4 * 3);
}

// A 24-bit picture with smooth gradients and a few hard edges.
inline ToolkitBitmap Gradient(LONG w, LONG h)
{
    ToolkitBitmap b;
    ImgCreate(&b, w, h, 24);
    for (LONG y = 0; y < h; ++y) {
        BYTE* p = b.LineFromTop(y);
        for (LONG x = 0; x < w; ++x, p += 3) {
            p[0] = (BYTE)(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = (BYTE)(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = (BYTE)(((x / 8 + y / 8) & 1) ? 200 : 40);
        }
    }
    return b;
}

inline bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// ImageMagick's own program, not a wrapper found earlier on the path.
inline std::string Convert() { return std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert"; }

// Noise over a gradient, so that every band of rows holds different values.
inline ToolkitBitmap Noisy(int bitsPerPixel, LONG w, LONG h)
{
    ToolkitBitmap b;
    ImgCreate(&b, w, h, bitsPerPixel);
    uint32_t seed = 7;
    const int step = bitsPerPixel / 8;
    for (LONG y = 0; y < h; ++y) {
        BYTE* p = b.Row(y);
        for (LONG x = 0; x < w; ++x, p += step) {
            seed = seed * 1664525u + 1013904223u;
            p[0] = (BYTE)(x + (seed >> 28));
            p[1] = (BYTE)(y + (seed >> 26));
            p[2] = (BYTE)(seed >> 24);
            if (step == 4) p[3] = (BYTE)(x ^ y);
        }
    }
    return b;
}

class ThreadLimit
{
public:
    explicit ThreadLimit(int n) : m_previous(CRowPool::Shared().GetThreadLimit())
    {
        CRowPool::Shared().SetThreadLimit(n);
    }
    ~ThreadLimit() { CRowPool::Shared().SetThreadLimit(m_previous); }

private:
    int m_previous;
};

} // namespace imaging_test
