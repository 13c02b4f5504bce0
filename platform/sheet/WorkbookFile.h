// Workbook files: the cell values of every sheet, read from ".xlsx" (our own reader over the zip
// and XML kits) or ".xls" (FreeXL, in a child process of its own, since it does not survive every
// damaged file), told apart by their content, and written as ".xlsx" through libxlsxwriter into a
// new file that replaces the old one.
//
// Only values travel: texts stay texts (a text that looks like a formula is never one), numbers
// stay numbers; formats, formulas and everything else of a workbook are not kept. Files are
// outside input: sizes, cell positions and string references are checked, and a file that breaks
// them is refused as a whole.
#pragma once

#include <string>
#include <vector>

struct WorkbookCell
{
    std::string text; // UTF-8; a number in its shortest decimal form
    bool number = false;
    bool operator==(const WorkbookCell&) const = default;
};

struct WorkbookSheet
{
    std::string name;
    // Rows from the first; a row holds its cells from column A up to its last cell.
    std::vector<std::vector<WorkbookCell>> rows;
};

struct Workbook
{
    std::vector<WorkbookSheet> sheets;
    // The sheet of that name (compared without case), or null.
    WorkbookSheet* FindSheet(const std::string& name);
};

// Limits of what is read: beyond them a file is refused.
constexpr unsigned kWorkbookMaxRows = 1048576;
constexpr unsigned kWorkbookMaxColumns = 16384;
constexpr size_t kWorkbookMaxCells = 4u << 20;
constexpr size_t kWorkbookMaxPartBytes = 64u << 20;

// Reads the file; false with a reason (English, for logs and tests) when it is no readable
// workbook.
bool ReadWorkbookFile(const std::string& path, Workbook& book, std::string& error);
bool ReadXlsxFile(const std::string& path, Workbook& book, std::string& error);
bool ReadXlsFile(const std::string& path, Workbook& book, std::string& error);
// Writes the workbook as ".xlsx" (a workbook without sheets gets one empty "Sheet1"); false with a
// reason when it could not be written, the old file then left as it was.
bool WriteXlsxFile(const std::string& path, const Workbook& book, std::string& error);
