// The crossword's property sheet: every page edits the model of a working copy of the crossword
// object; each confirmation (OK or Apply) gives the object a copy of the edited model as one
// undoable command, once the last changed page has applied. Cancel records nothing.
#pragma once

#include "specials/crossword/DefsTablePropertyPage.h"
#include "specials/crossword/GenerateCrosswordsPropertyPage.h"
#include "specials/crossword/HintsDefsPropertyPage.h"
#include "specials/crossword/HintsTablePropertyPage.h"
#include "tables/TablePropertySheet.h"

class CDrawCrosswords;
class CDrawCrosswordsTable;

class CDrawCrosswordsPropertySheet : public CTablePropertySheet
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

protected:
    void RecordChanges() override;

private:
    CHintsDefsPropertyPage m_hintsDefsPage;
    CHintsTablePropertyPage m_hintsTablePage;
    CDefsTablePropertyPage m_defsTablePage;
    CGenerateCrosswordsPropertyPage m_generatePage;
    // The window repainted after a change: the editing view, or any other window.
    CWnd* m_pRepainted;
    CDrawCrosswords* m_pTarget;
    CDrawCrosswords* m_pWorkingCopy;
};
