// One FTP session over libcurl: log in (AUTH TLS whenever the server offers it, the login and
// commands then encrypted; without TLS only when allowed), change folders, list them (MLSD, else LIST), make, remove, delete and
// rename with quoted commands, and upload files with progress. Every command line sent goes to
// the log function, the text after "PASS" masked. Results are 0 on success, else a libcurl
// error number with GetLastError's text.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct FtpEntry
{
    std::string name;
    bool folder = false;
};

class CFtpSession
{
public:
    using LogFunction = std::function<void(const std::string& line)>;
    using ProgressFunction = std::function<void(long long sent, long long total)>;

    CFtpSession();
    ~CFtpSession();
    CFtpSession(const CFtpSession&) = delete;
    CFtpSession& operator=(const CFtpSession&) = delete;

    void SetLogFunction(LogFunction log) { m_log = std::move(log); }
    void SetConnectTimeout(int seconds) { m_connectTimeout = seconds; }
    void SetPassive(bool passive) { m_passive = passive; }
    // A login without TLS when the server offers none; off by default.
    void SetAllowUnencrypted(bool allow) { m_allowUnencrypted = allow; }
    // Certificates are checked against the system's store; a test trusts its own authority.
    void SetCaFile(const std::string& path) { m_caFile = path; }

    // "host" or "host:port" (21 by default).
    int Connect(const std::string& server, const std::string& user, const std::string& password);
    bool IsConnected() const { return m_connected; }
    // Sends QUIT and closes the connection.
    int Quit();

    // Absolute folder paths ("/", "/a/b"); names are single path components.
    int ChangeFolder(const std::string& path);
    const std::string& GetFolder() const { return m_folder; }
    // The current folder's entries; names that cannot be a single component ("/", "\", control
    // characters, "." and "..") are left out.
    int ReadListing(std::vector<FtpEntry>& entries);
    int MakeFolder(const std::string& path);
    int RemoveFolder(const std::string& path);
    int DeleteFile(const std::string& path);
    int Rename(const std::string& from, const std::string& to);
    // Binary transfers ("TYPE I"); the only kind this session makes.
    int SetTypeImage() { return 0; }
    int SendFile(const std::string& localPath, const std::string& serverPath, ProgressFunction progress = {});

    const std::string& GetLastError() const { return m_lastError; }

    // Whether a name from a listing or from the user can stand as one path component.
    static bool IsSafeName(const std::string& name);
    // Entries of an MLSD or a Unix-style LIST reply.
    static std::vector<FtpEntry> ParseMlsd(const std::string& text);
    static std::vector<FtpEntry> ParseList(const std::string& text);

private:
    void Prepare(const std::string& path);
    int Perform();
    int Fail(int code, const std::string& text);
    int Quote(const std::vector<std::string>& commands);
    std::string UrlOf(const std::string& path) const;

    void* m_curl = nullptr; // the libcurl handle
    LogFunction m_log;
    int m_connectTimeout = 30;
    bool m_passive = true;
    bool m_allowUnencrypted = false;
    bool m_connected = false;
    bool m_plain = false; // the server offered no TLS and a plain login was allowed
    std::string m_caFile;
    std::string m_server;
    std::string m_user;
    std::string m_password;
    std::string m_folder = "/";
    std::string m_lastError;
    char m_errorBuffer[256] = {};

    friend struct FtpCallbacks;
};
