// A picture object: one raster picture, optionally with a mat drawn around it and a stencil that
// gives it a free outline. Renders into a page rotated and blended, keeps its scaled pictures
// and masks between paints, and swaps its picture data to the scratch file.
#pragma once

#include "platform/mfc/Rect.h"
#include "resources/KeptPixels.h"
#include "resources/Mat.h"
#include "resources/OVObj.h"
#include "resources/Stencil.h"

#include <vector>

class CPicture : public COVObj
{
    DECLARE_SERIAL(CPicture)
public:
    CPicture() = default;
    // Stores the path as the url and reads the picture at once.
    explicit CPicture(LPCTSTR lpszPath);
    ~CPicture() override;

    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override;
    void SerializeContent(CArchive& ar) override;
    COVObj* Clone() const override;
    BOOL Load() override { return LoadPicture(FALSE); }
    void Unload() override;
    BOOL LoadFromScratch(DWORD hRecord, DWORD& dwOffset) override;
    BOOL SaveToScratch(DWORD& hRecord, DWORD& dwOffset) override;
    void SerializeFull(CArchive& ar, BOOL bWithPicture) override;

    BOOL LoadPicture(BOOL bForce);
    BOOL HasPicture() const { return m_pPicture != nullptr; }
    CPictureInfo* GetPictureInfo() const { return m_pPicture; }
    void SetPictureInfo(CPictureInfo* p);
    int GetWidth() const;
    int GetHeight() const;
    CString GetCategory() const { return m_strCategory; }

    void SetStencil(CStencil* p);
    void SetFrame(CMat* p);
    void DeleteStencil() { SetStencil(nullptr); }
    void DeleteFrame() { SetFrame(nullptr); }
    CStencil* DetachStencil();
    CMat* DetachFrame();
    BOOL HasStencil() const { return m_pStencil != nullptr; }
    BOOL HasFrame() const { return m_pFrame != nullptr; }
    CStencil* GetStencil() const { return m_pStencil; }
    CMat* GetFrame() const { return m_pFrame; }

    CPictureInfo* GetRendered() const { return m_pRendered; }
    CPictureInfo* GetRotationMask() const { return m_pRotationMask; }
    CPictureInfo* GetShapeMask() const { return m_pShapeMask; }
    // Store without freeing the previous holder (the caller took it).
    BOOL SetRendered(CPictureInfo* p)
    {
        DropScaledParts();
        m_pRendered = p;
        return TRUE;
    }
    BOOL SetRotationMask(CPictureInfo* p)
    {
        DropScaledParts();
        m_pRotationMask = p;
        return TRUE;
    }

    BOOL PrepareScaled(const CPictureInfo* pSource, const CRect& rcTarget, int nAngle, BOOL bKeepMasks);
    void BuildShapeMask(CSize size, int nAngle);
    void Draw(HDC hDC, const CPictureInfo* pDisplay, const CRect& rcTarget, const CRect& rcClip, int nAngle,
              BOOL bHighQuality);
    void DrawPreview(HDC hDC, const CRect& rcTarget);
    // Forgets the scaled picture and mask parts kept from the last blended draw; called whenever
    // the display picture that is drawn changes outside this object.
    void DropScaledParts();

private:
    bool FrameLoaded() const { return m_pFrame && m_pFrame->IsLoaded(); }
    bool StencilLoaded() const { return m_pStencil && m_pStencil->IsLoaded(); }
    bool EllipticOpening() const;
    // Picture and mask sections of the visible part blended over the device's pixels.
    // nMaskSerial names a mask this object does not own (the stencil's), else 0.
    bool DrawBlended(HDC hDC, const CPictureInfo& picture, const CPictureInfo& mask, unsigned long long nMaskSerial,
                     const CRect& rcDraw, const CRect& rcVisible, BOOL bHighQuality);

    // What a blended draw computes from the object alone, kept for the next draw of the same
    // part: the scaled picture and mask parts, the blended result and the section the device's
    // pixels are copied into. The sources are recognised by holder and data block.
    struct ScaledParts
    {
        const CPictureInfo* source = nullptr;
        const BYTE* sourceData = nullptr;
        const CPictureInfo* mask = nullptr;
        const BYTE* maskData = nullptr;
        unsigned long long maskSerial = 0;
        CSize whole{0, 0};
        CRect part{0, 0, 0, 0};
        BOOL highQuality = FALSE;
        CPictureInfo* picture = nullptr;
        CPictureInfo* maskPart = nullptr;
        CPictureInfo* blended = nullptr;
        HBITMAP section = nullptr;
        void* sectionBits = nullptr;
        // The parts as a plain surface blends them: 32-bit rows top-down and the mask's bytes.
        std::vector<DWORD> rows;
        std::vector<BYTE> alpha;
    };
    ScaledParts m_parts;
    // The straight or turned picture without stencil as the device draws it.
    CKeptPixels m_kept;
    CPictureInfo* m_pShapeMask = nullptr;
    CPictureInfo* m_pRotationMask = nullptr;
    CString m_strCategory;
    CPictureInfo* m_pPicture = nullptr;
    CPictureInfo* m_pRendered = nullptr;
    CStencil* m_pStencil = nullptr;
    CMat* m_pFrame = nullptr;
};
