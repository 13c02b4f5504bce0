// The design papers' product list (DPB_Info.txt) that command 1250's details show: which line
// names a picture and what it gives, also for damaged lines.
#include "core/DesignPaperInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFull = "Ostravel;2026;OR-77;Karten;Falt;A-12;Wellen;A4 quer;210 x 297;Blaue Wellen auf "
                          "Leinen;ja;nein;2;Rest;Designpapier;karte_1;jpg";

TEST(DesignPaperInfoTest, LinesNameTheirPictureAndGiveThirteenFields)
{
    struct Case
    {
        const char* label;
        std::string text;
        const char* path;
        bool found;
        int fieldsRead;
        const char* description; // field 10
        const char* folder;
    } cases[] = {
        {"full line", kFull, "Designpapier\\karte_1.jpg", true, 13, "Blaue Wellen auf Leinen", "Designpapier"},
        {"slashes and case", kFull + "\r\n", "designpapier/KARTE_1.JPG", true, 13, "Blaue Wellen auf Leinen",
         "Designpapier"},
        {"other picture", kFull, "Designpapier\\karte_2.jpg", false, 0, "", ""},
        {"two separators only", "karte_1;jpg;x", "karte_1\\jpg.x", false, 0, "", ""},
        {"three separators, no fields", ";Designpapier;karte_1;jpg", "Designpapier\\karte_1.jpg", true, 0, "",
         "Designpapier"},
        // A short line keeps what it gave; a later full line for the same picture ends the search.
        {"short then full", "A;B;C;Designpapier;karte_1;jpg\n" + kFull, "Designpapier\\karte_1.jpg", true, 13,
         "Blaue Wellen auf Leinen", "Designpapier"},
        {"short only", "A;B;C;Designpapier;karte_1;jpg", "Designpapier\\karte_1.jpg", true, 2, "", "Designpapier"},
        {"empty text", "", "Designpapier\\karte_1.jpg", false, 0, "", ""},
        {"separators only", ";;;;;;", "\\.", true, 3, "", ""},
        {"NUL inside", std::string("A\0B;;x;y;z", 10), "x\\y.z", true, 1, "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const DesignPaperInfo::Entry e = DesignPaperInfo::Find(c.text, c.path);
        EXPECT_EQ(e.found, c.found);
        EXPECT_EQ(e.fieldsRead, c.fieldsRead);
        EXPECT_EQ(e.fields[9], c.description);
        EXPECT_EQ(e.folder, c.folder);
    }
    const DesignPaperInfo::Entry e = DesignPaperInfo::Find(kFull, "Designpapier\\karte_1.jpg");
    EXPECT_EQ(e.fields[0], "Ostravel");
    EXPECT_EQ(e.fields[12], "2");
    EXPECT_EQ(e.name, "karte_1");
    EXPECT_EQ(e.extension, "jpg");
}

} // namespace
