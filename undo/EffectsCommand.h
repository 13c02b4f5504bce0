#pragma once

#include "platform/mfc/Collections.h"
#include "undo/Command.h"

class CDrawObj;
class CEffect;
class CPictureInfo;

typedef CArray<CEffect*, CEffect*> CEffectArray;

// Gives a picture or a page background another list of picture effects with the display picture
// made with them. Both lists hold the command's own copies.
class CEffectsCommand : public CCommand
{
public:
    CEffectsCommand(CDrawObj* pObj, const CEffectArray& newEffects, CPictureInfo* pNewDisplay);
    ~CEffectsCommand() override;
    CEffectsCommand(const CEffectsCommand&) = delete;
    CEffectsCommand& operator=(const CEffectsCommand&) = delete;

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    void Apply(const CEffectArray& effects, CPictureInfo*& pOut, CPictureInfo* pIn);

    CPictureInfo* m_pNewDisplay;
    CPictureInfo* m_pOldDisplay = nullptr;
    CEffectArray m_oldEffects;
    CEffectArray m_newEffects;
    CDrawObj* m_pObj;
};
