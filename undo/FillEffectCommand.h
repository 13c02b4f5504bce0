#pragma once

#include "drawing/FillEffectInfo.h"
#include "undo/Command.h"

class CDrawObj;
class CXmlPage;

// Gives one shape another two-colour fill effect, through the page's shared fill-effect cache.
class CFillEffectCommand : public CCommand
{
public:
    CFillEffectCommand(CXmlPage* pPage, CDrawObj* pObj, int nType, COLORREF color1, COLORREF color2);

    CString GetName() override;
    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    CFillEffectInfo m_oldEffect{0, (COLORREF)-1, (COLORREF)-1};
    CFillEffectInfo m_newEffect;
    CDrawObj* m_pObj;
    CXmlPage* m_pPage;
};
