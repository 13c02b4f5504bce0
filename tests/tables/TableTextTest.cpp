// Delimited-text export and import of table models, read back as tables.
#include "platform/base/MessageBox.h"
#include "res/resource.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Grid = std::vector<std::vector<std::string>>;

class TableText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("tabletext_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_asked.push_back(r.text);
            return m_answer;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_old);
        fs::remove_all(m_dir);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    void Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const char* name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
    MessageBoxHandler m_old;
    std::vector<std::string> m_asked;
    int m_answer = IDYES;
};

std::unique_ptr<CTableModel> Table(const Grid& g)
{
    auto m = std::make_unique<CTableModel>((int)g.size(), g.empty() ? 0 : (int)g[0].size());
    m->Create();
    for (size_t r = 0; r < g.size(); ++r)
        for (size_t c = 0; c < g[r].size(); ++c) m->GetCell((int)r, (int)c)->SetText(CString(g[r][c]));
    return m;
}

Grid Texts(const CTableModel& m)
{
    Grid g;
    for (int r = 0; r < m.GetRowCount(); ++r) {
        g.emplace_back();
        for (int c = 0; c < m.GetColumnCount(); ++c) g.back().push_back(m.GetCell(r, c)->GetText().str());
    }
    return g;
}

const std::string kDefault = "Hier bitte Text eingeben";

} // namespace

TEST_F(TableText, ExportWritesQualifiedAndPlainLines)
{
    auto m = Table({{"a", "b"}, {"c", "d"}});
    const char q = '\'';
    ASSERT_TRUE(m->ExportText(Path("q.txt").c_str(), ';', &q));
    EXPECT_EQ(Read("q.txt"), "'a';'b';\r\n'c';'d';\r\n");
    ASSERT_TRUE(m->ExportText(Path("p.txt").c_str(), ';', nullptr));
    EXPECT_EQ(Read("p.txt"), "a;b;\r\nc;d;\r\n");
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(TableText, ImportReadsTables)
{
    const char q = '\'';
    struct Case
    {
        const char* bytes;
        bool qualified;
        Grid expected;
    } cases[] = {
        {"'a';'b';\r\n'c';'d';\r\n", true, {{"a", "b"}, {"c", "d"}}},
        {"a;b;\r\nc;d;\r\n", false, {{"a", "b"}, {"c", "d"}}},
        {"a;b;c;\r\nd;\r\n", false, {{"a", "b", "c"}, {"d", kDefault, kDefault}}},
        // A last field without a separator is kept.
        {"a;b\r\nc;d", false, {{"a", "b"}, {"c", "d"}}},
        {"x;y", false, {{"x", "y"}}},
        // A qualified CR LF joins two physical lines into one.
        {"'p\r\nq';\r\n", true, {{"p\r\nq"}}},
        // A qualified separator does not split.
        {"'a;b';\r\n", true, {{"a;b"}}},
        {"'a;b';'c';\r\n", true, {{"a;b", "c"}}},
        // An unterminated qualifier takes the rest of the file.
        {"'a;\r\nb;\r\n", true, {{"a;\r\nb;"}}},
        // Plain LF line ends read the same.
        {"1;2;\n3;4;\n", false, {{"1", "2"}, {"3", "4"}}},
        // Blank lines inside a qualifier survive, every line end as CR LF.
        {"'a\n\nb';'c\r\rd';\r\n", true, {{"a\r\n\r\nb", "c\r\n\r\nd"}}},
        // A file of Windows-1252 (not UTF-8) reads as such; UTF-8 stays as it is.
        {"Gr\xfc\xdf" "e;K\xf6ln;\r\n", false, {{"Grüße", "Köln"}}},
        {"Grüße;Köln;\r\n", false, {{"Grüße", "Köln"}}},
    };
    for (const Case& c : cases) {
        Write("in.txt", c.bytes);
        auto m = Table({{"old"}});
        ASSERT_TRUE(m->ImportText(Path("in.txt").c_str(), ';', c.qualified ? &q : nullptr)) << c.bytes;
        EXPECT_EQ(Texts(*m), c.expected) << c.bytes;
        for (int col = 0; col < m->GetColumnCount(); ++col) {
            int w = 0;
            EXPECT_TRUE(m->GetColumnWidth(col, &w));
            EXPECT_EQ(w, 770);
        }
        EXPECT_EQ(m->GetTotalRowHeight(), 67 * m->GetRowCount());
    }
}

TEST_F(TableText, OwnExportsReadBackTheSame)
{
    const Grid grid = {{"a;b", "line\r\nbreak", ""}, {"x", "y;z", "w"}};
    const char quote = '"';
    auto m = Table(grid);
    ASSERT_TRUE(m->ExportText(Path("own.txt").c_str(), ';', &quote));
    auto back = Table({{"old"}});
    ASSERT_TRUE(back->ImportText(Path("own.txt").c_str(), ';', &quote));
    EXPECT_EQ(Texts(*back), grid);
    // Tabs, and commas without a qualifier.
    const Grid plain = {{"1", "2"}, {"3", "4"}};
    auto p = Table(plain);
    for (char sep : {'\t', ',', ' '}) {
        ASSERT_TRUE(p->ExportText(Path("plain.txt").c_str(), sep, nullptr));
        auto r = Table({{"old"}});
        ASSERT_TRUE(r->ImportText(Path("plain.txt").c_str(), sep, nullptr));
        EXPECT_EQ(Texts(*r), plain) << int(sep);
    }
}

TEST_F(TableText, NoSeparatorImportsNothing)
{
    for (const char* bytes : {"abc\r\ndef\r\n", ""}) {
        Write("none.txt", bytes);
        auto m = Table({{"keep", "me"}});
        EXPECT_FALSE(m->ImportText(Path("none.txt").c_str(), ';', nullptr));
        EXPECT_EQ(Texts(*m), (Grid{{"keep", "me"}}));
    }
    auto m = Table({{"keep"}});
    EXPECT_FALSE(m->ImportText(Path("missing.txt").c_str(), ';', nullptr));
    EXPECT_EQ(m_asked.size(), 1u); // the file error
    EXPECT_EQ(Texts(*m), (Grid{{"keep"}}));
}

TEST_F(TableText, WarningsAskOnceAndNoLeavesNoFile)
{
    const char q = '\'';
    auto m = Table({{"it's", "a;b"}, {"l\r\nm", "don't"}});
    // With the qualifier only the qualifier warning applies, once.
    ASSERT_TRUE(m->ExportText(Path("yes.txt").c_str(), ';', &q));
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_NE(m_asked[0].find("qualifier"), std::string::npos);
    // Without one the separator and line-break warnings, once each.
    m_asked.clear();
    ASSERT_TRUE(m->ExportText(Path("yes2.txt").c_str(), ';', nullptr));
    EXPECT_EQ(m_asked.size(), 2u);
    // A qualifier equal to the separator: "a;b" holds both, so both are asked.
    m_asked.clear();
    const char semi = ';';
    ASSERT_TRUE(m->ExportText(Path("yes3.txt").c_str(), ';', &semi));
    EXPECT_EQ(m_asked.size(), 2u);
    // "No" ends the export and leaves no file; an earlier file stays as it was.
    m_answer = IDNO;
    EXPECT_FALSE(m->ExportText(Path("no.txt").c_str(), ';', &q));
    EXPECT_FALSE(fs::exists(Path("no.txt")));
    Write("old.txt", "old;\r\n");
    EXPECT_FALSE(m->ExportText(Path("old.txt").c_str(), ';', &q));
    EXPECT_EQ(Read("old.txt"), "old;\r\n");
}

TEST_F(TableText, ExportThatCannotWriteIsReportedAndLeavesNothing)
{
    auto m = Table({{"a", "b"}});
    EXPECT_FALSE(m->ExportText(Path("missing/out.txt").c_str(), ';', nullptr));
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_NE(m_asked[0].find("out.txt"), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("missing")));
    // A folder in the way of the temporary file: nothing is replaced.
    Write("t.txt", "old;\r\n");
    fs::create_directory(Path("t.txt.part"));
    m_asked.clear();
    EXPECT_FALSE(m->ExportText(Path("t.txt").c_str(), ';', nullptr));
    EXPECT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(Read("t.txt"), "old;\r\n");
}

TEST(CellText, LineEndsBecomeCrLf)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\n\r\nb", "a\r\n\r\nb"},
        {"a\n\nb", "a\r\n\r\nb"},
        {"a\r\rb", "a\r\n\r\nb"},
        {"\n", "\r\n"},
        {"a\n\r\nb\r", "a\r\n\r\nb\r\n"},
        {"ä", "ä"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CTableCellObject::CellTextOf(c.in), c.out) << c.in;
}
