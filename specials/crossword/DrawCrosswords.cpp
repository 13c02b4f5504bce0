/*
 * Holds a crossword's model and the two tables that show it, the grid and the clue list.
 * Regenerate builds the grid table first, fitting the model's grid font to the cells, and then the
 * clue table, which may take over that font and is placed below the grid. The object draws nothing
 * itself. Each table points back to it, and the on-page flags tell whether a table is deleted here
 * or merely unlinked. Storage covers the model alone; the tables are rebuilt from it after
 * reading.
 */
#include "specials/crossword/DrawCrosswords.h"

#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawTextRendering.h"
#include "editor/ViewGeometry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordCell.h"
#include "specials/crossword/CrosswordGrid.h"
#include "specials/crossword/CrosswordItem.h"
#include "specials/crossword/CrosswordModel.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

IMPLEMENT_SERIAL(CDrawCrosswords, CDrawObj, 0)

namespace {

// Enough steps to grow a font to any cell a page holds; a font that does not follow its height
// stops the fitting here.
constexpr int kMaxFitSteps = 4096;

const LOGPEN kNoBorder = {PS_NULL, {1, 0}, 0};

// The first of the steps 1..n at which the test holds, n + 1 when none does. Along the steps the
// test turns once from false to true (the sample's size follows the font height), so galloping out
// and halving back finds the step that stepping one unit at a time would end on, with a few dozen
// fonts made instead of one per unit of a tall cell.
template <class Holds> long long FirstStep(long long n, Holds holds)
{
    // no is the last step known to fail and yes the first known to hold, or n + 1. If the test
    // holds from step 6 of 10, steps 1, 2 and 4 fail and 8 holds; halving then tries 6 and 5 and
    // returns 6.
    long long no = 0, yes = n + 1;
    for (long long k = 1; k <= n; k *= 2) {
        if (holds(k)) {
            yes = k;
            break;
        }
        no = k;
    }
    while (yes - no > 1) {
        const long long mid = no + (yes - no) / 2;
        (holds(mid) ? yes : no) = mid;
    }
    return yes;
}

// The sample measured with the font of lf selected into the DC.
CRect Measure(HDC hdc, const LOGFONT& lf, CRect rect, UINT nFormat)
{
    // If no font can be made, the sample is measured with the font the DC already has.
    HFONT font = ::CreateFontIndirect(&lf);
    HGDIOBJ old = font ? ::SelectObject(hdc, font) : nullptr;
    ::DrawText(hdc, "10", 2, &rect, nFormat | DT_CALCRECT);
    // A font must not be deleted while it is selected into a DC, so the old one goes back first.
    if (old) ::SelectObject(hdc, old);
    if (font) ::DeleteObject(font);
    return rect;
}

// The widest any of the texts becomes in page units where a cell draws it: in the editing view
// every zoom draws with a font of whole pixels (a small one runs relatively wider than at the
// page's own size), and a printer writes the font in whole points.
int WidestWidth(const LOGFONT& lfStored, const std::vector<CString>& texts)
{
    LOGFONT lf = lfStored;
    lf.lfWidth = 0;
    HFONT font = ::CreateFontIndirect(&lf);
    // A result of 0 is harmless to BuildDefsTable, which takes the larger of this and its own
    // measurement.
    if (!font) return 0;
    TextRendering::DesktopDC desktop;
    HDC hdc = ::CreateCompatibleDC(desktop);
    if (!hdc) {
        ::DeleteObject(font);
        return 0;
    }
    HGDIOBJ old = ::SelectObject(hdc, font);
    int widest = 0;
    auto widen = [&] {
        for (const CString& text : texts) {
            SIZE size{};
            if (::GetTextExtentPoint32(hdc, text.GetString(), text.GetLength(), &size))
                widest = std::max(widest, int(size.cx));
        }
    };
    TEXTMETRIC tm{};
    ::GetTextMetrics(hdc, &tm);
    LOGFONT printed = lf;
    // Rounds the character height to whole points and back to units. A height of 40 is 11 points,
    // which makes 39 units.
    printed.lfHeight = -MulDiv(MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, 254), 254, 72);
    // A height of 0 would ask GDI for a default size, so it is not measured.
    if (HFONT points = printed.lfHeight != 0 ? ::CreateFontIndirect(&printed) : nullptr) {
        ::SelectObject(hdc, points);
        widen();
        ::SelectObject(hdc, font);
        ::DeleteObject(points);
    }
    // A font height becomes |lfHeight| x zoom / 100 device pixels, rounded; zooms of one device
    // height draw a text equally wide in pixels, so that the first of them is where it is widest
    // in page units. A height that falls on a half (where rounding may go either way) and a cell
    // height (positive, its character height unknown) are measured at every zoom.
    const long long height = std::llabs((long long)lf.lfHeight);
    // The pixel height, rounded to the nearest whole number. A font height of 42 gives 21 pixels
    // at zoom 50 and also at 51, so 51 needs no measuring after 50.
    auto pixels = [&](int zoom) { return (height * zoom + 50) / 100; };
    // True when the exact pixel height ends in one half, as 42 at zoom 25 does with 10.5.
    auto onHalf = [&](int zoom) { return height * zoom % 100 == 50; };
    ::SetMapMode(hdc, MM_ISOTROPIC);
    ::SetWindowExtEx(hdc, 100, 100, nullptr);
    for (int zoom = ViewGeometry::kMinZoom; zoom <= ViewGeometry::kMaxZoom; ++zoom) {
        // The zoom before is checked for a half too, since its real pixel height may have been
        // rounded the other way and so differ from this one.
        if (zoom > ViewGeometry::kMinZoom && lf.lfHeight < 0 && !onHalf(zoom) && !onHalf(zoom - 1) &&
            pixels(zoom) == pixels(zoom - 1))
            continue;
        ::SetViewportExtEx(hdc, zoom, zoom, nullptr);
        widen();
    }
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::DeleteObject(font);
    return widest;
}

// One line of the clue table: the row or column number, and the clues of all words that share it.
struct ClueEntry
{
    int nKey;
    CString strText;
};

// Adds the word's clue under its key: the first word of a key makes an entry at the end, later
// ones are joined to it with " - ".
void AddClue(std::vector<ClueEntry>& list, std::map<int, size_t>& index, int nKey, const CString& strText)
{
    // The index holds positions rather than pointers, because push_back may move the entries.
    auto it = index.find(nKey);
    if (it == index.end()) {
        index[nKey] = list.size();
        list.push_back({nKey, strText});
    } else {
        // Two words in row 3 with the clues "Fish" and "Tree" end up as one entry, "Fish - Tree".
        list[it->second].strText += " - " + strText;
    }
}

void SetBorders(CTableCellObject* pCell, const LOGPEN& pen)
{
    for (int side = 1; side <= 4; ++side) pCell->SetBorderPen(side, pen);
}

CString Number(LPCTSTR lpszFormat, int n)
{
    CString s;
    s.Format(lpszFormat, n);
    return s;
}

} // namespace

// Tables on the page outlive this object and only lose their link to it; the others are deleted
// with it.
CDrawCrosswords::~CDrawCrosswords()
{
    delete m_pModel;
    ReleaseTable(m_pHintsTable, m_bHintsOnPage);
    ReleaseTable(m_pDefsTable, m_bDefsOnPage);
}

// Clears the member before touching the table, so that this object no longer refers to it while it
// is unlinked and perhaps deleted.
void CDrawCrosswords::ReleaseTable(CDrawCrosswordsTable*& pTable, bool bOnPage)
{
    if (!pTable) return;
    CDrawCrosswordsTable* table = pTable;
    pTable = nullptr;
    table->SetCrosswords(nullptr);
    if (!bOnPage) delete table;
}

// Decides who deletes the tables from now on. A flag is set only for a table that exists, so a
// table created later starts out as owned here.
void CDrawCrosswords::SetTablesOnPage(bool bOnPage)
{
    m_bHintsOnPage = m_pHintsTable && bOnPage;
    m_bDefsOnPage = m_pDefsTable && bOnPage;
}

// Completes the list so that a crossword object and its tables stay together: a list holding just
// the clue table gains the crossword object and the grid table. Additions are gathered apart, so
// the loop walks the original entries only, and both lists are searched to keep duplicates out.
void CDrawCrosswords::AddUnitMembers(CDrawObjList& list)
{
    CDrawObjList added;
    auto add = [&](CDrawObj* obj) {
        if (obj && !list.Find(obj) && !added.Find(obj)) added.AddTail(obj);
    };
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CDrawObj* obj = list.GetNext(pos);
        auto* crosswords = dynamic_cast<CDrawCrosswords*>(obj);
        // For a table the crossword comes from its back link, which is null for a table that has
        // been released.
        if (auto* table = dynamic_cast<CDrawCrosswordsTable*>(obj)) crosswords = table->GetCrosswords();
        if (!crosswords) continue;
        add(crosswords);
        add(crosswords->m_pHintsTable);
        add(crosswords->m_pDefsTable);
    }
    list.AddTail(&added);
}

// The reverse of AddUnitMembers: a linked table is replaced by its crossword object, and repeats
// are dropped. A list of grid, picture and clues becomes crossword, picture, in the order of first
// appearance.
void CDrawCrosswords::ReduceToUnits(CDrawObjList& list)
{
    CDrawObjList reduced;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CDrawObj* obj = list.GetNext(pos);
        if (auto* table = dynamic_cast<CDrawCrosswordsTable*>(obj); table && table->GetCrosswords())
            obj = table->GetCrosswords();
        if (!reduced.Find(obj)) reduced.AddTail(obj);
    }
    list.RemoveAll();
    list.AddTail(&reduced);
}

// Collects the tables of a pasted crossword that are not on a page yet. Ownership does not change
// here; that takes SetTablesOnPage once they have been placed.
void CDrawCrosswords::TablesToPlace(CDrawObj* pPasted, CDrawObjList& tables)
{
    auto* crosswords = dynamic_cast<CDrawCrosswords*>(pPasted);
    if (!crosswords) return;
    if (crosswords->m_pHintsTable && !crosswords->m_bHintsOnPage) tables.AddTail(crosswords->m_pHintsTable);
    if (crosswords->m_pDefsTable && !crosswords->m_bDefsOnPage) tables.AddTail(crosswords->m_pDefsTable);
}

// Drops the pointer and the flag without calling into the table or deleting it, unlike
// ReleaseTable.
void CDrawCrosswords::ForgetTable(const CDrawCrosswordsTable* pTable)
{
    if (m_pHintsTable == pTable) {
        m_pHintsTable = nullptr;
        m_bHintsOnPage = false;
    }
    if (m_pDefsTable == pTable) {
        m_pDefsTable = nullptr;
        m_bDefsOnPage = false;
    }
}

// The back link is what AddUnitMembers and ReduceToUnits follow from a table to its crossword.
void CDrawCrosswords::LinkTable(CDrawCrosswordsTable* pTable)
{
    if (!pTable) return;
    pTable->SetCrosswords(this);
    pTable->SetPage(m_pPage);
}

// Takes the table over and releases the former one. Passing the current table again must do
// nothing, as releasing it could delete the very table being set. The new table belongs to this
// object until SetTablesOnPage says otherwise.
void CDrawCrosswords::SetHintsTable(CDrawCrosswordsTable* pTable)
{
    if (pTable == m_pHintsTable) return;
    ReleaseTable(m_pHintsTable, m_bHintsOnPage);
    m_pHintsTable = pTable;
    m_bHintsOnPage = false;
    LinkTable(pTable);
}

// Follows the same ownership rules as SetHintsTable.
void CDrawCrosswords::SetDefsTable(CDrawCrosswordsTable* pTable)
{
    if (pTable == m_pDefsTable) return;
    ReleaseTable(m_pDefsTable, m_bDefsOnPage);
    m_pDefsTable = pTable;
    m_bDefsOnPage = false;
    LinkTable(pTable);
}

// Hands the model to the caller, who then has to delete it or give it back through SetModel. Until
// then Regenerate and RefitGrid return false.
CCrosswordModel* CDrawCrosswords::DetachModel()
{
    CCrosswordModel* p = m_pModel;
    m_pModel = nullptr;
    return p;
}

// Takes ownership of the model. The current model may be passed again, for example to rebuild the
// tables after a change, and is then not deleted.
void CDrawCrosswords::SetModel(CCrosswordModel* pModel, bool bRegenerate)
{
    if (pModel != m_pModel) delete m_pModel;
    m_pModel = pModel;
    if (m_pModel && bRegenerate) Regenerate(false);
}

// ---- building the tables ---------------------------------------------------------------------

void CDrawCrosswords::FitGridFont(LOGFONT& lf, int nWidth, int nHeight, UINT nAlign)
{
    TextRendering::DesktopDC dc;
    const UINT format = nAlign | DT_NOPREFIX;
    // Tries a height on a copy, so that lf changes only once, at the end.
    auto sized = [&](long long h) {
        LOGFONT f = lf;
        f.lfHeight = LONG(h);
        return f;
    };
    auto height = [&](long long h) {
        return Measure(dc, sized(h), CRect(0, 0, nWidth, 0), format | DT_SINGLELINE).Height();
    };
    auto width = [&](long long h) {
        return Measure(dc, sized(h), CRect(0, 0, 0, nHeight), format | DT_SINGLELINE).Width();
    };

    // The height: grown a unit at a time (away from zero) until the sample stands taller than the
    // cell less 10, or shrunk until it is shorter than the cell plus 10, never below one.
    const long long h0 = lf.lfHeight, away0 = h0 < 0 ? -1 : 1;
    const int first = Measure(dc, lf, CRect(0, 0, nWidth, 0), format).Height();
    long long h = h0;
    // A sample within 10 units of the cell height keeps its font: in a cell of 100, samples from
    // 91 to 109 are left alone.
    if (first < nHeight) {
        if (first <= nHeight - 10) {
            // Limits the steps so that the height cannot run past INT_MAX. The std::min below
            // turns the answer n + 1, meaning no step holds, into the last allowed step.
            const long long n = std::clamp<long long>(INT_MAX - std::llabs(h0), 0, kMaxFitSteps);
            h = h0 +
                away0 * std::min(n, FirstStep(n, [&](long long k) { return height(h0 + away0 * k) > nHeight - 10; }));
        }
    } else if (first >= nHeight + 10 && std::llabs(h0) > 1) {
        // One step less than the height, so that shrinking ends at 1 or -1 and never reaches 0,
        // which GDI takes as a default size.
        const long long n = std::min<long long>(std::llabs(h0) - 1, kMaxFitSteps);
        h = h0 - away0 * std::min(n, FirstStep(n, [&](long long k) { return height(h0 - away0 * k) < nHeight + 10; }));
    }

    // The width: too wide a sample shrinks the font towards zero until it fits the cell less 10;
    // the last height that did not fit is kept.
    if (width(h) > nWidth - 10) {
        if (h == 0) {
            h = width(-1) > nWidth - 10 ? -1 : 0;
        } else {
            const long long away = h < 0 ? -1 : 1, n = std::llabs(h);
            // k is the first step that fits, so k - 1 steps lead to the last height that did not.
            // If -50 first fits at -42, k is 8 and the result is -43. When nothing fits, k equals
            // n and the height ends at 1 or -1.
            const long long k = FirstStep(n - 1, [&](long long k) { return width(h - away * k) <= nWidth - 10; });
            h -= away * (k - 1);
        }
    }
    lf.lfHeight = LONG(h);
}

// Builds the grid with one extra row and column for the numbers. An existing table is reused with
// its position; its cells are created anew when bResizeAlways is set or the size differs.
void CDrawCrosswords::BuildGridTable(bool bResizeAlways)
{
    const int rows = m_pModel->GetRows() + 1, columns = m_pModel->GetColumns() + 1;
    CRect rect = NormalizedRect(m_pHintsTable ? m_pHintsTable->GetPosition() : m_position);
    if (!m_pHintsTable) {
        m_pHintsTable = new CDrawCrosswordsTable(rect, rows, columns);
        m_bHintsOnPage = false;
        LinkTable(m_pHintsTable);
    } else {
        CTableModel* table = m_pHintsTable->GetTableModel();
        if (!table) {
            m_pHintsTable->SetTableModel(new CTableModel(rows, columns));
            m_pHintsTable->GetTableModel()->Create();
        } else if (bResizeAlways || table->GetRowCount() != rows || table->GetColumnCount() != columns) {
            table->SetRowCount(rows);
            table->SetColumnCount(columns);
            table->Create();
        }
    }
    CTableModel* table = m_pHintsTable->GetTableModel();
    // The division drops the remainder: 505 units over 11 columns make 45 each, 495 in all. This
    // is why the position is set again from the real totals at the end.
    const int w = rect.Width() / columns, h = rect.Height() / rows;
    for (int c = 0; c < columns; ++c) m_pHintsTable->SetColumnWidth(c, w);

    LOGFONT& font = m_pModel->GetHintsFont();
    // Works on the model's own font, so the fitted height stays in the model and is also what a
    // new clue table copies.
    FitGridFont(font, w, h, UINT(m_pModel->GetHintsHAlign() | m_pModel->GetHintsVAlign()));

    CTableBackground* textCell = m_pModel->GetTextCellBackground();
    CTableBackground* lockedCell = m_pModel->GetLockedCellBackground();
    // All cells have the same size, so each background is rendered once for that size and then
    // given to many cells.
    const RECT one = {0, 0, w, h};
    if (textCell) textCell->Render(one, m_pModel->GetHintsAngle());
    if (lockedCell) lockedCell->Render(one, m_pModel->GetHintsAngle());

    const CCrosswordGrid* grid = m_pModel->GetCurrentGrid();
    for (int r = 0; r < rows; ++r) {
        m_pHintsTable->SetRowHeight(r, h);
        for (int c = 0; c < columns; ++c) {
            CTableCellObject* cell = table->GetCell(r, c);
            if (!cell) continue;
            cell->SetFillColor(m_pModel->GetHintsTextColor());
            cell->SetLogFont(&font);
            cell->SetHAlign(m_pModel->GetHintsHAlign());
            cell->SetVAlign(m_pModel->GetHintsVAlign());
            cell->SetTextEffect(DWORD(m_pModel->GetHintsEffect()));
            if (r == 0 || c == 0) {
                // The first row shows column numbers, the first column shows row numbers, and the
                // corner stays empty.
                cell->SetText(r == 0 && c == 0 ? CString() : Number("%d", r == 0 ? c : r));
                SetBorders(cell, kNoBorder);
                cell->SetBackground(nullptr, false);
                continue;
            }
            // The letters of the solution are not put into the table; the model's string only
            // chooses the background below.
            cell->SetText(CString());
            SetBorders(cell, m_pModel->GetHintsBorderPen());
            // The number row and column shift the indices by one: table cell (3, 5) shows grid
            // cell (2, 4).
            const CCrosswordCell* letter = grid ? grid->GetCell(r - 1, c - 1) : nullptr;
            if (!letter)
                cell->SetBackground(nullptr, false);
            else
                cell->SetBackground(letter->m_strString.CompareNoCase("blank") == 0 ? lockedCell : textCell, false);
        }
    }
    m_pHintsTable->SetPosition(
        CRect(rect.left, rect.top, rect.left + table->GetTotalColumnWidth(), rect.top + table->GetTotalRowHeight()));
    if (m_pHintsTable->GetAngle() != m_pModel->GetHintsAngle()) {
        m_pHintsTable->SetTrackAngle(m_pModel->GetHintsAngle());
        m_pHintsTable->CommitAngle();
    }
}

// Looks for the clue of strWord in the cell's own item first, then in the model's entries,
// ignoring case in both.
CString CDrawCrosswords::ClueOf(const CCrosswordCell* pCell, const CString& strWord) const
{
    // A cell starting two words carries the entry of one of them: the other word's question
    // comes from its own entry.
    const CCrosswordItem* item = pCell->GetItem();
    if (item && item->GetHint().CompareNoCase(strWord) == 0) return item->GetDefinition();
    CCrosswordItemList& items = m_pModel->GetItemList(false);
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        const CCrosswordItem* entry = items.GetNext(pos);
        if (entry->GetHint().CompareNoCase(strWord) == 0) return entry->GetDefinition();
    }
    // With no matching entry, the definition of the cell's own item serves, or an empty text.
    return item ? item->GetDefinition() : CString();
}

// Lays the clues out in two columns, number and text: a heading, the across clues, a second
// heading, the down clues. With bNewTables set, the grid table must exist already, because its
// position is used.
void CDrawCrosswords::BuildDefsTable(bool bNewTables, bool bKeepDefsFont, const CRect& defsRect)
{
    // The clue lists in the order the grid is visited, row by row from the top.
    std::vector<ClueEntry> across, down;
    std::map<int, size_t> acrossIndex, downIndex;
    const CCrosswordGrid* grid = m_pModel->GetCurrentGrid();
    if (grid) {
        for (int r = 0; r < int(grid->GetSize()); ++r) {
            const CCrosswordRow* row = grid->GetAt(r);
            for (int c = 0; row && c < int(row->GetSize()); ++c) {
                const CCrosswordCell* cell = row->GetAt(c);
                if (!cell) continue;
                // Across words are keyed by row and down words by column, counted from 1 like the
                // numbers along the grid's edges. Several words in one row therefore share a line.
                if (!cell->m_strRowWord.IsEmpty())
                    AddClue(across, acrossIndex, r + 1, ClueOf(cell, cell->m_strRowWord));
                if (!cell->m_strColWord.IsEmpty()) AddClue(down, downIndex, c + 1, ClueOf(cell, cell->m_strColWord));
            }
        }
    }
    const int nAcross = int(across.size()), nDown = int(down.size());
    // The clues plus two headings: 4 across and 3 down need 9 rows, with the second heading in row
    // 5 and the last clue in row 8, counted from 0.
    const int n = nAcross + nDown + 2;
    if (m_pDefsTable) {
        int rows = 0, columns = 0;
        if (!m_pDefsTable->GetTableModel()) {
            m_pDefsTable->SetTableModel(new CTableModel(n, 2));
            m_pDefsTable->GetTableModel()->Create();
        } else if (!m_pDefsTable->GetRowCount(&rows) || !m_pDefsTable->GetColumnCount(&columns) || rows != n + 2 ||
                   columns != 2) {
            m_pDefsTable->GetTableModel()->SetRowCount(n);
            m_pDefsTable->GetTableModel()->SetColumnCount(2);
            m_pDefsTable->GetTableModel()->Create();
        }
    } else {
        m_pDefsTable = new CDrawCrosswordsTable(defsRect, n + 2, 2);
        m_bDefsOnPage = false;
        LinkTable(m_pDefsTable);
        // Only a newly made table takes the grid's font, which has just been fitted. bKeepDefsFont
        // preserves the font of a model that brings its own.
        if (!bKeepDefsFont) m_pModel->GetDefsFont() = m_pModel->GetHintsFont();
        m_pDefsTable->SetColumnWidth(0, 100);
        m_pDefsTable->SetColumnWidth(1, 500);
    }
    CTableModel* table = m_pDefsTable->GetTableModel();

    CString strAcross, strDown;
    strAcross.LoadString(IDS_CROSSWORD_ACROSS);
    strDown.LoadString(IDS_CROSSWORD_DOWN);
    int lineHeight = 10;
    {
        TextRendering::DesktopDC dc;
        HFONT font = ::CreateFontIndirect(&m_pModel->GetDefsFont());
        HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
        TEXTMETRIC tm{};
        ::GetTextMetrics(dc, &tm);
        lineHeight = tm.tmHeight + tm.tmExternalLeading + 10;
        const UINT format =
            UINT(m_pModel->GetDefsHAlign() | m_pModel->GetDefsVAlign()) | DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX;
        auto widthOf = [&](const CString& s) {
            CRect r(0, 0, 0, lineHeight);
            ::DrawText(dc, s.GetString(), s.GetLength(), &r, format);
            return r.Width();
        };
        // The headings stand in the text column, so they take part in its width.
        std::vector<CString> numbers, texts{strAcross, strDown};
        for (const auto* list : {&across, &down})
            for (const ClueEntry& e : *list) {
                numbers.push_back(Number("%d.", e.nKey));
                texts.push_back(e.strText);
            }
        // The minimum keeps both columns visible when there are no clues to measure.
        int w0 = 10, w1 = 10;
        for (const CString& s : numbers) w0 = std::max(w0, widthOf(s) + 10);
        for (const CString& s : texts) w1 = std::max(w1, widthOf(s) + 50);
        // The old font is selected back before the measured one is deleted.
        if (old) ::SelectObject(dc, old);
        if (font) ::DeleteObject(font);
        // Each text also keeps to one line wherever it is drawn wider than measured here.
        w0 = std::max(w0, WidestWidth(m_pModel->GetDefsFont(), numbers));
        w1 = std::max(w1, WidestWidth(m_pModel->GetDefsFont(), texts));
        m_pDefsTable->SetColumnWidth(0, w0);
        m_pDefsTable->SetColumnWidth(1, w1);
    }

    // A reused table may still hold the former clues, which a shorter list would not overwrite.
    table->ClearAllTexts();
    const int rows = int(table->GetRowList().size());
    if (grid) {
        for (int r = 0; r < rows; ++r) {
            m_pDefsTable->SetRowHeight(r, lineHeight);
            for (int c = 0; c < 2; ++c) {
                CTableCellObject* cell = table->GetCell(r, c);
                if (!cell) continue;
                cell->SetBackground(m_pModel->GetDefsBackground(), false);
                cell->SetFillColor(m_pModel->GetDefsTextColor());
                cell->SetLogFont(&m_pModel->GetDefsFont());
                cell->SetHAlign(m_pModel->GetDefsHAlign());
                cell->SetVAlign(m_pModel->GetDefsVAlign());
                cell->SetTextEffect(DWORD(m_pModel->GetDefsEffect()));
                SetBorders(cell, m_pModel->GetDefsBorderPen());
            }
        }
    }
    auto put = [&](int r, int c, const CString& s) {
        // A position without a cell is skipped silently.
        if (CTableCellObject* cell = table->GetCell(r, c)) cell->SetText(s);
    };
    auto underline = [&](int r) {
        // Changes the cell's font after the loop above, whose SetLogFont would otherwise replace
        // the underlined one.
        if (CTableCellObject* cell = table->GetCell(r, 1)) cell->GetLogFont()->lfUnderline = 1;
    };
    put(0, 1, strAcross);
    underline(0);
    for (int i = 0; i < nAcross; ++i) {
        put(1 + i, 0, Number("%d.", across[size_t(i)].nKey));
        put(1 + i, 1, across[size_t(i)].strText);
    }
    put(nAcross + 1, 1, strDown);
    underline(nAcross + 1);
    for (int i = 0; i < nDown; ++i) {
        put(nAcross + 2 + i, 0, Number("%d.", down[size_t(i)].nKey));
        put(nAcross + 2 + i, 1, down[size_t(i)].strText);
    }

    CRect rect = NormalizedRect(defsRect);
    // With both tables new, the clues go one unit below the grid and one unit in from its left
    // edge. Otherwise the clue table keeps the corner of defsRect.
    if (bNewTables) {
        const CRect grid = m_pHintsTable->GetPosition();
        rect.top = grid.bottom + 1;
        rect.left = grid.left + 1;
    }
    m_pDefsTable->SetPosition(
        CRect(rect.left, rect.top, rect.left + table->GetTotalColumnWidth(), rect.top + table->GetTotalRowHeight()));
    if (m_pDefsTable->GetAngle() != m_pModel->GetDefsAngle()) {
        m_pDefsTable->SetTrackAngle(m_pModel->GetDefsAngle());
        m_pDefsTable->CommitAngle();
    }
}

// Rebuilds both tables from the model and returns false without one. bKeepDefsFont matters only
// when the clue table has to be created.
bool CDrawCrosswords::Regenerate(bool bKeepDefsFont)
{
    if (!m_pModel) return false;
    // Taken before BuildGridTable, which creates the grid table and would make this test false.
    const bool newTables = !m_pHintsTable && !m_pDefsTable;
    const CRect defsRect = NormalizedRect(m_pDefsTable ? m_pDefsTable->GetPosition() : m_position);
    BuildGridTable(true);
    BuildDefsTable(newTables, bKeepDefsFont, defsRect);
    return true;
}

// Fits the grid's font and cells to its table again, creating cells anew only if the number of
// rows or columns has changed. The clue table is not touched.
bool CDrawCrosswords::RefitGrid()
{
    if (!m_pModel) return false;
    BuildGridTable(false);
    return true;
}

// ---- object operations -------------------------------------------------------------------------

bool CDrawCrosswords::Draw(const CRect&, CDC*) { return true; }

void CDrawCrosswords::DrawContent(CDC*, const CRect&, int) {}

void CDrawCrosswords::DrawScaled(CDC*, float, float) {}

// The copy gets clones of the model and of both tables, so nothing is rebuilt. Its tables count as
// not on a page, and the copy deletes them unless SetTablesOnPage says otherwise.
CDrawObj* CDrawCrosswords::Clone()
{
    auto* p = new CDrawCrosswords(m_position);
    p->SetModel(m_pModel ? m_pModel->Clone() : nullptr, false);
    if (m_pHintsTable) p->SetHintsTable(dynamic_cast<CDrawCrosswordsTable*>(m_pHintsTable->Clone()));
    if (m_pDefsTable) p->SetDefsTable(dynamic_cast<CDrawCrosswordsTable*>(m_pDefsTable->Clone()));
    return p;
}

// The stream holds the base data, a flag byte and, if the flag is not 0, the model as an XML
// string. Both directions must keep this order.
void CDrawCrosswords::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        CString xml;
        if (m_pModel) {
            XmlElementRef root;
            XmlDocumentRef doc(XmlCreateDocumentWithRoot("model", root.put()));
            XmlElementRef model(doc ? m_pModel->WriteXml(doc) : nullptr);
            DWORD size = 0;
            if (model && XmlAddChild(root, model, -1))
                if (HGLOBAL block = XmlSaveToMemory(doc, size)) {
                    if (const void* p = GlobalLock(block)) {
                        // The length comes from size, so the block needs no terminating zero.
                        xml = CString(static_cast<const char*>(p), int(size));
                        GlobalUnlock(block);
                    }
                    GlobalFree(block);
                }
        }
        // The flag is 0 without a model and also when the XML could not be made; reading then
        // stops after the byte.
        ar << BYTE(xml.IsEmpty() ? 0 : 1);
        if (!xml.IsEmpty()) ar << xml;
        return;
    }
    BYTE flag = 0;
    ar >> flag;
    if (!flag) return;
    CString xml;
    ar >> xml;
    IXMLDocument* raw = nullptr;
    if (!XmlCreateDocument(&raw) || !raw) return;
    XmlDocumentRef doc(raw);
    // Text that does not parse leaves the object with the model it had.
    if (doc->Load(xml.GetString(), size_t(xml.GetLength())) != S_OK) return;
    XmlElementRef top(XmlGetRoot(doc));
    XmlElementRef element = XmlFindChild(top, "crosswordsobject");
    if (!element) return;
    auto* model = new CCrosswordModel;
    model->ReadXml(element);
    // Builds no tables; LoadResources does that when one of them is missing.
    SetModel(model, false);
}

bool CDrawCrosswords::LoadFromScratch(DWORD, DWORD) { return true; }

bool CDrawCrosswords::SaveToScratch(DWORD&, DWORD&) { return true; }

IXMLElement* CDrawCrosswords::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "crosswords");
    // The tables are not written: ReadXml builds them from the model.
    if (m_pModel)
        if (XmlElementRef model{m_pModel->WriteXml(pDoc)}) XmlAddChild(obj, model, -1);
    return obj;
}

void CDrawCrosswords::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    if (XmlElementRef model = XmlFindChild(pElement, "crosswordsobject")) {
        auto* read = new CCrosswordModel;
        read->ReadXml(model);
        SetModel(read, false);
        // The model read has a clue font of its own, so a new clue table must not take the grid's.
        Regenerate(true);
    }
}

// Supplies whatever is missing and does nothing when the model and both tables exist. A model
// created here has no clue font worth keeping, so the clues take the grid's; an existing model
// keeps its own.
bool CDrawCrosswords::LoadResources()
{
    if (m_pModel && m_pHintsTable && m_pDefsTable) return true;
    if (!m_pModel) {
        SetModel(new CCrosswordModel, false);
        return Regenerate(false);
    }
    return Regenerate(true);
}
