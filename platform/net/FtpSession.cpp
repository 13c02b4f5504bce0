/*
 * Runs FTP requests through one libcurl handle that is kept between calls, so the login can be
 * reused. Connect must succeed first; after that each request checks its paths, builds a URL with
 * UrlOf, lets Prepare set the common options, adds its own and ends in Perform. Methods return 0
 * or a libcurl code, and Fail stores the text that goes with a failure. The folder set by
 * ChangeFolder matters to ReadListing alone, while the other calls take absolute paths. Listings
 * are parsed from text into entries, and names that IsSafeName refuses are left out.
 */
#include "platform/net/FtpSession.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// libcurl's global set-up must run before a handle is used; call_once holds back other threads
// until it is done.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool hasControl(const std::string& s)
{
    // A line break in a name or login could end one FTP command and begin another. The unsigned
    // type keeps bytes from 0x80 up, as in UTF-8 names, from counting as control characters.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// A host with an optional port: no user part, path, query or blank may ride along into the URL.
bool isSafeServer(const std::string& s)
{
    if (s.empty() || hasControl(s)) return false;
    // A colon is allowed, so "host:2121" passes, while "user@host" does not.
    return s.find_first_of("/\\@?# ") == std::string::npos;
}

// An absolute path of safe components ("/" itself included).
bool isSafePath(const std::string& path)
{
    if (path.empty() || path[0] != '/' || hasControl(path)) return false;
    size_t start = 1;
    // "/a/b" checks "a" and then "b". "/a//b" fails on its empty middle component, but "/a/"
    // passes, because start reaches the end of the string after "a".
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (!CFtpSession::IsSafeName(path.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

// May be called several times for one listing, with data that has no terminator. Returning less
// than was offered would make libcurl abort the transfer.
size_t appendText(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Accepts everything; without a write function libcurl would print received data to standard
// output.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Shared by both upload callbacks. Its pointers belong to SendFile and need to last only as long
// as the transfer.
struct Upload
{
    FILE* file = nullptr;
    const CFtpSession::ProgressFunction* progress = nullptr;
};

size_t readFile(char* buffer, size_t size, size_t count, void* user)
{
    // A return of 0 at the end of the file tells libcurl that the upload is complete.
    return std::fread(buffer, size, count, static_cast<Upload*>(user)->file);
}

int uploadProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* up = static_cast<Upload*>(user);
    // The second test skips an empty std::function, whose call would throw. The 0 returned below
    // means carry on; another value could abort the transfer.
    if (up->progress && *up->progress) (*up->progress)((long long)ulnow, (long long)ultotal);
    return 0;
}

} // namespace

struct FtpCallbacks
{
    // The command lines libcurl sends, one log line each, a password never shown.
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        auto* session = static_cast<CFtpSession*>(user);
        // Only outgoing command text is logged; replies and file data end here.
        if (type != CURLINFO_HEADER_OUT || !session->m_log) return 0;
        std::string text(data, size);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Masked before the log function sees the line: "PASS abc" becomes "PASS ***".
            if (line.compare(0, 5, "PASS ") == 0) line = "PASS " + std::string(line.size() - 5, '*');
            if (!line.empty()) session->m_log(line);
            if (end == std::string::npos) break;
            start = end + 2;
        }
        return 0;
    }
};

CFtpSession::CFtpSession() { initCurlOnce(); }

CFtpSession::~CFtpSession()
{
    if (m_curl) curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

bool CFtpSession::IsSafeName(const std::string& name)
{
    // Judges a single path component, so both slashes are refused, as are the two dot names that
    // would stay in or climb out of a folder.
    if (name.empty() || name == "." || name == ".." || hasControl(name)) return false;
    return name.find_first_of("/\\") == std::string::npos;
}

std::vector<FtpEntry> CFtpSession::ParseMlsd(const std::string& text)
{
    std::vector<FtpEntry> entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its line break; it then runs to the end of the text.
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "fact=value;fact=value; name": the name follows the first blank and may hold blanks.
        size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        std::string facts = line.substr(0, blank);
        std::string name = line.substr(blank + 1);
        std::string kind;
        // Fact names ignore case, so they are lowered for the search; the file name was split off
        // above and keeps its case.
        for (char& c : facts) c = (char)std::tolower((unsigned char)c);
        size_t at = facts.find("type=");
        // The fact must stand at the start or after a semicolon, so a longer name ending in "type"
        // does not count. For "Type=dir;Size=0; my docs" at is 0 and the semicolon is at 8, so 8 -
        // 0 - 5 = 3 characters give "dir". With no semicolon the length wraps to a huge number and
        // substr stops at the end.
        if (at != std::string::npos && (at == 0 || facts[at - 1] == ';'))
            kind = facts.substr(at + 5, facts.find(';', at) - at - 5);
        // cdir and pdir are the listed folder itself and its parent, not entries in it.
        if (kind == "cdir" || kind == "pdir" || !IsSafeName(name)) continue;
        entries.push_back({name, kind == "dir"});
    }
    return entries;
}

std::vector<FtpEntry> CFtpSession::ParseList(const std::string& text)
{
    std::vector<FtpEntry> entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.compare(0, 6, "total ") == 0) continue;
        // Mode, links, owner, group, size, month, day, time or year, then the name.
        size_t pos = 0;
        // Each round skips blanks and then one field, leaving pos on the blank after the eighth.
        // "drwxr-xr-x 2 u g 4096 Jan 1 10:00 my docs" thus yields "my docs", inner blank included;
        // a line with too few fields ends at npos and is skipped.
        for (int field = 0; field < 8 && pos != std::string::npos; ++field) {
            pos = line.find_first_not_of(' ', pos);
            if (pos != std::string::npos) pos = line.find(' ', pos);
        }
        if (pos == std::string::npos) continue;
        std::string name = line.substr(pos + 1);
        // A link is listed as "name -> target", and only the name is kept. Its mode starts with l,
        // so it is entered as a non-folder even when it points to one.
        if (line[0] == 'l') name = name.substr(0, name.find(" -> "));
        if (!IsSafeName(name)) continue;
        entries.push_back({name, line[0] == 'd'});
    }
    return entries;
}

// Expects a path that begins with a slash, as isSafePath demands, since the loop starts at index
// 1. "/a b/c" becomes "/%2Fa%20b/c" after the server. No slash is added at the end; callers that
// mean a folder append one, because libcurl takes the last component for a file otherwise.
std::string CFtpSession::UrlOf(const std::string& path) const
{
    // "%2F" first keeps the path absolute from the server's root; each component escaped.
    std::string url = "ftp://" + m_server + "/%2F";
    CURL* curl = static_cast<CURL*>(m_curl);
    size_t start = 1;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        char* escaped = curl_easy_escape(curl, part.c_str(), (int)part.size());
        if (start > 1) url += "/";
        url += escaped ? escaped : "";
        curl_free(escaped);
        start = end + 1;
    }
    return url;
}

void CFtpSession::Prepare(const std::string& url)
{
    CURL* curl = static_cast<CURL*>(m_curl);
    // The reset drops the previous request's options but keeps the open connection. Callers must
    // therefore set their own options after Prepare, or they are lost.
    curl_easy_reset(curl);
    // Emptied so that Perform can tell whether libcurl wrote a message for this request.
    m_errorBuffer[0] = 0;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // TLS is negotiated on the ordinary FTP connection, so the ftp scheme alone is enough.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.c_str());
    // The login, every command and the data channels (listings, uploads) go over TLS; a plain
    // session only where allowed and the server offers no TLS.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, (long)(m_plain ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, (long)CURLFTPAUTH_TLS);
    // Before 8.9, libcurl closes an upload's data channel with the server's TLS 1.3 session
    // ticket unread: the connection is reset, the server may lose the file's end, and the upload
    // still counts as done. TLS 1.2 hands the ticket over within the handshake.
    if (curl_version_info(CURLVERSION_NOW)->version_num < 0x080900)
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, (long)(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
    if (!m_caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, (long)m_connectTimeout);
    // Gives up when less than 1 byte per second moves for 60 seconds. There is no limit on total
    // time, so a long but moving upload is not cut off.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // Switches to active mode, where the server opens the data connection; "-" lets libcurl pick
    // this machine's address.
    if (!m_passive) curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    // Passes the full path in the command without changing folder; requests that need a CWD
    // override this afterwards.
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, (long)CURLFTPMETHOD_NOCWD);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    // libcurl calls the debug function only when verbose is on.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, FtpCallbacks::debug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
}

int CFtpSession::Perform()
{
    CURLcode rc = curl_easy_perform(static_cast<CURL*>(m_curl));
    if (rc == CURLE_OK) return 0;
    return Fail((int)rc, m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(rc));
}

int CFtpSession::Fail(int code, const std::string& text)
{
    // The text is not cleared by a later success, so the return code decides and this only
    // explains a failure.
    m_lastError = text;
    return code;
}

int CFtpSession::Connect(const std::string& server, const std::string& user, const std::string& password)
{
    // An open session is kept and the arguments are ignored; Quit must come first to change server
    // or login.
    if (m_connected) return 0;
    if (!isSafeServer(server) || hasControl(user) || hasControl(password))
        return Fail(CURLE_URL_MALFORMAT, "Invalid server or login");
    if (!m_curl) m_curl = curl_easy_init();
    if (!m_curl) return Fail(CURLE_FAILED_INIT, "Out of memory");
    m_server = server;
    m_user = user;
    m_password = password;
    m_folder = "/";
    m_plain = false;
    // With the body turned off this logs in and visits the root without transferring a listing,
    // which is enough to test server, login and TLS.
    Prepare(UrlOf("/") + "/");
    curl_easy_setopt(static_cast<CURL*>(m_curl), CURLOPT_NOBODY, 1L);
    int rc = Perform();
    // Only a failure to get TLS leads to a second try, and only when allowed; a wrong password
    // does not. m_plain stays set, so later requests of this session use the same mode, and
    // Connect clears it at the next login.
    if (rc == CURLE_USE_SSL_FAILED && m_allowUnencrypted) {
        m_plain = true;
        Prepare(UrlOf("/") + "/");
        curl_easy_setopt(static_cast<CURL*>(m_curl), CURLOPT_NOBODY, 1L);
        rc = Perform();
    }
    m_connected = rc == 0;
    return rc;
}

int CFtpSession::Quit()
{
    // Cleaning up the handle closes the connection. The pointer must become null, because the
    // destructor frees it too and Connect creates a new handle only when it is null.
    if (m_curl) curl_easy_cleanup(static_cast<CURL*>(m_curl));
    m_curl = nullptr;
    m_connected = false;
    m_password.clear();
    return 0;
}

int CFtpSession::ChangeFolder(const std::string& path)
{
    if (!m_connected) return Fail(CURLE_FAILED_INIT, "Not connected");
    if (!isSafePath(path)) return Fail(CURLE_URL_MALFORMAT, "Invalid folder");
    Prepare(path == "/" ? UrlOf("/") + "/" : UrlOf(path) + "/");
    // A folder that does not exist fails the CWD.
    curl_easy_setopt(static_cast<CURL*>(m_curl), CURLOPT_FTP_FILEMETHOD, (long)CURLFTPMETHOD_SINGLECWD);
    curl_easy_setopt(static_cast<CURL*>(m_curl), CURLOPT_NOBODY, 1L);
    int rc = Perform();
    // A failed change leaves the earlier folder in force.
    if (rc == 0) m_folder = path;
    return rc;
}

int CFtpSession::ReadListing(std::vector<FtpEntry>& entries)
{
    // Cleared first, so a failure returns no old entries.
    entries.clear();
    if (!m_connected) return Fail(CURLE_FAILED_INIT, "Not connected");
    const std::string url = (m_folder == "/" ? UrlOf("/") : UrlOf(m_folder)) + "/";
    std::string text;
    Prepare(url);
    CURL* curl = static_cast<CURL*>(m_curl);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, (long)CURLFTPMETHOD_SINGLECWD);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MLSD");
    // Replaces the discard function that Prepare has just set, so it has to follow that call.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendText);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
    if (Perform() == 0) {
        entries = ParseMlsd(text);
        return 0;
    }
    // Drops whatever the failed MLSD had delivered before LIST fills the same string. If LIST then
    // succeeds, the result is 0 although m_lastError still holds the MLSD text.
    text.clear();
    Prepare(url);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, (long)CURLFTPMETHOD_SINGLECWD);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "LIST");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendText);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
    int rc = Perform();
    if (rc == 0) entries = ParseList(text);
    return rc;
}

int CFtpSession::Quote(const std::vector<std::string>& commands)
{
    if (!m_connected) return Fail(CURLE_FAILED_INIT, "Not connected");
    curl_slist* list = nullptr;
    for (const std::string& c : commands) list = curl_slist_append(list, c.c_str());
    Prepare(UrlOf("/") + "/");
    CURL* curl = static_cast<CURL*>(m_curl);
    // libcurl sends these commands before the transfer step, which NOBODY leaves empty. A command
    // the server refuses fails the whole request.
    curl_easy_setopt(curl, CURLOPT_QUOTE, list);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    int rc = Perform();
    // The handle keeps a pointer to the list and not a copy, so it is detached before the list is
    // freed.
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(list);
    return rc;
}

int CFtpSession::MakeFolder(const std::string& path)
{
    if (!isSafePath(path) || path == "/") return Fail(CURLE_URL_MALFORMAT, "Invalid folder");
    // The path goes into the command unescaped, unlike in a URL; isSafePath has already ruled out
    // line breaks.
    return Quote({"MKD " + path});
}

int CFtpSession::RemoveFolder(const std::string& path)
{
    if (!isSafePath(path) || path == "/") return Fail(CURLE_URL_MALFORMAT, "Invalid folder");
    return Quote({"RMD " + path});
}

int CFtpSession::DeleteFile(const std::string& path)
{
    if (!isSafePath(path) || path == "/") return Fail(CURLE_URL_MALFORMAT, "Invalid file");
    return Quote({"DELE " + path});
}

int CFtpSession::Rename(const std::string& from, const std::string& to)
{
    if (!isSafePath(from) || !isSafePath(to) || from == "/" || to == "/")
        return Fail(CURLE_URL_MALFORMAT, "Invalid name");
    // The server expects RNTO directly after RNFR, so both go in one Quote call.
    return Quote({"RNFR " + from, "RNTO " + to});
}

int CFtpSession::SendFile(const std::string& localPath, const std::string& serverPath, ProgressFunction progress)
{
    if (!m_connected) return Fail(CURLE_FAILED_INIT, "Not connected");
    if (!isSafePath(serverPath) || serverPath == "/") return Fail(CURLE_URL_MALFORMAT, "Invalid file");
    Upload up;
    up.file = std::fopen(localPath.c_str(), "rb");
    if (!up.file) return Fail(CURLE_READ_ERROR, "Cannot read " + localPath);
    std::fseek(up.file, 0, SEEK_END);
    long size = std::ftell(up.file);
    std::fseek(up.file, 0, SEEK_SET);
    // Points at the by-value parameter, which lives until this method returns and so outlasts the
    // transfer.
    up.progress = &progress;
    // No slash at the end: the last component is the name to store under, and the part before it
    // is the folder entered by the single CWD.
    Prepare(UrlOf(serverPath));
    CURL* curl = static_cast<CURL*>(m_curl);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, (long)CURLFTPMETHOD_SINGLECWD);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, &up);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)(size < 0 ? 0 : size));
    // Progress calls are off by default in libcurl, so without this uploadProgress would never
    // run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, uploadProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &up);
    int rc = Perform();
    // Closed only after Perform, since readFile reads from it during the transfer; this happens on
    // success and failure alike.
    std::fclose(up.file);
    return rc;
}
