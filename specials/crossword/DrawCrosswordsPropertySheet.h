// The crossword's property sheet: every page edits the model of a working copy of the crossword
// object; each confirmation (OK or Apply) gives the object a copy of the edited model as one
// undoable command, once the last changed page has applied. Cancel records nothing.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/user/PropertySheet.h"
#include "specials/crossword/DefsTablePropertyPage.h"
#include "specials/crossword/GenerateCrosswordsPropertyPage.h"
#include "specials/crossword/HintsDefsPropertyPage.h"
#include "specials/crossword/HintsTablePropertyPage.h"

class CDrawCrosswords;
class CDrawCrosswordsTable;
class CTemplatesView;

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
    CHintsTablePropertyPage& GetHintsTablePage() { return m_hintsTablePage; }
    CDefsTablePropertyPage& GetDefsTablePage() { return m_defsTablePage; }

    // The editing view's double click on a crossword table: the sheet on a copy of the table's
    // crossword, opened on the page that suits the table and the entries; the copy goes after.
    static void Open(CDrawCrosswordsTable* pTable, CTemplatesView* pView);

    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageApplied(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CHintsDefsPropertyPage m_hintsDefsPage;
    CHintsTablePropertyPage m_hintsTablePage;
    CDefsTablePropertyPage m_defsTablePage;
    CGenerateCrosswordsPropertyPage m_generatePage;
    CWnd* m_pView;
    CDrawCrosswords* m_pTarget;
    CDrawCrosswords* m_pWorkingCopy;
    CDWordArray m_changedPages;
    bool m_bDirty = false;
};
