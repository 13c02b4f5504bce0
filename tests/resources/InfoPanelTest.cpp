/*
 * Runs the info panels and the outline dialog as real windows, sets and reads their controls by id
 * and compares the result with the objects behind them. A frame window takes the place of the
 * resource manager and a child view carries the panels. An edit is stored when the panel gets
 * another object or is destroyed, and the tests then look at the object, at its entry in the album
 * archive and at the notices the frame received.
 */
#include "ResourceFixture.h"

#include "platform/base/PathResolver.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "resources/InfoPanelTemplates.h"
#include "res/resource.h"
#include "resources/OVText.h"
#include "resources/Outline.h"
#include "resources/OutlineInfoDlg.h"
#include "resources/PictureInfoPanel.h"
#include "resources/PictureServices.h"
#include "resources/TextInfoPanel.h"

#include <cstdlib>

namespace {

// Stands for the resource manager window: records what the panels tell it.
class ManagerWindow : public CWnd
{
public:
    // One entry per notice, in the order received. The values are object pointers and are only
    // compared, not followed.
    std::vector<LPARAM> stored;
    LRESULT OnStored(WPARAM wParam, LPARAM lParam)
    {
        EXPECT_EQ(wParam, 0u);
        stored.push_back(lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ManagerWindow, CWnd)
    ON_MESSAGE(WM_INFOPANEL_STORED, OnStored)
END_MESSAGE_MAP()

class InfoPanelTest : public ResourceFixture
{
protected:
    ManagerWindow frame;
    CWnd view;
    COVAlbum* album = nullptr;

    void SetUp() override
    {
        ResourceFixture::SetUp();
        UseTextAndClipartTypes();
        Start();
        ASSERT_TRUE(
            frame.CreateEx(0, AfxRegisterWndClass(0), "Ressourcen", WS_POPUP, 0, 0, 600, 300, nullptr, nullptr));
        // The view is a child of the frame. A panel is given only the view, so its notice has to
        // find the frame from there.
        ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 300,
                                  frame.GetSafeHwnd(), nullptr));
    }

    void TearDown() override
    {
        // Destroying the frame takes the child view with it, while the manager is still there. The
        // handle is tested because TearDown also runs after a SetUp that failed before the window
        // was made.
        if (frame.GetSafeHwnd()) frame.DestroyWindow();
        ResourceFixture::TearDown();
    }

    COVAlbum* MakeAlbum(CResType* type)
    {
        // An ASSERT cannot be used in a function that returns a value, so the callers check the
        // result for null themselves.
        EXPECT_TRUE(manager->CreateAlbum(type, "Meins"));
        return type->FindAlbumByTitle("Meins");
    }

    // Reads the archive from disk at each call, so it shows what was stored and not what the
    // object holds in memory. The member "album" must be set beforehand.
    std::string ArchiveEntry(COVObj* obj) const
    {
        return ReadArchive(ResolvePath(manager->GetAlbumArchivePath(album).str()))[obj->GetEntryName().GetString()];
    }

    static CString Text(CWnd& w, int id)
    {
        CString s;
        w.GetDlgItemText(id, s);
        return s;
    }
};

// A clipart of 30 x 20 pixels at 24 bits in an album of its own.
class PictureInfoPanelTest : public InfoPanelTest
{
protected:
    COVObj* first = nullptr;
    COVObj* second = nullptr;
    std::string path;

    void SetUp() override
    {
        InfoPanelTest::SetUp();
        CResType* type = manager->FindResType(ResTypeId::Clipart);
        ASSERT_NE(type, nullptr);
        album = MakeAlbum(type);
        ASSERT_NE(album, nullptr);
        path = (root / "blau.bmp").string();
        std::unique_ptr<CPictureInfo> pic(CreateFilledPicture(30, 20, 24, RGB(0, 0, 255)));
        // The file has to be on disk before the objects are made from it.
        ASSERT_TRUE(pic->SaveBmpFile(path.c_str()));
        // Two objects of the same file and title: the tests edit the first and use the second as
        // the one to change to. The title is set before AddObject, so that the archive entry
        // already has it.
        for (COVObj** slot : {&first, &second}) {
            *slot = manager->CreateObjectFromFile(type, TRUE, TRUE, path.c_str());
            ASSERT_NE(*slot, nullptr);
            (*slot)->SetTitle("blau");
            ASSERT_TRUE(album->AddObject(*slot));
        }
    }

    // Each SetObject call gets a reference of its own, which the tests do not delete afterwards.
    AlbumObjectRef* Ref(COVObj* obj) { return new AlbumObjectRef{album, obj}; }
};

TEST_F(PictureInfoPanelTest, ShowsTheFactsOfThePictureFile)
{
    CPictureInfoPanel panel(&view);
    ASSERT_TRUE(panel.Create());
    EXPECT_GT(panel.GetInitialSize().cx, 0);
    panel.SetObject(Ref(first), FALSE);
    EXPECT_EQ(Text(panel, IDC_INFO_TITLE), "blau");
    EXPECT_EQ(Text(panel, IDC_INFO_PATH), manager->GetObjectUrl(first));
    EXPECT_EQ(Text(panel, IDC_INFO_WIDTH), "30");
    EXPECT_EQ(Text(panel, IDC_INFO_HEIGHT), "20");
    EXPECT_EQ(Text(panel, IDC_INFO_BPP), "24");
    EXPECT_EQ(Text(panel, IDC_INFO_FILESIZE), CString(std::to_string(fs::file_size(path)).c_str()));

    // Each value stands on the row of its own label.
    auto row = [](int id, const char* label) {
        const DialogTemplate* t = GetPictureInfoPanelTemplate();
        // The start values lie 200 apart, so an id or label that the template does not have fails
        // the check instead of passing by chance.
        int y = -100, labelY = 100;
        for (UINT i = 0; i < t->itemCount; ++i) {
            if (t->items[i].id == id) y = t->items[i].y;
            if (t->items[i].text && std::string(t->items[i].text) == label) labelY = t->items[i].y;
        }
        // One dialog unit of difference is allowed between a value and its label.
        return std::abs(y - labelY) <= 1;
    };
    EXPECT_TRUE(row(IDC_INFO_BPP, "BPP:"));
    EXPECT_TRUE(row(IDC_INFO_FILESIZE, "Größe"));
    EXPECT_TRUE(row(IDC_INFO_WIDTH, "Breite"));
    EXPECT_TRUE(row(IDC_INFO_HEIGHT, "Höhe"));

    // A file that cannot be read leaves the facts empty.
    fs::remove(path);
    first->SetPictureFacts(-1, CSize(0, 0), 0);
    panel.SetObject(Ref(first), FALSE);
    EXPECT_EQ(Text(panel, IDC_INFO_TITLE), "blau");
    EXPECT_EQ(Text(panel, IDC_INFO_PATH), "");
    EXPECT_EQ(Text(panel, IDC_INFO_BPP), "");
    EXPECT_EQ(Text(panel, IDC_INFO_FILESIZE), "");
}

TEST_F(PictureInfoPanelTest, EditedTitlesAreStoredWhenTheObjectChanges)
{
    // "cancel" is passed on when the panel changes to the second object, and "stored" is the title
    // that the first object and its archive entry must have afterwards.
    struct Case
    {
        const char* title;
        bool cancel;
        const char* stored;
    };
    const Case cases[] = {
        {"Himmel", false, "Himmel"},
        {"BLAU", false, "BLAU"}, // letter case alone is a change too
        {"Verworfen", true, "blau"},
        {"blau", false, "blau"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Undoes the previous round: the title goes into the object, then into its XML, then into
        // the archive. Without this the round after "BLAU" would not start from "blau".
        first->SetTitle("blau");
        first->ExchangeXml(FALSE);
        ASSERT_TRUE(album->UpdateObject(first));
        // Cleared after the reset, so that only notices caused by the panel are counted.
        frame.stored.clear();
        CPictureInfoPanel panel(&view);
        ASSERT_TRUE(panel.Create());
        panel.SetObject(Ref(first), FALSE);
        panel.SetDlgItemText(IDC_INFO_TITLE, c.title);
        EXPECT_EQ(panel.IsModified(), std::string(c.title) != "blau");
        panel.SetObject(Ref(second), c.cancel);
        EXPECT_EQ(first->GetTitle(), c.stored);
        // The quotes are part of the search, so the whole value must match, and the search tells
        // "BLAU" from "blau".
        EXPECT_NE(ArchiveEntry(first).find(std::string("\"") + c.stored + "\""), std::string::npos)
            << ArchiveEntry(first);
        // A notice is due for "Himmel" and "BLAU" only: "Verworfen" is cancelled and the retyped
        // "blau" is no change.
        bool told = !c.cancel && std::string(c.title) != "blau";
        EXPECT_EQ(frame.stored, told ? std::vector<LPARAM>{(LPARAM)first} : std::vector<LPARAM>{});
    }
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(PictureInfoPanelTest, DestroyingThePanelStoresItsEditAndEnterOrEscapeKeepItOpen)
{
    // Made on the heap so that the test picks the moment of destruction and can look at the title
    // before and after it.
    auto* panel = new CPictureInfoPanel(&view);
    ASSERT_TRUE(panel->Create());
    panel->SetObject(Ref(first), FALSE);
    panel->SetDlgItemText(IDC_INFO_TITLE, "Meer");
    // In an ordinary dialog these two commands close the window. Here the panel must stay open and
    // must not store the edit yet.
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(::IsWindow(panel->GetSafeHwnd()));
    EXPECT_EQ(first->GetTitle(), "blau");
    delete panel;
    EXPECT_EQ(first->GetTitle(), "Meer");
    EXPECT_NE(ArchiveEntry(first).find("\"Meer\""), std::string::npos);
}

TEST_F(PictureInfoPanelTest, CheckButtonComparesTheFileWithItsCrc)
{
    CPictureInfoPanel panel(&view);
    ASSERT_TRUE(panel.Create());
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INFO_CHECK, BN_CLICKED), 0);
    EXPECT_TRUE(messages.empty()); // nothing shown
    panel.SetObject(Ref(first), FALSE);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INFO_CHECK, BN_CLICKED), 0);
    // One appended byte is enough to change the sum, so the second check fails where the first one
    // succeeded.
    std::ofstream(path, std::ios::app) << "x";
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INFO_CHECK, BN_CLICKED), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Die Prüfung der Vorschaubilder war erfolgreich!",
                                                  "Prüfung der Vorschaubilder fehlerhaft!"}));
}

TEST(TextInfoPanelTitle, FollowsTheFirstFifteenCharacters)
{
    // Characters are counted, not bytes. In the first case the tab becomes a blank and the cut
    // after 15 characters leaves "Alles Gute zum ", whose last blank stays in front of the dots. A
    // text of exactly 15 gets no dots.
    struct Case
    {
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"Alles Gute\tzum Geburtstag!", "Alles Gute zum ..."}, // 26 characters, tab among the first 15
        {"Fünfzehn Zeich.", "Fünfzehn Zeich."},                // exactly 15, one of them two bytes
        {"Grüße\naus Köln und Bonn", "Grüße\naus Köln ..."},   // line breaks stay
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CTextInfoPanel::TitleFromText(c.text), c.title) << c.text;
}

TEST_F(InfoPanelTest, TextPanelStoresTextAndTitle)
{
    album = MakeAlbum(Texts());
    ASSERT_NE(album, nullptr);
    auto* text = new COVText;
    text->SetTitle("Hallo");
    text->SetText("Hallo");
    ASSERT_TRUE(album->AddObject(text));

    CTextInfoPanel panel(&view);
    ASSERT_TRUE(panel.Create());
    panel.SetObject(new AlbumObjectRef{album, text}, FALSE);
    EXPECT_EQ(Text(panel, IDC_INFO_TEXT), "Hallo");
    EXPECT_EQ(::GetFocus(), panel.GetDlgItem(IDC_INFO_TEXT)->GetSafeHwnd());
    EXPECT_FALSE(panel.IsModified());

    panel.SetDlgItemText(IDC_INFO_TEXT, "HALLO"); // letter case alone
    EXPECT_TRUE(panel.IsModified());
    // Replaces the edit before it is stored, so a single notice is expected and "HALLO" reaches
    // neither object nor archive.
    panel.SetDlgItemText(IDC_INFO_TEXT, "Viele Grüße an alle");
    // Passing no object stores the pending edit as well. The title is made anew from the text:
    // "Viele Grüße an " is 15 characters long, followed by the dots.
    panel.SetObject(nullptr, FALSE);
    EXPECT_EQ(text->GetText(), "Viele Grüße an alle");
    EXPECT_EQ(text->GetTitle(), "Viele Grüße an ...");
    EXPECT_EQ(frame.stored, std::vector<LPARAM>{(LPARAM)text});

    // Reads everything back from disk. The album and text pointers from before are not used after
    // this point, and the panel shows no object any more, so its destruction has nothing to store.
    Start();
    COVAlbum* reopened = Texts()->FindAlbumByTitle("Meins");
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(manager->LoadAlbum(reopened, nullptr, 0));
    auto* back = DYNAMIC_DOWNCAST(COVText, reopened->GetFirstObject());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), "Viele Grüße an alle");
    EXPECT_EQ(back->GetTitle(), "Viele Grüße an ...");
}

} // namespace

namespace {

using OutlineInfoDlgTest = ResourceFixture;

TEST_F(OutlineInfoDlgTest, ShowsFileTitleAndCategoryAndDrawsTheOutline)
{
    Start();
    COutline outline;
    outline.SetUrl("\\Tiere\\Katze.bmp");
    outline.SetTitle("Katze");
    // A black picture: the picture area turns black where the outline is drawn.
    outline.SetPicture(CreateFilledPicture(8, 8, 24, RGB(0, 0, 0)));
    // The dialog gets the address of the outline, which is declared first and therefore lives
    // longer.
    COutlineInfoDlg dlg(&outline);
    ASSERT_TRUE(dlg.Create(IDD_OUTLINE_INFO, nullptr));
    CString caption, url, title;
    dlg.GetWindowText(caption);
    dlg.GetDlgItemText(IDC_OUTLINE_URL, url);
    dlg.GetDlgItemText(IDC_OUTLINE_TITLE, title);
    EXPECT_EQ(caption, "Outline Info");
    EXPECT_EQ(url, "\\Tiere\\Katze.bmp");
    EXPECT_EQ(title, "Katze");
    CString label;
    dlg.GetDlgItemText(IDC_OUTLINE_CATEGORY_LABEL, label);
    EXPECT_EQ(label, "Kategorie:");
    // The three labels carry the dialog's bold italic Arial, the values the dialog font.
    for (int id : {IDC_OUTLINE_FILE_LABEL, IDC_OUTLINE_TITLE_LABEL, IDC_OUTLINE_CATEGORY_LABEL, IDC_OUTLINE_URL}) {
        LOGFONT lf{};
        CFont* font = dlg.GetDlgItem(id)->GetFont();
        ASSERT_NE(font, nullptr);
        font->GetLogFont(&lf);
        const bool label = id != IDC_OUTLINE_URL;
        // Bold, italic and height 14 must hold together for the three labels, and must not hold
        // together for the value field.
        EXPECT_EQ(lf.lfWeight == FW_BOLD && lf.lfItalic && lf.lfHeight == 14, label) << id;
    }

    CRect area;
    dlg.GetDlgItem(IDC_OUTLINE_PICTURE)->GetWindowRect(&area);
    // The rectangle comes in screen coordinates, while the device context below counts from the
    // dialog's client area.
    dlg.ScreenToClient(&area);
    dlg.ShowWindow(SW_SHOW);
    dlg.Invalidate();
    // Paints at once instead of waiting for the message loop, which does not run here. The window
    // must be visible and invalid for that, hence the two calls before it.
    dlg.UpdateWindow();
    HDC dc = ::GetDC(dlg.m_hWnd);
    // The mask keeps the three colour bytes and drops the topmost one before the comparison.
    EXPECT_EQ(GetPixel(dc, area.CenterPoint().x, area.CenterPoint().y) & 0xFFFFFF, RGB(0, 0, 0));
    EXPECT_NE(GetPixel(dc, area.right + 2, area.bottom + 2) & 0xFFFFFF, RGB(0, 0, 0)) << "only the picture area";
    ::ReleaseDC(dlg.m_hWnd, dc);
    dlg.DestroyWindow();
}

} // namespace
