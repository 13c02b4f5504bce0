// The formats of one paper-format file, in file order; the catalog owns its records.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/TypedPtr.h"

#include <string>

class CPaperFormat;

class CPaperFormatCatalog : public CTypedPtrList<CPtrList, CPaperFormat*>
{
public:
    CPaperFormatCatalog() = default;
    ~CPaperFormatCatalog();
    CPaperFormatCatalog(const CPaperFormatCatalog&) = delete;
    CPaperFormatCatalog& operator=(const CPaperFormatCatalog&) = delete;

    CPaperFormatCatalog* Clone() const;
    void DeleteAll();

    // One record per line of the text (every line, an empty one too; CR LF or LF ends a line, a
    // last line without its end counts when it is not empty), appended in order.
    void ParseText(const std::string& text);
    // The file's text: one line per record, CR LF after each.
    std::string FormatText() const;
    // Reads the file and appends its records; false when it cannot be read.
    bool ReadFile(const char* path);
    // Writes the whole catalog through a temporary file renamed over the old one; false when that
    // failed (the old file is then untouched).
    bool WriteFile(const char* path) const;
};
