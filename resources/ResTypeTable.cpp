/*
 * Holds one constant row per resource type and answers from it which row an id has and which type
 * an album or object belongs to. Both class lookups climb the run-time class chain and use Named
 * to compare class names with the strings in the rows, so none of those classes has to be included
 * here. The rows are constant, so the pointers and the span handed out stay valid for the whole
 * run.
 */
#include "resources/ResTypeTable.h"

#include "platform/mfc/Object.h"
#include "res/resource.h"

#include <cstring>
#include <iterator>

namespace {

using enum ResTypeId;
using B = BuiltInAlbums;

// clang-format off
const ResTypeRow kRows[] = {
    {Photo, "PictureInstallType", "PhotoName", "PictureDataPath", -1, IDS_RESTYPE_PHOTO,
     "CPhotoAlbum", nullptr, "CPicture", true, true, 0, B::Sources},
    {Clipart, "ClipartInstallType", "ClipartName", "ClipartDataPath", -1, IDS_RESTYPE_CLIPART,
     "CClipartAlbum", nullptr, "CClipart", true, true, 0, B::DiskAndInternet},
    {Outline, "OutlineInstallType", "OutlineName", "OutlineDataPath", -1, IDS_RESTYPE_OUTLINE,
     "COutlineAlbum", nullptr, "COutline", true, true, IDS_FILTER_OUTLINE_BITMAP, B::DiskAndInternet},
    {Background, "BackgroundInstallType", "BackgroundName", "BackgroundDataPath", -1, IDS_RESTYPE_BACKGROUND,
     "CBackgroundAlbum", nullptr, "CBackground", true, true, 0, B::Sources},
    {DPBackground, "DPBackgroundInstallType", "DPBackgroundName", "DPBackgroundDataPath", -1, IDS_RESTYPE_DPBACKGROUND,
     "CDPBackgroundAlbum", nullptr, "CDPBackground", true, true, 0, B::Internet},
    {BCFrame, "BCFrameInstallType", "BCFrameName", "BCFrameDataPath", -1, IDS_RESTYPE_BCFRAME,
     "CBCFrameAlbum", nullptr, "CBCFrame", true, true, 0, B::Internet},
    {Mat, "FrameInstallType", "FrameName", "FrameDataPath", -1, IDS_RESTYPE_MAT,
     "CMatAlbum", nullptr, "CMat", true, true, 0, B::Internet},
    {Stencil, "StencilInstallType", "StencilName", "StencilDataPath", -1, IDS_RESTYPE_STENCIL,
     "CStencilAlbum", nullptr, "CStencil", true, true, 0, B::Internet},
    {UserData, "AttributeInstallType", "AttributeName", "AttributeDataPath", -1, IDS_RESTYPE_USERDATA,
     "CUserDataAlbum", "CCounterTypeAlbum", nullptr, false, false, 0, B::UserData},
    {Text, "TextInstallType", "TextName", "TextDataPath", -1, IDS_RESTYPE_TEXT,
     "COVTextAlbum", nullptr, "COVText", true, false, 0, B::None},
    {Font, "FontInstallType", "FontName", nullptr, 0, IDS_RESTYPE_FONT,
     "COVFontAlbum", nullptr, nullptr, true, false, 0, B::Fonts},
};
// clang-format on

bool Named(const char* className, const CRuntimeClass* rc)
{
    // The match is by exact spelling, so a renamed class needs its string in kRows changed too, or
    // its objects fall through to a base class or to None. A null column matches nothing.
    return className && std::strcmp(className, rc->m_lpszClassName) == 0;
}

} // namespace

std::span<const ResTypeRow> ResTypeRows() { return kRows; }

const ResTypeRow* FindResTypeRow(ResTypeId id)
{
    // The ids have gaps, so an id is searched for and not used as an index: Background has id 6
    // but is the fourth row. None and unused ids such as 4 end in null.
    for (const ResTypeRow& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

// Walking up from the object's own class finds a derived class before its base (a border frame
// before the clipart it derives from), whatever the order of the rows.
ResTypeId ResTypeOfAlbum(const CObject* pAlbum)
{
    // The class loop must stay the outer one. With the rows outside, a base class in an early row
    // could win over the object's own class in a later one. CCounterTypeAlbum leads to UserData
    // through the second column.
    for (const CRuntimeClass* rc = pAlbum ? pAlbum->GetRuntimeClass() : nullptr; rc; rc = rc->m_pBaseClass)
        for (const ResTypeRow& row : kRows)
            if (Named(row.albumClass, rc) || Named(row.otherAlbumClass, rc)) return row.id;
    return ResTypeId::None;
}

ResTypeId ResTypeOfObject(const CObject* pObj)
{
    // UserData and Font name no object class, so this search never returns them.
    for (const CRuntimeClass* rc = pObj ? pObj->GetRuntimeClass() : nullptr; rc; rc = rc->m_pBaseClass)
        for (const ResTypeRow& row : kRows)
            if (Named(row.objectClass, rc)) return row.id;
    return ResTypeId::None;
}
