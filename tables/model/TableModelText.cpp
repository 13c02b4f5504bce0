// The delimited-text export and import of a table model's cell texts.
#include "tables/model/TableModel.h"

#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"
#include "platform/base/WholeFile.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/WinApp.h"
#include "res/resource.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableRow.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Larger files are no table texts.
constexpr size_t kMaxImportBytes = size_t(256) << 20;
// The most an export reserves ahead for its text.
constexpr size_t kMaxReserve = size_t(64) << 20;

void ReportFileError(int nErrno, const CString& strPath)
{
    CFileException e(CFileException::OsErrorToException(nErrno), nErrno, strPath);
    e.ReportError();
}

// Writes the bytes to a new file at the path; 0 or an errno value. The file's blocks are reserved
// first: replacing the old file by renaming then does not make the file system write the new one
// out at once (ext4 does so for blocks it has yet to place), which would cost more than the export
// itself. The name is taken as it stands (it is the export's own temporary file).
int WriteNewFile(const std::string& path, const std::string& bytes)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    if (!bytes.empty())
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, (off_t)bytes.size()); // where it cannot, nothing is reserved
    int err = 0;
    for (size_t done = 0; done < bytes.size() && err == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += (size_t)n;
        else if (n == 0)
            err = ENOSPC;
        else if (errno != EINTR)
            err = errno;
    }
    if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
    return err;
}

bool Ask(UINT nId) { return AfxMessageBox(nId, MB_YESNO | MB_ICONQUESTION) == IDYES; }

// Output in text mode: a line feed that has no carriage return before it gets one.
void AppendText(std::string& out, std::string_view text)
{
    size_t from = 0;
    while (from < text.size()) {
        const void* hit = std::memchr(text.data() + from, '\n', text.size() - from);
        const size_t i = hit ? size_t(static_cast<const char*>(hit) - text.data()) : text.size();
        out.append(text.data() + from, i - from);
        if (i == text.size()) break;
        if (i == 0 || text[i - 1] != '\r') out += '\r';
        out += '\n';
        from = i + 1;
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
        // Rows are alike more often than not: room for as many as the first is a good start.
        if (out.empty()) out.reserve(std::min(line.size() * m_rows.size() + line.size() / 8, kMaxReserve));
        AppendText(out, line);
    }
    // The file is written whole or not at all: an earlier file stays until the new one, written
    // beside it, is complete and takes its name.
    const std::string path = ResolvePath(ToNativeSeparators(strPath.str()));
    const std::string temp = path + ".part";
    if (const int err = WriteNewFile(temp, out)) {
        ::DeleteFile(temp.c_str());
        ReportFileError(err, strPath);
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
    // Texts are UTF-8 in the program: a file that is not (a Windows export) is read as
    // Windows-1252, so that its texts survive the project file.
    bytes = LegacyTextToUtf8(bytes);
    const int qual = pQualifier ? (unsigned char)*pQualifier : -1;

    // One pass in text mode (CR LF read as LF): a line break inside a qualifier belongs to the
    // field (as CR LF), one outside ends the logical line; separators outside qualifiers end their
    // field, and text after the last separator of a line is a field of its own. Every qualifier
    // character is dropped.
    bool special[256] = {};
    special[(unsigned char)cSeparator] = special[(unsigned char)'\n'] = special[(unsigned char)'\r'] = true;
    if (qual >= 0) special[qual] = true;
    // The fields of all lines in a row, and where each line's fields begin.
    std::vector<std::string> fields;
    std::vector<size_t> lineStarts;
    // A text beyond the size limit is refused as soon as it shows: no more fields are kept than
    // a table at the limit holds (and one line more).
    fields.reserve(std::min((size_t)std::count(bytes.begin(), bytes.end(), cSeparator) + 1,
                            size_t(TableLimits::kMaxCells + TableLimits::kMaxColumns + 1)));
    bool tooLarge = false;
    std::string field;
    bool quoted = false, open = false, anySeparator = false, lineStarted = false;
    size_t columns = 0;
    // Line breaks inside a qualifier join the next physical line; one at the end of the file joins
    // nothing and is dropped.
    int pendingBreaks = 0;
    auto flushBreaks = [&] {
        for (; pendingBreaks > 0; --pendingBreaks) field += "\r\n";
    };
    size_t lineStart = 0;
    auto endLine = [&] {
        if (open) fields.push_back(std::move(field));
        field.clear();
        open = false;
        columns = std::max(columns, fields.size() - lineStart);
        lineStarts.push_back(lineStart);
        lineStart = fields.size();
        lineStarted = false;
        if (!TableLimits::Fits((long long)lineStarts.size(), (long long)columns)) tooLarge = true;
    };
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end && !tooLarge) {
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
                fields.push_back(std::move(field));
                field.clear();
                open = false;
                if (fields.size() - lineStart > size_t(TableLimits::kMaxColumns)) tooLarge = true;
            }
        }
    }
    if (lineStarted && !tooLarge) endLine();
    if (tooLarge) {
        // Nothing of the table has changed.
        TableLimits::Report();
        return false;
    }
    if (!anySeparator || columns == 0 || columns > 0x7FFFFFFF / 4) return false;

    m_nColumns = (int)columns;
    m_nRows = 0;
    if (!Create()) return false;
    m_rows.reserve(lineStarts.size());
    const CString defaultText = CTableCellObject().GetText();
    for (size_t l = 0; l < lineStarts.size(); ++l) {
        const size_t first = lineStarts[l],
                     count = (l + 1 < lineStarts.size() ? lineStarts[l + 1] : fields.size()) - first;
        auto* pRow = new CTableRow;
        pRow->Reserve(columns);
        for (size_t c = 0; c < columns; ++c)
            pRow->AddTail(
                c < count ? new CTableCellObject(CTableCellObject::CellTextOf(CString(std::move(fields[first + c]))))
                          : new CTableCellObject(defaultText));
        m_rows.push_back(pRow);
        ++m_nRows;
    }
    return true;
}
