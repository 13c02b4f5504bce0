/*
 * Owns an effect and the picture it gave, and deletes both at the end.
 */
#include "pictures/EffStep.h"

#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"

CEffStep::CEffStep(CEffect* pEffect, CPictureInfo* pPicture) : m_pEffect(pEffect), m_pPicture(pPicture) {}

CEffStep::~CEffStep()
{
    delete m_pEffect;
    delete m_pPicture;
}

void CEffStep::SetPicture(CPictureInfo* pPicture)
{
    // Setting the same picture again must not delete it.
    if (pPicture == m_pPicture) return;
    delete m_pPicture;
    m_pPicture = pPicture;
}
