#pragma once

#include "tables/CellTextFormat.h"
#include "undo/Command.h"

class CDrawMonth;

// Changes the text format of one kind of cell of a month calendar.
class CMonthTextFormatCommand : public CCommand
{
public:
    CMonthTextFormatCommand(CDrawMonth* pObj, const int& nIndex, const CCellTextFormat& newFormat);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const CCellTextFormat& format);

    CCellTextFormat m_oldFormat{};
    CCellTextFormat m_newFormat;
    int m_nIndex;
    CDrawMonth* m_pObj;
};
