// The journeys' driver: starts the installed program in a fresh home, reads its windows through
// the program's driver port (ORVIK_DRIVER), and gives input through the X server as a person does
// (XTest via xdotool). It never reaches around the program.
//
// Where it differs from what one might expect:
// - The installed layout is prefix/lib/orvik/Orvik with the launcher link prefix/bin/orvik; Start
//   runs the launcher.
// - Qt's own windows (message boxes, file dialogs) have no window record; the port lists them and
//   every visible widget inside them with the Qt class name as "class" ("QMessageBox", "QLabel",
//   "QLineEdit", "QPushButton", ...), id 0 and handles from 2^40 up. A message box's text is the
//   text of its QLabel children.
// - Find/WaitFor: an empty class matches every class; "under" follows parent and owner links.
// - Items of list views come for every item, also those scrolled out of sight: their rects lie
//   outside the control's rect. Menu items of owner-drawn popups carry the item's text.
// - WaitIdle does not wait for the program's timers (a timer tick pending is not work waiting);
//   after a step that works on a timer, wait for what it shows.
// - The scheduler of Scheduler() is the print test kit's: it starts with the test program, and
//   every program started gets its CUPS_SERVER.
// - UseDirectoryCamera needs a folder holding DCIM/: libgphoto2 finds directory cameras only as
//   mounted media, so the program runs in a mount namespace of its own (unshare) where the folder
//   is bind-mounted onto itself; nothing outside that program sees the mount.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace journey {

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
    bool empty() const { return w <= 0 || h <= 0; }
};

struct Win
{
    uint64_t hwnd = 0, parent = 0, owner = 0;
    std::string cls, text;
    int id = 0;
    bool visible = false, enabled = false;
    Rect rect, client;
};

struct Item
{
    int index = 0, id = 0, level = 0;
    std::string text;
    Rect rect;
    bool selected = false, checked = false, enabled = true, popup = false;
};

// Everything a journey starts from: the installed program (cmake --install of the optimised build
// into a temporary prefix, done once per test program), a fresh temporary HOME/XDG folders, the
// services below.
struct Env
{
    std::string prefix, home, artifacts; // artifacts: build/journeys/ of the tree
    std::map<std::string, std::string> vars;
};
// The prefix with the program and the data set, made once: the one run.sh installed into
// (ORVIK_JOURNEY_PREFIX), else an install of the build tree this program belongs to.
Env& Installed();

class Program
{
public:
    explicit Program(const std::string& journeyName); // fresh home; artifacts under build/journeys/<journeyName>/
    ~Program();                                       // a program still running is killed
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Start(std::vector<std::string> args = {});          // starts the program with ORVIK_DRIVER, waits for the port
    void Setenv(const std::string& k, const std::string& v); // before Start (CUPS_SERVER, SANE_CONFIG_DIR, ...)
    std::string Home() const;                                // to seed the profile or files before Start
    std::string Artifacts() const;                           // this journey's folder of screenshots
    std::vector<Win> Windows();
    std::optional<Win> Find(const std::string& cls, int id = -1, const std::string& textContains = "",
                            uint64_t under = 0, bool visibleOnly = true);
    std::optional<Win> WaitFor(const std::string& cls, int id = -1, const std::string& textContains = "",
                               int timeoutMs = 30000, uint64_t under = 0);
    bool WaitGone(uint64_t hwnd, int timeoutMs = 30000);
    // Until the condition holds, asked every 100 ms; false when the time is up (see Working).
    bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 30000);
    bool WaitIdle(int quietMs = 300, int timeoutMs = 60000);
    std::vector<Item> Items(const Win& w);
    std::vector<Item> Menus();
    std::optional<Item> MenuItem(const std::string& textContains); // in the popups on show
    uint64_t Focus();
    uint64_t ActiveWindow(); // the active top-level of the last Focus() query's answer, asked anew
    bool WaitExit(int timeoutMs = 30000, int* exitCode = nullptr); // after the journey closed it
    std::string Screenshot(const std::string& name); // whole screen PNG into the artifacts folder; returns the path
    double Seconds() const;                          // since Start (for timings)
    bool Running();
    // Whether the program is at work: its threads used CPU time during a short look. A wait whose
    // time is up goes on while the program works, so that a busy machine makes it longer instead
    // of failing it; it ends when what it waits for comes, or when the program has nothing left
    // to do.
    bool Working();
    // A camera card on a folder with a DCIM folder in it: the program runs in a mount namespace of
    // its own where the folder is a mounted medium, as libgphoto2's disk port finds cards (before Start).
    void UseCameraCard(const std::string& folder);
    // The window list as text into the artifacts folder (for finding classes and ids); returns the path.
    std::string SaveWindowList(const std::string& name);

    // Below a window (any depth): its descendants in the list, by parent links.
    static bool IsUnder(const std::vector<Win>& all, const Win& w, uint64_t ancestor);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

// Input through the X server (XTest via xdotool), as a person makes it, in screen coordinates.
void Click(int x, int y, int button = 1, int count = 1);
void Click(const Rect& r, int button = 1, int count = 1); // the centre
void DoubleClick(const Rect& r);
void Drag(int x0, int y0, int x1, int y1, const std::string& modifiers = ""); // press, move in steps, release
void Key(const std::string& keys);  // xdotool key names: "ctrl+z", "Return", "alt+F4", "Tab"
void Type(const std::string& utf8); // umlauts and ß included
// Appends "what: seconds" to build/journeys/timings.txt and prints it; a ratio goes with unit "".
void Timing(const std::string& what, double value, const char* unit = " s");
// The pixels that differ between two screenshots inside a rectangle of the screen (-1 when they
// cannot be compared).
long DifferingPixels(const std::string& pngA, const std::string& pngB, const Rect& r);

// Services a user's machine has, started on demand once per test program and stopped at its end.
struct Cups
{
    std::string server; // CUPS_SERVER value
    bool AddPdfQueue(const std::string& name, const std::string& outPdf);
};
Cups& Scheduler(); // private cupsd -f (the print test kit's)
struct Smtp
{
    int port = 0;
    std::string maildir; // one .eml per received message
};
Smtp& MailServer();                                             // loopback aiosmtpd
void UseSaneTestDevice(Program& p);                             // SANE_CONFIG_DIR with only the "test" device
void UseDirectoryCamera(Program& p, const std::string& folder); // libgphoto2's directory camera on that folder

} // namespace journey
