// The change texts page: texts found into a workbook, whole texts replaced by pairs loaded from a
// workbook (in reverse order, first pair winning) and typed, each mode with its own file.
#include "AnalysisFixture.h"

#include "platform/grid/GridCtrl.h"
#include "platform/sheet/SpreadSheet.h"
#include "support/WindowTestKit.h"

#include <QApplication>
#include <QTableWidget>

namespace {

class ChangeTextPageTest : public AnalysisFixture
{
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        CTplAlbum* album = AddAlbum(postcard, "Texte");
        AddTemplate(album, "\\t\\a", [](CXmlProject& p) {
            p.GetPage(0)->AddObject(Text("Hallo"));
            p.GetPage(0)->AddObject(Text("Hallo Welt"));
        });
        AddTemplate(album, "\\t\\b", [](CXmlProject& p) {
            p.GetPage(0)->AddObject(Text("hallo"));
            p.GetPage(0)->AddObject(Text("Servus"));
        });
        AddTemplate(album, "\\t\\c", [](CXmlProject& p) { p.GetPage(0)->AddObject(Text("Grüße \"Köln\"")); });
    }

    static CGridCtrl* Grid(HWND page)
    {
        return dynamic_cast<CGridCtrl*>(CWnd::FromHandle(::GetDlgItem(page, IDC_AT_PAIRS)));
    }

    static std::vector<std::string> Rows(const std::string& path)
    {
        std::vector<std::string> out;
        CSpreadSheet sheet(path.c_str(), "tabela1", false);
        EXPECT_TRUE(sheet.IsOpen()) << path;
        CStringArray v;
        for (long r = 1; r <= sheet.GetTotalRows(); ++r)
            if (sheet.ReadRow(v, r)) out.push_back(std::string(v[0].GetString()) + "|" + v[1].GetString());
        return out;
    }
};

TEST_F(ChangeTextPageTest, FindWritesEveryTextIntoTheWorkbookAndEachModeKeepsItsFile)
{
    const std::string book = ReportPath("texte.xlsx"), report = ReportPath("texte.txt");
    RunSheet(2, [&](CAnalyseTemplatesPropSheet&, HWND page) {
        EXPECT_EQ(::IsDlgButtonChecked(page, IDC_AT_FIND_TEXTS), UINT(BST_CHECKED));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, IDC_AT_PAIRS)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, IDC_AT_LOAD_TEXTS)));
        ChooseAndStart(page, book);
        EXPECT_EQ(Shown(page, IDC_AT_PROCESSED), "3 / 3");
        // The text report of the replace mode never goes into the workbook chosen for finding.
        Press(page, IDC_AT_REPLACE_TEXTS);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page, IDC_AT_PAIRS)));
        EXPECT_EQ(Shown(page, IDC_AT_REPORT_FILE), "");
        Press(page, IDC_AT_START);
        ChooseAndStart(page, report);
        Press(page, IDC_AT_FIND_TEXTS);
        EXPECT_EQ(Shown(page, IDC_AT_REPORT_FILE), book);
    });
    ASSERT_EQ(fileDialogs.size(), 2u);
    EXPECT_EQ(fileDialogs[0].filters, (std::vector<std::string>{"Text Datei(*.xlsx) (*.[xX][lL][sS][xX])"}));
    EXPECT_EQ(fileDialogs[1].filters, (std::vector<std::string>{"Text Datei(*.txt) (*.[tT][xX][tT])"}));
    EXPECT_EQ(Rows(book), (std::vector<std::string>{"Template|Text", "\\t\\a|Hallo", "\\t\\a|Hallo Welt",
                                                    "\\t\\b|hallo", "\\t\\b|Servus", "\\t\\c|Grüße \"Köln\""}));
    EXPECT_EQ(Report(report), Block({"Karten", "für Blanko-Papier"}, ""));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChangeTextPageTest, ReplaceUsesLoadedRowsReversedThenTypedOnesUpToAnIncompletePair)
{
    // The workbook: rows A, B, C, a row without a first value, written by our kit.
    const std::string book = ReportPath("paare.xlsx"), report = ReportPath("ersetzt.txt");
    {
        CSpreadSheet sheet(book.c_str(), "tabela1", false);
        auto add = [&](const char* a, const char* b) {
            CStringArray row;
            row.Add(a);
            row.Add(b);
            sheet.AddRow(row);
        };
        add("Template", "Text");
        add("Hallo", "Ahoi");
        add("", "übersprungen");
        add("Servus", "Tschüss");
        add("Hallo", "Moin");
    }
    RunSheet(2, [&](CAnalyseTemplatesPropSheet&, HWND page) {
        Press(page, IDC_AT_REPLACE_TEXTS);
        CGridCtrl* grid = Grid(page);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetItemText(0, 0), "Text to be replaced");
        // Typed before loading: an incomplete pair, and a complete one that it hides.
        grid->SetItemText(1, 0, "Grüße \"Köln\"");
        grid->SetItemText(2, 0, "hallo");
        grid->SetItemText(2, 1, "x");
        chosenFiles.push_back(book);
        Press(page, IDC_AT_LOAD_TEXTS);
        ASSERT_EQ(grid->GetRowCount(), 24);
        const char* expected[][2] = {
            {"Hallo", "Moin"}, {"Servus", "Tschüss"}, {"Hallo", "Ahoi"}, {"Grüße \"Köln\"", ""}};
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(grid->GetItemText(r + 1, 0), expected[r][0]);
            EXPECT_EQ(grid->GetItemText(r + 1, 1), expected[r][1]);
        }
        ChooseAndStart(page, report);
    });
    EXPECT_FALSE(fileDialogs.at(0).save);
    EXPECT_EQ(Report(report), Block({"Karten", "für Blanko-Papier"}, "\\t\\a.tpl\r\n\\t\\b.tpl\r\n"));
    // Whole texts, case kept, the first pair of a text winning.
    EXPECT_EQ(Read("\\t\\a").texts, (std::vector<std::string>{"Moin", "Hallo Welt"}));
    EXPECT_EQ(Read("\\t\\b").texts, (std::vector<std::string>{"hallo", "Tschüss"}));
    EXPECT_EQ(Read("\\t\\c").texts, (std::vector<std::string>{"Grüße \"Köln\""}));
    EXPECT_TRUE(UnzipTestPasses(TemplateFile("\\t\\a")));
}

// A pair typed into the grid as the user types it: Return ends the cell's edit and keeps its text;
// the sheet stays open, and the pair is used.
TEST_F(ChangeTextPageTest, ReturnInACellKeepsTheSheetAndTheTypedText)
{
    const std::string report = ReportPath("getippt.txt");
    bool open = false;
    RunSheet(2, [&](CAnalyseTemplatesPropSheet& sheet, HWND page) {
        Press(page, IDC_AT_REPLACE_TEXTS);
        CGridCtrl* grid = Grid(page);
        ASSERT_NE(grid, nullptr);
        auto* table = qobject_cast<QTableWidget*>(NativeOf(grid->GetSafeHwnd()));
        ASSERT_NE(table, nullptr);
        for (auto [column, text] : {std::pair{0, "Servus"}, std::pair{1, "Grüß Gott"}}) {
            DoubleClick(table->viewport(), table->visualItemRect(table->item(1, column)).center());
            ASSERT_TRUE(PumpUntil([&] {
                return QApplication::focusWidget() && table->viewport()->isAncestorOf(QApplication::focusWidget());
            }));
            QWidget* editor = QApplication::focusWidget();
            TypeInto(editor, text);
            PressKey(editor, Qt::Key_Return);
            EXPECT_TRUE(PumpUntil([&] { return grid->GetItemText(1, column) == CString(text); })) << text;
            EXPECT_TRUE(::IsWindowVisible(sheet.m_hWnd)) << text;
        }
        open = ::IsWindowVisible(sheet.m_hWnd);
        ChooseAndStart(page, report);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(Read("\\t\\b").texts, (std::vector<std::string>{"hallo", "Grüß Gott"}));
}

TEST_F(ChangeTextPageTest, WorkbooksThatCannotBeReadOrWrittenAreReported)
{
    // A text report where a workbook is expected is neither read nor overwritten.
    const std::string text = ReportPath("bericht.txt");
    std::ofstream(text) << "REPORT START: \r\n";
    RunSheet(2, [&](CAnalyseTemplatesPropSheet&, HWND page) {
        ChooseAndStart(page, text);
        Press(page, IDC_AT_REPLACE_TEXTS);
        chosenFiles.push_back(text);
        Press(page, IDC_AT_LOAD_TEXTS);
        EXPECT_EQ(Grid(page)->GetItemText(1, 0), "");
    });
    // A workbook that cannot be written: the walk runs, the message follows.
    const std::string nowhere = (root / "fehlt" / "texte.xlsx").string();
    RunSheet(2, [&](CAnalyseTemplatesPropSheet&, HWND page) {
        ChooseAndStart(page, nowhere);
        EXPECT_EQ(Shown(page, IDC_AT_PROCESSED), "3 / 3");
    });
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error opening file " + text, "Error opening file " + text,
                                               "Error opening file " + nowhere}));
    EXPECT_EQ(Report(text), "REPORT START: \r\n");
}

} // namespace
