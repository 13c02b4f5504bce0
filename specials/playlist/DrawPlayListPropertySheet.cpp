/*
 * Edits a clone of a playlist in a modal sheet and carries the result back as commands. Open makes
 * the clone and runs the sheet; the two pages work directly on the clone and its title record;
 * RecordChanges compares clone and original and groups the commands into one undo step.
 */
#include "specials/playlist/DrawPlayListPropertySheet.h"

#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/DrawPlayList.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/PlayListCdTitleCommand.h"
#include "undo/PlayListStyleCommand.h"
#include "undo/UndoManager.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDrawPlayListPropertySheet, CTablePropertySheet)

CDrawPlayListPropertySheet::CDrawPlayListPropertySheet(CDrawPlayList* pCopy, CDrawPlayList* pTarget,
                                                       CTemplatesView* pView, CWnd* pParentWnd)
    : CTablePropertySheet(IDS_TITLE_LIST_CAPTION, pParentWnd, 0), m_pTarget(pTarget), m_pCopy(pCopy)
{
    m_pView = pView;
    m_pTargetObject = pTarget;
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
    // Declared before the sheet so that it is destroyed after it, since the pages point into the
    // copy.
    std::unique_ptr<CDrawObj> clone(pPlayList->Clone());
    // The cast also yields null when Clone returned nothing.
    auto* copy = dynamic_cast<CDrawPlayList*>(clone.get());
    if (!copy) return IDCANCEL;
    CDrawPlayListPropertySheet sheet(copy, pPlayList, pView, nullptr);
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    const INT_PTR result = sheet.DoModal();
    if (result == IDCANCEL) Redraw(pView, pPlayList);
    return result;
}

void CDrawPlayListPropertySheet::RecordChanges()
{
    if (!m_pCopy || !m_pTarget || !m_pCopy->GetCdTitle()) return;
    InvalidateTarget(false);
    std::vector<CCommand*> commands;
    // The record is replaced without a comparison; it is cloned again so that the pages keep their
    // own to edit.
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
            // No history takes the commands over here, so each is deleted after it has run.
            command->Execute();
            delete command;
        }
    }
    InvalidateTarget(true);
}
