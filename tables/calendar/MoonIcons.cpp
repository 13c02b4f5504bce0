/*
 * Keeps two sets of four masked pictures, upright and turned, and paints one of them into a day
 * cell. Load fills the upright set from resources, and Rotate derives the turned set from it, so
 * Load has to come first and Rotate again after a reload or a new angle. Get picks from either
 * set, and DrawInCell needs no instance.
 */
#include "tables/calendar/MoonIcons.h"

#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
const char* const kMoonNames[4] = {"moon_new", "moon_1st_quarter", "moon_full", "moon_3rd_quarter"};
} // namespace

void CMoonIcons::Load()
{
    for (int i = 0; i < 4; ++i) {
        auto* image = new CPictureInfo;
        auto* mask = new CPictureInfo;
        const std::string maskName = std::string(kMoonNames[i]) + "_mask";
        if (!image->LoadFromResource(kMoonNames[i], nullptr)) {
            delete image;
            image = nullptr;
        }
        if (!mask->LoadFromResource(maskName.c_str(), nullptr)) {
            delete mask;
            mask = nullptr;
        }
        m_moons[i].SetParts(image, mask);
    }
    m_bLoaded = true;
}

void CMoonIcons::Rotate(int nAngle)
{
    // The turned set is emptied even for angle 0, so at that angle the upright set is the one to
    // ask Get for.
    for (CMaskedPicture& p : m_rotated) p.Clear();
    if (nAngle == 0) return;
    for (int i = 0; i < 4; ++i) {
        const CPictureInfo* image = m_moons[i].GetImage();
        if (!image) continue;
        // A bitmap stored top-down has a negative height, hence the absolute value.
        const SIZE size{image->GetWidth(), std::abs(image->GetHeight())};
        m_rotated[i].Rotate(m_moons[i], size, nAngle);
    }
}

const CMaskedPicture& CMoonIcons::Get(int nPhase, bool bRotated) const
{
    nPhase = std::clamp(nPhase, 0, 3);
    return bRotated ? m_rotated[nPhase] : m_moons[nPhase];
}

void CMoonIcons::DrawInCell(CDC* pDC, const CRect& cell, const CMaskedPicture* pIcon, int nDisplay)
{
    if (!pDC || !pIcon || !pIcon->IsValid() || nDisplay < 1 || nDisplay > 5) return;
    // Width and height are both quartered: a cell of 100 by 80 gives an icon of 25 by 20, which
    // display 1 insets by 37 and 30.
    const int w = cell.Width() / 4, h = cell.Height() / 4;
    int left = cell.left, top = cell.top;
    switch (nDisplay) {
    case 1:
        left = cell.left + (cell.Width() - w) / 2;
        top = cell.top + (cell.Height() - h) / 2;
        break;
    case 2: break;
    case 3: left = cell.right - w; break;
    case 4: top = cell.bottom - h; break;
    default:
        left = cell.right - w;
        top = cell.bottom - h;
        break;
    }
    const CRect place(left, top, left + w, top + h);
    pIcon->Draw(pDC, place, place, FALSE);
}
