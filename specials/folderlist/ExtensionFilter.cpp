/*
 * Tests a path's ending against lower-cased patterns, which the constructor splits once and
 * Matches looks up as whole strings.
 */
#include "specials/folderlist/ExtensionFilter.h"

#include "platform/base/Utf8.h"

#include <string>

CExtensionFilter::CExtensionFilter(const CString& strPatterns)
{
    const std::string s = strPatterns.str();
    size_t start = 0;
    for (;;) {
        const size_t cut = s.find(';', start);
        // For the last piece cut is npos and substr stops at the text's end.
        m_patterns.AddTail(CString(Utf8ToLower(s.substr(start, cut - start)).c_str()));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    m_bAll = m_patterns.Find("*.*") != nullptr;
}

bool CExtensionFilter::Matches(const CString& strPath)
{
    if (m_bAll) return true;
    const std::string& s = strPath.str();
    const size_t dot = s.rfind('.');
    // "a.JPG" gives "*.jpg"; a path without a dot is used whole, so "readme" gives "*readme".
    const std::string key = "*" + Utf8ToLower(dot == std::string::npos ? s : s.substr(dot));
    return m_patterns.Find(CString(key.c_str())) != nullptr;
}
