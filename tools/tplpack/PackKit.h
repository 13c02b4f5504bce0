// What the template packer's design tables share: the category a template is made for, the
// designs of a category's albums and the helpers that put the objects of a page together.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

#include <cstdlib>
#include <initializer_list>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CXmlPage;
class CDrawText;
class CDrawRect;
class CDrawUserData;
class CDrawRoundText;
class CDrawPicture;
class CDrawClipart;
class CDrawOutline;
class CDrawMonth;
class CDrawWeek;
class CDrawPlayList;
class CDrawFolderList;
class CDrawCounter;
class CCounterItem;
class CFolderObject;
class COVObj;
class CDrawCrosswords;
enum class ResTypeId : int;

namespace tplpack {

void Fail(const std::string& what);

struct Category
{
    CString id, name, w, h, verso, kind;
    int Width() const { return std::atoi(w.GetString()); }
    int Height() const { return std::atoi(h.GetString()); }
    bool TwoSided() const { return verso == "true"; }
};

using PageFill = std::function<void(CXmlPage& page, int pageIndex, const Category& c)>;

// Designed templates of a category: an album of families (a master and its variants) and single
// templates. Designs of one category that name the same album share it.
struct Design
{
    const char* typeKey;
    const char* kind; // "blanko" or "dp"
    const char* categoryId;
    const char* album;
    const char* folder;                                      // below the category's folder
    const char* familyName;                                  // empty: every template is a single-template entry
    std::vector<std::pair<const char*, PageFill>> templates; // (name, pages); the first is the master
};

// The user-data store's field numbers that the designs show (a user field names the store's
// field, not the position in the sender's record).
enum UserField : int {
    kFirstName = 1,
    kSurname = 0,
    kProfession = 3,
    kStreet = 4,
    kZip = 5,
    kCity = 6,
    kFirstNameSurname = 26,
    kZipCity = 28,
    kPhone = 7,
    kMail = 11,
    kCompany = 13,
    kSlogan = 14,
    kBusinessStreet = 16,
    kBusinessPhone = 19,
    kBusinessMobile = 21,
    kBusinessWeb = 22,
    kBusinessMail = 23,
    kBusinessZipCity = 30,
};

// A centred Arial text of the given size in points.
CDrawText* Text(const CRect& r, const char* text, int points, COLORREF colour, bool bold = false);
// 0 rectangle, 1 rounded rectangle, 2 ellipse.
CDrawRect* Shape(const CRect& r, int shape, COLORREF fill, COLORREF line);
CDrawUserData* Field(const CRect& r, int id, int points, bool bold = false);
CDrawCounter* Counter(const CRect& r, const char* text, int pos, CCounterItem* item, int points, COLORREF colour);

// One layout of a month calendar.
struct MonthLayout
{
    int orientation, weekSize, headerMonth, headerWeekDays, weekHeaderAlign, moon, borders;
};
CDrawMonth* Month(const CRect& r, int year, int month, const MonthLayout& l, int fontHeight);

CFolderObject* Folder(int type, const char* name, std::initializer_list<CFolderObject*> children = {});

// A resource of the staged data set (file name below the type's folder), as the program's data
// manager makes it: referred to relative to its type's folder. Null, and a failure, when the
// file is missing.
COVObj* Resource(ResTypeId type, const char* file);

// The category's design paper of the staged data set as the page's background.
void DesignPaperBackground(CXmlPage& page, const char* file, const Category& c);

// Builds a generated crossword's tables as a page being read builds them again: the grid with its
// numbers in a face whose two digits stand apart in a cell, the clue table right below it in a
// plain font of the given height. A failure when the clues leave the page.
void LayOutCrossword(CDrawCrosswords& crosswords, int clueHeight, int pageWidth, int pageHeight);

// The designs of the product catalogue (Catalogue.cpp).
const std::vector<Design>& CatalogueDesigns();

} // namespace tplpack
