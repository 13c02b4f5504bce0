// The folder list's file filter: patterns "*.ext" (or "*.*"), cut from a text at ";", compared
// in lower case with the path's text from its last ".".
#pragma once

#include "pictures/FileFilter.h"
#include "platform/mfc/List.h"

class CExtensionFilter : public CFileFilter
{
public:
    explicit CExtensionFilter(const CString& strPatterns);
    ~CExtensionFilter() override = default;

    bool Matches(const CString& strPath) override;
    const CStringList& GetPatterns() const { return m_patterns; }

private:
    CStringList m_patterns;
    bool m_bAll = false; // "*.*" is among the patterns
};
