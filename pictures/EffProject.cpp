#include "pictures/EffProject.h"

#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"

#include <cstdlib>

CEffProject::~CEffProject() { delete m_pPicture; }

void CEffProject::SetPicture(CPictureInfo* pPicture)
{
    if (pPicture == m_pPicture) return;
    delete m_pPicture;
    m_pPicture = pPicture;
}

CSize CEffProject::GetSize() const
{
    if (!m_pPicture || !m_pPicture->IsValid()) return CSize(0, 0);
    return CSize(m_pPicture->GetWidth(), std::abs(int(m_pPicture->GetHeight())));
}

void CEffProject::Draw(CDC* pDC, const CRect& rcClip) const
{
    CSize size = GetSize();
    CRect part(0, 0, size.cx, size.cy);
    if (!pDC || !part.IntersectRect(&part, &rcClip)) return;
    // Only the clipped section is transferred, so a small repaint of a large photo stays cheap.
    // The picture covers its whole rectangle: the background shows only when it cannot be drawn.
    if (!m_pPicture->DrawSection(pDC, part, part, SRCCOPY)) pDC->FillSolidRect(part, m_crBackground);
}

CPictureInfo* CEffProject::CloneShownPicture() const
{
    return m_pPicture && m_pPicture->IsValid() ? m_pPicture->Clone() : nullptr;
}
