// The zones of one skin element: its drawing states, each with zones, resize hot spots and a
// window region. Skinned windows, buttons and controls carry it as their second base.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/base/Win32Types.h"
#include "ui/ZoneState.h"

#include <memory>
#include <vector>

class CDC;
class CSkinZone;
class IXMLElement;

class CXMLZoneSet
{
public:
    CXMLZoneSet() = default;
    virtual ~CXMLZoneSet();
    CXMLZoneSet(const CXMLZoneSet&) = delete;
    CXMLZoneSet& operator=(const CXMLZoneSet&) = delete;

    virtual void Resize(int width, int height);
    virtual void LoadZones();

    // Takes over the caller's reference and lets go of the element held before.
    void SetXMLNode(IXMLElement* pElement) { m_pElement.reset(pElement); }
    void SetXMLNode(XmlElementRef element) { m_pElement = std::move(element); }
    IXMLElement* GetXMLNode() const { return m_pElement; }
    void SetDesignSize(SIZE size) { m_designSize = size; }
    SIZE GetDesignSize() const { return m_designSize; }
    // Moves every unit's design rectangle to a new design size, then takes that size.
    void RebaseDesignSize(int width, int height);
    void ApplySize(int width, int height) { Resize(width, height); }

    // Draws the units of the current state that meet the clip rectangle.
    void Draw(CDC* pDC, const RECT& rcClip);
    LRESULT HitTest(POINT pt) const;
    // The current state's region, owned by the state.
    HRGN GetRegion() const;
    void SetState(int nState) { m_nCurrentState = nState; }
    int GetState() const { return m_nCurrentState; }
    int GetStateCount() const { return m_nStateCount; }
    void ClearStates();

    // The states as read; for owners that look at single zones.
    const CZoneState* GetZoneState(int nState) const;

    // One "unit" element read as a zone (owners with zones of their own).
    static std::unique_ptr<CSkinZone> ReadUnit(IXMLElement* pUnit);

protected:
    // Releases the element held (owners that replace it).
    void ReleaseXMLNode() { m_pElement.reset(); }

    SIZE m_designSize{0, 0};
    XmlElementRef m_pElement;
    int m_nStateCount = 1;
    int m_nCurrentState = 0;
    std::vector<std::unique_ptr<CZoneState>> m_states;

private:
    const CZoneState* currentState() const;
};
