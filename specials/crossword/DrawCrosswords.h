// The crossword object: it holds the crossword model and reads and writes it inside the page's
// XML; the page shows the puzzle through its grid and clue tables, so the object paints nothing.
#pragma once

#include "drawing/DrawObj.h"

class CCrosswordModel;

class CDrawCrosswords : public CDrawObj
{
    DECLARE_SERIAL(CDrawCrosswords)
public:
    CDrawCrosswords() = default;
    explicit CDrawCrosswords(const CRect& position) : CDrawObj(position) {}
    ~CDrawCrosswords() override;
    CDrawCrosswords(const CDrawCrosswords&) = delete;
    CDrawCrosswords& operator=(const CDrawCrosswords&) = delete;

    CCrosswordModel* GetModel() const { return m_pModel; }
    // Takes the model out without deleting it.
    CCrosswordModel* DetachModel();
    // Replaces the model, deleting the old one; with a model and bRegenerate the tables are
    // rebuilt from it.
    void SetModel(CCrosswordModel* pModel, bool bRegenerate);
    int GetGenerateCount() const { return m_nGenerateCount; }

    bool Draw(const CRect& clip, CDC* pDC) override;
    void DrawContent(CDC* pDC, const CRect& rect, int nFlag) override;
    void DrawScaled(CDC* pDC, float fScaleX, float fScaleY) override;
    // At the same position, with a deep copy of the model.
    CDrawObj* Clone() override;
    bool LoadFromScratch(DWORD dwHandle, DWORD dwOffset) override;
    bool SaveToScratch(DWORD& dwHandle, DWORD& dwOffset) override;
    // The base element with the type "crosswords" and the model's "crosswordsobject".
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    // A "crosswordsobject" child replaces the model; without one the object stays as it was.
    void ReadXml(IXMLElement* pElement) override;
    // Makes sure a model exists.
    bool LoadResources() override;

private:
    CCrosswordModel* m_pModel = nullptr;
    int m_nGenerateCount = 0;
};
