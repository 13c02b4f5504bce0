// The effect plug-in host over a program folder of its own: finding and binding the plug-ins,
// routing effects by name, missing exports, refused plug-ins, and the plug-in folder setting.
#include "core/EffectPluginManager.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/base/Registry.h"
#include "plugins/common/PictureInfo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The leading letters fix the order in which the tests expect the plug-ins; filterplug.epl, copied
// separately, sorts behind them.
const char* const kTestPlugins[] = {"a_first.epl", "b_second.epl", "c_noapply.epl", "d_refuses.epl", "e_nolist.epl"};

// Gives each test its own program folder with all six plug-ins and its own settings folder, both
// below tmp. Files that a test adds, links or removes therefore do not reach the next one. A test
// first arranges the folder and then calls Host, because the plug-ins are loaded there.
class EffectHost : public ::testing::Test
{
protected:
    TempDir tmp{"orvik-effect-host"};
    fs::path program;

    void SetUp() override
    {
        // The settings location is changed before the profile root is reset and the store closed,
        // so that settings are then looked up below this test's folder.
        setenv("XDG_CONFIG_HOME", (fs::path(tmp.Path()) / "config").c_str(), 1);
        AfxSetAppName("Papyrel CD-Label");
        ProfileSetRoot(nullptr, nullptr);
        RegCloseStore();
        program = fs::path(tmp.Path()) / "program";
        fs::create_directories(program / "plugins");
        for (const char* name : kTestPlugins)
            fs::copy_file(fs::path(ORVIK_TEST_EFFECT_PLUGINS) / name, program / "plugins" / name);
        fs::copy_file(ORVIK_FILTERPLUG, program / "plugins" / "filterplug.epl");
    }
    void TearDown() override { RegCloseStore(); }

    // Returns a host that has already loaded its plug-ins. The order matters: the setting must be
    // stored before ReadSettings fetches it, and both program folder and setting must be known
    // before LoadPlugins searches. ReadSettings must answer true even for a folder setting it
    // refuses, since the host then falls back to the standard folder.
    std::unique_ptr<CEffectPluginManager> Host(const char* folderSetting = nullptr)
    {
        ProfileWriteString("Settings", "EffectPluginsFolder", folderSetting);
        auto host = std::make_unique<CEffectPluginManager>();
        host->SetProgramFolder(program.c_str());
        EXPECT_TRUE(host->ReadSettings());
        host->LoadPlugins();
        return host;
    }

    static std::vector<CString> FileNames(const CEffectPluginManager& host)
    {
        std::vector<CString> names;
        // GetPlugin moves pos on to the next plug-in, so the loop has no step of its own.
        for (POSITION pos = host.GetHeadPosition(); pos;)
            names.push_back(fs::path(host.GetPlugin(pos)->m_strPath.GetString()).filename().c_str());
        return names;
    }
};

std::unique_ptr<CPictureInfo> SmallPicture()
{
    // 2 pixels of 3 bytes make 6, padded to 8 a row, and 4 rows give the 32 bytes behind the
    // header.
    BYTE dib[sizeof(BITMAPINFOHEADER) + 8 * 4] = {};
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof h;
    h.biWidth = 2;
    h.biHeight = 4;
    h.biPlanes = 1;
    h.biBitCount = 24;
    std::memcpy(dib, &h, sizeof h);
    for (size_t i = sizeof h; i < sizeof dib; ++i) dib[i] = (BYTE)(i * 13);
    auto p = std::make_unique<CPictureInfo>();
    EXPECT_TRUE(p->CopyOutside(dib, sizeof dib));
    return p;
}

// The red value of the 1 x 1 pictures the test plug-ins return: which plug-in applied the effect.
int Mark(const CPictureInfo* p) { return p && p->GetWidth() == 1 ? p->GetBits()[2] : -1; }

TEST_F(EffectHost, FindsEveryPluginAndListsTheEffectsOfThoseThatLoad)
{
    auto host = Host();
    EXPECT_EQ(host->GetFolder(), "\\plugins");
    const std::vector<CString> expected = {"a_first.epl",   "b_second.epl", "c_noapply.epl",
                                           "d_refuses.epl", "e_nolist.epl", "filterplug.epl"};
    // Must hold before the walk below, which pairs the plug-ins with the table by position and
    // would run past the end of a shorter list.
    ASSERT_EQ(FileNames(*host), expected);

    struct Listed
    {
        int version;
        std::vector<CString> effects;
    };
    // In the same order as the file names above. A plug-in that refuses to start or lacks the list
    // function stays in the host, with version 1 and no effects.
    const Listed listed[] = {
        {7, {"Mosaik", "Probe"}},
        {1, {"MOSAIK", "Zweite"}},
        {1, {"Ohne Anwendung"}},
        {1, {}}, // LoadLibraries answered false
        {1, {}}, // no GetEffectsAvailable
        {1,
         {"Mosaik", "Verschwimmen", "Kontrast", "Einstrahlung", "Posterize", "Helligkeit", "Farbverschiebung",
          "Farbsättigung", "Histo-Kontrast", "Gamma-Korrektur", "Unschärfe", "Schärfe", "rote Augen entfernen"}},
    };
    POSITION pos = host->GetHeadPosition();
    for (const Listed& l : listed) {
        const CEffectPlugin* plugin = host->GetPlugin(pos);
        // True for all six, so it says nothing about whether a plug-in offers effects.
        EXPECT_TRUE(plugin->IsLoaded());
        EXPECT_EQ(plugin->m_nVersion, l.version) << plugin->m_strPath;
        std::vector<CString> names;
        for (POSITION e = plugin->m_Effects.GetHeadPosition(); e;)
            names.push_back(plugin->m_Effects.GetNext(e)->m_strName);
        EXPECT_EQ(names, l.effects) << plugin->m_strPath;
    }
    // Parameters come with the effects.
    const CEffect* contrast = host->FindEffect("kontrast");
    // Found as "Kontrast", so case does not count. The caller owns the returned effect and deletes
    // it.
    ASSERT_NE(contrast, nullptr);
    EXPECT_EQ(contrast->GetParamValue(0), 0);
    // For a range, the first and last entries of the value list are its limits.
    EXPECT_EQ(contrast->GetParam(0)->m_Values.GetHead(), -1000);
    EXPECT_EQ(contrast->GetParam(0)->m_Values.GetTail(), 1000);
    delete contrast;
}

TEST_F(EffectHost, RoutesEachEffectByNameToTheFirstPluginThatOffersIt)
{
    auto host = Host();
    auto picture = SmallPicture();
    struct Case
    {
        const char* name;
        int mark; // -1: no picture
    };
    // The marks 1 and 2 belong to a_first.epl and b_second.epl. The rows with -1 show that a
    // missing function, a refused start, an empty list and an unknown name all end the same way,
    // with a null picture.
    const Case cases[] = {
        {"mosaik", 1}, // offered by a, b and filterplug in other cases: the first found applies it
        {"ZWEITE", 2},      {"Ohne Anwendung", -1}, // its plug-in has no ApplyEffect
        {"Abgelehnt", -1},                          // its plug-in refused to start
        {"Ungelistet", -1},                         // its plug-in lists nothing
        {"Wirbel", -1},                             // nobody offers it
    };
    for (const Case& c : cases) {
        CEffect effect(c.name);
        // Parameter 1 with value 9 in the range 0 to 10; the 9 has to come back in the green byte
        // of the result.
        effect.AddParam(1, 9, 0, "0", 10, "10");
        std::unique_ptr<CPictureInfo> out(host->ApplyEffect(picture.get(), effect));
        EXPECT_EQ(Mark(out.get()), c.mark) << c.name;
        if (out) {
            EXPECT_EQ(out->GetBits()[1], 9) << "the effect's own value reaches the plug-in";
        }
    }
    // A real effect through the effect plug-in.
    CEffect* brightness = host->FindEffect("Helligkeit");
    ASSERT_NE(brightness, nullptr);
    int value = 1500;
    // The value is passed by reference and comes back clamped: 1500 becomes 1000, the upper limit.
    brightness->SetParamValue(0, value);
    EXPECT_EQ(value, 1000);
    std::unique_ptr<CPictureInfo> white(host->ApplyEffect(picture.get(), *brightness));
    // Deleted before the assertion, which would leave the test at once if it failed.
    delete brightness;
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->GetWidth(), 2);
    // The first 6 bytes are the two pixels of one row; the 2 padding bytes after them are not
    // checked.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(white->GetBits()[i], 255);
    EXPECT_EQ(host->FindEffect("Wirbel"), nullptr);
}

TEST_F(EffectHost, FolderSettingStaysBelowTheProgramFolder)
{
    fs::create_directories(program / "other" / "deeper");
    fs::copy_file(program / "plugins" / "b_second.epl", program / "other" / "deeper" / "only.epl");
    // A sibling of the program folder, so "..\outside" would reach it. It holds a loadable
    // plug-in, which means an empty result cannot come from an empty folder.
    const fs::path outside = fs::path(tmp.Path()) / "outside";
    fs::create_directories(outside);
    fs::copy_file(program / "plugins" / "a_first.epl", outside / "evil.epl");
    fs::create_directory_symlink(outside, program / "link");

    struct Case
    {
        const char* setting;
        const char* folder;          // as the host keeps it
        std::vector<CString> loaded; // file names
    };
    const std::vector<CString> standard = {"a_first.epl",   "b_second.epl", "c_noapply.epl",
                                           "d_refuses.epl", "e_nolist.epl", "filterplug.epl"};
    // A setting can fail in two ways. One that climbs out with "..", or names a drive or server,
    // is replaced by the standard folder and its plug-ins. One that looks proper but is missing,
    // or is a link leading out, is kept as the folder and simply loads nothing.
    const Case cases[] = {
        {"", "\\plugins", standard},
        {"\\other\\deeper", "\\other\\deeper", {"only.epl"}},
        {"other/deeper", "other/deeper", {"only.epl"}}, // without the leading separator, still below
        {"\\missing", "\\missing", {}},
        {"\\link", "\\link", {}},               // a link that leads out
        {"..\\outside", "\\plugins", standard}, // refused
        {"\\plugins\\..\\..\\outside", "\\plugins", standard},
        {"C:\\Plugins", "\\plugins", standard},
        {"\\\\server\\share", "\\plugins", standard},
    };
    for (const Case& c : cases) {
        // Each turn stores its own setting and builds a new host; the old one is gone by the end
        // of the turn.
        auto host = Host(c.setting);
        EXPECT_EQ(host->GetFolder(), c.folder) << c.setting;
        EXPECT_EQ(FileNames(*host), c.loaded) << c.setting;
    }
}

TEST_F(EffectHost, APluginFileThatLinksOutOfTheFolderIsNotLoaded)
{
    // Both links start with 0, ahead of the real files, so the one that is accepted must come
    // first in the list.
    fs::create_symlink(fs::path(ORVIK_TEST_EFFECT_PLUGINS) / "a_first.epl", program / "plugins" / "0_linked.epl");
    fs::create_symlink(program / "plugins" / "b_second.epl", program / "plugins" / "0_inside.epl");
    auto host = Host();
    const std::vector<CString> names = FileNames(*host);
    // front() below needs at least one name.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(std::count(names.begin(), names.end(), CString("0_linked.epl")), 0);
    EXPECT_EQ(names.front(), "0_inside.epl"); // a link within the folder is fine
    // The six regular files and the inside link, which counts as a plug-in of its own although its
    // target is loaded too.
    EXPECT_EQ(names.size(), 7u);
}

TEST_F(EffectHost, NoFolderMeansNoEffects)
{
    fs::remove_all(program / "plugins");
    auto host = Host();
    EXPECT_TRUE(host->IsEmpty());
    CEffect effect("Mosaik");
    effect.AddParam(1, 5, 1, "min", 30, "max");
    auto picture = SmallPicture();
    EXPECT_EQ(host->ApplyEffect(picture.get(), effect), nullptr);
    // The host registers itself in the global pointer and clears it again when destroyed.
    EXPECT_EQ(g_pEffectPluginManager, host.get());
    host.reset();
    EXPECT_EQ(g_pEffectPluginManager, nullptr);
}

TEST(Effect, CloneCopiesNameRegionAndParametersOnly)
{
    CEffect e("rote Augen entfernen");
    e.AddParam(1, 150, 110, "110", 200, "200");
    // Handed over to the effect by AddParam, so the test does not delete it.
    CEffectParam* colour = new CEffectParam(2, 0);
    colour->AddChoice(0, "Schwarz");
    colour->AddChoice(9075523, "Türkis");
    colour->AddChoice(5925526, "Braun");
    e.AddParam(colour);
    const RECT r = {1, 2, 3, 4};
    // From here on the test sets what belongs to one use of the effect. Of these, the clone may
    // take over only the region; the window flag, the progress callback and the mask must be back
    // at their defaults.
    e.SetRegion(&r, EFFECT_REGION_ELLIPSE);
    e.SetNeedsPictureWindow(TRUE);
    e.SetProgressCallback([](int, void*) { return 1; });
    e.SetMask(new CPictureInfo);

    std::unique_ptr<CEffect> c(e.Clone());
    EXPECT_EQ(c->GetName(), e.GetName());
    EXPECT_EQ(c->GetRegionKind(), EFFECT_REGION_ELLIPSE);
    ASSERT_NE(c->GetRegion(), nullptr);
    // A separate copy of the rectangle: changing the clone's bottom to 40 below must leave the 4
    // in the original.
    EXPECT_NE(c->GetRegion(), e.GetRegion());
    EXPECT_EQ(c->GetRegion()->bottom, 4);
    c->m_pRegion->bottom = 40;
    EXPECT_EQ(e.GetRegion()->bottom, 4);
    EXPECT_EQ(c->GetMask(), nullptr);
    EXPECT_FALSE(c->NeedsPictureWindow());
    EXPECT_EQ(c->GetProgressCallback(), nullptr);
    ASSERT_EQ(c->GetParamCount(), 2);
    // The parameters are copied as objects too, so setting a value in the clone does not touch the
    // original.
    EXPECT_NE(c->GetParam(1), e.GetParam(1));
    EXPECT_EQ(c->GetParam(1)->m_Values.GetCount(), 3);
    EXPECT_EQ(c->GetParam(1)->m_Names.GetTail(), "Braun");

    // A range clamps and writes back; a choice takes the value as it is; outside the list nothing.
    int v = 1500;
    c->SetParamValue(0, v);
    EXPECT_EQ(v, 200);
    EXPECT_EQ(c->GetParamValue(0), 200);
    // 77 is none of the three choices, yet it is stored unchanged.
    v = 77;
    c->SetParamValue(1, v);
    EXPECT_EQ(c->GetParamValue(1), 77);
    // With two parameters, index 2 is one past the end: setting it does nothing and reading it
    // gives -1.
    v = 5;
    c->SetParamValue(2, v);
    EXPECT_EQ(c->GetParamValue(2), -1);
    // Index and id differ: the parameter at index 1 was created with id 2.
    EXPECT_EQ(c->GetParamId(1), 2);
    EXPECT_EQ(c->GetParam(-1), nullptr);
}

} // namespace
