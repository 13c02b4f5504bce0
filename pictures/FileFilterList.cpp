/*
 * Stops at the first filter whose answer settles the matter; modes other than 0 and 1 pass
 * everything.
 */
#include "pictures/FileFilterList.h"

bool CFileFilterList::Matches(const CString& strPath)
{
    if (m_nMode != 0 && m_nMode != 1) return true;
    const bool bAll = m_nMode == 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        CFileFilter* pFilter = GetNext(pos);
        if (pFilter->Matches(strPath) != bAll) return !bAll;
    }
    return bAll;
}
