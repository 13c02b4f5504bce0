#pragma once

#include "tables/calendar/TextFormat.h"
#include "undo/Command.h"

class CDrawMonth;

// Changes the text format of one kind of cell of a month calendar.
class CMonthTextFormatCommand : public CCommand
{
public:
    CMonthTextFormatCommand(CDrawMonth* pObj, const int& nIndex, const CTextFormat& newFormat);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const CTextFormat& format);

    CTextFormat m_oldFormat{};
    CTextFormat m_newFormat;
    int m_nIndex;
    CDrawMonth* m_pObj;
};
