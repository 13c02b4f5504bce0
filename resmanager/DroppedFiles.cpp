/*
 * Reads the paths out of a desktop drop and, as a separate step, turns such paths into objects of
 * one album. The two functions share no state: a caller hands the list from the first to the
 * second. Missing or empty input ends either of them early.
 */
#include "resmanager/DroppedFiles.h"

#include "core/PathUtils.h"
#include "platform/user/Clipboard.h"
#include "platform/user/OleDropTarget.h"
#include "res/resource.h"
#include "resmanager/ResManagerMessages.h"
#include "resources/AlbumBatch.h"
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
        // The returned length leaves out the terminating null, so a path of 12 characters needs a
        // buffer of 13.
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        std::vector<char> name(length + 1);
        DragQueryFile(drop, i, name.data(), length + 1);
        paths.emplace_back(name.data());
    }
    // The paths are copies by now; drop must not be used after this release.
    ReleaseStgMedium(&medium);
    return paths;
}

void ImportFilesIntoAlbum(CResType* pType, COVAlbum* pAlbum, const std::vector<CString>& paths, HWND hFrame,
                          const std::function<void(COVObj*)>& added)
{
    if (!g_pDataManager || !pAlbum || paths.empty()) return;
    // One file the album could not find again refuses the whole lot, before anything is added.
    for (const CString& path : paths)
        if (!CheckStorablePath(path)) return;
    CString title;
    title.LoadString(IDS_RM_NO_TITLE);
    CAlbumBatch batch(pAlbum, int(paths.size()), [&](int i) -> COVObj* {
        COVObj* obj = g_pDataManager->CreateObjectFromFile(pType, TRUE, TRUE, paths[size_t(i)]);
        if (obj) obj->SetTitle(title);
        return obj;
    });
    batch.Run(hFrame, RMM_PROGRESS_ADVANCE, 0, 0, added);
}
