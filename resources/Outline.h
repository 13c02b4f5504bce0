// An outline: a line drawing whose enclosed areas can be filled with colours. The bitmap is split
// into areas of connected pixels of equal value; each area is held as region data, so that the
// outline draws and hit-tests at any size without its bitmap.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Rect.h"
#include "resources/OVObj.h"

#include <functional>
#include <vector>

#define OUTLINE_AREA_COUNT 10000

struct COutlineBlock
{
    HGLOBAL hData = nullptr; // RGNDATA: header and rectangles
    DWORD nSize = 0;
    HRGN hRegion = nullptr;
    COutlineBlock* pNext = nullptr;
};

struct COutlineAreaList
{
    COLORREF crColor = 0;
    bool bFilled = false;
    DWORD nCount = 0;
    COutlineBlock* pHead = nullptr;

    COutlineAreaList() = default;
    ~COutlineAreaList() { RemoveAll(); }
    COutlineAreaList(const COutlineAreaList&) = delete;
    COutlineAreaList& operator=(const COutlineAreaList&) = delete;
    void RemoveAll();
    void AddHead(HGLOBAL hData, DWORD nSize);
    void DeleteRegions();
};

struct COutlineAreaState
{
    COLORREF crColor;
    bool bFilled;
};

// One horizontal run of an area: top-down after building, bottom-up rows while labelling.
struct COutlineRun
{
    LONG left, top, right, bottom;
};
typedef std::vector<std::vector<COutlineRun>> COutlineRunLists;

class COutline : public COVObj
{
    DECLARE_SERIAL(COutline)
public:
    COutline();
    explicit COutline(LPCTSTR lpszPath);
    ~COutline() override;

    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override { return m_pBitmap != nullptr; }
    void SerializeContent(CArchive& ar) override;
    COVObj* Clone() const override;
    BOOL Load() override { return LoadPicture(); }
    BOOL LoadFromScratch(DWORD hRecord, DWORD& dwOffset) override;
    BOOL SaveToScratch(DWORD& hRecord, DWORD& dwOffset) override;
    void SerializeFull(CArchive& ar, BOOL bWithPicture) override;

    BOOL LoadPicture();
    CPictureInfo* GetPicture() const { return m_pBitmap; }
    // Takes ownership; the old bitmap is freed.
    void SetPicture(CPictureInfo* p);
    int GetPictureWidth();
    int GetPictureHeight();
    CString GetCategory() const { return m_strCategory; }
    void SetContourOnly(BOOL b) { m_bContourOnly = b != FALSE; }
    BOOL IsContourOnly() const { return m_bContourOnly; }
    int GetBackground() const { return m_nBackground; }
    CSize GetGridSize() const { return m_sizeGrid; }
    const COutlineAreaList* GetArea(int nLabel) const;

    BOOL PrepareAreas(CSize size);
    // False, with a message, when the bitmap has more areas than an outline holds.
    BOOL BuildAreas(CSize size);
    BOOL CheckResize(CSize size);
    void CreateRegions();
    BOOL AllRegionsCreated() const;
    void Draw(HDC hDC, const CRect& rcTarget);
    void DrawScaled(HDC hDC, const CRect& rcTarget);
    void DrawOpaque(HDC hDC, const CRect& rcTarget);

    int FindArea(CPoint pt) const;
    BOOL IsFillableAt(CPoint pt) const;
    BOOL FillAreaAt(CPoint pt, COLORREF crColor);
    BOOL ClearAreaAt(CPoint pt);
    COutlineAreaState GetAreaStateAt(CPoint pt) const;
    BOOL SetAreaStateAt(CPoint pt, const COutlineAreaState& state);
    void MirrorHorizontal(CSize size);
    void FlipVertical(CSize size);
    BOOL IsMirrored() const { return m_bMirrored; }
    BOOL IsFlipped() const { return m_bFlipped; }
    // The mirror flags of a stored outline, set before its areas are built (they are applied then).
    void SetMirrorFlags(BOOL bMirrored, BOOL bFlipped)
    {
        m_bMirrored = bMirrored != FALSE;
        m_bFlipped = bFlipped != FALSE;
    }
    // The colouring of area nLabel (2 .. OUTLINE_AREA_COUNT - 1); false outside that range.
    BOOL SetAreaColor(int nLabel, COLORREF crColor, BOOL bFilled);

    BOOL SaveAreasToScratch(DWORD& hRecord, DWORD& dwOffset);
    BOOL LoadAreasFromScratch(DWORD hRecord, DWORD& dwOffset);
    DWORD GetScratchSize() const;

    // Labels an 8-bit picture into runs per label (label 1 the lines, new labels from 2 on) and
    // the label of its first pixel. False when the labels run out.
    static bool LabelMaskAreas(const CPictureInfo& picture, COutlineRunLists& runs, int& nBackground);

private:
    bool AreasWouldChange(const COutlineRunLists& runs, int nNewBackground) const;
    void BuildAreaRegions(const COutlineRunLists& runs, bool bChanged);
    void CreateAreaRegions(COutlineAreaList& area);
    DWORD AreaBlockSize() const;
    // The area block of the archive and scratch forms.
    std::vector<BYTE> MakeAreaBlock() const;
    // Reads the area block through the reader into the areas (blocks put at the head).
    static bool ReadAreaBlock(const std::function<bool(void*, DWORD)>& read, COutlineAreaList* pAreas);
    void ReportTooManyAreas() const;

    bool m_bBuilt = false;
    // One past the highest area holding blocks (-1: not known yet); areas above it draw nothing.
    mutable int m_nAreaBound = -1;
    int AreaBound() const;
    CSize m_sizeGrid{0, 0};
    bool m_bMirrored = false;
    bool m_bFlipped = false;
    bool m_bContourOnly = false;
    CPictureInfo* m_pBitmap = nullptr;
    CString m_strCategory;
    COutlineAreaList* m_pAreas = nullptr;
    int m_nBackground = -1;
};
