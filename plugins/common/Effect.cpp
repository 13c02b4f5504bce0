/*
 * Manages an effect's parameters, region and sample picture, all of which the effect owns and
 * deletes. Access by index goes through GetParam, whose null answer for a bad index the callers
 * turn into -1 or no action.
 */
#include "plugins/common/Effect.h"

#include "plugins/common/PictureInfo.h"

IMPLEMENT_DYNAMIC(CEffect, CObject)

CEffect::~CEffect()
{
    while (!m_Params.IsEmpty()) delete m_Params.RemoveHead();
    delete m_pRegion;
    delete m_pPicture;
}

CEffect* CEffect::Clone() const
{
    CEffect* p = new CEffect(m_strName);
    p->m_nRegionKind = m_nRegionKind;
    if (m_pRegion) p->m_pRegion = new RECT(*m_pRegion);
    for (POSITION pos = m_Params.GetHeadPosition(); pos;) {
        const CEffectParam* param = m_Params.GetNext(pos);
        // A null entry is copied as null, so the parameters keep their indexes in the clone.
        p->m_Params.AddTail(param ? param->Clone() : nullptr);
    }
    return p;
}

CEffectParam* CEffect::AddParam(int nId, int nDefault, int nMin, const CString& strMin, int nMax, const CString& strMax)
{
    CEffectParam* p = new CEffectParam(nId, nDefault);
    // The minimum must go in first: SetParamValue takes the head as lower and the tail as upper
    // limit.
    p->AddChoice(nMin, strMin);
    p->AddChoice(nMax, strMax);
    m_Params.AddTail(p);
    return p;
}

CEffectParam* CEffect::GetParam(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetParamCount()) return nullptr;
    return m_Params.GetAt(m_Params.FindIndex(nIndex));
}

int CEffect::GetParamValue(int nIndex) const
{
    const CEffectParam* p = GetParam(nIndex);
    return p ? p->m_nValue : -1;
}

int CEffect::GetParamId(int nIndex) const
{
    const CEffectParam* p = GetParam(nIndex);
    return p ? p->m_nId : -1;
}

void CEffect::SetParamValue(int nIndex, int& nValue)
{
    CEffectParam* p = GetParam(nIndex);
    if (!p) return;
    // IsRange also holds for a parameter with no or one value, so the count is tested before head
    // and tail are read.
    if (p->IsRange() && p->m_Values.GetCount() == 2) {
        const int lo = p->m_Values.GetHead(), hi = p->m_Values.GetTail();
        if (nValue < lo) nValue = lo;
        if (nValue > hi) nValue = hi;
    }
    p->m_nValue = nValue;
}

void CEffect::SetMask(CPictureInfo* pPicture)
{
    // Setting the picture already held must not delete it.
    if (pPicture == m_pPicture) return;
    delete m_pPicture;
    m_pPicture = pPicture;
}

void CEffect::SetRegion(const RECT* pRect, int nKind)
{
    delete m_pRegion;
    m_pRegion = pRect ? new RECT(*pRect) : nullptr;
    m_nRegionKind = nKind;
}
