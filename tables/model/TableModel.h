// The grid behind every table-like object: rows of cells, one width per column and one height
// per row, in page units. It clones and copies itself, travels through archives, swaps whole into
// a scratch record and back, and exchanges its cell texts as delimited text.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

#include <vector>

class CArchive;
class CTableCellObject;
class CTableRow;
class IXMLDocument;
class IXMLElement;

class CTableModel : public CObject
{
    DECLARE_DYNAMIC(CTableModel)
public:
    enum { kDefaultWidth = 770 };

    CTableModel() = default;
    // Sets the counts only; Create builds the grid.
    CTableModel(int nRows, int nColumns) : m_nColumns(nColumns), m_nRows(nRows) {}
    ~CTableModel() override;
    CTableModel(const CTableModel&) = delete;
    CTableModel& operator=(const CTableModel&) = delete;

    // Frees the widths and deletes every row; the counts stay.
    void Clear();
    // Builds the grid from the counts: default cells, widths 770, heights 67.
    bool Create();
    void SetRowCount(const int& n) { m_nRows = n; }
    void SetColumnCount(const int& n) { m_nColumns = n; }
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }

    // A row of column-count cells, clones of the model row's where it has them; not in the list.
    CTableRow* CreateRow(const CTableRow* pModelRow) const;
    bool InsertRowAtHead(const CTableRow* pModelRow);
    // Before the row at the index; false when there is no such row.
    bool InsertRow(int nIndex, const CTableRow* pModelRow);
    bool AppendRow(const CTableRow* pModelRow);
    bool RemoveRow(int nIndex);
    bool InsertColumnAtHead();
    bool InsertColumn(int nIndex);
    bool AppendColumn();
    bool RemoveColumn(int nIndex);
    const std::vector<CTableRow*>& GetRowList() const { return m_rows; }
    CTableCellObject* GetCell(int nRow, int nColumn) const;

    bool SetRowHeight(int nRow, const int& nHeight);
    bool GetRowHeight(int nRow, int* pHeight) const;
    bool SetColumnWidth(int nColumn, const int& nWidth);
    bool GetColumnWidth(int nColumn, int* pWidth) const;
    int GetTotalColumnWidth() const;
    int GetTotalRowHeight() const;
    bool GetCellSpanWidth(int nRow, int nColumn, int* pWidth) const;
    bool GetCellSpanHeight(int nRow, int nColumn, int* pHeight) const;
    bool SetRowVAlign(int nRow, const UINT& nFlags);
    bool SetColumnHAlign(int nColumn, const UINT& nFlags);
    void ClearAllTexts();
    // The width block as it stands (no copy) and its byte size.
    bool GetColumnWidths(const BYTE** ppBlock, DWORD* pSize) const;
    // Copies the smaller of the two sizes from the block; false for no block or size 0.
    bool SetColumnWidths(const BYTE* pBlock, DWORD nSize);
    DWORD GetWidthBlockSize() const { return (DWORD)m_widths.size(); }

    CTableModel* Clone() const;
    bool CopyFrom(const CTableModel* pSource);

    void Serialize(CArchive& ar) override;
    DWORD GetScratchSize() const;
    // Writes the whole model into the record (0: one is allocated) and then releases the grid;
    // the counts stay. A failed write keeps the content.
    virtual bool SaveToScratch(DWORD& dwRecord, DWORD& dwOffset);
    // Reads a swapped-out model back; a failure leaves the rows read so far and the row count
    // in step.
    virtual bool LoadFromScratch(DWORD dwRecord, DWORD& dwOffset);
    // The undo commands' whole-record form: SaveToScratch into a new record, LoadFromScratch at 0.
    bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    bool ReadFromScratch(DWORD hRecord);

    // The "table" element with "rows" and "columns"; the caller appends and releases it.
    IXMLElement* WriteXml(IXMLDocument* pDoc) const;
    // Reads the two counts back; builds nothing.
    void ReadXml(IXMLElement* pElement);

    // Every cell's text as one field, each followed by the separator, one line per row.
    bool ExportText(const CString& strPath, char cSeparator, const char* pQualifier) const;
    // Rebuilds the grid from a delimited file; false (model unchanged) when it holds no separator.
    bool ImportText(const CString& strPath, char cSeparator, const char* pQualifier);

private:
    std::vector<CTableRow*> m_rows;
    std::vector<BYTE> m_widths; // the width block: 4 bytes per column, empty when there is none
    int m_nColumns = 0;
    int m_nRows = 0;
};
