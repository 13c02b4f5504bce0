// The resource manager over a data folder the test builds: the photo type in the user's data,
// the program's own picture plug-ins for the thumbnails, and the manager's window on a popup.
#pragma once

#include "resources/ResourceFixture.h"
#include "support/WindowTestKit.h"

#include "core/PicturePluginManager.h"
#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/PrjTypeManagerPropertyPage.h"
#include "resmanager/ResManagerDocument.h"
#include "resmanager/ResManagerPropertySheet.h"
#include "resmanager/ResManagerWnd.h"
#include "resources/ResType.h"
#include "templates/manager/PrjManagerWnd.h"

#include <memory>

// The middle pixel of an image of a list drawn over white.
inline COLORREF Middle(CImageList* images, int index)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, 90, 90);
    HGDIOBJ old = SelectObject(dc, bm);
    RECT all{0, 0, 90, 90};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ImageList_Draw(images->GetSafeHandle(), index, dc, 0, 0, ILD_NORMAL);
    const COLORREF c = GetPixel(dc, 45, 45);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return c;
}

class PhotoManagerFixture : public ResourceFixture
{
protected:
    // Photos in "\Daten\Fotos"; with texts and cliparts too, as a first start leaves them.
    void StartWithPhotos(bool withTextsAndCliparts)
    {
        SetProfile("DataPath", "\\Daten");
        SetProfile("PictureInstallType", 0);
        SetProfile("PictureDataPath", "\\Fotos");
        if (withTextsAndCliparts) UseTextAndClipartTypes();
        Start();
        photos = manager->FindResType(ResTypeId::Photo);
        ASSERT_NE(photos, nullptr);
        fs::create_directories(DataFolder() / "Fotos");
        host = std::make_unique<CPicturePluginManager>();
        host->LoadPlugins();
        ASSERT_GT(host->GetCount(), 0);
        g_pPicturePluginManager = host.get();
    }
    void TearDown() override
    {
        g_pPicturePluginManager = nullptr;
        host.reset();
        if (owner.GetSafeHwnd()) owner.DestroyWindow();
        PumpFor(1);
        ResourceFixture::TearDown();
    }
    // The manager's window with every type of the data manager, shown.
    CResManagerWnd* Open(int width = 600, int height = 420)
    {
        owner.CreateEx(0, nullptr, "Ressourcen Verwaltung", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                       nullptr);
        auto* doc = new CResManagerDocument;
        auto* frame = new CResManagerWnd;
        CCreateContext ctx;
        ctx.m_pCurrentDoc = doc;
        ctx.m_pCurrentFrame = frame;
        EXPECT_TRUE(frame->CreateEx(WS_EX_CONTROLPARENT, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                    owner.m_hWnd, nullptr, &ctx));
        for (POSITION pos = manager->GetResTypeList().GetHeadPosition(); pos;)
            frame->AddResType(manager->GetResTypeList().GetNext(pos));
        frame->ActivateFrame(-1);
        PumpFor(5);
        return frame;
    }
    // The photo album chosen in the manager's tree: the list that shows its objects.
    CObjectsView* ShowPhotoAlbum(CResManagerWnd* frame, COVAlbum* album)
    {
        CAlbumsView* tree = frame->GetAlbumsView();
        HTREEITEM typeItem = tree->FindItem(nullptr, photos);
        tree->GetTreeCtrl().Expand(typeItem, TVE_EXPAND);
        tree->GetTreeCtrl().SelectItem(tree->FindItem(typeItem, album));
        CObjectsView* list = frame->GetObjectsView();
        EXPECT_EQ(list->GetCurrent(), album);
        return list;
    }
    // The sheet of the extended mode made, its project-type page chosen on its tab: the page and
    // the project-type manager it shows.
    void ShowProjectTypeManager(CResManagerPropertySheet& sheet, CPrjTypeManagerPropertyPage*& page,
                                CPrjManagerWnd*& prjManager)
    {
        ASSERT_TRUE(sheet.Create());
        PumpFor(10);
        ASSERT_TRUE(sheet.SetActivePage(2));
        PumpFor(10);
        page = dynamic_cast<CPrjTypeManagerPropertyPage*>(sheet.GetPage(2));
        ASSERT_NE(page, nullptr);
        prjManager = dynamic_cast<CPrjManagerWnd*>(page->GetManagerWnd());
        ASSERT_NE(prjManager, nullptr);
    }

    CResType* photos = nullptr;
    CWnd owner;
    std::unique_ptr<CPicturePluginManager> host;
};
