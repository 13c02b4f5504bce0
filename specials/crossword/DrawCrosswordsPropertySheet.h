// The crossword's property sheet: every page edits the model of a working copy of the crossword
// object; each confirmation (OK or Apply) gives the object a copy of the edited model as one
// undoable command, once the last changed page has applied. Cancel records nothing.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/user/PropertySheet.h"
#include "specials/crossword/GenerateCrosswordsPropertyPage.h"
#include "specials/crossword/HintsDefsPropertyPage.h"

class CDrawCrosswords;

class CDrawCrosswordsPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CDrawCrosswordsPropertySheet)
public:
    // pWorkingCopy: a copy of pTarget made by the caller; pView is repainted after a change.
    CDrawCrosswordsPropertySheet(CDrawCrosswords* pWorkingCopy, CDrawCrosswords* pTarget, CWnd* pView,
                                 CWnd* pParentWnd = nullptr);
    ~CDrawCrosswordsPropertySheet() override;

    CHintsDefsPropertyPage& GetHintsDefsPage() { return m_hintsDefsPage; }
    CGenerateCrosswordsPropertyPage& GetGeneratePage() { return m_generatePage; }

    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageApplied(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CHintsDefsPropertyPage m_hintsDefsPage;
    CGenerateCrosswordsPropertyPage m_generatePage;
    CWnd* m_pView;
    CDrawCrosswords* m_pTarget;
    CDrawCrosswords* m_pWorkingCopy;
    CDWordArray m_changedPages;
    bool m_bDirty = false;
};
