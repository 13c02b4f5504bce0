// The crossword object: a grid generated from its crossword model.
#pragma once

#include "drawing/DrawObj.h"

class CCrosswordModel;

class CDrawCrosswords : public CDrawObj
{
    DECLARE_DYNAMIC(CDrawCrosswords)
public:
    CDrawCrosswords() = default;
    ~CDrawCrosswords() override;
    CDrawCrosswords(const CDrawCrosswords&) = delete;
    CDrawCrosswords& operator=(const CDrawCrosswords&) = delete;

    CCrosswordModel* GetModel() const { return m_pModel; }
    // Takes the model out without deleting it.
    CCrosswordModel* DetachModel();
    // Replaces the model, deleting the old one; with a model and bRegenerate the grid is
    // generated again.
    void SetModel(CCrosswordModel* pModel, bool bRegenerate);
    int GetGenerateCount() const { return m_nGenerateCount; }

private:
    CCrosswordModel* m_pModel = nullptr;
    int m_nGenerateCount = 0;
};
