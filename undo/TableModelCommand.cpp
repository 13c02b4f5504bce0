#include "undo/TableModelCommand.h"

#include "tables/DrawTable.h"
#include "tables/model/TableModel.h"
#include "undo/ScratchSwap.h"

CTableModelCommand::CTableModelCommand(CDrawTable* pObj, CTableModel* pNew) : m_pNew(pNew), m_pObj(pObj) {}

CTableModelCommand::~CTableModelCommand()
{
    // Until it is executed the new record is the command's too.
    if (m_nState == 1)
        delete m_pOld;
    else
        delete m_pNew;
    FreeScratch(m_hRecord);
}

bool CTableModelCommand::Swap(CTableModel*& pOut, CTableModel* pIn)
{
    CDrawTable* pObj = m_pObj;
    if (!pObj) return false;
    pOut = pObj->DetachTableModel();
    DWORD hNew = 0, dwError = 0;
    if (pOut && !pOut->WriteToScratch(&hNew, &dwError)) hNew = 0;
    // A held record goes whether or not it could be read back.
    if (pIn && m_hRecord) pIn->ReadFromScratch(m_hRecord);
    FreeScratch(m_hRecord);
    pObj->SetTableModel(pIn);
    m_hRecord = hNew;
    return true;
}

bool CTableModelCommand::Execute()
{
    if (!Swap(m_pOld, m_pNew)) return false;
    m_nState = 1;
    return true;
}

bool CTableModelCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Swap(m_pNew, m_pOld)) return false;
    m_nState = 2;
    return true;
}
