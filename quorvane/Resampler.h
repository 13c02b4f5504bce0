// Separable two-pass scaling of interleaved 8-bit channels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvane {

// Scales src (srcWidth x srcHeight pixels of `channels` bytes, rows srcStride apart) into dst,
// the bytes between a row's pixels and the next row set to zero.
// Throws std::bad_alloc when the work buffers cannot be had.
void ResamplePixels(const uint8_t* src, int srcWidth, int srcHeight, size_t srcStride, uint8_t* dst, int dstWidth,
                    int dstHeight, size_t dstStride, int channels);

} // namespace quorvane
