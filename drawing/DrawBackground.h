// A page's background: the background resource (plain or design paper) and what the user did to
// its picture in the effects editor, the applied effects and the resulting picture, which then
// takes the resource's place on the page. Never part of a page's object list; the page draws it
// first and writes it as an element of its own.
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/EffectList.h"

class CBackground;
class CPictureInfo;

class CDrawBackground : public CDrawObj
{
    DECLARE_SERIAL(CDrawBackground)
public:
    CDrawBackground();
    // Takes over the background (null allowed).
    explicit CDrawBackground(CBackground* pBackground);
    ~CDrawBackground() override;

    CDrawObj* Clone() override;
    bool LoadFromScratch(DWORD dwHandle, DWORD dwOffset) override;
    bool SaveToScratch(DWORD& dwHandle, DWORD& dwOffset) override;
    // Loads the resource's picture; the display picture is made from it with the effects when
    // there are effects and none is held yet.
    bool LoadResources() override;
    // The resource's "path", "relpath", "tile" (and "format") on the page's background element;
    // with a document also the applied effects as its child "effects". Nothing without a
    // resource.
    virtual void WriteBackgroundXml(IXMLElement* pElem, IXMLDocument* pDoc = nullptr);
    // The applied effects from the page's background element; none without "effects".
    void ReadEffectsXml(IXMLElement* pElem);

    CBackground* GetBackground() const { return m_pBackground; }
    // Null keeps the current one; otherwise the old one is deleted.
    void SetBackground(CBackground* pBackground);
    // The display picture over the page rectangle when there is one, else the resource's own
    // picture; true when nothing needed drawing.
    bool DrawBackground(CDC* pDC, const CRect& rcPage, const CRect& rcPart);

    const CArray<CEffect*, CEffect*>& GetEffects() const { return m_effects.GetArray(); }
    void SetEffects(const CArray<CEffect*, CEffect*>& effects) { m_effects.CopyFrom(effects); }
    void ClearEffects() { m_effects.Clear(); }
    CPictureInfo* GetDisplayDib() const { return m_pDisplayDib; }
    void SetDisplayDib(CPictureInfo* pPicture);
    CPictureInfo* DetachDisplayDib();

private:
    CBackground* m_pBackground = nullptr;
    CEffectList m_effects;
    CPictureInfo* m_pDisplayDib = nullptr;
};
