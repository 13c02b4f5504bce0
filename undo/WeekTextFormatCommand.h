#pragma once

#include "tables/CellTextFormat.h"
#include "undo/Command.h"

class CDrawWeek;

// Changes the text format of one kind of cell of a week calendar.
class CWeekTextFormatCommand : public CCommand
{
public:
    CWeekTextFormatCommand(CDrawWeek* pObj, const int& nIndex, const CCellTextFormat& newFormat);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const CCellTextFormat& format);

    CCellTextFormat m_oldFormat{};
    CCellTextFormat m_newFormat;
    int m_nIndex;
    CDrawWeek* m_pObj;
};
