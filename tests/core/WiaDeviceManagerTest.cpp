/*
 * Checks the global holder of the device manager and the way a camera's picture takes through it.
 * The holder registers itself in g_pWiaDeviceManager, but hands out a manager only once it has
 * been initialised. The second test goes from device choice to picture choice to transfer, using a
 * folder as the camera.
 */
#include "core/WiaDeviceManager.h"

#include "platform/acquire/GphotoCamera.h"

#include "tests/platform/acquire/AcquireSandbox.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(WiaDeviceManager, HolderLifecycle)
{
    EXPECT_FALSE(IsWiaAvailable());
    {
        CWiaDeviceManager wia;
        EXPECT_EQ(g_pWiaDeviceManager, &wia);
        // An existing holder is not enough: availability starts with Initialize.
        EXPECT_FALSE(IsWiaAvailable());
        EXPECT_EQ(wia.GetDeviceManager(), nullptr);
        ASSERT_TRUE(wia.Initialize());
        IWiaDevMgr* first = wia.GetDeviceManager();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(wia.Initialize());
        EXPECT_EQ(wia.GetDeviceManager(), first); // no second object
        EXPECT_EQ(wia.GetDevMgr(), first);
        EXPECT_TRUE(IsWiaAvailable());
    }
    EXPECT_EQ(g_pWiaDeviceManager, nullptr);
    EXPECT_FALSE(IsWiaAvailable());
}

TEST(WiaDeviceManager, CameraPicturesReachTheImportThroughTheHolder)
{
    AcquireSandbox sandbox;
    sandbox.Create(0);
    std::filesystem::create_directories(sandbox.root / "card");
    std::ofstream(sandbox.root / "card" / "P1.JPG", std::ios::binary) << "\xFF\xD8\xFF\xD9";
    // The "disk:" port lets libgphoto2 serve a plain folder as a camera, so no hardware is needed.
    CGphotoCamera::AddKnownCamera("Directory Browse", ("disk:" + (sandbox.root / "card").string()).c_str());
    CWiaDeviceManager wia;
    ASSERT_TRUE(wia.Init());
    IWiaItem* root = nullptr;
    ASSERT_EQ(wia.GetDevMgr()->SelectDeviceDlg(nullptr, StiDeviceTypeDefault, 0, nullptr, &root), S_OK);
    std::vector<IWiaItem*> items;
    ASSERT_EQ(root->DeviceDlg(nullptr, WIA_DEVICE_DIALOG_SINGLE_IMAGE, 0, items), S_OK);
    ASSERT_EQ(items.size(), 1u);
    std::vector<BYTE> bytes;
    GUID format{};
    EXPECT_EQ(items[0]->Transfer(bytes, &format), S_OK);
    // The transfer must return the file's four bytes unchanged.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0xFF, 0xD8, 0xFF, 0xD9}));
    // The caller owns a reference to each item handed out and to the root.
    items[0]->Release();
    root->Release();

    // no device at all: the import's device choice fails
    CGphotoCamera::ClearKnownCameras();
    EXPECT_EQ(wia.GetDevMgr()->SelectDeviceDlg(nullptr, StiDeviceTypeDefault, 0, nullptr, &root),
              WIA_S_NO_DEVICE_AVAILABLE);
    sandbox.Remove();
}
