#include "undo/EffectsCommand.h"

#include "drawing/DrawBackground.h"
#include "drawing/DrawPicture.h"
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"
#include "undo/CommandText.h"

static void CopyEffects(const CEffectArray& from, CEffectArray& to)
{
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
        if (from[i]) to.Add(from[i]->Clone());
}

CEffectsCommand::CEffectsCommand(CDrawObj* pObj, const CEffectArray& newEffects, CPictureInfo* pNewDisplay)
    : m_pNewDisplay(pNewDisplay), m_pObj(pObj)
{
    m_oldEffects.SetSize(0, 10);
    m_newEffects.SetSize(0, 10);
    if (CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, m_pObj))
        CopyEffects(pPic->GetEffects(), m_oldEffects);
    else if (CDrawBackground* pBack = DYNAMIC_DOWNCAST(CDrawBackground, m_pObj))
        CopyEffects(pBack->GetEffects(), m_oldEffects);
    CopyEffects(newEffects, m_newEffects);
}

CEffectsCommand::~CEffectsCommand()
{
    // Until it is executed the new display picture is the command's too.
    if (m_nState == 1)
        delete m_pOldDisplay;
    else
        delete m_pNewDisplay;
    for (INT_PTR i = 0; i < m_oldEffects.GetSize(); ++i) delete m_oldEffects[i];
    for (INT_PTR i = 0; i < m_newEffects.GetSize(); ++i) delete m_newEffects[i];
}

void CEffectsCommand::Apply(const CEffectArray& effects, CPictureInfo*& pOut, CPictureInfo* pIn)
{
    if (CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, m_pObj)) {
        pPic->SetEffects(effects);
        pOut = pPic->DetachDisplayDib();
        pPic->SetDisplayDib(pIn, false);
        if (m_bRebuild) pPic->UpdateRendering(false);
    } else if (CDrawBackground* pBack = DYNAMIC_DOWNCAST(CDrawBackground, m_pObj)) {
        pBack->SetEffects(effects);
        pOut = pBack->DetachDisplayDib();
        pBack->SetDisplayDib(pIn);
    }
}

bool CEffectsCommand::Execute()
{
    if (!m_pObj) return false;
    Apply(m_newEffects, m_pOldDisplay, m_pNewDisplay);
    // The picture object may have put a reduced copy in place of the one it was given.
    if (CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, m_pObj)) m_pNewDisplay = pPic->GetDisplayDib();
    m_nState = 1;
    return true;
}

bool CEffectsCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    Apply(m_oldEffects, m_pNewDisplay, m_pOldDisplay);
    if (CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, m_pObj)) m_pOldDisplay = pPic->GetDisplayDib();
    m_nState = 2;
    return true;
}

CString CEffectsCommand::GetName()
{
    const bool bPicture = m_pObj && m_pObj->IsKindOf(RUNTIME_CLASS(CDrawPicture));
    const bool bBackground = m_pObj && m_pObj->IsKindOf(RUNTIME_CLASS(CDrawBackground));
    if (!bPicture && !bBackground) return CString();
    if (m_newEffects.GetSize() == 0)
        return LoadCommandString(bPicture ? IDS_CMD_EFFECTS_IMAGE_REMOVE : IDS_CMD_EFFECTS_BACKGROUND_REMOVE);
    if (m_oldEffects.GetSize() != 0)
        return LoadCommandString(bPicture ? IDS_CMD_EFFECTS_IMAGE_CHANGE : IDS_CMD_EFFECTS_BACKGROUND_CHANGE);
    return LoadCommandString(bPicture ? IDS_CMD_EFFECTS_IMAGE_ADD : IDS_CMD_EFFECTS_BACKGROUND_ADD);
}
