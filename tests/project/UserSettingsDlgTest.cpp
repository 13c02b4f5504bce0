// The user settings dialog without a display: entries and records, "Sichern", "Löschen", the
// business address, the current project's sender, closing, and users_2.dat byte for byte,
// damaged, read-only and unwritable.
#include "UserDataFixture.h"

#include "platform/user/ComboBox.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowInternal.h"
#include "project/OVEvent.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/UserSettingsDlg.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "support/WindowTestKit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

// Drives a real settings dialog through window messages and checks what the user would see, what
// lands in the users file and what the store reads back. The fixture ties a store, a project and a
// dialog together: shell hooks lend the project to the dialog and count accepted closings. Small
// helpers type, click and pick the way a user does, and message boxes are collected in messages
// and answered from answers. Tests clear messages before the step they examine and set answers
// before a step that asks.
const char kAskForData[] =
    "Erfassen Sie bitte zunächst Ihre persönlichen Daten wie: Privatanschrift und Firmenanschrift.";
const char kExists[] = "Dieser Anwender existiert bereits!";
const char kDataFirst[] = "Bitte geben Sie zuerst Ihre Daten ein";

// Builds the archive's length-prefixed text by hand, so expected files don't depend on the code
// being tested. Up to 254 bytes the length takes one byte; from 255 on, 0xFF comes first and the
// length follows as 16 bits, low byte first: 300 is 0x012C and gives FF 2C 01. Two length bytes
// can't describe texts beyond 65535 bytes, so keep test texts shorter.
std::string Text(const std::string& s)
{
    if (s.size() < 255) return std::string(1, (char)s.size()) + s;
    return "\xFF" + std::string(1, (char)(s.size() & 0xFF)) + std::string(1, (char)(s.size() >> 8)) + s;
}
// Copies the four bytes in the machine's own order, which matches the file's low-byte-first
// numbers on a little-endian machine.
std::string Int(int v) { return std::string((const char*)&v, 4); }

struct UserSettingsDlgTest : UserDataFixture
{
    CUserDataStore store;
    CXmlProject project;
    bool projectShown = false;
    int chosen = 0;
    std::unique_ptr<CUserSettingsDlg> dlg;

    void SetUp() override
    {
        UserDataFixture::SetUp();
        store.BuildFieldTables();
        // The first hook returns null until a test sets projectShown, so the dialog then works
        // without a project. The second counts accepted closings. The fourth runs the occasion
        // dialog and is empty here, which leaves the occasion button hidden.
        store.SetShellHooks({[this] { return projectShown ? &project : nullptr; }, [this] { ++chosen; }, {}, {}});
    }
    void TearDown() override
    {
        Close();
        UserDataFixture::TearDown();
    }
    // Starts with a new dialog object each time, so a second call shows what was stored and not
    // what the previous dialog still held. A failed ASSERT_TRUE leaves only this helper; the
    // calling test goes on.
    void Open()
    {
        Close();
        dlg = std::make_unique<CUserSettingsDlg>();
        ASSERT_TRUE(dlg->Create(IDD_USER_SETTINGS, nullptr));
    }
    // The window goes before its C++ object, and the temporary wrappers handed out for its
    // controls are dropped last. Works without an open dialog too, which Open and TearDown rely
    // on.
    void Close()
    {
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        dlg.reset();
        CWnd::DeleteTempMap();
    }
    // Sends the notification a control would send to its parent. SendMessage returns after the
    // handler has run, so results can be checked on the next line.
    void Command(int id, int code = BN_CLICKED)
    {
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)::GetDlgItem(dlg->m_hWnd, id));
    }
    // What a user types: the edit tells the dialog of the change.
    void Type(int id, const char* text) { ::SetDlgItemText(dlg->m_hWnd, id, text); }
    std::string Field(int id)
    {
        CString s;
        dlg->GetDlgItemText(id, s);
        return s.str();
    }
    HWND Item(int id) { return ::GetDlgItem(dlg->m_hWnd, id); }
    bool SaveEnabled() { return IsWindowEnabled(Item(IDC_US_SAVE)); }
    int Selected() { return (int)::SendMessage(Item(IDC_US_ENTRIES), CB_GETCURSEL, 0, 0); }
    void Pick(int index)
    {
        ::SendMessage(Item(IDC_US_ENTRIES), CB_SETCURSEL, index, 0);
        // CB_SETCURSEL does not notify the parent, so the dialog would miss the new selection
        // without this message.
        Command(IDC_US_ENTRIES, CBN_SELCHANGE);
    }
    std::vector<std::string> Entries()
    {
        std::vector<std::string> out;
        const int n = (int)::SendMessage(Item(IDC_US_ENTRIES), CB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            // CB_GETLBTEXT takes no buffer size: entry texts in these tests must fit into 511
            // bytes and the closing null.
            char buf[512] = {};
            ::SendMessage(Item(IDC_US_ENTRIES), CB_GETLBTEXT, i, (LPARAM)buf);
            out.push_back(buf);
        }
        return out;
    }
    // A new entry typed in and saved.
    void Enter(const char* first, const char* surname, const char* street = "Weg 1")
    {
        // Neu comes first, since it starts the blank entry that the following texts fill. With the
        // default address, Anna Arndt becomes "Anna Arndt/Weg 1/10115 Berlin". When saving is
        // refused, the typed texts stay in the dialog as unsaved edits.
        Command(IDC_US_NEW);
        Type(IDC_US_FIRSTNAME, first);
        Type(IDC_US_SURNAME, surname);
        Type(IDC_US_STREET, street);
        Type(IDC_US_ZIP, "10115");
        Type(IDC_US_CITY, "Berlin");
        Command(IDC_US_SAVE);
    }
    // ES_READONLY has this meaning for edit controls only. Buttons and labels use the same style
    // bit differently, and the table below merely expects it to be clear for them.
    bool Readonly(int id) { return (GetWindowLong(Item(id), GWL_STYLE) & ES_READONLY) != 0; }
};

TEST_F(UserSettingsDlgTest, ControlsOfTheTemplate)
{
    Open();
    struct Control
    {
        int id;
        const char* text; // null: not checked
        bool enabled, visible, readOnly;
    } controls[] = {
        {IDC_US_PRIVATE, "Privat", true, true, false},
        {IDC_US_BUSINESS, "Geschäftlich", true, true, false},
        {IDC_US_OWN_BUSINESS, "Eigenständige geschäftliche Adresse:", true, true, false},
        {IDC_US_NEW, "Neu", true, true, false},
        {IDC_US_SAVE, "Sichern", false, true, false},
        {IDC_US_DELETE, "Löschen", true, true, false},
        {IDC_US_EVENTS, "Anlass", true, false, false},
        {IDOK, "Schließen", true, true, false},
        {IDC_US_SURNAME, nullptr, true, true, false},
        {IDC_US_TITLE, nullptr, true, true, false},
        {IDC_US_COUNTY, nullptr, true, true, false},
        {IDC_US_SLOGAN, nullptr, true, true, false},
        {IDC_US_B_POSTBOX, nullptr, true, true, true},
        {IDC_US_B_COUNTY, nullptr, true, true, true},
        {IDC_US_B_EMAIL, nullptr, true, true, true},
        {IDC_US_B_STREET_LABEL, "Straße:", false, true, false},
        {IDC_US_B_POSTBOX_LABEL, "Postfach:", false, true, false},
        {IDC_US_B_COUNTY_LABEL, "Bundesland:", false, true, false},
        {IDC_US_B_COUNTRY_LABEL, "Land:", false, true, false},
    };
    for (const Control& c : controls) {
        ASSERT_NE(Item(c.id), nullptr) << c.id;
        if (c.text) {
            EXPECT_EQ(Field(c.id), c.text) << c.id;
        }
        EXPECT_EQ(IsWindowEnabled(Item(c.id)) != FALSE, c.enabled) << c.id;
        // Reads the control's own style bit, because IsWindowVisible would also demand that the
        // parent window is visible.
        EXPECT_EQ((GetWindowLong(Item(c.id), GWL_STYLE) & WS_VISIBLE) != 0, c.visible) << c.id;
        EXPECT_EQ(Readonly(c.id), c.readOnly) << c.id;
    }
    // Sorting means that an entry's index can change when its text does, which the renaming test
    // depends on.
    EXPECT_TRUE(GetWindowLong(Item(IDC_US_ENTRIES), GWL_STYLE) & CBS_SORT);
    RECT r;
    ::GetClientRect(dlg->m_hWnd, &r);
    RECT units{0, 0, 377, 282};
    // Turns the template's dialog units into pixels, so the size check holds for whatever font the
    // dialog uses.
    dlg->MapDialogRect(&units);
    EXPECT_EQ(r.right, units.right);
    EXPECT_EQ(r.bottom, units.bottom);
}

TEST_F(UserSettingsDlgTest, FirstEntryIsWrittenAndReadBackByteForByte)
{
    Open();
    // With no stored entry and no project, opening asks for the personal data right away.
    ASSERT_EQ(messages, std::vector<std::string>{kAskForData});
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(IsWindowVisible(Item(IDC_US_EVENTS)));
    CString caption;
    dlg->GetWindowText(caption);
    EXPECT_EQ(caption, "Benutzereinstellungen");

    // A new entry can be saved once it has a surname.
    Type(IDC_US_FIRSTNAME, "Erika");
    EXPECT_FALSE(SaveEnabled());
    Type(IDC_US_SURNAME, "Muster");
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(::SendMessage(Item(IDC_US_INITIALS), EM_GETLIMITTEXT, 0, 0), 2);
    EXPECT_EQ(::SendMessage(Item(IDC_US_ZIP), EM_GETLIMITTEXT, 0, 0), 10);
    EXPECT_EQ(::SendMessage(Item(IDC_US_B_ZIP), EM_GETLIMITTEXT, 0, 0), 10);
    Type(IDC_US_INITIALS, "EM");
    // Longer than 254 bytes, so the value has to be stored with the long length prefix.
    const std::string slogan(300, 's');
    Type(IDC_US_SLOGAN, slogan.c_str());
    Type(IDC_US_STREET, "Lindenweg 12");
    Type(IDC_US_ZIP, "12345");
    Type(IDC_US_CITY, "Neustadt");
    Command(IDC_US_SAVE);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Erika Muster/Lindenweg 12/12345 Neustadt"});
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(SaveEnabled());

    Command(IDOK);
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    // Closing with OK runs the shell's second hook exactly once.
    EXPECT_EQ(chosen, 1);
    ASSERT_NE(store.GetCurrentUser(), nullptr);
    EXPECT_EQ(store.GetCurrentUser()->GetFieldValue(15), slogan.c_str());

    std::string expected = Text("2.0") + Int(0) + Int(1) + Text("Erika Muster/Lindenweg 12/12345 Neustadt") + Int(1);
    // The record starts with its number of fields; each field follows as id, name and value.
    expected += Int(28);
    for (int n = 0; n < 28; ++n) {
        std::string value;
        // Positions missing here have an empty value but are still written, so the record keeps
        // its 28 fields. The surname is field 0 and the first name field 1, the reverse of their
        // order in the entry text.
        switch (n) {
        case 0: value = "Muster"; break;
        case 1: value = "Erika"; break;
        case 2: value = "EM"; break;
        case 4: value = "Lindenweg 12"; break;
        case 5: value = "12345"; break;
        case 6: value = "Neustadt"; break;
        case 15: value = slogan; break;
        }
        expected += Int(n) + Text(CUser::GetDefaultFieldName(n).str()) + Text(value);
    }
    // Checks the helper against literal bytes: 6 is the length of "Slogan", and FF 2C 01 stands
    // for 300 characters. Otherwise a wrong prefix in Text could only show up as a difference in
    // the whole file.
    EXPECT_NE(expected.find("\x06Slogan\xFF\x2C\x01" + slogan), std::string::npos);
    EXPECT_EQ(ReadFileBytes(UserFile("users_2.dat")), expected);
    struct stat st;
    ASSERT_EQ(stat(UserFile("users_2.dat").c_str(), &st), 0);
    // Only the owner may read and write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The same bytes read back: by the store at the next start, and by the dialog.
    CUserDataStore next;
    ASSERT_TRUE(next.LoadUsers());
    EXPECT_EQ(next.GetCurrentUser()->GetFieldValue(15), slogan.c_str());
    messages.clear();
    Open();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Field(IDC_US_SLOGAN), slogan);
    EXPECT_EQ(Field(IDC_US_SURNAME), "Muster");
    Command(IDCANCEL);
    EXPECT_EQ(dlg->m_nModalResult, IDCANCEL);
    // Cancelling without edits leaves the stored bytes as they were.
    EXPECT_EQ(ReadFileBytes(UserFile("users_2.dat")), expected);
}

TEST_F(UserSettingsDlgTest, SavingReplacesRefusesDuplicatesAndAsksOnSelection)
{
    Open();
    Enter("Anna", "Arndt");
    Enter("Bert", "Bauer");
    ASSERT_EQ(Entries(), (std::vector<std::string>{"Anna Arndt/Weg 1/10115 Berlin", "Bert Bauer/Weg 1/10115 Berlin"}));

    // Only the case differs: refused, and the first keeps its data.
    messages.clear();
    Enter("anna", "ARNDT");
    EXPECT_EQ(messages, std::vector<std::string>{kExists});
    EXPECT_EQ(Entries().size(), 2u);
    // The refused texts are still unsaved, so the pick asks whether to save them; No drops them
    // and shows Anna again.
    answers = {IDNO};
    Pick(0);
    EXPECT_EQ(Field(IDC_US_FIRSTNAME), "Anna");

    // An edit under the same text keeps the entry's place and replaces its record.
    Type(IDC_US_PHONE, "030 1");
    EXPECT_TRUE(SaveEnabled());
    Command(IDC_US_SAVE);
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Selected(), 0);
    // The count stays at two, which shows that the record was replaced and not appended.
    EXPECT_EQ(dlg->GetRecords().GetCount(), 2);
    EXPECT_EQ(dlg->GetRecordAt(0)->GetFieldValue(7), "030 1");

    // Renaming an entry onto another's text is refused and keeps both.
    messages.clear();
    Type(IDC_US_FIRSTNAME, "Bert");
    Type(IDC_US_SURNAME, "Bauer");
    Command(IDC_US_SAVE);
    EXPECT_EQ(messages, std::vector<std::string>{kExists});
    // Record and entry share an index, so a refused rename must leave both records where they
    // were.
    EXPECT_EQ(dlg->GetRecordAt(0)->GetFieldValue(0), "Arndt");
    EXPECT_EQ(dlg->GetRecordAt(1)->GetFieldValue(0), "Bauer");

    // Picking another entry with unsaved edits: Yes saves them into the entry shown before,
    // which moves behind the picked one; the picked entry keeps its data.
    answers = {IDNO};
    Pick(0);
    EXPECT_EQ(Field(IDC_US_SURNAME), "Arndt") << "the refused edits are dropped";
    Type(IDC_US_FIRSTNAME, "Zoe");
    Type(IDC_US_SURNAME, "Zander");
    messages.clear();
    answers = {IDYES};
    Pick(1);
    EXPECT_EQ(messages, std::vector<std::string>{"Wollen Sie speichern?"});
    // Anna's entry is now Zoe's and sorts behind Bert, so Bert moves from index 1 to 0. The
    // selection has to follow the picked entry to its new index; staying at 1 would show Zoe.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Bert Bauer/Weg 1/10115 Berlin", "Zoe Zander/Weg 1/10115 Berlin"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Field(IDC_US_FIRSTNAME), "Bert");
    EXPECT_EQ(dlg->GetRecordAt(0)->GetFieldValue(0), "Bauer");
    EXPECT_EQ(dlg->GetRecordAt(1)->GetFieldValue(0), "Zander");
    // The phone number saved under Anna's name travels with the renamed record.
    EXPECT_EQ(dlg->GetRecordAt(1)->GetFieldValue(7), "030 1");
    // The dialog's own index and the combo box must agree, or the next save would go into the
    // wrong record.
    EXPECT_EQ(dlg->GetCurrentIndex(), Selected());

    // Closing with edits that would double an entry keeps the dialog open.
    Type(IDC_US_FIRSTNAME, "Zoe");
    Type(IDC_US_SURNAME, "Zander");
    messages.clear();
    answers = {IDYES};
    Command(IDOK);
    EXPECT_EQ(messages, (std::vector<std::string>{"Wollen Sie speichern?", kExists}));
    // A result of -1 means the dialog has not been ended.
    EXPECT_EQ(dlg->m_nModalResult, -1);
}

TEST_F(UserSettingsDlgTest, DeletingTheLastEntryLeavesNothingToClose)
{
    Open();
    Enter("Anna", "Arndt");
    Enter("Bert", "Bauer");
    Pick(1);
    Command(IDC_US_DELETE);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Anna Arndt/Weg 1/10115 Berlin"});
    // After the last row is removed, the selection falls back to the remaining entry.
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Field(IDC_US_FIRSTNAME), "Anna");
    Command(IDC_US_DELETE);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(Field(IDC_US_SURNAME), "");
    EXPECT_EQ(dlg->GetCurrentIndex(), -1);
    messages.clear();
    // Cancel is refused just like OK while there is no entry, hence the two identical messages.
    Command(IDCANCEL);
    Command(IDOK);
    EXPECT_EQ(messages, (std::vector<std::string>{kDataFirst, kDataFirst}));
    EXPECT_EQ(dlg->m_nModalResult, -1);
    EXPECT_TRUE(dlg->IsWindowVisible() || dlg->GetSafeHwnd());
}

TEST_F(UserSettingsDlgTest, BusinessAddressBox)
{
    Open();
    Command(IDC_US_NEW);
    EXPECT_TRUE(Readonly(IDC_US_B_STREET));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_US_B_STREET_LABEL)));
    ::SendMessage(Item(IDC_US_OWN_BUSINESS), BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK changes the tick without notifying the dialog, so the click is reported
    // separately, after the box already has its new state.
    Command(IDC_US_OWN_BUSINESS);
    for (int id : {IDC_US_B_STREET, IDC_US_B_ZIP, IDC_US_B_COUNTY, IDC_US_B_POSTBOX}) EXPECT_FALSE(Readonly(id)) << id;
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_US_B_COUNTY_LABEL)));
    Type(IDC_US_SURNAME, "Post");
    Type(IDC_US_B_POSTBOX, "Fach 12");
    Command(IDC_US_SAVE);
    // Changes the entry just saved, without saving again. The loop below still finds "Post", so
    // Neu must not have stored this text in its record.
    Type(IDC_US_SURNAME, "Markt");
    Command(IDC_US_NEW);
    Type(IDC_US_SURNAME, "Markt");
    ::SendMessage(Item(IDC_US_OWN_BUSINESS), BM_SETCHECK, BST_CHECKED, 0);
    Command(IDC_US_OWN_BUSINESS);
    Type(IDC_US_B_CITY, "Bonn");
    Command(IDC_US_SAVE);

    // Shown again: only the P.O. box leaves the box clear, a town ticks it; the texts stay.
    struct Case
    {
        const char* surname;
        bool ticked;
    } cases[] = {{"Post", false}, {"Markt", true}};
    for (const Case& c : cases) {
        // Sorted positions are not assumed; the entry is looked up by the surname inside its text.
        const std::vector<std::string> entries = Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].find(c.surname) != std::string::npos) Pick((int)i);
        EXPECT_EQ(Field(IDC_US_SURNAME), c.surname);
        EXPECT_EQ(dlg->IsDlgButtonChecked(IDC_US_OWN_BUSINESS) == BST_CHECKED, c.ticked) << c.surname;
        EXPECT_EQ(Readonly(IDC_US_B_CITY), !c.ticked) << c.surname;
    }
    // The loop ends on Markt, so this is that entry's town.
    EXPECT_EQ(Field(IDC_US_B_CITY), "Bonn");
}

TEST_F(UserSettingsDlgTest, TheProjectsSenderIsShownOrSelected)
{
    Open();
    Enter("Anna", "Arndt");
    // Saved while no project is shown, so Anna is the only stored entry when the sender appears.
    Command(IDOK);
    projectShown = true;

    // A sender that is no entry is shown as a new one, not yet saved.
    auto* stranger = new CUser(TRUE);
    project.SetUser(stranger);
    messages.clear();
    Open();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(dlg->GetCurrentIndex(), -1);
    EXPECT_EQ(Field(IDC_US_SURNAME), "Mustermann");
    // The sample sender has a business town, which ticks the box.
    EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_US_OWN_BUSINESS) == BST_CHECKED);

    // Saved, it becomes the project's entry; closing gives the project a copy.
    Command(IDC_US_SAVE);
    EXPECT_EQ(Entries().size(), 2u);
    Type(IDC_US_PHONE, "0228 5");
    Command(IDC_US_SAVE);
    Command(IDOK);
    ASSERT_NE(project.GetUser(), nullptr);
    // The old pointer is only compared, never followed, since the project has received another
    // record by now.
    EXPECT_NE(project.GetUser(), stranger);
    EXPECT_EQ(project.GetUser()->GetFieldValue(7), "0228 5");

    // A sender that is an entry is selected.
    Open();
    // Anna sorts first, so finding Erika here proves that the sender was matched and not simply
    // the first entry taken.
    EXPECT_EQ(Entries()[Selected()], "Erika Mustermann/Lindenweg 12/12345 Neustadt");
    EXPECT_EQ(Field(IDC_US_PHONE), "0228 5");
}

// The project's sender shown as a new entry, edited in any field: "Schließen" asks, "Ja" keeps the
// edits as a new entry (in users_2.dat and as the project's sender), "Nein" leaves nothing chosen.
TEST_F(UserSettingsDlgTest, EditsOfTheProjectsSenderAreAskedAboutOnClosing)
{
    projectShown = true;
    const char kAskSave[] = "Wollen Sie speichern?";
    struct Case
    {
        // The control is what the user types into; the field is the position of the same value in
        // the record.
        int control, field;
        const char* typed;
        int answer;
        const char* kept; // the field's value afterwards, null when nothing is kept
    } cases[] = {
        {IDC_US_STREET, 4, " a", IDYES, "Lindenweg 12 a"},
        {IDC_US_PHONE, 7, "9", IDYES, "0000 / 111 111 1119"},
        {IDC_US_B_CITY, 19, " Nord", IDYES, "Musterstadt Nord"},
        {IDC_US_FIRSTNAME, 1, "h", IDNO, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Removes what the previous case stored; otherwise the sample sender could match a saved
        // entry and would no longer open as a new one.
        std::filesystem::remove(UserFile("users_2.dat"));
        project.SetUser(new CUser(TRUE));
        Open();
        ASSERT_EQ(dlg->GetCurrentIndex(), -1);
        // The user clicks into the field and types at its end.
        Click(Item(c.control));
        ASSERT_EQ(::GetFocus(), Item(c.control));
        // Moves the caret behind the existing text, so typing appends: "Lindenweg 12" and " a"
        // give "Lindenweg 12 a".
        PressKey(NativeOf(Item(c.control)), Qt::Key_End);
        TypeInto(NativeOf(Item(c.control)), c.typed);
        EXPECT_TRUE(SaveEnabled());
        messages.clear();
        answers = {c.answer};
        Click(Item(IDOK));
        if (!c.kept) {
            // No drops the edits, and with no stored entry left there is nothing to choose, so the
            // second message follows and the dialog stays open. The next round's Open closes it.
            EXPECT_EQ(messages, (std::vector<std::string>{kAskSave, kDataFirst}));
            EXPECT_EQ(dlg->m_nModalResult, -1);
            EXPECT_FALSE(std::filesystem::exists(UserFile("users_2.dat")));
            continue;
        }
        EXPECT_EQ(messages, std::vector<std::string>{kAskSave});
        EXPECT_EQ(dlg->m_nModalResult, IDOK);
        ASSERT_NE(project.GetUser(), nullptr);
        EXPECT_EQ(project.GetUser()->GetFieldValue(c.field).str(), c.kept);
        // The file as the store reads it at the next start.
        ASSERT_TRUE(store.LoadUsers());
        ASSERT_NE(store.GetCurrentUser(), nullptr);
        EXPECT_EQ(store.GetCurrentUser()->GetFieldValue(c.field).str(), c.kept);
        // Opened again, the project's sender is the stored entry.
        Open();
        EXPECT_EQ(Selected(), 0);
        EXPECT_EQ(Field(c.control), c.kept);
    }
}

TEST_F(UserSettingsDlgTest, DamagedReadOnlyAndUnwritableFiles)
{
    Open();
    Enter("Anna", "Arndt");
    Enter("Bert", "Bauer");
    Command(IDOK);
    const std::string whole = ReadFileBytes(UserFile("users_2.dat"));

    // Cut in the second record: the first entry and record stay, nothing is chosen, and the
    // file is neither changed nor rewritten from what was read.
    const std::string cut = whole.substr(0, whole.size() - 20);
    WriteFileBytes(UserFile("users_2.dat"), cut);
    messages.clear();
    Open();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("users_2.dat.bak"), std::string::npos) << messages[0];
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(dlg->GetRecords().GetCount(), 1);
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Field(IDC_US_SURNAME), "");
    Command(IDOK);
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    // Writing back what was read would lose the second record for good, so closing must leave the
    // damaged file alone, and the backup holds the same bytes.
    EXPECT_EQ(ReadFileBytes(UserFile("users_2.dat")), cut);
    EXPECT_EQ(ReadFileBytes(UserFile("users_2.dat.bak")), cut);

    // Read-only: opening leaves the mode alone, closing with changes is refused with 172.
    WriteFileBytes(UserFile("users_2.dat"), whole);
    chmod(UserFile("users_2.dat").c_str(), 0444);
    messages.clear();
    Open();
    EXPECT_TRUE(messages.empty());
    // No field is edited: the pick alone is enough to make closing write the file.
    Pick(1);
    Command(IDOK);
    ASSERT_EQ(messages.size(), 1u);
    // A result of 0 from rfind with position 0 means the message begins with this text; whatever
    // follows it is not compared.
    EXPECT_EQ(messages[0].rfind(
                  "'" + UserFile("users_2.dat") +
                      "' konnte nicht gespeichert werden. Die Datei besteht bereits und ist 'Schreibgeschützt'.",
                  0),
              0u)
        << messages[0];
    EXPECT_EQ(dlg->m_nModalResult, -1);
    EXPECT_EQ(ReadFileBytes(UserFile("users_2.dat")), whole);
    struct stat st;
    ASSERT_EQ(stat(UserFile("users_2.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);

    // A place that cannot take the file: a German message, and the dialog stays.
    chmod(UserFile("users_2.dat").c_str(), 0644);
    std::filesystem::remove(UserFile("users_2.dat"));
    // A directory under the file's name makes writing fail regardless of permission bits. The
    // dialog is still open from the refused closing, so OK can simply be sent again.
    std::filesystem::create_directories(UserFile("users_2.dat"));
    messages.clear();
    Command(IDOK);
    EXPECT_EQ(messages, std::vector<std::string>{"Ihre Daten konnten nicht in " + UserFile("users_2.dat") +
                                                 " gespeichert werden."});
    EXPECT_EQ(dlg->m_nModalResult, -1);
}

TEST_F(UserSettingsDlgTest, OccasionButtonReloadsTheCurrentOccasion)
{
    // The shell's occasion dialog: answered "Schließen" after writing a current occasion, then
    // Escape.
    std::deque<bool> results{true, false};
    const char* names[] = {"Taufe", "Ignoriert"};
    int runs = 0;
    store.SetShellHooks({{}, {}, {}, [&](CWnd* parent) {
                             EXPECT_EQ(parent, dlg.get());
                             COVEventList list;
                             list.AddTail(new COVEvent(names[runs++]));
                             list.GetTail()->Clear();
                             list.GetTail()->SetField(0, names[runs - 1]);
                             // Each run writes its occasion to the file before returning,
                             // including the abandoned one, so the file alone can't tell the two
                             // apart.
                             WriteFileBytes(UserFile("events_2.dat"), Archived([&](CArchive& ar) {
                                                ar << 0 << -1;
                                                list.Serialize(ar);
                                            }));
                             const bool ok = results.front();
                             results.pop_front();
                             return ok;
                         }});
    Open();
    EXPECT_TRUE(IsWindowVisible(Item(IDC_US_EVENTS)) || (GetWindowLong(Item(IDC_US_EVENTS), GWL_STYLE) & WS_VISIBLE));
    Command(IDC_US_EVENTS);
    EXPECT_EQ(store.GetCurrentEvent()->GetField(0), "Taufe");
    Command(IDC_US_EVENTS);
    // Proves that the second run took place and wrote "Ignoriert". The occasion is still "Taufe"
    // because the hook returned false, not because the button did nothing.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(store.GetCurrentEvent()->GetField(0), "Taufe");
}

// With ORVIK_SCREENSHOT set to a file name the dialog with the sample sender, saved as an entry,
// is kept as a picture (run under Xvfb).
TEST_F(UserSettingsDlgTest, Screenshot)
{
    const char* out = std::getenv("ORVIK_SCREENSHOT");
    if (!out) GTEST_SKIP() << "ORVIK_SCREENSHOT not set";
    projectShown = true;
    project.SetUser(new CUser(TRUE));
    // Run modally, as the main window does; the picture is taken once the dialog shows.
    CUserSettingsDlg modal;
    bool saved = false;
    QTimer timer;
    timer.setInterval(50);
    // DoModal blocks until the dialog ends, so the picture has to be taken from a timer running
    // inside its message loop.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        HWND h = FindWindow(nullptr, "Benutzereinstellungen");
        // Not shown yet: the next tick, 50 ms later, tries again.
        if (!h || !IsWindowVisible(h)) return;
        // Has to stop before events are processed below, or another tick could enter this handler
        // again.
        timer.stop();
        ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_US_SAVE, BN_CLICKED), (LPARAM)::GetDlgItem(h, IDC_US_SAVE));
        // Lets pending repaints finish, so the picture shows the dialog after saving.
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        QWidget* top = WidgetOf(h);
        // Stays false when no widget belongs to the window or the picture can't be written.
        saved = top && top->grab().save(QString::fromUtf8(out), "PNG");
        ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(h, IDOK));
    });
    timer.start();
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_TRUE(saved);
}

} // namespace
