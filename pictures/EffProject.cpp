#include "pictures/EffProject.h"

#include "pictures/EffStep.h"
#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"

#include <cstdlib>

CEffProject::~CEffProject()
{
    delete m_pPicture;
    delete m_pPreview;
    while (!m_steps.IsEmpty()) delete static_cast<CEffStep*>(m_steps.RemoveTail());
}

void CEffProject::SetPreview(CPictureInfo* pPreview)
{
    if (pPreview == m_pPreview) return;
    delete m_pPreview;
    m_pPreview = pPreview;
}

void CEffProject::AddStep(CEffStep* pStep)
{
    if (!pStep) return;
    while (m_steps.GetCount() > m_nSelectedStep + 1) delete static_cast<CEffStep*>(m_steps.RemoveTail());
    m_steps.AddTail(pStep);
    m_nSelectedStep = int(m_steps.GetCount()) - 1;
}

bool CEffProject::SelectStep(int nIndex, bool bPictures)
{
    POSITION pos = nIndex >= 0 ? m_steps.FindIndex(nIndex) : nullptr;
    if (!pos) return false;
    m_nSelectedStep = nIndex;
    auto* step = static_cast<CEffStep*>(m_steps.GetAt(pos));
    if (bPictures && step->GetPicture()) {
        SetPicture(step->GetPicture()->Clone());
        SetPreview(step->GetPicture()->Clone());
    }
    return true;
}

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
