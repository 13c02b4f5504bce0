#include "undo/BCFrameCommand.h"

#include "project/XmlPage.h"
#include "res/resource.h"
#include "resources/BCFrame.h"
#include "undo/CommandText.h"

CBCFrameCommand::CBCFrameCommand(CXmlPage* pPage, CBCFrame* pNewFrame) : m_pNewFrame(pNewFrame), m_pPage(pPage) {}

CBCFrameCommand::~CBCFrameCommand()
{
    // Until it is executed the new value is the command's too.
    if (m_nState == 1)
        delete m_pOldFrame;
    else
        delete m_pNewFrame;
}

bool CBCFrameCommand::Execute()
{
    if (!m_pPage) return false;
    m_pOldFrame = m_pPage->DetachFrame();
    m_pPage->SetFrame(m_pNewFrame);
    m_nState = 1;
    return true;
}

bool CBCFrameCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pPage) return false;
    m_pNewFrame = m_pPage->DetachFrame();
    m_pPage->SetFrame(m_pOldFrame);
    m_nState = 2;
    return true;
}

CString CBCFrameCommand::GetName()
{
    const bool bHadOld = m_nState == 0 ? (m_pPage && m_pPage->HasFrame()) : m_pOldFrame != nullptr;
    if (!bHadOld) return LoadCommandString(IDS_CMD_BCFRAME_ADD);
    if (!m_pNewFrame) return LoadCommandString(IDS_CMD_BCFRAME_DELETE);
    return LoadCommandString(IDS_CMD_BCFRAME_REPLACE);
}

CString CBCFrameCommand::GetDescription() { return CString(); }
