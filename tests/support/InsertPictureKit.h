// "Bild einfügen" as a user works it: the pictures shown as icons, a folder opened, rows clicked
// (the later ones with Ctrl held), "Öffnen" pressed.
#pragma once

#include "core/PicturePluginManager.h"
#include "pictures/InsertPictureDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "res/resource.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A small BMP at the path, whose names may hold "\": it is written under a plain name beside the
// folder first, as file calls read "\" as a separator.
inline void WritePictureFile(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path made = path.parent_path().parent_path() / "made.bmp";
    ToolkitBitmap b;
    ImgCreate(&b, 40, 30, 24);
    ImgFill(&b, RGB(20, 120, 220));
    ImgSaveFile(made.c_str(), &b, IMG_FILE_BMP, 24, 0);
    ImgFreeBitmap(&b);
    std::filesystem::rename(made, path);
}

// A click on the row with Ctrl held, which adds it to the selection.
inline void CtrlClickRow(CListCtrl& list, const std::string& text)
{
    auto* items = qobject_cast<QAbstractItemView*>(InputWidgetOf(list.m_hWnd));
    for (int i = 0; items && i < list.GetItemCount(); ++i) {
        if (std::string(list.GetItemText(i, 0)) != text) continue;
        const QPoint at = items->visualRect(items->model()->index(i, 0)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, items->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ControlModifier);
            QApplication::sendEvent(items->viewport(), &e);
        }
        PumpFor(5);
    }
}

// The dialog that is up (the active window), or null.
inline CInsertPictureDlg* ShownPictureDialog()
{
    return dynamic_cast<CInsertPictureDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

// Opens the folder, which holds that many files, as icons (a thumbnail that cannot be read takes
// its name out of the thumbnail view), selects the rows and presses "Öffnen". True when the dialog
// is still up afterwards; false too when a step could not be done.
inline bool PressOpenOnRows(CInsertPictureDlg& d, const std::string& folder, int files,
                            const std::vector<std::string>& rows)
{
    if (!PumpUntil([&] { return ::IsWindowVisible(d.m_hWnd) != FALSE; })) return false;
    Click(::GetDlgItem(d.m_hWnd, IDC_IP_ICONS));
    if (!d.OpenFolder(folder.c_str())) return false;
    if (!PumpUntil([&] { return !d.IsBuilding() && d.GetFileList().GetItemCount() == files; }, 10000)) return false;
    PumpFor(30);
    if (rows.empty() || !ClickListRow(&d.GetFileList(), rows[0])) return false;
    for (size_t i = 1; i < rows.size(); ++i) CtrlClickRow(d.GetFileList(), rows[i]);
    if (!PumpUntil([&] { return d.GetFileList().GetSelectedCount() == rows.size(); })) return false;
    Click(::GetDlgItem(d.m_hWnd, IDOK));
    PumpFor(5);
    return ::IsWindowVisible(d.m_hWnd) != FALSE;
}

// Plays the user in "Bild einfügen" from a timer, as the dialog runs its own loop: once it is up,
// presses "Öffnen" on the rows of the folder (see PressOpenOnRows) and, where the dialog stays up
// after that, "Abbrechen". Made before the command that opens the dialog.
struct PictureDialogPlayer
{
    PictureDialogPlayer(std::string folder, int files, std::vector<std::string> rows)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, folder, files, rows] {
            CInsertPictureDlg* d = ShownPictureDialog();
            if (!d) return;
            poll.stop();
            stayedOpen = PressOpenOnRows(*d, folder, files, rows);
            if (stayedOpen) Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
            done = true;
        });
        poll.start(10);
    }
    // True once the rows were chosen and the dialog is gone.
    bool Finished() { return PumpUntil([&] { return done && !ShownPictureDialog(); }, 20000); }

    QTimer poll;
    bool done = false;
    bool stayedOpen = false; // "Öffnen" left the dialog up
};

// Two pictures in the folder "Bilder" of a temporary folder, for a path the project must keep:
// one whose file name holds "\", which the project could not find again, and a plain one. The
// picture plug-ins are loaded, and the message boxes shown while the object lives are answered OK
// and their texts kept.
struct UnkeepablePictures
{
    struct Case
    {
        const char* row; // picked in "Bild einfügen"
        bool refused;
    };
    static constexpr Case cases[] = {{"Urlaub\\Meer.bmp", true}, {"Strand.bmp", false}};

    explicit UnkeepablePictures(std::string_view prefix)
        : dir(prefix), inFile(dir.File("Bilder/Urlaub\\Meer.bmp")), plain(dir.File("Bilder/Strand.bmp"))
    {
        plugins.LoadPlugins();
        WritePictureFile(inFile);
        WritePictureFile(plain);
        oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    ~UnkeepablePictures() { SetMessageBoxHandler(oldBoxes); }

    // What "Bild einfügen" answered the case: a refused name keeps the dialog up and says once that
    // the file cannot be used; the plain one is taken without a word.
    void ExpectAnswer(const Case& c, bool stayedOpen) const
    {
        if (c.refused) {
            EXPECT_TRUE(stayedOpen);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(inFile), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find("kann nicht verwendet werden"), std::string::npos);
        } else {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(boxes.empty());
        }
    }

    CPicturePluginManager plugins;
    TempDir dir;
    const std::string inFile, plain;
    std::vector<std::string> boxes;
    MessageBoxHandler oldBoxes;
};
