/*
 * Reads one EXIF field of a picture and copies its value, as raw bytes without a terminating zero,
 * into the caller's buffer. The path variant maps the file and hands its bytes to the memory
 * variant, which parses them with libexif. A table then turns the caller's field number into a tag
 * and a directory, and the entry found there is turned into text or bytes. An unknown field number
 * and a missing entry both end as 0 bytes copied.
 */
#include "platform/imaging/FileComment.h"

#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImagingInternal.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Field
{
    int type;
    ExifTag tag;
    ExifIfd ifd;
};

const Field kFields[] = {
    {IMG_CMNT_DESCRIPTION, EXIF_TAG_IMAGE_DESCRIPTION, EXIF_IFD_0},
    {IMG_CMNT_MAKE, EXIF_TAG_MAKE, EXIF_IFD_0},
    {IMG_CMNT_MODEL, EXIF_TAG_MODEL, EXIF_IFD_0},
    {IMG_CMNT_EXIFVERSION, EXIF_TAG_EXIF_VERSION, EXIF_IFD_EXIF},
    {IMG_CMNT_DATETIME, EXIF_TAG_DATE_TIME_ORIGINAL, EXIF_IFD_EXIF},
    {IMG_CMNT_EXPOSURETIME, EXIF_TAG_EXPOSURE_TIME, EXIF_IFD_EXIF},
    {IMG_CMNT_FLASH, EXIF_TAG_FLASH, EXIF_IFD_EXIF},
    {IMG_CMNT_FOCALLENGTH, EXIF_TAG_FOCAL_LENGTH, EXIF_IFD_EXIF},
    {IMG_CMNT_XRESOLUTION, EXIF_TAG_X_RESOLUTION, EXIF_IFD_0},
    {IMG_CMNT_YRESOLUTION, EXIF_TAG_Y_RESOLUTION, EXIF_IFD_0},
};

// A zero denominator gives an empty string, which readComment reports as 0 bytes. With fraction
// set, 10/1250 divides evenly and becomes "1/125", while 3/10 does not and becomes "0.3". Without
// it 58/10 prints as "5.8000" and is trimmed to "5.8".
std::string decimal(unsigned long long num, unsigned long long den, bool fraction)
{
    if (den == 0) return std::string();
    char text[64];
    if (fraction && num != 0 && num < den && den % num == 0) {
        std::snprintf(text, sizeof text, "1/%llu", den / num);
    } else if (num % den == 0) {
        std::snprintf(text, sizeof text, "%llu", num / den);
    } else {
        std::snprintf(text, sizeof text, "%.4f", double(num) / double(den));
        std::string s = text;
        while (!s.empty() && s.back() == '0') s.pop_back();
        // 100001/100000 prints as "1.0000", loses its zeros up to the point and then the point
        // itself, leaving "1".
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    return text;
}

// The value's bytes as the callers read them; empty when the entry holds nothing usable.
std::string valueOf(const ExifEntry* e, int type, ExifByteOrder order)
{
    if (!e || !e->data || e->size == 0) return std::string();
    switch (type) {
    case IMG_CMNT_FLASH: {
        if (e->format != EXIF_FORMAT_SHORT || e->size < 2) return std::string();
        ExifShort v = exif_get_short(e->data, order);
        // Two bytes even when one or both are zero: std::string carries its length, so a flash
        // value of 0 still counts as present.
        return std::string{char(v & 0xFF), char(v >> 8)};
    }
    case IMG_CMNT_EXPOSURETIME:
    case IMG_CMNT_FOCALLENGTH:
    case IMG_CMNT_XRESOLUTION:
    case IMG_CMNT_YRESOLUTION: {
        if (e->format != EXIF_FORMAT_RATIONAL || e->size < 8) return std::string();
        ExifRational r = exif_get_rational(e->data, order);
        return decimal(r.numerator, r.denominator, type == IMG_CMNT_EXPOSURETIME);
    }
    case IMG_CMNT_EXIFVERSION: return std::string(reinterpret_cast<const char*>(e->data), std::min<size_t>(e->size, 4));
    default: {
        // Text up to its terminating zero; the entry's size bounds it.
        const char* s = reinterpret_cast<const char*>(e->data);
        return std::string(s, strnlen(s, e->size));
    }
    }
}

int readComment(ExifData* exif, int type, BYTE* buffer, size_t bufferSize)
{
    const Field* field =
        std::find_if(std::begin(kFields), std::end(kFields), [&](const Field& f) { return f.type == type; });
    if (field == std::end(kFields) || !exif) return 0;
    ExifEntry* e = exif_content_get_entry(exif->ifd[field->ifd], field->tag);
    // Pictures without the original capture time fall back to the general date in the main
    // directory.
    if (!e && type == IMG_CMNT_DATETIME) e = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_DATE_TIME);
    const std::string value = valueOf(e, type, exif_data_get_byte_order(exif));
    if (value.empty() || !buffer) return 0;
    // A longer value is cut to the buffer without notice.
    const size_t n = std::min(value.size(), bufferSize);
    std::memcpy(buffer, value.data(), n);
    return int(n);
}

struct ExifFree
{
    void operator()(ExifData* d) const { exif_data_unref(d); }
};

} // namespace

int ImgReadMemoryComment(const void* data, size_t size, int type, BYTE* buffer, size_t bufferSize)
{
    // The size is narrowed to unsigned int for libexif below, so larger inputs are refused first.
    if (!data || size == 0 || size > 0x7FFFFFFF) return IMG_ERR_INVALID_PARAMETER;
    std::unique_ptr<ExifData, ExifFree> exif(exif_data_new());
    if (!exif) return IMG_ERR_INVALID_PARAMETER;
    // Only what the file holds: no fields filled in with the standard's defaults.
    exif_data_unset_option(exif.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(exif.get(), static_cast<const unsigned char*>(data), static_cast<unsigned int>(size));
    return readComment(exif.get(), type, buffer, bufferSize);
}

int ImgReadFileComment(const char* path, int type, BYTE* buffer, size_t bufferSize)
{
    imaging::MappedFile f(path);
    if (f.Status() != IMG_SUCCESS) return f.Status();
    return ImgReadMemoryComment(f.Data(), f.Size(), type, buffer, bufferSize);
}
