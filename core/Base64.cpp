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
    size_t inLine = 0;
    for (size_t i = 0; i < dwCount; i += 3) {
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
