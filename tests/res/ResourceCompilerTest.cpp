/*
 * Feeds small resource scripts to the compiler and checks what comes out. Most tests write their
 * input files into a temporary directory, call rc::CompileScript in process and inspect the
 * returned rc::Script; the error table goes the same way but looks at the text of the exception.
 * The last test runs the compiler as a separate program, because exit code, error output and the
 * absence of an output file can be seen only from outside.
 */
#include "Script.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives a test a directory of its own and the helpers to fill it. gtest makes a new fixture object
// per test, so files and m_dir are not shared between tests. Scripts can refer to anything placed
// with write() by a path relative to that directory.
class ResourceCompilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp replaces the X characters in
        // place.
        char pattern[] = "/tmp/orvik_rc_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Creates missing folders on the way, so a name like art/pic.bmp works. Binary mode keeps the
    // bytes as given. The stream is a temporary and closes at the end of its statement, so the
    // file is complete before a compiler opens it.
    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = (fs::path(m_dir) / name).string();
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The script is stored as test.rc on every call, replacing the one before. Expected error
    // positions rely on that name.
    rc::Script compile(const std::string& text) { return rc::CompileScript(write("test.rc", text), {}); }

    // The error's text, or "" when the script compiles.
    std::string errorOf(const std::string& text)
    {
        // Only ScriptError is turned into text. Another exception type passes through and fails
        // the test.
        try {
            compile(text);
        } catch (const rc::ScriptError& e) {
            return e.what();
        }
        return "";
    }

    std::string m_dir;
};

TEST_F(ResourceCompilerTest, StringsKeepUmlautsAndResolveEscapes)
{
    // IDS_B has to be evaluated as an expression, giving 101, and WITH_EXTRA has no value at all,
    // which must be enough for #ifdef.
    write("ids.h", "#define IDS_A 100\n#define IDS_B (IDS_A + 1)\n#define WITH_EXTRA\n");
    // Backslashes are doubled for C++, so the script itself contains \n, \t, \101 and \x42. The
    // last two are octal and hexadecimal for A and B. The comma after the id is optional, a
    // doubled quote stands for one quote, and neighbouring literals are joined. L"\x00e4" names a
    // character, which is stored as its two UTF-8 bytes.
    rc::Script s = compile("#include \"ids.h\"\n"
                           "STRINGTABLE\nBEGIN\n"
                           "  IDS_A, \"Schöne Grüße\"\n"
                           "  IDS_B \"Zeile 1\\nZeile 2\\tEnde\"\n"
                           "  102 \"Er sagte \"\"Ja\"\" \\\\ \\101\\x42\"\n"
                           "  103 \"zwei \" \"Teile\"\n"
                           "#ifdef WITH_EXTRA\n  104 \"da\"\n#else\n  105 \"nicht da\"\n#endif\n"
                           "  106 L\"\\x00e4\"\n"
                           "END\n");
    const std::map<uint32_t, std::string> expected = {{100, "Schöne Grüße"},
                                                      {101, "Zeile 1\nZeile 2\tEnde"},
                                                      {102, "Er sagte \"Ja\" \\ AB"},
                                                      {103, "zwei Teile"},
                                                      {104, "da"},
                                                      {106, "ä"}};
    // Comparing the whole map also catches entries that should not exist, such as 105 from the
    // inactive #else branch.
    EXPECT_EQ(s.strings, expected);
}

TEST_F(ResourceCompilerTest, DialogControlsGetTheirDefaultStylesAndClasses)
{
    // Mixes short statements, which imply class and style, with CONTROL, which names its class and
    // spells out its style.
    rc::Script s = compile("1 DIALOGEX 0, 0, 200, 100, 77\n"
                           "STYLE DS_MODALFRAME | WS_POPUP\n"
                           "EXSTYLE WS_EX_TOOLWINDOW\n"
                           "CAPTION \"Maße\"\n"
                           "FONT 8, \"MS Sans Serif\"\n"
                           "BEGIN\n"
                           "  LTEXT \"Name:\", -1, 5, 5, 40, 8\n"
                           "  EDITTEXT 10, 50, 5, 100, 12, ES_AUTOHSCROLL | NOT WS_BORDER, WS_EX_CLIENTEDGE\n"
                           "  DEFPUSHBUTTON \"OK\", IDOK, 5, 80, 50, 14\n"
                           "  AUTOCHECKBOX \"&Immer\", 11, 5, 30, 80, 10, NOT WS_TABSTOP\n"
                           "  COMBOBOX 12, 5, 45, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL\n"
                           "  CONTROL \"\", 13, \"msctls_progress32\", 0x1, 5, 60, 80, 8\n"
                           "  CONTROL \"x\", 14, BUTTON, BS_OWNERDRAW | WS_TABSTOP, 90, 60, 20, 20\n"
                           "  ICON ICON_APP, 15, 150, 50\n"
                           "  COMBOBOX 16, 5, 45, 80, 60, CBS_DROPDOWN | CBS_SORT\n"
                           "  COMBOBOX 17, 5, 45, 80, 60, WS_VSCROLL\n"
                           "END\n");
    ASSERT_EQ(s.dialogs.size(), 1u);
    const rc::Dialog& d = s.dialogs[0];
    EXPECT_TRUE(d.extended);
    EXPECT_EQ(d.helpId, 77u);
    // WS_POPUP is 0x80000000 and DS_MODALFRAME 0x80; together they are what the STYLE line states.
    EXPECT_EQ(d.style, 0x80000080u | 0x00C00000u | 0x40u); // a caption adds WS_CAPTION, a font DS_SETFONT
    EXPECT_EQ(d.exStyle, 0x80u);
    EXPECT_EQ(d.caption, "Maße");
    EXPECT_EQ(d.face, "MS Sans Serif");
    EXPECT_EQ(d.pointSize, 8);
    struct Expect
    {
        const char* cls;
        const char* text;
        int id;
        uint32_t style;
        uint32_t ex;
    };
    // Every style starts from WS_CHILD and WS_VISIBLE, 0x50000000. EDITTEXT adds WS_TABSTOP and
    // WS_BORDER by default; NOT takes the border away again and ES_AUTOHSCROLL adds 0x80, which
    // leaves 0x50010080. For combo box 16 the given type 2 has to replace the default 1, since
    // or-ing them would give 3, a different type. Box 17 names no type and keeps the 1.
    const Expect want[] = {
        {"Static", "Name:", -1, 0x50020000u, 0},
        {"Edit", "", 10, 0x50010080u, 0x200u},
        {"Button", "OK", 1, 0x50010001u, 0},
        {"Button", "&Immer", 11, 0x50000003u, 0},
        {"ComboBox", "", 12, 0x50210003u, 0},
        {"msctls_progress32", "", 13, 0x50000001u, 0},
        {"Button", "x", 14, 0x5001000Bu, 0},
        {"Static", "ICON_APP", 15, 0x50000003u, 0},
        // a given type replaces the default simple one
        {"ComboBox", "", 16, 0x50010102u, 0},
        {"ComboBox", "", 17, 0x50210001u, 0},
    };
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(d.controls.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.controls[i].className, want[i].cls);
        EXPECT_EQ(d.controls[i].text, want[i].text);
        EXPECT_EQ(d.controls[i].id, want[i].id);
        EXPECT_EQ(d.controls[i].style, want[i].style);
        EXPECT_EQ(d.controls[i].exStyle, want[i].ex);
    }
    // EDITTEXT has no text argument, so its id comes first. The coordinates show that the
    // remaining arguments were not shifted by one.
    EXPECT_EQ(d.controls[1].x, 50);
    EXPECT_EQ(d.controls[1].cy, 12);
}

TEST_F(ResourceCompilerTest, MenusAndAccelerators)
{
    // Covers both separators in front of a menu option, the comma in CHECKED, GRAYED and the plain
    // space before INACTIVE, and a POPUP nested in another.
    rc::Script s = compile("MAIN MENU\nBEGIN\n"
                           "  POPUP \"&Datei\"\n  BEGIN\n"
                           "    MENUITEM \"Ö&ffnen...\\tStrg+O\", 100\n"
                           "    MENUITEM SEPARATOR\n"
                           "    MENUITEM \"Raster\", 101, CHECKED, GRAYED\n"
                           "    POPUP \"Zuletzt\" BEGIN MENUITEM \"leer\", 102 INACTIVE END\n"
                           "  END\n"
                           "END\n"
                           "2 MENUEX\nBEGIN\n  POPUP \"P\", 0, 0, 0\n  BEGIN\n    MENUITEM \"A\", 200, MFT_RADIOCHECK, "
                           "MFS_CHECKED\n  END\nEND\n"
                           "KEYS ACCELERATORS\nBEGIN\n"
                           "  \"^A\", 300\n"
                           "  VK_F2, 301, VIRTKEY\n"
                           "  \"n\", 302, VIRTKEY, CONTROL, SHIFT\n"
                           "  VK_DELETE, 303, VIRTKEY, NOINVERT\n"
                           "END\n");
    ASSERT_EQ(s.menus.size(), 2u);
    // at() throws when an item is missing, so a parser that drops the popup fails the test instead
    // of reading past the vector.
    const rc::MenuItem& file = s.menus[0].items.at(0);
    EXPECT_TRUE(file.popup);
    // 0x10 is MF_POPUP; the separator checked below is MF_SEPARATOR, 0x800, and INACTIVE becomes
    // MF_DISABLED, 0x2.
    EXPECT_EQ(file.flags, 0x10u);
    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_EQ(file.items[0].text, "Ö&ffnen...\tStrg+O");
    EXPECT_EQ(file.items[0].id, 100u);
    EXPECT_EQ(file.items[1].flags, 0x800u);
    EXPECT_EQ(file.items[2].flags, 0x9u); // MF_CHECKED | MF_GRAYED
    EXPECT_EQ(file.items[3].items.at(0).flags, 0x2u);
    const rc::MenuItem& ex = s.menus[1].items.at(0).items.at(0);
    // MENUEX keeps type and state apart: MFT_RADIOCHECK is 0x200 in the one, MFS_CHECKED 0x8 in
    // the other.
    EXPECT_EQ(ex.type, 0x200u);
    EXPECT_EQ(ex.state, 0x8u);

    ASSERT_EQ(s.accelerators.size(), 1u);
    const auto& a = s.accelerators[0].entries;
    ASSERT_EQ(a.size(), 4u);
    // The caret form maps a letter to its control code, 'A' being 65 - 64 = 1, and sets no flag.
    EXPECT_EQ(a[0].key, 1); // Ctrl+A as an ASCII control character
    EXPECT_EQ(a[0].flags, 0);
    EXPECT_EQ(a[1].key, 0x71);
    EXPECT_EQ(a[1].flags, 0x1);
    // Virtual key codes of letters equal their capitals, so the small n has to be raised. The
    // flags are FVIRTKEY 1, FSHIFT 4 and FCONTROL 8, 13 in all; NOINVERT in the last entry adds 2.
    EXPECT_EQ(a[2].key, 'N');
    EXPECT_EQ(a[2].flags, 0x1 | 0x4 | 0x8);
    EXPECT_EQ(a[3].flags, 0x1 | 0x2);
}

TEST_F(ResourceCompilerTest, BitmapsLoseTheirFileHeaderIconsStayWhole)
{
    // The file header is 14 bytes, "BM" and 12 more. Of the 60 bytes in the file, 46 must remain:
    // the 40 of the next header and the 6 of "pixels".
    std::string bmp = "BM" + std::string(12, '\x01') + std::string(40, '\x02') + "pixels";
    write("art/pic.bmp", bmp);
    // The length is given because the data starts with a zero byte, where a plain literal would
    // end.
    std::string ico("\0\0\1\0\1\0", 6);
    ico += std::string(16, '\x03');
    write("art/app.ico", ico);
    // The script spells its paths with a doubled backslash, a slash and a single backslash. In the
    // last one \a has to stay a separator and a letter, not turn into an escape. DISCARDABLE is
    // accepted and must not be taken for the file name.
    rc::Script s = compile("PIC BITMAP \"art\\\\pic.bmp\"\n"
                           "7 BITMAP DISCARDABLE \"art/pic.bmp\"\n"
                           "APP ICON \"art\\app.ico\"\n");
    ASSERT_EQ(s.data.size(), 3u);
    EXPECT_FALSE(s.data[0].name.numeric);
    EXPECT_EQ(s.data[0].name.text, "PIC");
    EXPECT_EQ(std::string(s.data[0].bytes.begin(), s.data[0].bytes.end()), bmp.substr(14));
    EXPECT_EQ(s.data[1].name.id, 7u);
    // 14 is RT_GROUP_ICON. The icon file is kept under that type with its directory, at full
    // length.
    EXPECT_EQ(s.data[2].type.id, 14u);
    EXPECT_EQ(s.data[2].bytes.size(), ico.size());
}

TEST_F(ResourceCompilerTest, ErrorsNameFileAndLine)
{
    write("bad.h", "#define OK 1\n#include \"missing.h\"\n");
    // At 64 bytes the file is longer than both BMP headers together, so its wrong signature is
    // what gives it away.
    write("notbmp.bmp", std::string(64, 'x'));
    struct Case
    {
        const char* script;
        const char* where;
        const char* text;
    };
    // The positions are part of the contract. A duplicate string is reported at its second
    // definition, a missing #endif at the line that opened the block, and a missing END at the
    // last line with text. "\xE4" without the L prefix is a single byte, which alone is not valid
    // UTF-8.
    const Case cases[] = {
        {"STRINGTABLE\nBEGIN\n 1 \"offen\nEND\n", "test.rc:3:", "unterminated string"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", "test.rc:2:", "unknown name WS_NOSUCH"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "test.rc:4:", "string 1 defined twice"},
        {"#include \"bad.h\"\n", "bad.h:2:", "include file not found: missing.h"},
        {"\nX BITMAP \"none.bmp\"\n", "test.rc:2:", "file not found: none.bmp"},
        {"X BITMAP \"notbmp.bmp\"\n", "test.rc:1:", "not a BMP file"},
        {"#ifdef A\n", "test.rc:1:", "#if without #endif"},
        {"STRINGTABLE\nBEGIN\n 1 \"\\xE4\"\nEND\n", "test.rc:3:", "not UTF-8"},
        {"1 MENU\nBEGIN\n MENUITEM \"a\", 1\n", "test.rc:3:", "END expected"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n",
         "test.rc:3:", "unknown control statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string e = errorOf(c.script);
        // A script that compiles although it should not fails both searches, so no separate check
        // is needed.
        EXPECT_NE(e.find(c.where), std::string::npos) << e;
        EXPECT_NE(e.find(c.text), std::string::npos) << e;
    }
}

TEST_F(ResourceCompilerTest, CompilerFailsTheBuildOnAnError)
{
    std::string script = write("broken.rc", "STRINGTABLE\nBEGIN\n  1 \"gut\"\n  2 kaputt\nEND\n");
    std::string out = m_dir + "/out.cpp", err = m_dir + "/err.txt";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Redirected in the child before exec, as the new program inherits the open descriptor
        // while the parent's stderr stays as it was.
        FILE* f = freopen(err.c_str(), "w", stderr);
        (void)f;
        // The path is given twice, as the program to run and as its argv[0]. The cast on the
        // terminator matters because a variadic call does not convert the null to a pointer by
        // itself.
        execl(ORVIK_RC_PATH, ORVIK_RC_PATH, "-o", out.c_str(), script.c_str(), (char*)nullptr);
        // Reached only when exec fails. _exit ends the child without running exit handlers or
        // flushing buffers copied from the test program, and 127 cannot be mistaken for the
        // expected 1.
        _exit(127);
    }
    int status = 0;
    // Waiting also ensures that the error file is complete before it is read.
    waitpid(pid, &status, 0);
    // A compiler that dies from a signal fails here, instead of its status being read as an exit
    // code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("broken.rc:4: error:"), std::string::npos) << text;
    // A leftover output file could be taken for a good result by a later build step.
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
