// A page's rendered gradient for one fill-effect description: a 240 x 240, 24-bit picture that
// the shape renderers stretch over their shapes, counted by the objects that use it.
#pragma once

#include "drawing/FillEffectInfo.h"
#include "platform/mfc/Object.h"

class CDC;
class CPictureInfo;
class IXMLDocument;
class IXMLElement;

class CFillEffect : public CObject
{
    DECLARE_DYNCREATE(CFillEffect)
public:
    enum { kSize = 240 };

    CFillEffect() = default;
    // Count 1; with bRender the gradient is made at once.
    CFillEffect(const CFillEffectInfo& info, bool bRender);
    ~CFillEffect() override;
    CFillEffect(const CFillEffect&) = delete;
    CFillEffect& operator=(const CFillEffect&) = delete;

    CFillEffectInfo GetFillInfo() const { return m_info; }
    int GetType() const { return m_info.m_nType; }
    COLORREF GetColor1() const { return m_info.m_crColor1; }
    COLORREF GetColor2() const { return m_info.m_crColor2; }
    const CPictureInfo* GetPicture() const { return m_pPicture; }
    // The gradient stretched over rect (logical units) with SRCCOPY, as GetPicture()->Draw(pDC,
    // rect, SRCCOPY, FALSE) draws it; false without a gradient or when the device refuses it.
    BOOL DrawPicture(CDC* pDC, const RECT& rect) const;
    int GetRefCount() const { return m_nRefCount; }

    CFillEffect* AddRef()
    {
        ++m_nRefCount;
        return this;
    }
    // Never deletes the record; its page does when it is no longer referenced.
    void Release() { --m_nRefCount; }
    bool IsReferenced() const { return m_nRefCount > 0; }

    // Builds the gradient when there is none yet; types other than 1 and 2 get none.
    void Render();
    // Count 0, the same description, a copy of the picture.
    CFillEffect* Clone() const;

    // The element "fill_effect" ("type", "color1", "color2"), not attached; null when the
    // document refuses it.
    IXMLElement* WriteXml(IXMLDocument* pDoc, void* pUnused) const;
    // The element "fill_effect" of a description with its type under the given attribute name
    // (the draw objects' own form names it "id"), not attached; null when the document refuses it.
    static IXMLElement* WriteElement(IXMLDocument* pDoc, const CFillEffectInfo& info, const char* typeAttribute);
    // Each attribute that is present, the type from "type" or, in elements written before it had
    // that name, from "id"; nothing for a null element.
    void ReadXml(IXMLElement* pElement);

private:
    int m_nRefCount = 0;
    CFillEffectInfo m_info;
    CPictureInfo* m_pPicture = nullptr;
    // One row of the gradient (type 1: every row alike) or one column (type 2: every row of one
    // colour), made with the picture.
    CPictureInfo* m_pStrip = nullptr;
    void makeStrip();
};
