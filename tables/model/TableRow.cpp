/*
 * Keeps a table row's cells as owned pointers and moves the row between memory, an archive and a
 * scratch record. A save to scratch sizes the row, gets a record, writes through a batch and then
 * deletes the cells, so the row stays empty until a load rebuilds them. Both stored forms put
 * height and count ahead of the cells, and both loaders check the count before creating a cell.
 */
#include "tables/model/TableRow.h"

#include "platform/mfc/Archive.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableScratch.h"

IMPLEMENT_SERIAL(CTableRow, CObject, 0)

CTableRow::~CTableRow() { RemoveAll(); }

CTableCellObject* CTableRow::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_cells.size()) return nullptr;
    return m_cells[size_t(nIndex)];
}

void CTableRow::InsertAt(int nIndex, CTableCellObject* pCell)
{
    // The index is clamped, not refused: with 3 cells, -1 inserts at 0 and 9 inserts at 3, the
    // end. The row owns pCell from here on.
    if (nIndex < 0) nIndex = 0;
    if (nIndex > (int)m_cells.size()) nIndex = (int)m_cells.size();
    m_cells.insert(m_cells.begin() + nIndex, pCell);
}

bool CTableRow::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_cells.size()) return false;
    delete m_cells[size_t(nIndex)];
    m_cells.erase(m_cells.begin() + nIndex);
    return true;
}

void CTableRow::RemoveAll()
{
    for (CTableCellObject* p : m_cells) delete p;
    m_cells.clear();
}

void CTableRow::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (UINT)m_nHeight << (int)m_cells.size();
        for (CTableCellObject* p : m_cells) p->Serialize(ar);
        return;
    }
    RemoveAll();
    UINT height = 0;
    int count = 0;
    ar >> height >> count;
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
    // The product is taken in 64 bits, so a large count cannot wrap to a small size and pass. The
    // height is set after this check.
    ar.CheckAvailable((ULONGLONG)count * CTableCellObject::kMinArchiveBytes);
    m_nHeight = (int)height;
    for (int i = 0; i < count; ++i) {
        auto* pCell = new CTableCellObject;
        m_cells.push_back(pCell); // owned at once, so a throw below leaves nothing behind
        pCell->Serialize(ar);
    }
}

DWORD CTableRow::GetScratchSize() const
{
    // The 8 bytes are the height and the count, 4 each, as WriteScratch writes them; the two
    // methods must change together.
    DWORD n = 8;
    for (const CTableCellObject* p : m_cells) n += p->GetScratchSize();
    return n;
}

bool CTableRow::WriteScratch(DWORD dwRecord, DWORD& dwOffset)
{
    const int height = m_nHeight, count = (int)m_cells.size();
    if (!TableScratch::Write(dwRecord, &height, 4, dwOffset) || !TableScratch::Write(dwRecord, &count, 4, dwOffset))
        return false;
    for (CTableCellObject* p : m_cells)
        if (!p->WriteScratch(dwRecord, dwOffset)) return false;
    return true;
}

bool CTableRow::SaveToScratch(DWORD& dwRecord, DWORD& dwOffset)
{
    bool bAllocated = false;
    const DWORD size = GetScratchSize();
    if (!TableScratch::Begin(dwRecord, size, dwOffset, bAllocated)) return false;
    TableScratch::WriteBatch batch(dwRecord, dwOffset);
    // On failure the cells stay in memory, and a record allocated by this call is given back.
    if (!WriteScratch(dwRecord, dwOffset) || !batch.Commit()) {
        TableScratch::Abandon(dwRecord, bAllocated);
        return false;
    }
    ReleaseScratch();
    return true;
}

bool CTableRow::LoadFromScratch(DWORD dwRecord, DWORD& dwOffset)
{
    if (!TableScratch::IsReadable(dwRecord)) return false;
    TableScratch::ReadBatch batch(dwRecord, dwOffset);
    int height = 0;
    DWORD count = 0;
    if (!TableScratch::Read(dwRecord, &height, 4, dwOffset) || !TableScratch::Read(dwRecord, &count, 4, dwOffset))
        return false;
    // A failed header read above leaves the old cells in place; from here on a failure leaves the
    // row empty. With 200 bytes remaining, 200 / 93 allows 2 cells, so a count of 3 is refused.
    RemoveAll();
    // Every cell takes at least its fixed part; a count the record cannot hold is refused.
    if (count > TableScratch::Remaining(dwRecord, dwOffset) / 93) return false;
    m_nHeight = height;
    for (DWORD i = 0; i < count; ++i) {
        CTableCellObject* pCell = CTableCellObject::ReadNewScratch(dwRecord, dwOffset);
        if (!pCell) {
            RemoveAll();
            return false;
        }
        m_cells.push_back(pCell);
    }
    return true;
}
