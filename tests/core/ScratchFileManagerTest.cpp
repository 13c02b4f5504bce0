/*
 * Checks CScratchFileManager, which keeps records in a temporary file and hands out numeric
 * handles for them. A manager registers itself globally, Init creates the file and notes its path
 * in the profile, and Allocate, Write, Read and Free then work on the handles. Freed space and
 * handles are reused, and GetLastError tells how the latest call ended. The last tests cover a
 * start after a crash, when the profile names an older file that may be removed only under strict
 * conditions. The fixture gives each test its own configuration and runtime folders.
 */
#include "core/ScratchFileManager.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The length is given because the header includes its terminating zero: 22 characters and one zero
// byte. The first record therefore starts at offset 23, the base of the offsets expected below.
const std::string kHeader("ov_scratch_file_ver1.0\0", 23);

class ScratchTest : public ::testing::Test
{
protected:
    fs::path root;
    fs::path runtime;

    void SetUp() override
    {
        char tmpl[] = "/tmp/orvik-scratch-XXXXXX";
        // mkdtemp replaces the X characters in the array, so tmpl must be writable and holds the
        // real folder name afterwards.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        runtime = root / "run";
        fs::create_directories(runtime);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        AfxSetAppName("Papyrel CD-Label");
        // Closed after the environment has changed, so that a store opened under earlier settings
        // does not stay in use.
        RegCloseStore();
    }
    void TearDown() override
    {
        // The store is closed before its folder is deleted.
        RegCloseStore();
        fs::remove_all(root);
    }

    // Reads through a stream of its own, so a test sees what has reached the file and not what the
    // manager believes it wrote.
    static std::string FileBytes(const CString& path)
    {
        std::ifstream in(path.GetString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string StoredPath() { return ProfileGetString("Settings\\ScratchFiles", "File0").str(); }
    void MakeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
};

TEST_F(ScratchTest, FileIsPrivateStartsWithHeaderAndRecordsFollowIt)
{
    CScratchFileManager m;
    EXPECT_EQ(g_pScratchFileManager, &m);
    ASSERT_TRUE(m.Init());
    CString path = m.GetFileStore(0)->GetPath();
    EXPECT_EQ(fs::path(path.str()).parent_path(), runtime);
    std::string name = fs::path(path.str()).filename();
    EXPECT_EQ(name.substr(0, 3), "~ov");
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
    EXPECT_EQ(StoredPath(), path.str());
    struct stat st
    {};
    ASSERT_EQ(stat(path, &st), 0);
    // Readable and writable by the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    DWORD h = m.Allocate(5);
    EXPECT_EQ(h, 1u);
    EXPECT_TRUE(m.Write(h, "abcde", 5, 0));
    EXPECT_EQ(FileBytes(path), kHeader + "abcde");
    char back[3] = {};
    // Three bytes from offset 2 of the record, not of the file.
    EXPECT_TRUE(m.Read(h, back, 3, 2));
    EXPECT_EQ(std::string(back, 3), "cde");
}

TEST_F(ScratchTest, ShutDownDeletesFileAndKeepsItsPath)
{
    CString path;
    {
        CScratchFileManager m;
        m.Init();
        path = m.GetFileStore(0)->GetPath();
        ASSERT_TRUE(fs::exists(path.str()));
        // A second Init replaces the file.
        m.Init();
        EXPECT_FALSE(fs::exists(path.str()));
        path = m.GetFileStore(0)->GetPath();
    }
    EXPECT_EQ(g_pScratchFileManager, nullptr);
    EXPECT_FALSE(fs::exists(path.str()));
    // Closing the store first makes the next read fetch the value again. The path remains although
    // the file is gone.
    RegCloseStore();
    EXPECT_EQ(StoredPath(), path.str());
}

TEST_F(ScratchTest, HandlesRunOutAndAreReused)
{
    CScratchFileManager m;
    m.Init();
    // Handles are given out in ascending order from 1 to 4999; 0 is left to signal failure.
    for (DWORD i = 1; i <= 4999; ++i) ASSERT_EQ(m.Allocate(1), i);
    EXPECT_EQ(m.Allocate(1), 0u);
    EXPECT_EQ(m.GetLastError(), (DWORD)SCRATCH_ERROR_NO_FREE_HANDLE);
    m.Free(17);
    // Handle 17 is the one free handle, and the success also clears the error from before.
    EXPECT_EQ(m.Allocate(1), 17u);
    EXPECT_EQ(m.GetLastError(), (DWORD)SCRATCH_ERROR_NONE);
}

TEST_F(ScratchTest, FreedSpaceIsReusedExactlyOrSplit)
{
    CScratchFileManager m;
    m.Init();
    CString path = m.GetFileStore(0)->GetPath();
    DWORD a = m.Allocate(100);
    m.Free(a);
    DWORD b = m.Allocate(100);
    ASSERT_TRUE(m.Write(b, std::string(100, 'B').data(), 100, 0));
    EXPECT_EQ(FileBytes(path), kHeader + std::string(100, 'B'));
    // The second record fits the freed block exactly, so the end stays at 23 + 100 = 123.
    EXPECT_EQ(m.GetFileStore(0)->GetEndOffset(), 123u);

    m.Free(b);
    // 60 bytes come from the front of the free 100, leaving a block at 23 + 60 = 83 with 40 bytes.
    // The old B bytes there show that freeing does not wipe the file.
    DWORD c = m.Allocate(60);
    ASSERT_TRUE(m.Write(c, std::string(60, 'C').data(), 60, 0));
    EXPECT_EQ(FileBytes(path), kHeader + std::string(60, 'C') + std::string(40, 'B'));
    const auto& free = m.GetFileStore(0)->GetFreeBlocks();
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free.back().offset, 83u);
    EXPECT_EQ(free.back().size, 40u);
    EXPECT_EQ(m.GetFileStore(0)->GetEndOffset(), 123u);
}

TEST_F(ScratchTest, FirstThirdSecondReleaseLeavesTwoBlocks)
{
    CScratchFileManager m;
    m.Init();
    // The records lie at 23, 33 and 53 and end at 83.
    DWORD h1 = m.Allocate(10), h2 = m.Allocate(20), h3 = m.Allocate(30);
    m.Free(h1);
    m.Free(h3);
    // The middle record joins the free block before it, 10 + 20 = 30 bytes from 23. The block at
    // 53 stays separate although it is adjacent.
    m.Free(h2);
    const auto& free = m.GetFileStore(0)->GetFreeBlocks();
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free.front().offset, 23u);
    EXPECT_EQ(free.front().size, 30u);
    EXPECT_EQ(free.back().offset, 53u);
    EXPECT_EQ(free.back().size, 30u);
}

TEST_F(ScratchTest, RecordsStayTheirsWhenEarlierOnesAreFreed)
{
    CScratchFileManager m;
    m.Init();
    // The records start at 23, 27 and 31. Freeing a must not move the other two, since their
    // handles still refer to these places.
    DWORD a = m.Allocate(4), b = m.Allocate(4), c = m.Allocate(8);
    ASSERT_TRUE(m.Write(b, "bbbb", 4, 0));
    ASSERT_TRUE(m.Write(c, "cccccccc", 8, 0));
    m.Free(a);
    DWORD d = m.Allocate(2); // takes part of a's space
    ASSERT_TRUE(m.Write(d, "dd", 2, 0));

    char buf[8];
    ASSERT_TRUE(m.Read(b, buf, 4, 0));
    EXPECT_EQ(std::string(buf, 4), "bbbb");
    EXPECT_EQ(m.GetRecordSize(c), 8u);
    ASSERT_TRUE(m.Read(c, buf, 8, 0));
    EXPECT_EQ(std::string(buf, 8), "cccccccc");
    m.Free(b);
    ASSERT_TRUE(m.Read(c, buf, 8, 0));
    EXPECT_EQ(std::string(buf, 8), "cccccccc");
}

TEST_F(ScratchTest, ReadsAndWritesStayInsideTheirRecord)
{
    CScratchFileManager m;
    m.Init();
    CString path = m.GetFileStore(0)->GetPath();
    DWORD h = m.Allocate(100);
    DWORD next = m.Allocate(10);
    // Fills the record behind h, so a write running past the end of h would show in the file
    // comparison.
    ASSERT_TRUE(m.Write(next, "0123456789", 10, 0));
    const std::string before = FileBytes(path);
    char buf[32];
    std::memset(buf, 'x', sizeof buf);

    // 90 + 20 is beyond the 100 bytes of the record.
    EXPECT_FALSE(m.Write(h, buf, 20, 90));
    // In 32 bits the sum wraps to 0x10, which would look like a valid end.
    EXPECT_FALSE(m.Write(h, buf, 0x20, 0xFFFFFFF0u)); // offset + count past 32 bits
    EXPECT_FALSE(m.Write(h, nullptr, 1, 0));
    // Writing nothing at the very end is allowed, whereas the empty read below is refused.
    EXPECT_TRUE(m.Write(h, buf, 0, 100));
    EXPECT_EQ(FileBytes(path), before);

    // Known letters show that a refused read leaves the buffer untouched.
    char out[4] = {'k', 'k', 'k', 'k'};
    EXPECT_FALSE(m.Read(h, out, 0, 0));
    // 97 + 4 is one byte too many; 96 + 4 ends exactly at 100 and succeeds below.
    EXPECT_FALSE(m.Read(h, out, 4, 97));
    EXPECT_FALSE(m.Read(h, out, 4, 0xFFFFFFFEu));
    EXPECT_EQ(std::string(out, 4), "kkkk");
    EXPECT_TRUE(m.Read(h, out, 4, 96)); // never written: zeros
    EXPECT_EQ(std::string(out, 4), std::string(4, '\0'));
}

TEST_F(ScratchTest, InvalidHandlesOnlySetTheError)
{
    CScratchFileManager m;
    m.Init();
    DWORD live = m.Allocate(8);
    m.Write(live, "12345678", 8, 0);
    DWORD freed = m.Allocate(8);
    m.Free(freed);
    // The failure value, the first number past the last handle, a handle already freed, and all
    // bits set.
    for (DWORD h : {0u, 5000u, freed, 0xFFFFFFFFu}) {
        SCOPED_TRACE(h);
        char buf[8] = {};
        // Resetting before each call ties the error checked next to that one call.
        m.GetRecordSize(live); // clears the error
        EXPECT_FALSE(m.Write(h, "abcdefgh", 8, 0));
        EXPECT_EQ(m.GetLastError(), (DWORD)SCRATCH_ERROR_INVALID_HANDLE);
        m.GetRecordSize(live);
        EXPECT_FALSE(m.Read(h, buf, 8, 0));
        EXPECT_EQ(m.GetLastError(), (DWORD)SCRATCH_ERROR_INVALID_HANDLE);
        m.GetRecordSize(live);
        EXPECT_EQ(m.GetRecordSize(h), 0u);
        EXPECT_EQ(m.GetLastError(), (DWORD)SCRATCH_ERROR_INVALID_HANDLE);
        m.GetRecordSize(live);
        m.Free(h);
        EXPECT_EQ(m.GetLastError(), (DWORD)SCRATCH_ERROR_INVALID_HANDLE);
    }
    char buf[8];
    ASSERT_TRUE(m.Read(live, buf, 8, 0));
    EXPECT_EQ(std::string(buf, 8), "12345678");
    // The repeated Free calls have not damaged the handle list: the freed handle is given out
    // next.
    EXPECT_EQ(m.Allocate(1), freed);
}

TEST_F(ScratchTest, LeftOverFileOfACrashedRunIsRemoved)
{
    fs::path stale = runtime / "~ov1F2E.tmp";
    // Folder, name and header all match a scratch file, and no manager has it open, so Init may
    // delete it.
    MakeFile(stale, kHeader + "old picture data");
    ProfileWriteString("Settings\\ScratchFiles", "File0", stale.c_str());
    CScratchFileManager m;
    m.Init();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_NE(StoredPath(), stale.string());
}

TEST_F(ScratchTest, OtherFilesNamedInTheProfileAreKept)
{
    fs::path other = root / "elsewhere";
    fs::create_directories(other);
    // The target carries a valid header, so following the link would make it look like a scratch
    // file.
    fs::path target = runtime / "~ov0C0D.tmp.target";
    MakeFile(target, kHeader);
    // Each case breaks one condition for removal and meets the others where it can, so each
    // condition is tested by itself.
    struct Case
    {
        const char* what;
        fs::path path;
        std::string bytes; // empty: a symbolic link to target
    } cases[] = {
        {"without the header", runtime / "~ov0A0B.tmp", "user's own data"},
        {"in another folder", other / "~ov0A0C.tmp", kHeader},
        {"not a scratch name", runtime / "Bild.tmp", kHeader},
        {"a symbolic link", runtime / "~ov0A0D.tmp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.empty())
            fs::create_symlink(target, c.path);
        else
            MakeFile(c.path, c.bytes);
        // Written anew in every round, because the manager of the previous round has stored its
        // own path there.
        ProfileWriteString("Settings\\ScratchFiles", "File0", c.path.c_str());
        CScratchFileManager m;
        m.Init();
        // symlink_status looks at the link itself; a plain check would follow it to the target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(c.path)));
    }
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(ScratchTest, FileOfARunningProgramIsKept)
{
    CScratchFileManager first;
    first.Init();
    CString path = first.GetFileStore(0)->GetPath();
    DWORD h = first.Allocate(4);
    first.Write(h, "live", 4, 0);
    {
        // Another program reads the same profile value while the first still runs.
        CScratchFileManager second;
        // The profile still names the first manager's file, which has the right folder, name and
        // header. It must be kept because it is in use.
        second.Init();
        EXPECT_TRUE(fs::exists(path.str()));
        EXPECT_NE(second.GetFileStore(0)->GetPath(), path);
    }
    char buf[4];
    // Read after the second manager has been destroyed, so its clean-up must not have touched this
    // file either.
    ASSERT_TRUE(first.Read(h, buf, 4, 0));
    EXPECT_EQ(std::string(buf, 4), "live");
}

} // namespace
