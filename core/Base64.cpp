/*
 * Converts bytes to Base64 text and back, using two tables built from one alphabet string.
 * Encoding writes full lines through a fast loop, then the last line with its padding; the
 * global-memory version computes the exact length first and locks both blocks around that work.
 * Decoding runs character by character through a bit accumulator into a block sized by an upper
 * bound.
 */
#include "core/Base64.h"

#include <cstdint>
#include <cstring>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable
{
    // The 6-bit value of a character, or -1 outside the alphabet; the type is signed so that the
    // decoder can test for a negative value.
    signed char value[256];
    DecodeTable()
    {
        std::memset(value, -1, sizeof value);
        for (int i = 0; i < 64; ++i) value[(unsigned char)kAlphabet[i]] = (signed char)i;
    }
};

const DecodeTable kDecode;

// The two characters of every 12-bit value, so a group of three bytes takes two look-ups.
struct PairTable
{
    uint16_t pair[4096];
    PairTable()
    {
        for (int i = 0; i < 4096; ++i) {
            const char two[2] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
            std::memcpy(&pair[i], two, 2);
        }
    }
};

const PairTable kPairs;

// The four characters of the 24-bit group in the low bits of v.
inline void putGroup(char* o, uint32_t v)
{
    // v must stay below 2^24, or the first index leaves the table. For the bytes of "Man", v is
    // 0x4D616E: index 0x4D6 gives "TW" and 0x16E gives "Fu".
    std::memcpy(o, &kPairs.pair[v >> 12], 2);
    std::memcpy(o + 2, &kPairs.pair[v & 4095], 2);
}

// The source bytes, or null for an empty count; false when the block cannot be locked.
bool lockSource(HGLOBAL hSource, DWORD dwCount, const BYTE*& p)
{
    // An empty source is never locked and its handle may be null; callers therefore unlock only
    // when the pointer is set.
    p = nullptr;
    if (dwCount == 0) return true;
    if (!hSource || GlobalSize(hSource) < dwCount) return false;
    p = static_cast<const BYTE*>(GlobalLock(hSource));
    return p != nullptr;
}

size_t groupsPerLine(int nLineLength) { return nLineLength >= 4 ? size_t(nLineLength / 4) : 1; }

} // namespace

size_t Base64EncodedLength(size_t nCount, int nLineLength)
{
    const size_t groups = (nCount + 2) / 3;
    const size_t perLine = groupsPerLine(nLineLength);
    // 100 bytes at line length 76 make 34 groups, 19 to a line: 136 characters plus two line ends
    // of 2, so 140.
    return groups * 4 + (groups + perLine - 1) / perLine * 2;
}

size_t Base64Encode(const BYTE* pSource, size_t nCount, char* pOut, int nLineLength)
{
    const BYTE* src = pSource;
    char* o = pOut;
    const size_t perLine = groupsPerLine(nLineLength);
    const size_t lineBytes = perLine * 3;
    // Whole lines first, each followed by more source: every group there may load four bytes.
    size_t left = nCount;
    while (left > lineBytes) {
        for (size_t g = 0; g < perLine; ++g, src += 3, o += 4) {
            uint32_t w;
            std::memcpy(&w, src, 4);
            // The swap brings the first source byte to the top of the little-endian word; the
            // shift drops the fourth byte, which belongs to the next group.
            putGroup(o, __builtin_bswap32(w) >> 8);
        }
        *o++ = '\r';
        *o++ = '\n';
        left -= lineBytes;
    }
    // The last line with its padding.
    for (; left >= 3; src += 3, left -= 3, o += 4) putGroup(o, uint32_t(src[0]) << 16 | uint32_t(src[1]) << 8 | src[2]);
    if (left > 0) {
        const uint32_t v = uint32_t(src[0]) << 16 | (left > 1 ? uint32_t(src[1]) << 8 : 0);
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = left > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
    if (nCount > 0) {
        *o++ = '\r';
        *o++ = '\n';
    }
    return size_t(o - pOut);
}

HGLOBAL Base64EncodeGlobal(HGLOBAL hSource, DWORD dwCount, DWORD* pdwOutLength, int nLineLength)
{
    const BYTE* src;
    if (!lockSource(hSource, dwCount, src)) return nullptr;
    const size_t length = Base64EncodedLength(dwCount, nLineLength);
    HGLOBAL hOut = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    char* out = hOut ? static_cast<char*>(GlobalLock(hOut)) : nullptr;
    if (!out) {
        if (hOut) GlobalFree(hOut);
        if (src) GlobalUnlock(hSource);
        return nullptr;
    }
    const size_t n = Base64Encode(src, dwCount, out, nLineLength);
    out[n] = '\0';
    if (pdwOutLength) *pdwOutLength = DWORD(n);
    GlobalUnlock(hOut);
    if (src) GlobalUnlock(hSource);
    return hOut;
}

HGLOBAL Base64DecodeGlobal(HGLOBAL hSource, DWORD dwCount, DWORD* pdwOutLength)
{
    const BYTE* src;
    if (!lockSource(hSource, dwCount, src)) return nullptr;
    // Enough for the result and its closing zero even when the count is no multiple of 4: 7
    // characters reserve 7 bytes and yield at most 5 plus the zero.
    HGLOBAL hOut = GlobalAlloc(GMEM_MOVEABLE, size_t(dwCount) / 4 * 3 + 4);
    BYTE* out = hOut ? static_cast<BYTE*>(GlobalLock(hOut)) : nullptr;
    if (!out) {
        if (hOut) GlobalFree(hOut);
        if (src) GlobalUnlock(hSource);
        return nullptr;
    }
    BYTE* o = out;
    DWORD acc = 0;
    int bits = 0;
    for (DWORD i = 0; i < dwCount; ++i) {
        const int v = kDecode.value[src[i]];
        if (v < 0) continue;
        // Old bits run off the top of acc harmlessly, since at most 12 are pending here.
        acc = (acc << 6) | DWORD(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *o++ = BYTE(acc >> bits);
        }
    }
    *o = 0;
    if (pdwOutLength) *pdwOutLength = DWORD(o - out);
    GlobalUnlock(hOut);
    if (src) GlobalUnlock(hSource);
    return hOut;
}
