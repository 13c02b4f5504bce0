/*
 * Reads .xlsx and .xls workbooks into sheets of text cells and writes them back as .xlsx.
 * ReadWorkbookFile picks the reader by the first bytes of the file. XlsxReader loads the zip parts
 * as XML; ReadXlsFile forks a child that reads with FreeXL and sends the result through a pipe,
 * packed by Serialized and unpacked by Deserialized. Results are built in a local Workbook and
 * moved to the caller's only on success. WriteXlsxFile builds the file at a temporary path before
 * it touches the target.
 */
#include "platform/sheet/WorkbookFile.h"

#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"
#include "platform/base/WholeFile.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "platform/xml/XMLElementCollection.h"
#include "platform/zip/ZipArchive.h"

#include <freexl.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// The first match wins. The pointer goes into the vector, so it is valid only until sheets are
// added, removed or assigned.
WorkbookSheet* Workbook::FindSheet(const std::string& name)
{
    for (auto& s : sheets)
        if (Utf8CompareNoCase(s.name, name) == 0) return &s;
    return nullptr;
}

namespace {

std::string FormatNumber(double v)
{
    char buf[64];
    // Without a format, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale: 2.50 becomes "2.5" and 3.0 becomes "3".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

// ---- the .xlsx reader ------------------------------------------------------------------

struct XmlRelease
{
    void operator()(IXMLUnknown* p) const
    {
        // The interfaces are reference counted, so each smart pointer gives back one reference
        // instead of deleting.
        if (p) p->Release();
    }
};
using DocPtr = std::unique_ptr<IXMLDocument, XmlRelease>;
using ElemPtr = std::unique_ptr<IXMLElement, XmlRelease>;
using CollPtr = std::unique_ptr<IXMLElementCollection, XmlRelease>;

// The name without its namespace prefix.
std::string LocalName(IXMLElement* e)
{
    CString tag;
    e->get_tagName(&tag);
    std::string s = tag.GetString();
    // "x:row" gives "row", so files that prefix their elements read like those that don't.
    size_t colon = s.find(':');
    return colon == std::string::npos ? s : s.substr(colon + 1);
}

// A missing attribute and an empty one both give an empty string, and the callers treat them
// alike.
std::string AttributeOf(IXMLElement* e, const char* name)
{
    CString v;
    return e->getAttribute(name, &v) == S_OK ? std::string(v.GetString()) : std::string();
}

std::string TextOf(IXMLElement* e)
{
    CString v;
    e->get_text(&v);
    return v.GetString();
}

// Calls fn for the children in order until it returns false. The child is released after its call,
// so fn must AddRef one it wants to keep.
template <class Fn> void ForChildren(IXMLElement* e, Fn&& fn)
{
    IXMLElementCollection* raw = nullptr;
    if (e->get_children(&raw) != S_OK || !raw) return;
    CollPtr kids(raw);
    LONG n = 0;
    kids->get_length(&n);
    for (LONG i = 0; i < n; ++i) {
        IXMLElement* item = nullptr;
        if (kids->item(i, &item) != S_OK || !item) continue;
        ElemPtr child(item);
        if (!fn(child.get())) return;
    }
}

// The result carries a reference of its own, or is null; the caller has to release it, which is
// done here by wrapping it in an ElemPtr.
IXMLElement* FirstChild(IXMLElement* e, const char* local)
{
    IXMLElement* found = nullptr;
    ForChildren(e, [&](IXMLElement* c) {
        if (LocalName(c) != local) return true;
        c->AddRef();
        found = c;
        return false;
    });
    return found;
}

// One object reads one file: the shared strings and the cell count build up during Read and are
// not reset. The strings must be loaded before the sheets, whose cells refer to them by index.
class XlsxReader
{
public:
    bool Read(const std::string& path, Workbook& book, std::string& error)
    {
        try {
            m_zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly);
        } catch (CException* e) {
            // The exception is thrown by pointer, so the handler has to free it.
            e->Delete();
            error = "not a zip archive";
            return false;
        }
        bool ok = ReadBook(book, error);
        m_zip.Close(CZipArchive::afAfterException);
        return ok;
    }

private:
    // The part parsed, or null (with the reason) when it is missing, too large or no XML.
    DocPtr Part(const std::string& name, std::string& error, bool required = true)
    {
        ZIP_INDEX_TYPE index = m_zip.FindFile(name.c_str(), CZipArchive::ffNoCaseSens);
        if (index == ZIP_FILE_INDEX_NOT_FOUND) {
            // A missing optional part leaves error as it was; this is how ReadBook tells an absent
            // part from a damaged one.
            if (required) error = "missing part " + name;
            return nullptr;
        }
        std::string bytes;
        try {
            if (!m_zip.OpenFile(index)) throw std::runtime_error("open");
            char buf[65536];
            for (DWORD n; (n = m_zip.ReadFile(buf, sizeof buf)) > 0;) {
                // Counts the bytes really unpacked, not a size stated in the archive, so a small
                // entry that expands enormously stops at the limit.
                if (bytes.size() + n > kWorkbookMaxPartBytes) throw std::runtime_error("size");
                bytes.append(buf, n);
            }
            if (m_zip.CloseFile() != 1) throw std::runtime_error("check");
        } catch (CException* e) {
            e->Delete();
            m_zip.CloseFile(true);
            error = "damaged part " + name;
            return nullptr;
        } catch (const std::exception&) {
            m_zip.CloseFile(true);
            error = "damaged or oversized part " + name;
            return nullptr;
        }
        IXMLDocument* raw = nullptr;
        if (IXMLDocument::CreateInstance(&raw) != S_OK || !raw) {
            error = "out of memory";
            return nullptr;
        }
        DocPtr doc(raw);
        if (doc->Load(bytes.data(), bytes.size()) != S_OK) {
            error = "bad XML in " + name;
            return nullptr;
        }
        return doc;
    }

    static ElemPtr Root(IXMLDocument* doc)
    {
        // Stays null when the document yields no root; the callers test for that.
        IXMLElement* root = nullptr;
        doc->get_root(&root);
        return ElemPtr(root);
    }

    // A relationship target below the workbook's folder "xl/".
    static std::string PartName(const std::string& target)
    {
        // "/xl/a.xml" counts from the top of the archive and gives "xl/a.xml"; "a.xml" gives
        // "xl/a.xml"; "../b/a.xml" gives "b/a.xml". A second "../" changes nothing more, as the
        // base is already empty.
        if (!target.empty() && target[0] == '/') return target.substr(1);
        std::string t = target;
        std::string base = "xl/";
        while (t.rfind("../", 0) == 0) {
            t.erase(0, 3);
            base.clear();
        }
        return base + t;
    }

    // Goes from the workbook part to its relationships, then the shared strings, then the sheets
    // in the order listed. Stops at the first part that can't be read; book may then hold the
    // sheets before it.
    bool ReadBook(Workbook& book, std::string& error)
    {
        DocPtr wb = Part("xl/workbook.xml", error);
        if (!wb) return false;
        std::map<std::string, std::string> rels; // id -> part
        // Used when no relationship names another part.
        std::string sharedPart = "xl/sharedStrings.xml";
        if (DocPtr rdoc = Part("xl/_rels/workbook.xml.rels", error, false)) {
            ElemPtr root = Root(rdoc.get());
            if (root)
                ForChildren(root.get(), [&](IXMLElement* r) {
                    if (LocalName(r) != "Relationship") return true;
                    std::string type = AttributeOf(r, "Type"), target = AttributeOf(r, "Target");
                    // Only the last 14 characters, "/sharedStrings", are compared, because the
                    // transitional and strict forms of the format put different prefixes before
                    // them.
                    if (type.size() >= 14 && type.compare(type.size() - 14, 14, "/sharedStrings") == 0)
                        sharedPart = PartName(target);
                    rels[AttributeOf(r, "Id")] = PartName(target);
                    return true;
                });
        } else if (!error.empty() && error.rfind("missing", 0) != 0) {
            return false;
        }
        // Below, any text in error means a damaged string table, so it has to be empty before an
        // optional part is looked for.
        error.clear();
        if (DocPtr sdoc = Part(sharedPart, error, false)) {
            if (!ReadSharedStrings(sdoc.get(), error)) return false;
        } else if (!error.empty()) {
            return false;
        }

        ElemPtr root = Root(wb.get());
        if (!root) {
            error = "empty workbook part";
            return false;
        }
        ElemPtr sheets(FirstChild(root.get(), "sheets"));
        if (!sheets) {
            error = "workbook without sheets";
            return false;
        }
        int number = 0;
        bool ok = true;
        ForChildren(sheets.get(), [&](IXMLElement* s) {
            if (LocalName(s) != "sheet") return true;
            // Counts each sheet element, also those found by their id, so a third sheet without a
            // relationship is looked for as "xl/worksheets/sheet3.xml".
            ++number;
            WorkbookSheet sheet;
            sheet.name = AttributeOf(s, "name");
            std::string id = AttributeOf(s, "r:id");
            auto it = rels.find(id);
            std::string part = it != rels.end() ? it->second : "xl/worksheets/sheet" + std::to_string(number) + ".xml";
            DocPtr sdoc = Part(part, error);
            if (!sdoc || !ReadSheet(sdoc.get(), sheet, error)) {
                ok = false;
                return false;
            }
            book.sheets.push_back(std::move(sheet));
            return true;
        });
        return ok;
    }

    // A string item: its plain text, or its runs joined (phonetic hints left out).
    static std::string ItemText(IXMLElement* si)
    {
        std::string text;
        // Runs with "ab" and "c" give "abc". Elements with other names, the phonetic ones among
        // them, fall through.
        ForChildren(si, [&](IXMLElement* c) {
            std::string n = LocalName(c);
            if (n == "t") {
                text += TextOf(c);
            } else if (n == "r") {
                ElemPtr t(FirstChild(c, "t"));
                if (t) text += TextOf(t.get());
            }
            return true;
        });
        return text;
    }

    bool ReadSharedStrings(IXMLDocument* doc, std::string& error)
    {
        ElemPtr root = Root(doc);
        if (!root) return true;
        size_t bytes = 0;
        bool ok = true;
        ForChildren(root.get(), [&](IXMLElement* si) {
            if (LocalName(si) != "si") return true;
            // An empty item is stored too: cells refer to strings by position, and leaving one out
            // would shift those after it.
            m_strings.push_back(ItemText(si));
            bytes += m_strings.back().size();
            // Both limits are needed: many empty strings use entries but no bytes, and a few long
            // ones use bytes but hardly any entries.
            if (m_strings.size() > kWorkbookMaxCells || bytes > kWorkbookMaxPartBytes) {
                error = "too many shared strings";
                ok = false;
            }
            return ok;
        });
        return ok;
    }

    // "B12" -> column 1, row 11 (from 0); false for anything else or beyond the limits.
    static bool ParseReference(const std::string& ref, unsigned& row, unsigned& col)
    {
        size_t i = 0;
        unsigned c = 0, r = 0;
        while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
            // Letters are digits in base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28, which is
            // column 27 from 0. The limit is tested at each letter, so the number can't overflow
            // however long the text is.
            c = c * 26 + unsigned(ref[i] - 'A' + 1);
            if (c > kWorkbookMaxColumns) return false;
            ++i;
        }
        // Refuses a reference without letters or without digits.
        if (i == 0 || i == ref.size()) return false;
        for (; i < ref.size(); ++i) {
            if (ref[i] < '0' || ref[i] > '9') return false;
            r = r * 10 + unsigned(ref[i] - '0');
            if (r > kWorkbookMaxRows) return false;
        }
        // Row 0 doesn't exist, and r - 1 would wrap round to the largest unsigned value.
        if (r == 0) return false;
        row = r - 1;
        col = c - 1;
        return true;
    }

    bool ReadSheet(IXMLDocument* doc, WorkbookSheet& sheet, std::string& error)
    {
        ElemPtr root = Root(doc);
        if (!root) {
            error = "empty sheet";
            return false;
        }
        ElemPtr data(FirstChild(root.get(), "sheetData"));
        // A sheet without this element counts as empty, not as damaged.
        if (!data) return true;
        bool ok = true;
        unsigned nextRow = 0;
        ForChildren(data.get(), [&](IXMLElement* rowElem) {
            if (LocalName(rowElem) != "row") return true;
            // A row without a number follows the row element before it, even if that one was empty
            // and not stored.
            unsigned rowIndex = nextRow;
            std::string rattr = AttributeOf(rowElem, "r");
            if (!rattr.empty()) {
                unsigned long v = std::strtoul(rattr.c_str(), nullptr, 10);
                // strtoul alone would take " 7" or "7x"; the digit test refuses both. A number too
                // large for the type comes back as its maximum and fails the range test.
                if (v == 0 || v > kWorkbookMaxRows || rattr.find_first_not_of("0123456789") != std::string::npos) {
                    error = "bad row number";
                    return ok = false;
                }
                rowIndex = unsigned(v - 1);
            }
            // The size is one past the last stored row, so a repeated or earlier number is caught
            // here. Without this the resize below would cut off rows already read.
            if (rowIndex < sheet.rows.size()) {
                error = "rows out of order";
                return ok = false;
            }
            nextRow = rowIndex + 1;
            std::vector<WorkbookCell> cells;
            unsigned nextCol = 0;
            ForChildren(rowElem, [&](IXMLElement* c) {
                if (LocalName(c) != "c") return true;
                unsigned r = rowIndex, col = nextCol;
                std::string ref = AttributeOf(c, "r");
                // A cell without a reference takes the next column. One that has it must name the
                // row it stands in: "B12" inside row 11 is refused.
                if (!ref.empty() && (!ParseReference(ref, r, col) || r != rowIndex)) {
                    error = "bad cell reference " + ref.substr(0, 16);
                    return ok = false;
                }
                if (col < cells.size()) {
                    error = "cells out of order";
                    return ok = false;
                }
                nextCol = col + 1;
                WorkbookCell cell;
                if (!ReadCell(c, cell, error)) return ok = false;
                // Empty cells are not stored, but nextCol has already moved on, so the next cell
                // without a reference still gets the right column.
                if (cell.text.empty()) return true;
                // The gap is counted with the cell: with two cells stored, one in column 5 adds 5
                // + 1 - 2 = 4, three fillers and itself. Counting comes before the resize, so a
                // far-off reference can't claim memory beyond the limit.
                if ((m_cells += col + 1 - cells.size()) > kWorkbookMaxCells) {
                    error = "too many cells";
                    return ok = false;
                }
                cells.resize(col);
                cells.push_back(std::move(cell));
                return true;
            });
            // The false returned inside ended only the loop over the cells; ok carries the failure
            // out to the loop over the rows.
            if (!ok) return false;
            if (!cells.empty()) {
                // Skipped rows count as well: with three rows stored, row index 9 adds 7. Rows
                // without values are stored only as gaps before a later row, so blank rows at the
                // end disappear.
                if ((m_cells += rowIndex + 1 - sheet.rows.size()) > kWorkbookMaxCells) {
                    error = "too many rows";
                    return ok = false;
                }
                sheet.rows.resize(rowIndex);
                sheet.rows.push_back(std::move(cells));
            }
            return true;
        });
        return ok;
    }

    // A cell without a value is left empty and is no error; false means that the content is
    // malformed.
    bool ReadCell(IXMLElement* c, WorkbookCell& cell, std::string& error)
    {
        std::string type = AttributeOf(c, "t");
        // Inline strings keep their text in "is" and not in "v", so they are handled before "v" is
        // looked for.
        if (type == "inlineStr") {
            ElemPtr is(FirstChild(c, "is"));
            if (is) cell.text = ItemText(is.get());
            return true;
        }
        ElemPtr v(FirstChild(c, "v"));
        if (!v) return true;
        std::string value = TextOf(v.get());
        if (type == "s") {
            char* end = nullptr;
            unsigned long index = std::strtoul(value.c_str(), &end, 10);
            // Text after the digits or an index past the table is refused, so the lookup below
            // stays within m_strings.
            if (value.empty() || *end || index >= m_strings.size()) {
                error = "bad shared string index";
                return false;
            }
            cell.text = m_strings[index];
        } else if (type.empty() || type == "n") {
            char* end = nullptr;
            double d = std::strtod(value.c_str(), &end);
            if (value.empty() || *end) {
                error = "bad number";
                return false;
            }
            // Goes through a double to give numbers one spelling: "2.50" in the file becomes
            // "2.5".
            cell.text = FormatNumber(d);
            cell.number = true;
        } else {
            cell.text = value; // "str", "b", "e", "d": as written
        }
        return true;
    }

    CZipArchive m_zip;
    std::vector<std::string> m_strings;
    // Runs on over all sheets of the book, fillers and skipped rows included, so the limit is for
    // the whole workbook.
    size_t m_cells = 0;
};

// ---- the .xls reader -------------------------------------------------------------------

struct XlsHandle
{
    const void* h = nullptr;
    ~XlsHandle()
    {
        // Closes the handle on every way out of ReadXlsHere.
        if (h) freexl_close(h);
    }
};

} // namespace

bool ReadXlsxFile(const std::string& path, Workbook& book, std::string& error)
{
    Workbook read;
    XlsxReader reader;
    if (!reader.Read(ResolvePath(path), read, error)) return false;
    book = std::move(read);
    return true;
}

namespace {

// FreeXL's reading in this process; ReadXlsFile runs it in a child process.
bool ReadXlsHere(const std::string& path, Workbook& book, std::string& error)
{
    XlsHandle x;
    if (freexl_open(ResolvePath(path).c_str(), &x.h) != FREEXL_OK) {
        error = "not an .xls workbook";
        return false;
    }
    unsigned count = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        error = "no sheets";
        return false;
    }
    Workbook read;
    size_t cellsSeen = 0;
    // FreeXL takes the sheet index as an unsigned short; the second bound keeps the casts from
    // wrapping.
    for (unsigned s = 0; s < count && s < 0xFFFF; ++s) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        // The dimensions and cell values below are those of the active sheet, so selecting it has
        // to come first.
        if (freexl_get_worksheet_name(x.h, (unsigned short)s, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(x.h, (unsigned short)s) != FREEXL_OK) {
            error = "damaged sheet";
            return false;
        }
        sheet.name = name ? name : "";
        unsigned rows = 0;
        unsigned short cols = 0;
        // The sum over all sheets is tested before the cells are read. The product is taken as
        // size_t so that it isn't computed in a narrower type.
        if (freexl_worksheet_dimensions(x.h, &rows, &cols) != FREEXL_OK || rows > kWorkbookMaxRows ||
            (cellsSeen += size_t(rows) * cols) > kWorkbookMaxCells) {
            error = "damaged or oversized sheet";
            return false;
        }
        for (unsigned r = 0; r < rows; ++r) {
            std::vector<WorkbookCell> cells;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v{};
                if (freexl_get_cell_value(x.h, r, c, &v) != FREEXL_OK) {
                    error = "damaged cell";
                    return false;
                }
                WorkbookCell cell;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.text = std::to_string(v.value.int_value);
                    cell.number = true;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.text = FormatNumber(v.value.double_value);
                    cell.number = true;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                // FreeXL gives dates and times as text, so they are kept as strings without the
                // number flag.
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: cell.text = v.value.text_value ? v.value.text_value : ""; break;
                default: break;
                }
                if (cell.text.empty()) continue;
                // Fills the gap left by empty cells: values in columns 0 and 3 only make a row of
                // four, with 1 and 2 empty. Rows are filled up in the same way below.
                cells.resize(c);
                cells.push_back(std::move(cell));
            }
            if (cells.empty()) continue;
            sheet.rows.resize(r);
            sheet.rows.push_back(std::move(cells));
        }
        read.sheets.push_back(std::move(sheet));
    }
    book = std::move(read);
    return true;
}

// The child's answer: a flag, then the error or the sheets, as length-prefixed texts.
void PutNumber(std::string& out, uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
// The length takes eight bytes in the machine's own byte order, which will do because both ends of
// the pipe are the same program. "ab" takes ten bytes.
void PutText(std::string& out, const std::string& t)
{
    PutNumber(out, t.size());
    out += t;
}

// A failure is the flag 0 and the reason. A success is the flag 1, the sheet count, then for each
// sheet its name, row count and rows, each row with its cell count and cells. Deserialized reads
// in exactly this order, so the two must change together.
std::string Serialized(bool ok, const Workbook& book, const std::string& error)
{
    std::string out;
    PutNumber(out, ok ? 1 : 0);
    if (!ok) {
        PutText(out, error);
        return out;
    }
    PutNumber(out, book.sheets.size());
    for (const auto& s : book.sheets) {
        PutText(out, s.name);
        PutNumber(out, s.rows.size());
        for (const auto& r : s.rows) {
            PutNumber(out, r.size());
            for (const auto& c : r) {
                PutNumber(out, c.number ? 1 : 0);
                PutText(out, c.text);
            }
        }
    }
    return out;
}

// Steps through the bytes without copying them, so they must outlive it. m_at never passes the
// end, which keeps the subtractions below from wrapping.
class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    bool Number(uint64_t& v)
    {
        if (m_bytes.size() - m_at < sizeof v) return false;
        std::memcpy(&v, m_bytes.data() + m_at, sizeof v);
        m_at += sizeof v;
        return true;
    }
    bool Text(std::string& t)
    {
        uint64_t n = 0;
        // Compared with what is left, since m_at + n could overflow for a garbled length.
        if (!Number(n) || n > m_bytes.size() - m_at) return false;
        t.assign(m_bytes, m_at, size_t(n));
        m_at += size_t(n);
        return true;
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

// Can leave book partly filled when it fails, so the caller passes a local one. False with an
// empty error means that the bytes are cut short or garbled.
bool Deserialized(const std::string& bytes, Workbook& book, std::string& error)
{
    Reader in(bytes);
    uint64_t ok = 0, sheets = 0;
    if (!in.Number(ok)) return false;
    // Takes over the child's reason and gives false whether or not it could be read.
    if (!ok) return in.Text(error) && false;
    if (!in.Number(sheets) || sheets > 0xFFFF) return false;
    for (uint64_t i = 0; i < sheets; ++i) {
        WorkbookSheet s;
        uint64_t rows = 0;
        if (!in.Text(s.name) || !in.Number(rows) || rows > kWorkbookMaxRows) return false;
        for (uint64_t r = 0; r < rows; ++r) {
            uint64_t cells = 0;
            // Tested before the resize, so that a garbled count can't ask for a huge row.
            if (!in.Number(cells) || cells > kWorkbookMaxColumns) return false;
            std::vector<WorkbookCell> row;
            row.resize(size_t(cells));
            for (auto& c : row) {
                uint64_t number = 0;
                if (!in.Number(number) || !in.Text(c.text)) return false;
                c.number = number != 0;
            }
            s.rows.push_back(std::move(row));
        }
        book.sheets.push_back(std::move(s));
    }
    return true;
}

} // namespace

// Under the sanitizers a report in the child ends the child alone, without the handlers that a
// fuzzing parent has installed.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// FreeXL reads in a child process: a file that trips it up (it is outside input) ends that
// process, never this one, and one that keeps it busy too long is given up.
bool ReadXlsFile(const std::string& path, Workbook& book, std::string& error)
{
    // Two seconds and one more for every megabyte, at most half a minute: FreeXL reads far faster,
    // and a small file that keeps it busy is given up soon.
    struct stat st
    {};
    const long long size = stat(path.c_str(), &st) == 0 ? (long long)st.st_size : 0;
    // A file of 5,000,000 bytes gets 2000 + 5000 = 7000 ms; from 28,000,000 bytes on the limit of
    // 30000 holds.
    const int kTimeoutMs = int(std::min<long long>(30000, 2000 + size / 1000));
    int fds[2];
    // O_CLOEXEC keeps the pipe ends out of programs that this process may start meanwhile; an
    // inherited writing end would delay the end of file.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        error = std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        // A weak symbol: its address is null unless a sanitizer runtime is linked in.
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
        Workbook read;
        std::string why;
        bool ok = ReadXlsHere(path, read, why);
        std::string out = Serialized(ok, read, why);
        for (size_t at = 0; at < out.size();) {
            // A pipe may take only part of the data, so the loop goes on from where the last write
            // stopped.
            ssize_t n = write(fds[1], out.data() + at, out.size() - at);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                _exit(2);
            }
            at += size_t(n);
        }
        // _exit, unlike exit, doesn't run the exit handlers or flush the stdio buffers inherited
        // from the parent.
        _exit(0);
    }
    // The parent has to close its copy of the writing end, or read would never report the end
    // after the child is gone.
    close(fds[1]);
    std::string bytes;
    bool timedOut = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    // The pipe is emptied before waitpid: a child with a large answer blocks in write until
    // someone reads, and waiting first would hang both.
    for (;;) {
        // Worked out anew each time round, so a child that sends a little now and then doesn't
        // extend the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        int r = poll(&p, 1, int(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            timedOut = r == 0;
            break;
        }
        char buf[65536];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buf, size_t(n));
        // An answer that is too long is handled like a timeout: the child is killed and the result
        // refused.
        if (bytes.size() > kWorkbookMaxPartBytes * 8) {
            timedOut = true;
            break;
        }
    }
    close(fds[0]);
    // Comes before waitpid, which would otherwise wait for a child that is still busy.
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // A child ended by a signal fails WIFEXITED; one that couldn't send its answer has a nonzero
    // status. A file that FreeXL refuses still exits with 0, and its reason is in the bytes.
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "damaged .xls workbook";
        return false;
    }
    Workbook read;
    std::string why;
    if (!Deserialized(bytes, read, why)) {
        error = why.empty() ? "damaged .xls workbook" : why;
        return false;
    }
    book = std::move(read);
    return true;
}

// The content decides, not the file name extension, so a misnamed workbook is still read by the
// matching reader.
bool ReadWorkbookFile(const std::string& path, Workbook& book, std::string& error)
{
    std::string head(8, '\0');
    {
        std::ifstream in(ResolvePath(path), std::ios::binary);
        if (!in) {
            error = "cannot open the file";
            return false;
        }
        in.read(head.data(), 8);
        // Keeps only the bytes really read; a file shorter than eight bytes then can't match the
        // second mark.
        head.resize(size_t(in.gcount()));
    }
    if (head.rfind("PK", 0) == 0) return ReadXlsxFile(path, book, error);
    static const char kCompoundFile[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head.compare(0, 8, kCompoundFile, 8) == 0) return ReadXlsFile(path, book, error);
    error = "not a workbook";
    return false;
}

bool WriteXlsxFile(const std::string& path, const Workbook& book, std::string& error)
{
    std::string target = ResolvePath(path);
    char tmpl[] = "/tmp/orvik-workbook-XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Only the unique name is needed, since the library opens the file by its path.
    close(fd);
    std::string temp = tmpl;
    // Deletes the temporary file on every return from here on, successful or not.
    struct Remove
    {
        std::string p;
        ~Remove() { std::remove(p.c_str()); }
    } removeTemp{temp};

    lxw_workbook* wb = workbook_new(temp.c_str());
    if (!wb) {
        error = "workbook not created";
        return false;
    }
    bool ok = true;
    auto writeSheet = [&](const char* name, const WorkbookSheet* sheet) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, name);
        if (!ws) {
            error = "bad sheet name";
            return false;
        }
        if (!sheet) return true;
        for (size_t r = 0; r < sheet->rows.size(); ++r)
            for (size_t c = 0; c < sheet->rows[r].size(); ++c) {
                const WorkbookCell& cell = sheet->rows[r][c];
                // Skipped before the limits are tested, so only cells with text can make a sheet
                // too large.
                if (cell.text.empty()) continue;
                // Has to come before the casts below, as the library's column type is narrower
                // than size_t and would wrap.
                if (r >= kWorkbookMaxRows || c >= kWorkbookMaxColumns) {
                    error = "sheet too large";
                    return false;
                }
                lxw_error e = LXW_NO_ERROR;
                // The text from FormatNumber reads back as the same double. A text cell such as
                // "007" is written as a string and keeps its zeros.
                if (cell.number)
                    e = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), std::strtod(cell.text.c_str(), nullptr),
                                               nullptr);
                else
                    e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell.text.c_str(), nullptr);
                if (e != LXW_NO_ERROR) {
                    error = lxw_strerror(e);
                    return false;
                }
            }
        return true;
    };
    // A workbook file needs at least one sheet, so an empty book gets a blank one.
    if (book.sheets.empty())
        ok = writeSheet("Sheet1", nullptr);
    else
        for (const auto& s : book.sheets)
            if (!(ok = writeSheet(s.name.c_str(), &s))) break;
    // Closing writes the file and also frees wb, so it runs even after a failed sheet, and wb must
    // not be used afterwards. ok is tested first so that the sheet's own error is the one
    // reported.
    lxw_error closed = workbook_close(wb);
    if (!ok) return false;
    if (closed != LXW_NO_ERROR) {
        error = lxw_strerror(closed);
        return false;
    }
    std::string bytes;
    if (int e = ReadWholeFile(temp.c_str(), bytes, size_t(1) << 31); e != 0) {
        error = std::strerror(e);
        return false;
    }
    // The target is not touched before this call, so a failed sheet, close or read leaves the
    // existing file as it was.
    if (int e = ReplaceFileContents(target.c_str(), bytes.data(), bytes.size()); e != 0) {
        error = std::strerror(e);
        return false;
    }
    return true;
}
