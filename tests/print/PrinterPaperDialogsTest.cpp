// The printer-paper choice dialog as the page mapping's chooser and the printer-paper assignment
// dialog, against the spooler's "PDF" printer.
#include "PrintTestKit.h"

#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/base/Registry.h"
#include "platform/mfc/WinApp.h"
#include "platform/print/Winspool.h"
#include "print/PageMapping.h"
#include "print/PrintManager.h"
#include "print/PrinterPaperDlg.h"
#include "print/PrinterPaperSettingsDlg.h"
#include "res/resource.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Queues act and then enters the modal loop, where it runs once the window is visible. It takes
// any dialog type with DoModal and GetSafeHwnd. act must bring the dialog to an end, or this call
// does not return.
template <class D> INT_PTR RunWith(D& dlg, std::function<void(HWND)> act)
{
    QTimer::singleShot(0, [&dlg, act] {
        PumpUntil([&] { return dlg.GetSafeHwnd() && ::IsWindowVisible(dlg.GetSafeHwnd()); });
        act(dlg.GetSafeHwnd());
    });
    return dlg.DoModal();
}

// Finds the "PDF" printer and the names of its papers in the driver's order, which is the order
// the paper indexes in these tests refer to.
class PaperDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegCloseStore();
        app = std::make_unique<CWinApp>("Orvik Drucktest");
        app->SetRegistryKey("Ostravel");
        manager = std::make_unique<CPrintManager>();
        DWORD needed = 0, count = 0;
        // The first call has no buffer and only reports the bytes needed; the second one fills the
        // buffer.
        EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
        store.assign(needed, 0);
        ASSERT_TRUE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, store.data(), needed, &needed, &count));
        // The records point to strings that lie in the same buffer, so store must not be resized
        // or released while pdf is in use.
        auto* all = reinterpret_cast<PRINTER_INFO_2*>(store.data());
        pdf = &all[count - 1];
        ASSERT_STREQ(pdf->pPrinterName, "PDF");
        ASSERT_EQ(CPrinterPaperDlg::ReadPaperNames(pdf, papers), CPrinterPaperDlg::PaperNamesFault::None);
        ASSERT_GT(papers.size(), 8u);
        oldBox = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(oldBox);
        // The choosers are local objects of the tests and already gone here, so the shared pointer
        // to them is cleared.
        CPageMapping::SetChooser(nullptr);
        manager.reset();
        app.reset();
        RegCloseStore();
    }
    // The position in the driver's list, or -1 for an unknown name. The comparison is exact,
    // unlike the dialog's own matching.
    int IndexOf(const char* name) const
    {
        for (size_t i = 0; i < papers.size(); ++i)
            if (papers[i] == name) return int(i);
        return -1;
    }

    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CPrintManager> manager;
    std::vector<BYTE> store;
    PRINTER_INFO_2* pdf = nullptr;
    std::vector<CString> papers;
    std::vector<std::string> boxes;
    MessageBoxHandler oldBox;
};

struct ChoiceDlg : CPrinterPaperDlg
{
    using CPrinterPaperDlg::CPrinterPaperDlg;
    using CPrinterPaperDlg::m_comboPapers;
};

// The combo sorts the names; the answer is always the paper's place in the driver's list.
TEST_F(PaperDialogTest, ChoiceDialogPreselectsByPrefixAndAnswersTheDriverIndex)
{
    // The asked name is matched without regard to case or outer blanks, as a prefix in sorted
    // order: " LE" finds "Legal" before "Letter". An empty or unknown name falls back to the first
    // entry, "A3".
    struct Case
    {
        const char* paper;
        const char* chosen;
    } cases[] = {
        {"a4 ", "A4"}, {" LE", "Legal"}, {"Env", "EnvC5"}, {"", "A3"}, {"Sondermaß", "A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        ChoiceDlg dlg(c.paper);
        dlg.SetPrinter(pdf);
        CString first, message;
        const INT_PTR result = RunWith(dlg, [&](HWND h) {
            dlg.m_comboPapers.GetLBText(0, first);
            dlg.GetDlgItemText(IDC_PP_MESSAGE, message);
            PressKey(h, Qt::Key_Return);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(first, "A3");
        // The message quotes the name just as it was asked for, blanks included.
        EXPECT_NE(message.Find(CString("'") + c.paper + "'"), -1);
        EXPECT_EQ(dlg.GetPaperIndex(), IndexOf(c.chosen));
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PaperDialogTest, ChoiceDialogCannotBeDeclined)
{
    ChoiceDlg dlg("A5");
    dlg.SetPrinter(pdf);
    bool openAfterEscape = false;
    const INT_PTR result = RunWith(dlg, [&](HWND h) {
        PressKey(h, Qt::Key_Escape);
        ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
        // Gives a close that was only queued the time to take effect; checking at once could miss
        // it.
        PumpFor(50);
        openAfterEscape = ::IsWindowVisible(h);
        PressKey(h, Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetPaperIndex(), IndexOf("A5"));
    // Without a printer it ends by itself and gives no answer.
    CPrinterPaperDlg none("A5");
    EXPECT_EQ(none.DoModal(), IDCANCEL);
    EXPECT_EQ(none.GetPaperIndex(), -1);
}

TEST_F(PaperDialogTest, PageMappingAsksThroughTheDialogOnce)
{
    CPrinterPaperDlgChooser chooser;
    CPageMapping::SetChooser(&chooser);
    CPageMapping& mapping = *manager->GetPageMapping();
    int shown = 0;
    // Presses Enter in whichever window becomes active. It is queued before Lookup, because Lookup
    // itself runs the dialog and returns only after it has closed.
    std::function<void()> answer = [&] {
        PumpUntil([&] { return ::GetActiveWindow() != nullptr; });
        HWND h = ::GetActiveWindow();
        ++shown;
        PressKey(h, Qt::Key_Return);
    };
    QTimer::singleShot(0, answer);
    CPageMappingEntry* e = mapping.Lookup(pdf, "Le");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(int(e->m_nPaperIndex), IndexOf("Legal"));
    // "le" differs from "Le" only in case and must give the very same entry. No second answer is
    // queued, so a dialog shown here would find nobody to close it.
    EXPECT_EQ(mapping.Lookup(pdf, "le"), e); // remembered, not asked again
    EXPECT_EQ(shown, 1);
}

struct SettingsDlg : CPrinterPaperSettingsDlg
{
    using CPrinterPaperSettingsDlg::m_listMappings;
    using CPrinterPaperSettingsDlg::OnDelete;
};

// Makes an entry on the heap and leaves it to the caller, which hands it on to the mapping.
CPageMappingEntry* Entry(UINT index, const char* driver, const char* paper)
{
    auto* e = new CPageMappingEntry;
    e->m_nPaperIndex = index;
    e->m_strDriverName = driver;
    e->m_strPaperName = paper;
    return e;
}

TEST_F(PaperDialogTest, AssignmentDialogShowsEditsAndPutsBackTheDriversAssignments)
{
    CPageMapping& mapping = *manager->GetPageMapping();
    const CString driver = pdf->pDriverName;
    mapping.AddTail(Entry(UINT(IndexOf("A4")), driver, "a4"));           // trivial: hidden, kept
    mapping.AddTail(Entry(UINT(IndexOf("A6")), driver, "Karte"));        // shown
    // Three past the end of the driver's list, so no name belongs to it; the row appears with an
    // empty paper column.
    mapping.AddTail(Entry(UINT(papers.size() + 3), driver, "Veraltet")); // unknown index
    mapping.AddTail(Entry(7, "Laser Treiber", "Karte"));                 // another driver
    // Cancel goes first and must leave all four assignments in place, so the OK round starts from
    // the same list.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        SettingsDlg dlg;
        dlg.SetPrinter(pdf);
        dlg.MakeColumnEditable(1);
        std::vector<std::pair<CString, CString>> rows;
        CString printer;
        const INT_PTR result = RunWith(dlg, [&](HWND h) {
            CListCtrl& list = dlg.m_listMappings;
            for (int i = 0; i < list.GetItemCount(); ++i)
                rows.emplace_back(list.GetItemText(i, 0), list.GetItemText(i, 1));
            dlg.GetDlgItemText(IDC_PPS_PRINTER, printer);
            // Row 0 is "Karte"; the trivial "a4" has no row, so the row number is not the entry's
            // position in the mapping.
            list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            dlg.OnDelete();
            ::SendMessage(h, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        });
        EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
        EXPECT_EQ(printer, "PDF");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].first, "Karte");
        EXPECT_EQ(rows[0].second, "A6");
        EXPECT_EQ(rows[1].first, "Veraltet");
        EXPECT_EQ(rows[1].second, "");
        // OK removes just the one deleted row: 4 - 1 = 3. The hidden entry and the other driver's
        // entry have to be among those left.
        EXPECT_EQ(mapping.GetCount(), ok ? 3 : 4);
        // Both sides are truth values: the entry has to be gone after OK and still be there after
        // Cancel.
        EXPECT_EQ(mapping.FindEntry(pdf, "Karte") == nullptr, ok);
        ASSERT_NE(mapping.FindEntry(pdf, "a4"), nullptr);
        EXPECT_EQ(int(mapping.FindEntry(pdf, "a4")->m_nPaperIndex), IndexOf("A4"));
        // The other driver's assignment passes through untouched.
        bool other = false;
        for (POSITION p = mapping.GetHeadPosition(); p;) {
            const CPageMappingEntry* e = mapping.GetNext(p);
            // All three fields are compared, since this driver had an assignment called "Karte"
            // too.
            other |= e->m_strDriverName == "Laser Treiber" && e->m_strPaperName == "Karte" && e->m_nPaperIndex == 7;
        }
        EXPECT_TRUE(other);
    }
    // The deleted assignment is asked again at the next look-up.
    struct Asked : IPrinterPaperChooser
    {
        int n = 0;
        bool ChoosePaper(const PRINTER_INFO_2*, const CString&, UINT& i) override
        {
            ++n;
            i = 1;
            return true;
        }
    } asked;
    CPageMapping::SetChooser(&asked);
    EXPECT_NE(mapping.Lookup(pdf, "Karte"), nullptr);
    // Exactly one question shows that the deletion reached the mapping and that no earlier answer
    // for "Karte" was still remembered.
    EXPECT_EQ(asked.n, 1);
}

} // namespace
