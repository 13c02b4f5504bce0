// A mat (passe-partout): a frame picture laid over a photo, with its mask (".msk": white where
// the frame is opaque) and its frame definition (".frm": the inner window and its shape).
#pragma once

#include "platform/mfc/Rect.h"
#include "resources/OVObj.h"

// Adds a frame, a mask and an inner window to the COVObj resource. The picture pointers are owned
// and may be null, and a clone gets its own copies.
class CMat : public COVObj
{
    DECLARE_SERIAL(CMat)
public:
    CMat() = default;
    ~CMat() override;

    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override;
    void SerializeContent(CArchive& ar) override;
    COVObj* Clone() const override;
    BOOL Load() override;
    void Unload() override;
    CPictureInfo* LoadPictureCopy() override { return LoadOwnPicture(0); }
    BOOL LoadFromScratch(DWORD hRecord, DWORD& dwOffset) override;
    BOOL SaveToScratch(DWORD& hRecord, DWORD& dwOffset) override;
    void SerializeFull(CArchive& ar, BOOL bWithPicture) override;

    BOOL LoadFrame();
    BOOL LoadMask();
    BOOL LoadFrameNumbers();

    // This getter and the next three lend their pointers: a later Unload or PrepareScaled may
    // delete what they returned.
    CPictureInfo* GetFramePicture() const { return m_pFrame; }
    CPictureInfo* GetMaskPicture() const { return m_pMask; }
    CPictureInfo* GetScaledFrame() const { return m_pScaledFrame; }
    CPictureInfo* GetScaledMask() const { return m_pScaledMask; }
    int GetInnerLeft() const { return m_rcInner.left; }
    int GetInnerTop() const { return m_rcInner.top; }
    // An unread inner rectangle, -1 on every side, gives 0.
    int GetInnerWidth() const { return m_rcInner.right - m_rcInner.left; }
    int GetInnerHeight() const { return m_rcInner.bottom - m_rcInner.top; }
    CRect GetInnerRect() const { return m_rcInner; }
    CString GetDefinitionText() const { return m_strInnerShape; }
    CString GetCategory() const { return m_strCategory; }
    int GetFrameWidth();
    int GetFrameHeight();

    // Turns scaled copies of the pictures for Draw; it has to run again when the target size or
    // the angle changes.
    BOOL PrepareScaled(const CRect& rcTarget, int nAngle);
    CRect MapInnerRect(const CRect& rcTarget);
    void Draw(HDC hDC, const CRect& rcTarget, const CRect& rcVisible, BOOL bResample);
    void DrawThumbnail(HDC hDC, const CRect& rcTarget);
    DWORD GetScratchSize() const;

private:
    void FreePrepared();

    // Turned copies made by PrepareScaled; null for an unturned mat.
    CPictureInfo* m_pScaledFrame = nullptr;
    CPictureInfo* m_pScaledMask = nullptr;
    CPictureInfo* m_pFrame = nullptr;
    CPictureInfo* m_pMask = nullptr;
    // All sides are -1 until LoadFrameNumbers or SerializeFull has read real values.
    CRect m_rcInner{-1, -1, -1, -1};
    CString m_strCategory;
    // The text from the seventh line of the definition file.
    CString m_strInnerShape;
};
