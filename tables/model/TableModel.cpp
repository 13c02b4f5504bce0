/*
 * Keeps a table as a list of owned rows plus one byte block of column widths, and moves that grid
 * through copies, archives and scratch records. The row and column counts are stored apart from
 * the grid, so they can be set first and the grid built afterwards by Create. Methods that change
 * the grid row by row or column by column adjust the count in the same step. Saving to scratch
 * empties the grid but keeps the counts, and loading appends the stored rows again.
 */
#include "tables/model/TableModel.h"

#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableRow.h"
#include "tables/model/TableScratch.h"

#include <cstring>
#include <memory>
#include <string>

IMPLEMENT_DYNAMIC(CTableModel, CObject)

namespace {

// The widths lie in a plain byte block, so they are copied with memcpy rather than read through an
// int pointer. Column 2 takes bytes 8 to 11. Neither helper checks the index; the callers do.
int WidthAt(const std::vector<BYTE>& block, size_t i)
{
    int w = 0;
    std::memcpy(&w, block.data() + 4 * i, 4);
    return w;
}

void SetWidthAt(std::vector<BYTE>& block, size_t i, int w) { std::memcpy(block.data() + 4 * i, &w, 4); }

} // namespace

CTableModel::~CTableModel() { Clear(); }

// Since the counts survive, code that refills the grid with AppendRow must set the row count to 0
// first, as CopyFrom does.
void CTableModel::Clear()
{
    m_widths.clear();
    m_widths.shrink_to_fit();
    for (CTableRow* p : m_rows) delete p;
    m_rows.clear();
}

// The old grid is gone even when a negative column count makes this return false. The row count is
// read but not raised here, because CreateRow only makes a row and leaves the list and count
// alone. A negative row count gives an empty list.
bool CTableModel::Create()
{
    Clear();
    if (m_nColumns < 0) return false;
    m_widths.assign(size_t(m_nColumns) * 4, 0);
    for (int c = 0; c < m_nColumns; ++c) SetWidthAt(m_widths, size_t(c), kDefaultWidth);
    m_rows.reserve(size_t(m_nRows > 0 ? m_nRows : 0));
    for (int r = 0; r < m_nRows; ++r) m_rows.push_back(CreateRow(nullptr));
    return true;
}

// The new row follows this model's column count, not the model row's: with 5 columns and a model
// row of 3 cells it gets three clones and two default cells. The caller owns the row until it is
// put in the list.
CTableRow* CTableModel::CreateRow(const CTableRow* pModelRow) const
{
    auto* pRow = new CTableRow;
    for (int c = 0; c < m_nColumns; ++c) {
        const CTableCellObject* pSource = pModelRow ? pModelRow->GetAt(c) : nullptr;
        pRow->AddTail(pSource ? pSource->CloneCell() : new CTableCellObject);
    }
    pRow->SetHeight(pModelRow ? pModelRow->GetHeight() : (int)CTableRow::kDefaultHeight);
    return pRow;
}

// Unlike InsertRow with index 0, this also works on a table without rows.
bool CTableModel::InsertRowAtHead(const CTableRow* pModelRow)
{
    m_rows.insert(m_rows.begin(), CreateRow(pModelRow));
    ++m_nRows;
    return true;
}

// An index equal to the row count is refused; AppendRow adds at the end.
bool CTableModel::InsertRow(int nIndex, const CTableRow* pModelRow)
{
    if (nIndex < 0 || nIndex >= (int)m_rows.size()) return false;
    m_rows.insert(m_rows.begin() + nIndex, CreateRow(pModelRow));
    ++m_nRows;
    return true;
}

bool CTableModel::AppendRow(const CTableRow* pModelRow)
{
    m_rows.push_back(CreateRow(pModelRow));
    ++m_nRows;
    return true;
}

bool CTableModel::RemoveRow(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_rows.size()) return false;
    delete m_rows[size_t(nIndex)];
    m_rows.erase(m_rows.begin() + nIndex);
    --m_nRows;
    return true;
}

bool CTableModel::InsertColumn(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nColumns) return false;
    for (CTableRow* pRow : m_rows) pRow->InsertAt(nIndex, new CTableCellObject);
    ++m_nColumns;
    // The shift below runs from the right so that no width is overwritten before it has moved.
    // Inserting at 1 into widths 10, 20, 30 first copies 30 to place 3, then 20 to place 2, and
    // the new column takes place 1: 10, 770, 20, 30.
    const size_t keep = m_widths.size();
    m_widths.resize(size_t(m_nColumns) * 4, 0);
    // The widths from the insertion point on move one place right.
    for (size_t i = size_t(m_nColumns) - 1; i > size_t(nIndex); --i)
        if (4 * i <= keep) SetWidthAt(m_widths, i, WidthAt(m_widths, i - 1));
    SetWidthAt(m_widths, size_t(nIndex), kDefaultWidth);
    return true;
}

bool CTableModel::InsertColumnAtHead()
{
    // InsertColumn needs an existing column at the index, so a table without columns goes through
    // AppendColumn.
    if (m_nColumns <= 0) return AppendColumn();
    return InsertColumn(0);
}

bool CTableModel::AppendColumn()
{
    for (CTableRow* pRow : m_rows) pRow->AddTail(new CTableCellObject);
    ++m_nColumns;
    m_widths.resize(size_t(m_nColumns) * 4, 0);
    SetWidthAt(m_widths, size_t(m_nColumns) - 1, kDefaultWidth);
    return true;
}

bool CTableModel::RemoveColumn(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nColumns) return false;
    for (CTableRow* pRow : m_rows) pRow->RemoveAt(nIndex);
    const size_t n = m_widths.size() / 4;
    // The widths after the removed one move left, and the spare last entry is then cut off.
    // Removing column 0 from 10, 20, 30 gives 20, 30, 30 and then 20, 30.
    for (size_t i = size_t(nIndex); i + 1 < n; ++i) SetWidthAt(m_widths, i, WidthAt(m_widths, i + 1));
    if (m_widths.size() >= 4) m_widths.resize(m_widths.size() - 4);
    --m_nColumns;
    return true;
}

CTableCellObject* CTableModel::GetCell(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= (int)m_rows.size()) return nullptr;
    return m_rows[size_t(nRow)]->GetAt(nColumn);
}

bool CTableModel::SetRowHeight(int nRow, const int& nHeight)
{
    if (nRow < 0 || nRow >= m_nRows || nRow >= (int)m_rows.size()) return false;
    m_rows[size_t(nRow)]->SetHeight(nHeight);
    return true;
}

bool CTableModel::GetRowHeight(int nRow, int* pHeight) const
{
    if (nRow < 0 || nRow >= (int)m_rows.size() || !pHeight) return false;
    *pHeight = m_rows[size_t(nRow)]->GetHeight();
    return true;
}

bool CTableModel::SetColumnWidth(int nColumn, const int& nWidth)
{
    // The block is checked as well as the count, because SetColumnCount and ReadXml change the
    // count without resizing the block, and a save to scratch empties it.
    if (nColumn < 0 || nColumn >= m_nColumns || m_widths.size() < 4 * (size_t(nColumn) + 1)) return false;
    SetWidthAt(m_widths, size_t(nColumn), nWidth);
    return true;
}

bool CTableModel::GetColumnWidth(int nColumn, int* pWidth) const
{
    if (nColumn < 0 || nColumn >= m_nColumns || m_widths.size() < 4 * (size_t(nColumn) + 1) || !pWidth) return false;
    *pWidth = WidthAt(m_widths, size_t(nColumn));
    return true;
}

int CTableModel::GetTotalColumnWidth() const
{
    // A block too short for the column count gives 0 rather than a partial sum.
    if (m_nColumns <= 0 || m_widths.size() < 4 * size_t(m_nColumns)) return 0;
    long long sum = 0;
    for (int c = 0; c < m_nColumns; ++c) sum += WidthAt(m_widths, size_t(c));
    return (int)sum;
}

int CTableModel::GetTotalRowHeight() const
{
    long long sum = 0;
    for (const CTableRow* p : m_rows) sum += p->GetHeight();
    return (int)sum;
}

bool CTableModel::GetCellSpanWidth(int nRow, int nColumn, int* pWidth) const
{
    if (!pWidth) return false;
    *pWidth = 0;
    const CTableCellObject* pCell = GetCell(nRow, nColumn);
    if (!pCell) return false;
    // A cell at column 1 with a span of 2 ends at column 1 + 2 - 1 = 2, so widths 1 and 2 are
    // added. The loop also stops at the last column, so a span reaching past the grid counts only
    // the columns that exist.
    const int last = nColumn + pCell->GetColumnSpan() - 1;
    for (int c = nColumn; c <= last && c < m_nColumns; ++c) {
        int w = 0;
        if (GetColumnWidth(c, &w)) *pWidth += w;
    }
    return true;
}

bool CTableModel::GetCellSpanHeight(int nRow, int nColumn, int* pHeight) const
{
    if (!pHeight) return false;
    *pHeight = 0;
    const CTableCellObject* pCell = GetCell(nRow, nColumn);
    if (!pCell) return false;
    const int last = nRow + pCell->GetRowSpan() - 1;
    for (int r = nRow; r <= last && r < (int)m_rows.size(); ++r) {
        int h = 0;
        if (GetRowHeight(r, &h)) *pHeight += h;
    }
    return true;
}

// Only bits 2 and 3 are used here, and only bits 0 and 1 in SetColumnHAlign, so one flag word can
// serve both: 0x05 gives 4 for the row and 1 for the column.
bool CTableModel::SetRowVAlign(int nRow, const UINT& nFlags)
{
    if (nRow < 0 || nRow >= (int)m_rows.size()) return false;
    for (CTableCellObject* p : m_rows[size_t(nRow)]->GetCells()) p->SetVAlign(int(nFlags & 0x0C));
    return true;
}

bool CTableModel::SetColumnHAlign(int nColumn, const UINT& nFlags)
{
    if (nColumn < 0 || nColumn >= m_nColumns) return false;
    for (CTableRow* pRow : m_rows)
        if (CTableCellObject* p = pRow->GetAt(nColumn)) p->SetHAlign(int(nFlags & 0x03));
    return true;
}

void CTableModel::ClearAllTexts()
{
    for (CTableRow* pRow : m_rows)
        for (CTableCellObject* p : pRow->GetCells()) p->SetText(CString());
}

// The pointer goes stale as soon as the block is resized or freed, for example by AppendColumn or
// Clear.
bool CTableModel::GetColumnWidths(const BYTE** ppBlock, DWORD* pSize) const
{
    if (ppBlock) *ppBlock = m_widths.empty() ? nullptr : m_widths.data();
    if (pSize) *pSize = (DWORD)m_widths.size();
    return true;
}

bool CTableModel::SetColumnWidths(const BYTE* pBlock, DWORD nSize)
{
    if (!pBlock || nSize == 0) return false;
    // An empty block takes the size of the given one. Otherwise its size stays: a block of 12
    // bytes offered 20 takes the first 12.
    if (m_widths.empty()) m_widths.assign(nSize, 0);
    std::memcpy(m_widths.data(), pBlock, std::min<size_t>(nSize, m_widths.size()));
    return true;
}

CTableModel* CTableModel::Clone() const
{
    auto p = std::make_unique<CTableModel>();
    p->CopyFrom(this);
    return p.release();
}

bool CTableModel::CopyFrom(const CTableModel* pSource)
{
    // Copying from itself must be refused before Clear, which would delete the very rows to be
    // copied.
    if (!pSource || pSource == this) return false;
    Clear();
    // With a count of 0, Create builds only the widths, and each AppendRow below then raises the
    // count by one. Starting from the source's count would build default rows and count the copied
    // ones on top.
    m_nRows = 0;
    m_nColumns = pSource->m_nColumns;
    if (!Create()) return false;
    if (!pSource->m_widths.empty()) SetColumnWidths(pSource->m_widths.data(), (DWORD)pSource->m_widths.size());
    for (const CTableRow* pRow : pSource->m_rows) AppendRow(pRow);
    return true;
}

void CTableModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The stored order is row count, column count, block size, width block, then for each row
        // its height and its cells. The loading half below must read in exactly this order.
        ar << m_nRows << m_nColumns << (UINT)m_widths.size();
        if (!m_widths.empty()) ar.Write(m_widths.data(), (UINT)m_widths.size());
        for (int r = 0; r < m_nRows && r < (int)m_rows.size(); ++r) {
            const CTableRow* pRow = m_rows[size_t(r)];
            ar << (UINT)pRow->GetHeight();
            for (int c = 0; c < m_nColumns; ++c) {
                // A row short of cells (it cannot be, but the stored form must stay whole) gets defaults.
                if (CTableCellObject* pCell = pRow->GetAt(c))
                    pCell->Serialize(ar);
                else
                    CTableCellObject().Serialize(ar);
            }
        }
        return;
    }
    Clear();
    int nRows = 0, nColumns = 0;
    UINT nSize = 0;
    ar >> nRows >> nColumns >> nSize;
    // Counts from outside are checked against what the archive still holds before anything is
    // made: every row takes its height and column-count cells of their smallest form.
    if (nRows < 0 || nColumns < 0 || (nSize != 0 && nSize != 4 * (UINT)nColumns))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // A table beyond the size limit (of another program) is not taken.
    if (!TableLimits::Check(nRows, nColumns)) AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckAvailable(nSize);
    // The product is formed in 64 bits so that it cannot wrap and let a large count pass.
    ar.CheckAvailable((ULONGLONG)nRows * (4 + (ULONGLONG)nColumns * CTableCellObject::kMinArchiveBytes));
    m_nRows = 0;
    m_nColumns = nColumns;
    m_widths.assign(nSize, 0);
    if (nSize && ar.Read(m_widths.data(), nSize) != nSize) AfxThrowArchiveException(CArchiveException::endOfFile);
    m_rows.reserve(size_t(nRows));
    for (int r = 0; r < nRows; ++r) {
        UINT height = 0;
        ar >> height;
        auto* pRow = new CTableRow((int)height);
        // The row joins the list before its cells are read, and each cell joins its row before it
        // reads itself, so a throw midway leaves nothing without an owner.
        m_rows.push_back(pRow);
        ++m_nRows; // the list and the count stay in step if a cell below throws
        for (int c = 0; c < nColumns; ++c) {
            auto* pCell = new CTableCellObject;
            pRow->AddTail(pCell);
            pCell->Serialize(ar);
        }
    }
}

DWORD CTableModel::GetScratchSize() const
{
    // This must match what SaveToScratch writes: 4 bytes for the block size, the block, and 8 for
    // the two counts. Five columns give 4 + 20 + 8 = 32 bytes before the rows.
    DWORD n = 4 + (DWORD)m_widths.size() + 8;
    for (int r = 0; r < m_nRows && r < (int)m_rows.size(); ++r) n += m_rows[size_t(r)]->GetScratchSize();
    return n;
}

bool CTableModel::SaveToScratch(DWORD& dwRecord, DWORD& dwOffset)
{
    bool bAllocated = false;
    // The size is taken while the grid is still complete, because Begin needs it before the first
    // write.
    const DWORD size = GetScratchSize();
    if (!TableScratch::Begin(dwRecord, size, dwOffset, bAllocated)) return false;
    TableScratch::WriteBatch batch(dwRecord, dwOffset);
    const DWORD blockSize = (DWORD)m_widths.size();
    bool ok = TableScratch::Write(dwRecord, &blockSize, 4, dwOffset) &&
              TableScratch::Write(dwRecord, m_widths.data(), blockSize, dwOffset) &&
              TableScratch::Write(dwRecord, &m_nRows, 4, dwOffset) &&
              TableScratch::Write(dwRecord, &m_nColumns, 4, dwOffset);
    for (int r = 0; ok && r < m_nRows && r < (int)m_rows.size(); ++r)
        ok = m_rows[size_t(r)]->WriteScratch(dwRecord, dwOffset);
    if (!ok || !batch.Commit()) {
        // Abandon is told whether Begin allocated the record, so a record made here can be told
        // from one the caller passed in. The grid has not been touched yet.
        TableScratch::Abandon(dwRecord, bAllocated);
        return false;
    }
    // Only now that the whole record is written is anything let go.
    for (CTableRow* p : m_rows) {
        for (CTableCellObject* pCell : p->GetCells()) pCell->ReleaseScratch();
        delete p;
    }
    m_rows.clear();
    m_widths.clear();
    m_widths.shrink_to_fit();
    return true;
}

bool CTableModel::LoadFromScratch(DWORD dwRecord, DWORD& dwOffset)
{
    if (!TableScratch::IsReadable(dwRecord)) return false;
    TableScratch::ReadBatch batch(dwRecord, dwOffset);
    // The rows read are appended to what the list holds; the count follows the list.
    m_nRows = (int)m_rows.size();
    DWORD size = 0;
    if (!TableScratch::Read(dwRecord, &size, 4, dwOffset)) return false;
    // The stored size is checked against the bytes left before a buffer of that size is made.
    if (size > TableScratch::Remaining(dwRecord, dwOffset)) return false;
    std::vector<BYTE> block(size, 0);
    if (!TableScratch::Read(dwRecord, block.data(), size, dwOffset)) return false;
    // The widths are replaced only after the whole block has been read, so a failed read keeps the
    // old ones.
    m_widths.swap(block);
    int nRows = 0, nColumns = 0;
    if (!TableScratch::Read(dwRecord, &nRows, 4, dwOffset) || !TableScratch::Read(dwRecord, &nColumns, 4, dwOffset))
        return false;
    // The row count is held to one row per 8 bytes left: with 80 bytes remaining, 11 rows are
    // refused.
    if (nRows < 0 || (DWORD)nRows > TableScratch::Remaining(dwRecord, dwOffset) / 8) return false;
    m_nColumns = nColumns;
    for (int r = 0; r < nRows; ++r) {
        auto* pRow = new CTableRow;
        if (!pRow->LoadFromScratch(dwRecord, dwOffset)) {
            // This row is not in the list yet, so nothing else would delete it.
            delete pRow;
            return false;
        }
        m_rows.push_back(pRow);
        ++m_nRows;
    }
    return true;
}

// The zeroed record number makes SaveToScratch allocate one. On success the model is left without
// its grid until ReadFromScratch. The error is filled in only on failure, and only while the
// scratch file manager exists.
bool CTableModel::WriteToScratch(DWORD* phRecord, DWORD* pError)
{
    if (!phRecord) return false;
    *phRecord = 0;
    DWORD offset = 0;
    if (SaveToScratch(*phRecord, offset)) return true;
    if (pError && g_pScratchFileManager) *pError = g_pScratchFileManager->GetLastError();
    return false;
}

// The stored rows are added to those present, so the grid should be empty first: reading 2 rows
// into a model that still holds 3 gives 5.
bool CTableModel::ReadFromScratch(DWORD hRecord)
{
    DWORD offset = 0;
    return LoadFromScratch(hRecord, offset);
}

// Only the two counts are written; widths, heights and cells are not part of this element.
IXMLElement* CTableModel::WriteXml(IXMLDocument* pDoc) const
{
    IXMLElement* pElement = XmlCreateElement(pDoc, 0, "table");
    if (!pElement) return nullptr;
    XmlSetAttribute(pElement, "rows", std::to_string(m_nRows).c_str());
    XmlSetAttribute(pElement, "columns", std::to_string(m_nColumns).c_str());
    return pElement;
}

// The counts may no longer match the grid afterwards, so Create has to follow before cells are
// used.
void CTableModel::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    XmlGetIntAttribute(pElement, "rows", m_nRows);
    XmlGetIntAttribute(pElement, "columns", m_nColumns);
}
