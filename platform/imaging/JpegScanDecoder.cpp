#include "platform/imaging/JpegScanDecoder.h"

#include "platform/base/RowPool.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include <jpegint.h>

namespace {

// Zigzag to natural order; the extra entries catch run lengths that step past the end, as
// libjpeg's own table does.
const int kNatural[64 + 16] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33,
                               40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36,
                               29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54,
                               47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63};

constexpr size_t kPadBytes = 512; // zeros past the data: a block read from there stays inside
constexpr size_t kMaxAcBytes = size_t(64) << 20;

// The 64 bits from bit `pos` on, first bit highest; at least 57 of them are real.
inline uint64_t Peek(const uint8_t* d, uint64_t pos)
{
    uint64_t v;
    std::memcpy(&v, d + (pos >> 3), 8);
    return __builtin_bswap64(v) << (pos & 7);
}

inline int Extend(int r, int s) { return r < (1 << (s - 1)) ? r - (1 << s) + 1 : r; }

} // namespace

struct JpegScanDecoder::Table
{
    static constexpr int kFastBits = 11;
    // (bits << 8) | symbol, bits being the code's length with the value bits that follow it
    // (the symbol's low four bits); 0 for the longer codes.
    uint16_t fast[1 << kFastBits];
    int32_t maxcode[18];
    int32_t valoffset[18];
    uint8_t huffval[256];
    bool built = false;

    bool Build(const JHUFF_TBL* t)
    {
        if (!t) return false;
        int huffsize[257];
        uint32_t huffcode[257];
        int p = 0;
        for (int l = 1; l <= 16; ++l) {
            const int n = t->bits[l];
            if (p + n > 256) return false;
            for (int i = 0; i < n; ++i) huffsize[p++] = l;
        }
        huffsize[p] = 0;
        uint32_t code = 0;
        int si = huffsize[0];
        p = 0;
        while (huffsize[p]) {
            while (huffsize[p] == si) huffcode[p++] = code++;
            if (code >= (1u << si)) return false;
            code <<= 1;
            ++si;
        }
        p = 0;
        for (int l = 1; l <= 16; ++l) {
            if (t->bits[l]) {
                valoffset[l] = p - (int32_t)huffcode[p];
                p += t->bits[l];
                maxcode[l] = (int32_t)huffcode[p - 1];
            } else {
                maxcode[l] = -1;
            }
        }
        std::memcpy(huffval, t->huffval, sizeof huffval);
        std::memset(fast, 0, sizeof fast);
        p = 0;
        for (int l = 1; l <= kFastBits; ++l)
            for (int i = 0; i < t->bits[l]; ++i, ++p) {
                uint32_t look = huffcode[p] << (kFastBits - l);
                for (int n = 1 << (kFastBits - l); n > 0; --n)
                    fast[look++] = uint16_t(((l + (t->huffval[p] & 15)) << 8) | t->huffval[p]);
            }
        built = true;
        return true;
    }

    // The symbol at the top of w and the bits of its code and value; -1 for bits no code of the
    // table starts.
    int Decode(uint64_t w, int& bits) const
    {
        const uint16_t e = fast[w >> (64 - kFastBits)];
        if (e) {
            bits = e >> 8;
            return e & 0xFF;
        }
        for (int l = kFastBits + 1; l <= 16; ++l) {
            const int32_t code = (int32_t)(w >> (64 - l));
            if (code <= maxcode[l]) {
                const int symbol = huffval[(code + valoffset[l]) & 0xFF];
                bits = l + (symbol & 15);
                return symbol;
            }
        }
        return -1;
    }
};

namespace {

struct Scan
{
    const uint8_t* data = nullptr;
    uint64_t bits = 0;
    int blocksInMcu = 0;
    const JpegScanDecoder::Table* dc[D_MAX_BLOCKS_IN_MCU] = {};
    const JpegScanDecoder::Table* ac[D_MAX_BLOCKS_IN_MCU] = {};
    bool acNeeded[D_MAX_BLOCKS_IN_MCU] = {};
    size_t keptStarts = 1 << 14; // block starts kept at the head of each run, where the true decoding meets it
};

// One block from bit pos; coef (natural order, zeroed) takes the AC terms when given. The bits
// are read 57 at a time: a symbol with its value takes at most 31 of them.
template <bool kKeepAc> bool DecodeBlock(const Scan& s, uint64_t& pos, int blkn, int& diff, JCOEF* coef)
{
    const uint8_t* d = s.data;
    uint64_t at = pos;
    uint64_t w = Peek(d, at);
    int bits;
    const int t = s.dc[blkn]->Decode(w, bits);
    if (t < 0 || t > 15) return false;
    diff = t ? Extend((int)((w << (bits - t)) >> (64 - t)), t) : 0;
    int used = bits;
    const JpegScanDecoder::Table& ac = *s.ac[blkn];
    for (int k = 1; k < 64; ++k) {
        if (used > 57 - 31) {
            at += (uint64_t)used;
            w = Peek(d, at);
            used = 0;
        }
        const uint64_t x = w << used;
        const int rs = ac.Decode(x, bits);
        if (rs < 0) return false;
        used += bits;
        const int r = rs >> 4, n = rs & 15;
        if (n) {
            k += r;
            if constexpr (kKeepAc) coef[kNatural[k]] = (JCOEF)Extend((int)((x << (bits - n)) >> (64 - n)), n);
        } else {
            if (r != 15) break;
            k += 15;
        }
    }
    pos = at + (uint64_t)used;
    return true;
}

} // namespace

struct JpegScanDecoder::Chunk
{
    struct Run
    {
        size_t first = 0, last = 0; // its blocks in diff
        size_t acFirst = 0;         // its first coefficient block in ac
        size_t startsFirst = 0;     // its first kept start
        int firstBlkn = 0;          // the place in the MCU of its first block
        uint64_t endPos = 0;        // the bit after its last block (where a failing one starts)
        int endBlkn = 0;
        bool erred = false;
    };
    std::vector<uint64_t> starts; // rising
    std::vector<int16_t> diff;    // each block's DC difference
    std::vector<JCOEF> ac;        // 64 for each block whose AC terms count, natural order
    std::vector<Run> runs;

    // Blocks from (pos, b) on while they start before limit; stops at a code error.
    void DecodeRun(const Scan& s, uint64_t pos, int b, uint64_t limit)
    {
        Run run;
        run.first = diff.size();
        run.acFirst = ac.size() / 64;
        run.startsFirst = starts.size();
        run.firstBlkn = b;
        size_t kept = 0;
        while (pos < limit) {
            JCOEF* coef = nullptr;
            if (s.acNeeded[b]) {
                ac.resize(ac.size() + 64);
                coef = ac.data() + ac.size() - 64;
            }
            uint64_t p = pos;
            int d = 0;
            if (!(coef ? DecodeBlock<true>(s, p, b, d, coef) : DecodeBlock<false>(s, p, b, d, nullptr))) {
                if (coef) ac.resize(ac.size() - 64);
                run.erred = true;
                break;
            }
            if (kept < s.keptStarts) {
                starts.push_back(pos);
                ++kept;
            }
            diff.push_back((int16_t)d);
            pos = p;
            if (++b == s.blocksInMcu) b = 0;
        }
        run.last = diff.size();
        run.endPos = pos;
        run.endBlkn = b;
        runs.push_back(run);
    }

    // From a guessed block boundary at `from`; after a code error the guess starts again at the next byte.
    void DecodeGuessing(const Scan& s, uint64_t from, uint64_t limit)
    {
        uint64_t pos = from;
        while (pos < limit) {
            DecodeRun(s, pos, 0, limit);
            if (!runs.back().erred) break;
            pos = (runs.back().endPos / 8 + 1) * 8;
        }
    }

    // The run and block that start at bit pos in place b of the MCU, if a kept start is there.
    const Run* Find(uint64_t pos, int b, int blocksInMcu, size_t& look, size_t& block) const
    {
        auto it = std::lower_bound(starts.begin() + (ptrdiff_t)look, starts.end(), pos);
        look = (size_t)(it - starts.begin());
        if (it == starts.end() || *it != pos) return nullptr;
        auto r = std::upper_bound(runs.begin(), runs.end(), look,
                                  [](size_t k, const Run& run) { return k < run.startsFirst; });
        const Run& run = *(r - 1);
        const size_t i = look - run.startsFirst;
        if ((run.firstBlkn + (int)(i % (size_t)blocksInMcu)) % blocksInMcu != b) return nullptr;
        block = run.first + i;
        return &run;
    }

    // Where the coefficient block of block i of run starts in ac.
    size_t AcIndex(const Scan& s, const Run& run, size_t i) const
    {
        size_t k = run.acFirst;
        for (size_t j = run.first, b = (size_t)run.firstBlkn; j < i; ++j) {
            k += s.acNeeded[b];
            if (++b == (size_t)s.blocksInMcu) b = 0;
        }
        return k;
    }
};

namespace {

// Stuffed zero bytes out of [p, end), up to the first marker; into out when given.
struct Unstuffed
{
    size_t bytes = 0;
    const uint8_t* marker = nullptr; // its first 0xFF
    uint8_t code = 0;
    bool cut = false; // 0xFF at the very end
};

Unstuffed Unstuff(const uint8_t* p, const uint8_t* end, const uint8_t* dataEnd, uint8_t* out)
{
    Unstuffed u;
    while (p < end) {
        const uint8_t* ff = static_cast<const uint8_t*>(std::memchr(p, 0xFF, (size_t)(end - p)));
        const uint8_t* stop = ff ? ff : end;
        if (out) std::memcpy(out + u.bytes, p, (size_t)(stop - p));
        u.bytes += (size_t)(stop - p);
        if (!ff) break;
        const uint8_t* q = ff + 1;
        while (q < dataEnd && *q == 0xFF) ++q;
        if (q >= dataEnd) {
            u.cut = true;
            break;
        }
        if (*q != 0) {
            u.marker = ff;
            u.code = *q;
            break;
        }
        if (out) out[u.bytes] = 0xFF;
        ++u.bytes;
        p = q + 1;
    }
    return u;
}

} // namespace

struct JpegScanDecoder::Located
{
    struct Row
    {
        uint64_t pos;
        int last[MAX_COMPS_IN_SCAN];
    };
    Scan s;
    Table tables[2][NUM_HUFF_TBLS];
    std::unique_ptr<uint8_t[]> data;
    std::vector<Row> rows; // where each MCU row starts, with the DC values before it
    size_t mcusPerRow = 0, mcus = 0;
    int component[D_MAX_BLOCKS_IN_MCU] = {};
};

JpegScanDecoder::JpegScanDecoder() = default;
JpegScanDecoder::~JpegScanDecoder() = default;

bool JpegScanDecoder::Attach(jpeg_decompress_struct& c) { return Split(c, false); }

bool JpegScanDecoder::Locate(jpeg_decompress_struct& c) { return Split(c, true); }

bool JpegScanDecoder::Split(jpeg_decompress_struct& c, bool full)
{
    if (c.progressive_mode || c.arith_code || c.restart_interval || c.data_precision != 8 ||
        jpeg_has_multiple_scans(&c) || c.Ss != 0 || c.Se != 63 || c.Ah != 0 || c.Al != 0 || c.unread_marker || !c.src ||
        !c.entropy || c.blocks_in_MCU < 1 || c.blocks_in_MCU > D_MAX_BLOCKS_IN_MCU)
        return false;
    CRowPool& pool = CRowPool::Shared();
    const int threads = pool.GetThreadLimit();
    const uint8_t* begin = c.src->next_input_byte;
    const size_t avail = c.src->bytes_in_buffer;
    if (threads < 2 || !begin || avail < kMinScanBytes) return false;

    auto located = std::make_unique<Located>();
    Scan& s = located->s;
    auto& tables = located->tables;
    s.blocksInMcu = c.blocks_in_MCU;
    if (full) s.keptStarts = SIZE_MAX;
    size_t acPerMcu = 0;
    for (int b = 0; b < s.blocksInMcu; ++b) {
        const jpeg_component_info* comp = c.cur_comp_info[c.MCU_membership[b]];
        const int dcNo = comp->dc_tbl_no, acNo = comp->ac_tbl_no;
        if (dcNo < 0 || dcNo >= NUM_HUFF_TBLS || acNo < 0 || acNo >= NUM_HUFF_TBLS) return false;
        if (!tables[0][dcNo].built && !tables[0][dcNo].Build(c.dc_huff_tbl_ptrs[dcNo])) return false;
        if (!tables[1][acNo].built && !tables[1][acNo].Build(c.ac_huff_tbl_ptrs[acNo])) return false;
        s.dc[b] = &tables[0][dcNo];
        s.ac[b] = &tables[1][acNo];
#if JPEG_LIB_VERSION >= 70
        s.acNeeded[b] = !full && comp->component_needed && comp->DCT_h_scaled_size > 1;
#else
        s.acNeeded[b] = !full && comp->component_needed && comp->DCT_scaled_size > 1;
#endif
        located->component[b] = c.MCU_membership[b];
        acPerMcu += s.acNeeded[b];
    }
    const size_t mcus = (size_t)c.MCUs_per_row * c.MCU_rows_in_scan;
    const size_t total = mcus * (size_t)s.blocksInMcu;
    if (total == 0 || mcus * acPerMcu > kMaxAcBytes / (64 * sizeof(JCOEF))) return false;
    const int n = (int)std::clamp<size_t>(avail / (64 * 1024), 1, (size_t)threads);

    try {
        // The data without its stuffed zero bytes, up to the marker that ends it (the end of the
        // picture, or libjpeg decodes it itself), unstuffed in pieces that start after no 0xFF.
        const uint8_t* const end = begin + avail;
        std::vector<const uint8_t*> cut((size_t)n + 1);
        cut[0] = begin;
        cut[(size_t)n] = end;
        for (size_t i = 1; i < (size_t)n; ++i) {
            const uint8_t* p = std::max(begin + avail * i / (size_t)n, cut[i - 1]);
            while (p < end && p > begin && p[-1] == 0xFF) ++p;
            cut[i] = p;
        }
        std::vector<Unstuffed> pieces((size_t)n);
        pool.Run(0, n, CRowPool::kSplitThreshold, 1, [&](LONG first, LONG last) {
            for (LONG i = first; i < last; ++i)
                pieces[(size_t)i] = Unstuff(cut[(size_t)i], cut[(size_t)i + 1], end, nullptr);
        });
        std::vector<size_t> offset((size_t)n + 1, 0);
        const uint8_t* marker = nullptr;
        int used = 0;
        while (used < n && !marker) {
            const Unstuffed& u = pieces[(size_t)used];
            if (u.cut || (u.marker && u.code != 0xD9)) return false;
            offset[(size_t)used + 1] = offset[(size_t)used] + u.bytes;
            marker = u.marker;
            ++used;
        }
        if (!marker) return false;
        const size_t bytes = offset[(size_t)used];
        // Left uninitialised: the pieces fill it on their threads.
        located->data.reset(new uint8_t[bytes + kPadBytes]);
        uint8_t* const data = located->data.get();
        std::memset(data + bytes, 0, kPadBytes);
        pool.Run(0, used, CRowPool::kSplitThreshold, 1, [&](LONG first, LONG last) {
            for (LONG i = first; i < last; ++i)
                Unstuff(cut[(size_t)i], cut[(size_t)i + 1], end, data + offset[(size_t)i]);
        });
        s.bits = (uint64_t)bytes * 8;
        s.data = data;

        // Every share decoded from a guess, the first from the true start.
        std::vector<Chunk> chunks((size_t)n);
        std::vector<uint64_t> from((size_t)n + 1);
        for (size_t t = 0; t <= (size_t)n; ++t) from[t] = (uint64_t)(bytes * t / (size_t)n) * 8;
        pool.Run(0, n, CRowPool::kSplitThreshold, 1, [&](LONG first, LONG last) {
            for (LONG t = first; t < last; ++t) {
                Chunk& ch = chunks[(size_t)t];
                ch.diff.reserve(total / (size_t)n + total / (size_t)n / 8 + 64);
                if (t == 0)
                    ch.DecodeRun(s, 0, 0, from[1]);
                else
                    ch.DecodeGuessing(s, from[(size_t)t], from[(size_t)t + 1]);
            }
        });

        // Follow the true decoding through the shares: where it meets a share's block boundary
        // in the same place of the MCU, the share's blocks from there on are the true ones; up to
        // there, it decodes the blocks itself.
        struct Part
        {
            const Chunk* chunk;
            size_t first, count, acIndex;
        };
        std::vector<Part> parts;
        Chunk own;
        const Chunk::Run& head = chunks[0].runs.front();
        parts.push_back({&chunks[0], head.first, head.last - head.first, head.acFirst});
        size_t done = head.last - head.first;
        if (head.erred && done < total) return false;
        uint64_t pos = head.endPos;
        int blkn = head.endBlkn;
        size_t t = 1, look = 0;
        while (done < total) {
            if (t < (size_t)n) {
                const Chunk& ch = chunks[t];
                size_t block = 0;
                if (const Chunk::Run* run = ch.Find(pos, blkn, s.blocksInMcu, look, block)) {
                    parts.push_back({&ch, block, run->last - block, ch.AcIndex(s, *run, block)});
                    done += run->last - block;
                    pos = run->endPos;
                    blkn = run->endBlkn;
                    if (run->erred) {
                        if (done < total) return false;
                        break;
                    }
                    ++t;
                    look = 0;
                    continue;
                }
                if (pos >= from[t + 1]) { // this share never fell into step
                    ++t;
                    look = 0;
                    continue;
                }
            } else if (pos >= s.bits) {
                return false; // blocks missing: libjpeg fills them in its own way
            }
            const size_t before = own.diff.size();
            own.DecodeRun(s, pos, blkn, pos + 1);
            const Chunk::Run& run = own.runs.back();
            if (run.erred) return false;
            Part& tail = parts.back();
            if (tail.chunk == &own && tail.first + tail.count == before)
                ++tail.count;
            else
                parts.push_back({&own, before, 1, run.acFirst});
            ++done;
            pos = run.endPos;
            blkn = run.endBlkn;
        }
        // The last block must end inside the data: past it libjpeg would read zeros and warn.
        if (done == total && pos > s.bits) return false;
        parts.back().count -= done - total;

        if (full) {
            // Where each MCU row starts: the bands decode from there.
            Located& l = *located;
            l.mcusPerRow = c.MCUs_per_row;
            l.mcus = mcus;
            const size_t rowBlocks = l.mcusPerRow * (size_t)s.blocksInMcu;
            l.rows.reserve(c.MCU_rows_in_scan);
            Located::Row row{};
            size_t g = 0;
            for (const Part& part : parts)
                for (size_t i = part.first; i < part.first + part.count; ++i, ++g) {
                    if (g % rowBlocks == 0) {
                        row.pos = part.chunk->starts[i];
                        l.rows.push_back(row);
                    }
                    int& v = row.last[l.component[g % (size_t)s.blocksInMcu]];
                    v = (int)((unsigned)v + (unsigned)part.chunk->diff[i]);
                }
            m_located = std::move(located);
            return true;
        }

        m_segments.clear();
        for (const Part& part : parts)
            if (part.count)
                m_segments.push_back(
                    {part.chunk->diff.data() + part.first, part.count, part.chunk->ac.data() + 64 * part.acIndex});
        for (Chunk& ch : chunks) {
            m_diffStore.push_back(std::move(ch.diff));
            m_acStore.push_back(std::move(ch.ac));
        }
        m_diffStore.push_back(std::move(own.diff));
        m_acStore.push_back(std::move(own.ac));

        for (int b = 0; b < s.blocksInMcu; ++b) {
            m_acNeeded[b] = s.acNeeded[b];
            m_component[b] = c.MCU_membership[b];
        }
        m_blocksInMcu = s.blocksInMcu;
        m_cursor = Cursor();
        if (!m_segments.empty()) m_cursor.ac = m_segments[0].ac;
        c.client_data = this;
        c.entropy->decode_mcu = &JpegScanDecoder::DecodeMcu;
        // libjpeg goes on reading markers at the end of the scan.
        c.src->next_input_byte = marker;
        c.src->bytes_in_buffer = (size_t)(end - marker);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void JpegScanDecoder::Take(Cursor& at, JBLOCKROW* blocks) const
{
    for (int b = 0; b < m_blocksInMcu; ++b) {
        while (at.segment < m_segments.size() && at.next == m_segments[at.segment].count) {
            if (++at.segment < m_segments.size()) at.ac = m_segments[at.segment].ac;
            at.next = 0;
        }
        if (at.segment == m_segments.size()) return;
        const Segment& seg = m_segments[at.segment];
        int& v = at.last[m_component[b]];
        v = (int)((unsigned)v + (unsigned)seg.diff[at.next++]);
        const JCOEF* ac = nullptr;
        if (m_acNeeded[b]) {
            ac = at.ac;
            at.ac += 64;
        }
        if (!blocks || !blocks[b]) continue;
        JCOEF* block = blocks[b][0];
        if (ac) std::memcpy(block, ac, 64 * sizeof(JCOEF));
        block[0] = (JCOEF)v;
    }
}

boolean JpegScanDecoder::DecodeMcu(j_decompress_ptr c, JBLOCKROW* blocks)
{
    auto* self = static_cast<JpegScanDecoder*>(c->client_data);
    self->Take(self->m_cursor, blocks);
    return TRUE;
}

bool JpegScanDecoder::IndexRows(const jpeg_decompress_struct& c)
{
    if (m_located || m_segments.empty() || !c.MCUs_per_row) return false;
    try {
        m_mcusPerRow = c.MCUs_per_row;
        m_rows.clear();
        m_rows.reserve(c.MCU_rows_in_scan);
        // The DC values summed through the segments, a cursor kept at each row's first block.
        const size_t rowBlocks = m_mcusPerRow * (size_t)m_blocksInMcu;
        Cursor at = m_cursor;
        size_t g = 0;
        int b = 0;
        m_rows.push_back(at);
        for (at.segment = 0; at.segment < m_segments.size() && m_rows.size() < c.MCU_rows_in_scan; ++at.segment) {
            const Segment& seg = m_segments[at.segment];
            at.ac = seg.ac;
            for (at.next = 0; at.next < seg.count;) {
                int& v = at.last[m_component[b]];
                v = (int)((unsigned)v + (unsigned)seg.diff[at.next++]);
                at.ac += m_acNeeded[b] ? 64 : 0;
                if (++b == m_blocksInMcu) b = 0;
                if (++g % rowBlocks == 0 && m_rows.size() < c.MCU_rows_in_scan) m_rows.push_back(at);
            }
        }
    } catch (const std::bad_alloc&) {
        m_rows.clear();
        return false;
    }
    return true;
}

boolean JpegScanDecoder::DecodeIndexedMcu(j_decompress_ptr c, JBLOCKROW* blocks)
{
    Band& band = *static_cast<Band*>(c->client_data);
    const JpegScanDecoder& self = *band.scan;
    const size_t m = band.mcu++;
    if (!blocks) return TRUE; // skipped rows
    if (band.ready != m) {
        const size_t row = m / self.m_mcusPerRow;
        if (row >= self.m_rows.size()) return TRUE;
        band.at = self.m_rows[row];
        for (size_t k = row * self.m_mcusPerRow; k < m; ++k) self.Take(band.at, nullptr);
    }
    self.Take(band.at, blocks);
    band.ready = m + 1;
    return TRUE;
}

void JpegScanDecoder::AttachBand(jpeg_decompress_struct& c, Band& band, size_t firstMcu) const
{
    band = Band();
    band.scan = this;
    band.mcu = firstMcu;
    c.client_data = &band;
    c.entropy->decode_mcu = m_located ? &JpegScanDecoder::DecodeBandMcu : &JpegScanDecoder::DecodeIndexedMcu;
}

boolean JpegScanDecoder::DecodeBandMcu(j_decompress_ptr c, JBLOCKROW* blocks)
{
    Band& band = *static_cast<Band*>(c->client_data);
    const Located& l = *band.scan->m_located;
    const size_t m = band.mcu++;
    if (!blocks || m >= l.mcus) return TRUE; // skipped rows
    JBLOCK scratch;
    auto decode = [&](JBLOCKROW* into) {
        for (int b = 0; b < l.s.blocksInMcu; ++b) {
            JCOEF* block = into && into[b] ? into[b][0] : scratch;
            std::memset(block, 0, sizeof(JBLOCK));
            int d = 0;
            // The located rows were decoded without a code error up to the last block.
            DecodeBlock<true>(l.s, band.pos, b, d, block);
            int& v = band.last[l.component[b]];
            v = (int)((unsigned)v + (unsigned)d);
            block[0] = (JCOEF)v;
        }
    };
    if (band.ready != m) {
        const size_t row = m / l.mcusPerRow;
        band.pos = l.rows[row].pos;
        std::copy(std::begin(l.rows[row].last), std::end(l.rows[row].last), band.last);
        for (size_t k = row * l.mcusPerRow; k < m; ++k) decode(nullptr);
    }
    decode(blocks);
    band.ready = m + 1;
    return TRUE;
}
