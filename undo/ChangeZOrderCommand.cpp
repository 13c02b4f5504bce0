/*
 * Moves an object to another index of its page by swapping neighbours, so the other objects keep
 * their order among themselves. Execute looks up the current index and walks to the new one; Undo
 * walks the same path back. Undo does not look the object up again, so it needs the page order as
 * Execute left it.
 */
#include "undo/ChangeZOrderCommand.h"

#include "drawing/DrawPicture.h"
#include "drawing/DrawRect.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "undo/CommandNames.h"

CChangeZOrderCommand::CChangeZOrderCommand(CXmlPage* pPage, CDrawObj* pObj, int nNewIndex)
    : m_nNewIndex(nNewIndex), m_pObj(pObj), m_pPage(pPage)
{}

CString CChangeZOrderCommand::GetName()
{
    // The four CDrawRect rows differ only by shape; other takes what is not a line, ellipse or
    // rounded rectangle.
    return PickObjectName(m_pObj, {
                                      {"CDrawPicture", RectKind::any, IDS_UNDO_ZORDER_PICTURE},
                                      {"CDrawUserData", RectKind::any, IDS_UNDO_ZORDER_USERDATA},
                                      {"CDrawText", RectKind::any, IDS_UNDO_ZORDER_TEXT},
                                      {"CDrawOutline", RectKind::any, IDS_UNDO_ZORDER_OUTLINE},
                                      {"CDrawClipart", RectKind::any, IDS_UNDO_ZORDER_CLIPART},
                                      {"CDrawCounter", RectKind::any, IDS_UNDO_ZORDER_COUNTER},
                                      {"CDrawPoly", RectKind::any, IDS_UNDO_ZORDER_POLY},
                                      {"CDrawRect", RectKind::line, IDS_UNDO_ZORDER_LINE},
                                      {"CDrawRect", RectKind::ellipse, IDS_UNDO_ZORDER_ELLIPSE},
                                      {"CDrawRect", RectKind::roundRectangle, IDS_UNDO_ZORDER_ROUNDRECT},
                                      {"CDrawRect", RectKind::other, IDS_UNDO_ZORDER_RECT},
                                  });
}

CString CChangeZOrderCommand::GetDescription()
{
    CString kind;
    if (dynamic_cast<CDrawPicture*>(m_pObj))
        kind = g_strResTypeNames[0];
    else if (auto* rect = dynamic_cast<CDrawRect*>(m_pObj))
        kind = rect->GetShapeName();
    CString format, values, text;
    format.LoadString(IDS_UNDO_OLD_NEW_ZORDER);
    values.Format(format, m_nOldIndex, m_nNewIndex);
    format.LoadString(IDS_UNDO_APPLIED_TO);
    text.Format(format, (LPCTSTR)kind, (LPCTSTR)values);
    return text;
}

void CChangeZOrderCommand::Walk(int nFrom, int nTo)
{
    // From 1 to 4 the swaps are 1-2, 2-3 and 3-4: the object lands on 4 and the three it passed
    // each move down by one. Equal indexes swap nothing.
    const int d = nTo < nFrom ? -1 : 1;
    for (int i = nFrom; i != nTo; i += d) m_pPage->SwapObjects(i, i + d);
}

bool CChangeZOrderCommand::Execute()
{
    if (!m_pPage || !m_pObj) return false;
    m_nOldIndex = m_pPage->IndexOfObject(m_pObj);
    // An index of -1 on either side refuses the move before any swap.
    if (m_nOldIndex == -1 || m_nNewIndex == -1) return false;
    Walk(m_nOldIndex, m_nNewIndex);
    m_nState = stateDone;
    return true;
}

bool CChangeZOrderCommand::Undo()
{
    // The initial old index of -1 also makes Undo fail before the first Execute.
    if (!m_pPage || !m_pObj || m_nOldIndex == -1 || m_nNewIndex == -1) return false;
    Walk(m_nNewIndex, m_nOldIndex);
    m_nState = stateUndone;
    return true;
}
