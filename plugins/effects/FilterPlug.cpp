// The effect plug-in: the effects it offers and their application through the imaging toolkit.
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImageEffects.h"
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "plugins/common/PluginExports.h"
#include "plugins/common/PluginImaging.h"

#include <cstring>
#include <memory>

namespace {

// What applies an effect: the toolkit call, given the first and second parameter values.
enum class Operation {
    Mosaic,
    Average,
    Contrast,
    Solarize,
    Posterize,
    Brightness,
    Hue,
    Saturation,
    HistoContrast,
    Gamma,
    GaussianBlur,
    Sharpen,
    RedEye,
    AntiAlias
};

struct Offered
{
    const char* name;
    Operation operation;
    int defaultValue, minimum, maximum;
    const char *minText, *maxText;
};

// In the order the program lists them.
const Offered kOffered[] = {
    {"Mosaik", Operation::Mosaic, 1, 1, 30, "min", "max"},
    {"Verschwimmen", Operation::Average, 1, 1, 20, "1", "20"},
    {"Kontrast", Operation::Contrast, 0, -1000, 1000, "-1000", "1000"},
    {"Einstrahlung", Operation::Solarize, 256, 0, 256, "0", "256"},
    {"Posterize", Operation::Posterize, 2, 2, 20, "min", "max"},
    {"Helligkeit", Operation::Brightness, 0, -1000, 1000, "-1000", "1000"},
    {"Farbverschiebung", Operation::Hue, 0, -180, 180, "-180", "180"},
    {"Farbsättigung", Operation::Saturation, 0, -1000, 1000, "-1000", "1000"},
    {"Histo-Kontrast", Operation::HistoContrast, 0, -1000, 1000, "-1000", "1000"},
    {"Gamma-Korrektur", Operation::Gamma, 100, 1, 1000, "1", "1000"},
    {"Unschärfe", Operation::GaussianBlur, 0, 0, 30, "min", "max"},
    {"Schärfe", Operation::Sharpen, 0, -1000, 1000, "-1000", "1000"},
    {"rote Augen entfernen", Operation::RedEye, 150, 110, 200, "110", "200"},
};

// Known to ApplyEffect but not offered.
const char kAntiAliasing[] = "Anti-Aliasing";

// Replacement colours of the red-eye effect.
const struct
{
    COLORREF colour;
    const char* name;
} kEyeColours[] = {
    {RGB(0, 0, 0), "Schwarz"},    {RGB(67, 123, 138), "Türkis"}, {RGB(150, 106, 90), "Braun"},
    {RGB(186, 182, 154), "Grau"}, {RGB(89, 148, 92), "Grün"},    {RGB(92, 93, 150), "Blau"},
};

// The plug-in's own effects, built when the library is loaded and deleted when it is unloaded.
class EffectTable
{
public:
    EffectTable()
    {
        for (const Offered& o : kOffered) {
            CEffect* e = new CEffect(o.name);
            e->AddParam(1, o.defaultValue, o.minimum, o.minText, o.maximum, o.maxText);
            if (o.operation == Operation::RedEye) {
                CEffectParam* colour = new CEffectParam(2, 0);
                for (const auto& c : kEyeColours) colour->AddChoice((int)c.colour, c.name);
                e->AddParam(colour);
            }
            e->m_bNeedsPictureWindow = o.operation == Operation::RedEye;
            // The plug-in carries no sample pictures: each effect has an empty holder.
            e->m_pPicture = new CPictureInfo;
            m_effects.AddTail(e);
        }
    }
    ~EffectTable()
    {
        while (!m_effects.IsEmpty()) delete m_effects.RemoveHead();
    }
    EffectTable(const EffectTable&) = delete;
    EffectTable& operator=(const EffectTable&) = delete;

    const CTypedPtrList<CObList, CEffect*>& Effects() const { return m_effects; }

private:
    CTypedPtrList<CObList, CEffect*> m_effects;
};

EffectTable g_table;

bool FindOperation(const CString& name, Operation& operation)
{
    for (const Offered& o : kOffered)
        if (name.CompareNoCase(o.name) == 0) {
            operation = o.operation;
            return true;
        }
    if (name.CompareNoCase(kAntiAliasing) == 0) {
        operation = Operation::AntiAlias;
        return true;
    }
    return false;
}

// The effect from s into b (the same bitmap for an effect in place).
int Run(const ToolkitBitmap& s, ToolkitBitmap& b, Operation operation, const CEffect& effect)
{
    // Every operation needs the first parameter; red eyes and anti-aliasing the second too.
    const CEffectParam* first = effect.GetParam(0);
    if (!first) return IMG_ERR_INVALID_PARAMETER;
    const int value = first->m_nValue;
    const CEffectParam* second = effect.GetParam(1);
    switch (operation) {
    case Operation::Mosaic: return ImgMosaic(&s, &b, value);
    case Operation::Average: return ImgAverage(&s, &b, value);
    case Operation::Contrast: return ImgContrast(&s, &b, value);
    case Operation::Solarize:
        // Outside 0 .. 255 (the default 256) the picture stays as it is (255 changes nothing).
        return ImgSolarize(&s, &b, value < 0 || value > 255 ? 255 : value);
    case Operation::Posterize: return ImgPosterize(&s, &b, value);
    case Operation::Brightness: return ImgBrightness(&s, &b, value);
    case Operation::Hue: return ImgHueShift(&s, &b, value);
    case Operation::Saturation: return ImgSaturation(&s, &b, value);
    case Operation::HistoContrast: return ImgHistoContrast(&s, &b, value);
    case Operation::Gamma: return ImgGammaCorrect(&s, &b, value);
    case Operation::GaussianBlur: return ImgGaussianBlur(&s, &b, value);
    case Operation::Sharpen: return ImgSharpen(&s, &b, value);
    case Operation::RedEye:
        return second ? ImgRemoveRedEye(&s, &b, (COLORREF)second->m_nValue, value, 100) : IMG_ERR_INVALID_PARAMETER;
    case Operation::AntiAlias:
        return second ? ImgAntiAlias(&s, &b, value, second->m_nValue) : IMG_ERR_INVALID_PARAMETER;
    }
    return IMG_ERR_INVALID_PARAMETER;
}

// The effect's rectangle (top row 0) as memory rows of the bitmap.
void SetRegion(ToolkitBitmap& b, const CEffect& effect)
{
    const RECT* r = effect.m_pRegion;
    if (!r || (effect.m_nRegionKind != EFFECT_REGION_RECT && effect.m_nRegionKind != EFFECT_REGION_ELLIPSE)) return;
    RECT rows = *r;
    if (b.bottomUp) {
        rows.top = b.height - r->bottom;
        rows.bottom = b.height - r->top;
    }
    // An empty rectangle sets no region: the effect applies to the whole picture.
    if (effect.m_nRegionKind == EFFECT_REGION_RECT)
        ImgSetRectRegion(&b, &rows);
    else
        ImgSetEllipseRegion(&b, &rows);
}

// The picture the effect works on. A bottom-up 24-bit picture without a colour table is read
// where it lies (source a view of it) and the effect writes a new holder with a copy of its header
// (b a view of that block); any other picture is converted into b, the effect works on it in place
// and the holder stays empty.
std::unique_ptr<CPictureInfo> WorkingCopy(const CPictureInfo& picture, ToolkitBitmap& source, ToolkitBitmap& b)
{
    auto result = std::make_unique<CPictureInfo>();
    if (ImgViewPackedDib(&source, const_cast<BYTE*>(picture.GetData()), picture.GetSize()) == IMG_SUCCESS) {
        const size_t bytes = sizeof(BITMAPINFOHEADER) + source.size;
        BYTE* p = result->Alloc((DWORD)bytes);
        std::memcpy(p, picture.GetData(), sizeof(BITMAPINFOHEADER));
        if (ImgViewPackedDib(&b, p, bytes) == IMG_SUCCESS) return result;
        result->Free();
    }
    source = ToolkitBitmap();
    if (ImgFromPackedDib(&b, picture.GetData(), picture.GetSize(), 0, IMG_ORDER_BGR) != IMG_SUCCESS) return nullptr;
    // The effects work on full colour; fewer bits come back as 24.
    if (b.bitsPerPixel < 24 && ImgChangeBitsPerPixel(&b, &b, 24, 0) != IMG_SUCCESS) return nullptr;
    return result;
}

} // namespace

// The toolkit is part of the platform library the plug-in is linked with; nothing more to load.
bool LoadLibraries() { return true; }

void GetEffectsAvailable(CTypedPtrList<CObList, CEffect*>& effects)
{
    for (POSITION pos = g_table.Effects().GetHeadPosition(); pos;) effects.AddTail(g_table.Effects().GetNext(pos));
}

CPictureInfo* ApplyEffect(const CPictureInfo* picture, const CEffect& effect)
{
    if (!picture || !picture->GetData() || picture->GetSize() == 0) return nullptr;
    Operation operation;
    if (!FindOperation(effect.m_strName, operation)) return nullptr;
    ToolkitBitmap source, b;
    std::unique_ptr<CPictureInfo> result = WorkingCopy(*picture, source, b);
    if (!result) return nullptr;
    SetRegion(b, effect);

    const bool progress = effect.m_bNeedsPictureWindow && effect.m_pfnStatus;
    void* previousUser = nullptr;
    ImgStatusCallback previous = nullptr;
    if (progress) previous = ImgSetStatusCallback(effect.m_pfnStatus, nullptr, &previousUser);
    const int rc = Run(source.bits ? source : b, b, operation, effect);
    if (progress) ImgSetStatusCallback(previous, previousUser);
    ImgFreeRegion(&b);
    if (rc != IMG_SUCCESS) return nullptr;
    // Still the view of the new block: only its header is written anew; else the bitmap becomes it.
    if (result->IsValid() && ImgUpdateViewHeader(&b, result->GetData()) == IMG_SUCCESS)
        return result->IsSound() ? result.release() : nullptr;
    return PluginTakePicture(b);
}
