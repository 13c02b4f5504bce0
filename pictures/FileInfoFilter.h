// Compares the bits per pixel a picture file is stored with against a reference value: flag 1
// passes equal depths, 2 depths below the reference, 4 depths above it. A file the picture
// information cannot be read from never passes.
#pragma once

#include "pictures/FileFilter.h"

class CFileInfoFilter : public CFileFilter
{
public:
    CFileInfoFilter() = default;

    void SetValue(int nReference) { m_nReference = nReference; }
    int GetValue() const { return m_nReference; }
    void SetFlags(DWORD dwClear, DWORD dwSet) override;
    bool Matches(const CString& strPath) override;

private:
    int m_nReference = 32;
};
