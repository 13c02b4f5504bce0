// The print manager, as far as the draw objects and the page renderer see it: its flags, set
// while it renders a page for printing, and the progress step. The print manager itself grows
// here.
#pragma once

#include "platform/base/Win32Types.h"

class CWnd;

class CPrintManager
{
public:
    // 1 while a page is rendered into the page memory device context for printing, else 0.
    BYTE m_bRenderingPage = 0;
    // 1 while the page size of the job differs from the paper size.
    BYTE m_bSizeDiffers = 0;

    // When pDlg is a live print progress dialog ("CPrintDlg"), moves its bar one step (nDelta
    // below 0) or by nDelta and repaints it; true then, else false.
    static bool StepProgress(CWnd* pDlg, int nDelta);
};

// The single print manager, null while there is none.
extern CPrintManager* g_pPrintManager;

// The page-rendering flag of the print manager, 0 without one.
inline BYTE PrintManagerRenderingPage() { return g_pPrintManager ? g_pPrintManager->m_bRenderingPage : 0; }
// The size-differs flag of the print manager, 0 without one.
inline BYTE PrintManagerSizeDiffers() { return g_pPrintManager ? g_pPrintManager->m_bSizeDiffers : 0; }
