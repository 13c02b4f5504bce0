/*
 * Builds what the interface tests run on: a private profile, BMP and zip data made in memory,
 * recorders for message boxes and opened addresses, and a complete loaded skin. Two global test
 * environments are registered before main runs, one for the profile and one for the Qt
 * application. LoadedSkin ties the rest together: it writes an archive to a temporary folder,
 * points the profile at it, and brings up the skin manager before the UI manager. The recorders
 * replace a process-wide handler and put the earlier one back when they end, so nested ones must
 * end in reverse order.
 */
#include "UiTestSupport.h"

#include "platform/zip/ZipArchive.h"
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The tests keep their profile in a folder of their own.
class ProfileEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // mkdtemp rewrites the X characters in place, so this must be a writable array.
        static char tmpl[] = "/tmp/orvik-ui-config-XXXXXX";
        if (mkdtemp(tmpl)) {
            config = tmpl;
            setenv("XDG_CONFIG_HOME", tmpl, 1);
        }
        AfxSetAppName("Orvik UI Test");
        ProfileSetRoot(nullptr, nullptr);
    }
    void TearDown() override
    {
        if (!config.empty()) fs::remove_all(config);
    }
    fs::path config;
};

// Google Test owns both environments, sets them up in the order of registration and tears them
// down in reverse, so the profile folder is there before Qt starts and goes after it.
const auto* g_profile = ::testing::AddGlobalTestEnvironment(new ProfileEnvironment);
const auto* g_qt = ::testing::AddGlobalTestEnvironment(
    new QtTestApplication("test_ui", QtTestApplication::Widgets, [] { CWnd::DeleteTempMap(); }));

// memcpy is used because BMP fields lie at unaligned offsets such as 2.
void put16(std::string& s, size_t at, uint16_t v) { std::memcpy(&s[at], &v, 2); }
void put32(std::string& s, size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); }

} // namespace

std::string MakeBmp(int width, int height, const std::function<COLORREF(int, int)>& color)
{
    // Rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12.
    size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    std::string s(54 + stride * size_t(height), '\0');
    s[0] = 'B';
    s[1] = 'M';
    put32(s, 2, uint32_t(s.size()));
    // The pixels start after a 14-byte file header and a 40-byte info header, hence 54.
    put32(s, 10, 54);
    put32(s, 14, 40);
    put32(s, 18, uint32_t(width));
    put32(s, 22, uint32_t(height));
    put16(s, 26, 1);
    put16(s, 28, 24);
    put32(s, 34, uint32_t(stride * size_t(height)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = color(x, y);
            size_t at = 54 + stride * size_t(height - 1 - y) + size_t(x) * 3; // bottom-up rows
            s[at] = char(GetBValue(c));
            s[at + 1] = char(GetGValue(c));
            s[at + 2] = char(GetRValue(c));
        }
    return s;
}

std::string SolidBmp(int width, int height, COLORREF c)
{
    return MakeBmp(width, height, [c](int, int) { return c; });
}

void WriteZip(const fs::path& path, const std::map<std::string, std::string>& entries)
{
    CZipArchive zip;
    zip.Open(path.c_str(), CZipArchive::zipCreate);
    for (auto& [name, bytes] : entries) {
        CZipMemFile mf;
        mf.Write(bytes.data(), bytes.size());
        // Writing leaves the position at the end; it goes back to the start so that the archive
        // reads the entry's bytes.
        mf.SeekToBegin();
        zip.AddNewFile(mf, name.c_str());
    }
    zip.Close();
}

UiTempDir::UiTempDir()
{
    char tmpl[] = "/tmp/orvik-ui-XXXXXX";
    path = mkdtemp(tmpl);
}

UiTempDir::~UiTempDir() { fs::remove_all(path); }

MessageBoxRecorder::MessageBoxRecorder()
{
    // The handler captures this object's address, so the recorder has to stay in place until its
    // destructor restores the previous handler.
    previous = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
        texts.push_back(r.text);
        return DefaultMessageBoxAnswer(r.type);
    });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler(previous); }

ShellOpenRecorder::ShellOpenRecorder()
{
    previous = SetShellOpenHandler([this](const std::string& url) {
        opened.push_back(url);
        return true;
    });
}

ShellOpenRecorder::~ShellOpenRecorder() { SetShellOpenHandler(previous); }

LoadedSkin::LoadedSkin(const std::string& indexXml, std::map<std::string, std::string> pictures)
{
    fs::create_directories(dir.path / "skins");
    pictures["index.xml"] = indexXml;
    WriteZip(dir.path / "skins" / "Test.zip", pictures);
    ProfileWriteString("Settings", "SkinDataPath", "\\skins");
    ProfileWriteString("Settings", "CurrentSkin", "test");
    skins = std::make_unique<CSkinManager>();
    skins->SetProgramFolder(dir.path.c_str());
    // The chain stops at the first step that fails. The outcome is only stored, so a test checks
    // "loaded" before it uses the skin.
    loaded = skins->LoadSettings() && skins->LoadSkins() && skins->SelectCurrentSkin();
    ui = std::make_unique<CXMLUIManager>();
    ui->SetSplashTime(0);
    loaded = loaded && ui->Init() && ui->LoadSkinDescription();
}

LoadedSkin::~LoadedSkin()
{
    // The UI manager goes before the skin manager it drew on, and both go before the temporary
    // folder.
    ui.reset();
    skins.reset();
}
