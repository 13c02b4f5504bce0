#pragma once

#include "tables/calendar/TextFormat.h"
#include "undo/Command.h"

class CDrawWeek;

// Changes the text format of one kind of cell of a week calendar.
class CWeekTextFormatCommand : public CCommand
{
public:
    CWeekTextFormatCommand(CDrawWeek* pObj, const int& nIndex, const CTextFormat& newFormat);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const CTextFormat& format);

    CTextFormat m_oldFormat{};
    CTextFormat m_newFormat;
    int m_nIndex;
    CDrawWeek* m_pObj;
};
