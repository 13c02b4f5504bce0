// A photo on a page: the picture resource with its stencil and frame, the picture effects the user
// applied, and a display copy of the effected photo reduced to fit 600 x 600 pixels from which
// the screen and previews draw. Printing draws photos larger than that from a full-resolution
// effected copy made for the one call.
#pragma once

#include "drawing/DrawObj.h"
#include "drawing/EffectList.h"

class CEffect;
class CPicture;
class CPictureInfo;
class CStencil;

class CDrawPicture : public CDrawObj
{
    DECLARE_SERIAL(CDrawPicture)
public:
    // The longest side of the display picture.
    static constexpr int kDisplaySize = 600;

    CDrawPicture();
    // Takes over the picture (null allowed).
    CDrawPicture(const CRect& position, CPicture* pPicture);
    ~CDrawPicture() override;

    void Serialize(CArchive& ar) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawShape(CDC* pDC) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    CDrawObj* Clone() override;
    bool LoadFromScratch(DWORD dwHandle, DWORD dwOffset) override;
    bool SaveToScratch(DWORD& dwHandle, DWORD& dwOffset) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    void DeleteFrame() override;
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    void CommitTrackRect() override;

    CPicture* GetPicture() const { return m_pPicture; }
    // Null keeps the current picture.
    void SetPicture(CPicture* pPicture);
    CPicture* DetachPicture();
    bool HasPictureStencil() const;
    bool HasPictureFrame() const;
    void SetStencil(CStencil* pStencil);
    void SetFrame(CMat* pFrame);
    CStencil* DetachStencil();
    CMat* DetachFrame();
    void DeleteStencil();

    // Takes over the picture; unless bKeep, one larger than 600 pixels is replaced by a reduced
    // copy.
    void SetDisplayDib(CPictureInfo* pPicture, bool bKeep);
    CPictureInfo* GetDisplayDib() const { return m_pDisplayDib; }
    CPictureInfo* DetachDisplayDib();
    bool HasDisplayDib() const { return m_pDisplayDib != nullptr; }
    // The display picture from the photo (effected when asked); false without photo data or when
    // the effected copy holds none, leaving no display picture.
    bool BuildDisplayDib(bool bApplyEffects);
    bool RefreshDisplayDib(bool bApplyEffects);
    const CArray<CEffect*, CEffect*>& GetEffects() const { return m_effects.GetArray(); }
    void SetEffects(const CArray<CEffect*, CEffect*>& effects) { m_effects.CopyFrom(effects); }
    void ClearEffects() { m_effects.Clear(); }
    // Lays out the rotated copy for the position and angle, unless bQuick also frame and stencil.
    void UpdateRendering(bool bQuick);
    bool IsPictureLoaded() const;

private:
    // The effected photo at its own size, or null (with a beep when the effects left no data).
    CPictureInfo* EffectedCopy(bool bApplyEffects) const;

    CPicture* m_pPicture = nullptr;
    CEffectList m_effects;
    CPictureInfo* m_pDisplayDib = nullptr;
};
