#include "undo/BackgroundColorCommand.h"

#include "drawing/DrawBackground.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "undo/CommandText.h"
#include "undo/ScratchSwap.h"

CBackgroundColorCommand::CBackgroundColorCommand(CXmlPage* pPage, COLORREF newColor)
    : m_pPage(pPage), m_newColor(newColor)
{
    m_strName = LoadCommandString(IDS_CMD_BACKGROUND_COLOR);
}

CBackgroundColorCommand::~CBackgroundColorCommand()
{
    if (m_nState == 1) delete m_pOldBackground;
    FreeScratch(m_hRecord);
}

bool CBackgroundColorCommand::Execute()
{
    if (!m_pPage) return false;
    m_pOldBackground = m_pPage->DetachBackground();
    const DWORD hNew = WriteToNewScratch(m_pOldBackground);
    m_oldColor = m_pPage->GetColor();
    m_pPage->SetColor(m_newColor);
    FreeScratch(m_hRecord);
    m_hRecord = hNew;
    m_nState = 1;
    return true;
}

bool CBackgroundColorCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pPage) return false;
    if (m_pOldBackground) {
        ReadBackAndFree(m_pOldBackground, m_hRecord);
        m_pPage->SetBackground(m_pOldBackground);
    }
    // The old colour comes back together with the picture.
    m_pPage->SetColor(m_oldColor);
    m_nState = 2;
    return true;
}

CString CBackgroundColorCommand::GetDescription() { return FormatAppliedTo(GetResTypeDisplayName(6)); }
