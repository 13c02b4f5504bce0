// A clipart on a page: a picture with a transparency mask, optionally shown in the window of a
// mat laid on top. A turned clipart draws from a masked picture rendered once for its size and
// angle; an unturned one stretches the clipart's own.
#pragma once

#include "core/MaskedPicture.h"
#include "drawing/DrawObj.h"
#include "resources/KeptPixels.h"

class CClipart;

class CDrawClipart : public CDrawObj
{
    DECLARE_SERIAL(CDrawClipart)
public:
    CDrawClipart();
    // Takes over the clipart (null allowed).
    CDrawClipart(const CRect& position, CClipart* pClipart);
    ~CDrawClipart() override;

    void Serialize(CArchive& ar) override;
    bool Draw(const CRect& clip, CDC* pDC) override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawShape(CDC* pDC) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    // Keeps the tracked clipart at least 21 x 21 page units.
    void TrackTo(const CRect& rect, CTemplatesView* pView) override;
    CDrawObj* Clone() override;
    bool LoadFromScratch(DWORD dwHandle, DWORD dwOffset) override;
    bool SaveToScratch(DWORD& dwHandle, DWORD& dwOffset) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    // The clipart (in its mat's window, the mat over it) in the rectangles its turned bounds map
    // to: page units scaled and moved to the destination's left and top, then mirrored at its
    // right edge (option 1) and turned half round its centre (option 4).
    void DrawAsPath(CDC* pDC, const CRect* pDest, double dScaleX, double dScaleY, DWORD dwOptions) override;
    CMat* GetFrame() override { return m_pFrame; }
    void DeleteFrame() override;
    bool HasFrame() override { return m_pFrame != nullptr; }
    bool LoadResources() override;
    bool SetAngle(int nAngle) override;
    // Also for a locked clipart.
    void SetTrackRect(const CRect& rect) override;
    void CommitTrackRect() override;

    CClipart* GetClipart() const { return m_pClipart; }
    // Null keeps the current clipart.
    void SetClipart(CClipart* pClipart);
    CClipart* DetachClipart();
    bool HasClipartFrame() const { return m_pFrame != nullptr; }
    void SetFrame(CMat* pFrame);
    CMat* DetachFrame();
    void UpdateRendering();
    void UpdateFrameLayout();
    bool IsPictureLoaded() const;
    const CMaskedPicture& GetRendered() const { return m_rendered; }

private:
    bool FrameLoaded() const;
    bool EllipticFrame() const;
    // The picture in the mat's window (clipped to the ellipse, which it deletes, when there is
    // one), then the mat over it at its rectangle.
    void DrawInMat(CDC* pDC, const CRect& rcWindow, HRGN hEllipse, const CRect& rcMat);
    void DrawFrame(HDC hdc, const CRect& target, BOOL bHighQuality) const;
    // Draws the masked pair on a plain surface from its parts kept for this size and visible
    // part at the device's scale, in one pass; false (nothing drawn) on other devices.
    bool DrawKept(HDC hdc, const CPictureInfo& image, const CPictureInfo& mask, bool bTurned, const CRect& rcFull,
                  const CRect& rcVisible);

    // The mask and image parts of the last draw on a plain surface, as the device scales them.
    CKeptPixels m_kept;

    CClipart* m_pClipart = nullptr;
    CMat* m_pFrame = nullptr;
    CMaskedPicture m_rendered;
};
