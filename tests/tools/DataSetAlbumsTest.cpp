// The default data set's albums of photos, stencils, mats, masked cliparts, outlines, backgrounds
// and design-paper backgrounds, copied by the first start and put on a page by the draw objects.
#include "app/FirstStart.h"
#include "core/PicturePluginManager.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/mfc/Profile.h"
#include "plugins/common/PictureInfo.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/DPBackground.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kBlue = RGB(0, 0, 255);

// A 32-bit surface of one colour behind a CDC (one page unit, one pixel).
class Surface
{
public:
    // The descriptor keeps a raw pointer into pixels_, which At and CountOf read back after
    // drawing, so the vector must not be resized while the DC is attached.
    Surface(int w, int h, COLORREF fill = kWhite) : w_(w), pixels_(size_t(w) * h)
    {
        // A COLORREF holds red in its low byte while these pixels hold blue there, so the channels
        // are swapped: kBlue, 0x00FF0000, is stored as 0xFF0000FF.
        for (uint32_t& p : pixels_) p = 0xFF000000u | GetRValue(fill) << 16 | GetGValue(fill) << 8 | GetBValue(fill);
        GdiSurfaceDesc d;
        d.pixels = pixels_.data();
        d.width = w;
        d.height = h;
        d.stride = 4 * w;
        dc.Attach(CreateSurfaceDC(d));
    }
    // Detach takes the handle from the CDC, so its own destructor does not delete it again. This
    // body runs before pixels_ is freed, so the DC never outlives its memory.
    ~Surface() { ::DeleteDC(dc.Detach()); }
    // Rows are stored top first. The coordinates are not checked, so they must lie inside the
    // surface. Alpha is dropped to make the result comparable with RGB values.
    COLORREF At(int x, int y) const
    {
        const uint32_t p = pixels_[size_t(y) * w_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Only exact matches count; a blended edge pixel belongs to neither colour.
    int CountOf(COLORREF c) const
    {
        int n = 0;
        for (uint32_t p : pixels_) n += RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == c;
        return n;
    }
    CDC dc;

private:
    int w_;
    std::vector<uint32_t> pixels_;
};

// A temporary home after the first start, with the data manager over the copied data set.
class DataSetAlbums : public ::testing::Test
{
protected:
    TempDir tmp{"orvik-albums"};
    CPicturePluginManager pictures;
    std::unique_ptr<CDataManager> dm;

    void SetUp() override
    {
        // The global points at a member of the fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        g_pPicturePluginManager = &pictures;
        pictures.LoadPlugins();
        // The home folders are redirected before the profile is first written, so the settings and
        // the copied data set land in the temporary folder.
        setenv("HOME", tmp.Path().c_str(), 1);
        setenv("XDG_DATA_HOME", (fs::path(tmp.Path()) / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (fs::path(tmp.Path()) / "config").c_str(), 1);
        AfxSetAppName("Papyrel CD-Label");
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
        ProfileWriteInt("Settings", "FontInstallType", -1);
        CFirstStart start(fs::path(ORVIK_DATASET_DIR).parent_path().c_str());
        // A fatal failure here keeps the test body from running. TearDown still runs then, with dm
        // null.
        ASSERT_TRUE(start.Run()) << start.GetError();
        dm = std::make_unique<CDataManager>();
        dm->LoadSettings();
    }
    void TearDown() override
    {
        // The data manager goes first, while the plugin manager and the temporary folder still
        // exist.
        dm.reset();
        g_pPicturePluginManager = nullptr;
        RegCloseStore();
    }

    // A copy of the first object of the type's albums for which test holds (the album's own
    // object once loaded), or null.
    template <class T> T* Find(ResTypeId id, const std::function<bool(T*)>& test = nullptr)
    {
        CResType* type = dm->FindResType(id);
        if (!type) return nullptr;
        COVAlbumList& albums = type->GetAlbumList(FALSE);
        for (POSITION pa = albums.GetHeadPosition(); pa;) {
            COVAlbum* album = albums.GetNext(pa);
            // An album that does not load is passed over, so one bad album shows up only if no
            // other holds a match.
            if (!dm->LoadAlbum(album, nullptr, 0)) continue;
            for (POSITION po = album->GetObjectList().GetHeadPosition(); po;) {
                auto* obj = dynamic_cast<T*>(album->GetObjectList().GetNext(po));
                // The test sees the album's own object, not the copy, so a test that loads it
                // should unload it again.
                if (obj && (!test || test(obj))) return static_cast<T*>(obj->Clone());
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(DataSetAlbums, PhotoInAStencilBehindAnEllipticMat)
{
    CPicture* photo = Find<CPicture>(ResTypeId::Photo);
    ASSERT_NE(photo, nullptr);
    CStencil* stencil = Find<CStencil>(ResTypeId::Stencil);
    ASSERT_NE(stencil, nullptr);
    CMat* mat = Find<CMat>(ResTypeId::Mat, [](CMat* m) {
        // The definition text is read only after a successful load. The unload follows in either
        // case, which leaves the album's mat as it was found.
        const bool elliptic = m->Load() && m->GetDefinitionText().CompareNoCase("ellipse") == 0;
        m->Unload();
        return elliptic;
    });
    ASSERT_NE(mat, nullptr) << "a mat with an elliptic window";

    CDrawPicture obj(CRect(0, 0, 400, 500), photo);
    obj.SetStencil(stencil);
    obj.SetFrame(mat);
    ASSERT_TRUE(obj.LoadResources());
    ASSERT_TRUE(obj.HasDisplayDib());
    Surface s(400, 500);
    obj.Draw(CRect(0, 0, 400, 500), &s.dc);
    // The frame's gold in the corner, the photo in the middle of the window.
    const COLORREF corner = s.At(25, 25), middle = s.At(200, 250);
    // An untouched white corner would pass the red check with 255 but fail the blue one, so the
    // two together prove that the frame was painted.
    EXPECT_GT(GetRValue(corner), 150);
    EXPECT_LT(GetBValue(corner), 100);
    EXPECT_NE(middle, kWhite);
    // A middle unlike the corner shows that the mat's window is open and not covered by the frame.
    EXPECT_NE(middle, corner);
}

TEST_F(DataSetAlbums, MaskedClipartCoversThePageWithItsWhiteParts)
{
    CClipart* snowman =
        Find<CClipart>(ResTypeId::Clipart, [](CClipart* c) { return c->GetUrl().Find("schneemann") >= 0; });
    ASSERT_NE(snowman, nullptr);
    CDrawClipart obj(CRect(0, 0, 300, 300), snowman);
    ASSERT_TRUE(obj.LoadResources());
    // The mask is read through the test's own pointer, after LoadResources on the object that was
    // given the clipart.
    ASSERT_NE(snowman->GetMask(), nullptr);
    EXPECT_EQ(snowman->GetMask()->GetHeader()->biBitCount, 1) << "the mask comes from the .msk file";
    // On a white page the figure's white parts could not be told from places never painted, hence
    // the blue one.
    Surface s(300, 300, kBlue);
    obj.Draw(CRect(0, 0, 300, 300), &s.dc);
    EXPECT_EQ(s.At(150, 225), kWhite) << "the snowman's body stays white on blue";
    EXPECT_EQ(s.At(20, 280), kBlue) << "beside the figure the page shows";
    EXPECT_EQ(s.At(280, 20), kBlue);
    // At least a third of the page, more than 30000 of 90000 pixels, must stay blue; a clipart
    // drawn without its mask would cover its whole rectangle.
    EXPECT_GT(s.CountOf(kBlue), 300 * 300 / 3);
}

TEST_F(DataSetAlbums, OutlineIsColouredIn)
{
    COutline* outline = Find<COutline>(ResTypeId::Outline);
    ASSERT_NE(outline, nullptr);
    CDrawOutline obj(CRect(0, 0, 400, 400), outline);
    ASSERT_TRUE(obj.LoadResources());
    // Some area inside the drawing can be coloured.
    CPoint inside(-1, -1);
    // The break leaves only the inner loop; the condition on inside.x then ends the outer one. If
    // nothing fillable is hit, inside stays at -1 and the assertion below stops the test.
    for (int y = 10; y < 390 && inside.x < 0; y += 7)
        for (int x = 10; x < 390; x += 7)
            if (outline->IsFillableAt(CPoint(x, y))) {
                inside = CPoint(x, y);
                break;
            }
    ASSERT_GE(inside.x, 0);
    ASSERT_TRUE(obj.SetAreaColorAt(inside, RGB(255, 0, 0)));
    Surface s(400, 400);
    obj.Draw(CRect(0, 0, 400, 400), &s.dc);
    // The object starts at 0,0 and one unit is one pixel, so the point that was coloured is also
    // the pixel to read.
    EXPECT_EQ(s.At(inside.x, inside.y), RGB(255, 0, 0));
    EXPECT_GT(s.CountOf(RGB(0, 0, 0)), 500) << "the contour";
}

TEST_F(DataSetAlbums, BackgroundsCoverThePage)
{
    for (ResTypeId id : {ResTypeId::Background, ResTypeId::DPBackground}) {
        SCOPED_TRACE(int(id));
        CBackground* bg = Find<CBackground>(id);
        ASSERT_NE(bg, nullptr);
        if (id == ResTypeId::DPBackground) {
            // Find casts to CBackground only, so a plain background filed under this type would
            // get through; this demands the narrower class.
            EXPECT_NE(dynamic_cast<CDPBackground*>(bg), nullptr);
        }
        CDrawBackground page(bg);
        ASSERT_TRUE(page.LoadResources());
        Surface s(300, 200);
        ASSERT_TRUE(page.DrawBackground(&s.dc, CRect(0, 0, 300, 200), CRect(0, 0, 300, 200)));
        // Fewer than 30000 of the 60000 pixels may be pure white. Light tints do not count as
        // white, so a pale background still passes.
        EXPECT_LT(s.CountOf(kWhite), 300 * 200 / 2);
    }
}
