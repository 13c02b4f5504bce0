// The resource types: their ids, the profile values that describe them, the run-time classes of
// their albums and objects and their default names, one row per type. Everything that needs to
// know what a type is asks this table.
#pragma once

#include "platform/base/Win32Types.h"

#include <span>

class CObject;

// The ids are stored and shared by every subsystem that names a kind of resource.
enum class ResTypeId : int {
    None = -1,
    Photo = 0,
    Stencil = 1,
    Mat = 2,
    Clipart = 3,
    Background = 6,
    BCFrame = 7,
    Outline = 8,
    UserData = 9,
    DPBackground = 11,
    Text = 12,
    Font = 13,
};

// One more than the highest id: the size of tables indexed by id.
constexpr int kResTypeIdLimit = 14;

// The albums that a type makes itself, beside those listed in its "albums.dat".
enum class BuiltInAlbums {
    None,
    Sources,         // from disk, cameras, scanner and internet
    Internet,        // from the internet
    DiskAndInternet, // from disk and from the internet
    UserData,        // the user-data field albums and the counter presets
    Fonts,           // the font and the colour album
};

struct ResTypeRow
{
    ResTypeId id;
    const char* installValue; // profile values of the section "Settings"
    const char* nameValue;
    const char* dataPathValue;   // null: the type has no data path
    int defaultInstall;          // install type when the profile has none; -1: the type is left out
    UINT defaultName;            // string id of the display name
    const char* albumClass;      // class of the type's albums
    const char* otherAlbumClass; // a second class of built-in albums, or null
    const char* objectClass;     // class of the objects made from a file, or null
    bool userAlbums;             // the user keeps albums of the type in "albums.dat"
    bool pictureFiles;           // its objects are picture files (thumbnails by the picture plug-ins)
    UINT fileFilter;             // string id of its own import filter, or 0
    BuiltInAlbums builtIns;
};

// The rows in the order the data manager builds the types.
std::span<const ResTypeRow> ResTypeRows();
// The row of an id; null for ids of no type.
const ResTypeRow* FindResTypeRow(ResTypeId id);
// The type whose album class (or object class) the object is, nearest class first; None when none.
ResTypeId ResTypeOfAlbum(const CObject* pAlbum);
ResTypeId ResTypeOfObject(const CObject* pObj);
