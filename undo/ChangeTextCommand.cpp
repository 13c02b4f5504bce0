/*
 * Puts new text into a counter or text object and remembers the replaced text, so Undo can write
 * it back. Execute and Undo choose the target type by the same two casts in the same order, so
 * both reach the same kind of object.
 */
#include "undo/ChangeTextCommand.h"

#include "drawing/DrawText.h"
#include "res/resource.h"
#include "specials/counter/DrawCounter.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CChangeTextCommand::CChangeTextCommand(CDrawObj* pObj, const CString& strNewText)
    : m_strNewText(strNewText), m_pObj(pObj)
{}

bool CChangeTextCommand::Execute()
{
    // The counter test comes first: an object that passes both casts is handled as a counter. The
    // old text must be saved before SetText.
    if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj)) {
        m_strOldText = pCounter->GetText();
        pCounter->SetText(m_strNewText);
    } else if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj)) {
        m_strOldText = pText->GetText();
        pText->SetText(m_strNewText);
    } else {
        return false;
    }
    m_nState = 1;
    return true;
}

bool CChangeTextCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        pCounter->SetText(m_strOldText);
    else if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        pText->SetText(m_strOldText);
    else
        return false;
    m_nState = 2;
    return true;
}

CString CChangeTextCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawText", RectKind::any, IDS_CMD_TEXT_TEXT},
                                      {"CDrawCounter", RectKind::any, IDS_CMD_TEXT_COUNTER},
                                  });
}

CString CChangeTextCommand::GetDescription()
{
    CString s;
    // The old text is empty until Execute has run.
    s.Format(LoadCommandString(IDS_CMD_TEXT_DESC), (const char*)m_strOldText, (const char*)m_strNewText);
    return s;
}
