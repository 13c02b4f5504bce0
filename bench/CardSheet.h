// The 10-up business-card sheet of the printing benches: 2 x 5 cards of 85 x 54 mm on A4, each a
// photo area (a gradient), a bar and two texts.
#pragma once

#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "project/XmlPage.h"

namespace bench {

inline const char kCardSheet[] =
    "Visitenkarten;Avery;C32011-10;A4;Hoch;2;5;1.35;1.5;1;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;10 Visitenkarten;";

inline void AddCardObjects(CXmlPage* page)
{
    // The photo area: a gradient, printed from the page image.
    auto* photo = new CDrawRect(CRect(550, 100, 800, 440));
    photo->SetFillEffect(CFillEffectInfo(1, RGB(30, 90, 200), RGB(250, 200, 60)));
    page->AddObject(photo);
    // The bar and the two texts, drawn at printer resolution.
    auto* bar = new CDrawRect(CRect(0, 0, 850, 60));
    bar->SetFillColor(RGB(20, 60, 140));
    bar->SetLineColor(RGB(20, 60, 140));
    page->AddObject(bar);
    auto* nameText = new CDrawText(CRect(50, 150, 520, 260), "Anna Muster");
    nameText->SetFontFaceName("Liberation Sans");
    nameText->SetFontHeight(60);
    page->AddObject(nameText);
    auto* address = new CDrawText(CRect(50, 380, 520, 480), "Musterstraße 1, 12345 Musterstadt");
    address->SetFontFaceName("Liberation Sans");
    address->SetFontHeight(30);
    page->AddObject(address);
}

} // namespace bench
