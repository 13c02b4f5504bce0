// The crossword generator: a first answer near the top left corner, then answers drawn at random
// and written where they cross most letters, never touching another word except where they cross.
#include "platform/base/CrtRandom.h"
#include "platform/base/Utf8.h"
#include "specials/crossword/CrosswordModel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const char32_t kBlank = 0;
// Lies above the highest Unicode code point, 0x10FFFF, so a missing cell cannot pass for a letter.
const char32_t kNoCell = 0xFFFFFFFF;

// ASCII takes the short way, 'A' (65) becoming 97; other characters go through UTF-8 lower casing,
// of which only the first resulting character counts.
char32_t FoldCase(char32_t cp)
{
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    std::string s;
    Utf8Append(s, cp);
    const std::string lower = Utf8ToLower(s);
    size_t i = 0;
    return Utf8Decode(lower, i);
}

// An answer as case-folded characters; the characters' own texts are cut out only when the word
// is written.
struct Word
{
    explicit Word(const CString& strHint) : text(strHint)
    {
        const std::string& s = strHint.str();
        folded.reserve(s.size());
        // Letters splits the same text with the same decoding, so both give one element per
        // character, as Place relies on.
        for (size_t i = 0; i < s.size();) folded.push_back(FoldCase(Utf8Decode(s, i)));
    }
    int Length() const { return (int)folded.size(); }
    // The characters' texts, in order.
    std::vector<std::string> Letters() const
    {
        std::vector<std::string> out;
        const std::string& s = text.str();
        for (size_t i = 0; i < s.size();) {
            const size_t from = i;
            Utf8Decode(s, i);
            out.emplace_back(s, from, i - from);
        }
        return out;
    }

    CString text;
    std::vector<char32_t> folded;
};

} // namespace

// The cells of a grid in one array, with each cell's letter case-folded (0 for none), so that
// the search over every position runs on plain memory.
class CCrosswordModel::Board
{
public:
    // Takes the longest row as the width; places past the end of a shorter row stay kNoCell with a
    // null cell. The board points into the grid without owning it, so the grid must outlive its
    // use.
    explicit Board(CCrosswordGrid* pGrid)
    {
        m_nRows = (int)pGrid->GetSize();
        for (int r = 0; r < m_nRows; ++r) m_nColumns = std::max(m_nColumns, (int)pGrid->GetAt(r)->GetSize());
        m_codes.assign((size_t)m_nRows * (size_t)m_nColumns, kNoCell);
        m_cells.assign(m_codes.size(), nullptr);
        for (int r = 0; r < m_nRows; ++r) {
            const CCrosswordRow* row = pGrid->GetAt(r);
            for (int c = 0; c < (int)row->GetSize(); ++c) {
                CCrosswordCell* cell = row->GetAt(c);
                const size_t at = Index(r, c);
                m_cells[at] = cell;
                if (!cell->HoldsLetter()) {
                    m_codes[at] = kBlank;
                } else {
                    size_t i = 0;
                    m_codes[at] = FoldCase(Utf8Decode(cell->m_strString.str(), i));
                }
            }
        }
    }

    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }
    size_t Index(int r, int c) const { return (size_t)r * (size_t)m_nColumns + (size_t)c; }
    const char32_t* Codes() const { return m_codes.data(); }
    char32_t CodeAt(int r, int c) const
    {
        return r < 0 || c < 0 || r >= m_nRows || c >= m_nColumns ? kNoCell : m_codes[Index(r, c)];
    }
    bool HoldsLetter(int r, int c) const
    {
        const char32_t v = CodeAt(r, c);
        return v != kBlank && v != kNoCell;
    }

    // A word of that direction starts in the cell.
    bool StartsWord(int r, int c, bool bRow) const
    {
        if (r < 0 || c < 0 || r >= m_nRows || c >= m_nColumns) return false;
        const CCrosswordCell* cell = m_cells[Index(r, c)];
        return cell && (bRow ? cell->m_bRowHead : cell->m_bColHead);
    }

    // Besides the ends and the neighbours across, a word may not swallow a shorter word of its
    // direction that starts inside it: that word's start cell would name a word the grid does not
    // show.
    bool Check(const Word& w, bool bRow, int r, int c) const
    {
        // Looks only at the surroundings; in a search, TryPlaceOnBoard has by then settled the fit
        // and the letters underneath. For an across word of 3 at (2, 3), rows 1 and 3 are scanned
        // over columns 3 to 5, and cells (2, 2) and (2, 6) must hold no letter. The down branch
        // does the same with rows and columns swapped.
        const int n = w.Length();
        bool ok = true;
        if (bRow) {
            for (int side : {-1, 1}) {
                if ((side < 0 && r <= 0) || (side > 0 && r >= m_nRows - 1)) continue;
                // A letter beside the word is allowed only where the word's own cell already has
                // the right letter, that is, at a crossing.
                for (int j = c; j < c + n; ++j)
                    if (HoldsLetter(r + side, j) && CodeAt(r, j) != w.folded[(size_t)(j - c)]) ok = false;
            }
            if (c > 0 && HoldsLetter(r, c - 1)) ok = false;
            if (c + n < m_nColumns && HoldsLetter(r, c + n)) ok = false;
            for (int j = c + 1; j < c + n; ++j)
                if (StartsWord(r, j, true)) ok = false;
        } else {
            for (int side : {-1, 1}) {
                if ((side < 0 && c <= 0) || (side > 0 && c >= m_nColumns - 1)) continue;
                for (int i = r; i < r + n; ++i)
                    if (HoldsLetter(i, c + side) && CodeAt(i, c) != w.folded[(size_t)(i - r)]) ok = false;
            }
            if (r > 0 && HoldsLetter(r - 1, c)) ok = false;
            if (r + n < m_nRows && HoldsLetter(r + n, c)) ok = false;
            for (int i = r + 1; i < r + n; ++i)
                if (StartsWord(i, c, false)) ok = false;
        }
        return ok;
    }

    // Updates m_codes together with the cells, so later searches on the same board see the word.
    // Flags are set and not cleared, so a crossing cell carries both m_bRow and m_bCol. The first
    // cell gets a copy of the entry, which replaces one held there, while row and column words
    // have separate fields.
    void Place(const Word& w, const CCrosswordItem* pItem, bool bRow, int r, int c)
    {
        const std::vector<std::string> letters = w.Letters();
        for (int i = 0; i < w.Length(); ++i) {
            const int rr = bRow ? r : r + i, cc = bRow ? c + i : c;
            const size_t at = Index(rr, cc);
            CCrosswordCell* cell = m_cells[at];
            if (!cell) continue;
            m_codes[at] = w.folded[(size_t)i];
            cell->m_strString = CString(letters[(size_t)i]);
            (bRow ? cell->m_bRow : cell->m_bCol) = 1;
            if (i == 0) {
                cell->m_bHead = 1;
                (bRow ? cell->m_bRowHead : cell->m_bColHead) = 1;
                (bRow ? cell->m_strRowWord : cell->m_strColWord) = w.text;
                cell->SetItem(pItem->Clone());
            }
        }
    }

private:
    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<char32_t> m_codes;
    std::vector<CCrosswordCell*> m_cells;
};

// Draws from 0 to 32767 give values from 0 up to but not including 1, which keeps RandomItemIndex
// below the count.
double CCrosswordModel::Random01() { return CrtRand() / 32768.0; }

int CCrosswordModel::RandomItemIndex() const { return (int)std::floor((double)m_items.GetCount() * Random01()); }

// Needs k below the count. From A, B, C, D with k = 2, A and B move to the tail, C is returned and
// D, A, B stay. The caller must put the entry into one of the lists again, or it is lost.
CCrosswordItem* CCrosswordModel::TakeRotated(int k)
{
    for (int i = 0; i < k; ++i) m_items.AddTail(m_items.RemoveHead());
    return m_items.RemoveHead();
}

bool CCrosswordModel::FailGeneration(CCrosswordGrid* pGrid, int nError)
{
    m_nLastError = nError;
    delete pGrid;
    RestoreSetAside();
    return false;
}

int CCrosswordModel::TryPlaceOnBoard(Board& board, const CCrosswordItem* pItem, int nRelax)
{
    const Word w(pItem->GetHint());
    const int n = w.Length(), rows = board.Rows(), cols = board.Columns();
    const char32_t* codes = board.Codes();
    const char32_t* word = w.folded.data();
    // Scores are crossings plus bonus and must beat best, which starts at 0. In strict mode one
    // crossing is the least that counts; relaxed, a free spot scores 1 and two crossings 3. Ties
    // keep the first spot found, so across wins over down.
    const int bonus = nRelax > 0 ? 1 : 0;
    int best = 0, bestRow = 0, bestColumn = 0;
    bool bestAcross = true;
    // Crossings of the candidate whose cells lie stride apart from start, or -1 when a cell holds
    // another letter (or is missing).
    auto crossings = [&](size_t start, size_t stride) {
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const char32_t v = codes[start + (size_t)i * stride];
            if (v == kBlank) continue;
            if (v != word[i]) return -1;
            ++count;
        }
        return count;
    };
    // For 10 columns and 4 letters, c runs from 0 to 6; an answer too long for the row gives a
    // negative limit and no pass.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= cols - n; ++c) {
            const int cross = crossings(board.Index(r, 0) + (size_t)c, 1);
            if (cross < 0 || cross + bonus <= best || !board.Check(w, true, r, c)) continue;
            best = cross + bonus;
            bestRow = r;
            bestColumn = c;
            bestAcross = true;
        }
    for (int r = 0; r <= rows - n; ++r)
        for (int c = 0; c < cols; ++c) {
            // One row down is cols elements further: from (2, 3) in 10 columns the cells are 23,
            // 33, 43.
            const int cross = crossings(board.Index(r, c), (size_t)cols);
            if (cross < 0 || cross + bonus <= best || !board.Check(w, false, r, c)) continue;
            best = cross + bonus;
            bestRow = r;
            bestColumn = c;
            bestAcross = false;
        }
    if (best <= 0) return 0;
    board.Place(w, pItem, bestAcross, bestRow, bestColumn);
    return 1;
}

int CCrosswordModel::TryPlaceWord(CCrosswordGrid* pGrid, const CCrosswordItem* pItem, int nRelax)
{
    if (!pGrid || !pItem) return 0;
    Board board(pGrid);
    return TryPlaceOnBoard(board, pItem, nRelax);
}

bool CCrosswordModel::CheckPlacement(CCrosswordGrid* pGrid, const CCrosswordItem* pItem, const CString& strDirection,
                                     int nRow, int nColumn)
{
    if (!pGrid || !pItem) return false;
    if (strDirection != "row" && strDirection != "col") return true;
    const Board board(pGrid);
    return board.Check(Word(pItem->GetHint()), strDirection == "row", nRow, nColumn);
}

bool CCrosswordModel::Generate(int& nIndex)
{
    nIndex = -1;
    m_nLastError = CROSSWORD_ERROR_NONE;
    RestoreSetAside();
    if (m_items.IsEmpty()) {
        m_nLastError = CROSSWORD_ERROR_NO_ITEMS;
        return false;
    }
    CCrosswordGrid* grid = CreateEmptyGrid();
    if (!grid) return false;
    Board board(grid);
    const bool bAcross = (CrtRand() & 1) != 0;

    // The first answer, from a start range that shrinks with every attempt.
    for (int range = 4;;) {
        // range goes 3, 2, 1, 0 and then below zero. With 3, a = b = 0.5 gives floor(1.5 + 0.5) =
        // 2, and rows 0 to 3 are possible; with 0 just row 0. Below zero the result can turn
        // negative, a = 0.2 and b = 0.6 at -1 giving floor(-0.4) = -1, which ends the attempts.
        --range;
        const double a = Random01(), b = Random01();
        const int row = (int)std::floor(b * range + a);
        const double c = Random01(), d = Random01();
        const int column = (int)std::floor(d * range + c);
        if (row < 0 || column < 0) return FailGeneration(grid, CROSSWORD_ERROR_NO_START);
        const int k = RandomItemIndex();
        if (k >= m_items.GetCount()) return FailGeneration(grid, CROSSWORD_ERROR_NO_ITEM_AT);
        CCrosswordItem* item = TakeRotated(k);
        const Word w(item->GetHint());
        const int n = w.Length();
        const bool fits =
            n > 0 && (bAcross ? column + n <= m_nColumns && row < m_nRows : row + n <= m_nRows && column < m_nColumns);
        if (!fits) {
            // Back to the tail: it is still a candidate, for the second loop as well.
            m_items.AddTail(item);
            continue;
        }
        board.Place(w, item, bAcross, row, column);
        m_setAside.AddTail(item);
        break;
    }

    // The others, strict until the failures in a row pass four per unplaced entry, then relaxed,
    // until they pass six per unplaced entry.
    for (int failures = 0, relax = 0; !m_items.IsEmpty();) {
        const int k = RandomItemIndex();
        if (k >= m_items.GetCount()) return FailGeneration(grid, CROSSWORD_ERROR_NO_ITEM_AT);
        CCrosswordItem* item = TakeRotated(k);
        if (TryPlaceOnBoard(board, item, relax)) {
            m_setAside.AddTail(item);
            // A new word offers new crossings, so the count starts over and the next tries are
            // strict again.
            failures = relax = 0;
        } else {
            m_items.AddTail(item);
            ++failures;
        }
        const int open = (int)m_items.GetCount();
        // With 3 entries open, the 13th failure in a row sets relax to 1 and each further one adds
        // 1; the 19th makes it 7, above 6, and ends the search.
        if (failures > 4 * open) ++relax;
        if (relax > 2 * open) break;
    }
    // Read before the append, so it is the new grid's own index. Entries that found no place are
    // no error; they stay in m_items and the placed ones join them behind.
    nIndex = GetGridCount();
    m_grids.Add(grid);
    RestoreSetAside();
    return true;
}
