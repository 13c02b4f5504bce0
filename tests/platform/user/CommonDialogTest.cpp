/*
 * Checks the Windows-style file and colour dialogs at two depths. Most tests replace the dialog
 * with a handler that records the request and returns a prepared answer, which shows how flags,
 * filters and buffers are translated in both directions. The QtFileDialogTest cases clear that
 * handler, so a real QFileDialog runs, and operate it from a timer because DoModal blocks until
 * the dialog closes. These deal mainly with file names that are not valid UTF-8: the path that
 * comes back must be the exact bytes on disk.
 */
#include "UserTestSupport.h"

#include "platform/base/MessageBox.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/MessageMap.h"

#include "data/controls.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

TEST(FileDialogs, WindowsFilterStringsBecomeQtNameFilters)
{
    // bars tells how the string is divided: by | characters, or by zero bytes with a double zero
    // at the end. In the expected text each letter of a pattern becomes a pair, so *.bmp turns
    // into *.[bB][mM][pP], while *.* turns into * and so also takes names without a dot.
    struct Case
    {
        const char* filter;
        bool bars;
        std::vector<std::string> expect;
    } cases[] = {
        {"Bilder (*.bmp;*.jpg)|*.bmp;*.jpg|Alle Dateien (*.*)|*.*||",
         true,
         {"Bilder (*.bmp;*.jpg) (*.[bB][mM][pP] *.[jJ][pP][gG])", "Alle Dateien (*.*) (*)"}},
        {"Vorlagen\0*.ovt\0\0", false, {"Vorlagen (*.[oO][vV][tT])"}},
        // A description without patterns and an empty pattern are left out.
        {"Nur Text|*.txt|Kaputt||", true, {"Nur Text (*.[tT][xX][tT])"}},
        // Blanks separate patterns as well; upper-case names match too.
        {"Etiketten|*.lab *.ETK|", true, {"Etiketten (*.[lL][aA][bB] *.[eE][tT][kK])"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const FileFilter& f : ParseFileFilter(c.filter, c.bars)) got.push_back(QtNameFilter(f));
        EXPECT_EQ(got, c.expect) << c.filter;
    }
}

class FileDialogTest : public ::testing::Test
{
protected:
    // Each request is copied into asked, and an empty answer counts as cancelled. Tests set answer
    // before they call DoModal.
    void SetUp() override
    {
        m_old = SetFileDialogHandler([this](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
            asked.push_back(r);
            if (!answer) return std::nullopt;
            return answer;
        });
    }
    // Also covers tests that install another handler of their own: whatever is set by then, the
    // one from before SetUp comes back.
    void TearDown() override { SetFileDialogHandler(m_old); }
    std::vector<FileDialogRequest> asked;
    std::optional<FileDialogAnswer> answer;
    FileDialogHandler m_old;
};

TEST_F(FileDialogTest, OpenDialogWithMultipleSelectionFillsTheBufferAsWindowsDoes)
{
    // The answer counts filters from zero and nFilterIndex counts from one, so the 1 here is seen
    // as 2 below.
    answer = FileDialogAnswer{{"/daten/bilder/a.jpg", "/daten/bilder/b.png"}, 1};
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                    "Bilder|*.jpg;*.png|Alle Dateien|*.*||");
    dlg.m_ofn.lpstrInitialDir = "/daten";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_TRUE(asked[0].multiple);
    EXPECT_EQ(asked[0].folder, "/daten");
    EXPECT_EQ(asked[0].filters.size(), 2u);
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
    // After a multiple choice the buffer holds the folder, a zero, and then the bare names.
    // Reading it as a C string therefore gives the folder alone.
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile), "/daten/bilder");
    std::vector<std::string> paths;
    // GetNextPathName joins the folder with the next name and moves pos on; pos is null after the
    // last one, which ends the loop.
    for (POSITION pos = dlg.GetStartPosition(); pos;) paths.push_back(dlg.GetNextPathName(pos).GetString());
    EXPECT_EQ(paths, (std::vector<std::string>{"/daten/bilder/a.jpg", "/daten/bilder/b.png"}));
}

TEST_F(FileDialogTest, SaveDialogAddsTheDefaultExtensionAndReportsTooSmallBuffers)
{
    // The chosen name has no extension, so the dialog's default "ovp" is added: Karte becomes
    // Karte.ovp, and the name, extension and title are all taken from that.
    answer = FileDialogAnswer{{"/home/anna/Karte"}, 0};
    CFileDialog dlg(FALSE, "ovp", "Neu.ovp", OFN_OVERWRITEPROMPT, "Projekte (*.ovp)|*.ovp||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(asked[0].save);
    EXPECT_TRUE(asked[0].overwritePrompt);
    EXPECT_EQ(asked[0].fileName, "Neu.ovp");
    EXPECT_EQ(dlg.GetPathName(), "/home/anna/Karte.ovp");
    EXPECT_EQ(dlg.GetFileName(), "Karte.ovp");
    EXPECT_EQ(dlg.GetFileExt(), "ovp");
    EXPECT_EQ(dlg.GetFileTitle(), "Karte");

    // The answer is still /home/anna/Karte, 16 characters and a zero, which cannot fit into 8
    // bytes.
    char small[8] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400;
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), (DWORD)FNERR_BUFFERTOOSMALL);
    answer.reset();
    EXPECT_FALSE(GetOpenFileName(&ofn)); // cancelled
    // Cancelling returns FALSE just like an error, so only the extended code tells them apart. It
    // must be back to 0 after the failure before.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// A dialog with a child template, as the program's own save dialogs are built.
class ExtraFileDialog : public CFileDialog
{
public:
    ExtraFileDialog() : CFileDialog(FALSE, "ovp", nullptr, OFN_OVERWRITEPROMPT, "Projekte|*.ovp|Bilder|*.bmp||")
    {
        // The flag and the template name belong together and must be set before DoModal, which
        // creates the child from them.
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_TEST_FILE_EXTRA);
    }
    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        // Stays false if the child's controls do not exist yet when OnInitDialog runs.
        initialised = GetDlgItem(IDC_COLOR) != nullptr;
        GetDlgItem(IDC_TITLE)->ShowWindow(SW_HIDE);
        return TRUE;
    }
    // nFilterIndex already holds the new one-based filter when this is called. The title control
    // is shown for the second filter only, matching the hidden state that OnInitDialog sets for
    // the start.
    void OnTypeChange() override
    {
        types.push_back((int)m_ofn.nFilterIndex);
        GetDlgItem(IDC_TITLE)->ShowWindow(m_ofn.nFilterIndex == 2 ? SW_SHOW : SW_HIDE);
    }
    void OnColor() { ++clicks; }
    bool initialised = false;
    int clicks = 0;
    std::vector<int> types;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ExtraFileDialog, CFileDialog)
    ON_BN_CLICKED(IDC_COLOR, OnColor)
END_MESSAGE_MAP()

TEST_F(FileDialogTest, ChildTemplateLivesWhileTheDialogRunsAndFollowsTheFileType)
{
    UseControlTestResources();
    ExtraFileDialog dlg;
    bool sawVisible = false, sawHidden = false;
    // This body runs while DoModal is in progress, the only time the child window exists, so the
    // child is examined here and not after the call.
    SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
        EXPECT_TRUE(dlg.initialised);
        EXPECT_EQ(r.child, dlg.m_hWnd);
        HWND extra = GetDlgItem(r.child, IDC_TITLE);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(r.child, IDC_COLOR)));
        sawHidden = !IsWindowVisible(extra);
        // selectFilter counts from zero: 1 is reported to OnTypeChange as 2, and the later 0 as 1.
        // The 7 lies beyond the two filters and must leave no entry in types.
        r.selectFilter(1);
        sawVisible = IsWindowVisible(extra);
        r.selectFilter(7); // no such filter: nothing happens
        r.selectFilter(0);
        // The click takes the real route, from the button through the message map to OnColor, and
        // also ticks the button.
        SendMessage(GetDlgItem(r.child, IDC_COLOR), BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(r.child, IDC_COLOR), (UINT)BST_CHECKED);
        return FileDialogAnswer{{"/tmp/bild"}, 1};
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(sawVisible);
    // The answer's filter 1 sets nFilterIndex to 2 at the end but causes no further OnTypeChange,
    // so there is no third entry.
    EXPECT_EQ(dlg.types, (std::vector<int>{2, 1}));
    EXPECT_EQ(dlg.clicks, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "the child template goes with the dialog";
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);

    // Cancelled, the dialog runs again with a fresh child.
    SetFileDialogHandler([&](const FileDialogRequest& r) -> std::optional<FileDialogAnswer> {
        EXPECT_NE(r.child, nullptr);
        return std::nullopt;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// Qt's own dialog, as the program shows it, on a folder of files with names that are not plain.
class QtFileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty handler lets the dialog run for real. The files must exist before a test opens
        // it.
        m_old = SetFileDialogHandler({});
        for (const auto& [name, bytes] : files) WriteFileBytes(dir.File(name), bytes);
    }
    void TearDown() override { SetFileDialogHandler(m_old); }

    // Qt lists only the names it can decode.
    static bool Listable(const std::string& name) { return QFile::decodeName(name.c_str()).toUtf8() == name.c_str(); }

    // Runs the dialog and chooses the file as a user does: a click on its entry in the folder's
    // list, then the accept button. A name Qt does not list is typed as Qt decodes it, which is
    // what the desktop's own dialog hands back for it.
    // typed: what the user types instead (nothing at all when empty: the proposed name is taken).
    INT_PTR Choose(CFileDialog& dlg, const std::string& name, std::optional<QString> typed = std::nullopt)
    {
        dlg.m_ofn.lpstrInitialDir = dir.Path().c_str();
        QTimer driver;
        bool shown = false;
        // Runs inside the dialog's own event loop. Ticks that come before the dialog is visible
        // return early and leave the timer running; the first one that finds it stops the timer
        // and does the whole choice.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || shown) return;
            shown = true;
            driver.stop();
            // The dialog has a list view and a detail view with one visible at a time, and the
            // click has to go to the visible one.
            QAbstractItemView* view = nullptr;
            for (QAbstractItemView* v : {(QAbstractItemView*)d->findChild<QListView*>("listView"),
                                         (QAbstractItemView*)d->findChild<QTreeView*>("treeView")})
                if (v && v->isVisible()) view = v;
            auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
            // Finds a file's row by its decoded name. An invalid index means that the row is not
            // there, or not there yet.
            auto entry = [&](const std::string& n) {
                const QModelIndex root = view->rootIndex();
                for (int row = 0; row < model->rowCount(root); ++row)
                    if (model->fileName(model->index(row, 0, root)) == QFile::decodeName(n.c_str()))
                        return model->index(row, 0, root);
                return QModelIndex();
            };
            // The model reads the folder on a thread of its own.
            auto listed = [&] {
                // Waits for the view to show the right folder and for every listable file to have
                // a row. Names that Qt cannot decode are skipped, since waiting for them could
                // only end in the timeout.
                return model->filePath(view->rootIndex()) == QString::fromStdString(dir.Path()) &&
                       std::all_of(files.begin(), files.end(),
                                   [&](const auto& f) { return !Listable(f.first) || entry(f.first).isValid(); });
            };
            if (!model || !PumpUntil(listed, 10000)) {
                // ADD_FAILURE does not end anything by itself. The dialog must be rejected as
                // well, or DoModal would never return and the test would hang.
                ADD_FAILURE() << "the folder's files are not listed";
                d->reject();
                return;
            }
            if (typed) {
                if (!typed->isEmpty()) TypeInto(d->findChild<QLineEdit*>("fileNameEdit"), *typed);
            } else if (Listable(name)) {
                // visualRect gives viewport coordinates, so the click goes to the viewport and not
                // to the view around it.
                Click(view->viewport(), view->visualRect(entry(name)).center());
                EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
            } else {
                TypeInto(d->findChild<QLineEdit*>("fileNameEdit"), QFile::decodeName(name.c_str()));
            }
            auto* buttons = d->findChild<QDialogButtonBox*>("buttonBox");
            // The button is found by its role, because its label differs between opening and
            // saving.
            QAbstractButton* open = nullptr;
            for (QAbstractButton* b : buttons ? buttons->buttons() : QList<QAbstractButton*>())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) open = b;
            if (!open || !PumpUntil([&] { return open->isEnabled(); })) {
                ADD_FAILURE() << "the dialog does not take the choice";
                d->reject();
                return;
            }
            Click(open);
            // Accepting closes the dialog at once, so one that is still visible has refused the
            // name.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog stays open";
                d->reject();
            }
        });
        // Must be started before DoModal, which does not return until the dialog is closed.
        driver.start(20);
        const INT_PTR result = dlg.DoModal();
        // Catches a DoModal that returned without a visible dialog, in which case none of the
        // steps above ran.
        EXPECT_TRUE(shown) << "no dialog showed";
        return result;
    }

    TempDir dir{"orvik-dialog"};
    // Latin-1 on disk, a control character, and the UTF-8 name that Latin-1 one stands for.
    const std::vector<std::pair<std::string, std::string>> files{
        {"Stra\337e.jpg", "Latin-1"},
        {"Zeile\001Ende.jpg", "Steuerzeichen"},
        {"Stra\303\237e.jpg", "UTF-8"},
    };

private:
    FileDialogHandler m_old;
};

TEST_F(QtFileDialogTest, AChosenFileComesBackWithItsNameAsOnDisk)
{
    for (const auto& [name, bytes] : files) {
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Bilder|*.jpg||");
        // The file's content serves as its label in messages, because the names hold bytes that do
        // not print well.
        ASSERT_EQ(Choose(dlg, name), IDOK) << bytes;
        EXPECT_EQ(std::string(dlg.GetPathName()), dir.File(name)) << bytes;
        // Two of the names both read as Straße.jpg, one in Latin-1 and one in UTF-8. Each file has
        // its own content, so this tells which of them was really returned.
        EXPECT_EQ(ReadFileBytes(std::string(dlg.GetPathName())), bytes);
    }
}

// Two Latin-1 names that Qt would both read as "M\uFFFDller.jpg": each is opened by its Windows-1252
// reading, the form the user types and the dialog proposes, and saved over as itself after the
// question; the reading both share gives back neither.
TEST_F(QtFileDialogTest, TwoLatin1NamesAreEachOpenedAndSavedAsThemselves)
{
    const std::string mueller = "M\xfcller.jpg", moeller = "M\xf6ller.jpg";
    WriteFileBytes(dir.File(mueller), "ü");
    WriteFileBytes(dir.File(moeller), "ö");
    struct
    {
        std::string name;
        QString typed;
    } cases[] = {{mueller, QString::fromUtf8("Müller.jpg")}, {moeller, QString::fromUtf8("Möller.jpg")}};
    for (const auto& c : cases) {
        CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Bilder|*.jpg||");
        ASSERT_EQ(Choose(open, c.name, c.typed), IDOK);
        EXPECT_EQ(std::string(open.GetPathName()), dir.File(c.name));
    }
    CFileDialog shared(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Bilder|*.jpg||");
    // The decoded form has a replacement character where the two names differ, so it cannot say
    // which file is meant. The dialog still accepts it, but the path must not be either of the
    // two.
    ASSERT_EQ(Choose(shared, mueller, QFile::decodeName(mueller.c_str())), IDOK);
    EXPECT_NE(std::string(shared.GetPathName()), dir.File(mueller));
    EXPECT_NE(std::string(shared.GetPathName()), dir.File(moeller));

    std::vector<std::string> asked;
    auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        asked.push_back(r.text);
        return IDYES;
    });
    for (const auto& c : cases) {
        CFileDialog save(FALSE, "jpg", c.name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Bilder|*.jpg||");
        // An empty QString is not the same as no argument: nothing is typed, and the name the
        // dialog proposed is accepted as it stands.
        ASSERT_EQ(Choose(save, c.name, QString()), IDOK);
        EXPECT_EQ(std::string(save.GetPathName()), dir.File(c.name));
    }
    SetMessageBoxHandler(previous);
    // One question for each save, in the order of the cases, with the name in readable form
    // although the path returned keeps the Latin-1 byte.
    EXPECT_EQ(asked, (std::vector<std::string>{"Müller.jpg ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?",
                                               "Möller.jpg ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?"}));
    // The dialog only returns a path; agreeing to replace a file must not touch its content.
    EXPECT_EQ(ReadFileBytes(dir.File(mueller)), "ü");
    EXPECT_EQ(ReadFileBytes(dir.File(moeller)), "ö");
}

// A folder whose files never end when read (/proc/kmsg for the superuser): the dialog lists it
// and answers at once, for it takes its row icons and types from the names.
TEST_F(QtFileDialogTest, AFolderOfEndlessFilesIsListedWithoutReadingThem)
{
    CFileDialog dlg(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, "Alle Dateien|*||");
    dlg.m_ofn.lpstrInitialDir = "/proc";
    QTimer driver;
    bool listed = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        driver.stop();
        auto* view = d->findChild<QListView*>("listView");
        auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
        // The row alone is not enough: the wait goes on until the model has a type text for it as
        // well, which shows that the entry's details were worked out. After 10000 without that,
        // listed stays false.
        listed = model && PumpUntil([&] {
            const QModelIndex kmsg = model->index(QStringLiteral("/proc/kmsg"));
            return kmsg.isValid() && !model->type(kmsg).isEmpty();
        }, 10000);
        // The dialog is closed whether or not the wait succeeded, so DoModal returns IDCANCEL
        // either way and only listed carries the result.
        d->reject();
    });
    driver.start(20);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(listed);
}

TEST(ColorDialogs, InitialColourGoesInAndTheChoiceComesBack)
{
    COLORREF seen = 0;
    ColorDialogHandler old = SetColorDialogHandler([&](ColorDialogRequest& r) -> std::optional<COLORREF> {
        seen = r.initial;
        // The request is passed by reference, so the handler can also change the custom colours.
        // They are kept outside the dialog object and are read back through a static call.
        r.custom[0] = RGB(1, 2, 3);
        return RGB(10, 20, 30);
    });
    CColorDialog dlg(RGB(200, 100, 50), CC_FULLOPEN | CC_ANYCOLOR);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen, RGB(200, 100, 50));
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(1, 2, 3));
    // A handler that returns no colour is treated as cancelled.
    SetColorDialogHandler([](ColorDialogRequest&) -> std::optional<COLORREF> { return std::nullopt; });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    SetColorDialogHandler(old);
}

} // namespace

// Save as, proposing a Latin-1 name in a folder that also holds its UTF-8 twin: the proposal taken
// as shown is the proposed file, asked about by its own name when it is there, and the twin is
// left as it was.
TEST_F(QtFileDialogTest, AProposedLatin1NameIsSavedAsItselfBesideItsUtf8Twin)
{
    // The literals are split before the e because a hexadecimal escape takes all the hex digits
    // that follow: \xdfe would be read as one number and not as \xdf and the letter e.
    const std::string fresh = "Gr\xfc\xdf"
                              "e.jpg",
                      freshTwin = "Gr\xc3\xbc\xc3\x9f"
                                  "e.jpg";
    WriteFileBytes(dir.File(freshTwin), "Zwilling");
    // The first name is on disk, so exactly one question is expected. Of the second only the UTF-8
    // twin exists; a question there would mean that the twin was taken for the proposed file.
    struct
    {
        std::string proposed;
        std::vector<std::string> asked;
    } const cases[] = {
        {"Stra\337e.jpg", {"Straße.jpg ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?"}},
        {fresh, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            asked.push_back(r.text);
            return IDYES;
        });
        CFileDialog save(FALSE, "jpg", c.proposed.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Bilder|*.jpg||");
        EXPECT_EQ(Choose(save, c.proposed, QString()), IDOK);
        SetMessageBoxHandler(previous);
        // The path must hold the proposed Latin-1 bytes, although the name shown in the dialog
        // reads the same as the twin's.
        EXPECT_EQ(std::string(save.GetPathName()), dir.File(c.proposed));
        EXPECT_EQ(asked, c.asked);
    }
    EXPECT_EQ(ReadFileBytes(dir.File("Stra\303\237e.jpg")), "UTF-8");
    EXPECT_EQ(ReadFileBytes(dir.File(freshTwin)), "Zwilling");
}
