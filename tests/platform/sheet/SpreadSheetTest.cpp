// Workbooks: ours read by openpyxl, openpyxl's and xlwt's read by ours, with umlauts, quotes and
// texts that look like formulas; damaged files refused whole; the sheet kit's rows, headers and
// transactions, and the other sheets of a workbook kept.
#include "platform/sheet/SpreadSheet.h"
#include "platform/sheet/WorkbookFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// ORVIK_TEST_DATA is a string macro naming the test data directory; the script there both creates
// the sample workbooks and checks ours.
const std::string kScript = std::string(ORVIK_TEST_DATA) + "/workbooks.py";

// Returns the status of std::system, 0 on success. Just the script path is quoted here; args goes
// to the shell as it is, so callers put their own quotes around file names.
int Python(const std::string& args) { return std::system(("/usr/bin/python3 '" + kScript + "' " + args).c_str()); }

// Imports both modules with the interpreter that Python() runs, so a test skips instead of failing
// where one of them is not installed.
bool HavePythonWorkbooks() { return std::system("/usr/bin/python3 -c 'import openpyxl, xlwt' >/dev/null 2>&1") == 0; }

// The sample rows of workbooks.py as texts.
const std::vector<std::vector<std::string>> kSample = {
    {"Template", "Text"},
    {"karten\\tpl0", "Grüße aus Köln – ÄÖÜäöüß"},
    {"karten\\tpl1", "Er sagte \"Hallo\" und 'tschüss'"},
    {"formel", "=SUM(A1:A2)"},
    {"zeilen", "Zeile 1\nZeile 2"},
    {"zahl", "42"},
    {"leer", "  mit Leerzeichen  "},
    {"", "ohne Vorlage"},
    {"lang", std::string(5000, 'x')},
};

// Keeps the texts alone, to compare a sheet with kSample in one step. Whether a cell is a number
// is lost here and has to be checked on the cell itself.
std::vector<std::vector<std::string>> Texts(const WorkbookSheet& sheet)
{
    std::vector<std::vector<std::string>> out;
    for (const auto& row : sheet.rows) {
        out.emplace_back();
        for (const auto& c : row) out.back().push_back(c.text);
    }
    return out;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a caller reads it or hands it to another program. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that can't be opened reads as an empty string, not as an error.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WorkbookTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so file names used in one test do not
    // meet those of another.
    TempDir dir{"orvik-sheet"};
};

TEST_F(WorkbookTest, ReadsTheWorkbooksOfOpenpyxlAndXlwt)
{
    if (!HavePythonWorkbooks()) GTEST_SKIP() << "python3-openpyxl or python3-xlwt missing";
    for (const char* kind : {"xlsx", "xls"}) {
        SCOPED_TRACE(kind);
        std::string path = dir.File(std::string("sample.") + kind);
        ASSERT_EQ(Python(std::string(kind) + " '" + path + "'"), 0);
        Workbook book;
        std::string error;
        ASSERT_TRUE(ReadWorkbookFile(path, book, error)) << error;
        ASSERT_EQ(book.sheets.size(), 2u);
        EXPECT_EQ(book.sheets[0].name, "Andere");
        // The numeric cell comes back with the text "1.5": cells carry a text even when they hold
        // a number.
        EXPECT_EQ(Texts(book.sheets[0]), (std::vector<std::vector<std::string>>{{"eins", "1.5"}, {"zwei", "b"}}));
        // Found here in capitals and by the kit below in small letters: sheet names are matched
        // without regard to case.
        WorkbookSheet* sheet = book.FindSheet("TABELA1");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(Texts(*sheet), kSample);
        // Row 5 is the "zahl" row with 42, row 3 the "formel" row with "=SUM(A1:A2)". Both look
        // the same in Texts(), so the number flag is what tells a number from a text.
        EXPECT_TRUE(sheet->rows[5][1].number);
        EXPECT_FALSE(sheet->rows[3][1].number) << "a text that looks like a formula stays a text";

        // The kit reads the same rows; values are one per column, the header row first.
        CSpreadSheet kit(path.c_str(), "tabela1", false);
        ASSERT_TRUE(kit.IsOpen());
        EXPECT_EQ(kit.GetTotalRows(), long(kSample.size()));
        CStringArray values;
        // The kit counts rows from 1 with the header as row 1, so row 8 is kSample[7], whose first
        // cell is empty. The empty cell must still be returned, or "ohne Vorlage" would slip into
        // the first column.
        ASSERT_TRUE(kit.ReadRow(values, 8));
        ASSERT_EQ(values.GetSize(), 2);
        EXPECT_STREQ(values[0].GetString(), "");
        EXPECT_STREQ(values[1].GetString(), "ohne Vorlage");
        // One past the last row fails rather than giving an empty row.
        EXPECT_FALSE(kit.ReadRow(values, long(kSample.size()) + 1));
    }
}

TEST_F(WorkbookTest, OursReadBackByOpenpyxlEqual)
{
    if (!HavePythonWorkbooks()) GTEST_SKIP() << "python3-openpyxl or python3-xlwt missing";
    // The sample passes through our reader and writer (and the kit's append) unchanged.
    std::string source = dir.File("source.xls");
    ASSERT_EQ(Python("xls '" + source + "'"), 0);
    Workbook book;
    std::string error;
    ASSERT_TRUE(ReadWorkbookFile(source, book, error)) << error;
    WorkbookSheet* sheet = book.FindSheet("tabela1");
    ASSERT_NE(sheet, nullptr);
    // A copy, not a reference, since pop_back destroys the row. The row is taken out so that the
    // kit can append it again below; the finished file then has rows written by both WriteXlsxFile
    // and AddRow, and must still equal the whole sample.
    auto last = sheet->rows.back();
    sheet->rows.pop_back();
    std::string ours = dir.File("ours.xlsx");
    ASSERT_TRUE(WriteXlsxFile(ours, book, error)) << error;
    {
        // No transaction is begun and Commit is not called, so AddRow has to bring the row to the
        // file by itself. The block ends the kit's life before the other programs open the file.
        CSpreadSheet kit(ours.c_str(), "tabela1", false);
        ASSERT_TRUE(kit.IsOpen());
        CStringArray row;
        row.Add(last[0].text.c_str());
        row.Add(last[1].text.c_str());
        ASSERT_TRUE(kit.AddRow(row));
    }
    EXPECT_EQ(Python("check '" + ours + "'"), 0);
    // unzip -t reads each entry and compares its checksum, which catches damage in the archive
    // even where a lenient reader would not complain.
    EXPECT_EQ(std::system(("unzip -tq '" + ours + "' >/dev/null").c_str()), 0);
}

TEST_F(WorkbookTest, DamagedWorkbooksAreRefusedAndLeftAlone)
{
    if (!HavePythonWorkbooks()) GTEST_SKIP() << "python3-openpyxl or python3-xlwt missing";
    std::string good = dir.File("good.xlsx"), goodXls = dir.File("good.xls");
    ASSERT_EQ(Python("xlsx '" + good + "'"), 0);
    ASSERT_EQ(Python("xls '" + goodXls + "'"), 0);
    // Read once and reused: the cut files below are prefixes of these bytes, and the workbooks
    // with a replaced sheet start as full copies.
    const std::string bytes = ReadBytes(good), xls = ReadBytes(goodXls);

    // A zip whose sheet is replaced by the given XML.
    auto withSheet = [&](const std::string& name, const std::string& xml) {
        // Starts from the whole good workbook, so the replaced sheet is the one thing that can
        // cause the refusal.
        std::string path = dir.File(name);
        WriteBytes(path, bytes);
        std::string part = dir.File("xl/worksheets/sheet2.xml");
        std::system(("mkdir -p '" + dir.File("xl/worksheets") + "'").c_str());
        WriteBytes(part, xml);
        // Run from inside the temporary directory so that the stored name is exactly
        // xl/worksheets/sheet2.xml. zip then replaces the entry of that name; with another path it
        // would add a second part and leave the good sheet in use.
        std::system(("cd '" + dir.Path() + "' && zip -q '" + path + "' xl/worksheets/sheet2.xml").c_str());
        return path;
    };
    // Leaves sheetData and worksheet open; the cases that use it close both, so their XML is well
    // formed and is refused for its content.
    const std::string head =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    struct Case
    {
        const char* name;
        std::string path;
        // A part of the expected error text, so a file refused for some other reason does not pass
        // as a success.
        const char* reason;
    } cases[] = {
        {"cut in half",
         [&] {
             // A zip keeps its directory at the end, so the first half has none.
             std::string p = dir.File("half.xlsx");
             WriteBytes(p, bytes.substr(0, bytes.size() / 2));
             return p;
         }(),
         "zip"},
        {"text file",
         [&] {
             std::string p = dir.File("report.xlsx");
             // The name ends in .xlsx but the content is plain text: the refusal has to come from
             // the content.
             WriteBytes(p, "REPORT START: \r\n\tKarten\r\n");
             return p;
         }(),
         "not a workbook"},
        {"xls cut",
         [&] {
             std::string p = dir.File("cut.xls");
             // The start of the file is kept, so it still looks like an xls and the fault shows up
             // further in.
             WriteBytes(p, xls.substr(0, 1200));
             return p;
         }(),
         "xls"},
        {"shared string out of range",
         withSheet("sst.xlsx",
                   head + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>99999</v></c></row></sheetData></worksheet>"),
         "shared string"},
        {"cell beyond the last column",
         withSheet("col.xlsx", head + "<row r=\"1\"><c r=\"ZZZZ1\"><v>1</v></c></row></sheetData></worksheet>"),
         "cell reference"},
        {"row beyond the last row",
         withSheet("row.xlsx",
                   head + "<row r=\"99999999\"><c r=\"A99999999\"><v>1</v></c></row></sheetData></worksheet>"),
         "row number"},
        {"rows out of order",
         withSheet("order.xlsx", head + "<row r=\"5\"><c r=\"A5\"><v>1</v></c></row><row "
                                        "r=\"2\"><c r=\"A2\"><v>1</v></c></row></sheetData></worksheet>"),
         "out of order"},
        {"no XML", withSheet("xml.xlsx", "<worksheet><sheetData><row>"), "bad XML"},
        // A file on which FreeXL reads past a buffer of its own: its process ends, not ours.
        {"FreeXL over-read",
         [&] {
             std::string p = dir.File("overread.xls");
             WriteBytes(p, ReadBytes(std::string(ORVIK_TEST_DATA) + "/freexl-overread.xls"));
             return p;
         }(),
         "xls"},
        // A small file that keeps FreeXL busy: given up after a couple of seconds.
        {"FreeXL kept busy",
         [&] {
             std::string p = dir.File("busy.xls");
             WriteBytes(p, ReadBytes(std::string(ORVIK_TEST_DATA) + "/freexl-busy.xls"));
             return p;
         }(),
         "xls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The time limit covers ReadWorkbookFile alone. Ten seconds leave room on a slow machine
        // above the couple of seconds after which the busy file is given up.
        const auto started = std::chrono::steady_clock::now();
        const std::string before = ReadBytes(c.path);
        Workbook book;
        std::string error;
        EXPECT_FALSE(ReadWorkbookFile(c.path, book, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        // A failed read must not leave half-read sheets in the caller's book.
        EXPECT_TRUE(book.sheets.empty());
        // A missing file opens as an empty workbook, a damaged one must not: if it did, the AddRow
        // and Commit below would write a new workbook over the user's file.
        CSpreadSheet kit(c.path.c_str(), "tabela1", false);
        EXPECT_FALSE(kit.IsOpen());
        CStringArray row;
        row.Add("x");
        EXPECT_FALSE(kit.AddRow(row));
        EXPECT_FALSE(kit.Commit());
        EXPECT_EQ(ReadBytes(c.path), before) << "a file that is no workbook is never written";
    }
}

TEST_F(WorkbookTest, KitRowsHeadersAndTransactions)
{
    std::string path = dir.File("neu.xlsx");
    CStringArray header, other, a, b, c;
    header.Add("Template");
    header.Add("Text");
    other.Add("Vorlage");
    a.Add("a");
    a.Add("1");
    b.Add("b");
    c.Add("c");
    c.Add("3");
    {
        // In the block the rows grow as header, a, c; inserting b at 3 gives header, a, b, c; the
        // last call replaces row 4 by c. Without its third argument it would insert, and there
        // would be five rows.
        CSpreadSheet kit(path.c_str(), "tabela1", false);
        ASSERT_TRUE(kit.IsOpen()) << "a missing file starts an empty workbook";
        EXPECT_EQ(kit.GetTotalRows(), 0);
        ASSERT_TRUE(kit.BeginTransaction());
        EXPECT_TRUE(kit.AddHeaders(header));
        EXPECT_TRUE(kit.AddRow(a));
        EXPECT_TRUE(kit.AddRow(c));
        EXPECT_TRUE(kit.AddRow(b, 3));       // before c
        EXPECT_TRUE(kit.AddRow(c, 4, true)); // over c
        EXPECT_FALSE(std::ifstream(path).good()) << "nothing is written before the commit";
        ASSERT_TRUE(kit.Commit());
    }
    // A second kit on the same path sees what the commit wrote, not what the first one held in
    // memory.
    CSpreadSheet kit(path.c_str(), "tabela1", false);
    ASSERT_TRUE(kit.IsOpen());
    EXPECT_FALSE(kit.AddHeaders(other)) << "the sheet keeps its field names";
    // The same names are accepted again, but no second header row is added: the count below is
    // still 4.
    EXPECT_TRUE(kit.AddHeaders(header));
    ASSERT_EQ(kit.GetTotalRows(), 4);
    std::vector<std::string> firsts;
    CStringArray values;
    for (long r = 1; r <= kit.GetTotalRows(); ++r) {
        ASSERT_TRUE(kit.ReadRow(values, r));
        // Row b was added with one value and reads back with two, filled up with an empty text to
        // the width of the sheet; hence "b|" below.
        ASSERT_EQ(values.GetSize(), 2);
        firsts.push_back(std::string(values[0].GetString()) + "|" + values[1].GetString());
    }
    EXPECT_EQ(firsts, (std::vector<std::string>{"Template|Text", "a|1", "b|", "c|3"}));
    // The row added in this transaction is gone after the rollback, and the count is back to the
    // committed 4.
    ASSERT_TRUE(kit.BeginTransaction());
    kit.AddRow(a);
    ASSERT_TRUE(kit.RollBack());
    EXPECT_EQ(kit.GetTotalRows(), 4);
    EXPECT_EQ(std::system(("unzip -tq '" + path + "' >/dev/null").c_str()), 0);
}

} // namespace
