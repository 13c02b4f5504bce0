/*
 * Owns the regions added to it and deletes them on removal, clearing or destruction. Each region
 * in turn deletes its holidays, so pointers to either end with the region.
 */
#include "tables/holidays/HolidayRegionList.h"

#include "tables/holidays/HolidayRegion.h"

#include <algorithm>

CHolidayRegionList::~CHolidayRegionList() { RemoveAll(); }

CHolidayRegion* CHolidayRegionList::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_regions.size()) return nullptr;
    return m_regions[size_t(nIndex)];
}

bool CHolidayRegionList::Remove(CHolidayRegion* pRegion)
{
    auto it = std::find(m_regions.begin(), m_regions.end(), pRegion);
    if (it == m_regions.end()) return false;
    delete *it;
    m_regions.erase(it);
    return true;
}

void CHolidayRegionList::RemoveAll()
{
    for (CHolidayRegion* p : m_regions) delete p;
    m_regions.clear();
}

void CHolidayRegionList::CopyFrom(const CHolidayRegionList* pSource)
{
    if (!pSource || pSource == this) return;
    // Regions are matched by position, not by id: the object at index 1 takes on whatever region
    // the source has at index 1. Objects are added or deleted only at the end.
    const size_t n = pSource->m_regions.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= m_regions.size()) m_regions.push_back(new CHolidayRegion);
        m_regions[i]->CopyFrom(pSource->m_regions[i]);
    }
    while (m_regions.size() > n) {
        delete m_regions.back();
        m_regions.pop_back();
    }
}
