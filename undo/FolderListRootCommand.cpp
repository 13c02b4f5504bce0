#include "undo/FolderListRootCommand.h"

#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/FolderObject.h"
#include "undo/ScratchSwap.h"

CFolderListRootCommand::CFolderListRootCommand(CDrawFolderList* pObj, CFolderObject* pNew, const BYTE& nRebuild)
    : m_pNew(pNew), m_pObj(pObj)
{
    m_bRebuild = nRebuild != 0;
}

CFolderListRootCommand::~CFolderListRootCommand()
{
    // Until it is executed the new record is the command's too.
    if (m_nState == 1)
        delete m_pOld;
    else
        delete m_pNew;
    FreeScratch(m_hRecord);
}

bool CFolderListRootCommand::Swap(CFolderObject*& pOut, CFolderObject* pIn)
{
    CDrawFolderList* pObj = m_pObj;
    if (!pObj) return false;
    pOut = pObj->DetachRootFolder();
    DWORD hNew = 0, dwError = 0;
    if (pOut && !pOut->WriteToScratch(&hNew, &dwError)) hNew = 0;
    // A held record goes whether or not it could be read back.
    if (pIn && m_hRecord) pIn->ReadFromScratch(m_hRecord);
    FreeScratch(m_hRecord);
    pObj->SetRootFolder(pIn);
    if (m_bRebuild) pObj->BuildTable();
    m_hRecord = hNew;
    return true;
}

bool CFolderListRootCommand::Execute()
{
    if (!Swap(m_pOld, m_pNew)) return false;
    m_nState = 1;
    return true;
}

bool CFolderListRootCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Swap(m_pNew, m_pOld)) return false;
    m_nState = 2;
    return true;
}
