/*
 * Builds the surroundings that the application tests run in: a main window skin as XML, project
 * type archives, a program folder with its profile settings, and automatic answers to modal
 * dialogs. ProgramFolder clears the "Settings" section, so it has to exist before MakeTestPrjType
 * stores install types there. DialogAnswer works from a timer, because the test's own code is
 * blocked while a modal dialog runs its loop.
 */
#include "AppTestSupport.h"

#include "platform/mfc/Profile.h"
#include "resources/DataManager.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Each group is hidden and holds one window numbered 100 above it: group 3 contains window 103.
std::string group(int id)
{
    std::ostringstream s;
    s << "<wndgroup id=\"" << id << "\" visible=\"false\"><window id=\"" << 100 + id
      << "\" left=\"10\" top=\"60\" width=\"200\" height=\"100\"/></wndgroup>";
    return s.str();
}

// The corner unit at 800,600 measures 20 by 20 and so ends exactly at the 820 by 620 size of the
// main window. Its hotspot is the only thing besides the name that differs between the two sets: 9
// in "selection", and 8, the same as the bottom strip, in "editing".
std::string zoneSet(const char* name, int cornerHotspot)
{
    std::ostringstream s;
    s << "<" << name << "><unit type=\"color\" src=\"12632256\" left=\"0\" top=\"0\" width=\"820\" height=\"620\" "
      << "zonedll=\"skinlayout\" zonefn=\"Stretch\"/>"
      << "<borderunit left=\"800\" top=\"600\" width=\"20\" height=\"20\" hotspot=\"" << cornerHotspot
      << "\" zonedll=\"skinlayout\" zonefn=\"AnchorRightBottom\"/>"
      << "<borderunit left=\"0\" top=\"610\" width=\"800\" height=\"10\" hotspot=\"8\" zonedll=\"skinlayout\" "
         "zonefn=\"StretchWidthAnchorBottom\"/></"
      << name << ">";
    return s.str();
}

} // namespace

std::string MainSkinXml(const std::vector<int>& skipGroups)
{
    std::ostringstream s;
    s << "<skin><wndclasses><wnd class=\"historywnd\" type=\"custom\" width=\"160\" height=\"260\"/></wndclasses>"
      << "<main class=\"mainwnd\" title=\"Orvik\" width=\"820\" height=\"620\" minX=\"640\" minY=\"480\">"
      << "<ZONES>" << zoneSet("selection", 9) << zoneSet("editing", 8) << "</ZONES>"
      << "<window id=\"1001\" left=\"790\" top=\"4\" width=\"20\" height=\"20\" tooltip=\"Beenden\"/>"
      << "<window id=\"1002\" left=\"766\" top=\"4\" width=\"20\" height=\"20\" tooltip=\"Maximieren\"/>"
      << "<window id=\"1003\" left=\"742\" top=\"4\" width=\"20\" height=\"20\" tooltip=\"Minimieren\"/>"
      << "<radiowndgroup>";
    // Five mode buttons stand 60 apart: 1008 at left 10, 1009 at 70, up to 1012 at 250.
    for (int id = 1008; id <= 1012; ++id)
        s << "<aniradiobutton id=\"" << id << "\" left=\"" << 10 + (id - 1008) * 60
          << "\" top=\"4\" width=\"50\" height=\"40\" imagebase=\"mode\" imagecount=\"1\" timer=\"10\"/>";
    s << "</radiowndgroup>";
    // Groups 1 to 7 are written unless listed in skipGroups, which lets a test run with a skin
    // that lacks some.
    for (int id = 1; id <= 7; ++id)
        if (std::find(skipGroups.begin(), skipGroups.end(), id) == skipGroups.end()) s << group(id);
    s << "<window id=\"300\" type=\"main\" class=\"Toolbar\" left=\"300\" top=\"60\" width=\"120\" height=\"30\"/>"
      << "<window id=\"301\" type=\"main\" class=\"nosuchclass\" left=\"300\" top=\"100\" width=\"20\" height=\"20\"/>"
      << "</main></skin>";
    return s.str();
}

CPrjType* MakeTestPrjType(const fs::path& folder, int id, const char* tplExt, int installType)
{
    fs::create_directories(folder);
    // The index names the profile entry that holds the install type, so both must use the same
    // key: id 7 gives "TestType7InstallType". Archive and entry are in place before the object is
    // constructed. The caller receives a new object; LoadProjectTypes puts it in the data
    // manager's list.
    std::string key = "TestType" + std::to_string(id) + "InstallType";
    std::string index = "<?xml version=\"1.0\"?><prjtype id=\"" + std::to_string(id) +
                        "\" name=\"Etiketten\" tpl_ext=\"" + tplExt + "\" prj_ext=\"lbp\" reg_install_key=\"" + key +
                        "\"/>";
    fs::path archive = folder / ("type" + std::to_string(id) + ".zip");
    WriteZip(archive, {{"index.xml", index}});
    ProfileWriteInt("Settings", key.c_str(), installType);
    return new CPrjType(archive.string().c_str());
}

void TestApp::LoadProjectTypes()
{
    for (const Type& t : types)
        GetDataManager()->GetPrjTypeList().AddTail(MakeTestPrjType(typeArchives.path, t.id, t.tplExt, t.installType));
    // The hook runs after the loop, so it finds all the test's types in the list.
    if (onProjectTypes) onProjectTypes();
}

ProgramFolder::ProgramFolder(const std::string& indexXml)
{
    fs::create_directories(dir.path / "skins");
    // An empty indexXml leaves the skins folder without an archive, for tests that need a missing
    // skin.
    if (!indexXml.empty()) WriteZip(dir.path / "skins" / "Test.zip", {{"index.xml", indexXml}});
#ifdef ORVIK_QUORVANE_PATH
    fs::create_symlink(ORVIK_QUORVANE_PATH, dir.path / "libquorvane.so");
#endif
    // The user's data folder of the run is the test's own.
    setenv("XDG_DATA_HOME", (dir.path / "home").c_str(), 1);
    ProfileSetRoot("Ostravel", "Papyrel CD-Label");
    // A null key and value clear the whole section, as in the Windows profile calls, so settings
    // of an earlier test do not leak in. The two entries below must come after it.
    ProfileWriteString("Settings", nullptr, nullptr);
    ProfileWriteString("Settings", "SkinDataPath", "\\skins");
    ProfileWriteString("Settings", "CurrentSkin", "test");
}

DialogAnswer::DialogAnswer(int id, std::function<void()> before)
    : m_id(id), m_before(std::move(before)), m_timer(std::make_unique<QTimer>())
{
    // Looked for every few milliseconds while the program waits in the dialog's loop.
    m_timer->setInterval(10);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { AnswerIfUp(); });
    m_timer->start();
}

// A dialog that never appeared fails the test here, so the object must live until the action that
// opens the dialog has returned.
DialogAnswer::~DialogAnswer()
{
    m_timer->stop();
    if (!m_answered) ADD_FAILURE() << "no dialog with button " << m_id << " came to be answered";
}

void DialogAnswer::AnswerIfUp()
{
    // Starts with a null handle, so the first match is taken and a later one replaces it only if
    // its handle is greater. The callback returns TRUE throughout to visit every window.
    std::pair<int, HWND> ctx{m_id, nullptr};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* c = (std::pair<int, HWND>*)p;
            // A dialog that is shown and not yet ended; the newest such window: handles only grow.
            if (IsWindowVisible(h) && !IsDialogEnded(h) && GetDlgItem(h, c->first) &&
                (uintptr_t)h > (uintptr_t)c->second)
                c->second = h;
            return TRUE;
        },
        (LPARAM)&ctx);
    HWND found = ctx.second;
    if (!found) return;
    // The timer stops before the callback and the click, since either may run an event loop in
    // which another tick would answer a second time. One object thus answers one dialog.
    m_timer->stop();
    m_answered = true;
    // Runs while the dialog is still up, so a test can inspect or fill it before the button ends
    // it.
    if (m_before) m_before();
    SendMessage(found, WM_COMMAND, MAKEWPARAM(m_id, BN_CLICKED), (LPARAM)GetDlgItem(found, m_id));
}
