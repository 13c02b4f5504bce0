// The category window's resource-type and album lists of project editing on a data folder the
// test builds.
#include "UiTestSupport.h"
#include "resources/ResourceFixture.h"
#include "support/WindowTestKit.h"

#include "core/XmlHelpers.h"
#include "resmanager/CategWnd.h"
#include "resmanager/ResTypeSel.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"
#include "ui/XMLListCtrl.h"
#include "ui/XMLUIManager.h"

#include <cstring>

namespace {

const char* kSkin = R"(<?xml version="1.0" encoding="UTF-8"?>
<skin><window class="mainwnd" width="400" height="300"/><wndclasses/></skin>)";

const char* kCategXml = R"(<window class="categwnd" width="200" height="300">
  <list id="1053" left="0" top="0" width="200" height="140"/>
  <list id="1054" left="0" top="150" width="200" height="140"/>
</window>)";

// A test first sets up the clipart albums, then calls Make for the empty window, then
// FillResTypeList. The album list follows from the chosen type, so it is read only after messages
// have been pumped.
class CategWndTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // The profile values and the types are set before Start, so that the manager finds them
        // when it starts.
        SetProfile("DataPath", "\\Daten");
        SetProfile("PictureInstallType", 0);
        SetProfile("PictureDataPath", "\\Fotos");
        UseTextAndClipartTypes();
        Start();
        fs::create_directories(DataFolder() / "Clipart");
        photos = manager->FindResType(ResTypeId::Photo);
        cliparts = manager->FindResType(ResTypeId::Clipart);
        ASSERT_NE(photos, nullptr);
        ASSERT_NE(cliparts, nullptr);
        skin = std::make_unique<LoadedSkin>(kSkin);
        ASSERT_TRUE(skin->loaded);
        skin->ui->SetMode(5);
    }
    void TearDown() override
    {
        // Window, skin and base fixture are taken down in the reverse of the order in which they
        // were made. The list rows hold pointers to resource types, so the window goes before the
        // base fixture's TearDown.
        if (owner.GetSafeHwnd()) owner.DestroyWindow();
        PumpFor(1);
        skin.reset();
        ResourceFixture::TearDown();
    }
    CCategWnd* Make()
    {
        // The owner is created without a check for an existing one, so a test calls this once.
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(kCategXml));
        std::memcpy(GlobalLock(h), kCategXml, std::strlen(kCategXml));
        GlobalUnlock(h);
        doc.reset(XmlLoadFromMemory(h, DWORD(std::strlen(kCategXml))));
        GlobalFree(h);
        auto* categ = new CCategWnd;
        categ->SetXMLNode(XmlGetRoot(doc));
        categ->SetDesignSize({200, 300});
        EXPECT_TRUE(categ->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &owner, 1));
        return categ;
    }
    static std::vector<std::string> Rows(CListCtrl* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetItemCount(); ++i) out.push_back(list->GetItemText(i, 0).GetString());
        return out;
    }
    static std::string Selected(CListCtrl* list)
    {
        // The search starts before row 0. With no row selected it returns -1, which becomes an
        // empty string.
        const int row = list->GetNextItem(-1, LVNI_SELECTED);
        return row >= 0 ? std::string(list->GetItemText(row, 0)) : std::string();
    }
    // The type's predefined list holds only the albums of the test.
    void ClearPredefined()
    {
        // This is a reference to the type's own list, so removing heads empties it in place.
        // Albums made with CreateAlbum are not in it and stay.
        COVAlbumList& list = cliparts->GetAlbumList(TRUE);
        while (!list.IsEmpty()) {
            COVAlbum* album = list.RemoveHead();
            // The manager lets go of the album while the pointer is still valid; only then is it
            // deleted.
            manager->DetachAlbum(album);
            delete album;
        }
    }
    // TRUE puts the album into the predefined list. The window shows these albums in reverse order
    // of adding: P1, then P2 gives the rows P2, P1.
    COVAlbum* Predefined(const char* title)
    {
        auto* album = cliparts->NewAlbum();
        album->SetTitle(title);
        cliparts->AddAlbum(album, TRUE);
        return album;
    }
    CResType* photos = nullptr;
    CResType* cliparts = nullptr;
    std::unique_ptr<LoadedSkin> skin;
    CWnd owner;
    XmlDocumentRef doc;
};

TEST_F(CategWndTest, ResourceTypesThenAlbumsPredefinedFirst)
{
    ASSERT_TRUE(manager->CreateAlbum(cliparts, "A1"));
    ASSERT_TRUE(manager->CreateAlbum(cliparts, "A2"));
    ClearPredefined();
    Predefined("P1");
    Predefined("P2");
    CCategWnd* categ = Make();
    ASSERT_NE(categ->GetFirstList(), nullptr);
    ASSERT_NE(categ->GetSecondList(), nullptr);

    ASSERT_TRUE(categ->FillResTypeList(nullptr));
    // The font type never has a row; with no type given the photos are chosen.
    for (int i = 0; i < categ->GetFirstList()->GetItemCount(); ++i) {
        // Each row's item data is a pointer to a CResTypeSel, through which the row's type is
        // found.
        auto* sel = reinterpret_cast<CResTypeSel*>(categ->GetFirstList()->GetItemData(i));
        ASSERT_NE(sel, nullptr);
        EXPECT_NE(sel->m_pResType->GetTypeId(), ResTypeId::Font);
    }
    EXPECT_EQ(Selected(categ->GetFirstList()), std::string(photos->GetName()));
    PumpFor(20);
    // The row is looked up by its type, as its position is not fixed. If it is not found, -1 stops
    // the test at the ASSERT before it is used as an index.
    int clipartRow = -1;
    for (int i = 0; i < categ->GetFirstList()->GetItemCount(); ++i)
        if (reinterpret_cast<CResTypeSel*>(categ->GetFirstList()->GetItemData(i))->m_pResType == cliparts)
            clipartRow = i;
    ASSERT_GE(clipartRow, 0);
    categ->GetFirstList()->SetItemState(clipartRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpFor(20);
    EXPECT_EQ(Rows(categ->GetSecondList()), (std::vector<std::string>{"P2", "P1", "A1", "A2"}));
    // Row 2 is chosen, the first album after the predefined ones, not the top row.
    EXPECT_EQ(Selected(categ->GetSecondList()), "A1");
    EXPECT_EQ(categ->GetChosenAlbum(), cliparts->FindAlbumByTitle("A1"));

    // The album shown last is chosen again when the type is chosen again.
    categ->GetSecondList()->SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpFor(5);
    EXPECT_EQ(categ->GetChosenAlbum(), cliparts->FindAlbumByTitle("A2"));
    // Any other type will do here, so row 1 is taken if cliparts are in row 0, and row 0
    // otherwise.
    categ->GetFirstList()->SetItemState(clipartRow == 0 ? 1 : 0, LVIS_SELECTED | LVIS_FOCUSED,
                                        LVIS_SELECTED | LVIS_FOCUSED);
    PumpFor(10);
    categ->GetFirstList()->SetItemState(clipartRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpFor(10);
    // Without the remembered album this would be A1 again, as on the first visit.
    EXPECT_EQ(Selected(categ->GetSecondList()), "A2");

    // Refilling keeps the remembered type.
    ASSERT_TRUE(categ->FillResTypeList(categ->GetRememberedResType()));
    // With nullptr the photos would be chosen, so this shows that the remembered type was passed
    // on.
    EXPECT_EQ(Selected(categ->GetFirstList()), std::string(cliparts->GetName()));
}

// No album follows the predefined ones here, so the choice falls on the last row, P1, which was
// added first.
TEST_F(CategWndTest, OnlyPredefinedAlbumsSelectTheLast)
{
    ClearPredefined();
    Predefined("P1");
    Predefined("P2");
    CCategWnd* categ = Make();
    // The type is given directly, so its albums appear without a click in the first list.
    ASSERT_TRUE(categ->FillResTypeList(cliparts));
    PumpFor(20);
    EXPECT_EQ(Rows(categ->GetSecondList()), (std::vector<std::string>{"P2", "P1"}));
    EXPECT_EQ(Selected(categ->GetSecondList()), "P1");
}

} // namespace
