// UTF-8 text: encoding code points, letter case (ASCII, Latin-1 and Latin Extended-A) and
// length-limited cuts that keep sequences whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends cp as a UTF-8 sequence of one to four bytes.
void Utf8Append(std::string& out, char32_t cp);
// Decodes the sequence at s[i] and advances i past it. A byte that starts no valid sequence comes
// back as 0xDC00 + byte and advances i by one; Utf8AppendDecoded writes it back as that byte.
char32_t Utf8Decode(std::string_view s, size_t& i);
void Utf8AppendDecoded(std::string& out, char32_t cp);
// The length of the well-formed sequence at s[i] (shortest form, no surrogate, at most U+10FFFF)
// with its code point in cp; 0 when the bytes there start none.
size_t Utf8WellFormedLength(std::string_view s, size_t i, char32_t& cp);

std::string Utf8ToUpper(std::string_view s);
std::string Utf8ToLower(std::string_view s);
int Utf8CompareNoCase(std::string_view a, std::string_view b);
// The lowered characters Utf8CompareNoCase compares: keys made once order as it does.
std::u32string Utf8NoCaseKey(std::string_view s);
// The length of s cut to at most maxBytes without ending inside a UTF-8 sequence.
size_t Utf8CutLength(std::string_view s, size_t maxBytes);
// Windows-1252 bytes as UTF-8.
std::string Windows1252ToUtf8(std::string_view s);
// 8-bit text from files of the original system: kept when it is valid UTF-8, else read as
// Windows-1252.
std::string LegacyTextToUtf8(std::string_view s);
