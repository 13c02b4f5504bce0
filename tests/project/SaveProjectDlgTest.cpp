/*
 * Opens the save dialog with its added panel, then checks how the panel follows the chosen file
 * type and what the dialog reports after closing. Run() installs a file dialog handler that passes
 * the request to the test's script, which switches filters and clicks controls while the dialog is
 * open. Look() reads the panel's windows into a Panel, so a test compares the whole state at once.
 * The tests call StartIn() before building a dialog, since it writes the mode to the profile and
 * then starts the resources.
 */
#include "resources/ResourceFixture.h"

#include "platform/user/Button.h"
#include "project/SaveProjectDlg.h"
#include "res/resource.h"
#include "resources/OVFontAlbum.h"

namespace {

const char kNormalFilter[] = "Karten Projekte (*.prj)|*.prj|BMP-Format (*.bmp)|*.bmp|JPEG-Format (*.jpg)|*.jpg|"
                             "HTML-Format (*.htm)|*.htm||";
const char kExtendedFilter[] = "Karten Projekte (*.prj)|*.prj|Karten Vorlage (*.tpl)|*.tpl|BMP-Format (*.bmp)|*.bmp|"
                               "JPEG-Format (*.jpg)|*.jpg|HTML-Format (*.htm)|*.htm||";

// What the panel shows: the option box (with its text) or the resolution group, and the choice.
struct Panel
{
    bool option;
    std::string optionText;
    bool resolution;
    int checkedDpi; // the checked radio button's id while the group shows, else 0
    bool operator==(const Panel&) const = default;
};

// The loops need the button ids from 72 to 300 dpi to be consecutive. The option text is read even
// while the box is hidden, so the expected panels must name the text left there by the last type
// that set it.
Panel Look(HWND child)
{
    char text[128] = "";
    GetDlgItemText(child, IDC_SP_EMBED_OBJECTS, text, sizeof text);
    int checked = 0;
    for (int id = IDC_SP_DPI_72; id <= IDC_SP_DPI_300; ++id)
        if (IsDlgButtonChecked(child, id) == BST_CHECKED) checked = id;
    bool group = IsWindowVisible(GetDlgItem(child, IDC_SP_RESOLUTION));
    for (int id = IDC_SP_DPI_72; id <= IDC_SP_DPI_300; ++id)
        EXPECT_EQ(IsWindowVisible(GetDlgItem(child, id)) != FALSE, group) << "the group shows with its buttons";
    // A hidden group can still hold a checked button; 0 is reported then, so an invisible choice
    // does not affect the comparison.
    return {IsWindowVisible(GetDlgItem(child, IDC_SP_EMBED_OBJECTS)) != FALSE, text, group, group ? checked : 0};
}

std::ostream& operator<<(std::ostream& os, const Panel& p)
{
    return os << "{option " << p.option << " \"" << p.optionText << "\", resolution " << p.resolution << ", dpi "
              << p.checkedDpi << "}";
}

class SaveProjectDlgTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        old = SetFileDialogHandler(nullptr);
    }
    void TearDown() override
    {
        SetFileDialogHandler(old);
        ResourceFixture::TearDown();
    }
    void StartIn(bool extended)
    {
        SetProfile("QM", extended ? "1" : "");
        // The face list is empty just while Start() runs, which keeps the machine's fonts out of
        // the result.
        SetFontFaceSource([](std::vector<FontFaceEntry>& faces) { faces.clear(); });
        Start();
        SetFontFaceSource(nullptr);
    }
    // Runs the dialog; script acts as the user while it is open and gives the chosen path.
    int Run(CSaveProjectDlg& dlg, std::function<std::string(const FileDialogRequest&)> script)
    {
        // The handler refers to dlg and script, so it is meant for the DoModal() below; the next
        // Run() replaces it and TearDown() puts the old one back.
        SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
            std::string path = script(r);
            if (path.empty()) return std::nullopt;
            // m_ofn counts filters from 1 and the answer from 0: nFilterIndex 3 is returned as 2.
            return FileDialogAnswer{{path}, (int)dlg.m_ofn.nFilterIndex - 1};
        });
        return (int)dlg.DoModal();
    }
    FileDialogHandler old;
};

TEST_F(SaveProjectDlgTest, PanelFollowsTheFileTypeInBothModes)
{
    // The two embed texts differ in the place of the access key. The extended mode opens with the
    // first and shows the second once the type has gone to template and back to project.
    const std::string embed = "&Eingebettete Objekte speichern", embed2 = "Eingebettete Objekte &speichern",
                      tplList = "&In die Vorlagenliste schreiben";
    const Panel project{true, embed, false, 0}, picture{false, embed, true, IDC_SP_DPI_72};
    struct Step
    {
        int filter; // 1-based, as the dialog counts
        Panel expect;
    };
    // The steps of a case run in one open dialog, so their order matters. In the extended case BMP
    // (3) follows the template type (2) and keeps its hidden text, while HTML (5) follows the
    // project type (1) and keeps embed2.
    struct Case
    {
        const char* name;
        bool extended;
        std::vector<Step> steps;
    } cases[] = {
        {"normal", false, {{2, picture}, {3, picture}, {4, picture}, {1, project}, {4, picture}}},
        {"extended",
         true,
         {{2, {true, tplList, false, 0}},
          {3, {false, tplList, true, IDC_SP_DPI_72}},
          {1, {true, embed2, false, 0}},
          {5, {false, embed2, true, IDC_SP_DPI_72}},
          {2, {true, tplList, false, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartIn(c.extended);
        CSaveProjectDlg dlg(FALSE, "prj", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            c.extended ? kExtendedFilter : kNormalFilter);
        EXPECT_EQ(dlg.m_ofn.lStructSize, (DWORD)OPENFILENAME_SIZE_VERSION_400);
        Run(dlg, [&](const FileDialogRequest& r) {
            EXPECT_EQ(r.filters.size(), c.extended ? 5u : 4u);
            EXPECT_EQ(Look(r.child), project) << "on opening";
            EXPECT_EQ(IsDlgButtonChecked(r.child, IDC_SP_EMBED_OBJECTS), (UINT)BST_CHECKED);
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(r.child, IDC_SP_TITLE_DATABASE)));
            EXPECT_EQ(IsDlgButtonChecked(r.child, IDC_SP_TITLE_DATABASE), (UINT)BST_UNCHECKED);
            for (const Step& s : c.steps) {
                r.selectFilter(s.filter - 1);
                EXPECT_EQ(Look(r.child), s.expect) << "filter " << s.filter;
            }
            // An empty path cancels the dialog; this test needs no result from it.
            return std::string();
        });
    }
}

TEST_F(SaveProjectDlgTest, ChoicesComeBackAndAPictureTypeStartsAgainAt72Dpi)
{
    StartIn(false);
    struct Case
    {
        const char* name;
        CSize page;
        // Whether 300 dpi is offered for this page: not for A4, but for the small card and when no
        // size is known.
        bool dpi300;
    } pages[] = {{"A4", {2100, 2970}, false}, {"business card", {850, 550}, true}, {"none", {-1, -1}, true}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        CSaveProjectDlg dlg(FALSE, "prj", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kNormalFilter);
        dlg.SetPageSize(p.page);
        auto click = [](HWND child, int id) { SendMessage(GetDlgItem(child, id), BM_CLICK, 0, 0); };
        int result = Run(dlg, [&](const FileDialogRequest& r) {
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(r.child, IDC_SP_DPI_300)) != FALSE, p.dpi300);
            // The option box opens checked and the title box unchecked, so one click on each turns
            // them to 0 and 1, the values expected after closing.
            click(r.child, IDC_SP_EMBED_OBJECTS);
            click(r.child, IDC_SP_TITLE_DATABASE);
            r.selectFilter(1);
            click(r.child, IDC_SP_DPI_150);
            // Without the 300 dpi button the earlier click on 150 stays in force.
            if (p.dpi300) click(r.child, IDC_SP_DPI_300);
            EXPECT_EQ(dlg.GetDpi(), p.dpi300 ? 300 : 150);
            r.selectFilter(2); // JPEG: back to 72 dpi
            EXPECT_EQ(IsDlgButtonChecked(r.child, IDC_SP_DPI_72), (UINT)BST_CHECKED);
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(r.child, IDC_SP_DPI_300)) != FALSE, p.dpi300)
                << "stays as it was for the whole run";
            return std::string("/tmp/karte.jpg");
        });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(dlg.GetPathName(), "/tmp/karte.jpg");
        EXPECT_EQ(dlg.GetOption(), 0);
        EXPECT_EQ(dlg.GetTitleDatabase(), 1);
        // The 150 or 300 dpi chosen under BMP is gone, because the change to JPEG reset it.
        EXPECT_EQ(dlg.GetResolution(), 0);
        EXPECT_EQ(dlg.GetDpi(), 72);
    }
}

} // namespace
