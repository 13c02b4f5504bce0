#include "undo/ChangeClipartCommand.h"

#include "drawing/DrawClipart.h"
#include "res/resource.h"
#include "resources/Clipart.h"
#include "undo/CommandText.h"
#include "undo/ScratchSwap.h"

CChangeClipartCommand::CChangeClipartCommand(CDrawObj* pObj, CClipart* pNewClipart)
    : m_pNewClipart(pNewClipart), m_pObj(pObj)
{
    m_strName = LoadCommandString(IDS_CMD_CLIPART_CHANGED);
}

CChangeClipartCommand::~CChangeClipartCommand()
{
    // Until it is executed the new value is the command's too.
    if (m_nState == 1)
        delete m_pOldClipart;
    else
        delete m_pNewClipart;
    FreeScratch(m_hRecord);
}

static bool SwapClipart(CDrawObj* pObj, CClipart*& pOut, CClipart* pIn, DWORD& hRecord)
{
    CDrawClipart* pClip = DYNAMIC_DOWNCAST(CDrawClipart, pObj);
    if (!pClip) return false;
    pOut = pClip->DetachClipart();
    DWORD hTemp = WriteToNewScratch(pOut);
    ReadBackAndFree(pIn, hRecord);
    pClip->SetClipart(pIn); // renders by itself
    hRecord = hTemp;
    return true;
}

bool CChangeClipartCommand::Execute()
{
    if (!SwapClipart(m_pObj, m_pOldClipart, m_pNewClipart, m_hRecord)) return false;
    m_nState = 1;
    return true;
}

bool CChangeClipartCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!SwapClipart(m_pObj, m_pNewClipart, m_pOldClipart, m_hRecord)) return false;
    m_nState = 2;
    return true;
}

CString CChangeClipartCommand::GetDescription()
{
    return FormatAppliedTo(m_pObj && m_pObj->IsKindOf(RUNTIME_CLASS(CDrawClipart)) ? GetResTypeDisplayName(3)
                                                                                   : CString());
}
