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

    // After Attach: notes where every MCU row starts among the decoded blocks, so that bands of
    // rows can take their blocks side by side (AttachBand); cinfo reads on as Attach left it.
    bool IndexRows(const jpeg_decompress_struct& c);

    // A place among the decoded blocks, with the DC values before it.
    struct Cursor
    {
        size_t segment = 0, next = 0;
        const JCOEF* ac = nullptr;
        int last[MAX_COMPS_IN_SCAN] = {};
    };

    // A decompressor of its own for one band, started at the same scale and colours on the same
    // header (its height, maybe, only what is left from the band's first row on); after Locate or
    // IndexRows. It decodes its MCUs from the located rows on the fly, or takes them from the
    // indexed rows.
    struct Band
    {
        const JpegScanDecoder* scan = nullptr;
        size_t mcu = 0, ready = SIZE_MAX;
        uint64_t pos = 0;
        int last[MAX_COMPS_IN_SCAN] = {};
        Cursor at;
    };
    // firstMcu: the MCU of the picture that c's first MCU is (c seeing the picture from there on).
    void AttachBand(jpeg_decompress_struct& c, Band& band, size_t firstMcu = 0) const;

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
    static boolean DecodeIndexedMcu(j_decompress_ptr c, JBLOCKROW* blocks);
    // The next MCU's blocks from `at` on, into blocks when given.
    void Take(Cursor& at, JBLOCKROW* blocks) const;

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
    Cursor m_cursor;
    std::vector<Cursor> m_rows;
    size_t m_mcusPerRow = 0;
};
