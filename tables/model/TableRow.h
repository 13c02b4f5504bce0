// One row of a table model: its cells, left to right (owned), and its height in page units.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"

#include <vector>

class CArchive;
class CTableCellObject;

class CTableRow : public CObject
{
    DECLARE_SERIAL(CTableRow)
public:
    enum { kDefaultHeight = 67 };

    CTableRow() = default;
    explicit CTableRow(const int& nHeight) : m_nHeight(nHeight) {}
    ~CTableRow() override;
    CTableRow(const CTableRow&) = delete;
    CTableRow& operator=(const CTableRow&) = delete;

    void SetHeight(const int& n) { m_nHeight = n; }
    int GetHeight() const { return m_nHeight; }

    int GetCount() const { return (int)m_cells.size(); }
    // The cell at the index, or null.
    CTableCellObject* GetAt(int nIndex) const;
    const std::vector<CTableCellObject*>& GetCells() const { return m_cells; }
    void AddTail(CTableCellObject* pCell) { m_cells.push_back(pCell); }
    void Reserve(size_t nCells) { m_cells.reserve(nCells); }
    void AddHead(CTableCellObject* pCell) { m_cells.insert(m_cells.begin(), pCell); }
    // Before the cell at the index (at the end for an index past the last cell).
    void InsertAt(int nIndex, CTableCellObject* pCell);
    // Deletes the cell at the index; false when there is none.
    bool RemoveAt(int nIndex);
    // Deletes every cell.
    void RemoveAll();

    // Height, cell count and the cells.
    void Serialize(CArchive& ar) override;
    DWORD GetScratchSize() const;
    virtual bool SaveToScratch(DWORD& dwRecord, DWORD& dwOffset);
    virtual bool LoadFromScratch(DWORD dwRecord, DWORD& dwOffset);
    // The scratch form alone (height, cell count, cells); ReleaseScratch then deletes the cells.
    bool WriteScratch(DWORD dwRecord, DWORD& dwOffset);
    void ReleaseScratch() { RemoveAll(); }

private:
    std::vector<CTableCellObject*> m_cells;
    int m_nHeight = kDefaultHeight;
};
