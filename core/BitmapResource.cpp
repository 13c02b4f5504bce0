/*
 * Turns a bitmap resource into a device-dependent bitmap: the resource is found and checked as a
 * DIB, converted for the given or the screen device context, and only then put into the caller's
 * object.
 */
#include "core/BitmapResource.h"

#include "plugins/common/PictureInfo.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/user/Resource.h"
#include "platform/user/WinUser.h"

#include <cstdlib>

BOOL LoadBitmapResourceSize(CBitmap* pBitmap, LPCTSTR lpszName, CDC* pDC, int& nWidth, int& nHeight)
{
    if (!pBitmap) return FALSE;
    HRSRC res = FindResource(nullptr, lpszName, RT_BITMAP);
    if (!res) return FALSE;
    const void* data = LockResource(LoadResource(nullptr, res));
    DWORD size = SizeofResource(nullptr, res);
    if (!data || !DibCheckBlock(data, size)) return FALSE;
    const auto* pbi = (const BITMAPINFOHEADER*)data;
    nWidth = pbi->biWidth;
    // A top-down DIB has a negative height, so -200 is reported as 200.
    nHeight = std::abs(pbi->biHeight);
    HDC screen = pDC ? nullptr : ::GetDC(nullptr);
    // The bits follow the header and whatever colour table it has.
    HBITMAP hbm = ::CreateDIBitmap(pDC ? pDC->GetSafeHdc() : screen, pbi, CBM_INIT, DibPixelsPtr(pbi),
                                   (const BITMAPINFO*)pbi, DIB_RGB_COLORS);
    if (screen) ::ReleaseDC(nullptr, screen);
    if (!hbm) return FALSE;
    // The old handle goes first because Attach takes over an object that must not still own one.
    pBitmap->DeleteObject();
    pBitmap->Attach(hbm);
    return TRUE;
}

BOOL LoadBitmapResource(CBitmap* pBitmap, LPCTSTR lpszName, CDC* pDC)
{
    int w, h;
    return LoadBitmapResourceSize(pBitmap, lpszName, pDC, w, h);
}
