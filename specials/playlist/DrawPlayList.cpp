#include "specials/playlist/DrawPlayList.h"

#include "specials/playlist/CdTitleObject.h"

IMPLEMENT_DYNAMIC(CDrawPlayList, CDrawTable)

CDrawPlayList::~CDrawPlayList() { delete m_pCdTitle; }

CCdTitleObject* CDrawPlayList::DetachCdTitle()
{
    CCdTitleObject* p = m_pCdTitle;
    m_pCdTitle = nullptr;
    return p;
}

void CDrawPlayList::SetCdTitle(CCdTitleObject* pCdTitle)
{
    if (pCdTitle == m_pCdTitle) return;
    delete m_pCdTitle;
    m_pCdTitle = pCdTitle;
}
