#include "undo/FrameCommand.h"

#include "drawing/DrawClipart.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "resources/Mat.h"
#include "specials/counter/DrawCounter.h"
#include "tables/DrawTable.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CFrameCommand::CFrameCommand(CDrawObj* pObj, CMat* pNewFrame) : m_pNewFrame(pNewFrame), m_pObj(pObj) {}

CFrameCommand::~CFrameCommand()
{
    // Until it is executed the new value is the command's too.
    if (m_nState == 1)
        delete m_pOldFrame;
    else
        delete m_pNewFrame;
}

bool CFrameCommand::Swap(CMat*& pOut, CMat* pIn)
{
    if (CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, m_pObj)) {
        // Without a picture the object could not take the frame.
        if (!pPic->GetPicture()) return false;
        pOut = pPic->DetachFrame();
        pPic->SetFrame(pIn);
    } else if (CDrawClipart* pClip = DYNAMIC_DOWNCAST(CDrawClipart, m_pObj)) {
        pOut = pClip->DetachFrame();
        pClip->SetFrame(pIn);
    } else if (CDrawTable* pTable = DYNAMIC_DOWNCAST(CDrawTable, m_pObj)) {
        pOut = pTable->DetachMat();
        pTable->SetMat(pIn);
    } else if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj)) {
        pOut = pText->DetachFrame();
        pText->SetFrame(pIn);
    } else if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj)) {
        pOut = pUser->DetachFrame();
        pUser->SetFrame(pIn);
    } else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj)) {
        pOut = pCounter->DetachFrame();
        pCounter->SetFrame(pIn);
    } else {
        return false;
    }
    return true;
}

bool CFrameCommand::Execute()
{
    if (!Swap(m_pOldFrame, m_pNewFrame)) return false;
    m_nState = 1;
    return true;
}

bool CFrameCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Swap(m_pNewFrame, m_pOldFrame)) return false;
    m_nState = 2;
    return true;
}

CString CFrameCommand::GetName()
{
    const bool bPicture = m_pObj && m_pObj->IsKindOf(RUNTIME_CLASS(CDrawPicture));
    if (!bPicture && !(m_pObj && m_pObj->IsKindOf(RUNTIME_CLASS(CDrawText)))) return CString();
    // Before the first execution the object's current frame is the one to be replaced.
    CDrawPicture* pPic = DYNAMIC_DOWNCAST(CDrawPicture, m_pObj);
    const bool bHasFrame = pPic ? pPic->HasPictureFrame() : m_pObj->GetFrame() != nullptr;
    const bool bHadOld = m_nState == 0 ? bHasFrame : m_pOldFrame != nullptr;
    if (!bHadOld) return LoadCommandString(bPicture ? IDS_CMD_FRAME_IMAGE_ADD : IDS_CMD_FRAME_TEXT_ADD);
    if (!m_pNewFrame) return LoadCommandString(bPicture ? IDS_CMD_FRAME_IMAGE_DELETE : IDS_CMD_FRAME_TEXT_DELETE);
    return LoadCommandString(bPicture ? IDS_CMD_FRAME_IMAGE_CHANGE : IDS_CMD_FRAME_TEXT_CHANGE);
}

CString CFrameCommand::GetDescription()
{
    const UINT nType = PickObjectStringId(m_pObj, {
                                                      {"CDrawPicture", RectKind::any, 1},
                                                      {"CDrawClipart", RectKind::any, 4},
                                                      {"CDrawUserData", RectKind::any, 10},
                                                      {"CDrawText", RectKind::any, 13},
                                                  });
    // The rows give the resource type plus one, 0 for none.
    return FormatAppliedTo(nType ? GetResTypeDisplayName((int)nType - 1) : CString());
}
