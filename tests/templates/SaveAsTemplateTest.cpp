// "Speichern als..." of a template in the extended mode, through the window system's save
// dialog as the user fills it in: the template type chosen, the name typed, Return. A template
// written into the template list is in its album and opens from the start wizard after a
// restart; what cannot be done says why, and nothing else on disk changes.
#include "WizardFixture.h"

#include "drawing/DrawRect.h"
#include "core/PathUtils.h"
#include "platform/user/FileDialog.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

constexpr char kListBox[] = "In die Vorlagenliste schreiben";

// Every file below the folders with its size and time: what the disk holds.
using DiskState = std::map<std::string, std::pair<uintmax_t, fs::file_time_type>>;

DiskState Files(const std::vector<fs::path>& roots)
{
    DiskState out;
    for (const fs::path& root : roots) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) out[it->path().string()] = {it->file_size(), it->last_write_time()};
    }
    return out;
}

// What changed between two states: the files added, gone or rewritten.
std::vector<std::string> Changed(const DiskState& before, const DiskState& after)
{
    std::vector<std::string> out;
    for (const auto& [path, stat] : after) {
        auto it = before.find(path);
        if (it == before.end() || it->second != stat) out.push_back(path);
    }
    for (const auto& [path, stat] : before)
        if (!after.count(path)) out.push_back(path);
    return out;
}

fs::path Native(const CString& path)
{
    std::string s = path.GetString();
    for (char& c : s)
        if (c == '\\') c = '/';
    return fs::path(s).lexically_normal();
}

struct SaveAsTemplate : WizardFixture
{
    SaveAsTemplate() { extended = true; }

    void BeforeStart() override { SetFileDialogHandler(nullptr); }

    CPrjType* type = nullptr;
    CTplAlbum* album = nullptr;
    fs::path typeFolder, categoryFile;
    std::string categoryBefore;

    // The CD labels' first album of a blank-paper category, shown in the template step as the
    // category window shows it, and its first template opened for editing.
    void EditFirstTemplate()
    {
        type = Type("CD-Etiketten");
        ASSERT_NE(type, nullptr);
        for (POSITION cp = type->GetBlankoCategories().GetHeadPosition(); cp && !album;) {
            CCategory* c = type->GetBlankoCategories().GetNext(cp);
            if (!c->GetAlbumList().IsEmpty()) album = c->GetAlbumList().GetHead();
        }
        ASSERT_NE(album, nullptr);
        typeFolder = Native(g_pDataManager->GetPrjTypeFolder(type));
        categoryFile = Native(g_pDataManager->GetPrjTypeSubFolder(type, TRUE));
        categoryBefore = Slurp(categoryFile);
        main->SetCurrentPrjType(type);
        SetMode(2);
        main->SetSelectedTplAlbum(album);
        TplGroup()->ShowAlbum(album, false);
        ASSERT_TRUE(WaitForLoads());
        ASSERT_NE(TplGroup()->GetTplView()->GetSelectedFamily(), nullptr);
        Press(1012);
        ASSERT_EQ(Mode(), 5);
        ASSERT_NE(app.GetCurrentProject(), nullptr);
        // something of the user's on the page, to know the template again
        auto* mark = new CDrawRect(CRect(10, 20, 130, 140));
        app.GetCurrentProject()->GetCurrentPage()->AddObject(mark);
    }
    void TearDown() override
    {
        // The data set is shared by the tests of this program: as it was.
        if (!categoryFile.empty()) {
            std::error_code ec;
            if (fs::is_directory(categoryFile)) fs::remove_all(categoryFile, ec);
            std::ofstream(categoryFile, std::ios::binary) << categoryBefore;
        }
        for (const fs::path& f : written) fs::remove(f);
        WizardFixture::TearDown();
    }
    std::vector<fs::path> written;

    static std::string Slurp(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The folders the program could write to: its home, its program folder, the working folder.
    std::vector<fs::path> Roots() const
    {
        return {fs::path(getenv("XDG_DATA_HOME")).parent_path(), fs::path(ORVIK_DATASET_DIR).parent_path(),
                Native(app.GetSaveProjectPath())};
    }
    static std::vector<std::string> WorkingFolderFiles()
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(fs::current_path()))
            if (e.is_regular_file()) out.push_back(e.path().filename().string());
        return out;
    }

    // Where the dialog opened last, on which file type, and whether the list box was ticked.
    fs::path openedIn;
    int openedOn = -1;
    bool openedTicked = false;
    // The message boxes shown while the dialog was open.
    std::vector<std::string> toldWhileOpen;

    // "Speichern als...": in Qt's dialog the file type chosen with the arrow key, the list box
    // ticked or not, the name typed in the folder and Return. A name the dialog refuses keeps it
    // open, and the user cancels it then. False when no dialog showed.
    bool SaveAs(int nType, bool bList, const fs::path& typed, bool bRefused = false)
    {
        bool shown = false;
        toldWhileOpen.clear();
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer->stop();
            shown = true;
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (!types || !name) {
                ADD_FAILURE() << "no type or name field";
                dialog->reject();
                return;
            }
            openedIn = dialog->directory().absolutePath().toStdString();
            openedOn = types->currentIndex();
            openedTicked = false;
            for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text().remove('&') == kListBox) openedTicked = b->isChecked();
            types->setFocus();
            for (int i = types->currentIndex(); i < nType; ++i) PressKey(types, Qt::Key_Down);
            for (int i = types->currentIndex(); i > nType; --i) PressKey(types, Qt::Key_Up);
            EXPECT_EQ(types->currentIndex(), nType);
            QAbstractButton* box = nullptr;
            for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text().remove('&') == kListBox) box = b;
            if (nType == 1) {
                EXPECT_NE(box, nullptr) << "the list box shows for the template type";
                if (box && box->isChecked() != bList) Click(box);
                if (box) {
                    EXPECT_EQ(box->isChecked(), bList);
                }
            }
            // the user's way through the folders is not what is tried here
            dialog->setDirectory(QString::fromStdString(typed.parent_path().string()));
            name->setFocus();
            name->selectAll();
            TypeInto(name, QString::fromStdString(typed.filename().string()));
            // Return once the dialog takes the name (it reads the folder on a thread of its own);
            // where the window has no keyboard focus to take the key, "Speichern" clicked
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            QAbstractButton* accept = nullptr;
            for (QAbstractButton* b : buttons ? buttons->buttons() : QList<QAbstractButton*>())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = b;
            if (!accept || !PumpUntil([&] { return accept->isEnabled(); }, 10000)) {
                ADD_FAILURE() << "the dialog does not take the name";
                dialog->reject();
                return;
            }
            const size_t told = boxes.texts.size();
            PressKey(name, Qt::Key_Return);
            if (bRefused) {
                if (boxes.texts.size() == told && dialog->isVisible()) Click(accept);
                EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
                toldWhileOpen.assign(boxes.texts.begin() + long(told), boxes.texts.end());
                for (QAbstractButton* b : buttons->buttons())
                    if (buttons->buttonRole(b) == QDialogButtonBox::RejectRole) Click(b);
                EXPECT_FALSE(dialog->isVisible());
            }
            if (dialog->isVisible() && PumpUntil([&] { return !dialog->isVisible() || accept->isEnabled(); }, 10000) &&
                dialog->isVisible())
                Click(accept);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stays open";
                dialog->reject();
            }
        });
        timer->start();
        // Qt's question before a file is replaced is answered with Yes.
        QTimer replace;
        replace.setInterval(20);
        QObject::connect(&replace, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) Click(yes);
        });
        replace.start();
        main->SendMessage(WM_COMMAND, 3003, 0);
        delete timer;
        PumpFor(20);
        return shown;
    }
    CXmlTplFamily* Listed(CTplAlbum* in, const CString& path) const
    {
        for (POSITION pos = in->GetFamilyList().GetHeadPosition(); pos;) {
            CXmlTplFamily* f = in->GetFamilyList().GetNext(pos);
            if (f->GetPath().CompareNoCase(path) == 0) return f;
        }
        return nullptr;
    }
};

TEST_F(SaveAsTemplate, ATemplateWrittenIntoTheListOpensFromTheWizardAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(EditFirstTemplate());
    boxes.texts.clear();
    const std::vector<std::string> working = WorkingFolderFiles();
    const DiskState before = Files(Roots());
    const fs::path file = typeFolder / "Meine Hülle.tcl";
    written = {file, typeFolder / "Meine Hülle.pcl"};
    ASSERT_TRUE(SaveAs(1, true, typeFolder / "Meine Hülle"));
    EXPECT_TRUE(fs::equivalent(openedIn, typeFolder)) << openedIn << " is not the templates folder";
    EXPECT_EQ(openedOn, 1) << "on the template type";
    EXPECT_TRUE(openedTicked);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    EXPECT_EQ(WorkingFolderFiles(), working);
    std::vector<std::string> changed = Changed(before, Files(Roots()));
    std::sort(changed.begin(), changed.end());
    std::vector<std::string> expected{categoryFile.string(), file.string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected) << "only the template and its category's list";
    EXPECT_NE(Listed(album, "\\Meine Hülle"), nullptr);
    EXPECT_FALSE(app.GetCurrentProject()->IsModified());

    // After a restart the template is in its album and opens for editing with what was drawn.
    const CString albumName = album->GetName();
    ASSERT_NO_FATAL_FAILURE(Restart());
    type = Type("CD-Etiketten");
    album = nullptr;
    for (POSITION cp = type->GetBlankoCategories().GetHeadPosition(); cp && !album;) {
        CCategory* c = type->GetBlankoCategories().GetNext(cp);
        if (!c->GetAlbumList().IsEmpty()) album = c->GetAlbumList().GetHead();
    }
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->GetName(), albumName);
    CXmlTplFamily* family = Listed(album, "\\Meine Hülle");
    ASSERT_NE(family, nullptr);
    main->SetCurrentPrjType(type);
    SetMode(2);
    main->SetSelectedTplAlbum(album);
    TplGroup()->ShowAlbum(album, false);
    ASSERT_TRUE(WaitForLoads());
    CSelectTplView* view = TplGroup()->GetTplView();
    CPreviewTpl* shown = nullptr;
    for (CPreviewTpl* p : view->GetPreviews())
        if (p->GetObject() == family) shown = p;
    ASSERT_NE(shown, nullptr) << "a thumbnail in the template step";
    const CRect r = shown->GetRect();
    ClickView(view, CPoint(r.left + 5, r.top + 5 - view->GetScrollPosition().y));
    ASSERT_EQ(view->GetSelectedFamily(), family);
    Press(1012);
    ASSERT_EQ(Mode(), 5);
    CXmlProject* opened = app.GetCurrentProject();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetTemplatePath(), "\\Meine Hülle");
    bool marked = false;
    for (POSITION pos = opened->GetPage(0)->GetObjectList().GetHeadPosition(); pos;)
        marked |= opened->GetPage(0)->GetObjectList().GetNext(pos)->GetPosition() == CRect(10, 20, 130, 140);
    EXPECT_TRUE(marked) << "the template as it was saved";
}

// Outside the templates folder the list cannot take the template: the dialog says so while it is
// open. A list that cannot be written takes back the template file, and leaves an unlisted
// template that was there before as it was; without the list box a template is written anywhere.
TEST_F(SaveAsTemplate, WhatCannotBeListedSaysWhyAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(EditFirstTemplate());
    const fs::path outside = fs::path(getenv("XDG_DATA_HOME")).parent_path() / "Eigene" / "Außen";
    fs::create_directories(outside.parent_path());
    const int families = album->GetFamilyCount();
    CString folder = g_pDataManager->GetPrjTypeFolder(type);
    const std::string listFailed = "Die Vorlagenliste " +
                                   std::string(PathForMessage(categoryFile.c_str()).GetString()) +
                                   " konnte nicht geschrieben werden. Die Vorlage wurde nicht gespeichert.";
    struct Case
    {
        const char* name;
        fs::path typed;
        bool list;
        bool listUnwritable;
        std::string refusal; // said while the dialog is open; empty: none
        std::string message; // said after it closed; empty: none
        fs::path written;    // empty: nothing
    } cases[] = {
        {"outside, listed", outside, true, false,
         "Eine Vorlage für die Vorlagenliste muss im Vorlagenordner " +
             std::string(PathForMessage(folder).GetString()) + " gespeichert werden.",
         "", {}},
        {"list unwritable", typeFolder / "Neu", true, true, "", listFailed, {}},
        {"outside, not listed", outside, false, false, "", "", fs::path(outside.string() + ".tcl")},
        {"inside, not listed", typeFolder / "Alt", false, false, "", "", typeFolder / "Alt.tcl"},
        {"over the unlisted one, list unwritable", typeFolder / "Alt", true, true, "", listFailed, {}},
        {"into a folder that cannot be written", "/proc/Neu", false, false, "", "Fehler beim Speichern der Datei", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.listUnwritable) {
            fs::remove(categoryFile);
            fs::create_directories(categoryFile); // a folder where the list is written
        }
        boxes.texts.clear();
        const bool modified = app.GetCurrentProject()->IsModified();
        const DiskState before = Files(Roots());
        if (!c.written.empty()) written.push_back(c.written);
        ASSERT_TRUE(SaveAs(1, c.list, c.typed, !c.refusal.empty()));
        EXPECT_EQ(toldWhileOpen, c.refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
        // The list's writer may say its own word first; the template's writer says none.
        std::vector<std::string> told = toldWhileOpen;
        if (!c.message.empty()) told.push_back(c.message);
        if (c.listUnwritable)
            EXPECT_EQ(boxes.texts.empty() ? "" : boxes.texts.back(), c.message);
        else
            EXPECT_EQ(boxes.texts, told);
        const std::vector<std::string> expected =
            c.written.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.written.string()};
        EXPECT_EQ(Changed(before, Files(Roots())), expected);
        EXPECT_EQ(album->GetFamilyCount(), families);
        EXPECT_EQ(app.GetCurrentProject()->IsModified(), c.written.empty() && modified);
        if (c.listUnwritable) {
            fs::remove_all(categoryFile);
            std::ofstream(categoryFile, std::ios::binary) << categoryBefore;
        }
    }
}

// Into the list in a folder whose path is longer than the oldest limit of 260 bytes: written and
// listed. A name with "\" would be listed as another file: refused, naming it, with nothing written.
TEST_F(SaveAsTemplate, ALongFolderIsListedAndANameWithABackslashIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(EditFirstTemplate());
    const std::string deepName(std::max<size_t>(20, 270 - std::min<size_t>(typeFolder.string().size(), 250)), 'O');
    fs::create_directories(typeFolder / deepName);
    struct
    {
        const char* name;
        fs::path typed;
        bool listed; // else refused
    } const cases[] = {
        {"long folder", typeFolder / deepName / "Lang", true},
        {"backslash", typeFolder / "Mit\\Strich", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = fs::path(c.typed.string() + ".tcl");
        written.push_back(file);
        boxes.texts.clear();
        const int families = album->GetFamilyCount();
        const DiskState before = Files(Roots());
        ASSERT_TRUE(SaveAs(1, true, c.typed));
        std::vector<std::string> changed = Changed(before, Files(Roots()));
        std::sort(changed.begin(), changed.end());
        if (c.listed) {
            ASSERT_GT(file.string().size(), 260u);
            EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
            std::vector<std::string> expected{categoryFile.string(), file.string()};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(changed, expected);
            EXPECT_NE(Listed(album, ("\\" + deepName + "\\Lang").c_str()), nullptr);
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_NE(boxes.texts[0].find(file.string()), std::string::npos) << boxes.texts[0];
            EXPECT_NE(boxes.texts[0].find("kann nicht verwendet werden"), std::string::npos) << boxes.texts[0];
            EXPECT_TRUE(changed.empty()) << changed.front();
            EXPECT_EQ(album->GetFamilyCount(), families);
        }
    }
    written.push_back(typeFolder / deepName);
}

} // namespace

// "Speichern" of a template whose file may not be written: message 172 names the file as it lies
// on the disk, with "/" between its folders, and the save's failure follows; the file stays.
TEST_F(SaveAsTemplate, AReadOnlyTemplateIsNamedAsItLiesOnTheDisk)
{
    ASSERT_NO_FATAL_FAILURE(EditFirstTemplate());
    const CString stored = app.GetCurrentProject()->GetFilePath();
    ASSERT_GE(stored.Find('\\'), 0) << "the template's path as its family names it";
    const fs::path file = Native(stored);
    ASSERT_TRUE(fs::exists(file));
    const std::string before = Slurp(file);
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    boxes.texts.clear();
    main->SendMessage(WM_COMMAND, 3002, 0);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    CString readOnly;
    readOnly.Format(IDS_SAVE_READ_ONLY, file.string().c_str());
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{readOnly.GetString(), "Fehler beim Speichern der Datei"}));
    EXPECT_EQ(Slurp(file), before);
    EXPECT_TRUE(app.GetCurrentProject()->IsModified());
}
