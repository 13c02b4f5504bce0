/*
 * Maps the XML "type" of a page object to a new, empty object of the matching class.
 * CreateDrawObjForType searches kTypes and calls the entry's creator: make for classes linked in
 * directly, byName for classes looked up at run time. Supporting a further type means adding a row
 * to the table.
 */
#include "drawing/DrawObjTypes.h"

#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"

namespace {

struct DrawObjType
{
    const char* type;
    // Returns a new object that the caller owns, or null when a class looked up by name is not
    // there.
    CDrawObj* (*create)();
};

template <class T> CDrawObj* make() { return new T; }

// Objects of the libraries above this one, made by their registered class name (null while the
// program does not hold that library).
template <const char* Name> CDrawObj* byName()
{
    // dynamic_cast passes a null result through, so an unavailable class reaches the caller as
    // null.
    return dynamic_cast<CDrawObj*>(CRuntimeClass::CreateObject(Name, RUNTIME_CLASS(CDrawObj)));
}
// Named arrays are needed because a string literal cannot be a template argument.
constexpr char kWeekClass[] = "CDrawWeek";
constexpr char kCounterClass[] = "CDrawCounter";
constexpr char kCrosswordsClass[] = "CDrawCrosswords";
constexpr char kMonthClass[] = "CDrawMonth";
constexpr char kTableClass[] = "CDrawTable";
constexpr char kCrosswordsTableClass[] = "CDrawCrosswordsTable";
constexpr char kPlayListClass[] = "CDrawPlayList";
constexpr char kFolderListClass[] = "CDrawFolderList";

// Every class with an XML type enters here once.
const DrawObjType kTypes[] = {
    {"line", make<CDrawRect>},
    {"rectangle", make<CDrawRect>},
    {"ellipse", make<CDrawRect>},
    {"roundrectangle", make<CDrawRect>},
    {"text", make<CDrawText>},
    {"roundtext", make<CDrawRoundText>},
    {"polygon", make<CDrawPoly>},
    {"group", make<CDrawGroup>},
    {"user_field", make<CDrawUserData>},
    {"picture", make<CDrawPicture>},
    {"clipart", make<CDrawClipart>},
    {"outline", make<CDrawOutline>},
    {"weekobject", byName<kWeekClass>},
    {"counter", byName<kCounterClass>},
    {"crosswords", byName<kCrosswordsClass>},
    {"monthobject", byName<kMonthClass>},
    {"plaintable", byName<kTableClass>},
    {"tableobject", byName<kCrosswordsTableClass>},
    {"playlist", byName<kPlayListClass>},
    {"folderlist", byName<kFolderListClass>},
};

} // namespace

CDrawObj* CreateDrawObjForType(const CString& strType)
{
    if (strType.IsEmpty()) return nullptr;
    // The matched string is not handed to the object: "line" and "Ellipse" both give a plain
    // CDrawRect, and the kind must be set afterwards.
    for (const DrawObjType& t : kTypes)
        if (strType.CompareNoCase(t.type) == 0) return t.create();
    return nullptr;
}
