// Several file filters asked in the order they were added: in mode 0 every one must pass, in
// mode 1 one is enough (an empty list then passes nothing). The filters are not owned.
#pragma once

#include "pictures/FileFilter.h"
#include "platform/mfc/TypedPtr.h"

class CFileFilterList : public CTypedPtrList<CObList, CFileFilter*>
{
public:
    CFileFilterList() = default;

    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    bool Matches(const CString& strPath);

private:
    int m_nMode = 0;
};
