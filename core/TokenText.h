// Words of mail header lines: letters, digits, "-", "/" and "."; every other character ends a word.
#pragma once

// True when the word of nLength characters at pToken is the keyword, letters compared without
// regard to case (ASCII only).
bool MatchTokenNoCase(const char* pToken, int nLength, const char* pszKeyword);
bool IsTokenSeparator(char ch);
// Replaces every separator of the zero-terminated text by a zero byte, so that the text ends
// before its first separator.
void CutAtSeparators(char* pszText);
