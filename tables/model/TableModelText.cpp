// The delimited-text export and import of a table model's cell texts.
#include "tables/model/TableModel.h"

#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"
#include "platform/base/WholeFile.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/File.h"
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
    // The file is written whole or not at all: an earlier file stays until the new one, written
    // beside it, is complete and takes its name.
    const std::string path = ResolvePath(ToNativeSeparators(strPath.str()));
    const std::string temp = path + ".part";
    CFile file;
    CFileException error;
    if (!file.Open(temp.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
        error.m_strFileName = strPath;
        error.ReportError();
        return false;
    }
    try {
        file.Write(out.data(), (UINT)out.size());
        file.Close();
    } catch (CException* e) {
        file.Abort();
        ::DeleteFile(temp.c_str());
        e->ReportError();
        e->Delete();
        return false;
    }
    if (!::MoveFileEx(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFile(temp.c_str());
        ReportFileError(EACCES, strPath);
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

    // One pass in text mode (CR LF read as LF): a line break inside a qualifier belongs to the
    // field (as CR LF), one outside ends the logical line; separators outside qualifiers end their
    // field, and text after the last separator of a line is a field of its own. Every qualifier
    // character is dropped.
    bool special[256] = {};
    special[(unsigned char)cSeparator] = special[(unsigned char)'\n'] = special[(unsigned char)'\r'] = true;
    if (qual >= 0) special[qual] = true;
    std::vector<std::vector<std::string>> fields;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, open = false, anySeparator = false, lineStarted = false;
    size_t columns = 0;
    // Line breaks inside a qualifier join the next physical line; one at the end of the file joins
    // nothing and is dropped.
    int pendingBreaks = 0;
    auto flushBreaks = [&] {
        for (; pendingBreaks > 0; --pendingBreaks) field += "\r\n";
    };
    auto endLine = [&] {
        if (open) row.push_back(std::move(field));
        field.clear();
        open = false;
        columns = std::max(columns, row.size());
        fields.push_back(std::move(row));
        row.clear();
        lineStarted = false;
    };
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* run = p;
        while (p < end && !special[(unsigned char)*p]) ++p;
        if (p > run) {
            flushBreaks();
            field.append(run, (size_t)(p - run));
            open = lineStarted = true;
        }
        if (p == end) break;
        const char ch = *p++;
        lineStarted = true;
        if (ch == '\r' && p < end && *p == '\n') continue; // the LF that follows ends the line
        if (ch != '\n') flushBreaks();
        if (ch == '\r') {
            field += ch;
            open = true;
        } else if (ch == '\n') {
            if (quoted) {
                ++pendingBreaks;
                open = true;
            } else {
                endLine();
            }
        } else if (qual >= 0 && ch == (char)qual) {
            quoted = !quoted;
            open = true;
        } else if (ch == cSeparator) {
            anySeparator = true;
            if (quoted) {
                field += ch;
                open = true;
            } else {
                row.push_back(std::move(field));
                field.clear();
                open = false;
            }
        }
    }
    if (lineStarted) endLine();
    if (!anySeparator || columns == 0 || columns > 0x7FFFFFFF / 4) return false;

    m_nColumns = (int)columns;
    m_nRows = 0;
    if (!Create()) return false;
    m_rows.reserve(fields.size());
    const CString defaultText = CTableCellObject().GetText();
    for (std::vector<std::string>& line : fields) {
        auto* pRow = new CTableRow;
        for (size_t c = 0; c < columns; ++c)
            pRow->AddTail(new CTableCellObject(
                c < line.size() ? CTableCellObject::CellTextOf(CString(std::move(line[c]))) : defaultText));
        m_rows.push_back(pRow);
        ++m_nRows;
    }
    return true;
}
