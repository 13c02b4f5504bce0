/*
 * Changes a counter's value position and leaves the text to the base class, so that both move
 * together on execute and undo.
 */
#include "undo/CounterTextCommand.h"

#include "res/resource.h"
#include "specials/counter/DrawCounter.h"
#include "undo/CommandText.h"

CCounterTextCommand::CCounterTextCommand(CDrawObj* pObj, const CString& strNewText, const int& nNewPos)
    : CChangeTextCommand(pObj, strNewText), m_nNewPos(nNewPos)
{
    // The old position is taken at construction, not in Execute, so the command must be built
    // while the object still has its old state. RecordCounterPropertyChanges does so after the
    // object was put back.
    if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj)) m_nOldPos = pCounter->GetCounterPos();
}

bool CCounterTextCommand::Execute()
{
    CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj);
    if (!pCounter) return false;
    pCounter->SetCounterPos(m_nNewPos);
    return CChangeTextCommand::Execute();
}

bool CCounterTextCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj);
    if (!pCounter) return false;
    pCounter->SetCounterPos(m_nOldPos);
    return CChangeTextCommand::Undo();
}

CString CCounterTextCommand::GetName() { return m_pObj ? LoadCommandString(IDS_CMD_TEXT_COUNTER) : CString(); }
