// One remembered answer of the page mapping: for a printer driver and a paper name, the position
// of the paper in the driver's paper list.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

struct CPageMappingEntry
{
    UINT m_nPaperIndex = 0;
    CString m_strDriverName;
    CString m_strPaperName;
};
