// MP3 file information: tag texts, stream fields and play times of files the test makes
// (frames written here, tags by TagLib, encodings by lame) and of broken ones.
#include "Mp3Fixtures.h"
#include "specials/playlist/Mp3Info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Mp3Fixtures;

namespace {

// MPEG-1 layer 3, 128 kbit/s, 44100 Hz, no CRC: frames of 417 bytes, 0.0260625 s each.
constexpr unsigned kMpeg1 = 0xFFFB9000;
// MPEG-2 layer 3, bit-rate index 5 (40 kbit/s), 22050 Hz: frames of 130 bytes.
constexpr unsigned kMpeg2 = 0xFFF35000;

// Gives a test its own folder, named by process id so that test programs running side by side do
// not share files. TearDown empties it before the next test in the process uses the same name.
class Mp3InfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("mp3info_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        // The owner's rights come back first, since a folder without them could not be emptied.
        // With ec neither call throws out of the clean-up.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

// A row of the table: make writes the file at the path it is given, and the other members are what
// the parser must report for it.
struct Case
{
    const char* name;
    std::function<void(const std::string&)> make;
    const char* title;
    const char* artist;
    const char* album;
    int duration;
    unsigned bitRate; // average; 0: not checked
    int sampleRate;
};

TEST_F(Mp3InfoTest, FilesWrittenHereGiveTheirTagsAndPlayTimes)
{
    const Tags v2{"Über den Wolken", "Reinhard Mey", "Mein Achtel Lorbeerblatt", 20 * 1024};
    const Tags v1{"Titel eins", "Künstler", "Album", 0};
    // An ID3v1 title field has 30 bytes and no terminator when it is full. This text fills it, so
    // a reader that counts on a closing zero would run into the artist.
    const Tags v1Long{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "Artist", "Album", 0};
    // Play times are cut, not rounded. 269 frames of 0.0260625 s make 7.01 s; 300 MPEG-2 frames of
    // 130 bytes at 40 kbit/s last 0.026 s each, 7.8 s together, and 7 is still expected. In the
    // row with both tags the texts differ, which shows that ID3v2 wins.
    const Case cases[] = {
        {"plain MPEG-1", [](const std::string& p) { WriteFile(p, Frames(kMpeg1, 417, 269)); }, "", "", "", 7, 128,
         44100},
        {"plain MPEG-2", [](const std::string& p) { WriteFile(p, Frames(kMpeg2, 130, 300)); }, "", "", "", 7, 40,
         22050},
        {"ID3v1",
         [&](const std::string& p) {
             WriteFile(p, Frames(kMpeg1, 417, 269));
             AddTags(p, nullptr, &v1, 0);
         },
         "Titel eins", "Künstler", "Album", 7, 128, 44100},
        {"ID3v1.1 with a 30-character title",
         [&](const std::string& p) {
             WriteFile(p, Frames(kMpeg1, 417, 269));
             AddTags(p, nullptr, &v1Long, 5);
         },
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "Artist", "Album", 7, 128, 44100},
        // A 20 KB cover of FF E0 pairs in front of the audio: no frame is taken from it.
        {"ID3v2 with a picture, over ID3v1",
         [&](const std::string& p) {
             WriteFile(p, Frames(kMpeg1, 417, 269));
             AddTags(p, &v2, &v1, 3);
         },
         "Über den Wolken", "Reinhard Mey", "Mein Achtel Lorbeerblatt", 7, 128, 44100},
        {"MPEG-2 behind ID3v2",
         [&](const std::string& p) {
             WriteFile(p, Frames(kMpeg2, 130, 300));
             AddTags(p, &v2, nullptr);
         },
         "Über den Wolken", "Reinhard Mey", "Mein Achtel Lorbeerblatt", 7, 40, 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes the file name, so the cases do not overwrite one another.
        const std::string path = Path(std::string(c.name) + ".mp3");
        c.make(path);
        CMp3Info info;
        ASSERT_TRUE(info.Parse(CString(path.c_str())));
        EXPECT_EQ(info.GetTitle().str(), c.title);
        EXPECT_EQ(info.GetArtist().str(), c.artist);
        EXPECT_EQ(info.GetAlbum().str(), c.album);
        EXPECT_EQ(info.GetDuration(), c.duration);
        EXPECT_EQ(info.GetAverageBitRate(), c.bitRate);
        EXPECT_EQ(info.GetSampleRate(), c.sampleRate);
        EXPECT_EQ(info.GetPath().str(), path);
        EXPECT_TRUE(info.GetFlags() & CMp3Info::kFlagFrames);
    }
}

TEST_F(Mp3InfoTest, Id3v1FieldsAndStreamFields)
{
    const std::string path = Path("v11.mp3");
    WriteFile(path, Frames(kMpeg1, 417, 40));
    const Tags v1{"T", "A", "B", 0};
    AddTags(path, nullptr, &v1, 9);
    CMp3Info info;
    ASSERT_TRUE(info.Parse(CString(path.c_str())));
    // Compared as a whole, so a further flag would fail the test too.
    EXPECT_EQ(info.GetFlags(), CMp3Info::kFlagTag | CMp3Info::kFlagFrames);
    EXPECT_EQ(info.GetTrackNumber(), 9);
    // 17 is the genre number AddTags writes into any ID3v1 tag.
    EXPECT_EQ(info.GetGenre(), 17);
    // The version is the header's raw two-bit field, where MPEG-1 is 3. The layer is decoded:
    // layer 3 is stored as 1 in the header. Protection 1 means that no CRC follows.
    EXPECT_EQ(info.GetVersion(), 3);
    EXPECT_EQ(info.GetLayer(), 3);
    EXPECT_EQ(info.GetProtection(), 1);
    EXPECT_EQ(info.GetFrameCount(), 40u);
}

TEST_F(Mp3InfoTest, LameEncodingsGiveTheirLength)
{
    const std::string wav = Path("tone.wav");
    WriteTone(wav, 7.0);
    // "-t" leaves out lame's info frame, so no stored frame count helps with the variable bit
    // rate; 6 seconds are accepted there as well as 7.
    struct
    {
        const char* options;
        int lo, hi;
    } const cases[] = {{"-b 128", 7, 7}, {"-V 4", 7, 7}, {"-V 4 -t", 6, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // c refers to the array element itself, so the pointer difference is its index: lame0.mp3,
        // lame1.mp3, lame2.mp3.
        const std::string mp3 = Path(std::string("lame") + std::to_string(&c - cases) + ".mp3");
        ASSERT_TRUE(Lame(c.options, wav, mp3)) << "lame is needed (tools/deps.sh)";
        CMp3Info info;
        ASSERT_TRUE(info.Parse(CString(mp3.c_str())));
        EXPECT_GE(info.GetDuration(), c.lo);
        EXPECT_LE(info.GetDuration(), c.hi);
        EXPECT_EQ(info.GetSampleRate(), 44100);
    }
}

TEST_F(Mp3InfoTest, BrokenFilesGiveNoFramesButNoFailure)
{
    // No byte here is FF, so no sync can be found in the noise. The 20 good frames start at offset
    // 10004, where the search must already have ended.
    const std::string noise(10004, '\x11');
    struct
    {
        const char* name;
        std::string bytes;
        // Headers found, not whole frames: the cut file has 2 * 417 + 100 = 934 bytes, and its
        // third header still counts. Three such frames last 0.078 s, which is cut to 0.
        unsigned frames;
    } const cases[] = {
        {"no sync in the first 10,004 bytes", Frames(kMpeg1, 417, 20, noise), 0},
        {"sample-rate index 3", Frames(0xFFFB9C00, 417, 5), 0},
        {"zero bytes", "", 0},
        {"three bytes", "\xFF\xFB\x90", 0},
        // A bad bit rate has no frame length: every such header counts, none adds time.
        {"bit-rate index 15", Frames(0xFFFBF000, 8, 3), 3},
        {"a cut frame", Frames(kMpeg1, 417, 3).substr(0, 417 * 2 + 100), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path; WriteFile truncates, so nothing of a longer earlier case is
        // left behind.
        const std::string path = Path("broken.mp3");
        WriteFile(path, c.bytes);
        CMp3Info info;
        // Parse succeeds even for an empty file. That there is no audio shows in the frame count
        // and in kFlagFrames.
        ASSERT_TRUE(info.Parse(CString(path.c_str())));
        EXPECT_EQ(info.GetFrameCount(), c.frames);
        EXPECT_LE(info.GetDuration(), 0);
        EXPECT_EQ(info.GetTitle().str(), "");
        EXPECT_EQ(bool(info.GetFlags() & CMp3Info::kFlagFrames), c.frames > 0);
    }
}

TEST_F(Mp3InfoTest, FifoAndFolderAreNotOpened)
{
    const std::string fifo = Path("pipe.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CMp3Info info;
    // Would block for ever on a FIFO without a writer if it were opened as a file.
    EXPECT_FALSE(info.Parse(CString(fifo.c_str())));
    // A refused file leaves no path behind in the object.
    EXPECT_EQ(info.GetPath().str(), "");
    EXPECT_FALSE(info.Parse(CString(m_dir.string().c_str())));
    EXPECT_FALSE(info.Parse(CString(Path("missing.mp3").c_str())));
}

// CI runs as root, who reads any file: the unreadable file is tried by an unprivileged child.
TEST_F(Mp3InfoTest, UnreadableFileFails)
{
    const std::string path = Path("locked.mp3");
    WriteFile(path, Frames(kMpeg1, 417, 10));
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The child needs to pass through the folder under another user id; otherwise Parse would fail
    // because of the folder and prove nothing about the file's mode.
    fs::permissions(m_dir, fs::perms::all, fs::perm_options::add);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, so that TearDown and the test report run in the parent alone and
    // the folder is not removed twice.
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group. Exit code 3 tells a failed switch from 1, which means that Parse read the file.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        CMp3Info info;
        ::_exit(info.Parse(CString(path.c_str())) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only after a normal exit, not when a signal ended the child.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Seconds are padded to two digits, as in 245 = 4 * 60 + 5, "4:05". Minutes do not roll over into
// hours, so 3600 gives "60:00".
TEST(Mp3Info, FormatTime)
{
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {245, "4:05"}, {3600, "60:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(CMp3Info::FormatTime(seconds).str(), text) << seconds;
}

} // namespace
