/*
 * Checks how a skin bitmap loads its picture from an archive, using the fixture's temporary folder
 * and archive writer. A small picture is packed as a BMP file, loaded back and compared by size
 * and pixels. Load() returns true even when it finds nothing, so success has to be read from the
 * picture's IsValid().
 */
#include "ResourceFixture.h"

#include "plugins/common/PictureInfo.h"
#include "resources/PictureServices.h"
#include "ui/SkinBitmap.h"

namespace {

using SkinBitmapTest = ResourceFixture;

// An entry is found whatever the archive's spelling; a missing one still counts as loaded.
TEST_F(SkinBitmapTest, LoadsTheEntryOfBaseAndExtension)
{
    std::unique_ptr<CPictureInfo> pic(CreateFilledPicture(4, 3, 24, RGB(1, 2, 3)));
    DWORD size = 0;
    HGLOBAL h = pic->ToBmpFileHGlobal(size);
    std::string bmp((const char*)GlobalLock(h), size);
    GlobalUnlock(h);
    GlobalFree(h);
    fs::path zipPath = root / "skin.zip";
    WriteArchive(zipPath, {{"index.xml", "<skin/>"}, {"BUTTON.BMP", bmp}});

    CZipArchive zip;
    zip.Open(zipPath.c_str(), CZipArchive::zipOpenReadOnly);
    CSkinBitmap button("ok", "button", "bmp"), missing("fehlt", "nichtda", "bmp");
    EXPECT_TRUE(button.Load(zip));
    EXPECT_TRUE(missing.Load(zip));
    zip.Close(CZipArchive::afAfterException);

    EXPECT_EQ(button.GetId(), "ok");
    ASSERT_NE(button.GetPicture(), nullptr);
    ASSERT_TRUE(button.GetPicture()->IsValid());
    EXPECT_EQ(button.GetPicture()->GetWidth(), 4);
    // A bitmap's height may be negative, which marks rows stored from the top down, so the sign is
    // dropped.
    EXPECT_EQ(std::abs(button.GetPicture()->GetHeight()), 3);
    EXPECT_EQ(std::memcmp(button.GetPicture()->GetData(), pic->GetData(), pic->GetSize()), 0);
    ASSERT_NE(missing.GetPicture(), nullptr);
    EXPECT_FALSE(missing.GetPicture()->IsValid());

    // A closed archive gives an empty picture too.
    EXPECT_TRUE(button.Load(zip));
    // The second Load() replaced the good picture from the first one.
    EXPECT_FALSE(button.GetPicture()->IsValid());
}

} // namespace
