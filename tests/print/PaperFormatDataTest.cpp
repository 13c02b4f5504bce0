// The default data set's paper formats: every category names its file, every line is a format
// the job prints, and the program folder's synonyms map its papers on a fresh machine.
#include "PrintTestKit.h"

#include "platform/print/Winspool.h"
#include "print/PageMapping.h"
#include "print/PaperFormat.h"
#include "print/PaperFormatCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

// Paper sizes in centimetres, portrait.
const std::map<std::string, std::pair<float, float>> kPapers = {{"A3", {29.7f, 42.0f}},
                                                                {"A4", {21.0f, 29.7f}},
                                                                {"A5", {14.8f, 21.0f}},
                                                                {"US Letter", {21.59f, 27.94f}},
                                                                {"US Legal", {21.59f, 35.56f}}};

// Walks the whole template tree and checks each record by itself, then the totals. Failures inside
// the loops are mostly non-fatal, so one run reports all bad records of a file.
TEST(PaperFormatData, EveryCategoryFileHoldsPrintableFormatsOfItsPage)
{
    const fs::path templates = fs::path(ORVIK_DATASET_DIR) / "Templates";
    ASSERT_TRUE(fs::exists(templates));
    int files = 0, lines = 0;
    std::set<std::string> producers;
    for (const auto& entry : fs::recursive_directory_iterator(templates)) {
        // Only files lying directly in a folder of this name are read as format lists; other
        // templates would not parse as such.
        if (entry.path().parent_path().filename() != "Papierformate") continue;
        ++files;
        CPaperFormatCatalog catalog;
        ASSERT_TRUE(catalog.ReadFile(entry.path().c_str()));
        EXPECT_GT(catalog.GetCount(), 0) << entry.path();
        // The print dialog lists a producer's formats by their descriptions.
        std::set<std::string> listed;
        for (POSITION pos = catalog.GetHeadPosition(); pos;) {
            const CPaperFormat* f = catalog.GetNext(pos);
            ++lines;
            SCOPED_TRACE(f->Format().GetString());
            // insert reports false in second when the key is already there. The line break keeps
            // producer and description apart, so "A" + "BC" and "AB" + "C" stay different keys.
            EXPECT_TRUE(listed.insert(f->m_strProducer.str() + "\n" + f->m_strDescription.str()).second)
                << "a second format of the producer by that name";
            EXPECT_TRUE(f->IsPrintable());
            EXPECT_FALSE(f->m_strPaperName.IsEmpty());
            EXPECT_TRUE(f->m_strShape == "Rechteck" || f->m_strShape == "Ellipse");
            // The sheet's positions lie on its paper.
            const auto paper = kPapers.find(f->m_strPaperName.GetString());
            // A paper missing from the table is not measured, but the checks above still apply to
            // it.
            if (paper != kPapers.end()) {
                float w = paper->second.first, h = paper->second.second;
                // The table holds portrait sizes, so a landscape A4 is measured against 29.7 by
                // 21.0.
                if (!f->IsPortrait()) std::swap(w, h);
                // There is one gap fewer than there are columns. With a margin of 1.5, two columns
                // of 9 and a gap of 0.5, the right edge is 1.5 + 18 + 0.5 = 20 cm, which fits the
                // 21 cm of A4.
                const float right =
                    f->m_fLeftMargin + f->m_nColumns * f->m_fPrintWidth + (f->m_nColumns - 1) * f->m_fColumnGap;
                const float bottom = f->m_fTopMargin + f->m_nRows * f->m_fPrintHeight + (f->m_nRows - 1) * f->m_fRowGap;
                // Half a millimetre of tolerance, for float sums and rounded measures.
                EXPECT_LE(right, w + 0.05f);
                EXPECT_LE(bottom, h + 0.05f);
            }
            producers.insert(f->m_strProducer.GetString());
        }
    }
    // Without these lower bounds an empty or moved template folder would pass, since the loops
    // would have nothing to check.
    EXPECT_GE(files, 30);
    EXPECT_GE(lines, 100);
    EXPECT_TRUE(producers.count("Orvik"));
    EXPECT_TRUE(producers.count("Zweckform") || producers.count("Avery"));
}

TEST(PaperFormatData, TheProgramFoldersSynonymsMapWithoutAsking)
{
    DWORD needed = 0, count = 0;
    EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> store(needed);
    ASSERT_TRUE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, store.data(), needed, &needed, &count));
    const PRINTER_INFO_2* pdf = &reinterpret_cast<PRINTER_INFO_2*>(store.data())[count - 1];
    CPageMapping mapping;
    // The test sets no chooser, so each name below has to be found in the driver's list or through
    // a synonym group of this file.
    mapping.LoadSynonymsFrom(ORVIK_PROGRAM_DIR "/Synonymous.dat");
    for (const char* name : {"A4", "ISO A4", "iso_a4_210x297mm", "US Letter", "na_letter_8.5x11in", "Envelope DL"})
        EXPECT_NE(mapping.Lookup(pdf, name), nullptr) << name;
}

} // namespace
