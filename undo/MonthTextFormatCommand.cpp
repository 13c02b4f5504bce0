/*
 * Replaces one indexed text format of a month calendar; the constructor saves the old format, and
 * Apply writes either one.
 */
#include "undo/MonthTextFormatCommand.h"

#include "tables/DrawMonth.h"

CMonthTextFormatCommand::CMonthTextFormatCommand(CDrawMonth* pObj, const int& nIndex, const CTextFormat& newFormat)
    : m_newFormat(newFormat), m_nIndex(nIndex), m_pObj(pObj)
{
    // Reads the same index that Apply writes; m_nIndex is passed on without a range check here.
    if (m_pObj) m_oldFormat = m_pObj->GetTextFormat(m_nIndex);
}

bool CMonthTextFormatCommand::Apply(const CTextFormat& format)
{
    if (!m_pObj) return false;
    m_pObj->SetTextFormat(m_nIndex, format);
    if (m_bRebuild) m_pObj->BuildTable();
    return true;
}

bool CMonthTextFormatCommand::Execute()
{
    if (!Apply(m_newFormat)) return false;
    m_nState = 1;
    return true;
}

bool CMonthTextFormatCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldFormat)) return false;
    m_nState = 2;
    return true;
}
