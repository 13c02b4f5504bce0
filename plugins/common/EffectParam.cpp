/*
 * Copies and extends a parameter's values and names, two lists that must grow together because
 * position alone links a name to its value.
 */
#include "plugins/common/EffectParam.h"

IMPLEMENT_DYNAMIC(CEffectParam, CObject)

CEffectParam::~CEffectParam() = default;

CEffectParam* CEffectParam::Clone() const
{
    CEffectParam* p = new CEffectParam(m_nId, m_nValue);
    for (POSITION pos = m_Values.GetHeadPosition(); pos;) p->m_Values.AddTail(m_Values.GetNext(pos));
    p->m_Names.AddTail(&m_Names);
    return p;
}

void CEffectParam::AddChoice(int nValue, const CString& strName)
{
    m_Values.AddTail(nValue);
    m_Names.AddTail(strName);
}
