/*
 * Declares an undoable style change that holds both styles as DWORD values and a plain pointer to
 * the playlist.
 */
#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawPlayList;

// Changes the style of one playlist.
class CPlayListStyleCommand : public CCommand
{
public:
    CPlayListStyleCommand(CDrawPlayList* pObj, DWORD newValue);

    bool Undo() override;
    bool Execute() override;

private:
    bool Apply(const DWORD& value);

    DWORD m_oldValue = 0;
    DWORD m_newValue;
    CDrawPlayList* m_pObj;
};
