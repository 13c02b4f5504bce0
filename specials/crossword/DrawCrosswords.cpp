#include "specials/crossword/DrawCrosswords.h"

#include "specials/crossword/CrosswordModel.h"

IMPLEMENT_DYNAMIC(CDrawCrosswords, CDrawObj)

CDrawCrosswords::~CDrawCrosswords() { delete m_pModel; }

CCrosswordModel* CDrawCrosswords::DetachModel()
{
    CCrosswordModel* p = m_pModel;
    m_pModel = nullptr;
    return p;
}

void CDrawCrosswords::SetModel(CCrosswordModel* pModel, bool bRegenerate)
{
    if (pModel != m_pModel) delete m_pModel;
    m_pModel = pModel;
    if (m_pModel && bRegenerate) ++m_nGenerateCount;
}
