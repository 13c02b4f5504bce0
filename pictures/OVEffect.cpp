/*
 * Carries one set of picture adjustments between its members, the attributes of an "effects"
 * element and a flat block of 32-bit words. WriteXml and ReadXml use the same attribute names, so
 * an adjustment added to one needs its counterpart in the other. GetPictureParams depends on order
 * alone, since its block carries no names. The region stack at the end lives in memory only:
 * neither the element nor the block takes it in, while Clone copies it with the rest.
 */
#include "pictures/OVEffect.h"

#include "core/DoubleRect.h"
#include "core/XmlHelpers.h"
#include "res/resource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(COVEffect, CObject)

namespace {

// "%f" writes six decimals, so 0.35 becomes "0.350000" and getReal reads back a rounded value.
void setNumber(IXMLElement* e, const char* name, double v)
{
    // Room for the largest double in fixed notation: a value read from a damaged file is written
    // back whole, never cut.
    char text[400];
    std::snprintf(text, sizeof text, "%f", v);
    XmlSetAttribute(e, name, text);
}

void setInt(IXMLElement* e, const char* name, int v)
{
    // The longest int, "-2147483648", needs 11 characters and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    XmlSetAttribute(e, name, text);
}

// A real attribute read as text; a missing or unreadable one keeps the field's value.
template <class T> void getReal(IXMLElement* e, const char* name, T& v)
{
    CString text;
    if (!XmlGetStringAttribute(e, name, text)) return;
    char* end = nullptr;
    const double d = std::strtod(text.GetString(), &end);
    // strtod leaves end at the start when it finds no number. Text after a number is ignored, so
    // "1.5x" gives 1.5.
    if (end != text.GetString()) v = T(d);
}

// Copies the bits unconverted and moves p on by one word for a float or int, by two for a double.
// The caller must leave room, as nothing here checks the end of the block.
template <class T> void putWord(DWORD*& p, T v)
{
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    std::memcpy(p, &v, sizeof v);
    p += sizeof v / 4;
}

} // namespace

COVEffect::COVEffect()
{
    // Entry 0 is prepared as a centred region while m_nCurrent stays -1. The first AddEntry makes
    // it current without copying anything, so these are the values a first region starts with.
    m_entries[0].left = m_entries[0].top = 0.35;
    m_entries[0].right = m_entries[0].bottom = 0.65;
    m_entries[0].value1 = 50;
}

IXMLElement* COVEffect::WriteXml(IXMLDocument* pDoc) const
{
    IXMLElement* e = XmlCreateElement(pDoc, 0, "effects");
    if (!e) return nullptr;
    XmlSetBoolAttribute(e, "adjust_sharpness", m_bAdjustSharpness);
    XmlSetBoolAttribute(e, "crop", m_bCrop);
    XmlSetBoolAttribute(e, "mirror_h", m_bMirrorH);
    XmlSetBoolAttribute(e, "mirror_v", m_bMirrorV);
    XmlSetBoolAttribute(e, "negative", m_bNegative);
    setNumber(e, "crop_bottom", m_dCropBottom);
    setNumber(e, "crop_left", m_dCropLeft);
    setNumber(e, "crop_right", m_dCropRight);
    setNumber(e, "crop_top", m_dCropTop);
    setNumber(e, "brightness", m_fBrightness);
    setNumber(e, "contrast", m_fContrast);
    setNumber(e, "gamma", m_fGamma);
    setNumber(e, "saturation", m_fSaturation);
    setNumber(e, "sharpness", m_fSharpness);
    const struct
    {
        const char* name;
        int value;
    } ints[] = {{"colors", m_nColors},    {"cone", m_nCone},     {"emboss", m_nEmboss},     {"find_edge", m_nFindEdge},
                {"fish_eye", m_nFishEye}, {"mosaic", m_nMosaic}, {"noise", m_nNoise},       {"oil_paint", m_nOilPaint},
                {"raise", m_nRaise},      {"rotate", m_nRotate}, {"solarize", m_nSolarize}, {"spread", m_nSpread},
                {"swirl", m_nSwirl},      {"wave", m_nWave},     {"color1", m_nColor1},     {"color2", m_nColor2}};
    for (const auto& i : ints) setInt(e, i.name, i.value);
    return e;
}

// Without an element the record stays as it is. Real attributes that are missing or hold no number
// keep their present value, so reading into a used record can mix old and new values.
void COVEffect::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    XmlGetBoolAttribute(pElement, "adjust_sharpness", m_bAdjustSharpness);
    XmlGetBoolAttribute(pElement, "crop", m_bCrop);
    XmlGetBoolAttribute(pElement, "mirror_h", m_bMirrorH);
    XmlGetBoolAttribute(pElement, "mirror_v", m_bMirrorV);
    XmlGetBoolAttribute(pElement, "negative", m_bNegative);
    getReal(pElement, "crop_bottom", m_dCropBottom);
    getReal(pElement, "crop_left", m_dCropLeft);
    getReal(pElement, "crop_right", m_dCropRight);
    getReal(pElement, "crop_top", m_dCropTop);
    getReal(pElement, "brightness", m_fBrightness);
    getReal(pElement, "contrast", m_fContrast);
    getReal(pElement, "gamma", m_fGamma);
    getReal(pElement, "saturation", m_fSaturation);
    getReal(pElement, "sharpness", m_fSharpness);
    // The table holds addresses, unlike the one in WriteXml, so that the loop can store into the
    // members.
    const struct
    {
        const char* name;
        int* value;
    } ints[] = {
        {"colors", &m_nColors},    {"cone", &m_nCone},     {"emboss", &m_nEmboss},     {"find_edge", &m_nFindEdge},
        {"fish_eye", &m_nFishEye}, {"mosaic", &m_nMosaic}, {"noise", &m_nNoise},       {"oil_paint", &m_nOilPaint},
        {"raise", &m_nRaise},      {"rotate", &m_nRotate}, {"solarize", &m_nSolarize}, {"spread", &m_nSpread},
        {"swirl", &m_nSwirl},      {"wave", &m_nWave},     {"color1", &m_nColor1},     {"color2", &m_nColor2}};
    for (const auto& i : ints) XmlGetIntAttribute(pElement, i.name, *i.value);
}

// The caller owns the copy, which includes the region stack and its current index.
COVEffect* COVEffect::Clone() const
{
    auto* copy = new COVEffect;
    *copy = *this;
    return copy;
}

void COVEffect::GetPictureParams(DWORD (&block)[kParamWords]) const
{
    // The words must add up to kParamWords: 5 floats, 19 ints and 4 doubles of two words each make
    // 5 + 19 + 8 = 32. Another value needs a larger block, or the last putWord writes past its
    // end.
    DWORD* p = block;
    putWord(p, m_fBrightness);
    putWord(p, m_fContrast);
    putWord(p, m_fGamma);
    putWord(p, m_fSaturation);
    putWord(p, m_fSharpness);
    // The bools are widened to int so that each fills a whole word. The literal 1 goes in whatever
    // m_bAdjustSharpness holds.
    for (int v : {m_nEmboss, m_nWave, m_nNoise, m_nCone, m_nFindEdge, m_nFishEye, m_nMosaic, int(m_bNegative),
                  m_nOilPaint, m_nRaise, m_nSolarize, m_nSpread, m_nSwirl, 1, m_nColors, int(m_bMirrorH),
                  int(m_bMirrorV), m_nRotate, int(m_bCrop)})
        putWord(p, v);
    putWord(p, m_dCropLeft);
    putWord(p, m_dCropRight);
    putWord(p, m_dCropTop);
    putWord(p, m_dCropBottom);
}

int COVEffect::GetValueByName(const CString& strName) const
{
    const struct
    {
        UINT id;
        int value;
    } names[] = {{IDS_EFFECT_FISHEYE, m_nFishEye},   {IDS_EFFECT_WAVES, m_nWave},
                 {IDS_EFFECT_MOSAIC, m_nMosaic},     {IDS_EFFECT_COLORNOISE, m_nNoise},
                 {IDS_EFFECT_CONTOURS, m_nFindEdge}, {IDS_EFFECT_RELIEF, m_nEmboss},
                 {IDS_EFFECT_CONE, m_nCone},         {IDS_EFFECT_NEGATIVE, m_bNegative ? 1 : 0},
                 {IDS_EFFECT_OILPAINT, m_nOilPaint}, {IDS_EFFECT_3DBORDER, m_nRaise},
                 {IDS_EFFECT_SOLARIZE, m_nSolarize}, {IDS_EFFECT_SCATTER, m_nSpread},
                 {IDS_EFFECT_SWIRL, m_nSwirl}};
    for (const auto& n : names) {
        CString text;
        // The comparison is exact, including case, and uses the resource text, so the names that
        // match change with the language of the resources. A string that fails to load is passed
        // over.
        if (text.LoadString(n.id) && text == strName) return n.value;
    }
    return -1;
}

void COVEffect::AddEntry()
{
    if (m_nCurrent >= kEntries - 1) return;
    ++m_nCurrent;
    // A further region starts as a copy of the one before it, values included. At index 31 the
    // stack is full and the call does nothing.
    if (m_nCurrent > 0) m_entries[m_nCurrent] = m_entries[m_nCurrent - 1];
}

void COVEffect::RemoveEntry()
{
    // The first entry can't be removed: once AddEntry has been called, m_nCurrent never returns to
    // -1.
    if (m_nCurrent <= 0) return;
    --m_nCurrent;
    // The values of the entry given up move down: with entry 2 current, entry 2 is copied over
    // entry 1, which then becomes current.
    m_entries[m_nCurrent] = m_entries[m_nCurrent + 1];
}

void COVEffect::SetEntryRect(const CDoubleRect& rc)
{
    // Before the first AddEntry there is no current entry, and index -1 would lie outside the
    // array; the other setters check the same.
    if (m_nCurrent < 0) return;
    Entry& e = m_entries[m_nCurrent];
    e.left = rc.left;
    e.top = rc.top;
    e.right = rc.right;
    e.bottom = rc.bottom;
}

void COVEffect::SetEntryValue1(int n)
{
    if (m_nCurrent >= 0) m_entries[m_nCurrent].value1 = n;
}

void COVEffect::SetEntryValue2(int n)
{
    if (m_nCurrent >= 0) m_entries[m_nCurrent].value2 = n;
}

// Gives 0 without a current entry, not the 120 a new Entry starts with.
int COVEffect::GetEntryValue2() const { return m_nCurrent >= 0 ? m_entries[m_nCurrent].value2 : 0; }
