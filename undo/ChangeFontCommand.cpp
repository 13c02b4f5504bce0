#include "undo/ChangeFontCommand.h"

#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "specials/counter/DrawCounter.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CChangeFontCommand::CChangeFontCommand(CDrawObj* pObj, LOGFONT newFont) : m_newFont(newFont), m_pObj(pObj) {}

bool CChangeFontCommand::Read(LOGFONT& lf) const
{
    if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        lf = *pText->GetLogFont();
    else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        lf = pCounter->GetLogFont();
    else if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj))
        lf = *pUser->GetLogFont();
    else
        return false;
    return true;
}

bool CChangeFontCommand::Apply(const LOGFONT& lf)
{
    if (CDrawText* pText = DYNAMIC_DOWNCAST(CDrawText, m_pObj))
        pText->SetLogFont(&lf);
    else if (CDrawCounter* pCounter = DYNAMIC_DOWNCAST(CDrawCounter, m_pObj))
        pCounter->SetLogFont(lf);
    else if (CDrawUserData* pUser = DYNAMIC_DOWNCAST(CDrawUserData, m_pObj))
        pUser->GetTextInfo().SetLogFont(&lf);
    else
        return false;
    return true;
}

bool CChangeFontCommand::Execute()
{
    if (!Read(m_oldFont)) return false;
    Apply(m_newFont);
    m_nState = 1;
    return true;
}

bool CChangeFontCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!Apply(m_oldFont)) return false;
    m_nState = 2;
    return true;
}

CString CChangeFontCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawText", RectKind::any, IDS_CMD_FONT_TEXT},
                                      {"CDrawCounter", RectKind::any, IDS_CMD_FONT_COUNTER},
                                      {"CDrawUserData", RectKind::any, IDS_CMD_FONT_USERFIELD},
                                  });
}
