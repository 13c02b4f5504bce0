// The Huffman decoding of a large baseline JPEG scan on several threads, ahead of libjpeg.
// Each thread starts at a guessed block boundary inside its share of the data; the guess is
// checked against the true decoding coming from the share before, which always meets it after
// a few blocks (Huffman codes fall back into step), so the result is the one sequential
// decoding gives. libjpeg then takes the coefficients in place of its own entropy decoder and
// does the rest (inverse DCT, upsampling, colour) as always, so the pixels stay the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

class JpegScanDecoder
{
public:
    // Call after jpeg_start_decompress. True when the scan was decoded here and cinfo now reads
    // its coefficients from this object (which must outlive the decompression); false leaves
    // cinfo as it was, for libjpeg to decode as usual (small, progressive, arithmetic-coded or
    // restart-marked scans, coefficients too large to hold, damaged data).
    bool Attach(jpeg_decompress_struct& c);

    // For a full-size decode: finds where every MCU row starts, on the threads, so that bands of
    // rows can be decoded side by side (AttachBand); cinfo is left as it was. False as for Attach.
    bool Locate(jpeg_decompress_struct& c);

    // A decompressor of its own for one band, reading the same data, started at the same scale
    // and colours; after Locate. It decodes its MCUs from the located rows, on the fly.
    struct Band
    {
        const JpegScanDecoder* scan = nullptr;
        size_t mcu = 0, ready = SIZE_MAX;
        uint64_t pos = 0;
        int last[MAX_COMPS_IN_SCAN] = {};
    };
    void AttachBand(jpeg_decompress_struct& c, Band& band) const;

    JpegScanDecoder();
    ~JpegScanDecoder();

    // Bytes of entropy-coded data from which the scan is split.
    static constexpr size_t kMinScanBytes = 256 * 1024;

    struct Table;
    struct Chunk;
    struct Located;

private:
    bool Split(jpeg_decompress_struct& c, bool full);
    static boolean DecodeMcu(j_decompress_ptr c, JBLOCKROW* blocks);
    static boolean DecodeBandMcu(j_decompress_ptr c, JBLOCKROW* blocks);

    std::unique_ptr<Located> m_located;

    // Blocks of the true decoding, in stream order: a run of DC differences and the
    // coefficient blocks of those among them whose AC terms count.
    struct Segment
    {
        const int16_t* diff;
        size_t count;
        const JCOEF* ac;
    };
    std::vector<Segment> m_segments;
    std::vector<std::vector<int16_t>> m_diffStore;
    std::vector<std::vector<JCOEF>> m_acStore;
    bool m_acNeeded[D_MAX_BLOCKS_IN_MCU] = {};
    int m_component[D_MAX_BLOCKS_IN_MCU] = {};
    int m_blocksInMcu = 0;
    int m_last[MAX_COMPS_IN_SCAN] = {};
    size_t m_segment = 0, m_next = 0;
};
