/*
 * Holds one sheet of a workbook in memory and rewrites the whole file after a change. The
 * constructor loads the book and points m_pSheet into m_book; AddHeaders and AddRow edit its rows
 * and end in Changed, which writes at once or, inside a transaction, leaves the writing to Commit.
 * RollBack puts back the copy that BeginTransaction took.
 */
#include "platform/sheet/SpreadSheet.h"

#include "platform/base/PathResolver.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Trailing empty values are dropped: "a", "", "b", "" gives three cells, and all-empty input gives
// an empty row.
std::vector<WorkbookCell> CellsOf(const CStringArray& values)
{
    std::vector<WorkbookCell> cells;
    for (INT_PTR i = 0; i < values.GetSize(); ++i) cells.push_back({values[i].GetString(), false});
    while (!cells.empty() && cells.back().text.empty()) cells.pop_back();
    return cells;
}

} // namespace

CSpreadSheet::CSpreadSheet(LPCTSTR lpszFile, LPCTSTR lpszSheet, bool bBackup)
    : m_strFile(lpszFile ? lpszFile : ""), m_bBackup(bBackup)
{
    std::string sheetName = lpszSheet ? lpszSheet : "";
    struct stat st
    {};
    std::string error;
    if (m_strFile.IsEmpty()) {
        m_strLastError = "no file name";
        return;
    }
    if (stat(ResolvePath(m_strFile.GetString()).c_str(), &st) == 0) {
        if (!ReadWorkbookFile(m_strFile.GetString(), m_book, error)) {
            m_strLastError = error.c_str();
            return;
        }
    } else {
        // There is nothing to copy yet, and the backup step in Write would fail on the missing
        // file.
        m_bBackup = false;
    }
    m_pSheet = m_book.FindSheet(sheetName);
    if (!m_pSheet) {
        m_book.sheets.push_back({sheetName, {}});
        // Taken after push_back, which may move the sheets in memory.
        m_pSheet = &m_book.sheets.back();
    }
    m_bOpen = true;
}

long CSpreadSheet::GetTotalColumns() const
{
    size_t n = 0;
    if (m_pSheet)
        for (const auto& r : m_pSheet->rows) n = std::max(n, r.size());
    return long(n);
}

bool CSpreadSheet::BeginTransaction()
{
    if (!m_bOpen || m_bTransaction) return false;
    m_beforeTransaction = m_book;
    m_bTransaction = true;
    return true;
}

bool CSpreadSheet::Commit()
{
    if (!m_bOpen || !m_bTransaction) return false;
    m_bTransaction = false;
    return Write();
}

bool CSpreadSheet::RollBack()
{
    if (!m_bOpen || !m_bTransaction) return false;
    // The name is copied first: the assignment replaces the sheets, so m_pSheet has to be looked
    // up again.
    std::string name = m_pSheet->name;
    m_book = m_beforeTransaction;
    m_pSheet = m_book.FindSheet(name);
    m_bTransaction = false;
    return true;
}

bool CSpreadSheet::Changed() { return m_bTransaction || Write(); }

bool CSpreadSheet::Write()
{
    if (m_bBackup) {
        std::error_code ec;
        std::string from = ResolvePath(m_strFile.GetString());
        std::filesystem::copy_file(from, from + ".bak", std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            m_strLastError = ec.message().c_str();
            return false;
        }
        // Cleared once the copy exists, so later writes don't replace the backup with changed
        // data.
        m_bBackup = false;
    }
    std::string error;
    if (!WriteXlsxFile(m_strFile.GetString(), m_book, error)) {
        m_strLastError = error.c_str();
        return false;
    }
    return true;
}

bool CSpreadSheet::AddHeaders(CStringArray& fieldNames, bool bReplace)
{
    if (!m_bOpen) return false;
    auto cells = CellsOf(fieldNames);
    auto& rows = m_pSheet->rows;
    if (rows.empty()) {
        rows.push_back(std::move(cells));
    } else if (bReplace) {
        rows[0] = std::move(cells);
    } else {
        if (rows[0] != cells) {
            m_strLastError = "the sheet has other field names";
            return false;
        }
        // Equal names need no writing.
        return true;
    }
    return Changed();
}

bool CSpreadSheet::AddRow(CStringArray& rowValues, long nRow, bool bReplace)
{
    if (!m_bOpen || nRow < 0) return false;
    auto cells = CellsOf(rowValues);
    auto& rows = m_pSheet->rows;
    if (nRow == 0 || size_t(nRow) > rows.size()) {
        if (nRow > long(kWorkbookMaxRows)) return false;
        // Row 5 in a sheet of two rows: resized to 4, so rows 3 and 4 are empty and the new one is
        // the fifth.
        if (nRow > 0) rows.resize(size_t(nRow) - 1);
        rows.push_back(std::move(cells));
    } else if (bReplace) {
        rows[size_t(nRow) - 1] = std::move(cells);
    } else {
        rows.insert(rows.begin() + (nRow - 1), std::move(cells));
    }
    return Changed();
}

bool CSpreadSheet::ReadRow(CStringArray& rowValues, long nRow)
{
    rowValues.RemoveAll();
    if (!m_bOpen) return false;
    if (nRow == 0) nRow = m_nLastRead + 1;
    if (nRow < 1 || nRow > GetTotalRows()) return false;
    // Moved only by a successful read, so reading past the end with nRow 0 keeps returning false
    // until rows are added.
    m_nLastRead = nRow;
    const auto& row = m_pSheet->rows[size_t(nRow) - 1];
    long columns = GetTotalColumns();
    // Stored rows may be shorter than the widest one; the rest is filled with empty strings.
    for (long c = 0; c < columns; ++c) rowValues.Add(size_t(c) < row.size() ? CString(row[c].text.c_str()) : CString());
    return true;
}
