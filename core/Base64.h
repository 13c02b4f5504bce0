// Base64 over global memory blocks: the standard alphabet with "=" padding, one codec for the
// texts kept in XML, the resource files and mail.
#pragma once

#include "platform/base/GlobalMemory.h"

#include <cstddef>

// The length of the Base64 text of nCount bytes laid out as Base64EncodeGlobal lays it out.
size_t Base64EncodedLength(size_t nCount, int nLineLength);
// Writes the Base64 text of the nCount bytes at pSource to pOut, which holds at least
// Base64EncodedLength(nCount, nLineLength) characters (no terminating zero is written); returns
// the count written.
size_t Base64Encode(const BYTE* pSource, size_t nCount, char* pOut, int nLineLength);

// A new block with the Base64 text of the first dwCount bytes of hSource and a terminating zero
// that *pdwOutLength does not count. After every nLineLength / 4 groups and after the last group
// a CR LF pair follows (after every group when nLineLength is below 4). Null when no block can be
// made or locked; the caller frees the block.
HGLOBAL Base64EncodeGlobal(HGLOBAL hSource, DWORD dwCount, DWORD* pdwOutLength, int nLineLength);
// A new block with the bytes decoded from the first dwCount characters of hSource, their count
// in *pdwOutLength (the block holds one zero byte more). Every character outside the alphabet
// (line breaks, spaces, "=") is skipped; a trailing group of two or three characters gives one
// or two bytes, a lone character none. Null when no block can be made or locked.
HGLOBAL Base64DecodeGlobal(HGLOBAL hSource, DWORD dwCount, DWORD* pdwOutLength);
