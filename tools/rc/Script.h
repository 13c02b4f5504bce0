// The resource compiler's model of a resource script, and the two steps that fill and write it.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

// An error in a script; what() reads "file:line: error: text".
class ScriptError : public std::runtime_error
{
public:
    ScriptError(const std::string& file, int line, const std::string& text);
    std::string file;
    int line;
};

// A resource name or a type: a number or a text.
struct Name
{
    bool numeric = true;
    uint32_t id = 0;
    std::string text;
    bool operator<(const Name& o) const { return numeric != o.numeric ? numeric : numeric ? id < o.id : text < o.text; }
};

struct DialogControl
{
    std::string className; // "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" or a window class
    bool textIsId = false; // the text is a resource number (icons, bitmaps)
    uint32_t textId = 0;
    std::string text;
    int32_t id = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t helpId = 0;
};

struct Dialog
{
    Name name;
    bool extended = false;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint32_t helpId = 0;
    std::string caption;
    bool hasMenu = false;
    Name menu;
    std::string className;
    bool hasFont = false;
    int pointSize = 0, weight = 0, italic = 0, charset = 1;
    std::string face;
    std::vector<DialogControl> controls;
};

struct MenuItem
{
    std::string text;
    uint32_t id = 0;
    uint32_t flags = 0; // MF_ bits as the plain menu form stores them (popup 0x10, separator 0x800 ...)
    uint32_t type = 0;  // MFT_ bits
    uint32_t state = 0; // MFS_ bits
    uint32_t helpId = 0;
    bool popup = false;
    std::vector<MenuItem> items;
};

struct Menu
{
    Name name;
    bool extended = false;
    std::vector<MenuItem> items;
};

struct Accelerator
{
    uint8_t flags = 0; // FVIRTKEY 1, FNOINVERT 2, FSHIFT 4, FCONTROL 8, FALT 0x10
    uint16_t key = 0;
    uint16_t cmd = 0;
};

struct AcceleratorTable
{
    Name name;
    std::vector<Accelerator> entries;
};

// A resource kept as bytes: bitmaps (without their file header), icons and cursors (the whole
// .ico/.cur file), raw data and resources of other types.
struct DataResource
{
    Name type;
    Name name;
    std::vector<uint8_t> bytes;
};

struct Script
{
    std::map<uint32_t, std::string> strings;
    std::vector<Dialog> dialogs;
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<DataResource> data;
    std::vector<std::string> dependencies; // every file read, for the build's dependency list
};

// Reads a script with everything it includes. Files named in the script are looked up next to
// the file that names them, then in the include folders. Throws ScriptError.
Script CompileScript(const std::string& path, const std::vector<std::string>& includeDirs);

struct WriteOptions
{
    std::string sourceName;       // shown in the generated file's first line
    std::string registerFunction; // empty: register at start-up; else a function(HMODULE) of that name
};

// The C++ source with the tables and their registration.
std::string WriteCpp(const Script& script, const WriteOptions& options);

// Numeric values of the Windows constants that scripts use in styles and flags.
bool LookupBuiltinConstant(const std::string& name, int64_t& value);

} // namespace rc
