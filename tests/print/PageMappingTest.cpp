// The page mapping against the spooler's "PDF" printer: names, synonyms, the chooser, stale
// answers, the registry.
#include "PrintTestKit.h"

#include "platform/base/Registry.h"
#include "platform/print/Winspool.h"
#include "print/PageMapping.h"
#include "print/PrinterPaperChooser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

using namespace printkit;

// Stands in for the printer-paper choice dialog.
struct Chooser : IPrinterPaperChooser
{
    int asked = 0;
    bool answer = false;
    UINT index = 0;
    bool ChoosePaper(const PRINTER_INFO_2*, const CString&, UINT& nPaperIndex) override
    {
        ++asked;
        // The index is written whatever the answer is, so the mapping has to go by the return
        // value to tell a refusal from a choice.
        nPaperIndex = index;
        return answer;
    }
};

// Reads the paper names from the driver itself, so a paper's position in that list is the index
// the mapping must return. The tests compare by name and need no fixed paper numbers.
class PageMappingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DWORD needed = 0, count = 0;
        // The first call has no buffer and only reports the bytes needed; the second fills a
        // buffer of that size.
        EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
        store.assign(needed, 0);
        ASSERT_TRUE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, store.data(), needed, &needed, &count));
        auto* all = reinterpret_cast<PRINTER_INFO_2*>(store.data());
        // The entry and the strings it points to lie inside the store, so the store must stay
        // unchanged for as long as pdf is used.
        pdf = &all[count - 1];
        ASSERT_STREQ(pdf->pPrinterName, "PDF");
        const int n = DeviceCapabilities("PDF", "PDF", DC_PAPERNAMES, nullptr, nullptr);
        // DC_PAPERNAMES writes each name into a fixed slot of 64 characters, so name i starts at i
        // * 64.
        std::vector<char> slots(size_t(n) * 64);
        DeviceCapabilities("PDF", "PDF", DC_PAPERNAMES, slots.data(), nullptr);
        for (int i = 0; i < n; ++i) papers.emplace_back(&slots[size_t(i) * 64]);
        // One group per line, with names separated by semicolons. The padded "US Letter", the
        // empty line and the two groups for "Karte" are there on purpose: the parser has to trim,
        // skip, and let the first group win.
        const std::string path = WorkFolder() + "/Synonymous.dat";
        std::ofstream(path) << "A4;ISO A4;iso_a4_210x297mm;\n"
                               "Letter; US Letter ;na_letter_8.5x11in;\n"
                               "\n"
                               "Karte;A6;\n"
                               "Karte;A5;\n";
        mapping.LoadSynonymsFrom(path.c_str());
        // The chooser is set for the whole class, not for one mapping. It points into this
        // fixture, so TearDown has to take it back before the fixture goes.
        CPageMapping::SetChooser(&chooser);
    }
    void TearDown() override { CPageMapping::SetChooser(nullptr); }

    // Gives -1 for a name the driver does not list. The tests compare as int, so a missing paper
    // fails instead of matching a valid index.
    int IndexOf(const char* name) const
    {
        for (size_t i = 0; i < papers.size(); ++i)
            if (papers[i] == name) return int(i);
        return -1;
    }

    std::vector<BYTE> store;
    PRINTER_INFO_2* pdf = nullptr;
    std::vector<std::string> papers;
    CPageMapping mapping;
    Chooser chooser;
};

TEST_F(PageMappingTest, NamesAndSynonymsMapWithoutAsking)
{
    struct Case
    {
        const char* name;
        const char* paper;
        const char* stored;
    } cases[] = {
        {"a4 ", "A4", "a4"},        // trimmed, any case
        {"ISO A4", "A4", "ISO A4"}, // through its group
        {" iso_a4_210x297mm", "A4", "iso_a4_210x297mm"},
        {"US LETTER", "Letter", "US LETTER"}, // group names are trimmed
        {"Karte", "A6", "Karte"},             // only the first group naming it
        {"A5", "A5", "A5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPageMappingEntry* e = mapping.Lookup(pdf, c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(int(e->m_nPaperIndex), IndexOf(c.paper));
        EXPECT_EQ(e->m_strPaperName, c.stored);
        EXPECT_EQ(e->m_strDriverName, pdf->pDriverName);
        // The same pointer must come back, so the second lookup found the stored entry and did not
        // add another.
        EXPECT_EQ(mapping.Lookup(pdf, c.stored), e) << "an answer is remembered";
    }
    EXPECT_EQ(chooser.asked, 0);
    // Another printer with the same driver shares the answers.
    PRINTER_INFO_2 twin = *pdf;
    twin.pPrinterName = const_cast<LPSTR>("PDF");
    EXPECT_NE(mapping.FindEntry(&twin, "a4"), nullptr);
}

TEST_F(PageMappingTest, AnUnknownNameIsAskedForAndOnlyAnAnswerIsKept)
{
    chooser.answer = false;
    EXPECT_EQ(mapping.Lookup(pdf, "Sondermaß"), nullptr);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(mapping.GetCount(), 0);
    chooser.answer = true;
    // Valid indexes run from 0 to size - 1, so this is the first one out of range, although the
    // chooser now says yes.
    chooser.index = UINT(papers.size()); // beyond the list: no answer
    EXPECT_EQ(mapping.Lookup(pdf, "Sondermaß"), nullptr);
    chooser.index = 2;
    CPageMappingEntry* e = mapping.Lookup(pdf, "Sondermaß");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nPaperIndex, 2u);
    EXPECT_EQ(mapping.Lookup(pdf, "sondermaß"), e);
    // One refusal, one index out of range and one good choice make three questions. The lookup in
    // small letters found the stored entry and asked nothing.
    EXPECT_EQ(chooser.asked, 3);
    CPageMapping::SetChooser(nullptr);
    EXPECT_EQ(mapping.Lookup(pdf, "Anderes"), nullptr);
}

TEST_F(PageMappingTest, AStaleIndexIsDroppedAndLookedUpAgain)
{
    // Built by hand because Lookup does not store an index beyond the list. Driver and paper name
    // both match, so the lookup is bound to meet this entry first.
    auto* stale = new CPageMappingEntry;
    stale->m_nPaperIndex = UINT(papers.size()) + 5;
    stale->m_strDriverName = pdf->pDriverName;
    stale->m_strPaperName = "A4";
    mapping.AddTail(stale);
    CPageMappingEntry* e = mapping.Lookup(pdf, "A4");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(int(e->m_nPaperIndex), IndexOf("A4"));
    // Still one entry: the stale one was replaced and not left beside the new one.
    EXPECT_EQ(mapping.GetCount(), 1);
}

TEST_F(PageMappingTest, AnswersSurviveInTheRegistry)
{
    RegCloseStore();
    ASSERT_NE(mapping.Lookup(pdf, "A5"), nullptr);
    ASSERT_NE(mapping.Lookup(pdf, "Letter"), nullptr);
    ASSERT_TRUE(mapping.Save("Ostravel", "Orvik"));
    // A value that is no number is no answer.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Ostravel\\Orvik\\Page Mapping\\Other", 0, nullptr, 0,
                             KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, "A4", 0, REG_SZ, reinterpret_cast<const BYTE*>("7"), 1);
    RegCloseKey(key);
    RegCloseStore();
    CPageMapping again;
    ASSERT_TRUE(again.Load("Ostravel", "Orvik"));
    // Only "A5" and "Letter" count. The value under "Other" is a string, so it is passed over even
    // though its text is a digit.
    ASSERT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again.FindEntry(pdf, "A5")->m_nPaperIndex, mapping.FindEntry(pdf, "A5")->m_nPaperIndex);
    EXPECT_EQ(again.FindEntry(pdf, "letter")->m_nPaperIndex, UINT(IndexOf("Letter")));
    // Saving none leaves no key behind.
    again.DeleteEntries();
    // Saving an empty mapping has to remove what the earlier save wrote; otherwise the old answers
    // would come back with the next Load.
    ASSERT_TRUE(again.Save("Ostravel", "Orvik"));
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Ostravel\\Orvik\\Page Mapping", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_FALSE(again.Load("Ostravel", "Orvik"));
}

} // namespace
