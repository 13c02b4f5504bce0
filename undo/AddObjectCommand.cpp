#include "undo/AddObjectCommand.h"

#include "drawing/DrawObj.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "undo/CommandNames.h"

CAddObjectCommand::CAddObjectCommand(CXmlPage* pPage, CDrawObj* pObj) : m_pObj(pObj), m_pPage(pPage) {}

CAddObjectCommand::~CAddObjectCommand()
{
    // Off the page also when it was never executed.
    if (m_nState != stateDone) delete m_pObj;
}

CString CAddObjectCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawPicture", RectKind::any, IDS_UNDO_ADD_PICTURE},
                                      {"CDrawUserData", RectKind::any, IDS_UNDO_ADD_USERDATA},
                                      {"CDrawText", RectKind::any, IDS_UNDO_ADD_TEXT},
                                      {"CDrawOutline", RectKind::any, IDS_UNDO_ADD_OUTLINE},
                                      {"CDrawClipart", RectKind::any, IDS_UNDO_ADD_CLIPART},
                                      {"CDrawCounter", RectKind::any, IDS_UNDO_ADD_COUNTER},
                                      {"CDrawPoly", RectKind::any, IDS_UNDO_ADD_POLY},
                                      {"CDrawRect", RectKind::line, IDS_UNDO_ADD_LINE},
                                      {"CDrawRect", RectKind::ellipse, IDS_UNDO_ADD_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_UNDO_ADD_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_UNDO_ADD_RECT},
                                      {"CDrawGroup", RectKind::any, IDS_UNDO_GROUP_OBJECTS},
                                  });
}

bool CAddObjectCommand::Execute()
{
    if (!m_pPage || !m_pObj) return false;
    m_pPage->AddObject(m_pObj);
    m_nState = stateDone;
    return true;
}

bool CAddObjectCommand::Undo()
{
    if (!m_pPage) return false;
    m_pPage->RemoveObject(m_pObj);
    m_nState = stateUndone;
    return true;
}
