#include "specials/DrawCounter.h"

#include "resources/Mat.h"
#include "specials/CounterItem.h"

IMPLEMENT_DYNAMIC(CDrawCounter, CDrawObj)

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
    if (pItem == m_pItem) return;
    delete m_pItem;
    m_pItem = pItem;
}

void CDrawCounter::StepCounter(int nSteps)
{
    if (m_pItem) m_pItem->Step(nSteps);
}

void CDrawCounter::ResetCounter()
{
    if (m_pItem) m_pItem->Reset();
}

void CDrawCounter::SetFontHeight(int nHeight)
{
    m_textInfo.GetLogFont()->lfHeight = nHeight;
    m_textInfo.GetLogFont()->lfWidth = 0;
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
