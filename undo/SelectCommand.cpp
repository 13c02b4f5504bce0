#include "undo/SelectCommand.h"

#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "undo/CommandNames.h"

IMPLEMENT_DYNAMIC(CSelectCommand, CCommand)

CSelectCommand::CSelectCommand(CDrawObj* pObj, const bool& bAdd) : m_bAdd(bAdd), m_pObj(pObj) {}

CString CSelectCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawPicture", RectKind::any, IDS_UNDO_SELECT_PICTURE},
                                      {"CDrawText", RectKind::any, IDS_UNDO_SELECT_TEXT},
                                      {"CDrawUserData", RectKind::any, IDS_UNDO_SELECT_USERDATA},
                                      {"CDrawCounter", RectKind::any, IDS_UNDO_SELECT_COUNTER},
                                      {"CDrawGroup", RectKind::any, IDS_UNDO_SELECT_GROUP},
                                      {"CDrawClipart", RectKind::any, IDS_UNDO_SELECT_CLIPART},
                                      {"CDrawOutline", RectKind::any, IDS_UNDO_SELECT_OUTLINE},
                                      {"CDrawPoly", RectKind::any, IDS_UNDO_SELECT_POLY},
                                      {"CDrawRect", RectKind::line, IDS_UNDO_SELECT_LINE},
                                      {"CDrawRect", RectKind::ellipse, IDS_UNDO_SELECT_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_UNDO_SELECT_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_UNDO_SELECT_RECT},
                                  });
}

bool CSelectCommand::Execute()
{
    CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView();
    if (!m_pObj || !view) return false;
    view->Select(m_pObj, m_bAdd);
    m_nState = stateDone;
    return true;
}

bool CSelectCommand::Undo()
{
    CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView();
    if (!m_pObj || !view) return false;
    view->Deselect(m_pObj);
    m_nState = stateUndone;
    return true;
}
