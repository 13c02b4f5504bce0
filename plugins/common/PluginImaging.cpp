/*
 * Carries pictures between the holder's packed DIB and the toolkit's bitmap. Towards the holder, a
 * bitmap is either copied through a temporary global block or gives up its own memory. Towards the
 * toolkit, a sound holder is viewed in place or copied. The holders made here are new and belong
 * to the caller.
 */
#include "plugins/common/PluginImaging.h"

#include "platform/base/GlobalMemory.h"
#include "platform/imaging/ImageBasics.h"
#include "plugins/common/PictureInfo.h"

CPictureInfo* PluginPictureFromBitmap(const ToolkitBitmap& bitmap)
{
    HGLOBAL h = ImgToPackedDib(&bitmap);
    if (!h) return nullptr;
    auto* pPicture = new CPictureInfo;
    const void* p = GlobalLock(h);
    BOOL ok = p && pPicture->CopyOutside(p, GlobalSize(h));
    GlobalUnlock(h);
    GlobalFree(h);
    if (!ok) {
        delete pPicture;
        return nullptr;
    }
    return pPicture;
}

CPictureInfo* PluginTakePicture(ToolkitBitmap& bitmap)
{
    size_t bytes = 0;
    BYTE* block = ImgDetachPackedDib(&bitmap, &bytes);
    if (!block) return nullptr;
    // AttachOutside takes the size as a DWORD, so a larger block would be cut short by the cast.
    // The bitmap has already given the block up, so it must be freed here.
    if (bytes > 0xFFFFFFFFu) {
        CPictureInfo::FreeBlock(block);
        return nullptr;
    }
    // A block that fails the check is released by AttachOutside.
    auto* pPicture = new CPictureInfo;
    if (!pPicture->AttachOutside(block, (DWORD)bytes)) {
        delete pPicture;
        return nullptr;
    }
    return pPicture;
}

int PluginViewPicture(const CPictureInfo* pPicture, ToolkitBitmap& bitmap)
{
    if (!pPicture || !pPicture->IsSound()) return IMG_ERR_FILE_FORMAT;
    if (ImgViewPackedDib(&bitmap, pPicture->GetData(), pPicture->GetSize()) == IMG_SUCCESS) return IMG_SUCCESS;
    return ImgFromPackedDib(&bitmap, pPicture->GetData(), pPicture->GetSize(), 0, IMG_ORDER_BGR);
}

int PluginBitmapFromPicture(const CPictureInfo* pPicture, ToolkitBitmap& bitmap)
{
    if (!pPicture || !pPicture->IsSound()) return IMG_ERR_FILE_FORMAT;
    return ImgFromPackedDib(&bitmap, pPicture->GetData(), pPicture->GetSize(), 0, IMG_ORDER_BGR);
}

void PluginStoreAlpha(CPictureInfo*& pAlpha, CPictureInfo* pNew)
{
    if (!pNew) return;
    delete pAlpha;
    pAlpha = pNew;
}
