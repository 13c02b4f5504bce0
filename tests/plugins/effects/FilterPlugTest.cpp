// The effect plug-in, loaded as the program loads it: its effects, applying them, regions,
// progress and cancelling; and the export table's names for both plug-in kinds.
#include "platform/base/GlobalMemory.h"
#include "platform/base/Module.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageEffects.h"
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "plugins/common/PluginExports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Loads the plug-in once for the whole suite and finds its functions by their exported names. The
// tests share the module, the apply function and the list of offered effects. The listed effects
// belong to the plug-in, so tests read them as const and change copies made by Effect. Pointers
// from the list and the function pointers are good only until the suite is torn down.
class FilterPlug : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_module = LoadLibrary(ORVIK_FILTERPLUG);
        ASSERT_NE(s_module, nullptr);
        auto load = reinterpret_cast<PFN_LoadLibraries>(GetProcAddress(s_module, PLUGIN_EXPORT_LoadLibraries));
        ASSERT_NE(load, nullptr);
        // The plug-in's own set-up runs before its effects are asked for or applied.
        ASSERT_TRUE(load());
        s_apply = reinterpret_cast<PFN_ApplyEffect>(GetProcAddress(s_module, PLUGIN_EXPORT_ApplyEffect));
        auto list =
            reinterpret_cast<PFN_GetEffectsAvailable>(GetProcAddress(s_module, PLUGIN_EXPORT_GetEffectsAvailable));
        ASSERT_NE(s_apply, nullptr);
        ASSERT_NE(list, nullptr);
        // The test creates the list and the plug-in fills it with pointers. Deleting the list
        // later frees its nodes, not the effects.
        s_effects = new CTypedPtrList<CObList, CEffect*>;
        list(*s_effects);
    }
    static void TearDownTestSuite()
    {
        delete s_effects; // the effects themselves are the plug-in's
        FreeLibrary(s_module);
    }

    // Finds an effect by its exact name, case included, and gives null when there is none. GetNext
    // returns the current entry and moves pos on, so the loop ends when pos turns null.
    static const CEffect* Offered(const char* name)
    {
        for (POSITION pos = s_effects->GetHeadPosition(); pos;) {
            const CEffect* e = s_effects->GetNext(pos);
            if (e->m_strName == name) return e;
        }
        return nullptr;
    }
    // A copy of an offered effect with its first parameter set.
    static std::unique_ptr<CEffect> Effect(const char* name, int value)
    {
        // An ASSERT can't be used in a function that returns a value. An unknown name is therefore
        // reported, and the test goes on with a bare effect without parameters instead of a null
        // pointer.
        const CEffect* e = Offered(name);
        EXPECT_NE(e, nullptr) << name;
        std::unique_ptr<CEffect> copy(e ? e->Clone() : new CEffect(name));
        // The flag is set here as well, so the copy agrees with the offered effect whatever Clone
        // carries over. It decides whether a progress callback is used.
        copy->m_bNeedsPictureWindow = e && e->m_bNeedsPictureWindow;
        if (copy->GetParamCount() > 0) copy->GetParam(0)->m_nValue = value;
        return copy;
    }
    // Takes over the picture the plug-in created; null stands for a failed or cancelled effect.
    // The picture is deleted on this side, so test and plug-in have to share one heap.
    static std::unique_ptr<CPictureInfo> Apply(const CPictureInfo* picture, const CEffect& effect)
    {
        return std::unique_ptr<CPictureInfo>(s_apply(picture, effect));
    }

    static HMODULE s_module;
    static PFN_ApplyEffect s_apply;
    static CTypedPtrList<CObList, CEffect*>* s_effects;
};

HMODULE FilterPlug::s_module = nullptr;
PFN_ApplyEffect FilterPlug::s_apply = nullptr;
CTypedPtrList<CObList, CEffect*>* FilterPlug::s_effects = nullptr;

// A bottom-up packed DIB of w x h pixels at 24 bits (or 8 bits with a grey palette); pixel (x, y)
// counted from the top line.
std::unique_ptr<CPictureInfo> Picture(LONG w, LONG h, int bits = 24)
{
    // Rows are padded to 4 bytes: 33 pixels at 24 bits are 99 bytes and take 100.
    const DWORD stride = (DWORD)((w * bits + 31) / 32 * 4);
    const DWORD table = bits == 8 ? 256 * 4 : 0;
    // The vector starts out zeroed, so the padding bytes are 0 in each picture and whole blocks
    // can be compared.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + table + stride * (DWORD)h);
    BITMAPINFOHEADER hd = {};
    hd.biSize = sizeof hd;
    hd.biWidth = w;
    hd.biHeight = h;
    hd.biPlanes = 1;
    hd.biBitCount = (WORD)bits;
    hd.biSizeImage = stride * (DWORD)h;
    std::memcpy(dib.data(), &hd, sizeof hd);
    BYTE* colours = dib.data() + sizeof hd;
    // Each palette entry is grey with its own index as level, so at 8 bits a pixel value is also
    // its brightness. The fourth byte stays 0.
    for (DWORD i = 0; i < table / 4; ++i) colours[4 * i] = colours[4 * i + 1] = colours[4 * i + 2] = (BYTE)i;
    BYTE* rows = colours + table;
    for (LONG y = 0; y < h; ++y) {
        BYTE* p = rows + (size_t)(h - 1 - y) * stride;
        for (LONG x = 0; x < w; ++x) {
            if (bits == 8) {
                // The values stay between 40 and 199.
                p[x] = (BYTE)(40 + (x * 7 + y * 3) % 160);
            } else {
                // Blue varies along the line, green from line to line, and red alternates in 3 x 3
                // blocks, which gives blurring and mosaic edges to work on. The channels lie
                // between 30 and 210, so brightness can move them either way.
                p[3 * x] = (BYTE)(30 + x * 5 % 180);
                p[3 * x + 1] = (BYTE)(60 + y * 9 % 150);
                p[3 * x + 2] = (BYTE)(((x / 3 + y / 3) & 1) ? 210 : 50);
            }
        }
    }
    auto pic = std::make_unique<CPictureInfo>();
    EXPECT_TRUE(pic->CopyOutside(dib.data(), dib.size()));
    return pic;
}

// The colour of pixel (x, y) from the top of a 24-bit bottom-up picture.
COLORREF PixelAt(const CPictureInfo& p, LONG x, LONG y)
{
    // This works for a positive biHeight and 24 bits; a top-down or paletted picture would be read
    // at the wrong place. The bytes are stored as blue, green, red and swapped for RGB.
    const BITMAPINFOHEADER* h = p.GetHeader();
    const DWORD stride = (DWORD)((h->biWidth * 24 + 31) / 32 * 4);
    const BYTE* px = p.GetBits() + (size_t)(h->biHeight - 1 - y) * stride + 3 * (size_t)x;
    return RGB(px[2], px[1], px[0]);
}

std::vector<BYTE> Bytes(const CPictureInfo& p) { return std::vector<BYTE>(p.GetData(), p.GetData() + p.GetSize()); }

// Size, depth and pixel rows, without the header's resolution fields.
std::vector<BYTE> Pixels(const CPictureInfo& p)
{
    const BITMAPINFOHEADER* h = p.GetHeader();
    // Width and height are cut to one byte, which is enough to tell apart pictures with sides
    // below 256 pixels.
    std::vector<BYTE> out = {(BYTE)h->biWidth, (BYTE)h->biHeight, (BYTE)h->biBitCount};
    // Runs to the end of the block, so row padding and bytes behind the rows are compared as well.
    out.insert(out.end(), p.GetBits(), p.GetData() + p.GetSize());
    return out;
}

TEST_F(FilterPlug, OffersItsEffectsInOrderWithTheirParameters)
{
    struct Expected
    {
        const char* name;
        int value, min, max;
        const char *minText, *maxText;
    };
    const Expected expected[] = {
        {"Mosaik", 1, 1, 30, "min", "max"},
        {"Verschwimmen", 1, 1, 20, "1", "20"},
        {"Kontrast", 0, -1000, 1000, "-1000", "1000"},
        {"Einstrahlung", 256, 0, 256, "0", "256"},
        {"Posterize", 2, 2, 20, "min", "max"},
        {"Helligkeit", 0, -1000, 1000, "-1000", "1000"},
        {"Farbverschiebung", 0, -180, 180, "-180", "180"},
        {"Farbsättigung", 0, -1000, 1000, "-1000", "1000"},
        {"Histo-Kontrast", 0, -1000, 1000, "-1000", "1000"},
        {"Gamma-Korrektur", 100, 1, 1000, "1", "1000"},
        {"Unschärfe", 0, 0, 30, "min", "max"},
        {"Schärfe", 0, -1000, 1000, "-1000", "1000"},
        {"rote Augen entfernen", 150, 110, 200, "110", "200"},
    };
    // The loop below fetches one effect for each expected row without testing pos, so the counts
    // must agree first.
    ASSERT_EQ(s_effects->GetCount(), (INT_PTR)std::size(expected));
    POSITION pos = s_effects->GetHeadPosition();
    for (const Expected& x : expected) {
        const CEffect* e = s_effects->GetNext(pos);
        EXPECT_EQ(e->m_strName, x.name);
        // Only red-eye removal works in the picture window.
        EXPECT_EQ(e->m_bNeedsPictureWindow, std::string(x.name) == "rote Augen entfernen") << x.name;
        EXPECT_EQ(e->m_pRegion, nullptr);
        EXPECT_EQ(e->m_nRegionKind, EFFECT_REGION_RECT);
        EXPECT_EQ(e->m_pfnStatus, nullptr);
        // An offered effect already has a picture holder, but an empty one: the pointer can be
        // used, while the picture in it is not valid.
        ASSERT_NE(e->m_pPicture, nullptr);
        EXPECT_FALSE(e->m_pPicture->IsValid());
        const CEffectParam* p = e->GetParam(0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_nId, 1);
        EXPECT_EQ(p->m_nValue, x.value) << x.name;
        // For a range the value list holds just the two limits, head and tail, and the name list
        // their labels in the same order.
        ASSERT_EQ(p->m_Values.GetCount(), 2);
        EXPECT_EQ(p->m_Values.GetHead(), x.min) << x.name;
        EXPECT_EQ(p->m_Values.GetTail(), x.max) << x.name;
        EXPECT_EQ(p->m_Names.GetHead(), x.minText);
        EXPECT_EQ(p->m_Names.GetTail(), x.maxText);
        EXPECT_EQ(e->GetParamCount(), std::string(x.name) == "rote Augen entfernen" ? 2 : 1);
    }
    // The second parameter is a choice, not a range: its list holds six values, each with a name.
    const CEffectParam* colour = Offered("rote Augen entfernen")->GetParam(1);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->m_nId, 2);
    EXPECT_EQ(colour->m_nValue, 0);
    const std::vector<std::pair<int, const char*>> colours = {{0, "Schwarz"},     {9075523, "Türkis"},
                                                              {5925526, "Braun"}, {10139322, "Grau"},
                                                              {6067289, "Grün"},  {9854300, "Blau"}};
    ASSERT_EQ(colour->m_Values.GetCount(), (INT_PTR)colours.size());
    // The value and name lists run in parallel, so both positions have to move on in step.
    POSITION v = colour->m_Values.GetHeadPosition(), n = colour->m_Names.GetHeadPosition();
    for (const auto& c : colours) {
        EXPECT_EQ(colour->m_Values.GetNext(v), c.first);
        EXPECT_EQ(colour->m_Names.GetNext(n), c.second);
    }
    // The export table knows this name, but this plug-in doesn't export the function, and a caller
    // must expect null for it.
    EXPECT_EQ(GetProcAddress(s_module, PLUGIN_EXPORT_GetPluginVersion), nullptr);
}

TEST_F(FilterPlug, EveryOfferedEffectGivesANewPictureAndLeavesTheInput)
{
    // A row of 33 pixels has one padding byte, so the unpadded and the padded row length differ.
    auto picture = Picture(33, 21);
    const std::vector<BYTE> before = Bytes(*picture);
    for (POSITION pos = s_effects->GetHeadPosition(); pos;) {
        const CEffect* offered = s_effects->GetNext(pos);
        const CEffectParam* p = offered->GetParam(0);
        // The value at three quarters of the range changes every effect.
        const int value = p->m_Values.GetHead() + (p->m_Values.GetTail() - p->m_Values.GetHead()) * 3 / 4;
        // For the mosaic the value is 1 + 29 * 3 / 4 = 22 in whole numbers, for contrast -1000 +
        // 1500 = 500. Both are away from the values at which the effects are offered.
        auto effect = Effect(offered->m_strName, value);
        auto out = Apply(picture.get(), *effect);
        ASSERT_NE(out, nullptr) << offered->m_strName;
        EXPECT_NE(out.get(), picture.get());
        EXPECT_EQ(out->GetWidth(), 33);
        EXPECT_EQ(out->GetHeight(), 21);
        EXPECT_TRUE(out->IsSound());
        EXPECT_NE(Bytes(*out), before) << offered->m_strName;
        // Checked after each effect, since the same input serves the whole loop and a change by
        // one effect would spoil the later comparisons.
        EXPECT_EQ(Bytes(*picture), before) << offered->m_strName;
    }
}

TEST_F(FilterPlug, NamesAndValuesThatDecideTheResult)
{
    auto picture = Picture(16, 12);
    // Solarisation at its default value comes back unchanged.
    auto same = Apply(picture.get(), *Offered("Einstrahlung"));
    ASSERT_NE(same, nullptr);
    // Compares without the header, whose resolution fields may differ between input and result.
    EXPECT_EQ(Pixels(*same), Pixels(*picture));
    // Names compare without regard to case, the umlauts too.
    CEffect upper("KONTRAST"), lower("farbsÄttigung");
    // These effects are built by hand and not cloned, so applying depends on the name and the
    // parameter value, not on the effect coming from the plug-in's list.
    upper.AddParam(1, 500, -1000, "", 1000, "");
    lower.AddParam(1, -1000, -1000, "", 1000, "");
    auto a = Apply(picture.get(), upper), b = Apply(picture.get(), *Effect("Kontrast", 500));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Bytes(*a), Bytes(*b));
    auto grey = Apply(picture.get(), lower);
    ASSERT_NE(grey, nullptr);
    const COLORREF c = PixelAt(*grey, 3, 4);
    // Saturation at its lower limit removes the colour, so the three channels must be equal. That
    // shows the mixed-case name reached the right effect.
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c));
    // Anti-aliasing is known though not offered.
    CEffect aa("Anti-Aliasing");
    aa.AddParam(1, 20, 0, "", 255, "");
    aa.AddParam(2, 3, 1, "", 9, "");
    EXPECT_NE(Apply(picture.get(), aa), nullptr);

    // Failures give no picture.
    CEffect unknown("Wirbel"), bare("Mosaik");
    // The unknown effect gets a valid parameter, so its name is the only reason for the failure.
    unknown.AddParam(1, 5, 1, "", 30, "");
    EXPECT_EQ(Apply(picture.get(), unknown), nullptr);
    EXPECT_EQ(Apply(picture.get(), bare), nullptr); // no parameter to read
    EXPECT_EQ(Apply(nullptr, *Effect("Mosaik", 4)), nullptr);
    CPictureInfo empty;
    EXPECT_EQ(Apply(&empty, *Effect("Mosaik", 4)), nullptr);
    // The smallest mosaic value offered is 1.
    EXPECT_EQ(Apply(picture.get(), *Effect("Mosaik", 0)), nullptr); // outside what the toolkit takes
}

TEST_F(FilterPlug, RegionsAreRectanglesOrEllipsesCountedFromTheTop)
{
    auto picture = Picture(30, 20);
    // Right and bottom are exclusive, so the rectangle covers 20 x 6 pixels. The ellipse inside it
    // has its centre at (15, 5) and radii of 10 and 3, the numbers used below.
    const RECT r = {5, 2, 25, 8}; // top row 0
    struct Case
    {
        int kind;
        std::function<bool(LONG, LONG)> inside;
    };
    const Case cases[] = {
        {EFFECT_REGION_RECT, [&](LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }},
        {EFFECT_REGION_ELLIPSE,
         [&](LONG x, LONG y) {
             // Measures from the centre of the pixel, hence the 0.5. Pixel (14, 4) gives dx =
             // -0.05 and dy = -0.17 and lies well inside, while the corner (5, 2) gives a sum of
             // about 1.6 and lies outside.
             const double dx = (x + 0.5 - 15) / 10.0, dy = (y + 0.5 - 5) / 3.0;
             return dx * dx + dy * dy < 1.0;
         }},
        {0, [](LONG, LONG) { return true; }}, // other kinds: the whole picture
    };
    for (const Case& c : cases) {
        // No channel of the test picture is at 255, so brightening changes each pixel it reaches,
        // and a changed colour marks the region exactly.
        auto effect = Effect("Helligkeit", 600);
        effect->SetRegion(&r, c.kind);
        auto out = Apply(picture.get(), *effect);
        ASSERT_NE(out, nullptr);
        for (LONG y = 0; y < 20; ++y)
            for (LONG x = 0; x < 30; ++x) {
                const bool changed = PixelAt(*out, x, y) != PixelAt(*picture, x, y);
                // Pixels on the ellipse's rim may go either way.
                const double dx = (x + 0.5 - 15) / 10.0, dy = (y + 0.5 - 5) / 3.0, d = dx * dx + dy * dy;
                if (c.kind == EFFECT_REGION_ELLIPSE && d > 0.8 && d < 1.25) continue;
                // Stops at the first wrong pixel; going on could report up to 600 of them for one
                // mistake.
                ASSERT_EQ(changed, c.inside(x, y)) << "kind " << c.kind << " at " << x << "," << y;
            }
    }
    // An empty rectangle sets no region.
    auto effect = Effect("Helligkeit", 600);
    const RECT none = {0, 0, 0, 0};
    effect->SetRegion(&none);
    auto out = Apply(picture.get(), *effect);
    ASSERT_NE(out, nullptr);
    // The bottom right corner is far from the empty rectangle at the origin, so a change there
    // shows that the effect ran over the picture without a region.
    EXPECT_NE(PixelAt(*out, 29, 19), PixelAt(*picture, 29, 19));
}

// Counts the calls of Proceed and Stop. The test sets it back to 0 before each run, so a count
// belongs to one Apply.
int g_percentCalls = 0;
// A return value of 1 lets the effect go on.
int Proceed(int, void*)
{
    ++g_percentCalls;
    return 1;
}
// The negative return value cancels the effect.
int Stop(int, void*)
{
    ++g_percentCalls;
    return -100;
}
// Stands for a callback some caller installed earlier. The test checks its address and its user
// pointer after the effects have run.
int Outer(int, void*) { return 1; }

TEST_F(FilterPlug, ProgressCallbackRunsAndCancels)
{
    auto picture = Picture(200, 150);
    int marker = 0;
    // Installed before the first run, so that each Apply, the cancelled one included, has
    // something to put back.
    ImgSetStatusCallback(Outer, &marker);

    // The callback is used for effects that work in the picture window.
    auto effect = Effect("Unschärfe", 5);
    // Blur is offered without this flag; it is set by hand to make the plug-in use the callback.
    effect->m_bNeedsPictureWindow = true;
    effect->SetProgressCallback(Proceed);
    g_percentCalls = 0;
    EXPECT_NE(Apply(picture.get(), *effect), nullptr);
    EXPECT_GT(g_percentCalls, 10);

    effect->SetProgressCallback(Stop);
    g_percentCalls = 0;
    EXPECT_EQ(Apply(picture.get(), *effect), nullptr);
    // The first call already asks for the stop, and no second call may follow. Cancelling gives no
    // picture, not a half-finished one.
    EXPECT_EQ(g_percentCalls, 1);

    // Without the flag the callback is not used.
    effect->m_bNeedsPictureWindow = false;
    g_percentCalls = 0;
    // Stop is still set on the effect. That a picture comes back and the count stays 0 shows that
    // the flag alone keeps the callback out.
    EXPECT_NE(Apply(picture.get(), *effect), nullptr);
    EXPECT_EQ(g_percentCalls, 0);

    // The callback that was installed before is back.
    void* user = nullptr;
    EXPECT_EQ(ImgGetStatusCallback(&user), &Outer);
    EXPECT_EQ(user, &marker);
    // marker is a local variable, so its address must not stay installed beyond this test.
    ImgSetStatusCallback(nullptr, nullptr);
}

TEST_F(FilterPlug, PalettedPicturesComeBackInFullColour)
{
    auto picture = Picture(10, 10, 8);
    auto out = Apply(picture.get(), *Effect("Helligkeit", 200));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetHeader()->biBitCount, 24);
    const BYTE grey = picture->GetBits()[(9 - 2) * 12 + 3]; // (3, 2) from the top
    // A brightness of 200 out of 1000 adds 200 * 255 / 1000 = 51, so 67 becomes 118 in all three
    // channels, well short of the upper limit.
    EXPECT_EQ(PixelAt(*out, 3, 2), RGB(grey + 51, grey + 51, grey + 51));
}

// Uses a module of its own and not the effect plug-in, which lacks at least one of these exports.
// A misspelt name in the table would give null here.
TEST(PluginExports, EveryNameInTheTableIsTheFunctionsName)
{
    HMODULE m = LoadLibrary(ORVIK_EXPORT_NAMES_MODULE);
    ASSERT_NE(m, nullptr);
    for (const char* name :
         {PLUGIN_EXPORT_LoadLibraries, PLUGIN_EXPORT_GetOpenExtensionsAvailable,
          PLUGIN_EXPORT_GetSaveExtensionsAvailable, PLUGIN_EXPORT_LoadFile, PLUGIN_EXPORT_LoadFileAs,
          PLUGIN_EXPORT_LoadFromMemory, PLUGIN_EXPORT_SaveFile, PLUGIN_EXPORT_SaveFileInMemory,
          PLUGIN_EXPORT_CreateThumbnailForFile, PLUGIN_EXPORT_CreateThumbnailFromMemory,
          PLUGIN_EXPORT_ExtensionHasQuality, PLUGIN_EXPORT_GetColorDepthsForExtension,
          PLUGIN_EXPORT_CountColorsUsedFile, PLUGIN_EXPORT_CountColorsUsedMemory, PLUGIN_EXPORT_GetEffectsAvailable,
          PLUGIN_EXPORT_ApplyEffect, PLUGIN_EXPORT_GetPluginVersion})
        EXPECT_NE(GetProcAddress(m, name), nullptr) << name;
    FreeLibrary(m);
}

} // namespace

// The effect works on a copy of the holder's own rows: the result is byte for byte what the
// toolkit's conversion, the effect and the toolkit's packed DIB give, whatever the header holds
// (resolutions, a colour count or trailing bytes after the rows of a 24-bit picture).
TEST_F(FilterPlug, ResultIsTheToolkitsPackedDibOfTheChangedPicture)
{
    // With 37 pixels a row has 111 bytes and one of padding, so the comparison covers the padding
    // too.
    std::unique_ptr<CPictureInfo> plain = Picture(37, 23);
    struct Variant
    {
        const char* what;
        LONG xppm, yppm;
        DWORD clrUsed, trailing;
    } variants[] = {{"plain", 0, 0, 0, 0},
                    {"resolution", 2835, 3937, 0, 0},
                    {"odd resolution", 1234, 77, 0, 0},
                    {"colour count", 2835, 2835, 2, 0},
                    {"trailing bytes", 0, 0, 0, 9}};
    for (const Variant& v : variants) {
        // The block is put together anew from the header, the colour entries, the rows and the
        // trailing bytes, in this order.
        std::vector<BYTE> dib(plain->GetData(), plain->GetData() + sizeof(BITMAPINFOHEADER));
        // A count of 2 puts 8 bytes between header and rows. Plug-in and toolkit read the same
        // block, so they have to agree on where the rows start.
        dib.resize(dib.size() + 4 * v.clrUsed, 0x55);
        dib.insert(dib.end(), plain->GetBits(), plain->GetData() + plain->GetSize());
        dib.resize(dib.size() + v.trailing, 0x77);
        // The pointer is taken after the last resize, because growing the vector may move its
        // bytes.
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
        h->biXPelsPerMeter = v.xppm;
        h->biYPelsPerMeter = v.yppm;
        h->biClrUsed = v.clrUsed;
        CPictureInfo input;
        ASSERT_TRUE(input.CopyOutside(dib.data(), dib.size())) << v.what;
        // 7 lies within the range of all three effects, so one value serves the whole loop.
        for (const char* name : {"Helligkeit", "Unschärfe", "Mosaik"}) {
            std::unique_ptr<CPictureInfo> got = Apply(&input, *Effect(name, 7));
            ASSERT_TRUE(got) << v.what << " " << name;
            ToolkitBitmap b;
            ASSERT_EQ(ImgFromPackedDib(&b, input.GetData(), input.GetSize(), 24), IMG_SUCCESS);
            // The last branch takes whatever name is left. A name added to the loop needs a branch
            // of its own here, or it would be compared with the mosaic.
            if (std::strcmp(name, "Helligkeit") == 0)
                ImgBrightness(&b, 7);
            else if (std::strcmp(name, "Unschärfe") == 0)
                ImgGaussianBlur(&b, 7);
            else
                ImgMosaic(&b, 7);
            HGLOBAL want = ImgToPackedDib(&b);
            ASSERT_NE(want, nullptr);
            const BYTE* w = static_cast<const BYTE*>(GlobalLock(want));
            // The whole global block is compared, its size included, so the plug-in's picture may
            // not be a byte longer or shorter than the toolkit's.
            EXPECT_EQ(Bytes(*got), std::vector<BYTE>(w, w + GlobalSize(want))) << v.what << " " << name;
            GlobalUnlock(want);
            // The packed DIB belongs to the test, which unlocks it before freeing it.
            GlobalFree(want);
        }
    }
}

TEST_F(FilterPlug, LargePictureGivesTheToolkitsResult)
{
    // Above the row pool's split threshold, with row padding: the threaded pass from the input
    // into the new block against the toolkit's pass in place.
    std::unique_ptr<CPictureInfo> input = Picture(1801, 1601);
    const std::vector<BYTE> before = Bytes(*input);
    const struct
    {
        const char* name;
        int value;
        // Does the same work directly in the toolkit. The value is written out again in each
        // lambda, so it has to be changed together with the one beside it.
        std::function<int(ToolkitBitmap*)> toolkit;
    } cases[] = {
        {"Helligkeit", 200, [](ToolkitBitmap* b) { return ImgBrightness(b, 200); }},
        {"Farbsättigung", 500, [](ToolkitBitmap* b) { return ImgSaturation(b, 500); }},
        {"Mosaik", 10, [](ToolkitBitmap* b) { return ImgMosaic(b, 10); }},
        {"Unschärfe", 10, [](ToolkitBitmap* b) { return ImgGaussianBlur(b, 10); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CPictureInfo> got = Apply(input.get(), *Effect(c.name, c.value));
        ASSERT_TRUE(got) << c.name;
        ToolkitBitmap b;
        ASSERT_EQ(ImgFromPackedDib(&b, input->GetData(), input->GetSize(), 24), IMG_SUCCESS);
        // The reference must have succeeded itself; otherwise the comparison would be made with an
        // unfinished bitmap.
        ASSERT_EQ(c.toolkit(&b), IMG_SUCCESS) << c.name;
        HGLOBAL want = ImgToPackedDib(&b);
        ASSERT_NE(want, nullptr);
        const BYTE* w = static_cast<const BYTE*>(GlobalLock(want));
        // Compared as a plain truth value, so a failure names the effect but shows no bytes.
        EXPECT_TRUE(Bytes(*got) == std::vector<BYTE>(w, w + GlobalSize(want))) << c.name;
        GlobalUnlock(want);
        GlobalFree(want);
        // The threads read the input while the new block is written, so the input has to come
        // through each effect unchanged; the next one starts from it again.
        EXPECT_TRUE(Bytes(*input) == before) << c.name;
    }
}
