/*
 * Runs the installed program as a child process with a home folder of its own, asks it for
 * windows, items and focus as JSON lines over a Unix socket, and works it with xdotool on the real
 * display. Program::Start spawns the process and waits for the socket; after that, queries share
 * one connection that request() reopens when it was dropped. The wait functions poll those queries
 * or the process state, and most of them stretch their time limit while the process uses CPU.
 * Printing, mail, scanner and camera helpers prepare services; the scanner and camera ones act
 * through the environment, so they belong before Start.
 */
#include "Driver.h"

#include "PrintTestKit.h"

#include <QByteArray>
#include <QString>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace journey {
namespace {

using Clock = std::chrono::steady_clock;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Runs a program with its arguments (no shell) and returns its exit status.
int run(const std::vector<std::string>& argv, const std::string& outputFile = "")
{
    // posix_spawnp wants an array of non-const char pointers ending in null. The pointers refer to
    // the strings in argv, which outlive the call.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!outputFile.empty()) {
        // Appending lets several runs share one log. Descriptor 1 has to be opened before it is
        // copied to 2, so both streams end up in the same file.
        posix_spawn_file_actions_addopen(&fa, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
    }
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // 127 is also what a shell reports for a command it cannot find.
    if (rc != 0) return 127;
    int status = 0;
    // A signal can interrupt waitpid before the child ends; only that error is retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // A child killed by signal 9 gives 137, the shell's convention, so it cannot pass for a
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// mkdtemp replaces the six X in the string itself, which is why it works on a local copy and
// returns that. A failure aborts the whole test run, as the callers have no path for it.
std::string makeTempFolder(const std::string& prefix)
{
    std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

void removeFolder(const std::string& path)
{
    if (path.empty() || std::getenv("KEEP_TMP")) return;
    std::error_code ec;
    // A folder without write permission for its owner would keep its entries from being deleted,
    // so each subfolder gets the owner's rights back before the iterator descends into it. Links
    // are left out because a permission change would follow them to a target outside the tree.
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

std::string artifactsRoot()
{
    if (const char* a = std::getenv("ORVIK_JOURNEY_ARTIFACTS"); a && *a) return a;
    return std::string(ORVIK_SOURCE_DIR) + "/build/journeys";
}

// A key missing from the object counts as 0.
Rect rectOf(const QJsonObject& o, const char* x, const char* y, const char* w, const char* h)
{
    return Rect{o.value(x).toInt(), o.value(y).toInt(), o.value(w).toInt(), o.value(h).toInt()};
}

// A missing or non-numeric value becomes 0, which the callers take as "no window".
uint64_t handle(const QJsonValue& v) { return (uint64_t)v.toInteger(); }

// Works byte by byte, so in a C or UTF-8 locale the two bytes of an umlaut become two underscores:
// "Rätsel" turns into "R__tsel".
std::string safeName(const std::string& s)
{
    std::string out;
    for (char c : s) out += (std::isalnum((unsigned char)c) || c == '-' || c == '_') ? c : '_';
    return out;
}

// The umlauts and ß on keys of the virtual display's own map. For a letter the map lacks, xdotool
// binds a spare key and takes it back as soon as it has pressed it; a program busy at that moment
// reads the key later, under the map without the letter, and the letter is lost. The server puts
// its map back when its last client leaves, so this runs while the program is connected.
void KeepGermanLetterKeys()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    const std::string folder = makeTempFolder("orvik-journey-keys");
    const std::string current = folder + "/current.xkb", keymap = folder + "/keymap.xkb";
    bool loaded = false;
    if (run({"setxkbmap", "-print"}, current) == 0) {
        std::ifstream in(current);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t symbols = text.find("xkb_symbols");
        // The first closing brace after the word ends the symbols section. Text inserted just
        // before it follows the section's include, so the new keys add to the layout already named
        // there.
        const size_t end = symbols == std::string::npos ? std::string::npos : text.find('}', symbols);
        if (end != std::string::npos) {
            // Keys the standard layout leaves empty.
            text.insert(end, " key <I248> { [ adiaeresis, Adiaeresis ] }; key <I230> { [ odiaeresis, Odiaeresis ] };"
                             " key <I222> { [ udiaeresis, Udiaeresis ] }; key <I219> { [ ssharp ] }; ");
            // The temporary stream is closed at the end of this statement, so the file is complete
            // when xkbcomp reads it.
            std::ofstream(keymap) << text;
            loaded = run({"xkbcomp", "-w", "0", keymap, display}, folder + "/xkbcomp.log") == 0;
        }
    }
    // Failure is only logged: journeys that type no German letters can still run.
    if (!loaded) std::cerr << "the German letters could not be put on keys of the display's map\n";
    removeFolder(folder);
}

} // namespace

// The first call does the work and later calls return the same Env. With ORVIK_JOURNEY_PREFIX set,
// that installation is used as it is and never removed; otherwise the build is installed into a
// temporary folder that goes when the test process exits.
Env& Installed()
{
    static Env env = [] {
        Env e;
        e.artifacts = artifactsRoot();
        fs::create_directories(e.artifacts);
        if (const char* p = std::getenv("ORVIK_JOURNEY_PREFIX"); p && *p) {
            e.prefix = p;
        } else {
            // Static, because the exit handler below has no captures and still needs the path. The
            // handler is registered after this string is built, so it runs before the string is
            // destroyed.
            static std::string own = makeTempFolder("orvik-journey-prefix");
            e.prefix = own;
            int rc = run({"cmake", "--install", ORVIK_BUILD_DIR, "--prefix", e.prefix}, e.artifacts + "/install.log");
            if (rc != 0) std::cerr << "cmake --install failed (" << rc << "), see " << e.artifacts << "/install.log\n";
            std::atexit([] { removeFolder(own); });
        }
        return e;
    }();
    return env;
}

// State of one Program across its starts. The home folder, variables and screenshot counter stay
// over a restart, while the process fields and the connection are reset by Start.
struct Program::Impl
{
    std::string name, home, artifacts, socketPath;
    std::map<std::string, std::string> vars;
    // 0 until a start succeeds. It keeps its value after the process ends, so "running" needs both
    // pid > 0 and a reap() that returns false.
    pid_t pid = 0;
    bool exited = false;
    int exitStatus = -1;
    // -1 means no connection; the next request opens one.
    int fd = -1;
    Clock::time_point started;
    int shots = 0;
    std::string cameraFolder;
    uint64_t lastActive = 0;

    // Collects the child's status at most once and answers from the stored flag afterwards, since
    // the system may give the pid to another process once it is reaped. Returns false for a
    // program that was never started. With block set it waits for the end, otherwise it only
    // looks.
    bool reap(bool block)
    {
        if (pid <= 0 || exited) return exited;
        int status = 0;
        pid_t r = waitpid(pid, &status, block ? 0 : WNOHANG);
        if (r == pid) {
            exited = true;
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return exited;
    }

    bool connectPort()
    {
        if (fd >= 0) return true;
        int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return false;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // snprintf cuts a path longer than sun_path and still ends it with a null byte. On Linux
        // the field holds 108 bytes.
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
        if (::connect(s, (sockaddr*)&addr, sizeof addr) != 0) {
            ::close(s);
            return false;
        }
        fd = s;
        return true;
    }

    void disconnect()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    // One request line, one reply line; an empty object when the program does not answer in time.
    QJsonObject request(const QJsonObject& q, int timeoutMs = 20000)
    {
        // A connection dropped by an earlier failure is reopened here, so one lost reply does not
        // end the journey.
        if (!connectPort()) return {};
        QByteArray line = QJsonDocument(q).toJson(QJsonDocument::Compact) + '\n';
        size_t off = 0;
        while (off < (size_t)line.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
            // SIGPIPE would end the test process. send may also take only part of the line, hence
            // the offset.
            ssize_t n = ::send(fd, line.constData() + off, line.size() - off, MSG_NOSIGNAL);
            if (n <= 0) {
                disconnect();
                return {};
            }
            off += (size_t)n;
        }
        std::string in;
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (in.find('\n') == std::string::npos) {
            int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                // The late reply would answer the next request.
                disconnect();
                return {};
            }
            pollfd p{fd, POLLIN, 0};
            // Waits in slices of at most 200 ms and then goes back to check the deadline.
            if (::poll(&p, 1, std::min(left, 200)) <= 0) continue;
            char buf[65536];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) {
                disconnect();
                return {};
            }
            in.append(buf, (size_t)n);
        }
        // Text that is not a JSON object gives an empty object too, so callers see the same result
        // as for no answer: empty lists, zeros and false.
        return QJsonDocument::fromJson(QByteArray::fromStdString(in.substr(0, in.find('\n')))).object();
    }
};

Program::Program(const std::string& journeyName) : m(std::make_unique<Impl>())
{
    m->name = journeyName;
    // The journey's name is cut to 24 bytes because the socket lies in this folder and its full
    // path must fit into sun_path.
    m->home = makeTempFolder("orvik-journey-" + safeName(journeyName).substr(0, 24));
    m->artifacts = Installed().artifacts + "/" + safeName(journeyName);
    fs::create_directories(m->artifacts);
    m->socketPath = m->home + "/driver.sock";
}

// Asks the process to end, gives it about three seconds (30 times 100 ms), then kills it and
// waits. The home folder goes last, when the process can no longer write into it.
Program::~Program()
{
    m->disconnect();
    if (m->pid > 0 && !m->reap(false)) {
        kill(m->pid, SIGTERM);
        for (int i = 0; i < 30 && !m->reap(false); ++i) sleepMs(100);
        if (!m->reap(false)) {
            kill(m->pid, SIGKILL);
            m->reap(true);
        }
    }
    removeFolder(m->home);
}

void Program::Setenv(const std::string& k, const std::string& v) { m->vars[k] = v; }
std::string Program::Home() const { return m->home; }
std::string Program::Artifacts() const { return m->artifacts; }

// Refuses while an earlier process still runs. After that one has ended, a new start uses the same
// home folder, so the program finds what it saved there before. Returns true once the socket
// accepts a connection; a false return after a timeout leaves the process to the destructor.
bool Program::Start(std::vector<std::string> args)
{
    if (m->pid > 0 && !m->reap(false)) return false;
    m->disconnect();
    m->exited = false;
    m->exitStatus = -1;
    const Env& env = Installed();
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        size_t eq = s.find('=');
        if (eq != std::string::npos) vars[s.substr(0, eq)] = s.substr(eq + 1);
    }
    const std::string& h = m->home;
    for (const char* sub : {"/.config", "/.local/share", "/.cache", "/runtime"}) fs::create_directories(h + sub);
    // The XDG base directory specification asks for a runtime folder that only its user can enter.
    chmod((h + "/runtime").c_str(), 0700);
    vars["HOME"] = h;
    vars["XDG_CONFIG_HOME"] = h + "/.config";
    vars["XDG_DATA_HOME"] = h + "/.local/share";
    vars["XDG_CACHE_HOME"] = h + "/.cache";
    vars["XDG_RUNTIME_DIR"] = h + "/runtime";
    vars["QT_QPA_PLATFORM"] = "xcb";
    vars["ORVIK_DRIVER"] = m->socketPath;
    vars["LANG"] = "de_DE.UTF-8";
    if (const char* c = std::getenv("CUPS_SERVER")) vars["CUPS_SERVER"] = c;
    // Later assignments win: the inherited environment first, then the fixed values above, then
    // those of Installed(), then those set with Setenv. A journey can therefore override LANG, for
    // instance.
    for (const auto& [k, v] : env.vars) vars[k] = v;
    for (const auto& [k, v] : m->vars) vars[k] = v;
    // The wrapper's shell command reads the folder from this variable inside quotes, so a path
    // with spaces stays one argument.
    if (!m->cameraFolder.empty()) vars["ORVIK_JOURNEY_CARD"] = m->cameraFolder;
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
    // Pointers are taken only after envStrings is complete, since a further push_back could move
    // the strings and leave the pointers dangling. The argv pointers below follow the same order.
    std::vector<char*> envp;
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string program = env.prefix + "/bin/orvik";
    std::vector<std::string> argv{program};
    if (!m->cameraFolder.empty()) {
        // unshare and the shell exec into the program: the process stays the same.
        argv = {"/usr/bin/unshare",
                "--mount",
                "--propagation",
                "private",
                "/bin/sh",
                "-c",
                "mount --bind \"$ORVIK_JOURNEY_CARD\" \"$ORVIK_JOURNEY_CARD\" && exec \"$@\"",
                "sh",
                program};
        // Without root the mount namespace comes with a user namespace of its own.
        if (geteuid() != 0) argv.insert(argv.begin() + 1, "--map-root-user");
        // posix_spawn does not search PATH, so this has to be a full path, and it must now name
        // the wrapper rather than the program.
        program = argv[0];
    }
    // Added behind the program's path in both forms. In the wrapped form "sh" fills $0, and the
    // program with these arguments forms "$@".
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    std::string log = m->artifacts + "/program.log";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    // Started from the desktop: in the home folder.
    posix_spawn_file_actions_addchdir_np(&fa, m->home.c_str());
    ::unlink(m->socketPath.c_str());
    m->started = Clock::now();
    int rc = posix_spawn(&m->pid, program.c_str(), &fa, nullptr, cargs.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        m->pid = 0;
        return false;
    }
    // 600 tries 50 ms apart give the program at least 30 seconds to listen; a process that ends
    // early stops the wait at once.
    for (int i = 0; i < 600; ++i) {
        if (m->connectPort()) {
            // Now that the program holds the display, the map stays when the loader leaves.
            KeepGermanLetterKeys();
            return true;
        }
        if (m->reap(false)) return false;
        sleepMs(50);
    }
    return false;
}

// Takes effect at the next Start, which binds the folder onto itself in a mount namespace of the
// program's own.
void Program::UseCameraCard(const std::string& folder) { m->cameraFolder = folder; }

bool Program::Running() { return m->pid > 0 && !m->reap(false); }

namespace {

// CPU time of a process, all its threads, in clock ticks; -1 when it cannot be read.
long long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may itself hold spaces and parentheses, as in "12 (a) b) S 1", so
    // the last ")" marks its end. Two characters further on is the state, field 3.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3, utime 14 and stime 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

// A wait's end: the time given, moved on for as long as the program works, up to ten times it.
class Deadline
{
public:
    Deadline(Program& p, int timeoutMs)
        : m_p(p), m_end(Clock::now() + std::chrono::milliseconds(timeoutMs)),
          m_cap(Clock::now() + std::chrono::milliseconds(10LL * timeoutMs))
    {
    }
    // Before the end it answers at once; after it, each call can take a quarter of a second to
    // measure the CPU use. With a timeout of 10000 ms, a busy program gets a further second at a
    // time from the tenth second on, up to 100 seconds in all, while an idle one ends the wait at
    // the first call after ten.
    bool Passed()
    {
        if (Clock::now() < m_end) return false;
        if (Clock::now() >= m_cap || !m_p.Working()) return true;
        m_end = Clock::now() + std::chrono::seconds(1);
        return false;
    }

private:
    Program& m_p;
    Clock::time_point m_end, m_cap;
};

} // namespace

bool Program::Working()
{
    if (!Running()) return false;
    // Blocks for the 250 ms between two readings. With 100 clock ticks per second, 3 ticks make 30
    // ms and count as working, while 2 ticks make 20 ms and do not.
    const long long before = cpuTicks(m->pid);
    sleepMs(250);
    const long long after = cpuTicks(m->pid);
    // More than a tenth of a core: an idle program's timers use far less.
    return before >= 0 && after >= 0 && (after - before) * 1000 / sysconf(_SC_CLK_TCK) > 25;
}

double Program::Seconds() const { return std::chrono::duration<double>(Clock::now() - m->started).count(); }

// A snapshot in the order the program sends it. An empty list also stands for "no answer", a case
// WaitGone has to tell apart.
std::vector<Win> Program::Windows()
{
    std::vector<Win> out;
    QJsonObject r = m->request(QJsonObject{{"op", "windows"}});
    for (const QJsonValue& v : r.value("windows").toArray()) {
        QJsonObject o = v.toObject();
        Win w;
        w.hwnd = handle(o.value("hwnd"));
        w.parent = handle(o.value("parent"));
        w.owner = handle(o.value("owner"));
        w.cls = o.value("class").toString().toStdString();
        w.text = o.value("text").toString().toStdString();
        w.id = o.value("id").toInt();
        w.visible = o.value("visible").toBool();
        w.enabled = o.value("enabled").toBool();
        w.rect = rectOf(o, "x", "y", "w", "h");
        w.client = rectOf(o, "cx", "cy", "cw", "ch");
        out.push_back(std::move(w));
    }
    return out;
}

// Climbs from the window by parent, or by owner where there is no parent, so a control in a dialog
// also counts as under the window that owns the dialog. Ancestor 0 accepts every window; a window
// is not under itself.
bool Program::IsUnder(const std::vector<Win>& all, const Win& w, uint64_t ancestor)
{
    if (!ancestor) return true;
    std::map<uint64_t, uint64_t> up;
    for (const Win& x : all) up[x.hwnd] = x.parent ? x.parent : x.owner;
    uint64_t h = w.parent ? w.parent : w.owner;
    // The step limit ends the climb should the links form a circle.
    for (int guard = 0; h && guard < 1000; ++guard) {
        if (h == ancestor) return true;
        auto it = up.find(h);
        if (it == up.end()) break;
        h = it->second;
    }
    return false;
}

// Returns the first window that passes every filter. An empty class or text, a negative id and an
// ancestor of 0 each switch their filter off. Ancestry is tested on the same snapshot, so the
// links match the window found.
std::optional<Win> Program::Find(const std::string& cls, int id, const std::string& textContains, uint64_t under,
                                 bool visibleOnly)
{
    std::vector<Win> all = Windows();
    for (const Win& w : all) {
        if (!cls.empty() && w.cls != cls) continue;
        if (id >= 0 && w.id != id) continue;
        if (!textContains.empty() && w.text.find(textContains) == std::string::npos) continue;
        if (visibleOnly && !w.visible) continue;
        if (under && !IsUnder(all, w, under)) continue;
        return w;
    }
    return std::nullopt;
}

std::optional<Win> Program::WaitFor(const std::string& cls, int id, const std::string& textContains, int timeoutMs,
                                    uint64_t under)
{
    Deadline deadline(*this, timeoutMs);
    // The test comes before the deadline check, so even a timeout of 0 looks once.
    do {
        if (auto w = Find(cls, id, textContains, under)) return w;
        if (!Running()) return std::nullopt;
        sleepMs(100);
    } while (!deadline.Passed());
    return std::nullopt;
}

bool Program::WaitGone(uint64_t hwnd, int timeoutMs)
{
    Deadline deadline(*this, timeoutMs);
    do {
        // An ended program has no windows left, so this counts as success. Further down, a window
        // that still exists but is hidden counts as gone too.
        if (!Running()) return true;
        std::vector<Win> all = Windows();
        // No answer is no sign that the window went: the program may be at work.
        if (!all.empty() &&
            std::none_of(all.begin(), all.end(), [&](const Win& w) { return w.hwnd == hwnd && w.visible; }))
            return true;
        sleepMs(100);
    } while (!deadline.Passed());
    return false;
}

bool Program::WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    Deadline deadline(*this, timeoutMs);
    do {
        if (condition()) return true;
        if (!Running()) return false;
        sleepMs(100);
    } while (!deadline.Passed());
    // One last look, because the condition may have come true during the final sleep or the CPU
    // measurement.
    return condition();
}

// The program itself does the waiting and answers when it is quiet or the time is over. The reply
// is awaited ten seconds longer than that, so its own "not idle" answer, with the reason, arrives
// before the request gives up.
bool Program::WaitIdle(int quietMs, int timeoutMs)
{
    QJsonObject r =
        m->request(QJsonObject{{"op", "idle"}, {"quiet", quietMs}, {"timeout", timeoutMs}}, timeoutMs + 10000);
    const bool idle = r.value("idle").toBool();
    // What kept it busy, for the log; a program that ended is not news.
    if (!idle && Running())
        std::fprintf(stderr, "[idle] not quiet after %.1f s: %s\n", Seconds(),
                     r.contains("busy") ? r.value("busy").toString().toUtf8().constData() : "no answer");
    return idle;
}

namespace {

std::vector<Item> itemsOf(const QJsonArray& a)
{
    std::vector<Item> out;
    for (const QJsonValue& v : a) {
        QJsonObject o = v.toObject();
        Item it;
        it.index = o.value("index").toInt();
        it.id = o.value("id").toInt();
        it.level = o.value("level").toInt();
        it.text = o.value("text").toString().toStdString();
        it.rect = rectOf(o, "x", "y", "w", "h");
        it.selected = o.value("selected").toBool();
        it.checked = o.value("checked").toBool();
        // Unlike the other flags, a missing value means true here: only items reported as disabled
        // count as such.
        it.enabled = o.value("enabled").toBool(true);
        it.popup = o.value("popup").toBool();
        out.push_back(std::move(it));
    }
    return out;
}

} // namespace

std::vector<Item> Program::Items(const Win& w)
{
    QJsonObject r = m->request(QJsonObject{{"op", "items"}, {"hwnd", (qint64)w.hwnd}});
    return itemsOf(r.value("items").toArray());
}

// Joins the items of all reported menus into one list, menu after menu, so MenuItem returns the
// first match in that order.
std::vector<Item> Program::Menus()
{
    QJsonObject r = m->request(QJsonObject{{"op", "menus"}});
    std::vector<Item> out;
    for (const QJsonValue& menu : r.value("menus").toArray()) {
        std::vector<Item> items = itemsOf(menu.toObject().value("items").toArray());
        out.insert(out.end(), items.begin(), items.end());
    }
    return out;
}

std::optional<Item> Program::MenuItem(const std::string& textContains)
{
    for (const Item& it : Menus())
        if (it.text.find(textContains) != std::string::npos) return it;
    return std::nullopt;
}

// One reply carries both the focus and the active window. The second is kept in lastActive, which
// lets ActiveWindow work by calling this first. Without an answer both are 0.
uint64_t Program::Focus()
{
    QJsonObject r = m->request(QJsonObject{{"op", "focus"}});
    m->lastActive = handle(r.value("active"));
    return handle(r.value("focus"));
}

uint64_t Program::ActiveWindow()
{
    Focus();
    return m->lastActive;
}

// Needs no answer from the program, only its process status. The code is written only when the
// process has ended; after a death by signal it is 128 plus the signal number.
bool Program::WaitExit(int timeoutMs, int* exitCode)
{
    m->disconnect();
    Deadline deadline(*this, timeoutMs);
    while (!m->reap(false)) {
        if (deadline.Passed()) return false;
        sleepMs(50);
    }
    if (exitCode) *exitCode = m->exitStatus;
    return true;
}

// The running number, as in "01-template.png", keeps the pictures in the order they were taken. A
// failed capture marks the test as failed but does not stop it, and the path is returned either
// way.
std::string Program::Screenshot(const std::string& name)
{
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", ++m->shots);
    std::string path = m->artifacts + "/" + prefix + safeName(name) + ".png";
    if (run({"import", "-window", "root", path}) != 0) ADD_FAILURE() << "screenshot failed: " << path;
    return path;
}

std::string Program::SaveWindowList(const std::string& name)
{
    std::vector<Win> all = Windows();
    std::map<uint64_t, int> depth;
    std::string path = m->artifacts + "/" + safeName(name) + ".txt";
    std::ofstream out(path);
    for (const Win& w : all) {
        // The indent relies on parents coming before their children in the list; a window whose
        // parent has not been seen yet is written at the left edge.
        int d = w.parent && depth.count(w.parent) ? depth[w.parent] + 1 : 0;
        depth[w.hwnd] = d;
        out << std::string(2 * d, ' ') << w.hwnd << " " << w.cls << " id=" << w.id << (w.visible ? "" : " hidden")
            << (w.enabled ? "" : " disabled") << " [" << w.rect.x << "," << w.rect.y << " " << w.rect.w << "x"
            << w.rect.h << "] \"" << w.text << "\"" << (w.owner ? " owner=" + std::to_string(w.owner) : "") << "\n";
    }
    return path;
}

// ---- input -------------------------------------------------------------------------------------
namespace {

// Where the last input left the pointer: "mousemove --sync" waits for a motion event, which never
// comes when the pointer is already there.
int g_pointerX = -1, g_pointerY = -1;

// Gives the start of an xdotool command, to which the caller adds its actions. The position is
// recorded here already, so the command has to be run for the record to hold.
std::vector<std::string> MoveTo(int x, int y)
{
    std::vector<std::string> a{"xdotool", "mousemove"};
    if (x != g_pointerX || y != g_pointerY) a.push_back("--sync");
    a.insert(a.end(), {std::to_string(x), std::to_string(y)});
    g_pointerX = x;
    g_pointerY = y;
    return a;
}

} // namespace

void Click(int x, int y, int button, int count)
{
    std::vector<std::string> a = MoveTo(x, y);
    // Move and clicks go into one xdotool call. The 60 ms between repeats let a count of 2 arrive
    // as a double click.
    a.insert(a.end(), {"click", "--repeat", std::to_string(count), "--delay", "60", std::to_string(button)});
    run(a);
}

void Click(const Rect& r, int button, int count) { Click(r.cx(), r.cy(), button, count); }

void DoubleClick(const Rect& r) { Click(r, 1, 2); }

// The whole drag is one xdotool command: the modifier goes down before the button and comes up
// after it, so it is held at the drop as well.
void Drag(int x0, int y0, int x1, int y1, const std::string& modifiers)
{
    std::vector<std::string> a = MoveTo(x0, y0);
    if (!modifiers.empty()) a.insert(a.end(), {"keydown", modifiers});
    a.insert(a.end(), {"mousedown", "1"});
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        // Small moves with pauses give the program a series of motion events, as a hand would.
        // Integer division rounds the points between: from 0 to 100 they are 8, 16, 25 and so on,
        // and step 12 lands exactly on the end.
        a.insert(a.end(), {"sleep", "0.02", "mousemove", std::to_string(x0 + (x1 - x0) * i / steps),
                           std::to_string(y0 + (y1 - y0) * i / steps)});
    }
    a.insert(a.end(), {"sleep", "0.05", "mouseup", "1"});
    g_pointerX = x1;
    g_pointerY = y1;
    if (!modifiers.empty()) a.insert(a.end(), {"keyup", modifiers});
    run(a);
}

// Splits at spaces and presses the parts in turn: "ctrl+a Return" is a chord followed by one key.
// Repeated spaces add no empty key.
void Key(const std::string& keys)
{
    std::vector<std::string> a{"xdotool", "key", "--delay", "40"};
    size_t i = 0;
    while (i < keys.size()) {
        size_t j = keys.find(' ', i);
        if (j == std::string::npos) j = keys.size();
        if (j > i) a.push_back(keys.substr(i, j - i));
        i = j + 1;
    }
    run(a);
}

// The "--" ends xdotool's options, so a text that begins with a hyphen is typed and not read as an
// option.
void Type(const std::string& utf8)
{
    // The German letters have keys of their own in the display's map (KeepGermanLetterKeys).
    run({"xdotool", "type", "--delay", "30", "--", utf8});
}

void Timing(const std::string& what, double value, const char* unit)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f%s", value, unit);
    std::ofstream(Installed().artifacts + "/timings.txt", std::ios::app) << what << ": " << buf << "\n";
    std::cout << "[timing] " << what << ": " << buf << std::endl;
}

// Returns -1 when the comparison could not be made, which callers must keep apart from 0 for equal
// pictures.
long DifferingPixels(const std::string& pngA, const std::string& pngB, const Rect& r)
{
    char crop[64];
    // ImageMagick geometry: a rectangle 30 wide and 20 high at (5, 7) becomes "30x20+5+7".
    std::snprintf(crop, sizeof crop, "%dx%d+%d+%d", r.w, r.h, r.x, r.y);
    const std::string out = makeTempFolder("orvik-journey-compare");
    const std::string log = out + "/ae.txt";
    // compare prints the count of differing pixels on its error output; its status is 1 when they differ.
    int rc = run({"compare", "-metric", "AE", "-extract", crop, pngA, pngB, "null:"}, log);
    long n = -1;
    if (rc == 0 || rc == 1) {
        std::ifstream in(log);
        // Read as a double because large counts can be printed with an exponent, as in 1.2e+06.
        double v = -1;
        if (in >> v) n = (long)v;
    }
    removeFolder(out);
    return n;
}

// ---- services -------------------------------------------------------------------------------------
bool Cups::AddPdfQueue(const std::string& name, const std::string& outPdf)
{
    return printkit::AddQueue(name, outPdf, printkit::GenericPdfPpd());
}

// The scheduler is checked at every call, not only the first, so each test that needs it reports
// its own failure.
Cups& Scheduler()
{
    static Cups cups;
    std::string why;
    if (!printkit::SchedulerRunning(&why)) ADD_FAILURE() << why;
    if (const char* s = std::getenv("CUPS_SERVER")) cups.server = s;
    return cups;
}

} // namespace journey

namespace journey {

namespace {

// Owns the server process and its mail folder. The one static instance is destroyed when the test
// process exits: the server is stopped and reaped first, then the folder goes.
struct MailProcess
{
    Smtp smtp;
    pid_t pid = 0;
    std::string folder;
    ~MailProcess()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        removeFolder(folder);
    }
};

} // namespace

// Starts the server at the first call and hands the same one to later calls. The child writes its
// port to a pipe in place of standard output, so no fixed port number is needed.
Smtp& MailServer()
{
    static MailProcess server;
    if (server.pid > 0) return server.smtp;
    server.folder = makeTempFolder("orvik-journey-mail");
    server.smtp.maildir = server.folder;
    int out[2];
    if (pipe(out) != 0) return server.smtp;
    const std::string script = std::string(ORVIK_SOURCE_DIR) + "/tests/mail/data/aiosmtpd_server.py";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl("/usr/bin/python3", "python3", script.c_str(), server.folder.c_str(), (char*)nullptr);
        // Reached only when execl fails. _exit skips the exit handlers inherited from the parent,
        // which would otherwise remove the parent's temporary installation.
        _exit(127);
    }
    // The parent has to give up its copy of the writing end; otherwise a child that dies would not
    // close the pipe, and the read below would wait out its time instead of seeing the end.
    close(out[1]);
    server.pid = pid;
    // The first line is the port, once the server listens.
    std::string line;
    // Reads byte by byte up to the newline. The 20 seconds apply to each byte, not to the whole
    // line.
    char c;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0 && ::read(out[0], &c, 1) == 1) line += c;
    close(out[0]);
    // atoi stops at the newline; an empty line gives 0, which is reported as a failed start.
    server.smtp.port = std::atoi(line.c_str());
    if (server.smtp.port <= 0) ADD_FAILURE() << "the loopback mail server did not start";
    return server.smtp;
}

// Writes a SANE configuration into the program's home that names the test backend alone. Call it
// before Start, since the folder is passed on through the environment.
void UseSaneTestDevice(Program& p)
{
    const std::string dir = p.Home() + "/sane";
    fs::create_directories(dir);
    std::ofstream(dir + "/dll.conf") << "test\n";
    // The test device takes no defaults for what its configuration leaves out.
    std::ofstream(dir + "/test.conf")
        << "number_of_devices 1\nmode Color\ndepth 8\nhand-scanner false\nthree-pass false\nthree-pass-order RGB\n"
           "resolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\nresolution 75.0\n"
           "test-picture \"Color pattern\"\ninvert-endianess false\nread-limit false\nread-limit-size 1\n"
           "read-delay false\nread-delay-duration 1000\nread-status-code \"Default\"\nfuzzy-parameters false\n"
           "ppl-loss 0\nnon-blocking false\nselect-fd false\nenable-test-options false\n"
           "geometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";
    p.Setenv("SANE_CONFIG_DIR", dir);
}

void UseDirectoryCamera(Program& p, const std::string& folder)
{
    fs::create_directories(folder + "/DCIM");
    // Only the disk port and the directory camera: no search of the machine's USB and serial ports.
    const std::string io = p.Home() + "/gphoto-iolibs", cam = p.Home() + "/gphoto-camlibs";
    fs::create_directories(io);
    fs::create_directories(cam);
    // Errors from linking are dropped, so a link left by an earlier call for the same Program does
    // no harm.
    std::error_code ec;
    fs::create_symlink(fs::path(ORVIK_GPHOTO2_IOLIBS) / "disk.so", io + "/disk.so", ec);
    fs::create_symlink(fs::path(ORVIK_GPHOTO2_CAMLIBS) / "directory.so", cam + "/directory.so", ec);
    p.Setenv("IOLIBS", io);
    p.Setenv("CAMLIBS", cam);
    p.UseCameraCard(folder);
}

} // namespace journey
