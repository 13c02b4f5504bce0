#include "undo/ChangePositionCommand.h"

#include "drawing/DrawObj.h"
#include "drawing/DrawPoly.h"
#include "res/resource.h"
#include "undo/CommandNames.h"
#include "undo/CommandText.h"

CChangePositionCommand::CChangePositionCommand(CDrawObj* pObj, int left, int top, int right, int bottom)
    : m_newRect(left, top, right, bottom), m_pObj(pObj)
{}

void CChangePositionCommand::Apply(const CRect& rect)
{
    // A locked object ignores the track rectangle.
    m_pObj->SetTrackRect(rect);
    m_pObj->CommitTrackRect();
}

namespace {

std::vector<POINT> pointsOf(const CDrawPoly* pPoly)
{
    return std::vector<POINT>(pPoly->GetPoints(), pPoly->GetPoints() + pPoly->GetPointCount());
}

} // namespace

bool CChangePositionCommand::Execute()
{
    if (!m_pObj) return false;
    auto* poly = dynamic_cast<CDrawPoly*>(m_pObj);
    if (poly && m_nState == stateUndone && !m_newPoints.empty()) {
        poly->SetPoints(m_newPoints);
        m_nState = stateDone;
        return true;
    }
    m_oldRect = m_pObj->GetPosition();
    if (poly) m_oldPoints = pointsOf(poly);
    Apply(m_newRect);
    if (poly) m_newPoints = pointsOf(poly);
    m_nState = stateDone;
    return true;
}

bool CChangePositionCommand::Undo()
{
    if (m_nState == stateNew) return false; // nothing to take back
    if (!m_pObj) return false;
    if (auto* poly = dynamic_cast<CDrawPoly*>(m_pObj); poly && !m_oldPoints.empty())
        poly->SetPoints(m_oldPoints);
    else
        Apply(m_oldRect);
    m_nState = stateUndone;
    return true;
}

CString CChangePositionCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawPicture", RectKind::any, IDS_CMD_POSITION_IMAGE},
                                      {"CDrawUserData", RectKind::any, IDS_CMD_POSITION_USERFIELD},
                                      {"CDrawClipart", RectKind::any, IDS_CMD_POSITION_CLIPART},
                                      {"CDrawOutline", RectKind::any, IDS_CMD_POSITION_OUTLINE},
                                      {"CDrawText", RectKind::any, IDS_CMD_POSITION_TEXT},
                                      {"CDrawCounter", RectKind::any, IDS_CMD_POSITION_COUNTER},
                                      {"CDrawGroup", RectKind::any, IDS_CMD_POSITION_GROUP},
                                      {"CDrawPoly", RectKind::any, IDS_CMD_POSITION_POLYGON},
                                      {"CDrawRect", RectKind::line, IDS_CMD_POSITION_LINE},
                                      {"CDrawRect", RectKind::ellipse, IDS_CMD_POSITION_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_CMD_POSITION_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_CMD_POSITION_RECTANGLE},
                                  });
}

CString CChangePositionCommand::GetDescription()
{
    CString s;
    s.Format(LoadCommandString(IDS_CMD_POSITION_DESC), (int)m_oldRect.left, (int)m_oldRect.top, (int)m_oldRect.right,
             (int)m_oldRect.bottom, (int)m_newRect.left, (int)m_newRect.top, (int)m_newRect.right,
             (int)m_newRect.bottom);
    return s;
}
