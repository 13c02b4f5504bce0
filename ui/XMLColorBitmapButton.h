// A skinned button that fills its "COLORZONES" with a colour its owner sets.
#pragma once

#include "ui/XMLBitmapButton.h"

#include <memory>
#include <vector>

class CXMLColorBitmapButton : public CXMLBitmapButton
{
    DECLARE_DYNAMIC(CXMLColorBitmapButton)
public:
    static CXMLColorBitmapButton* CreateFromXML(CWnd* pParent, IXMLElement* pElement, bool bChild);

    // No repaint: the owner invalidates.
    void SetColor(COLORREF cr) { m_crColor = cr; }
    COLORREF GetColor() const { return m_crColor; }
    int GetColorStateCount() const { return int(m_colorStates.size()); }

    void LoadZones() override;
    // The ordinary zones only; the colour zones keep their design rectangles.
    void Resize(int width, int height) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

private:
    std::vector<std::vector<std::unique_ptr<CSkinZone>>> m_colorStates;
    COLORREF m_crColor = RGB(255, 255, 255);
};
