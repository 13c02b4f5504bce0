// The delimited-text export and import of a table model's cell texts.
#include "tables/model/TableModel.h"

#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/WinApp.h"
#include "res/resource.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableRow.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Larger files are no table texts.
constexpr size_t kMaxImportBytes = size_t(256) << 20;

void ReportFileError(int nErrno, const CString& strPath)
{
    CFileException e(CFileException::OsErrorToException(nErrno), nErrno, strPath);
    e.ReportError();
}

bool Ask(UINT nId) { return AfxMessageBox(nId, MB_YESNO | MB_ICONQUESTION) == IDYES; }

// Output in text mode: a line feed that has no carriage return before it gets one.
void AppendText(std::string& out, std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
}

// The fields of one logical line: split at separators outside qualifiers; a separator ends its
// field, and text after the last one is a field of its own.
void SplitFields(std::string_view line, char sep, int qual, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    bool quoted = false, open = false;
    for (char ch : line) {
        if (qual >= 0 && ch == (char)qual) {
            quoted = !quoted;
            open = true;
            continue; // every qualifier character is dropped
        }
        if (ch == sep && !quoted) {
            fields.push_back(std::move(field));
            field.clear();
            open = false;
            continue;
        }
        field += ch;
        open = true;
    }
    if (open) fields.push_back(std::move(field));
}

} // namespace

bool CTableModel::ExportText(const CString& strPath, char cSeparator, const char* pQualifier) const
{
    const bool hasQualifier = pQualifier != nullptr;
    const char qual = hasQualifier ? *pQualifier : 0;
    bool warnQualifier = hasQualifier, warnSeparator = true, warnLineBreak = true;
    std::string out;
    std::string line;
    for (const CTableRow* pRow : m_rows) {
        line.clear();
        for (const CTableCellObject* pCell : pRow->GetCells()) {
            const std::string& text = pCell->Text().str();
            if (warnQualifier && text.find(qual) != std::string::npos) {
                if (!Ask(IDS_TABLE_EXPORT_QUALIFIER)) return false;
                warnQualifier = false;
            }
            if (warnSeparator && (!hasQualifier || qual == cSeparator) && text.find(cSeparator) != std::string::npos) {
                if (!Ask(IDS_TABLE_EXPORT_SEPARATOR)) return false;
                warnSeparator = false;
            }
            if (warnLineBreak && !hasQualifier && text.find("\r\n") != std::string::npos) {
                if (!Ask(IDS_TABLE_EXPORT_LINEBREAK)) return false;
                warnLineBreak = false;
            }
            if (hasQualifier) line += qual;
            line += text;
            if (hasQualifier) line += qual;
            line += cSeparator;
        }
        line += '\n';
        AppendText(out, line);
    }
    // The file is written whole or not at all: an earlier file stays until the new one is complete.
    const std::string path = ResolvePath(ToNativeSeparators(strPath.str()));
    if (const int err = ReplaceFileContents(path.c_str(), out.data(), out.size())) {
        ReportFileError(err, strPath);
        return false;
    }
    return true;
}

bool CTableModel::ImportText(const CString& strPath, char cSeparator, const char* pQualifier)
{
    const std::string path = ResolvePath(ToNativeSeparators(strPath.str()));
    std::string bytes;
    if (const int err = ReadWholeFile(path.c_str(), bytes, kMaxImportBytes)) {
        ReportFileError(err, strPath);
        return false;
    }
    const int qual = pQualifier ? (unsigned char)*pQualifier : -1;

    // Physical lines in text mode (CR LF read as LF), joined into logical lines while a
    // qualifier is open; the joins keep their CR LF.
    std::vector<std::string> lines;
    std::string logical;
    bool pending = false, quoted = false, anySeparator = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        if (end < bytes.size() && stop > pos && bytes[stop - 1] == '\r') --stop;
        const std::string_view physical(bytes.data() + pos, stop - pos);
        if (pending) logical += "\r\n";
        logical.append(physical);
        for (char ch : physical) {
            if (qual >= 0 && ch == (char)qual) quoted = !quoted;
            if (ch == cSeparator) anySeparator = true;
        }
        pending = true;
        if (!quoted) {
            lines.push_back(std::move(logical));
            logical.clear();
            pending = false;
        }
        pos = next;
    }
    if (pending) lines.push_back(std::move(logical));
    if (!anySeparator) return false;

    std::vector<std::vector<std::string>> fields(lines.size());
    size_t columns = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SplitFields(lines[i], cSeparator, qual, fields[i]);
        columns = std::max(columns, fields[i].size());
    }
    if (columns == 0 || columns > 0x7FFFFFFF / 4) return false;

    m_nColumns = (int)columns;
    m_nRows = 0;
    if (!Create()) return false;
    m_rows.reserve(lines.size());
    for (const std::vector<std::string>& row : fields) {
        AppendRow(nullptr);
        CTableRow* pRow = m_rows.back();
        for (size_t c = 0; c < row.size(); ++c) pRow->GetAt((int)c)->SetText(CString(row[c]));
    }
    return true;
}
