/*
 * Compares and cuts words of header text byte by byte, with ASCII rules that no locale changes.
 */
#include "core/TokenText.h"

#include <cstring>

namespace {

char Fold(char ch) { return (ch >= 'a' && ch <= 'z') ? (char)(ch - 32) : ch; }

} // namespace

bool MatchTokenNoCase(const char* pToken, int nLength, const char* pszKeyword)
{
    if (nLength <= 0 || !pToken || !pszKeyword) return false;
    // The zero test ends the loop inside a shorter keyword: against "TEXT", a token of five
    // letters stops at index 4.
    for (int i = 0; i < nLength; ++i)
        if (pszKeyword[i] == 0 || Fold(pToken[i]) != Fold(pszKeyword[i])) return false;
    // The whole keyword, not just its beginning.
    return pszKeyword[nLength] == 0;
}

bool IsTokenSeparator(char ch)
{
    unsigned char c = (unsigned char)ch;
    bool word =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '/' || c == '.';
    return !word;
}

void CutAtSeparators(char* pszText)
{
    if (!pszText) return;
    // Measured before the loop, because the zeros written there would shorten the text.
    size_t n = std::strlen(pszText);
    for (size_t i = 0; i < n; ++i)
        if (IsTokenSeparator(pszText[i])) pszText[i] = 0;
}
