/*
 * Finds the first row whose class and shape fit an object and loads its string; a class row also
 * matches derived classes, so a derived class must stand above its base.
 */
#include "undo/CommandNames.h"

#include "drawing/DrawRect.h"

namespace {

RectKind kindOf(const CDrawRect* rect)
{
    if (rect->IsLine()) return RectKind::line;
    if (rect->IsEllipse()) return RectKind::ellipse;
    if (rect->IsRoundRectangle()) return RectKind::roundRectangle;
    return RectKind::other;
}

} // namespace

UINT PickObjectStringId(const CDrawObj* pObj, std::initializer_list<ObjectNameRow> rows)
{
    if (!pObj) return 0;
    for (const ObjectNameRow& row : rows) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(row.lpszClassName);
        // A class name that is not registered skips its row instead of failing the search.
        if (!cls || !pObj->IsKindOf(cls)) continue;
        if (row.kind == RectKind::any) return row.nStringId;
        auto* rect = dynamic_cast<const CDrawRect*>(pObj);
        if (rect && kindOf(rect) == row.kind) return row.nStringId;
    }
    return 0;
}

CString PickObjectName(const CDrawObj* pObj, std::initializer_list<ObjectNameRow> rows)
{
    CString name;
    if (UINT id = PickObjectStringId(pObj, rows)) name.LoadString(id);
    return name;
}
