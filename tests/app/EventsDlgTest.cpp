// The occasion dialog without a display: its two pages laid over each other, occasions and
// participants made, changed, chosen and deleted, the navigation, and what "Schließen", Escape,
// a damaged and an unwritable file do to "events_2.dat".
#include "../project/UserDataFixture.h"

#include "app/EventsDlg.h"
#include "platform/user/WinUser.h"
#include "project/OVEvent.h"
#include "project/Participant.h"
#include "platform/user/WindowInternal.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

// Drives the occasion dialog by sending the notifications its controls would send, then checks the
// controls, the collected message boxes and the bytes of "events_2.dat". Open makes a new modeless
// dialog on whatever file lies in the user folder, so sample data has to be written before it.
// Command, Tab and Pick change the state; Field, Lines and Selected read it back. What was stored
// is read by a second, windowless dialog object in Read, which therefore has to be made after the
// command that saves.
struct EventsDlgTest : UserDataFixture
{
    // The object outlives the closing of its window by "Schließen" or Escape, so tests can still
    // ask it for m_nModalResult; the next Open or Close frees it.
    std::unique_ptr<CEventsDlg> dlg;

    void TearDown() override
    {
        Close();
        UserDataFixture::TearDown();
    }
    void Open()
    {
        // Lets one test open the dialog several times in a row; each time the file is read anew.
        Close();
        dlg = std::make_unique<CEventsDlg>();
        ASSERT_TRUE(dlg->Create(IDD_EVENTS, nullptr));
        dlg->ShowWindow(SW_SHOW);
    }
    void Close()
    {
        // A dialog that was never created has no window to destroy, and without any dialog both
        // steps do nothing, so Close may be called twice.
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        dlg.reset();
        // MFC frees the temporary CWnd objects for foreign handles in the idle time of a message
        // loop. No loop runs here, so they are dropped by hand once the window is gone.
        CWnd::DeleteTempMap();
    }
    HWND Item(int id) { return ::GetDlgItem(dlg->m_hWnd, id); }
    void Command(int id, int code = BN_CLICKED)
    {
        // Id in the low word, notification code in the high word and the control's handle, as a
        // real control sends it. SendMessage returns after the handler has run, so the next
        // statement can check the result.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)Item(id));
    }
    void Type(int id, const char* text) { ::SetWindowText(Item(id), text); }
    std::string Field(int id)
    {
        CString s;
        dlg->GetDlgItemText(id, s);
        return s.str();
    }
    void Tab(int page)
    {
        ::SendMessage(Item(IDC_EV_TAB), TCM_SETCURSEL, page, 0);
        // TCM_SETCURSEL changes the tab without telling the parent. The pages are switched by the
        // handler of TCN_SELCHANGE, so that is sent by hand.
        NMHDR nm{Item(IDC_EV_TAB), (UINT_PTR)IDC_EV_TAB, (UINT)TCN_SELCHANGE};
        dlg->SendMessage(WM_NOTIFY, IDC_EV_TAB, (LPARAM)&nm);
    }
    int Selected() { return (int)::SendMessage(Item(IDC_EV_LIST), LB_GETCURSEL, 0, 0); }
    void Pick(int line)
    {
        ::SendMessage(Item(IDC_EV_LIST), LB_SETCURSEL, line, 0);
        // LB_SETCURSEL sends no notification either; without this the dialog would go on showing
        // the old occasion.
        Command(IDC_EV_LIST, LBN_SELCHANGE);
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        const int n = (int)::SendMessage(Item(IDC_EV_LIST), LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            char buf[512] = {};
            ::SendMessage(Item(IDC_EV_LIST), LB_GETTEXT, i, (LPARAM)buf);
            out.push_back(buf);
        }
        return out;
    }
    void NewEvent(const char* name, const char* persons = "")
    {
        // "Neu", "Speichern" and "Löschen" serve both pages and act on the one in front, so the
        // page is chosen before the button.
        Tab(0);
        Command(IDC_EV_NEW);
        Type(IDC_EV_NAME, name);
        Type(IDC_EV_PERSONS, persons);
        Command(IDC_EV_SAVE);
    }
    void NewParticipant(const char* surname)
    {
        Tab(1);
        Command(IDC_EV_NEW);
        Type(IDC_EV_P_NAME, surname);
        Command(IDC_EV_SAVE);
    }
    // Three occasions; the second has three participants.
    void WriteSample()
    {
        COVEventList list;
        for (const char* name : {"Hochzeit", "Taufe", "Jubiläum"}) {
            auto* e = new COVEvent(name);
            // Fields 1 to 6 are filled; only field 6, the number of persons, gets a text that can
            // be recognised later.
            for (int n = 1; n < 7; ++n) e->SetField(n, n == 6 ? "40" : "");
            list.AddTail(e);
        }
        for (const char* surname : {"Adam", "Berg", "Clausen"}) {
            auto* p = new CParticipant;
            // Clear comes first, as it would wipe the surname set after it.
            p->Clear();
            p->SetField(2, surname);
            list.GetAt(list.FindIndex(1))->GetParticipantList().AddTail(p);
        }
        WriteFileBytes(UserFile("events_2.dat"), Archived([&](CArchive& ar) {
                           // The two numbers before the list are the stored selection: occasion 1
                           // and participant 0, counted from zero. Open therefore starts on
                           // "Taufe" with "Adam" as "1 / 3".
                           ar << 1 << 0;
                           list.Serialize(ar);
                       }));
    }
    // The store as the user data store reads it after the dialog.
    struct Read
    {
        // Has to be declared before ok: members are initialised in this order, and ok gets its
        // value by calling LoadEvents on store.
        CEventsDlg store;
        BOOL ok;
        Read() : ok(store.LoadEvents()) {}
        COVEvent* At(int n) { return store.GetEventList().GetAt(store.GetEventList().FindIndex(n)); }
    };
};

TEST_F(EventsDlgTest, PagesShareTheTabArea)
{
    Open();
    CRect tab, name, title, dialog;
    ::GetWindowRect(Item(IDC_EV_TAB), &tab);
    ::GetWindowRect(Item(IDC_EV_NAME), &name);
    ::GetWindowRect(Item(IDC_EV_P_TITLE), &title);
    dlg->GetWindowRect(&dialog);
    EXPECT_EQ(dialog.Width(), tab.Width() + 25);
    // One control of each page. The second page is still hidden here, but a hidden window has its
    // rectangle all the same.
    for (const CRect& r : {name, title}) {
        EXPECT_GE(r.left, tab.left);
        EXPECT_LE(r.right, tab.right);
    }
    EXPECT_TRUE(IsWindowVisible(Item(IDC_EV_LIST)));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_EV_P_TITLE)));
    Tab(1);
    EXPECT_FALSE(IsWindowVisible(Item(IDC_EV_LIST)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_EV_P_COMMENT2)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_EV_POSITION)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_EV_SAVE)));
    // Switching the page also moves the keyboard focus to a field of the new page.
    EXPECT_EQ(::GetFocus(), Item(IDC_EV_P_TITLE));
}

TEST_F(EventsDlgTest, FirstUseMakesTheFile)
{
    Open();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Field(IDC_EV_POSITION), "");
    // Typed in without "Neu": the first occasion, selected.
    Type(IDC_EV_NAME, "Sommerfest");
    // Only the leading number is kept: the stored field is checked below to be "12".
    Type(IDC_EV_PERSONS, "12 Gäste");
    Command(IDC_EV_SAVE);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Sommerfest"});
    EXPECT_EQ(Selected(), 0);
    NewParticipant("Stein");
    // Typed but not saved: "Schließen" keeps it.
    Type(IDC_EV_P_CITY, "Bonn");
    Command(IDOK);
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    EXPECT_TRUE(messages.empty());
    struct stat st;
    ASSERT_EQ(stat(UserFile("events_2.dat").c_str(), &st), 0);
    // The mask leaves the permission bits: read and write for the owner, nothing for group and
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Read read;
    EXPECT_TRUE(read.ok);
    // -2 is neither an index nor the -1 for "none", so the checks show that GetSelection really
    // set both.
    int e = -2, p = -2;
    read.store.GetSelection(e, p);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(read.At(0)->GetField(6), "12");
    const CParticipant* stein = read.At(0)->GetParticipantList().GetHead();
    EXPECT_EQ(stein->GetField(2), "Stein");
    EXPECT_EQ(stein->GetField(5), "Bonn");
}

TEST_F(EventsDlgTest, OccasionsMadeChangedAndDeleted)
{
    WriteSample();
    Open();
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Field(IDC_EV_NAME), "Taufe");
    EXPECT_EQ(Field(IDC_EV_PERSONS), "40");
    NewEvent("Geburtstag");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Hochzeit", "Taufe", "Jubiläum", "Geburtstag"}));
    EXPECT_EQ(Selected(), 3);
    // A new name replaces the line where it stands.
    Pick(0);
    Type(IDC_EV_NAME, "Polterabend");
    Command(IDC_EV_SAVE);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Polterabend", "Taufe", "Jubiläum", "Geburtstag"}));
    EXPECT_EQ(Selected(), 0);

    // Deleting the last makes the one before current; deleting the only one leaves none, and the
    // edits keep its text.
    Pick(3);
    Command(IDC_EV_DELETE);
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Field(IDC_EV_NAME), "Jubiläum");
    // "Polterabend", "Taufe" and "Jubiläum" are left; deleting the first line twice leaves
    // "Jubiläum".
    for (int i = 0; i < 2; ++i) {
        Pick(0);
        Command(IDC_EV_DELETE);
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{"Jubiläum"});
    Command(IDC_EV_DELETE);
    EXPECT_TRUE(Lines().empty());
    // -1 is LB_ERR, the list box's answer when no line is selected.
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Field(IDC_EV_NAME), "Jubiläum");
    Command(IDC_EV_DELETE); // nothing current: nothing happens
    Command(IDOK);
    Read read;
    EXPECT_EQ(read.store.GetEventList().GetCount(), 0);
    int e = 0, p = 0;
    read.store.GetSelection(e, p);
    EXPECT_EQ(e, -1);
}

TEST_F(EventsDlgTest, ParticipantsAndNavigation)
{
    WriteSample();
    Open();
    Tab(1);
    EXPECT_EQ(Field(IDC_EV_POSITION), "1 / 3");
    EXPECT_EQ(Field(IDC_EV_P_NAME), "Adam");
    struct Step
    {
        int button;
        const char* position;
        const char* surname;
    } steps[] = {{IDC_EV_PREVIOUS, "1 / 3", "Adam"}, {IDC_EV_LAST, "3 / 3", "Clausen"},
                 {IDC_EV_NEXT, "3 / 3", "Clausen"},  {IDC_EV_PREVIOUS, "2 / 3", "Berg"},
                 {IDC_EV_FIRST, "1 / 3", "Adam"},    {IDC_EV_NEXT, "2 / 3", "Berg"}};
    // Each step goes on from the one before: the ends hold, so Previous on 1 and Next on 3 stay
    // where they are, and the last step ends on 2 of 3.
    for (const Step& s : steps) {
        Command(s.button);
        EXPECT_EQ(Field(IDC_EV_POSITION), s.position) << s.button;
        EXPECT_EQ(Field(IDC_EV_P_NAME), s.surname) << s.button;
    }
    Command(IDC_EV_NEW);
    // The new participant is in the list at once, before "Speichern"; that button only fills the
    // record.
    EXPECT_EQ(Field(IDC_EV_POSITION), "4 / 4");
    EXPECT_EQ(Field(IDC_EV_P_NAME), "");
    Type(IDC_EV_P_NAME, "Dorn");
    Command(IDC_EV_SAVE);
    Command(IDC_EV_LAST);
    EXPECT_EQ(Field(IDC_EV_POSITION), "4 / 4");
    EXPECT_EQ(Field(IDC_EV_P_NAME), "Dorn");

    // Another occasion shows its first participant; one without any shows 0 / 0.
    Pick(1);
    EXPECT_EQ(Field(IDC_EV_POSITION), "1 / 4");
    Pick(0);
    EXPECT_EQ(Field(IDC_EV_POSITION), "0 / 0");
    NewParticipant("Einzig");
    EXPECT_EQ(Field(IDC_EV_POSITION), "1 / 1"); // the text "Neu" wrote stays
    Command(IDC_EV_DELETE);
    EXPECT_EQ(Field(IDC_EV_POSITION), "0 / 0");
    EXPECT_EQ(Field(IDC_EV_P_NAME), "");
}

TEST_F(EventsDlgTest, ChoosingAnotherOccasionKeepsPendingEdits)
{
    WriteSample();
    Open();
    // Edits of the shown occasion and participant go into their records, not into the next one.
    Type(IDC_EV_DATE, "3. Mai");
    Tab(1);
    Type(IDC_EV_P_CITY, "Kiel");
    Tab(0);
    Pick(2);
    EXPECT_EQ(Field(IDC_EV_NAME), "Jubiläum");
    // The sample's date is empty, so "3. Mai" here would mean that the edits of "Taufe" were
    // carried over.
    EXPECT_EQ(Field(IDC_EV_DATE), "");
    Type(IDC_EV_PERSONS, "7");
    Command(IDOK);
    Read read;
    EXPECT_EQ(read.At(1)->GetField(1), "3. Mai");
    EXPECT_EQ(read.At(1)->GetParticipantList().GetHead()->GetField(5), "Kiel");
    EXPECT_EQ(read.At(2)->GetField(1), "");
    EXPECT_EQ(read.At(2)->GetField(6), "7");
    EXPECT_EQ(read.store.GetEventList().GetCount(), 3);
}

TEST_F(EventsDlgTest, EscapeDamagedAndUnwritableFiles)
{
    WriteSample();
    const std::string before = ReadFileBytes(UserFile("events_2.dat"));
    Open();
    NewEvent("Verworfen");
    Command(IDCANCEL);
    // "Speichern" in NewEvent changed only the dialog's own list; the file is written by
    // "Schließen" and not by Escape.
    EXPECT_EQ(ReadFileBytes(UserFile("events_2.dat")), before);

    // A file read in part: the user is told and the whole file stays as the copy.
    const std::string cut = before.substr(0, before.size() - 5);
    WriteFileBytes(UserFile("events_2.dat"), cut);
    Open();
    // The messages were not cleared since the start of the test, so this also shows that opening
    // and cancelling before it gave none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("events_2.dat.bak"), std::string::npos) << messages[0];
    EXPECT_EQ(ReadFileBytes(UserFile("events_2.dat.bak")), cut);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Hochzeit", "Taufe"}));
    Command(IDOK);
    EXPECT_EQ(ReadFileBytes(UserFile("events_2.dat.bak")), cut);
    Read read;
    EXPECT_TRUE(read.ok);

    // A save that fails (a read-only file) says so, keeps the old file and the dialog open.
    messages.clear();
    const std::string whole = ReadFileBytes(UserFile("events_2.dat"));
    chmod(UserFile("events_2.dat").c_str(), 0444);
    Open();
    NewEvent("Neu");
    Command(IDOK);
    // Put back before the assertions, so a failing one leaves no read-only file, and so the second
    // "Schließen" below can write.
    chmod(UserFile("events_2.dat").c_str(), 0600);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Schreibgeschützt"), std::string::npos) << messages[0];
    EXPECT_NE(dlg->m_nModalResult, IDOK);
    EXPECT_EQ(ReadFileBytes(UserFile("events_2.dat")), whole);
    Command(IDOK);
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    Read again;
    // Two occasions survived the damaged file and "Neu" is the third: the failed save did not lose
    // it from the dialog.
    EXPECT_EQ(again.store.GetEventList().GetCount(), 3);
}

// With ORVIK_SCREENSHOT set to a file name the dialog, run modally on the sample file, is kept
// as a picture on the page "Personendaten" (run under Xvfb).
TEST_F(EventsDlgTest, Screenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_SCREENSHOT not set";
    WriteSample();
    CEventsDlg modal;
    bool saved = false;
    QTimer timer;
    timer.setInterval(50);
    // DoModal blocks the test, so the dialog is operated from inside its own message loop. The
    // timer tries again every 50 ms until the window is visible.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        HWND h = FindWindow(nullptr, "Anlass - Verwaltung");
        if (!h || !IsWindowVisible(h)) return;
        // Stopped before the events are processed below, as the timer would otherwise call this
        // function again while it runs.
        timer.stop();
        HWND tab = ::GetDlgItem(h, IDC_EV_TAB);
        ::SendMessage(tab, TCM_SETCURSEL, 1, 0);
        NMHDR nm{tab, (UINT_PTR)IDC_EV_TAB, (UINT)TCN_SELCHANGE};
        ::SendMessage(h, WM_NOTIFY, IDC_EV_TAB, (LPARAM)&nm);
        ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_EV_NEXT, BN_CLICKED), (LPARAM)::GetDlgItem(h, IDC_EV_NEXT));
        // Gives the page change and the repainting time to happen before the picture is taken.
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        QWidget* top = WidgetOf(h);
        saved = top && top->grab().save(QString::fromUtf8(out), "PNG");
        ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(h, IDCANCEL));
    });
    timer.start();
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_TRUE(saved);
}

} // namespace
