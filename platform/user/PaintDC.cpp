/*
 * Ties a CDC to one BeginPaint and EndPaint pair, detaching before EndPaint releases the handle.
 */
#include "platform/user/PaintDC.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    memset(&m_ps, 0, sizeof(m_ps));
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
