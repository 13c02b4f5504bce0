#include "core/BitmapResource.h"
#include "plugins/common/PictureInfo.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/Resource.h"
#include "platform/zip/ZipArchive.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// The pixels of a bitmap object, read through a memory DC.
std::vector<COLORREF> pixelsOf(CBitmap& bm, int w, int h)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(::GetPixel(dc, x, y));
    SelectObject(dc, old);
    return out;
}

// The same picture drawn from the holder.
std::vector<COLORREF> pixelsOf(const CPictureInfo& pic)
{
    int w = pic.GetWidth(), h = std::abs(pic.GetHeight());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    BITMAPINFOHEADER bi{40, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits;
    HBITMAP section = CreateDIBSection(dc, (BITMAPINFO*)&bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, section);
    pic.Draw(&dc, RECT{0, 0, w, h}, SRCCOPY, FALSE);
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(::GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(section);
    return out;
}

// 40-byte header claiming 100 x 100 pixels with only a few bytes behind it.
const BITMAPINFOHEADER kDamaged{40, 100, 100, 1, 24, BI_RGB, 0, 0, 0, 0, 0};

} // namespace

TEST(BitmapResource, ProgramBitmapWithItsSizeAndColourTable)
{
    CBitmap bm;
    int w = 0, h = 0;
    ASSERT_TRUE(LoadBitmapResourceSize(&bm, MAKEINTRESOURCE(IDB_FLATCHECK), nullptr, w, h));
    EXPECT_EQ(w, 78);
    EXPECT_EQ(h, 13);
    BITMAP info{};
    bm.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 78);
    // The check-box strip has a colour table: the pixels start behind it.
    CPictureInfo pic;
    ASSERT_TRUE(pic.LoadFromResource(MAKEINTRESOURCE(IDB_FLATCHECK), nullptr));
    EXPECT_EQ(pic.GetWidth(), 78);
    EXPECT_EQ(pixelsOf(bm, w, h), pixelsOf(pic));
    // Loading again replaces the picture.
    EXPECT_TRUE(LoadBitmapResource(&bm, MAKEINTRESOURCE(IDB_FLATCHECK), nullptr));
    // The class library's own loading reads the same pixels.
    CBitmap loaded;
    ASSERT_TRUE(loaded.LoadBitmap(IDB_FLATCHECK));
    EXPECT_EQ(pixelsOf(loaded, w, h), pixelsOf(pic));
}

TEST(BitmapResource, MissingOrDamagedResourcesLeaveTheObjectsAlone)
{
    static const ResourceEntry damaged[] = {{2, nullptr, 0, "ORVIK_TEST_DAMAGED", &kDamaged, sizeof kDamaged}};
    AfxRegisterResources(damaged, 1);
    CBitmap bm;
    ASSERT_TRUE(LoadBitmapResource(&bm, MAKEINTRESOURCE(IDB_FLATCHECK), nullptr));
    HBITMAP before = bm;
    for (LPCTSTR name : {"NO_SUCH_BITMAP", "ORVIK_TEST_DAMAGED"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LoadBitmapResource(&bm, name, nullptr));
        EXPECT_EQ((HBITMAP)bm, before);
        CBitmap loaded;
        EXPECT_FALSE(loaded.LoadBitmap(name));
        CPictureInfo pic;
        ASSERT_TRUE(pic.LoadFromResource(MAKEINTRESOURCE(IDB_FLATCHECK), nullptr));
        DWORD size = pic.GetSize();
        EXPECT_FALSE(pic.LoadFromResource(name, nullptr));
        EXPECT_EQ(pic.GetSize(), size);
    }
}

TEST(BitmapResource, BitmapFromZipEntry)
{
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/orvik_bmres_XXXXXX";
    fs::path root = mkdtemp(tmpl);
    std::string zip = (root / "skin.zip").string();
    // A 2 x 1 picture, red and blue, as a BMP file image.
    std::vector<BYTE> file(14 + 40 + 8);
    BITMAPFILEHEADER fh{0x4D42, (DWORD)file.size(), 0, 0, 54};
    BITMAPINFOHEADER bi{40, 2, 1, 1, 24, BI_RGB, 8, 0, 0, 0, 0};
    std::memcpy(file.data(), &fh, 14);
    std::memcpy(file.data() + 14, &bi, 40);
    const BYTE px[] = {0, 0, 255, 255, 0, 0};
    std::memcpy(file.data() + 54, px, sizeof px);
    {
        CZipArchive ar;
        ar.Open(zip.c_str(), CZipArchive::zipCreate);
        CZipMemFile good, bad;
        good.Write(file.data(), file.size());
        bad.Write(file.data(), 30);
        ar.AddNewFile(good, "Knopf.bmp");
        ar.AddNewFile(bad, "kaputt.bmp");
        ar.Close();
    }
    CZipArchive ar;
    EXPECT_EQ(LoadBitmapFromZipEntry("Knopf.bmp", ar), nullptr); // not open
    ar.Open(zip.c_str(), CZipArchive::zipOpenReadOnly);
    std::unique_ptr<CBitmap> bm(LoadBitmapFromZipEntry("knopf.BMP", ar));
    ASSERT_TRUE(bm);
    EXPECT_EQ(pixelsOf(*bm, 2, 1), (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 255)}));
    EXPECT_EQ(LoadBitmapFromZipEntry("kaputt.bmp", ar), nullptr);
    EXPECT_EQ(LoadBitmapFromZipEntry("fehlt.bmp", ar), nullptr);
    ar.Close();
    fs::remove_all(root);
}
