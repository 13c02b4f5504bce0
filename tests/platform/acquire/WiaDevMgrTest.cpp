/*
 * Scanners and cameras are reached here through one WIA device manager: it lists devices, opens
 * one as a root item, and the root's dialog hands out picture items to transfer. The scanners come
 * from the AcquireSandbox, and a folder on disk plays the camera. Dialog hooks and the list of
 * known cameras are shared by the whole process, so the fixture clears them after each test.
 * Items, root and manager are reference counted and released by the test or the fixture.
 */
#include "platform/acquire/Wia.h"

#include "platform/acquire/GphotoCamera.h"

#include "AcquireSandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Encodes a 4 x 2 picture of one shade in memory. Different shades give different bytes, so a test
// can tell which file it received.
std::vector<BYTE> TinyJpeg(BYTE shade)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The standard libjpeg handler ends the process on an error, so no failure is returned from
    // here.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer itself and may replace it while it grows. out and size are
    // final only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = 4;
    c.image_height = 2;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    // Four pixels of three bytes; the same row is written for both lines.
    std::vector<BYTE> row(12, shade);
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<BYTE> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    // jpeg_destroy_compress does not free the memory destination, so the caller has to, after the
    // bytes are copied.
    free(out);
    return bytes;
}

bool Same(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// A test calls sandbox.Create first, then MakeCamera if it needs one, since the card lies below
// sandbox.root, and CreateManager after that.
class WiaTest : public ::testing::Test
{
protected:
    AcquireSandbox sandbox;
    fs::path card;
    std::vector<BYTE> first, second;
    IWiaDevMgr* mgr = nullptr;

    void SetUp() override {}
    // Two pictures with extensions in different letter case lie in a nested folder, beside a text
    // file that the listing has to skip.
    void MakeCamera()
    {
        card = sandbox.root / "card";
        fs::create_directories(card / "DCIM" / "100TEST");
        first = TinyJpeg(40);
        second = TinyJpeg(200);
        std::ofstream(card / "DCIM" / "100TEST" / "IMG_0001.JPG", std::ios::binary)
            .write(reinterpret_cast<char*>(first.data()), first.size());
        std::ofstream(card / "DCIM" / "100TEST" / "IMG_0002.jpg", std::ios::binary)
            .write(reinterpret_cast<char*>(second.data()), second.size());
        std::ofstream(card / "DCIM" / "notes.txt") << "no picture";
        CGphotoCamera::AddKnownCamera("Directory Browse", ("disk:" + card.string()).c_str());
    }
    void CreateManager()
    {
        void* p = nullptr;
        ASSERT_EQ(WiaCreateInstance(CLSID_WiaDevMgr, nullptr, CLSCTX_LOCAL_SERVER, IID_IWiaDevMgr, &p), S_OK);
        mgr = static_cast<IWiaDevMgr*>(p);
    }
    void TearDown() override
    {
        // mgr is still null when CreateManager failed or was not reached.
        if (mgr) mgr->Release();
        WiaSetDialogs(nullptr, nullptr);
        CGphotoCamera::ClearKnownCameras();
        sandbox.Remove();
    }
};

} // namespace

TEST_F(WiaTest, ListsScannersAndCamerasWithTheirKind)
{
    sandbox.Create(1);
    MakeCamera();
    CreateManager();
    std::vector<WiaDeviceInfo> devices;
    ASSERT_EQ(mgr->EnumDevices(devices), S_OK);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].type, StiDeviceTypeScanner);
    EXPECT_EQ(devices[0].id, "scanner:test:0");
    EXPECT_EQ(devices[1].type, StiDeviceTypeDigitalCamera);
    EXPECT_EQ(devices[1].name, "Directory Browse");
}

TEST_F(WiaTest, CameraHandsOverItsPictures)
{
    sandbox.Create(0);
    MakeCamera();
    CreateManager();
    IWiaItem* root = nullptr;
    CString id;
    // With no dialog hook set and the camera as the only device, the call opens it directly.
    ASSERT_EQ(mgr->SelectDeviceDlg(nullptr, StiDeviceTypeDefault, 0, &id, &root), S_OK);
    ASSERT_NE(root, nullptr);
    std::vector<IWiaItem*> items;
    ASSERT_EQ(root->DeviceDlg(nullptr, 0, 0, items), S_OK);
    ASSERT_EQ(items.size(), 2u); // the text file is no picture
    CString name;
    items[1]->GetName(&name);
    EXPECT_EQ(name, "IMG_0002.jpg");
    std::vector<BYTE> bytes;
    GUID format{};
    ASSERT_EQ(items[0]->Transfer(bytes, &format), S_OK);
    // The picture is handed over byte for byte, not encoded again.
    EXPECT_EQ(bytes, first);
    EXPECT_TRUE(Same(format, WiaImgFmt_JPEG));
    const fs::path saved = sandbox.root / "saved.jpg";
    ASSERT_EQ(items[1]->TransferToFile(saved.c_str(), &format), S_OK);
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::vector<BYTE>(std::istreambuf_iterator<char>(in), {}), second);

    // the card is taken out: the transfer fails and leaves no file
    fs::remove_all(card);
    const fs::path lost = sandbox.root / "lost.jpg";
    EXPECT_TRUE(FAILED(items[0]->TransferToFile(lost.c_str(), &format)));
    EXPECT_FALSE(fs::exists(lost));
    EXPECT_FALSE(fs::exists(lost.string() + ".part"));
    for (IWiaItem* it : items) it->Release();

    // one picture only when the caller asks for one
    items.clear();
    // The root outlives the card: its next DeviceDlg reads the folder again and finds the new
    // files. Their content is no real picture, yet they are listed.
    fs::create_directories(card);
    std::ofstream(card / "a.png", std::ios::binary) << "png";
    std::ofstream(card / "b.png", std::ios::binary) << "png";
    ASSERT_EQ(root->DeviceDlg(nullptr, WIA_DEVICE_DIALOG_SINGLE_IMAGE, 0, items), S_OK);
    EXPECT_EQ(items.size(), 1u);
    for (IWiaItem* it : items) it->Release();
    root->Release();
}

TEST_F(WiaTest, ScannerPageComesAsBmpFile)
{
    sandbox.Create(1);
    CreateManager();
    IWiaItem* root = nullptr;
    ASSERT_EQ(mgr->SelectDeviceDlg(nullptr, StiDeviceTypeScanner, 0, nullptr, &root), S_OK);
    std::vector<IWiaItem*> items;
    ASSERT_EQ(root->DeviceDlg(nullptr, WIA_DEVICE_DIALOG_SINGLE_IMAGE, 0, items), S_OK);
    ASSERT_EQ(items.size(), 1u);
    std::vector<BYTE> bytes;
    GUID format{};
    ASSERT_EQ(items[0]->Transfer(bytes, &format), S_OK);
    EXPECT_TRUE(Same(format, WiaImgFmt_BMP));
    // 14 bytes of file header and 40 of info header come before the pixels, which is also the
    // offset expected below.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    DWORD fileSize = 0, offset = 0;
    // The size field lies at byte 2 and is not aligned for a DWORD, so it is copied out rather
    // than read through a cast pointer.
    std::memcpy(&fileSize, &bytes[2], 4);
    std::memcpy(&offset, &bytes[10], 4);
    EXPECT_EQ(fileSize, bytes.size());
    EXPECT_EQ(offset, 54u);
    BITMAPINFOHEADER b{};
    std::memcpy(&b, &bytes[14], 40);
    EXPECT_EQ(b.biWidth, 157);
    EXPECT_EQ(b.biBitCount, 24);

    // a device that fails mid-scan gives nothing
    sandbox.SetTestConf("read-status-code \"SANE_STATUS_IO_ERROR\"\n");
    EXPECT_TRUE(FAILED(items[0]->Transfer(bytes, &format)));
    // bytes held the earlier page, so this shows that a failed transfer empties the buffer.
    EXPECT_TRUE(bytes.empty());
    items[0]->Release();
    root->Release();
}

namespace {
// S_FALSE stands for a cancelled choice. SelectDeviceDlg passes it on and leaves the root null.
HRESULT CancelDevices(HWND, const std::vector<WiaDeviceInfo>&, int*) { return S_FALSE; }
// chosen holds zero-based indices into names, so 1 is the second picture.
HRESULT PickSecond(HWND, LONG, const std::vector<CString>& names, std::vector<int>& chosen)
{
    EXPECT_EQ(names.size(), 2u);
    chosen = {1, 7}; // an index out of range is ignored
    return S_OK;
}
} // namespace

TEST_F(WiaTest, DialogsChooseOrCancel)
{
    sandbox.Create(1);
    MakeCamera();
    CreateManager();
    WiaSetDialogs(CancelDevices, PickSecond);
    IWiaItem* root = nullptr;
    // The default type matches both the scanner and the camera, so the device dialog is asked.
    EXPECT_EQ(mgr->SelectDeviceDlg(nullptr, StiDeviceTypeDefault, 0, nullptr, &root), S_FALSE);
    EXPECT_EQ(root, nullptr);
    // one camera only: no choice to make
    ASSERT_EQ(mgr->SelectDeviceDlg(nullptr, StiDeviceTypeDigitalCamera, 0, nullptr, &root), S_OK);
    std::vector<IWiaItem*> items;
    ASSERT_EQ(root->DeviceDlg(nullptr, 0, 0, items), S_OK);
    // Index 1 gave the one item; index 7 added nothing.
    ASSERT_EQ(items.size(), 1u);
    CString name;
    items[0]->GetName(&name);
    EXPECT_EQ(name, "IMG_0002.jpg");
    items[0]->Release();
    root->Release();
}

TEST_F(WiaTest, WithoutDevicesNothingIsAvailable)
{
    sandbox.Create(0);
    CreateManager();
    std::vector<WiaDeviceInfo> devices;
    EXPECT_EQ(mgr->EnumDevices(devices), S_OK);
    EXPECT_TRUE(devices.empty());
    // A made-up non-null pointer shows that the call itself writes null. It is never dereferenced.
    IWiaItem* root = reinterpret_cast<IWiaItem*>(1);
    EXPECT_EQ(mgr->SelectDeviceDlg(nullptr, StiDeviceTypeDefault, 0, nullptr, &root), WIA_S_NO_DEVICE_AVAILABLE);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(mgr->CreateDevice("scanner:test:0", &root), WIA_ERROR_OFFLINE);

    void* p = nullptr;
    EXPECT_EQ(WiaCreateInstance(IID_IWiaItem, nullptr, CLSCTX_LOCAL_SERVER, IID_IWiaDevMgr, &p), REGDB_E_CLASSNOTREG);
    // By the COM rule a failed QueryInterface also sets the out pointer to null.
    EXPECT_EQ(mgr->QueryInterface(IID_IWiaItem, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
}
