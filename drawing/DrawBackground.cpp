/*
 * Holds a background resource, a list of effects and an optional finished picture, and paints the
 * finished picture in preference to the resource. LoadResources makes that picture from the
 * effects when none is held. Later changes to the effects or the resource do not touch it, so it
 * stays on show until it is replaced or detached. The resource and the picture are owned here and
 * deleted with the object.
 */
#include "drawing/DrawBackground.h"

#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "plugins/common/PictureInfo.h"
#include "resources/Background.h"

IMPLEMENT_SERIAL(CDrawBackground, CDrawObj, 0)

CDrawBackground::CDrawBackground() { SetPlaceholderPenAndBrush(); }

CDrawBackground::CDrawBackground(CBackground* pBackground) : m_pBackground(pBackground) { SetPlaceholderPenAndBrush(); }

CDrawBackground::~CDrawBackground()
{
    delete m_pBackground;
    delete m_pDisplayDib;
}

CDrawObj* CDrawBackground::Clone()
{
    auto* p = new CDrawBackground(m_pBackground ? static_cast<CBackground*>(m_pBackground->Clone()) : nullptr);
    // The effects and the picture they made travel with the copy.
    p->m_effects.CopyFrom(m_effects.GetArray());
    // The copy needs a picture of its own, as each destructor deletes the one it holds.
    if (m_pDisplayDib) p->m_pDisplayDib = m_pDisplayDib->Clone();
    return p;
}

bool CDrawBackground::LoadFromScratch(DWORD dwHandle, DWORD dwOffset)
{
    if (dwHandle == 0 || !m_pBackground) return false;
    return m_pBackground->LoadFromScratch(dwHandle, dwOffset) != FALSE;
}

bool CDrawBackground::SaveToScratch(DWORD& dwHandle, DWORD& dwOffset)
{
    return m_pBackground && m_pBackground->SaveToScratch(dwHandle, dwOffset) != FALSE;
}

bool CDrawBackground::LoadResources()
{
    if (!m_pBackground) return true;
    if (!m_pBackground->Load()) return false;
    // Effects read with the page show as soon as the picture they change is there.
    if (!m_pDisplayDib && m_effects.GetCount() > 0) {
        // A null or invalid result is dropped, and the page then shows the resource's own picture.
        CPictureInfo* shown = m_effects.Apply(m_pBackground->GetPicture());
        if (shown && shown->IsValid())
            m_pDisplayDib = shown;
        else
            delete shown;
    }
    return true;
}

void CDrawBackground::WriteBackgroundXml(IXMLElement* pElem, IXMLDocument* pDoc)
{
    if (!m_pBackground || !pElem) return;
    m_pBackground->WriteXmlAttributes(pElem);
    m_effects.WriteXml(pDoc, pElem);
}

void CDrawBackground::ReadEffectsXml(IXMLElement* pElem) { m_effects.ReadXml(pElem); }

void CDrawBackground::SetBackground(CBackground* pBackground)
{
    if (!pBackground || pBackground == m_pBackground) return;
    delete m_pBackground;
    m_pBackground = pBackground;
}

bool CDrawBackground::DrawBackground(CDC* pDC, const CRect& rcPage, const CRect& rcPart)
{
    if (m_pDisplayDib) {
        m_pDisplayDib->DrawPart(pDC, rcPage, rcPart, SRCCOPY, FALSE);
        return true;
    }
    if (m_pBackground) return m_pBackground->Draw(pDC->GetSafeHdc(), rcPage, rcPart) != FALSE;
    return true;
}

void CDrawBackground::SetDisplayDib(CPictureInfo* pPicture)
{
    // The same pointer must stop here, since the delete below would destroy the picture being set.
    // Null is accepted and brings the resource's own picture back.
    if (pPicture == m_pDisplayDib) return;
    delete m_pDisplayDib;
    m_pDisplayDib = pPicture;
}

CPictureInfo* CDrawBackground::DetachDisplayDib()
{
    CPictureInfo* p = m_pDisplayDib;
    m_pDisplayDib = nullptr;
    return p;
}
