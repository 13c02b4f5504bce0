/*
 * Real changes are made in temporary folders while change notification handles watch them, and the
 * waits show what was reported. A handle goes through open, wait, re-arm and close, and it can be
 * waited on together with an event. Watches for file names and for folder names must not report
 * each other's changes. Folders that cannot be watched give INVALID_HANDLE_VALUE.
 */
#include "platform/base/ChangeNotification.h"
#include "platform/base/LastError.h"
#include "platform/base/Sync.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// One change and which of the two watches reports it. With both flags false the change must go
// unnoticed by either.
struct ChangeCase
{
    const char* what;
    std::function<void(const TempDir&)> change;
    bool fileNotice; // FILE_NOTIFY_CHANGE_FILE_NAME reports it
    bool dirNotice;  // FILE_NOTIFY_CHANGE_DIR_NAME reports it
};

TEST(ChangeNotification, NamesOfFilesAndFoldersAreToldApart)
{
    // Rewriting a file changes no name, and the watches do not include subfolders, so those two
    // rows expect silence.
    const ChangeCase cases[] = {
        {"file created", [](const TempDir& d) { WriteFileBytes(d.File("new.jpg"), "x"); }, true, false},
        {"file renamed", [](const TempDir& d) { fs::rename(d.File("old.jpg"), d.File("neu.jpg")); }, true, false},
        {"file deleted", [](const TempDir& d) { fs::remove(d.File("old.jpg")); }, true, false},
        {"file rewritten", [](const TempDir& d) { WriteFileBytes(d.File("old.jpg"), "yy"); }, false, false},
        {"folder created", [](const TempDir& d) { fs::create_directory(d.File("Ordner")); }, false, true},
        {"folder renamed", [](const TempDir& d) { fs::rename(d.File("sub"), d.File("sub2")); }, false, true},
        {"below a subfolder", [](const TempDir& d) { WriteFileBytes(d.File("sub/deep.jpg"), "x"); }, false, false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The starting files exist before the watches open, so creating them is not taken for a
        // change.
        WriteFileBytes(dir.File("old.jpg"), "x");
        fs::create_directory(dir.File("sub"));
        HANDLE h[2] = {FindFirstChangeNotification(dir.Path().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME),
                       FindFirstChangeNotification(dir.Path().c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME)};
        ASSERT_NE(h[0], INVALID_HANDLE_VALUE);
        ASSERT_NE(h[1], INVALID_HANDLE_VALUE);
        // A zero timeout only polls: neither handle may be signalled before the change.
        EXPECT_EQ(WaitForMultipleObjects(2, h, FALSE, 0), DWORD(WAIT_TIMEOUT));
        c.change(dir);
        // A notice arrives within a bounded wait; its absence shows after a short one.
        EXPECT_EQ(WaitForSingleObject(h[0], c.fileNotice ? 2000 : 150) == WAIT_OBJECT_0, c.fileNotice);
        EXPECT_EQ(WaitForSingleObject(h[1], c.dirNotice ? 2000 : 50) == WAIT_OBJECT_0, c.dirNotice);
        EXPECT_TRUE(FindCloseChangeNotification(h[0]));
        EXPECT_TRUE(FindCloseChangeNotification(h[1]));
    }
}

TEST(ChangeNotification, StaysSignalledUntilRearmedAndWaitsBesideAnEvent)
{
    TempDir dir;
    HANDLE change = FindFirstChangeNotification(dir.Path().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    // A manual-reset event, initially unset; once set, it stays set through any number of waits.
    HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(change, INVALID_HANDLE_VALUE);
    // The wait result gives the position in this array, and the lowest signalled one wins, so a
    // change is reported ahead of stop.
    HANDLE both[2] = {change, stop};

    WriteFileBytes(dir.File("a.png"), "x");
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 2000), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(change, 0), DWORD(WAIT_OBJECT_0)); // a wait does not consume it
    EXPECT_TRUE(FindNextChangeNotification(change));
    // The notice for a.png is used up by re-arming and does not come again.
    EXPECT_EQ(WaitForSingleObject(change, 100), DWORD(WAIT_TIMEOUT));

    SetEvent(stop);
    // The result is index 1, since the re-armed change handle at index 0 is quiet.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 2000), DWORD(WAIT_OBJECT_0 + 1));

    WriteFileBytes(dir.File("b.png"), "x");
    EXPECT_EQ(WaitForSingleObject(change, 2000), DWORD(WAIT_OBJECT_0));
    EXPECT_TRUE(FindCloseChangeNotification(change));
    EXPECT_FALSE(FindNextChangeNotification(change));
    // The refused close leaves the event valid, which is why CloseHandle still succeeds.
    EXPECT_FALSE(FindCloseChangeNotification(stop)); // an event is no notification
    EXPECT_TRUE(CloseHandle(stop));
}

TEST(ChangeNotification, FolderThatCannotBeWatched)
{
    TempDir dir;
    WriteFileBytes(dir.File("file.txt"), "x");
    // The paths are kept in named strings because the loop holds only pointers into them.
    const std::string missing = dir.File("missing"), file = dir.File("file.txt");
    for (const char* path : {missing.c_str(), file.c_str(), ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FindFirstChangeNotification(path, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME), INVALID_HANDLE_VALUE);
    }
    // The watched folder going away signals the notice, so a waiting watcher wakes.
    fs::create_directory(dir.File("gone"));
    HANDLE h = FindFirstChangeNotification(dir.File("gone").c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    fs::remove(dir.File("gone"));
    EXPECT_EQ(WaitForSingleObject(h, 2000), DWORD(WAIT_OBJECT_0));
    // Even with its folder gone, the handle has to be closed.
    EXPECT_TRUE(FindCloseChangeNotification(h));
}

} // namespace
