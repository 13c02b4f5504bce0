/*
 * Looks up resources that were compiled into the test program and compares them with the art files
 * on disk or with values written out here. The CompiledResources tests use a sample set registered
 * under a module handle of its own, so they call sampleModule() before looking anything up. The
 * ProgramResources tests ask for the program's own dialogs, menus, strings and bitmaps, mostly by
 * leaving the module out or null. Bitmaps and icons are fetched as raw bytes through
 * resourceBytes(), dialogs and menus as template structures.
 */
#include "platform/user/Resource.h"
#include "platform/mfc/String.h"
#include "res/resource.h"
#include "data/sample.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

// Declared outside the unnamed namespace, since inside it the name would mean a different
// function, local to these tests.
void RegisterSampleResources(HMODULE module);

namespace {

// A file that cannot be opened yields no bytes instead of an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the Win32 sequence of find, load and lock, then copies by the stated size, because resource
// data may contain zero bytes. A resource that is not found gives a marker text, which cannot be
// confused with one that exists but has no data.
std::string resourceBytes(HMODULE module, LPCTSTR name, LPCTSTR type)
{
    HRSRC res = FindResource(module, name, type);
    if (!res) return "<missing>";
    HGLOBAL data = LoadResource(module, res);
    const char* p = (const char*)LockResource(data);
    return std::string(p, SizeofResource(module, res));
}

// A module of its own, so that the sample's tables do not mix with the program's.
HMODULE sampleModule()
{
    // Its address serves as the module handle: unique within the process and different from null,
    // which stands for the program. The variable is never read.
    static char tag;
    // A static initialiser runs once, so the sample is registered on the first call and later
    // calls just return the handle.
    static bool done = [] {
        RegisterSampleResources((HMODULE)&tag);
        return true;
    }();
    (void)done;
    return (HMODULE)&tag;
}

TEST(CompiledResources, BitmapResourceIsTheFileWithoutItsHeader)
{
    HMODULE m = sampleModule();
    std::string file = readFile(std::string(ORVIK_ART_DIR) + "/btn_scroll.bmp");
    // 54 is the 14-byte file header plus the 40-byte info header. The check also stops a file that
    // could not be read, for which substr(14) would throw.
    ASSERT_GT(file.size(), 54u);
    EXPECT_EQ(resourceBytes(m, "SAMPLE_BMP", RT_BITMAP), file.substr(14));
    EXPECT_EQ(resourceBytes(m, "sample_bmp", RT_BITMAP), file.substr(14)) << "names compare without case";
    std::string strip = readFile(std::string(ORVIK_ART_DIR) + "/flatcheck.bmp").substr(14);
    EXPECT_EQ(resourceBytes(m, MAKEINTRESOURCE(IDB_SAMPLE), RT_BITMAP), strip);
    // A name of # and digits means the number, so the text form has to reach the same picture as
    // MAKEINTRESOURCE.
    EXPECT_EQ(resourceBytes(m, "#40200", RT_BITMAP), strip);

    EXPECT_EQ(FindResource(m, "SAMPLE_BMP", RT_ICON), nullptr) << "the type is part of the key";
    EXPECT_EQ(FindResource(nullptr, "SAMPLE_BMP", RT_BITMAP), nullptr) << "another module's resource";
    EXPECT_EQ(FindResource(m, "NOSUCH", RT_BITMAP), nullptr);
    // The null handle of a failed search can be passed on: it gives size 0 and no data.
    EXPECT_EQ(SizeofResource(m, nullptr), 0u);
    EXPECT_EQ(LoadResource(m, nullptr), nullptr);
}

TEST(CompiledResources, IconsRawDataAndDialogs)
{
    HMODULE m = sampleModule();
    std::string ico = readFile(std::string(ORVIK_ART_DIR) + "/app.ico");
    EXPECT_EQ(resourceBytes(m, "SAMPLE_ICON", RT_GROUP_ICON), ico);
    // The icon file is stored whole, so asking for RT_ICON returns the same bytes as
    // RT_GROUP_ICON.
    EXPECT_EQ(resourceBytes(m, "SAMPLE_ICON", RT_ICON), ico);
    // The length of 8 is stated because a plain literal would end at the first zero, after five
    // bytes.
    EXPECT_EQ(resourceBytes(m, "SAMPLE_DATA", RT_RCDATA), std::string("ab\x02\x01\x07\0\0\0", 8));

    const DialogTemplate* d = FindDialogTemplate(MAKEINTRESOURCE(IDD_SAMPLE), m);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->caption, "Größe");
    EXPECT_EQ(d->x, 10);
    EXPECT_EQ(d->cx, 120);
    EXPECT_TRUE(d->extended);
    EXPECT_EQ(d->weight, 700);
    EXPECT_EQ(d->italic, 1);
    ASSERT_EQ(d->itemCount, 1u);
    EXPECT_STREQ(d->items[0].className, "Edit");
    EXPECT_EQ(d->items[0].id, IDC_NAME);
    // Child, visible, tab stop and ES_AUTOHSCROLL, with no WS_BORDER bit.
    EXPECT_EQ(d->items[0].style, 0x50010080u);
    EXPECT_EQ(d->items[0].exStyle, 0x200u);
    // Without a module argument the sample's dialog must stay out of reach, as it is registered
    // under another handle.
    EXPECT_EQ(FindDialogTemplate(MAKEINTRESOURCE(IDD_SAMPLE)), nullptr);
}

TEST(CompiledResources, LoadStringFindsRegisteredStrings)
{
    // Called for the registration alone. The string lookups below pass no sample handle and still
    // find the sample's texts.
    sampleModule();
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_GREETING));
    EXPECT_EQ(s, "Grüße aus Köln\n");
    EXPECT_EQ(CString(MAKEINTRESOURCE(IDS_QUOTED)), "Er sagte \"Hallo\"");

    // a short buffer ends before a character, never inside one ("ä" is two bytes)
    char buf[6];
    // The buffer has room for five bytes and the terminator. Two characters fill four bytes and a
    // third would need six, so the result is 4: bytes, not characters.
    EXPECT_EQ(LoadString(nullptr, IDS_LONG, buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "ää");
    EXPECT_EQ(LoadString(nullptr, 39999, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    // RT_STRING blocks of 16
    HRSRC block = FindResource(sampleModule(), MAKEINTRESOURCE(IDS_GREETING / 16 + 1), RT_STRING);
    ASSERT_NE(block, nullptr);
    // Here the block is an array of pointers to texts, not the packed wide strings that Windows
    // stores. LoadResource gets a null module, as the resource handle already says where the data
    // is.
    const char* const* texts = (const char* const*)LockResource(LoadResource(nullptr, block));
    EXPECT_STREQ(texts[IDS_GREETING % 16], "Grüße aus Köln\n");
}

TEST(ProgramResources, InsertCdDialogAndEmptyTemplate)
{
    const DialogTemplate* cd = FindDialogTemplate(MAKEINTRESOURCE(IDD_INSERTCD));
    ASSERT_NE(cd, nullptr);
    // Masking asks for these four bits and leaves other style bits open.
    const DWORD popupCaptionSysmenuModal = 0x80000000u | 0x00C00000u | 0x00080000u | 0x80u;
    EXPECT_EQ(cd->style & popupCaptionSysmenuModal, popupCaptionSysmenuModal);
    EXPECT_EQ(cd->cx, 168);
    EXPECT_EQ(cd->cy, 54);
    EXPECT_STREQ(cd->caption, "");
    EXPECT_STREQ(cd->faceName, "MS Sans Serif");
    EXPECT_EQ(cd->pointSize, 8);
    ASSERT_EQ(cd->itemCount, 3u);
    EXPECT_STREQ(cd->items[0].className, "Static");
    EXPECT_STREQ(cd->items[0].text, "Bitte legen Sie die Installationsprogramm-CD ein!");
    EXPECT_STREQ(cd->items[1].text, "&Weiter");
    EXPECT_EQ(cd->items[1].id, 1);
    // The low four bits of a button's style hold its type, and 1 is BS_DEFPUSHBUTTON.
    EXPECT_EQ(cd->items[1].style & 0xF, 1u) << "the default button";
    EXPECT_STREQ(cd->items[2].text, "&Abbrechen");
    EXPECT_EQ(cd->items[2].id, 2);

    const DialogTemplate* empty = FindDialogTemplate(MAKEINTRESOURCE(IDD_XMLDIALOG));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->itemCount, 0u);
    EXPECT_EQ(empty->cx, 70);
    EXPECT_EQ(empty->cy, 50);
    // The mask covers WS_POPUP and WS_CHILD, so the check also rules out a child window.
    EXPECT_EQ(empty->style & 0xC0000000u, 0x80000000u) << "a popup";
    EXPECT_STREQ(empty->faceName, "MS Sans Serif");
    EXPECT_EQ(FindDialogTemplate("503"), nullptr) << "a text name is not a number";
    // Comparing pointers shows that both spellings reach the very same template, not just an equal
    // one.
    EXPECT_EQ(FindDialogTemplate("#503"), empty);
    EXPECT_EQ(FindDialogTemplate(MAKEINTRESOURCE(503), AfxGetResourceHandle()), empty);
}

TEST(ProgramResources, NewButtonMenuAndStrings)
{
    const MenuTemplate* menu = FindMenuTemplate(MAKEINTRESOURCE(IDR_NEWBUTTON_MENU));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->itemCount, 1u);
    const MenuItemTemplate& popup = menu->items[0];
    EXPECT_EQ(popup.flags & 0x10, 0x10u);
    ASSERT_EQ(popup.itemCount, 3u);
    EXPECT_STREQ(popup.items[0].text, "Hauptmenü");
    EXPECT_EQ(popup.items[0].id, 32916u);
    EXPECT_STREQ(popup.items[1].text, "Master-Vorlagen");
    EXPECT_EQ(popup.items[1].id, 32915u);
    EXPECT_STREQ(popup.items[2].text, "Vorlagen-Varianten");
    EXPECT_EQ(popup.items[2].id, 32914u);

    EXPECT_STREQ(AfxFindString(IDS_COUNTER_INTEGER), "Zähler ganze Zahl");
    EXPECT_STREQ(AfxFindString(IDS_FILE_NOT_FOUND), "Datei nicht gefunden!");
    EXPECT_STREQ(AfxFindString(IDS_COLOR_DEFAULT), "") << "the colour picker's default text is empty";
}

// The pictures the controls take from the program: 24 bits, no colour table.
TEST(ProgramResources, BitmapsAreTwentyFourBitWithoutColourTable)
{
    struct Case
    {
        LPCTSTR name;
        int width, height;
    };
    const Case cases[] = {{MAKEINTRESOURCE(IDB_FLATCHECK), 78, 13}, {"BTN_SCROLLU", 24, 20}};
    for (const Case& c : cases) {
        std::string dib = resourceBytes(nullptr, c.name, RT_BITMAP);
        // Has to come before the memcpy. The marker for a missing resource is 9 characters long,
        // so it stops here too.
        ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER h;
        // Copied out because the bytes of a string need not be aligned for the structure.
        std::memcpy(&h, dib.data(), sizeof h);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.width);
        EXPECT_EQ(h.biHeight, c.height);
        EXPECT_EQ(h.biBitCount, 24);
        EXPECT_EQ(h.biClrUsed, 0u);
        // Rounds up to four bytes. 78 pixels give 234 and a stride of 236, so the strip is 40 +
        // 236 * 13 = 3108 bytes; 24 pixels give 72 with no padding, so 1480 bytes.
        size_t stride = ((size_t)c.width * 3 + 3) & ~(size_t)3;
        EXPECT_EQ(dib.size(), 40 + stride * (size_t)c.height);
    }
    // the check-box strip's corners are transparent magenta
    std::string strip = resourceBytes(nullptr, MAKEINTRESOURCE(IDB_FLATCHECK), RT_BITMAP);
    // The first pixel follows the 40-byte header in the order blue, green, red. With a positive
    // height it is the bottom left corner.
    const unsigned char* px = (const unsigned char*)strip.data() + 40;
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255);
    // the slider mask holds only 0 (thumb), 128 (shadow) and 255 (background)
    std::string thumb = resourceBytes(nullptr, "BTN_SCROLLU", RT_BITMAP);
    // Covers the left 12 of the 24 columns in all 20 rows, reading the blue byte. The row step of
    // 72 is 24 * 3, and the last offset is 40 + 19 * 72 + 11 * 3 = 1441.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 12; ++x) {
            unsigned char b = (unsigned char)thumb[40 + (size_t)y * 72 + (size_t)x * 3];
            EXPECT_TRUE(b == 0 || b == 128 || b == 255) << x << "," << y;
        }

    std::string icon = resourceBytes(nullptr, "ICON_APP", RT_GROUP_ICON);
    ASSERT_GE(icon.size(), 6u);
    // Three little-endian words: reserved 0, type 1 for an icon, and the image count 2.
    EXPECT_EQ(icon.substr(0, 6), std::string("\0\0\1\0\2\0", 6)) << "an icon file with two images";
}

} // namespace
