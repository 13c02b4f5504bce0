// A page background: one picture stretched over the page or repeated as tiles.
#pragma once

#include "platform/mfc/Rect.h"
#include "resources/OVObj.h"

class CBackground : public COVObj
{
    DECLARE_SERIAL(CBackground)
public:
    CBackground() = default;
    // Stores the path as the url and loads the picture at once.
    explicit CBackground(LPCTSTR lpszPath);
    ~CBackground() override;

    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override;
    void SerializeContent(CArchive& ar) override;
    COVObj* Clone() const override;
    void ExchangeXml(BOOL bRead) override;
    BOOL Load() override;
    void Unload() override;
    BOOL LoadFromScratch(DWORD hRecord, DWORD& dwOffset) override;
    BOOL SaveToScratch(DWORD& hRecord, DWORD& dwOffset) override;
    void SerializeFull(CArchive& ar, BOOL bWithPicture) override;
    // The attributes of a page's background element: "path", "relpath", "tile".
    virtual void WriteXmlAttributes(IXMLElement* pElem);
    virtual void ReadXmlAttributes(IXMLElement* pElem);

    BOOL IsTile() const { return m_bTile; }
    void SetTile(BOOL b) { m_bTile = b != FALSE; }
    CString GetCategory() const { return m_strCategory; }
    CPictureInfo* GetPicture() const { return m_pPicture; }
    // Keeps the holder without freeing a previous one.
    void SetPicture(CPictureInfo* p) { m_pPicture = p; }

    BOOL Draw(HDC hDC, const CRect& rcDest, const CRect& rcVisible);
    // Set by the print manager while it draws a page's objects into its page memory device
    // context for printing or the print preview: stretched backgrounds are then drawn for
    // output (area-averaged at printer resolution, limited to the visible part).
    static void SetRenderingPage(BOOL bRendering) { s_bRenderingPage = bRendering; }
    static BOOL IsRenderingPage() { return s_bRenderingPage; }
    void DrawThumbnail(HDC hDC, const CRect& rcTarget);

protected:
    // The copy's own fields from this one (Clone of either class).
    void CopyBackgroundInto(CBackground* pCopy) const;
    void DrawTiled(HDC hDC, const CRect& rcVisible);
    void DrawStretched(HDC hDC, const CRect& rcDest);

    static BOOL s_bRenderingPage;

    CString m_strCategory;
    CPictureInfo* m_pPicture = nullptr;
    bool m_bTile = false;
};
