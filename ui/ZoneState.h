// One drawing state of a zone set: its zones, its resize hot spots and its window region.
#pragma once

#include "platform/gdi/Gdi.h"
#include "ui/SkinBorderZone.h"
#include "ui/SkinZone.h"

#include <memory>
#include <vector>

struct CZoneState
{
    CZoneState() = default;
    ~CZoneState()
    {
        if (region) DeleteObject(region);
    }
    CZoneState(const CZoneState&) = delete;
    CZoneState& operator=(const CZoneState&) = delete;

    std::vector<std::unique_ptr<CSkinZone>> units; // later ones drawn over earlier ones
    std::vector<std::unique_ptr<CSkinBorderZone>> borderUnits;
    HRGN region = nullptr; // owned; none until a resize builds one
};
