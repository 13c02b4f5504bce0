/*
 * Builds step texts from the string table and the installed resource types.
 */
#include "undo/CommandText.h"

#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/ResType.h"

CString LoadCommandString(UINT nId)
{
    CString s;
    if (nId) s.LoadString(nId);
    return s;
}

CString GetResTypeDisplayName(int nTypeId)
{
    // Without a data manager the name is empty, as for a type that is not found.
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
