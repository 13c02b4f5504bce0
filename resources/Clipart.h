// A clipart: a picture with a transparency mask, drawn so that only its opaque pixels cover the
// page. The mask comes from the file's alpha channel, a ".msk" bitmap beside the file, or is
// white all over.
#pragma once

#include "platform/mfc/Rect.h"
#include "resources/OVObj.h"

class CClipart : public COVObj
{
    DECLARE_SERIAL(CClipart)
public:
    CClipart() = default;
    // Stores the path as the url and loads the picture at once.
    explicit CClipart(LPCTSTR lpszPath);
    ~CClipart() override;

    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override { return m_pImage && m_pMask; }
    void SerializeContent(CArchive& ar) override;
    COVObj* Clone() const override;
    BOOL Load() override;
    void Unload() override;
    BOOL LoadFromScratch(DWORD hRecord, DWORD& dwOffset) override;
    BOOL SaveToScratch(DWORD& hRecord, DWORD& dwOffset) override;
    void SerializeFull(CArchive& ar, BOOL bWithPicture) override;

    BOOL LoadFromFile();
    // The mask for the loaded image: the alpha of a metafile, the ".msk" file, or all white.
    CPictureInfo* BuildMask();
    void Draw(HDC hDC, const CRect& rcDest, const CRect& rcVisible, BOOL bHighQuality);
    void DrawOpaque(HDC hDC, const CRect& rcTarget);

    CPictureInfo* GetPicture() const { return m_pImage; }
    CPictureInfo* GetMask() const { return m_pMask; }
    CSize GetPictureSize() const;
    int GetPictureWidth();
    int GetPictureHeight();
    CString GetCategory() const { return m_strCategory; }
    DWORD GetScratchSize() const;

protected:
    void CopyClipartInto(CClipart* pCopy) const;
    void StoreMaskedPicture(CArchive& ar) const;
    void LoadMaskedPicture(CArchive& ar);

    CString m_strCategory;
    // The masked picture: image part and mask part.
    CPictureInfo* m_pImage = nullptr;
    CPictureInfo* m_pMask = nullptr;
};
