// The desktop folder's display names, the shell allocator, and 8-bit text to UTF-16.
#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/FolderBrowser.h"
#include "platform/shell/ShellFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Text to zero-terminated UTF-16 in two calls: the first, without a buffer, returns the needed
// length including the terminating zero, the second fills it. If the conversion fails, the vector
// holds a single zero, so callers still get a valid empty string.
std::vector<WCHAR> Wide(const char* s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    std::vector<WCHAR> w(size_t(n > 0 ? n : 1));
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, s, -1, w.data(), n);
    return w;
}

TEST(CodePageTest, ConvertsUtf8AndWindows1252AndReportsWhatDoesNotFit)
{
    struct Case
    {
        UINT codePage;
        DWORD flags;
        std::string in;
        // UTF-16 units, so a character beyond U+FFFF takes two: U+1F600 becomes 0xD83D, 0xDE00. In
        // code page 1252 the byte 0x80 is the euro sign, 0x20AC. CP_ACP reads UTF-8 here: the lone
        // 0xFF becomes 0xFFFD, or an error if the flag asks for one.
        std::vector<WCHAR> out; // empty: fails
        DWORD error;
    } cases[] = {
        {CP_ACP, 0, "Grüße", {'G', 'r', 0xFC, 0xDF, 'e'}, 0},
        {CP_UTF8, 0, "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}, 0},
        {1252, 0, "\x80\xE4", {0x20AC, 0xE4}, 0},
        {CP_ACP, 0, "a\xFF", {'a', 0xFFFD}, 0},
        {CP_ACP, MB_ERR_INVALID_CHARS, "a\xFF", {}, ERROR_NO_UNICODE_TRANSLATION},
        {437, 0, "a", {}, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        WCHAR buf[8] = {};
        // Cleared first, so that a code found after the failing call was set by it and is not left
        // over from the case before.
        SetLastError(0);
        int n = MultiByteToWideChar(c.codePage, c.flags, c.in.data(), int(c.in.size()), buf, 8);
        // The length is passed explicitly, so no terminating zero is counted. A failure returns 0,
        // which makes this vector empty, the mark for failure in the table.
        EXPECT_EQ(std::vector<WCHAR>(buf, buf + n), c.out);
        if (c.out.empty()) {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
    // With -1 the terminating zero is converted too; a short buffer fails.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, nullptr, 0), 3);
    // Room for one unit where three are needed.
    WCHAR one[1];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, one, 1), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST(ShellFolderTest, ParsesFullPathsOfExistingItemsOnly)
{
    TempDir dir("orvik-shellfolder");
    std::filesystem::create_directories(dir.File("Ordner/Unter"));
    IShellFolder* desktop = nullptr;
    ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    IMalloc* shellMalloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&shellMalloc), S_OK);
    struct Case
    {
        std::string name;
        // 0x80070002 is Win32 error 2, file not found, as an HRESULT. A full path that does not
        // exist gives this, while a relative or empty name is refused as an argument. The second
        // case is written with "\" and in small letters and has to come back as the name on disk.
        HRESULT result;
        std::string path;
    } cases[] = {
        {dir.File("Ordner/Unter"), S_OK, dir.File("Ordner/Unter")},
        {dir.Path() + "\\ordner\\unter", S_OK, dir.File("Ordner/Unter")},
        {dir.File("fehlt"), HRESULT(0x80070002L), ""},
        {"Ordner", E_INVALIDARG, ""},
        {"", E_INVALIDARG, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wide = Wide(c.name.c_str());
        LPITEMIDLIST pidl = nullptr;
        ULONG eaten = 0;
        EXPECT_EQ(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, &pidl, nullptr), c.result);
        char path[MAX_PATH];
        // Runs for the failing cases too: what they leave in pidl must not turn into a path.
        EXPECT_EQ(SHGetPathFromIDList(pidl, path) == TRUE, c.result == S_OK);
        if (c.result == S_OK) {
            EXPECT_EQ(std::string(path), c.path);
            // The count of characters used excludes the terminating zero that Wide() adds, hence
            // one less than the vector's size.
            EXPECT_EQ(eaten, ULONG(wide.size() - 1));
        }
        shellMalloc->Free(pidl);
    }
    void* iface = nullptr;
    EXPECT_EQ(desktop->QueryInterface(IID_IMalloc, &iface), E_NOINTERFACE);
    EXPECT_EQ(desktop->QueryInterface(IID_IShellFolder, &iface), S_OK);
    // One reference came from SHGetDesktopFolder and a second from the successful QueryInterface
    // on the line above, so the first Release leaves 1. The refused request must not have added
    // any.
    EXPECT_EQ(desktop->Release(), 1u);
    EXPECT_EQ(desktop->Release(), 0u);
    EXPECT_EQ(shellMalloc->Release(), 0u);
}

// Names as the file system gives them: a "\" is part of a name, bytes that are not UTF-8 stay, and a
// full path is named as long as the system takes it. Each item is asked, named and opened; the folder
// browser hands back such a folder as chosen.
TEST(ShellFolderTest, ItemsOfAnyNameAreAskedNamedAndOpened)
{
    TempDir dir("orvik-shellnames");
    // 200 bytes stay below the usual limit of 255 for one name, so the path gets long through its
    // six levels, not through a single name.
    const std::string longName(200, 'L');
    std::string deep = dir.Path();
    for (int i = 0; i < 6; ++i) deep += "/" + longName; // past 1,040 bytes
    std::filesystem::create_directories(deep);
    std::filesystem::create_directories(dir.File("Ord\\ner"));
    // File() puts the temporary directory in front, so the deep path is cut down to the part after
    // it and its slash. The byte 0xFC alone is not valid UTF-8.
    for (const std::string& f :
         {std::string("a\\b.txt"), std::string("M\xfcller.txt"), deep.substr(dir.Path().size() + 1) + "/tief.txt"})
        std::ofstream(dir.File(f)) << "x";
    IShellFolder* desktop = nullptr;
    ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    struct
    {
        std::string folder, name;
        bool isFolder;
    } const cases[] = {
        {dir.Path(), "Ord\\ner", true},
        {dir.Path(), "a\\b.txt", false},
        {dir.Path(), "M\xfcller.txt", false},
        {deep, "tief.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LPITEMIDLIST pidl = ILCreateFromNativePath(c.folder.c_str());
        IShellFolder* folder = nullptr;
        ASSERT_EQ(desktop->BindToObject(pidl, nullptr, IID_IShellFolder, (void**)&folder), S_OK);
        // Freed at once: the bound folder has to go on working without the list it was opened
        // from.
        ILFree(pidl);
        IEnumIDList* items = nullptr;
        ASSERT_EQ(folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items), S_OK);
        bool found = false;
        LPITEMIDLIST child = nullptr;
        // ILFree stands in the loop's step so that it also runs after the continue below; each
        // child is released before Next stores another in the same variable.
        for (ULONG n = 0; items->Next(1, &child, &n) == S_OK && n == 1; ILFree(child)) {
            STRRET own{}, full{};
            ASSERT_EQ(folder->GetDisplayNameOf(child, SHGDN_INFOLDER, &own), S_OK);
            if (std::string(own.cStr) != c.name) continue;
            found = true;
            ASSERT_EQ(folder->GetDisplayNameOf(child, SHGDN_FORPARSING, &full), S_OK);
            EXPECT_EQ(std::string(full.cStr), c.folder + "/" + c.name);
            // Goes in as the set of questions and comes out as the answers, so it has to be filled
            // anew for each item.
            ULONG attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_READONLY;
            ASSERT_EQ(folder->GetAttributesOf(1, (LPCITEMIDLIST*)&child, &attributes), S_OK);
            EXPECT_EQ((attributes & SFGAO_FOLDER) != 0, c.isFolder);
            EXPECT_NE(attributes & SFGAO_FILESYSTEM, 0u);
            IShellFolder* inner = nullptr;
            // Binding works for a folder and must fail for a file.
            EXPECT_EQ(SUCCEEDED(folder->BindToObject(child, nullptr, IID_IShellFolder, (void**)&inner)), c.isFolder);
            if (inner) inner->Release();
        }
        EXPECT_TRUE(found);
        items->Release();
        folder->Release();
    }
    desktop->Release();

    const std::string chosen = dir.File("Gr\xfcn\\Blau");
    std::filesystem::create_directories(chosen);
    // The handler takes the place of a dialog and holds chosen by reference. The old handler is
    // put back before the first ASSERT, which could leave the test early and keep a handler
    // installed that refers to a destroyed string.
    FolderBrowseHandler old = SetFolderBrowseHandler([&](const FolderBrowseRequest&) { return chosen; });
    char name[MAX_PATH] = {};
    BROWSEINFO bi{};
    bi.pszDisplayName = name;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    SetFolderBrowseHandler(old);
    ASSERT_NE(pidl, nullptr);
    // Larger than MAX_PATH, because the Ex function is told the size of its buffer while
    // SHGetPathFromIDList assumes MAX_PATH.
    char path[4096];
    ASSERT_TRUE(SHGetPathFromIDListEx(pidl, path, sizeof path, 0));
    EXPECT_EQ(std::string(path), chosen);
    // The "\" does not split the name: the last component is the whole "Gr\xfcn\\Blau", not
    // "Blau".
    EXPECT_EQ(std::string(name), "Gr\xfcn\\Blau");
    // Nothing is created at this path, so making an item list from a native path does not depend
    // on the item existing. The plain function must fail on it rather than return a shortened
    // path.
    std::string tooLong = deep + "/x";
    LPITEMIDLIST longList = ILCreateFromNativePath(tooLong.c_str());
    EXPECT_FALSE(SHGetPathFromIDList(longList, path)) << "MAX_PATH bytes";
    EXPECT_TRUE(SHGetPathFromIDListEx(longList, path, sizeof path, 0));
    ILFree(longList);
    CoTaskMemFree(pidl);
}

} // namespace
