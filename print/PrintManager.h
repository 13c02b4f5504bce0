// The print manager, as far as the draw objects see it: its page-rendering flag, set only while
// it renders a page for printing. The print manager itself grows here.
#pragma once

#include "platform/base/Win32Types.h"

class CPrintManager
{
public:
    // 1 while a page is rendered into the page memory device context for printing, else 0.
    BYTE m_bRenderingPage = 0;
};

// The single print manager, null while there is none.
extern CPrintManager* g_pPrintManager;

// The page-rendering flag of the print manager, 0 without one.
inline BYTE PrintManagerRenderingPage() { return g_pPrintManager ? g_pPrintManager->m_bRenderingPage : 0; }
