// The sheet and the change path page: the report of "All types" with "All resources" (two kinds
// by eight resource types), replacement pairs, a read-only and a damaged template among good
// ones, rewritten files that unzip accepts; a kind without templates; no report file.
#include "AnalysisFixture.h"

namespace {

class ChangePathPageTest : public AnalysisFixture
{
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        CTplAlbum* greetings = AddAlbum(folded, "Grüße");
        AddTemplate(greetings, "\\gruss\\a", [](CXmlProject& p) {
            p.GetPage(0)->AddObject(Text("Hallo"));
            p.GetPage(0)->AddObject(Clipart("\\Motive\\Sonne.wmf"));
            p.GetPage(1)->AddObject(Clipart("\\Motive\\Sonne.wmf"));
        });
        AddTemplate(greetings, "\\gruss\\fehlt");
        AddTemplate(greetings, "\\gruss\\schreibgeschuetzt",
                    [](CXmlProject& p) { p.GetPage(0)->AddObject(Clipart("\\Motive\\Mond.wmf")); });
        AddTemplate(greetings, "\\gruss\\kaputt");
        fs::create_directories(TemplateFile("\\gruss\\kaputt").parent_path());
        std::ofstream(TemplateFile("\\gruss\\kaputt"), std::ios::binary) << "PK\x03\x04 kein Archiv";
        AddTemplate(greetings, "\\gruss\\ohne", [](CXmlProject& p) { p.GetPage(0)->AddObject(Text("Hallo")); });
        MakeReadOnly(TemplateFile("\\gruss\\schreibgeschuetzt"));
        CTplAlbum* papers = AddAlbum(paper, "Papier");
        AddTemplate(papers, "\\papier\\fehlt");
        AddTemplate(papers, "\\papier\\b",
                    [](CXmlProject& p) { p.GetPage(0)->AddObject(Clipart("\\motive\\stern.wmf")); });
    }

    static void Pair(HWND page, int row, const char* from, const char* to)
    {
        auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandle(::GetDlgItem(page, IDC_AT_PAIRS)));
        ASSERT_NE(grid, nullptr);
        grid->SetItemText(row, 0, from);
        grid->SetItemText(row, 1, to);
    }
};

TEST_F(ChangePathPageTest, AllKindsAndAllResourcesWriteSixteenBlocksAndRewriteOnlyWhatChanged)
{
    const std::string report = ReportPath("pfade.txt");
    const std::string damaged = Bytes(TemplateFile("\\gruss\\kaputt"));
    const std::string readOnly = Bytes(TemplateFile("\\gruss\\schreibgeschuetzt"));
    const std::string untouched = Bytes(TemplateFile("\\gruss\\ohne"));
    RunSheet(1, [&](CAnalyseTemplatesPropSheet& sheet, HWND page) {
        // The sheet's four tabs, and the common lists filled in order with their first entry chosen.
        ASSERT_EQ(sheet.GetPageCount(), 4);
        EXPECT_EQ(sheet.GetPage(0), &sheet.m_resourcesPage);
        EXPECT_EQ(sheet.GetPage(3), &sheet.m_changeUserDataIdPage);
        EXPECT_EQ(::SendDlgItemMessage(page, IDC_AT_KIND, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(::SendDlgItemMessage(page, IDC_AT_KIND, CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(::SendDlgItemMessage(page, IDC_AT_RESTYPE, CB_GETCOUNT, 0, 0), 9);
        EXPECT_EQ(::SendDlgItemMessage(page, IDC_AT_RESTYPE, CB_GETITEMDATA, 8, 0), -1);
        EXPECT_EQ(::SendDlgItemMessage(page, IDC_AT_PRJTYPE, CB_GETCURSEL, 0, 0), 0);
        // Pairs end at the first incomplete row: row 4 is never used.
        Pair(page, 1, "Motive\\", "bilder\\");
        Pair(page, 2, "sonne", "sonne2");
        Pair(page, 3, "SONNE2", "sonne3");
        Pair(page, 5, "stern", "komet");
        Select(page, IDC_AT_KIND, 2);
        Select(page, IDC_AT_RESTYPE, 8);
        ChooseAndStart(page, report);
        EXPECT_EQ(Shown(page, IDC_AT_PROCESSED), "2 / 2");
        EXPECT_EQ(Shown(page, IDC_AT_CURRENT_TEMPLATE), "Finished");
        EXPECT_EQ(Shown(page, IDC_AT_CURRENT_CATEGORY), "Briefpapier");
        EXPECT_EQ(Shown(page, IDC_AT_CURRENT_ALBUM), "Papier");
        EXPECT_EQ(Shown(page, IDC_AT_REPORT_FILE), report);
    });
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_TRUE(fileDialogs[0].save);
    EXPECT_TRUE(fileDialogs[0].overwritePrompt);

    const int order[] = {6, 11, 7, 0, 3, 1, 2, 8};
    std::string expected;
    for (const char* kind : {"für Blanko-Papier", "für Design-Papier"})
        for (int type : order) {
            std::string body;
            const bool blanko = std::string(kind).find("Blanko") != std::string::npos;
            if (type == 6)
                body = blanko ? "WARNING: template \\gruss\\fehlt not found\r\n"
                              : "WARNING: template \\papier\\fehlt not found\r\n";
            if (type == 3)
                body = blanko ? "\\gruss\\a.tpl\r\nWARNING: template \\gruss\\schreibgeschuetzt not saved\r\n"
                              : "\\papier\\b.tpl\r\n";
            expected += Block({"Karten", kind, TypeName(type)}, body);
        }
    EXPECT_EQ(Report(report), expected);

    // The rewritten template: every clipart path lowered and replaced, the pairs in order.
    EXPECT_TRUE(UnzipTestPasses(TemplateFile("\\gruss\\a")));
    EXPECT_EQ(Read("\\gruss\\a").cliparts, (std::vector<std::string>{"\\bilder\\sonne3.wmf", "\\bilder\\sonne3.wmf"}));
    EXPECT_EQ(Read("\\gruss\\a").texts, (std::vector<std::string>{"Hallo"}));
    // The pair after the empty row is not used.
    EXPECT_EQ(Read("\\papier\\b").cliparts, (std::vector<std::string>{"\\bilder\\stern.wmf"}));
    // Left alone: the write-protected one (with the project's own message), the unreadable one
    // and one without a clipart.
    EXPECT_TRUE(AnyBox("schreibgeschuetzt"));
    EXPECT_EQ(Bytes(TemplateFile("\\gruss\\schreibgeschuetzt")), readOnly);
    EXPECT_EQ(Bytes(TemplateFile("\\gruss\\kaputt")), damaged);
    EXPECT_EQ(Bytes(TemplateFile("\\gruss\\ohne")), untouched);
}

TEST_F(ChangePathPageTest, KindWithoutTemplatesAndMissingReportFile)
{
    // A kind without any template writes its opening and closing line and shows 0 / 0.
    while (!paper->GetAlbumList().IsEmpty()) delete paper->GetAlbumList().RemoveHead();
    const std::string report = ReportPath("leer.txt");
    RunSheet(1, [&](CAnalyseTemplatesPropSheet&, HWND page) {
        Select(page, IDC_AT_KIND, 1);
        Select(page, IDC_AT_RESTYPE, 4);
        // Without a report file Start does nothing at all.
        Press(page, IDC_AT_START);
        EXPECT_EQ(Shown(page, IDC_AT_PROCESSED), "");
        ChooseAndStart(page, report);
        EXPECT_EQ(Shown(page, IDC_AT_PROCESSED), "0 / 0");
        EXPECT_EQ(Shown(page, IDC_AT_CURRENT_TEMPLATE), "Finished");
        // A report that cannot be created stops the run with a message; nothing is processed.
        Select(page, IDC_AT_KIND, 0);
        ChooseAndStart(page, (root / "fehlt" / "bericht.txt").string());
        EXPECT_EQ(Shown(page, IDC_AT_PROCESSED), "0 / 0");
    });
    EXPECT_EQ(Report(report), Block({"Karten", "für Design-Papier", TypeName(3)}, ""));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error opening file " + (root / "fehlt" / "bericht.txt").string());
    // Untouched, with the letters it was written with.
    EXPECT_EQ(Read("\\gruss\\a").cliparts[0], "\\Motive\\Sonne.wmf");
}

} // namespace
