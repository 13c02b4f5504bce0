/*
 * Exercises the Windows-style module calls against the module at ORVIK_TEST_MODULE and against the
 * running program itself. A load yields a handle, the handle feeds lookups by name and path
 * queries, and FreeLibrary ends its use. Failures are read from the thread's last error, so tests
 * clear it beforehand where a stale value could pass for a new one. Expected paths come from
 * realpath, which makes symbolic links and relative parts irrelevant to the comparison.
 */
#include "platform/base/Module.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

typedef int (*AddFn)(int, int);

// Gives the canonical absolute path, or an empty string when realpath fails, so a missing file
// shows up as a mismatch instead of a crash.
std::string realPath(const char* p)
{
    char buf[PATH_MAX];
    return realpath(p, buf) ? std::string(buf) : std::string();
}

TEST(Module, LoadByPathAndLookUpByName)
{
    HMODULE h = LoadLibrary(ORVIK_TEST_MODULE);
    ASSERT_NE(h, nullptr);
    auto add = reinterpret_cast<AddFn>(GetProcAddress(h, "TestModuleAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 40), 42);
    // A C++ function is found by the name the C++ ABI gives it.
    auto count = reinterpret_cast<int (*)()>(GetProcAddress(h, "_Z15TestModuleCountv"));
    ASSERT_NE(count, nullptr);
    // The module's counter starts at 0 and is incremented before it is returned, so 1 holds only
    // for the first call after loading; another call in the same load would give 2.
    EXPECT_EQ(count(), 1);

    SetLastError(0);
    EXPECT_EQ(GetProcAddress(h, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(3)), nullptr); // by ordinal: not supported

    char name[PATH_MAX];
    DWORD n = GetModuleFileName(h, name, sizeof name);
    // The returned length leaves out the terminating NUL, as std::string's size does.
    EXPECT_EQ(n, std::string(name).size());
    EXPECT_EQ(std::string(name), realPath(ORVIK_TEST_MODULE));

    EXPECT_TRUE(FreeLibrary(h));
}

TEST(Module, WindowsNamesAreFoundBesideTheProgram)
{
    // The test program and the module share the output folder.
    for (const char* name : {"test_module.dll", "TEST_Module.DLL", "libtest_module.so"}) {
        HMODULE h = LoadLibrary(name);
        ASSERT_NE(h, nullptr) << name;
        EXPECT_NE(GetProcAddress(h, "TestModuleAdd"), nullptr) << name;
        // Asked before FreeLibrary, while the module is still loaded: the lookup must accept the
        // same spelling that loaded it.
        EXPECT_EQ(GetModuleHandle(name), h) << name;
        FreeLibrary(h);
    }

    std::string backslashed = ORVIK_TEST_MODULE;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    HMODULE h = LoadLibrary(backslashed.c_str());
    EXPECT_NE(h, nullptr);
    if (h) FreeLibrary(h);
}

TEST(Module, MissingLibrariesFailWithTheError)
{
    for (const char* name : {"ltkrn13n.dll", "user32.dll", "/nonexistent/x.so", ""}) {
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(name), nullptr) << name;
        // Clearing the error first proves that this very call set it; the empty name has to fail
        // with an error as well.
        EXPECT_NE(GetLastError(), 0u) << name;
    }
    SetLastError(0);
    EXPECT_EQ(LoadLibrary("ltkrn13n.dll"), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(GetModuleHandle("ltkrn13n.dll"), nullptr);
}

TEST(Module, ProgramPathAndHandle)
{
    HMODULE self = GetModuleHandle(nullptr);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(GetModuleHandle(nullptr), self);

    char path[PATH_MAX];
    DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    std::string expected = realPath("/proc/self/exe");
    EXPECT_EQ(std::string(path), expected);
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(GetModuleFileName(self, path, sizeof path), n);

    char small[5];
    // With too small a buffer the result is the buffer size, not the path length: five bytes hold
    // four characters of the path and the NUL.
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 5u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(small), expected.substr(0, 4));
}

} // namespace
