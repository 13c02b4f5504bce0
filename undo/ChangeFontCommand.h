#pragma once

#include "platform/gdi/Gdi.h"
#include "undo/Command.h"

class CDrawObj;

// Gives a text, counter or user-data object another font.
class CChangeFontCommand : public CCommand
{
public:
    CChangeFontCommand(CDrawObj* pObj, LOGFONT newFont);

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

private:
    bool Read(LOGFONT& lf) const;
    bool Apply(const LOGFONT& lf);

    LOGFONT m_oldFont{};
    LOGFONT m_newFont;
    CDrawObj* m_pObj;
};
