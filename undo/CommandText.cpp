#include "undo/CommandText.h"

#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/ResType.h"
#include "specials/DrawCounter.h"

ECommandObjectKind GetCommandObjectKind(CDrawObj* pObj)
{
    if (!pObj) return ECommandObjectKind::none;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawPicture))) return ECommandObjectKind::picture;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawUserData))) return ECommandObjectKind::userData;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawClipart))) return ECommandObjectKind::clipart;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawOutline))) return ECommandObjectKind::outline;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawText))) return ECommandObjectKind::text;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawCounter))) return ECommandObjectKind::counter;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawGroup))) return ECommandObjectKind::group;
    if (pObj->IsKindOf(RUNTIME_CLASS(CDrawPoly))) return ECommandObjectKind::polygon;
    if (CDrawRect* pRect = DYNAMIC_DOWNCAST(CDrawRect, pObj)) {
        if (pRect->IsLine()) return ECommandObjectKind::line;
        if (pRect->IsEllipse()) return ECommandObjectKind::ellipse;
        if (pRect->IsRoundRectangle()) return ECommandObjectKind::roundRectangle;
        return ECommandObjectKind::rectangle;
    }
    return ECommandObjectKind::other;
}

CString LoadCommandString(UINT nId)
{
    CString s;
    if (nId) s.LoadString(nId);
    return s;
}

CString GetResTypeDisplayName(int nTypeId)
{
    if (!g_pDataManager) return CString();
    CResType* pType = g_pDataManager->FindResType((ResTypeId)nTypeId);
    return pType ? pType->GetName() : CString();
}

CString FormatAppliedTo(const CString& strKind, const CString& strDetail)
{
    CString s;
    s.Format(LoadCommandString(IDS_UNDO_APPLIED_TO), (const char*)strKind, (const char*)strDetail);
    return s;
}
