// A stencil: a mask picture that gives a photo a free outline (white shows the photo, black the
// page behind it, grey blends).
#pragma once

#include "resources/OVObj.h"

class CStencil : public COVObj
{
    DECLARE_SERIAL(CStencil)
public:
    CStencil() = default;
    ~CStencil() override;

    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override { return m_pMask != nullptr; }
    void SerializeContent(CArchive& ar) override;
    COVObj* Clone() const override;
    BOOL Load() override { return m_pMask ? TRUE : LoadPicture(); }
    BOOL LoadFromScratch(DWORD hRecord, DWORD& dwOffset) override;
    BOOL SaveToScratch(DWORD& hRecord, DWORD& dwOffset) override;
    void SerializeFull(CArchive& ar, BOOL bWithPicture) override;

    // Reads the file again; a compressed bitmap is refused with a message, 1- and 4-bit
    // pictures are widened to 8 bits.
    BOOL LoadPicture();
    CPictureInfo* GetPicture() const { return m_pMask; }
    void SetPicture(CPictureInfo* p);
    // Differs for every mask picture this or any other stencil has held, so a part scaled from
    // one is never taken for a part of a later one.
    unsigned long long GetPictureSerial() const { return m_nSerial; }
    CString GetCategory() const { return m_strCategory; }
    DWORD GetScratchSize() const { return m_pMask ? 4 + m_pMask->GetSize() : 0; }

    // An 8-bit copy of a 1- or 4-bit picture: one index byte per pixel, the colour table padded
    // with white to 256 entries. Null for other depths.
    static CPictureInfo* WidenToEightBits(const CPictureInfo& source);

private:
    CString m_strCategory;
    CPictureInfo* m_pMask = nullptr;
    unsigned long long m_nSerial = NextSerial();

    static unsigned long long NextSerial();
};
