#include "undo/StencilCommand.h"

#include "drawing/DrawPicture.h"
#include "res/resource.h"
#include "resources/Stencil.h"
#include "undo/CommandText.h"
#include "undo/ScratchSwap.h"

CStencilCommand::CStencilCommand(CDrawObj* pObj, CStencil* pNewStencil) : m_pNewStencil(pNewStencil), m_pObj(pObj) {}

CStencilCommand::~CStencilCommand()
{
    // Until it is executed the new value is the command's too.
    if (m_nState == 1)
        delete m_pOldStencil;
    else
        delete m_pNewStencil;
    FreeScratch(m_hRecord);
}

static bool SwapStencil(CDrawObj* pObj, CStencil*& pOut, CStencil* pIn, DWORD& hRecord)
{
    CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, pObj);
    // Without a picture the object could not take the stencil.
    if (!pPic || !pPic->GetPicture()) return false;
    pOut = pPic->DetachStencil();
    DWORD hTemp = WriteToNewScratch(pOut);
    ReadBackAndFree(pIn, hRecord);
    pPic->SetStencil(pIn); // renders by itself
    hRecord = hTemp;
    return true;
}

bool CStencilCommand::Execute()
{
    if (!SwapStencil(m_pObj, m_pOldStencil, m_pNewStencil, m_hRecord)) return false;
    m_nState = 1;
    return true;
}

bool CStencilCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!SwapStencil(m_pObj, m_pNewStencil, m_pOldStencil, m_hRecord)) return false;
    m_nState = 2;
    return true;
}

CString CStencilCommand::GetName()
{
    CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, m_pObj);
    // Before the first execution the picture's current stencil is the one to be replaced.
    const bool bHadOld = m_nState == 0 ? (pPic && pPic->HasPictureStencil()) : m_pOldStencil != nullptr;
    if (!bHadOld) return LoadCommandString(IDS_CMD_STENCIL_ADD);
    if (!m_pNewStencil) return LoadCommandString(IDS_CMD_STENCIL_DELETE);
    return LoadCommandString(IDS_CMD_STENCIL_CHANGED);
}

CString CStencilCommand::GetDescription()
{
    return FormatAppliedTo(m_pObj && m_pObj->IsKindOf(RUNTIME_CLASS(CDrawPicture)) ? GetResTypeDisplayName(0)
                                                                                   : CString());
}
