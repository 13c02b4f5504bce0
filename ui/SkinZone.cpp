/*
 * Manages a zone's picture, fits its rectangle to the owner's size and adds its shape to a region.
 * AddToRegion works from the current rectangle, so Recalc for the new size comes before it.
 */
#include "ui/SkinZone.h"

#include "platform/base/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "ui/SkinFunctions.h"
#include "ui/SkinPictureOps.h"

CSkinZone::~CSkinZone()
{
    if (m_bOwned) delete m_pPicture;
}

void CSkinZone::SetPicture(CPictureInfo* pPicture, bool bOwned)
{
    // Setting the same picture again only changes who owns it.
    if (m_bOwned && m_pPicture != pPicture) delete m_pPicture;
    m_pPicture = pPicture;
    m_bOwned = bOwned;
}

void CSkinZone::Recalc(SIZE designSize, SIZE newSize)
{
    if (SkinRectFunction f = FindSkinFunction(m_strZoneDll, m_strZoneFn))
        m_rcCurrent = f(designSize, newSize, m_rcDesign);
}

void CSkinZone::AddToRegion(HRGN hRgn) const
{
    if (!m_pPicture || !m_pPicture->IsValid()) return;
    int w = m_rcCurrent.right - m_rcCurrent.left, h = m_rcCurrent.bottom - m_rcCurrent.top;
    HRGN shape = m_crTransparent == 0 ? CreateRectRgn(0, 0, w, h)
                                      : CreateSkinPictureRegion(*m_pPicture, w, h, m_crTransparent, 0x101010);
    if (!shape) {
        CString msg;
        msg.Format(" hrgn %d %d ", w, h);
        MessageBox(nullptr, msg, "", MB_OK);
        return;
    }
    // The shape is built at 0,0 and moved to the zone's place here.
    OffsetRgn(shape, m_rcCurrent.left, m_rcCurrent.top);
    CombineRgn(hRgn, hRgn, shape, RGN_OR);
    // CombineRgn copies the shape, so the temporary region is freed here.
    DeleteObject(shape);
}
