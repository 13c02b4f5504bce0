#include "resmanager/DroppedFiles.h"

#include "platform/user/Clipboard.h"
#include "platform/user/OleDropTarget.h"
#include "res/resource.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"

std::vector<CString> DroppedFilePaths(COleDataObject* pDataObject)
{
    std::vector<CString> paths;
    if (!pDataObject || !pDataObject->IsDataAvailable(CF_HDROP)) return paths;
    STGMEDIUM medium;
    FORMATETC format;
    format.cfFormat = CF_HDROP;
    if (!pDataObject->GetData(CF_HDROP, &medium, &format)) return paths;
    auto drop = reinterpret_cast<HDROP>(medium.hGlobal);
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        std::vector<char> name(length + 1);
        DragQueryFile(drop, i, name.data(), length + 1);
        paths.emplace_back(name.data());
    }
    ReleaseStgMedium(&medium);
    return paths;
}

COVObj* ImportFileIntoAlbum(CResType* pType, COVAlbum* pAlbum, const CString& strPath, bool& bMade)
{
    bMade = false;
    COVObj* obj = g_pDataManager && pAlbum ? g_pDataManager->CreateObjectFromFile(pType, TRUE, TRUE, strPath) : nullptr;
    if (!obj) return nullptr;
    bMade = true;
    CString title;
    title.LoadString(IDS_RM_NO_TITLE);
    obj->SetTitle(title);
    if (pAlbum->AddObject(obj)) return obj;
    g_pDataManager->ReleaseObject(obj);
    return nullptr;
}
