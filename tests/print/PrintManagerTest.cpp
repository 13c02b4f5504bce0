// The print manager's own records: the remembered paper-format choices in the registry, the saved
// printing preferences of the printers, the default printer, the print list's checks.
#include "PrintTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormatList.h"
#include "print/PrintManager.h"
#include "project/Category.h"
#include "project/XmlProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char kKey[] = "Software\\Ostravel\\Orvik\\Paper Format";

void SetDword(HKEY key, const char* name, DWORD v)
{
    RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
}

TEST(PaperFormatList, ChoicesSurviveInTheRegistry)
{
    RegCloseStore();
    {
        CPaperFormatList list;
        for (int i = 0; i < 3; ++i) {
            auto* c = new CPaperFormatChoice;
            c->SetProjectTypeId(i);
            c->SetCategoryId(10 + i);
            c->SetProducer(i == 1 ? "Zweckform" : "Herma");
            c->SetFormat("10 Visitenkarten 85 × 54 mm");
            list.AddTail(c);
        }
        ASSERT_TRUE(list.Save("Ostravel", "Orvik"));
    }
    RegCloseStore();
    CPaperFormatList back;
    ASSERT_TRUE(back.Load("Ostravel", "Orvik"));
    ASSERT_EQ(back.GetCount(), 3);
    ASSERT_NE(back.Find(1, 11), nullptr);
    EXPECT_EQ(back.Find(1, 11)->GetProducer(), "Zweckform"); // written without its zero, read whole
    EXPECT_EQ(back.Find(2, 12)->GetFormat(), "10 Visitenkarten 85 × 54 mm");
    EXPECT_EQ(back.Find(1, 12), nullptr);

    // Record 1 without its format is left out; a count beyond the values reads what is there.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegDeleteValue(key, "Format1");
    SetDword(key, "Count", 2000000000);
    RegCloseKey(key);
    CPaperFormatList damaged;
    ASSERT_TRUE(damaged.Load("Ostravel", "Orvik"));
    ASSERT_EQ(damaged.GetCount(), 2);
    EXPECT_EQ(damaged.GetHead()->GetProjectTypeId(), 0);
    EXPECT_EQ(damaged.GetTail()->GetProjectTypeId(), 2);

    // An empty list leaves only its count.
    CPaperFormatList none;
    ASSERT_TRUE(none.Save("Ostravel", "Orvik"));
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD values = 0;
    RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                    nullptr);
    RegCloseKey(key);
    EXPECT_EQ(values, 1u);
}

// A printer's DEVMODE of the given size with a device name and a marker byte.
struct Printer
{
    std::vector<BYTE> dm;
    PRINTER_INFO_2 info{};
    Printer(const char* name, WORD extra, BYTE mark) : dm(sizeof(DEVMODE) + extra, 0)
    {
        auto* d = reinterpret_cast<DEVMODE*>(dm.data());
        std::memcpy(d->dmDeviceName, name, std::min(std::strlen(name), size_t(CCHDEVICENAME))); // a 32-byte name has no zero
        d->dmSize = sizeof(DEVMODE);
        d->dmDriverExtra = extra;
        d->dmCopies = mark;
        if (extra) dm.back() = mark;
        info.pPrinterName = const_cast<LPSTR>(name);
        info.pDevMode = d;
    }
    const DEVMODE* mode() const { return reinterpret_cast<const DEVMODE*>(dm.data()); }
};

TEST(PrintManager, SavedPreferencesGoBackOnlyToPrintersOfTheSameWholeName)
{
    CPrintManager manager;
    const char longA[] = "Ein Drucker mit einem sehr langen Namen A";
    const char longB[] = "Ein Drucker mit einem sehr langen Namen B";
    std::vector<Printer> first;
    first.emplace_back("Laser", 64, 7);
    first.emplace_back(longA, 0, 8);
    first.emplace_back("Tinte", 0, 9);
    std::vector<PRINTER_INFO_2> infos;
    for (auto& p : first) infos.push_back(p.info);
    infos.push_back(PRINTER_INFO_2{}); // no preferences at all
    infos.back().pPrinterName = const_cast<LPSTR>("Fax");
    manager.SyncPrinters(infos.data(), DWORD(infos.size()), TRUE);

    std::vector<Printer> later;
    later.emplace_back("Laser", 8, 1); // a smaller buffer than the saved record
    later.emplace_back(longB, 0, 2);   // the first 32 bytes equal longA's
    later.emplace_back("Neu", 0, 3);
    infos.clear();
    for (auto& p : later) infos.push_back(p.info);
    manager.SyncPrinters(infos.data(), DWORD(infos.size()), FALSE);
    EXPECT_EQ(later[0].mode()->dmCopies, 7);            // restored ...
    EXPECT_EQ(later[0].dm.size(), sizeof(DEVMODE) + 8); // ... within its own buffer
    EXPECT_EQ(later[1].mode()->dmCopies, 2);            // the same first 32 bytes are not the same printer
    EXPECT_EQ(later[2].mode()->dmCopies, 3);            // not saved before
    // The saved records now describe the later printers.
    std::vector<Printer> third;
    third.emplace_back("Neu", 0, 0);
    infos = {third[0].info};
    manager.SyncPrinters(infos.data(), 1, FALSE);
    EXPECT_EQ(third[0].mode()->dmCopies, 3);
}

TEST(PrintManager, DefaultPrinterIsTheWholeNameOrNothing)
{
    std::string why;
    if (!printkit::SchedulerRunning(&why)) GTEST_SKIP() << why;
    const std::string name = "Ein_Drucker_mit_einem_langen_Namen_ueber_32_Zeichen";
    ASSERT_TRUE(printkit::AddQueue(name, printkit::WorkFolder() + "/long.pdf", printkit::GenericPdfPpd()));
    ASSERT_TRUE(printkit::SetDefaultQueue(name));
    EXPECT_EQ(CPrintManager::GetDefaultPrinter(), name.c_str());
    CPrintManager manager;
    EXPECT_EQ(manager.GetCrtPrinter(), name.c_str());
    printkit::Run("lpadmin -x '" + name + "' >/dev/null 2>&1");
    char device[64];
    if (GetProfileString("windows", "device", "", device, sizeof device) == 0) {
        EXPECT_EQ(CPrintManager::GetDefaultPrinter(), ""); // none: empty, not "ERROR"
    }
}

TEST(PrintManager, MixingMotifsNeedsTheSameFormat)
{
    CCategory card, label;
    card.SetSize(CSize(850, 540));
    label.SetSize(CSize(700, 360));
    CXmlProject a(nullptr, &card), b(nullptr, &label);
    CPrintManager manager;
    EXPECT_FALSE(manager.CanMixMotifs());
    manager.SetProject(&a);
    EXPECT_TRUE(manager.CanMixMotifs());
    std::vector<std::string> boxes;
    int answer = IDNO;
    auto old = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return answer;
    });
    manager.SetPrintMode(1);
    EXPECT_TRUE(manager.CheckPrintList());
    manager.SetPrintMode(2);
    EXPECT_TRUE(manager.CheckPrintList()); // remembers the card's category
    manager.SetProject(&b);
    EXPECT_FALSE(manager.CheckPrintList()); // another size, No: back to one motif
    EXPECT_EQ(manager.GetPrintMode(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Druckfehler!", 0), 0u);
    manager.SetPrintMode(2);
    answer = IDYES;
    EXPECT_TRUE(manager.CheckPrintList()); // Yes: the list starts again with this format
    EXPECT_TRUE(manager.IsSameSizeAsList());
    SetMessageBoxHandler(old);
}

} // namespace
