#include "undo/ChangePictureCommand.h"

#include "drawing/DrawPicture.h"
#include "res/resource.h"
#include "resources/Picture.h"
#include "undo/CommandText.h"
#include "undo/ScratchSwap.h"

CChangePictureCommand::CChangePictureCommand(CDrawObj* pObj, CPicture* pNewPicture)
    : m_pNewPicture(pNewPicture), m_pObj(pObj)
{
    m_strName = LoadCommandString(IDS_CMD_PICTURE_CHANGED);
}

CChangePictureCommand::~CChangePictureCommand()
{
    // Until it is executed the new value is the command's too.
    if (m_nState == 1)
        delete m_pOldPicture;
    else
        delete m_pNewPicture;
    FreeScratch(m_hRecord);
}

static bool SwapPicture(CDrawObj* pObj, CPicture*& pOut, CPicture* pIn, DWORD& hRecord)
{
    CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, pObj);
    if (!pPic) return false;
    pOut = pPic->DetachPicture();
    DWORD hTemp = WriteToNewScratch(pOut);
    ReadBackAndFree(pIn, hRecord);
    pPic->SetPicture(pIn);
    pPic->RefreshDisplayDib(false);
    pPic->UpdateRendering(false);
    hRecord = hTemp;
    return true;
}

bool CChangePictureCommand::Execute()
{
    if (!SwapPicture(m_pObj, m_pOldPicture, m_pNewPicture, m_hRecord)) return false;
    m_nState = 1;
    return true;
}

bool CChangePictureCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!SwapPicture(m_pObj, m_pNewPicture, m_pOldPicture, m_hRecord)) return false;
    m_nState = 2;
    return true;
}

CString CChangePictureCommand::GetDescription()
{
    return FormatAppliedTo(m_pObj && m_pObj->IsKindOf(RUNTIME_CLASS(CDrawPicture)) ? GetResTypeDisplayName(0)
                                                                                   : CString());
}
