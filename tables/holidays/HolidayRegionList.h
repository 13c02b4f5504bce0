// The holiday regions in order; the list owns them.
#pragma once

#include <vector>

class CHolidayRegion;

class CHolidayRegionList
{
public:
    CHolidayRegionList() = default;
    ~CHolidayRegionList();
    CHolidayRegionList(const CHolidayRegionList&) = delete;
    CHolidayRegionList& operator=(const CHolidayRegionList&) = delete;

    int GetCount() const { return (int)m_regions.size(); }
    CHolidayRegion* GetAt(int nIndex) const;
    const std::vector<CHolidayRegion*>& GetRegions() const { return m_regions; }
    void AddTail(CHolidayRegion* pRegion) { m_regions.push_back(pRegion); }
    // Deletes the region; false when the list does not hold it.
    bool Remove(CHolidayRegion* pRegion);
    void RemoveAll();
    // The regions by value, reusing the regions held in order.
    void CopyFrom(const CHolidayRegionList* pSource);

private:
    std::vector<CHolidayRegion*> m_regions;
};
