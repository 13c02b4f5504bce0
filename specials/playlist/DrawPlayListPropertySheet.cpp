#include "specials/playlist/DrawPlayListPropertySheet.h"

#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/DrawPlayList.h"
#include "tables/PageMessages.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/PlayListCdTitleCommand.h"
#include "undo/PlayListStyleCommand.h"
#include "undo/UndoManager.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CDrawPlayListPropertySheet, CPropertySheet)

CDrawPlayListPropertySheet::CDrawPlayListPropertySheet(CDrawPlayList* pCopy, CDrawPlayList* pTarget,
                                                       CTemplatesView* pView, CWnd* pParentWnd)
    : CPropertySheet(IDS_TITLE_LIST_CAPTION, pParentWnd, 0), m_pView(pView), m_pTarget(pTarget), m_pCopy(pCopy)
{
    m_titlesPage.m_psp.dwFlags &= ~PSP_HASHELP;
    m_formatPage.m_psp.dwFlags &= ~PSP_HASHELP;
    if (pCopy) {
        m_titlesPage.SetCdTitle(pCopy->GetCdTitle());
        m_formatPage.SetPlayList(pCopy);
    }
    AddPage(&m_titlesPage);
    AddPage(&m_formatPage);
}

INT_PTR CDrawPlayListPropertySheet::Open(CDrawPlayList* pPlayList, CTemplatesView* pView)
{
    if (!pPlayList) return IDCANCEL;
    std::unique_ptr<CDrawObj> clone(pPlayList->Clone());
    auto* copy = dynamic_cast<CDrawPlayList*>(clone.get());
    if (!copy) return IDCANCEL;
    CDrawPlayListPropertySheet sheet(copy, pPlayList, pView, nullptr);
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    const INT_PTR result = sheet.DoModal();
    if (result == IDCANCEL && pView && pView->m_hWnd && ::IsWindow(pView->m_hWnd)) pView->InvalidateObject(pPlayList);
    return result;
}

LRESULT CDrawPlayListPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAGE_CHANGED) return OnPageChanged(wParam, lParam);
    if (message == WM_PAGE_APPLIED) return OnPageApplied(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

LRESULT CDrawPlayListPropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    if (std::find(m_pending.begin(), m_pending.end(), wParam) == m_pending.end()) m_pending.push_back(wParam);
    m_bModified = true;
    return 0;
}

void CDrawPlayListPropertySheet::InvalidateTarget(bool bUpdate)
{
    if (!m_pView || !m_pView->m_hWnd || !::IsWindow(m_pView->m_hWnd)) return;
    m_pView->InvalidateObject(m_pTarget);
    if (bUpdate) m_pView->UpdateWindow();
}

LRESULT CDrawPlayListPropertySheet::OnPageApplied(WPARAM wParam, LPARAM)
{
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), wParam), m_pending.end());
    if (!m_pending.empty() || !m_bModified) return 1;
    m_bModified = false;
    if (!m_pCopy || !m_pTarget || !m_pCopy->GetCdTitle()) return 1;
    InvalidateTarget(false);
    std::vector<CCommand*> commands;
    commands.push_back(new CPlayListCdTitleCommand(m_pTarget, m_pCopy->GetCdTitle()->Clone()));
    if (m_pCopy->GetAngle() != m_pTarget->GetAngle())
        commands.push_back(new CChangeRotationCommand(m_pTarget, m_pCopy->GetAngle()));
    if (m_pCopy->GetStyle() != m_pTarget->GetStyle())
        commands.push_back(new CPlayListStyleCommand(m_pTarget, m_pCopy->GetStyle()));
    if (g_pUndoManager && g_pUndoManager->BeginGroup()) {
        for (CCommand* command : commands) g_pUndoManager->AddCommand(command, false);
        g_pUndoManager->EndGroup();
    } else {
        // Without a history the changes still reach the playlist.
        for (CCommand* command : commands) {
            command->Execute();
            delete command;
        }
    }
    InvalidateTarget(true);
    return 1;
}
