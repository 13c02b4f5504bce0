// The resource check page: invalid, valid and all links of a template, a missing clipart used on
// two pages, an entry listed twice, the clipart type installed in each of its three ways; and
// Show report through the shell.
#include "AnalysisFixture.h"

namespace {

// Checks the reports by comparing whole texts, so order, repeats and line ends count. SetUp writes
// two clipart files and saves the templates through a scratch album. Build then starts the program
// again and lists the templates in a second album, and RunReports works the page's combo boxes and
// reads the files back. The install type is a profile value, so it has to be set before Build for
// the new run to see it.
class ResourcesPageTest : public AnalysisFixture
{
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        SetProfile("InstallPath", (root / "install").c_str());
        // One file lies in the user's data folder and the next one under the install path, so the
        // install types can be told apart: type 0 finds da, type 1 finds cd, type 2 finds both.
        // fehlt.wmf is written nowhere.
        WriteClipart(DataFolder() / "Clipart" / "motive" / "da.wmf");
        WriteClipart(root / "install" / "Daten" / "Clipart" / "motive" / "cd.wmf");
        CTplAlbum* scratch = AddAlbum(folded, "Vorlagen schreiben");
        AddTemplate(scratch, "\\r\\a", [](CXmlProject& p) {
            p.GetPage(0)->AddObject(Clipart("\\motive\\da.wmf"));
            p.GetPage(0)->AddObject(Clipart("\\motive\\fehlt.wmf"));
            p.GetPage(1)->AddObject(Text("ohne Bild"));
            p.GetPage(1)->AddObject(Clipart("\\motive\\fehlt.wmf"));
            p.GetPage(1)->AddObject(Clipart("\\motive\\cd.wmf"));
        });
        // A template without clipart links: it gets no heading in a report, not even in the one of
        // all links.
        AddTemplate(scratch, "\\r\\leer", [](CXmlProject& p) { p.GetPage(0)->AddObject(Text("nur Text")); });
        Build();
    }

    // The content is no real metafile, yet the reports count the link as valid: what matters is
    // that the file is found.
    static void WriteClipart(const fs::path& p)
    {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << "clipart";
    }

    // A new run of the program over the profile as it stands, with the album of the templates.
    void Build()
    {
        Start();
        // A failed ASSERT leaves only Build; the calling SetUp or test body goes on.
        ASSERT_TRUE(manager->LoadProjectTypes());
        type = manager->FindPrjTypeById(3);
        ASSERT_NE(type, nullptr);
        folded = AddCategory(5, "Klappkarte", CSize(1000, 500), true, "bmp", true);
        CTplAlbum* album = AddAlbum(folded, "Prüfen");
        // The repeated entry is checked twice, which is why the expected reports hold the block of
        // \r\a two times.
        for (const char* entry : {"\\r\\a", "\\r\\leer", "\\r\\a"}) album->AddFamily(entry, TRUE);
    }

    // Runs the three report types into three files.
    std::vector<std::string> RunReports(int nResType)
    {
        std::vector<std::string> reports;
        RunSheet(0, [&](CAnalyseTemplatesPropSheet&, HWND page) {
            EXPECT_EQ(::SendDlgItemMessage(page, IDC_AT_REPORT_TYPE, CB_GETCOUNT, 0, 0), 3);
            // The entry is looked up by its item data, so its place in the box does not matter. An
            // index past the end gives CB_ERR, which is not a type asked for here.
            for (int i = 0; i < 9; ++i)
                if (::SendDlgItemMessage(page, IDC_AT_RESTYPE, CB_GETITEMDATA, WPARAM(i), 0) == nResType)
                    Select(page, IDC_AT_RESTYPE, i);
            for (int reportType = 0; reportType < 3; ++reportType) {
                Select(page, IDC_AT_REPORT_TYPE, reportType);
                // A file for each report type, links0.txt to links2.txt, so that no run overwrites
                // the text of another.
                std::string path = ReportPath(("links" + std::to_string(reportType) + ".txt").c_str());
                ChooseAndStart(page, path);
                reports.push_back(Report(path));
            }
        });
        return reports;
    }
};

TEST_F(ResourcesPageTest, ReportTypesSplitTheLinksOfEachTemplate)
{
    // The clipart type keeps its files in the user's data folder only (install type 0).
    const auto reports = RunReports(3);
    // Written out in full, while the later checks use Block. fehlt.wmf stands twice because it is
    // used on both pages: links are listed per use, in page order.
    EXPECT_EQ(reports[0],
              "REPORT START: \r\n\tKarten\r\n\tfür Blanko-Papier\r\n\tClipart\r\n\tInvalid resource links\r\n"
              "\\r\\a.tpl\r\n\t\\motive\\fehlt.wmf\r\n\t\\motive\\fehlt.wmf\r\n\t\\motive\\cd.wmf\r\n"
              "\\r\\a.tpl\r\n\t\\motive\\fehlt.wmf\r\n\t\\motive\\fehlt.wmf\r\n\t\\motive\\cd.wmf\r\n"
              "REPORT END: (Karten,für Blanko-Papier,Clipart,Invalid resource links)\r\n\r\n");
    EXPECT_EQ(reports[1], Block({"Karten", "für Blanko-Papier", "Clipart", "Valid resource links"},
                                "\\r\\a.tpl\r\n\t\\motive\\da.wmf\r\n\\r\\a.tpl\r\n\t\\motive\\da.wmf\r\n"));
    // This report names the template without ".tpl", unlike the two before it.
    const std::string all = "\\r\\a\r\n\t\\motive\\da.wmf\r\n\t\\motive\\fehlt.wmf\r\n\t\\motive\\fehlt.wmf\r\n\t"
                            "\\motive\\cd.wmf\r\n";
    EXPECT_EQ(reports[2], Block({"Karten", "für Blanko-Papier", "Clipart", "All resource links"}, all + all));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ResourcesPageTest, InstallTypesDecideWhereLinksAreFound)
{
    struct Case
    {
        int install;
        std::vector<std::string> invalid, valid;
    } cases[] = {
        {1, {"da", "fehlt", "fehlt"}, {"cd"}},
        {2, {"fehlt", "fehlt"}, {"da", "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.install);
        // Has to come before Build, whose new run works with the value.
        SetProfile("ClipartInstallType", c.install);
        Build();
        auto reports = RunReports(3);
        // Reading a template turns a link to a file of the install medium into its full path.
        const std::string medium = (root / "install").string() + "\\Daten\\Clipart";
        // Cuts the folder so that "...\Daten\Clipart\motive\cd.wmf" reads "\motive\cd.wmf". The
        // search repeats because the link occurs once for each listing of the template.
        for (auto& r : reports)
            for (size_t at; (at = r.find(medium)) != std::string::npos;) r.erase(at, medium.size());
        for (int kind = 0; kind < 2; ++kind) {
            std::string body;
            // The list holds the one vector chosen by kind, where 0 is the invalid and 1 the valid
            // report, as in the report type box.
            for (const auto& links : {kind == 0 ? c.invalid : c.valid}) {
                if (links.empty()) continue;
                body += "\\r\\a.tpl\r\n";
                for (const auto& l : links) body += "\t\\motive\\" + l + ".wmf\r\n";
            }
            EXPECT_EQ(reports[kind], Block({"Karten", "für Blanko-Papier", "Clipart",
                                            kind ? "Valid resource links" : "Invalid resource links"},
                                           body + body));
        }
    }
}

TEST_F(ResourcesPageTest, ShowReportOpensTheReportFileOrSaysThatNothingOpensIt)
{
    const std::string report = ReportPath("links.txt");
    RunSheet(0, [&](CAnalyseTemplatesPropSheet&, HWND page) {
        ChooseAndStart(page, report);
        Press(page, IDC_AT_SHOW_REPORT);
        // From here the shell refuses: the second press still reaches it, so opened holds two
        // entries, but it ends in the message box.
        shellOpens = false;
        Press(page, IDC_AT_SHOW_REPORT);
    });
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("links.txt"), std::string::npos);
    // With start position 0, rfind can match at the beginning only, so this tests the prefix.
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Fehler beim Starten des Browsers"}));
}

} // namespace
