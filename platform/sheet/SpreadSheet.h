// CSpreadSheet: one sheet of a workbook file as rows of text values. The constructor reads the
// file (".xlsx" or ".xls"); a file that does not exist yet starts an empty workbook. Changes are
// written as ".xlsx" at once, or, inside a transaction, by Commit. The other sheets of the
// workbook are written back with their values.
//
// Rows are numbered from 1; row 1 holds the field names.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/String.h"
#include "platform/sheet/WorkbookFile.h"

class CSpreadSheet
{
public:
    // bBackup keeps a copy of an existing file as "<name>.bak" before the first write.
    CSpreadSheet(LPCTSTR lpszFile, LPCTSTR lpszSheet, bool bBackup = true);
    CSpreadSheet(const CSpreadSheet&) = delete;
    CSpreadSheet& operator=(const CSpreadSheet&) = delete;

    // False when an existing file could not be read as a workbook; such a file is never written.
    bool IsOpen() const { return m_bOpen; }
    // Holds the changes until Commit (or drops them with RollBack).
    bool BeginTransaction();
    bool Commit();
    bool RollBack();
    // Sets the field names of an empty sheet, or with bReplace those of any sheet. A sheet whose
    // first row differs keeps it without bReplace, and the result is false.
    bool AddHeaders(CStringArray& fieldNames, bool bReplace = false);
    // nRow 0 appends; otherwise the row is put at nRow, over the one there with bReplace, else
    // before it. A row past the end is appended after empty rows.
    bool AddRow(CStringArray& rowValues, long nRow = 0, bool bReplace = false);
    // The rows of the sheet, the field names included.
    long GetTotalRows() const { return long(m_pSheet ? m_pSheet->rows.size() : 0); }
    long GetTotalColumns() const;
    // The values of row nRow (from 1), one per column of the sheet; nRow 0 reads the row after
    // the one read last. False for a row that does not exist.
    bool ReadRow(CStringArray& rowValues, long nRow = 0);
    CString GetLastError() const { return m_strLastError; }

private:
    bool Write();
    bool Changed();

    CString m_strFile;
    Workbook m_book;
    WorkbookSheet* m_pSheet = nullptr;
    bool m_bOpen = false;
    bool m_bBackup = false;
    bool m_bTransaction = false;
    Workbook m_beforeTransaction;
    long m_nLastRead = 0;
    CString m_strLastError;
};
