// The FTP session against a loopback pyftpdlib server: TLS login, folders, listing, an upload
// byte for byte, the command log with the password masked, refused plain logins and hostile
// listing names.
#include "LoopbackFtp.h"

#include "platform/net/FtpSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p)
{
    // Binary mode keeps the bytes as they are, so the upload can be compared exactly. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool logHas(const std::vector<std::string>& log, const std::string& text)
{
    // A hit anywhere in a line counts, so a negative check on a fragment such as "geheim" covers
    // all logged commands and replies, not just the PASS line.
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::vector<std::string> namesOf(const std::vector<FtpEntry>& entries)
{
    std::vector<std::string> names;
    // The trailing slash puts the folder flag into the string, so one comparison covers both name
    // and kind.
    for (const FtpEntry& e : entries) names.push_back(e.name + (e.folder ? "/" : ""));
    // Sorting frees the checks from the server's listing order. Upper case sorts before lower
    // case, which is why "Alt/" stands before "liesmich.txt" in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FtpSessionTest, TlsSessionLogsInListsMakesUploadsAndRemoves)
{
    LoopbackFtp server(true);
    ASSERT_TRUE(server.Running());
    const fs::path root = server.Root();
    fs::create_directories(root / "Alt");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the server lists it.
    std::ofstream(root / "liesmich.txt") << "x";
    // Names that must never become paths.
    std::ofstream(root / "a\\b") << "x";
    // The hex escape ends at the s, which is no hex digit, so the name holds the single control
    // byte 0x01 followed by "steuer".
    std::ofstream(root / "zeile\x01steuer") << "x";

    CFtpSession ftp;
    std::vector<std::string> log;
    ftp.SetLogFunction([&](const std::string& line) { log.push_back(line); });
    // The CA file has to be known before Connect. Without it the same kind of server is refused,
    // as the next test shows.
    ftp.SetCaFile(server.CaFile());
    ASSERT_EQ(ftp.Connect(server.Server(), "anna", "geheim-42"), 0) << ftp.GetLastError();
    EXPECT_TRUE(ftp.IsConnected());
    EXPECT_TRUE(logHas(log, "AUTH TLS"));
    EXPECT_TRUE(logHas(log, "USER anna"));
    EXPECT_TRUE(logHas(log, "PASS *********"));
    EXPECT_FALSE(logHas(log, "geheim"));

    std::vector<FtpEntry> entries;
    ASSERT_EQ(ftp.ReadListing(entries), 0) << ftp.GetLastError();
    // Four entries lie in the root, but the ones with the backslash and the control byte must be
    // missing here.
    EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"Alt/", "liesmich.txt"}));
    EXPECT_TRUE(logHas(log, "MLSD"));

    ASSERT_EQ(ftp.MakeFolder("/Bilder mit Ä"), 0) << ftp.GetLastError();
    EXPECT_TRUE(fs::is_directory(root / "Bilder mit Ä"));
    // A failed folder change must leave the session usable, as the next call goes over the same
    // connection.
    EXPECT_NE(ftp.ChangeFolder("/fehlt"), 0);
    ASSERT_EQ(ftp.ChangeFolder("/Bilder mit Ä"), 0) << ftp.GetLastError();

    // That is 307217 bytes, 17 past a multiple of 1024, so the transfer ends in a partly filled
    // block.
    std::string bytes(300 * 1024 + 17, '\0');
    // The fixed seed gives the same bytes in each run. They can take all values, CR and LF
    // included, so a transfer that touched line ends would fail the comparison.
    std::mt19937 gen(7);
    for (char& c : bytes) c = (char)(gen() & 0xff);
    TempDir local;
    const std::string picture = local.Path() + "/foto.jpg";
    std::ofstream(picture, std::ios::binary) << bytes;
    long long lastSent = 0, lastTotal = 0;
    // The callback overwrites its two values at each call, so the checks below look at the last
    // progress report: both numbers must have reached the full size.
    ASSERT_EQ(ftp.SendFile(picture, "/Bilder mit Ä/foto.jpg",
                           [&](long long sent, long long total) {
                               lastSent = sent;
                               lastTotal = total;
                           }),
              0)
        << ftp.GetLastError();
    EXPECT_EQ(readAll(root / "Bilder mit Ä" / "foto.jpg"), bytes);
    EXPECT_EQ(lastSent, (long long)bytes.size());
    EXPECT_EQ(lastTotal, (long long)bytes.size());
    // ReadListing takes no path and reads the folder set by ChangeFolder. The vector still holds
    // the root's entries, so a result of just "foto.jpg" also proves that it is replaced, not
    // appended to.
    ASSERT_EQ(ftp.ReadListing(entries), 0);
    EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"foto.jpg"}));

    ASSERT_EQ(ftp.Rename("/Bilder mit Ä/foto.jpg", "/Bilder mit Ä/neu.jpg"), 0) << ftp.GetLastError();
    EXPECT_TRUE(fs::exists(root / "Bilder mit Ä" / "neu.jpg"));
    // The file goes first so that the folder is empty when RemoveFolder is called.
    ASSERT_EQ(ftp.DeleteFile("/Bilder mit Ä/neu.jpg"), 0);
    ASSERT_EQ(ftp.RemoveFolder("/Bilder mit Ä"), 0);
    EXPECT_FALSE(fs::exists(root / "Bilder mit Ä"));

    // Names that would leave their folder or smuggle a command are refused before sending.
    for (const char* path : {"/../x", "/a/./b", "/a\\b", "/neu\r\nDELE liesmich.txt", "relative", ""})
        EXPECT_NE(ftp.MakeFolder(path), 0) << path;
    // The fourth path above carries a line break followed by a DELE command. Had it gone out as it
    // stands, this file would be gone, so both the disk and the log are checked.
    EXPECT_TRUE(fs::exists(root / "liesmich.txt"));
    EXPECT_FALSE(logHas(log, "DELE liesmich"));
    EXPECT_EQ(ftp.Quit(), 0);
    EXPECT_FALSE(ftp.IsConnected());
}

TEST(FtpSessionTest, PasswordGoesOnlyOverTlsUnlessAllowed)
{
    {
        // A certificate nobody vouches for: refused before the login.
        LoopbackFtp server(true);
        ASSERT_TRUE(server.Running());
        // No SetCaFile here, unlike in the first test, so the server's certificate cannot be
        // verified.
        CFtpSession ftp;
        std::vector<std::string> log;
        ftp.SetLogFunction([&](const std::string& line) { log.push_back(line); });
        EXPECT_NE(ftp.Connect(server.Server(), "anna", "geheim-42"), 0);
        EXPECT_FALSE(ftp.IsConnected());
        // Not even a masked PASS line may appear: the login must not have begun.
        EXPECT_FALSE(logHas(log, "PASS"));
    }
    // One plain server serves the three sessions below, which differ in their permission and their
    // password.
    LoopbackFtp plain(false);
    ASSERT_TRUE(plain.Running());
    {
        CFtpSession ftp;
        std::vector<std::string> log;
        ftp.SetLogFunction([&](const std::string& line) { log.push_back(line); });
        EXPECT_NE(ftp.Connect(plain.Server(), "anna", "geheim-42"), 0);
        EXPECT_FALSE(logHas(log, "PASS"));
        // Without TLS the user name is held back too, not just the password.
        EXPECT_FALSE(logHas(log, "USER"));
    }
    CFtpSession ftp;
    std::vector<std::string> log;
    ftp.SetLogFunction([&](const std::string& line) { log.push_back(line); });
    // Server and credentials are the same as in the refused attempt, so this switch alone decides
    // between refusal and login.
    ftp.SetAllowUnencrypted(true);
    ASSERT_EQ(ftp.Connect(plain.Server(), "anna", "geheim-42"), 0) << ftp.GetLastError();
    EXPECT_TRUE(logHas(log, "PASS *********"));
    EXPECT_FALSE(logHas(log, "geheim"));
    // A wrong password fails the login.
    CFtpSession wrong;
    // The permission belongs to the session object. Without it here, Connect would fail for the
    // missing TLS and prove nothing about the password.
    wrong.SetAllowUnencrypted(true);
    EXPECT_NE(wrong.Connect(plain.Server(), "anna", "falsch"), 0);
}

TEST(FtpSessionTest, ListingsDropNamesThatCannotBeOneComponent)
{
    // Ten lines, two survivors. The name starts after the blank that ends the facts and keeps its
    // own blanks, and facts match in either case ("Type=File"). The second ".." claims to be a
    // plain folder and must fall by its name; "kaputt" has no facts at all.
    const std::string mlsd = "type=cdir;perm=el; .\r\n"
                             "type=pdir;perm=el; ..\r\n"
                             "type=dir;perm=el; Ordner mit Blank\r\n"
                             "Type=File;Size=3; bild.jpg\r\n"
                             "type=file; ../../etc/passwd\r\n"
                             "type=file; a\\b\r\n"
                             "type=dir; ..\r\n"
                             "type=file; zeile\x01steuer\r\n"
                             "type=file; \r\n"
                             "kaputt\r\n";
    EXPECT_EQ(namesOf(CFtpSession::ParseMlsd(mlsd)), (std::vector<std::string>{"Ordner mit Blank/", "bild.jpg"}));
    const std::string list = "total 3\r\n"
                             "drwxr-xr-x   2 anna users     4096 Jan 01 10:00 Ordner mit Blank\r\n"
                             "-rw-r--r--   1 anna users        3 Jan 01  2024 bild.jpg\r\n"
                             "lrwxrwxrwx   1 anna users        3 Jan 01 10:00 verweis -> /etc\r\n"
                             "drwxr-xr-x   2 anna users     4096 Jan 01 10:00 .\r\n"
                             "drwxr-xr-x   2 anna users     4096 Jan 01 10:00 ..\r\n"
                             "-rw-r--r--   1 anna users        3 Jan 01 10:00 x/y\r\n"
                             "-rw-r--r--   1 anna users        3 Jan 01 10:00 a\\b\r\n";
    // The date column may end in a time or a year. The link is listed as "verweis", with its
    // target cut off and without a slash, so it does not count as a folder.
    EXPECT_EQ(namesOf(CFtpSession::ParseList(list)),
              (std::vector<std::string>{"Ordner mit Blank/", "bild.jpg", "verweis"}));
}

} // namespace
