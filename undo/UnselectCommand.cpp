/*
 * Takes one draw object out of the selection of the main templates view and puts it back on undo.
 * Execute and Undo each ask for the view anew, so the command holds no view pointer that could
 * outlive its window. Both work on the selection through that view and record the state they
 * reached.
 */
#include "undo/UnselectCommand.h"

#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "undo/CommandNames.h"

IMPLEMENT_DYNAMIC(CUnselectCommand, CCommand)

CUnselectCommand::CUnselectCommand(CDrawObj* pObj, const bool& bAdd) : m_bAdd(bAdd), m_pObj(pObj) {}

CString CUnselectCommand::GetName()
{
    // Ellipses are not told apart from rectangles here.
    return PickObjectName(m_pObj, {
                                      {"CDrawPicture", RectKind::any, IDS_UNDO_UNSELECT_PICTURE},
                                      {"CDrawText", RectKind::any, IDS_UNDO_UNSELECT_TEXT},
                                      {"CDrawUserData", RectKind::any, IDS_UNDO_UNSELECT_USERDATA},
                                      {"CDrawCounter", RectKind::any, IDS_UNDO_UNSELECT_COUNTER},
                                      {"CDrawGroup", RectKind::any, IDS_UNDO_UNSELECT_GROUP},
                                      {"CDrawClipart", RectKind::any, IDS_UNDO_UNSELECT_CLIPART},
                                      {"CDrawOutline", RectKind::any, IDS_UNDO_UNSELECT_OUTLINE},
                                      {"CDrawPoly", RectKind::any, IDS_UNDO_UNSELECT_POLY},
                                      {"CDrawRect", RectKind::line, IDS_UNDO_UNSELECT_LINE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_UNDO_UNSELECT_ROUNDRECT},
                                      {"CDrawRect", RectKind::any, IDS_UNDO_UNSELECT_RECT},
                                  });
}

bool CUnselectCommand::Execute()
{
    CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView();
    // Without an object or an open view the step fails before the state changes, so m_nState still
    // tells what was last really done.
    if (!m_pObj || !view) return false;
    view->Deselect(m_pObj);
    m_nState = stateDone;
    return true;
}

bool CUnselectCommand::Undo()
{
    CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView();
    if (!m_pObj || !view) return false;
    // m_bAdd goes to the view exactly as the constructor got it; Execute never reads it, so it
    // matters for undo alone.
    view->Select(m_pObj, m_bAdd);
    m_nState = stateUndone;
    return true;
}
