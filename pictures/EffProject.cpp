#include "pictures/EffProject.h"

#include "core/EffectPluginManager.h"
#include "plugins/common/Effect.h"
#include "res/resource.h"

#include "pictures/EffStep.h"
#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"

#include <cstdlib>

CEffProject::CEffProject(CPictureInfo* pCurrent, CPictureInfo* pPreview) : m_pPicture(pCurrent), m_pPreview(pPreview)
{
    CString name;
    if (!name.LoadString(IDS_ORIGINAL_PHOTO)) name = "Original Foto";
    AddStep(new CEffStep(new CEffect(name), pCurrent ? pCurrent->Clone() : nullptr));
}

CEffStep* CEffProject::GetStep(int nIndex) const
{
    POSITION pos = nIndex >= 0 ? m_steps.FindIndex(nIndex) : nullptr;
    return pos ? static_cast<CEffStep*>(m_steps.GetAt(pos)) : nullptr;
}

void CEffProject::GetEffects(CEffectPtrList& effects) const
{
    // Steps after the selected one were stepped back from: they did not make the picture.
    int i = 0;
    for (POSITION pos = m_steps.GetHeadPosition(); pos && i <= m_nSelectedStep; ++i) {
        auto* step = static_cast<CEffStep*>(m_steps.GetNext(pos));
        if (i > 0 && step->GetEffect()) effects.AddTail(step->GetEffect()->Clone());
    }
}

void CEffProject::AddEffects(const CEffectPtrList& effects, BOOL bApply)
{
    for (POSITION pos = effects.GetHeadPosition(); pos;) {
        const CEffect* effect = effects.GetNext(pos);
        if (!effect) continue;
        auto* step = new CEffStep(effect->Clone(), nullptr);
        m_steps.AddTail(step);
        if (!bApply) continue;
        ApplyPreview(*step->GetEffect());
        if (m_pPreview) {
            SetPicture(m_pPreview->Clone());
            step->SetPicture(m_pPicture->Clone());
        }
    }
}

void CEffProject::ApplyPreview(const CEffect& effect)
{
    SetPreview(g_pEffectPluginManager && m_pPicture ? g_pEffectPluginManager->ApplyEffect(m_pPicture, effect)
                                                    : nullptr);
}

CPictureInfo* CEffProject::CopyPreviewPicture() const { return m_pPreview ? m_pPreview->Clone() : nullptr; }

COLORREF CEffProject::GetPixelColor(const CPoint& pt) const { return m_pPicture ? m_pPicture->GetPixel(pt) : 0; }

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
