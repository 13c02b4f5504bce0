/*
 * Manages the counter object's two owned parts, the counter item and the mat frame. Setting a part
 * deletes the old one, detaching hands it to the caller, and the destructor deletes what is left.
 * Clone builds on CopyFrom, which updates existing parts where it can.
 */
#include "specials/DrawCounter.h"

#include "resources/Mat.h"
#include "specials/CharCounter.h"
#include "specials/CounterItem.h"
#include "specials/DateCounter.h"
#include "specials/DoubleCounter.h"
#include "specials/IntCounter.h"

IMPLEMENT_DYNAMIC(CDrawCounter, CDrawObj)

namespace {

// Assigns only when both items are of type T. A null pointer fails the cast too, so a missing
// target item ends in the Clone branch of CopyFrom.
template <class T> bool AssignItem(CCounterItem* pTo, const CCounterItem* pFrom)
{
    auto* to = dynamic_cast<T*>(pTo);
    auto* from = dynamic_cast<const T*>(pFrom);
    if (!to || !from) return false;
    *to = *from;
    return true;
}

} // namespace

CDrawCounter::~CDrawCounter()
{
    delete m_pItem;
    delete m_pFrame;
}

CCounterItem* CDrawCounter::DetachCounterItem()
{
    CCounterItem* pItem = m_pItem;
    m_pItem = nullptr;
    return pItem;
}

void CDrawCounter::SetCounterItem(CCounterItem* pItem)
{
    // Without this test, setting the item already held would delete it and keep a dangling
    // pointer.
    if (pItem == m_pItem) return;
    delete m_pItem;
    m_pItem = pItem;
}

CDrawObj* CDrawCounter::Clone()
{
    auto* p = new CDrawCounter;
    p->m_position = m_position;
    p->CopyFrom(this);
    return p;
}

void CDrawCounter::CopyFrom(const CDrawCounter* pOther)
{
    if (!pOther || pOther == this) return;
    pOther->CopyBaseAttributesTo(this);
    m_textInfo.CopyFrom(&pOther->m_textInfo);
    m_strText = pOther->m_strText;
    m_nCounterPos = pOther->m_nCounterPos;
    m_bJustified = pOther->m_bJustified;
    // Commands may hold the item and the frame: an item of the same kind and a frame take the
    // values in place.
    if (!pOther->m_pItem)
        SetCounterItem(nullptr);
    else if (!AssignItem<CIntCounter>(m_pItem, pOther->m_pItem) &&
             !AssignItem<CCharCounter>(m_pItem, pOther->m_pItem) &&
             !AssignItem<CDoubleCounter>(m_pItem, pOther->m_pItem) &&
             !AssignItem<CDateCounter>(m_pItem, pOther->m_pItem))
        SetCounterItem(pOther->m_pItem->Clone());
    // No frame in the source removes this one, and a missing frame is cloned. An existing one is
    // updated by the COVObj version of CopyFrom, named explicitly so that no override is called.
    if (!pOther->m_pFrame)
        SetFrame(nullptr);
    else if (!m_pFrame)
        m_pFrame = static_cast<CMat*>(pOther->m_pFrame->Clone());
    else
        m_pFrame->COVObj::CopyFrom(pOther->m_pFrame);
}

void CDrawCounter::StepCounter(int nSteps)
{
    if (m_pItem) m_pItem->Step(nSteps);
}

void CDrawCounter::ResetCounter()
{
    if (m_pItem) m_pItem->Reset();
}

CMat* CDrawCounter::DetachFrame()
{
    CMat* pFrame = m_pFrame;
    m_pFrame = nullptr;
    return pFrame;
}

void CDrawCounter::SetFrame(CMat* pFrame)
{
    if (pFrame == m_pFrame) return;
    delete m_pFrame;
    m_pFrame = pFrame;
}
