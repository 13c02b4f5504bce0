// The detail-info dialog on a data folder the test builds: the design paper's product line, the
// file data of pictures and fonts, the preview area, and the product pages' addresses.
#include "UiTestSupport.h"
#include "resources/ResourceFixture.h"
#include "support/WindowTestKit.h"

#include "platform/shell/ShellExecute.h"
#include "res/resource.h"
#include "resmanager/ProductAddress.h"
#include "resmanager/ResDetailInfoDlg.h"
#include "resources/DPBackground.h"
#include "resources/OVFont.h"
#include "resources/OVText.h"

#include <fstream>

namespace {

// Opens the detail-info dialog on its own, without the resource manager's window, and reads its
// controls back as text. A test writes the info file if it needs one, builds an object, passes it
// to Open with the template for its kind, and then compares what Field returns. The dialog is kept
// in dlg between these calls, so Open has to come before Field. The address tests at the end need
// neither dialog nor data folder.
class ResDetailInfo : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        SetProfile("DataPath", "\\Daten");
        Start();
    }
    // The window goes before its C++ object, and both before the base fixture ends. Either check
    // may fail: a test may have opened no dialog, or already destroyed its window.
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        dlg.reset();
        PumpFor(1);
        ResourceFixture::TearDown();
    }
    // Binary mode keeps the line ends and single Windows-1252 bytes exactly as the test spells
    // them. Each call replaces the file.
    void WriteInfo(const std::string& text)
    {
        fs::create_directories(DataFolder() / "DPBackgrounds");
        std::ofstream(DataFolder() / "DPBackgrounds" / "DPB_Info.txt", std::ios::binary) << text;
    }
    CResDetailInfoDlg* Open(COVObj* obj, UINT id)
    {
        dlg = std::make_unique<CResDetailInfoDlg>(obj, id);
        EXPECT_TRUE(dlg->Create(id, nullptr));
        return dlg.get();
    }
    // A control the template lacks reads as an empty string, just like an empty field.
    std::string Field(int id)
    {
        CString t;
        if (CWnd* w = dlg->GetDlgItem(id)) w->GetWindowText(t);
        return t.str();
    }
    std::unique_ptr<CResDetailInfoDlg> dlg;
};

// The full line has seventeen fields: sides is the 13th, and path, name and extension are the last
// three. The literal is split after \xdf because the following e is a hex digit and would join the
// escape.
TEST_F(ResDetailInfo, DesignPaperLinesFillTheProductFields)
{
    // A line cut after twelve fields fills what it has and the search goes on; the full line
    // matches in other letter case and is read as Windows-1252 when it is not UTF-8.
    WriteInfo("kurz;1;2;3;4;5;6;7;8;9;10;11;\\papier;Rose;jpg\r\n"
              "A B;2026;12-34;Karten;Blumen;77;Rose;DIN A4;21 x 29,7;Gr\xfc\xdf"
              "e;ja;nein;2;frei;\\PAPIER;rose;JPG\r\n");
    CDPBackground paper("\\papier\\Rose.jpg");
    paper.SetUrl("\\papier\\Rose.jpg");
    paper.SetTitle("Rosenpapier");
    Open(&paper, IDD_RES_DETAIL_DPB);
    EXPECT_EQ(Field(IDC_RDI_PRODUCER), "A B");
    EXPECT_EQ(Field(IDC_RDI_ORDER_NUMBER), "12-34");
    EXPECT_EQ(Field(IDC_RDI_SIDES), "2");
    EXPECT_EQ(Field(IDC_RDI_FILE_NAME), "rose");
    EXPECT_EQ(Field(IDC_RDI_EXTENSION), "JPG");
    EXPECT_EQ(Field(IDC_RDI_PATH), "/PAPIER"); // shown with the system's separators
    EXPECT_EQ(Field(IDC_RDI_INFO), "Grüße");
    EXPECT_EQ(Field(IDC_RDI_TYPE), "Vorschau");
    // The code joins producer and order number without space and hyphen: "A B" and "12-34" give
    // AB1234.
    int request = 0;
    CString code;
    ASSERT_TRUE(dlg->ProductRequest(request, code));
    EXPECT_EQ(request, 906);
    EXPECT_EQ(code.str(), "AB1234");
}

TEST_F(ResDetailInfo, ACutLineLeavesTheLastFieldEmptyAndNoLineLeavesTheTitle)
{
    // Sixteen fields, one fewer than a full line: the twelfth, "nein", is shown, but the 2 after
    // it is not.
    WriteInfo("Hersteller;2026;9;K1;K2;A;N;F;G;Text;ja;nein;2;\\p;x;png\n");
    CDPBackground paper("\\p\\x.png");
    paper.SetUrl("\\p\\x.png");
    paper.SetTitle("Papier");
    Open(&paper, IDD_RES_DETAIL_DPB);
    EXPECT_EQ(Field(IDC_RDI_PRODUCER), "Hersteller");
    EXPECT_EQ(Field(IDC_RDI_PORTRAIT), "nein");
    EXPECT_EQ(Field(IDC_RDI_SIDES), "");
    dlg->DestroyWindow();
    // No line names y.png, so path and info come from the object's own URL and title.
    CDPBackground other("\\p\\y.png");
    other.SetUrl("\\p\\y.png");
    other.SetTitle("Anderes");
    Open(&other, IDD_RES_DETAIL_DPB);
    EXPECT_EQ(Field(IDC_RDI_PRODUCER), "");
    EXPECT_EQ(Field(IDC_RDI_PATH), "/p/y.png");
    EXPECT_EQ(Field(IDC_RDI_INFO), "Anderes");
}

TEST_F(ResDetailInfo, FontsShowNoFileDataAndTextsKeepTheirArea)
{
    COVFont font;
    font.SetTitle("DejaVu Sans");
    Open(&font, IDD_RES_DETAIL_INFO);
    for (int id : {IDC_RDI_WIDTH, IDC_RDI_HEIGHT, IDC_RDI_BPP, IDC_RDI_FILE_SIZE}) EXPECT_EQ(Field(id), "0");
    EXPECT_EQ(Field(IDC_RDI_COMPRESSION), "---");
    CRect area;
    dlg->GetDlgItem(IDC_RDI_PREVIEW)->GetClientRect(&area);
    EXPECT_EQ(area.Size(), CSize(150, 150));
    dlg->DestroyWindow();

    COVText text;
    text.SetText("Herzlichen Glückwunsch");
    Open(&text, IDD_RES_DETAIL_TEXT);
    EXPECT_EQ(Field(IDC_RDI_INFO), "Herzlichen Glückwunsch");
    dlg->GetDlgItem(IDC_RDI_PREVIEW)->GetClientRect(&area);
    EXPECT_NE(area.Size(), CSize(150, 150));
}

// An address results only from one %d followed by one %s; %% stands for a plain percent sign.
// Swapped, missing, repeated or other conversions, and a lone % at the end, give an empty string.
TEST(ProductAddress, PatternsTakeOneNumberThenOneCode)
{
    struct Case
    {
        const char* pattern;
        const char* address;
    } cases[] = {
        {"https://example.org/p?r=%d&c=%s", "https://example.org/p?r=903&c=401"},
        {"http://example.org/%d/%s/100%%", "http://example.org/903/401/100%"},
        {"https://example.org/%s/%d", ""},
        {"https://example.org/%n%d%s", ""},
        {"https://example.org/%s%s", ""},
        {"https://example.org/%d", ""},
        {"", ""},
        {"https://example.org/%d%s%", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatProductAddress(c.pattern, 903, "401").str(), c.address) << c.pattern;
    EXPECT_EQ(WithoutConversions("https://example.org/a%%b").str(), "https://example.org/a%b");
    EXPECT_EQ(WithoutConversions("https://example.org/%d").str(), "");
    // Three characters are taken, not three bytes: ü has two bytes in UTF-8, yet the l is still
    // included.
    EXPECT_EQ(CResDetailInfoDlg::MakeProductCode("Müller", "4-5/6").str(), "Mül456");
}

} // namespace
