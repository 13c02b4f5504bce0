#include "core/Base64.h"

#include <cstring>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable
{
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
    char pair[4096][2];
    PairTable()
    {
        for (int i = 0; i < 4096; ++i) {
            pair[i][0] = kAlphabet[i >> 6];
            pair[i][1] = kAlphabet[i & 63];
        }
    }
};

const PairTable kPairs;

// The source bytes, or null for an empty count; false when the block cannot be locked.
bool lockSource(HGLOBAL hSource, DWORD dwCount, const BYTE*& p)
{
    p = nullptr;
    if (dwCount == 0) return true;
    if (!hSource || GlobalSize(hSource) < dwCount) return false;
    p = static_cast<const BYTE*>(GlobalLock(hSource));
    return p != nullptr;
}

} // namespace

HGLOBAL Base64EncodeGlobal(HGLOBAL hSource, DWORD dwCount, DWORD* pdwOutLength, int nLineLength)
{
    const BYTE* src;
    if (!lockSource(hSource, dwCount, src)) return nullptr;
    const size_t groups = (size_t(dwCount) + 2) / 3;
    // A width below 4 still breaks after every group.
    const size_t perLine = nLineLength >= 4 ? size_t(nLineLength / 4) : 1;
    const size_t breaks = (groups + perLine - 1) / perLine;
    const size_t size = groups * 4 + breaks * 2 + 1;
    HGLOBAL hOut = GlobalAlloc(GMEM_MOVEABLE, size);
    char* out = hOut ? static_cast<char*>(GlobalLock(hOut)) : nullptr;
    if (!out) {
        if (hOut) GlobalFree(hOut);
        if (src) GlobalUnlock(hSource);
        return nullptr;
    }
    char* o = out;
    size_t i = 0;
    // Whole lines first, then the last line with its padding.
    const size_t lineBytes = perLine * 3;
    while (dwCount - i > lineBytes) {
        for (size_t g = 0; g < perLine; ++g, i += 3, o += 4) {
            const DWORD v = DWORD(src[i]) << 16 | DWORD(src[i + 1]) << 8 | src[i + 2];
            std::memcpy(o, kPairs.pair[v >> 12], 2);
            std::memcpy(o + 2, kPairs.pair[v & 4095], 2);
        }
        *o++ = '\r';
        *o++ = '\n';
    }
    size_t inLine = 0;
    for (; i < dwCount; i += 3) {
        const size_t left = dwCount - i;
        DWORD v = DWORD(src[i]) << 16;
        if (left > 1) v |= DWORD(src[i + 1]) << 8;
        if (left > 2) v |= src[i + 2];
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = left > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = left > 2 ? kAlphabet[v & 63] : '=';
        if (++inLine == perLine || i + 3 >= dwCount) {
            *o++ = '\r';
            *o++ = '\n';
            inLine = 0;
        }
    }
    *o = '\0';
    if (pdwOutLength) *pdwOutLength = DWORD(o - out);
    GlobalUnlock(hOut);
    if (src) GlobalUnlock(hSource);
    return hOut;
}

HGLOBAL Base64DecodeGlobal(HGLOBAL hSource, DWORD dwCount, DWORD* pdwOutLength)
{
    const BYTE* src;
    if (!lockSource(hSource, dwCount, src)) return nullptr;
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
