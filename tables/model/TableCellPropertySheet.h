// The property sheet of the cells selected in the table editing dialog. Its pages change the
// selected cells directly; after every applied change the backup copies follow, so that Cancel
// can bring back the last applied state, and the table is redrawn.
#pragma once

#include "editor/BackgroundPropertyPage.h"
#include "editor/BorderPropertyPage.h"
#include "editor/TextPropertyPage.h"
#include "platform/user/PropertySheet.h"

#include <vector>

class CDrawTable;
class CTableCellObject;
class CTemplatesView;

class CTableCellPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CTableCellPropertySheet)
public:
    using CellList = std::vector<CTableCellObject*>;

    CTableCellPropertySheet(CellList* pEdited, CellList* pBackups, CDrawTable* pTable, bool bRedraw,
                            CTemplatesView* pView, CWnd* pParentWnd = nullptr);
    ~CTableCellPropertySheet() override = default;

    // The editing dialog's use: backups of the cells, the sheet, on Cancel the cells take their
    // backups back. The sheet's result.
    // bRedraw: the table is redrawn after every applied change.
    static INT_PTR Edit(const CellList& cells, CDrawTable* pTable, CTemplatesView* pView, CWnd* pParentWnd,
                        bool bRedraw = true);
    // Its two halves around the sheet: a copy of every cell, and after the sheet (the cells take
    // their copies back unless it ended with OK) the copies deleted.
    static CellList MakeBackups(const CellList& cells);
    static void FinishEdit(INT_PTR nResult, const CellList& cells, CellList& backups);

    CTextPropertyPage& GetTextPage() { return m_textPage; }
    CBorderPropertyPage& GetBorderPage() { return m_borderPage; }
    CBackgroundPropertyPage& GetBackgroundPage() { return m_backgroundPage; }
    // A page has applied its changes to the edited cells.
    LRESULT OnCellsApplied(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Redraw();

    CTextPropertyPage m_textPage;
    CBorderPropertyPage m_borderPage;
    CBackgroundPropertyPage m_backgroundPage;
    CellList* m_pEdited;
    CellList* m_pBackups;
    std::vector<CTextInfo*> m_textTargets;
    CTemplatesView* m_pView;
    CDrawTable* m_pTable;
    bool m_bRedraw;
};
