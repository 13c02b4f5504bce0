/*
 * Draws skin pictures and makes regions from them, stretching a picture first when its size
 * differs from the wanted one.
 */
#include "ui/SkinPictureOps.h"

#include "platform/gdi/DC.h"
#include "plugins/common/PictureInfo.h"

#include <memory>

void DrawSkinPicture(HDC hdc, const CPictureInfo& picture, const RECT& rc)
{
    if (!picture.IsValid()) return;
    picture.Draw(CDC::FromHandle(hdc), rc, SRCCOPY, FALSE);
}

HRGN CreateSkinPictureRegion(const CPictureInfo& picture, int width, int height, COLORREF key, COLORREF tolerance)
{
    if (!picture.IsValid() || width <= 0 || height <= 0) return nullptr;
    // The height can be negative, as in a top-down bitmap, so its magnitude is compared.
    LONG h = picture.GetHeight() < 0 ? -picture.GetHeight() : picture.GetHeight();
    if (picture.GetWidth() == width && h == height) return picture.CreateRegion(key, tolerance);
    // The stretched copy is needed only until its region exists.
    std::unique_ptr<CPictureInfo> sized(picture.StretchTo(width, height, FALSE));
    return sized ? sized->CreateRegion(key, tolerance) : nullptr;
}
