#include "undo/DeleteObjectCommand.h"

#include "core/ScratchFileManager.h"
#include "drawing/DrawObj.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "undo/CommandNames.h"
#include "undo/PageOrder.h"

CDeleteObjectCommand::CDeleteObjectCommand(CXmlPage* pPage, CDrawObj* pObj) : m_pObj(pObj), m_pPage(pPage) {}

CDeleteObjectCommand::~CDeleteObjectCommand()
{
    FreeRecord();
    if (m_nState == stateDone) delete m_pObj;
}

void CDeleteObjectCommand::FreeRecord()
{
    if (m_hRecord && g_pScratchFileManager) g_pScratchFileManager->Free(m_hRecord);
    m_hRecord = 0;
}

CString CDeleteObjectCommand::GetName()
{
    return PickObjectName(m_pObj, {
                                      {"CDrawPicture", RectKind::any, IDS_UNDO_DELETE_PICTURE},
                                      {"CDrawUserData", RectKind::any, IDS_UNDO_DELETE_USERDATA},
                                      {"CDrawText", RectKind::any, IDS_UNDO_DELETE_TEXT},
                                      {"CDrawOutline", RectKind::any, IDS_UNDO_DELETE_OUTLINE},
                                      {"CDrawClipart", RectKind::any, IDS_UNDO_DELETE_CLIPART},
                                      {"CDrawCounter", RectKind::any, IDS_UNDO_DELETE_COUNTER},
                                      {"CDrawPoly", RectKind::any, 0},
                                      {"CDrawRect", RectKind::line, IDS_UNDO_DELETE_LINE},
                                      {"CDrawRect", RectKind::ellipse, IDS_UNDO_DELETE_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_UNDO_DELETE_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_UNDO_DELETE_RECT},
                                      {"CDrawGroup", RectKind::any, IDS_UNDO_DELETE_GROUP},
                                  });
}

bool CDeleteObjectCommand::Execute()
{
    // An object the page does not hold is not deleted from it, and the step is not recorded.
    if (!m_pPage || !m_pObj || m_pPage->IndexOfObject(m_pObj) < 0) return false;
    FreeRecord();
    // The object writes from the offset on and moves it past what it wrote; it reads back from
    // where it started.
    DWORD handle = 0, offset = m_dwOffset;
    if (m_pObj->SaveToScratch(handle, offset)) {
        m_hRecord = handle;
    } else if (handle && g_pScratchFileManager) {
        // A record the object gave up on half way is of no use to anyone.
        g_pScratchFileManager->Free(handle);
    }
    int index = m_pPage->IndexOfObject(m_pObj);
    m_nIndex = index == int(m_pPage->GetObjects().GetCount()) - 1 ? -1 : index;
    m_pPage->RemoveObject(m_pObj);
    m_nState = stateDone;
    return true;
}

bool CDeleteObjectCommand::Undo()
{
    if (!m_pPage) return false;
    if (m_pObj && m_hRecord && m_pObj->LoadFromScratch(m_hRecord, m_dwOffset)) FreeRecord();
    InsertObjectAt(m_pPage, m_pObj, m_nIndex);
    m_nState = stateUndone;
    return true;
}
