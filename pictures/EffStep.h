// One step of a picture-effects project: the effect applied and the picture it gave.
#pragma once

#include "platform/mfc/Object.h"

class CEffect;
class CPictureInfo;

class CEffStep : public CObject
{
public:
    // Takes both; the effect may be none for the unchanged picture.
    CEffStep(CEffect* pEffect, CPictureInfo* pPicture);
    ~CEffStep() override;
    CEffStep(const CEffStep&) = delete;
    CEffStep& operator=(const CEffStep&) = delete;

    CEffect* GetEffect() const { return m_pEffect; }
    CPictureInfo* GetPicture() const { return m_pPicture; }
    // Takes the picture; the old one is deleted.
    void SetPicture(CPictureInfo* pPicture);

private:
    CEffect* m_pEffect;
    CPictureInfo* m_pPicture;
};
