#include "undo/BackgroundImageCommand.h"

#include "drawing/DrawBackground.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "undo/CommandText.h"
#include "undo/ScratchSwap.h"

CBackgroundImageCommand::CBackgroundImageCommand(CXmlPage* pPage, CDrawBackground* pNewBackground)
    : m_pNewBackground(pNewBackground), m_pPage(pPage)
{
    m_strName = LoadCommandString(IDS_CMD_BACKGROUND_IMAGE);
}

CBackgroundImageCommand::~CBackgroundImageCommand()
{
    // Until it is executed the new background is the command's too.
    if (m_nState == 1)
        delete m_pOldBackground;
    else
        delete m_pNewBackground;
    FreeScratch(m_hRecord);
}

bool CBackgroundImageCommand::Execute()
{
    if (!m_pPage) return false;
    m_pOldBackground = m_pPage->DetachBackground();
    const DWORD hNew = WriteToNewScratch(m_pOldBackground);
    m_oldColor = m_pPage->GetColor();
    ReadBackAndFree(m_pNewBackground, m_hRecord);
    m_pPage->SetBackground(m_pNewBackground);
    m_hRecord = hNew;
    m_nState = 1;
    return true;
}

bool CBackgroundImageCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pPage) return false;
    m_pNewBackground = m_pPage->DetachBackground();
    const DWORD hNew = WriteToNewScratch(m_pNewBackground);
    ReadBackAndFree(m_pOldBackground, m_hRecord);
    m_pPage->SetBackground(m_pOldBackground);
    m_pPage->SetColor(m_oldColor);
    m_hRecord = hNew;
    m_nState = 2;
    return true;
}

CString CBackgroundImageCommand::GetName()
{
    // Before the first execution the page's current background is the one to be replaced.
    const bool bHadOld = m_nState == 0 ? (m_pPage && m_pPage->HasBackground()) : m_pOldBackground != nullptr;
    if (!bHadOld) return LoadCommandString(IDS_CMD_BACKGROUND_IMAGE_ADD);
    if (!m_pNewBackground) return LoadCommandString(IDS_CMD_BACKGROUND_IMAGE_DELETE);
    return m_strName;
}

CString CBackgroundImageCommand::GetDescription()
{
    return FormatAppliedTo(m_pNewBackground ? GetResTypeDisplayName(6) : CString());
}
