/*
 * Lets the user edit a set of table cells through a text, a border and a background page. Edit
 * copies each cell, runs the sheet on the originals and passes the result to FinishEdit. While the
 * sheet is open, an applied page sends a message that WindowProc routes to OnCellsApplied, which
 * writes the background records into the cells and brings the copies up to date. The sheet shares
 * both cell lists with Edit by pointer, so they must outlive it.
 */
#include "tables/model/TableCellPropertySheet.h"

#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "tables/DrawTable.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"

#include <memory>

IMPLEMENT_DYNAMIC(CTableCellPropertySheet, CPropertySheet)

CTableCellPropertySheet::CTableCellPropertySheet(CellList* pEdited, CellList* pBackups, CDrawTable* pTable,
                                                 bool bRedraw, CTemplatesView* pView, CWnd* pParentWnd)
    : CPropertySheet(IDS_PROPERTY_SHEET, pParentWnd, 0), m_pEdited(pEdited), m_pBackups(pBackups), m_pView(pView),
      m_pTable(pTable), m_bRedraw(bRedraw)
{
    if (m_pEdited)
        for (CTableCellObject* cell : *m_pEdited) m_textTargets.push_back(cell);
    m_textPage.SetTextInfoList(&m_textTargets);
    if (m_pEdited) {
        m_borderPage.SetTarget(*m_pEdited);
        m_backgroundPage.SetCells(ReadCellBackgrounds(*m_pEdited));
    }
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_textPage), static_cast<CPropertyPage*>(&m_borderPage),
                                static_cast<CPropertyPage*>(&m_backgroundPage)}) {
        page->m_psp.dwFlags &= ~PSP_HASHELP;
        AddPage(page);
    }
}

LRESULT CTableCellPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CTextPropertyPage::kAppliedMessage) return OnCellsApplied(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

void CTableCellPropertySheet::Redraw()
{
    if (m_bRedraw && m_pView && m_pTable && m_pView->m_hWnd) m_pView->InvalidateObject(m_pTable);
}

LRESULT CTableCellPropertySheet::OnCellsApplied(WPARAM, LPARAM)
{
    // The background page leaves its result in its records; once it has applied, they reach
    // the cells (for the other pages' applies they hold what the cells hold).
    if (m_pEdited && m_backgroundPage.m_hWnd) {
        std::vector<CellBackground> records = m_backgroundPage.GetCells();
        WriteCellBackgrounds<CTableBackground>(*m_pEdited, records);
        // The reload request has been served by the write above. It is cleared before the records
        // return to the page, so a later apply does not carry it again.
        for (CellBackground& r : records) r.bReloadPicture = false;
        m_backgroundPage.SetCells(records);
    }
    if (m_pEdited && m_pBackups)
        for (size_t i = 0; i < m_pEdited->size() && i < m_pBackups->size(); ++i)
            if ((*m_pBackups)[i] && (*m_pEdited)[i]) (*m_pBackups)[i]->CopyFrom((*m_pEdited)[i]);
    Redraw();
    if (m_pTable) m_pTable->PrepareBackgrounds(false);
    Redraw();
    return 1;
}

// A null cell keeps a null entry, because the other methods pair cells and copies by index.
CTableCellPropertySheet::CellList CTableCellPropertySheet::MakeBackups(const CellList& cells)
{
    CellList backups;
    for (CTableCellObject* cell : cells) backups.push_back(cell ? cell->CloneCell() : nullptr);
    return backups;
}

// The cells take back the last applied state, not the one at opening: with red applied, blue
// applied and then Cancel, the copy already holds blue and the cell stays blue.
void CTableCellPropertySheet::FinishEdit(INT_PTR nResult, const CellList& cells, CellList& backups)
{
    if (nResult != IDOK)
        for (size_t i = 0; i < cells.size() && i < backups.size(); ++i)
            if (cells[i] && backups[i]) cells[i]->CopyFrom(backups[i]);
    for (CTableCellObject* b : backups) delete b;
    backups.clear();
}

INT_PTR CTableCellPropertySheet::Edit(const CellList& cells, CDrawTable* pTable, CTemplatesView* pView,
                                      CWnd* pParentWnd, bool bRedraw)
{
    CellList edited = cells, backups = MakeBackups(cells);
    INT_PTR result;
    {
        // The inner block destroys the sheet, which points at both lists, before FinishEdit
        // deletes the copies.
        CTableCellPropertySheet sheet(&edited, &backups, pTable, bRedraw, pView, pParentWnd);
        sheet.m_psh.dwFlags &= ~PSH_HASHELP;
        result = sheet.DoModal();
    }
    FinishEdit(result, edited, backups);
    return result;
}
