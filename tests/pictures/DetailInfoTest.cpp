// The camera fields of a picture file and the detail-info rows made of them, on JPEG files whose
// EXIF block the test writes with libexif.
#include "pictures/DetailInfoDlg.h"
#include "platform/imaging/FileComment.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "support/TempDir.h"

#include <libexif/exif-data.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The bytes of a small picture written by the program's own JPEG writer, with no EXIF block added
// by the test. Into puts a block in, and the negative case uses the bytes as they are.
std::string plainJpeg(const TempDir& dir)
{
    ToolkitBitmap b;
    ImgCreate(&b, 8, 8, 24);
    ImgSaveFile(dir.File("plain.jpg").c_str(), &b, IMG_FILE_JPEG, 24, 50);
    ImgFreeBitmap(&b);
    return ReadFileBytes(dir.File("plain.jpg"));
}

// Builds one EXIF block. Entries belong to data, which the destructor releases, so a pointer from
// Add is good for as long as this object lives.
struct Exif
{
    ExifData* data = exif_data_new();
    Exif()
    {
        // With this option set, libexif may add or alter entries to meet the specification, and
        // the rows would show fields that the test never wrote.
        exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        // Has to match the order in which Rational and Short store their numbers.
        exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
    }
    ~Exif() { exif_data_unref(data); }
    ExifEntry* Add(ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned components)
    {
        ExifEntry* e = exif_entry_new();
        exif_content_add_entry(data->ifd[ifd], e);
        e->tag = tag;
        e->format = format;
        e->components = components;
        e->size = exif_format_get_size(format) * components;
        // Taken from calloc because libexif releases an entry's data with free by default.
        e->data = static_cast<unsigned char*>(calloc(1, e->size));
        // The directory took its own reference when the entry was added, so giving up this one
        // leaves the entry alive.
        exif_entry_unref(e);
        return e;
    }
    void Text(ExifIfd ifd, ExifTag tag, const std::string& s)
    {
        // The terminating zero counts as a component: KW 500 has six characters and is stored as
        // seven.
        ExifEntry* e = Add(ifd, tag, EXIF_FORMAT_ASCII, unsigned(s.size() + 1));
        std::memcpy(e->data, s.c_str(), s.size() + 1);
    }
    void Rational(ExifIfd ifd, ExifTag tag, ExifLong num, ExifLong den)
    {
        exif_set_rational(Add(ifd, tag, EXIF_FORMAT_RATIONAL, 1)->data, EXIF_BYTE_ORDER_INTEL, {num, den});
    }
    void Short(ExifIfd ifd, ExifTag tag, ExifShort v)
    {
        exif_set_short(Add(ifd, tag, EXIF_FORMAT_SHORT, 1)->data, EXIF_BYTE_ORDER_INTEL, v);
    }
    // The JPEG with this block as its APP1 segment.
    std::string Into(const std::string& jpeg)
    {
        unsigned char* block = nullptr;
        unsigned int size = 0;
        exif_data_save_data(data, &block, &size);
        std::string app1 = "\xFF\xE1";
        // The length is stored high byte first and includes its own two bytes: a block of 300
        // bytes gives 302, stored as 01 2E. The segment goes right behind the two bytes that start
        // the JPEG.
        app1 += char((size + 2) >> 8);
        app1 += char((size + 2) & 0xFF);
        app1.append(reinterpret_cast<const char*>(block), size);
        free(block);
        return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
    }
};

TEST(DetailInfo, CameraFieldsInTableOrderWithNumbersAsText)
{
    TempDir dir;
    const std::string jpeg = plainJpeg(dir);
    // The lowest bit decides between on and off: 0x19 has it set, while 0x18 shows off although it
    // is not zero.
    struct
    {
        ExifShort flash;
        const char* shown;
    } flashes[] = {{0, "Aus"}, {1, "Ein"}, {0x19, "Ein"}, {0x18, "Aus"}};
    for (const auto& f : flashes) {
        SCOPED_TRACE(f.flash);
        Exif exif;
        exif.Text(EXIF_IFD_0, EXIF_TAG_MAKE, "Kamerawerk");
        exif.Text(EXIF_IFD_0, EXIF_TAG_MODEL, "KW 500");
        exif.Rational(EXIF_IFD_0, EXIF_TAG_X_RESOLUTION, 72, 1);
        exif.Rational(EXIF_IFD_0, EXIF_TAG_Y_RESOLUTION, 300, 1);
        exif.Text(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2024:07:14 18:30:05");
        exif.Rational(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_TIME, 1, 125);
        exif.Rational(EXIF_IFD_EXIF, EXIF_TAG_FOCAL_LENGTH, 58, 10);
        exif.Short(EXIF_IFD_EXIF, EXIF_TAG_FLASH, f.flash);
        WriteFileBytes(dir.File("kamera.jpg"), exif.Into(jpeg));
        const std::string path = dir.File("kamera.jpg");
        EXPECT_TRUE(CDetailInfoDlg::HasDetailInfo(path.c_str()));
        // The order differs from that of the writing above, where the maker came first. A whole
        // quotient is shown as a number and 58/10 as 5.8, but the exposure time stays the fraction
        // 1/125.
        const std::vector<std::pair<CString, CString>> expected = {
            {"Datum und Zeit", "2024:07:14 18:30:05"},
            {"Geräte-Hersteller", "Kamerawerk"},
            {"Geräte-Type und Modell-Nummer", "KW 500"},
            {"Belichtungszeit", "1/125"},
            {"Blitz (ein/aus)", f.shown},
            {"Brennweite in mm", "5.8"},
            {"x-Auflösung", "72"},
            {"y-Auflösung", "300"},
        };
        EXPECT_EQ(CDetailInfoDlg::ReadFields(path.c_str()), expected);
    }
}

TEST(DetailInfo, LongValuesAreCutAndFilesWithoutFieldsGiveNone)
{
    TempDir dir;
    const std::string jpeg = plainJpeg(dir);
    Exif exif;
    // One character more than a row may show, so the last one is cut off.
    exif.Text(EXIF_IFD_0, EXIF_TAG_IMAGE_DESCRIPTION, std::string(1024, 'x'));
    WriteFileBytes(dir.File("lang.jpg"), exif.Into(jpeg));
    auto rows = CDetailInfoDlg::ReadFields(dir.File("lang.jpg").c_str());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "Bild-Beschreibung");
    EXPECT_EQ(rows[0].second.GetLength(), 1023);
    // A buffer too small for the text gets filled, and the result is its size, not the full
    // length.
    BYTE small[8];
    EXPECT_EQ(ImgReadFileComment(dir.File("lang.jpg").c_str(), IMG_CMNT_DESCRIPTION, small, sizeof small), 8);

    WriteFileBytes(dir.File("plain.jpg"), jpeg);
    WriteFileBytes(dir.File("kaputt.jpg"), jpeg.substr(0, 2) + "\xFF\xE1\x00\x10" + "Exif\0\0garbage");
    // The third name is never written, so a missing file has to give the same empty answer as one
    // without fields.
    for (const char* name : {"plain.jpg", "kaputt.jpg", "fehlt.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CDetailInfoDlg::HasDetailInfo(dir.File(name).c_str()));
        EXPECT_TRUE(CDetailInfoDlg::ReadFields(dir.File(name).c_str()).empty());
    }
}

} // namespace
